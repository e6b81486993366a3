// Comparing version texts part by part, as numbers.
#pragma once

#include <QString>
#include <QStringView>

namespace kelbrin {

// The number of one dot-separated part: its first run of ASCII digits ("3-beta2" is 3,
// "v2" is 2); 0 when it has none or the run does not fit a 64-bit integer.
qint64 versionPartValue(QStringView part);

// Negative when `version` is older than `reference`, 0 when equal, positive when newer.
// Missing parts count as 0, so 1.1.3.0 equals 1.1.3.
int compareVersions(QStringView version, QStringView reference);

// compareVersions against the built-in version.
int compareWithCurrentVersion(QStringView latest);

} // namespace kelbrin
