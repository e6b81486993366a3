#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The terminal dialog after a directory listing and a command CMD does not know; then after
// a very long line, at the end of a log longer than it keeps, and at that log's top.
void shootTerminal(ShotWriter &shots, const QString &language);

} // namespace kelbrin
