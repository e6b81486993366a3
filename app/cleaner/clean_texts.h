// The texts the cleaner page and its flows compose: byte sizes, the clean's result message and
// the question asked before Windows upgrade leftovers are deleted. No widgets.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kelbrin {

// A byte count in units of 1024: "0 B" below 1, "512 B", "1.3 KB", "1.0 MB", "1.50 GB". The
// decimals are rounded to the nearest, a half up; just under a unit it can read "1024.0 KB".
QString formatByteSize(qint64 bytes);

// What a finished clean reports: Korean for "ko", English for every other language code.
// The skipped files are named only when there are any.
QString cleanResultMessage(
    QStringView language, qint64 freedBytes, qint64 deletedFiles, qint64 skippedFiles);

// The confirmation before the upgrade leftovers go, Korean or English.
struct UpgradeLeftoverQuestion {
    QString title;
    QString message;
};
UpgradeLeftoverQuestion upgradeLeftoverQuestion(bool korean);

} // namespace kelbrin
