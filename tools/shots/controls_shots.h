#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The shared controls side by side: toggles, dropdowns closed and open, gauges and charts.
void shootControls(ShotWriter &shots, const QString &language);

} // namespace kelbrin
