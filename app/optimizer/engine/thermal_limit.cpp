// The processor's maximum state in the active power scheme: the thermal chooser of the power
// plan card writes it.
#include "engine_internal.h"
#include "tweak_engine.h"

namespace kelbrin {

using namespace tweakengine;

// Runs three powercfg commands in turn. A command that exits with an error makes the result false
// but does not stop the others, while one that times out ends the run at once.
QCoro::Task<bool> TweakEngine::setThermalLimit(ProcessRunner &runner, bool limitTo98)
{
    const QString value = limitTo98 ? QStringLiteral("98") : QStringLiteral("100");
    const QStringList setting = { QStringLiteral("SCHEME_CURRENT"), QStringLiteral("SUB_PROCESSOR"),
        QStringLiteral("PROCTHROTTLEMAX"), value };
    // Activation comes last: powercfg only stores the two index values, and they take effect when
    // the scheme is activated again.
    const QList<QStringList> commands = {
        QStringList { QStringLiteral("-setacvalueindex") } + setting,
        QStringList { QStringLiteral("-setdcvalueindex") } + setting,
        QStringList { QStringLiteral("-setactive"), QStringLiteral("SCHEME_CURRENT") },
    };
    bool allSucceeded = true;
    for (const QStringList &arguments : commands) {
        const ProcessResult result = co_await runner.run(
            tool(u"powercfg.exe"), arguments, RunOptions::limitedTo(kCommandStepLimitMs));
        if (!result.started() || result.timedOut())
            co_return false;
        // If the first command fails and the other two succeed, this stays false to the end.
        allSucceeded = allSucceeded && result.succeeded();
    }
    co_return allSucceeded;
}

} // namespace kelbrin
