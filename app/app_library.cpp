// The app library's one exported C entry: the runner resolves it by name and hands it the
// project (host window, plug-ins, arguments).
#include "engine_project.h"
#include "shell/app_main.h"

extern "C" Q_DECL_EXPORT QWidget *kelbrin_app_main(const kelbrin::EngineProject *project)
{
    return kelbrin::startApp(project);
}
