// What every scan and clean of the junk cleaner answers.
#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace kelbrin {

// [files, bytes]: the files found (a scan) or removed (a clean) and the sum of their sizes.
// `skipped` tells what was met but could not be read or removed: files in use or denied,
// folders that cannot be opened, locations with a link in their path.
struct CleanResult {
    qint64 files = 0;
    qint64 bytes = 0;
    qint64 skipped = 0;
    // The engine was busy with another scan or clean and took nothing: answered at once,
    // nothing read or deleted.
    bool refused = false;

    CleanResult &operator+=(const CleanResult &other)
    {
        files += other.files;
        bytes += other.bytes;
        skipped += other.skipped;
        refused = refused || other.refused;
        return *this;
    }
    friend CleanResult operator+(CleanResult a, const CleanResult &b) { return a += b; }
    friend bool operator==(const CleanResult &, const CleanResult &) = default;
};

} // namespace kelbrin

Q_DECLARE_METATYPE(kelbrin::CleanResult)
