// The machine's memory size for the low-end check of the state probe.
#include "tweak_engine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QFile>
#endif

namespace kelbrin {
namespace {

#ifdef Q_OS_WIN
// Binds kernel32's memory-status function for this one call and frees everything after it.
std::optional<quint64> readTotalPhysicalBytes()
{
    HMODULE kernel = LoadLibraryW(L"kernel32.dll");
    if (!kernel)
        return std::nullopt;
    using MemoryStatusFunction = BOOL(WINAPI *)(void *);
    // Through void (*)(): the one function type that converts to any other without warning.
    const auto memoryStatus = reinterpret_cast<MemoryStatusFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel, "GlobalMemoryStatusEx")));
    std::optional<quint64> total;
    if (memoryStatus) {
        // The 64-byte status record: length at 0, total physical bytes at 8.
        auto *record = static_cast<unsigned char *>(std::calloc(1, 64));
        if (record) {
            const quint32 length = 64;
            std::memcpy(record, &length, sizeof length);
            if (memoryStatus(record)) {
                quint64 bytes = 0;
                std::memcpy(&bytes, record + 8, sizeof bytes);
                total = bytes;
            }
            std::free(record);
        }
    }
    FreeLibrary(kernel);
    return total;
}
#else
// MemTotal of /proc/meminfo, in bytes.
std::optional<quint64> readTotalPhysicalBytes()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith("MemTotal:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool ok = false;
        const quint64 kib = fields.value(1).toULongLong(&ok);
        if (ok)
            return kib * 1024;
    }
    return std::nullopt;
}
#endif

} // namespace

int TweakEngine::memoryGbFromBytes(std::optional<quint64> totalBytes)
{
    if (!totalBytes)
        return 16;
    return int(std::llround(double(*totalBytes) / 1073741824.0));
}

int TweakEngine::totalMemoryGb()
{
    return memoryGbFromBytes(readTotalPhysicalBytes());
}

} // namespace kelbrin
