#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The start-up screen, the main window frame and its dialogs in one language.
void shootShell(ShotWriter &shots, const QString &language);

} // namespace kelbrin
