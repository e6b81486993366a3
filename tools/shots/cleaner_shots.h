#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The cleaner page before a scan and after one, over a stand-in machine, in one language.
void shootCleaner(ShotWriter &shots, const QString &language);

} // namespace kelbrin
