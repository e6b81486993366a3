#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The home dashboard with this machine's live figures, and the recommendations dialog with a
// mix of tweaks, services and network tweaks, in one language.
void shootHome(ShotWriter &shots, const QString &language);

} // namespace kelbrin
