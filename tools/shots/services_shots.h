#pragma once

#include <QString>

namespace kelbrin {

class ShotWriter;

// services-<language>.png: the services page with running, stopped, disabled and unread
// services, and one card in the middle of a change.
void shootServices(ShotWriter &shots, const QString &language);

} // namespace kelbrin
