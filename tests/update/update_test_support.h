// Runs the client's steps to their end in tests, turning their errors into values.
#pragma once

#include "update/engine/update_client.h"
#include "update/update_error.h"

#include <QCoroTask>
#include <optional>

namespace kelbrin::testing {

struct QueryOutcome {
    QString version;
    std::optional<UpdateError::Kind> error;
    QString message;
};

inline QCoro::Task<QueryOutcome> queryOutcome(UpdateClient client)
{
    QueryOutcome outcome;
    try {
        outcome.version = co_await client.queryLatestVersion();
    } catch (const UpdateError &error) {
        outcome.error = error.kind();
        outcome.message = error.message();
    }
    co_return outcome;
}

inline QueryOutcome queryBlocking(const UpdateClient &client)
{
    return QCoro::waitFor(queryOutcome(client));
}

// Short waits, so the failure cases end fast.
inline UpdateTimeouts shortTimeouts()
{
    using namespace std::chrono_literals;
    UpdateTimeouts timeouts;
    timeouts.connect = 400ms;
    timeouts.reply = 400ms;
    timeouts.chunk = 400ms;
    timeouts.download = 5s;
    return timeouts;
}

inline UpdateClient localClient(quint16 port, const QString &pinnedDerPath)
{
    UpdateClient client(QStringLiteral("127.0.0.1"), port);
    client.setPinnedCertificatePath(pinnedDerPath);
    client.setTimeouts(shortTimeouts());
    return client;
}

} // namespace kelbrin::testing
