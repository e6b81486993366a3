/*
 * Turns one PowerShell run into a megabyte count and the toast texts around it. optimizeMemory
 * awaits the runner and hands the captured output to parseMemoryCleanerOutput;
 * memoryCleanerResultText can then word the number. A timeout, an exception and unreadable output
 * all end as 0, the same result as a run that freed nothing.
 */
#include "memory_cleaner.h"

#include "powershell_script.h"
#include "system_paths.h"

#include <QStringList>

namespace kelbrin {
namespace {

// Built outside the coroutine: GCC 12 cannot take string literals into a coroutine frame's
// initializer list.
QStringList cleanerArguments()
{
    return powershellArguments(
        { QStringLiteral("-NoProfile"), QStringLiteral("-WindowStyle"), QStringLiteral("Hidden") },
        memoryCleanerScript());
}

} // namespace

MemoryCleanResult parseMemoryCleanerOutput(const QString &stdOut)
{
    MemoryCleanResult result;
    // Trimming drops the line break after the last part, so
    // "SUCCESS=True;ELEVATED=False;FREED=512\r\n" ends in the clean part "FREED=512".
    const QStringList parts = stdOut.trimmed().split(QLatin1Char(';'));
    for (const QString &part : parts) {
        // SUCCESS= and ELEVATED= are part of the line but say nothing the toast needs.
        if (!part.startsWith(u"FREED="))
            continue;
        const QStringList fields = part.split(QLatin1Char('='));
        bool ok = false;
        // "FREED=512" gives 512; "FREED=" gives an empty field, the conversion fails and the count
        // becomes 0.
        const int freed = fields.value(1).toInt(&ok, 10);
        result.freedMb = ok ? freed : 0;
    }
    return result;
}

QCoro::Task<MemoryCleanResult> optimizeMemory(ProcessRunner &runner)
{
    try {
        QCoro::Task<ProcessResult> cleaning = runner.run(
            powershellPath(), cleanerArguments(), RunOptions::limitedTo(kMemoryCleanLimitMs));
        const ProcessResult process = co_await cleaning;
        if (process.timedOut())
            co_return MemoryCleanResult {};
        co_return parseMemoryCleanerOutput(process.stdOut);
    } catch (...) {
        // Covers exceptions from building the arguments, from the run and from parsing, since all
        // three happen inside the try block.
        co_return MemoryCleanResult {};
    }
}

QString memoryCleanerStartText()
{
    return QStringLiteral("Kelbrin RAM Cleaner 실행 중...");
}

QString memoryCleanerResultText(const MemoryCleanResult &result)
{
    // Without a positive count the toast reports completion alone instead of showing "0 MB".
    if (result.freedMb > 0)
        return QStringLiteral("RAM 정리 완료: %1 MB 확보").arg(result.freedMb);
    return QStringLiteral("RAM 정리 완료");
}

} // namespace kelbrin
