// The app library exports one C entry, kelbrin_app_main, defined in shell/app_main.cpp.
// Its object is pulled in through this reference so the static library's entry is kept.
#include "engine_project.h"

extern "C" QWidget *kelbrin_app_main(const kelbrin::EngineProject *project);

namespace {
[[maybe_unused]] const kelbrin::AppEntry kKeepEntry = &kelbrin_app_main;
} // namespace
