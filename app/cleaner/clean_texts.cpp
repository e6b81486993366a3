#include "clean_texts.h"

#include <cmath>

namespace kelbrin {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = kKilobyte * 1024;
constexpr qint64 kGigabyte = kMegabyte * 1024;

// value / unit with `decimals` decimals, a half rounded up. The quotients of a power of two
// are exact in a double, so a true half is seen as one.
QString scaled(qint64 bytes, qint64 unit, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    const double rounded = std::floor(double(bytes) / double(unit) * factor + 0.5) / factor;
    return QString::number(rounded, 'f', decimals);
}

} // namespace

QString formatByteSize(qint64 bytes)
{
    if (bytes < 1)
        return QStringLiteral("0 B");
    if (bytes < kKilobyte)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < kMegabyte)
        return scaled(bytes, kKilobyte, 1) + QStringLiteral(" KB");
    if (bytes < kGigabyte)
        return scaled(bytes, kMegabyte, 1) + QStringLiteral(" MB");
    return scaled(bytes, kGigabyte, 2) + QStringLiteral(" GB");
}

QString cleanResultMessage(
    QStringView language, qint64 freedBytes, qint64 deletedFiles, qint64 skippedFiles)
{
    const QString size = formatByteSize(freedBytes);
    if (language == u"ko") {
        const QString skipped = skippedFiles < 1
            ? QString()
            : QStringLiteral(", 사용 중이라 건너뜀 %1개").arg(skippedFiles);
        return QStringLiteral("시스템 정리 완료: 총 %1 확보됨 (%2개 파일 삭제%3)")
            .arg(size, QString::number(deletedFiles), skipped);
    }
    const QString skipped = skippedFiles < 1
        ? QString()
        : QStringLiteral(", %1 files in use were skipped").arg(skippedFiles);
    return QStringLiteral("System cleanup complete: %1 freed (%2 files deleted%3)")
        .arg(size, QString::number(deletedFiles), skipped);
}

UpgradeLeftoverQuestion upgradeLeftoverQuestion(bool korean)
{
    if (korean)
        return { QStringLiteral("Windows 업그레이드 잔여 파일 삭제"),
            QStringLiteral("Windows.old 등을 삭제하면 이전 Windows 버전으로 되돌릴 수 없습니다. "
                           "계속할까요?") };
    return { QStringLiteral("Delete Windows Upgrade Leftovers"),
        QStringLiteral("Deleting Windows.old and related folders makes it impossible to roll "
                       "back to the previous Windows version. Continue?") };
}

} // namespace kelbrin
