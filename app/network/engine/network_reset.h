// The network reset: seven system commands, one after another, that renew the DHCP leases,
// empty and re-register the DNS cache, reset Winsock and TCP/IP and refresh NetBIOS names.
#pragma once

#include "process_runner.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelbrin {

struct NetworkResetCommand {
    QString program; // absolute path under the system folder
    QStringList arguments;
};

// The commands in the order they run.
QList<NetworkResetCommand> networkResetCommands();

// How long one command may take (ipconfig /renew waits for the DHCP servers); past it the
// command ends with everything it started and counts as failed.
inline constexpr int kNetworkResetStepLimitMs = 90'000;

// Runs every command, in order, each after the one before has ended; a command that fails
// or cannot start is passed over. True when at least one ended with exit code 0.
QCoro::Task<bool> resetNetworkStack(ProcessRunner &runner);

} // namespace kelbrin
