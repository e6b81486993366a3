#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// The network page with tweaks and adapter properties in a mix of states; in English also
// with an adapter's option list open.
void shootNetwork(ShotWriter &shots, const QString &language);

} // namespace kelbrin
