#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The optimizer page in one language: applied and pending tweaks, one card busy, the power
// plan's processor limit chooser.
void shootOptimizer(ShotWriter &shots, const QString &language);

} // namespace kelbrin
