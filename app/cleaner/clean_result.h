// What every scan and clean of the junk cleaner answers.
#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace kelbrin {

// [files, bytes]: the files found (a scan) or removed (a clean) and the sum of their sizes.
// A clean also tells how many files it met but could not remove (in use, access denied).
struct CleanResult {
    qint64 files = 0;
    qint64 bytes = 0;
    qint64 skipped = 0;

    CleanResult &operator+=(const CleanResult &other)
    {
        files += other.files;
        bytes += other.bytes;
        skipped += other.skipped;
        return *this;
    }
    friend CleanResult operator+(CleanResult a, const CleanResult &b) { return a += b; }
    friend bool operator==(const CleanResult &, const CleanResult &) = default;
};

} // namespace kelbrin

Q_DECLARE_METATYPE(kelbrin::CleanResult)
