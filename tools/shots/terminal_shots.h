#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The terminal dialog after a directory listing and a command CMD does not know.
void shootTerminal(ShotWriter &shots, const QString &language);

} // namespace kelbrin
