#include "network_reset.h"

#include "system_paths.h"

namespace kelbrin {

QList<NetworkResetCommand> networkResetCommands()
{
    const QString ipconfig = systemTool(QStringLiteral("ipconfig.exe"));
    const QString netsh = systemTool(QStringLiteral("netsh.exe"));
    return {
        { ipconfig, { QStringLiteral("/release") } },
        { ipconfig, { QStringLiteral("/renew") } },
        { ipconfig, { QStringLiteral("/flushdns") } },
        { ipconfig, { QStringLiteral("/registerdns") } },
        { netsh, { QStringLiteral("winsock"), QStringLiteral("reset") } },
        { netsh, { QStringLiteral("int"), QStringLiteral("ip"), QStringLiteral("reset") } },
        { systemTool(QStringLiteral("nbtstat.exe")), { QStringLiteral("-RR") } },
    };
}

QCoro::Task<bool> resetNetworkStack(ProcessRunner &runner)
{
    int succeeded = 0;
    for (const NetworkResetCommand &command : networkResetCommands()) {
        try {
            QCoro::Task<ProcessResult> run = runner.run(command.program, command.arguments,
                RunOptions::limitedTo(kNetworkResetStepLimitMs));
            const ProcessResult result = co_await run;
            if (result.succeeded())
                ++succeeded;
        } catch (...) {
            // A command that cannot run is passed over like one that fails.
        }
    }
    co_return succeeded > 0;
}

} // namespace kelbrin
