// The start-up screen's update check: the real client bound to the app's process runner.
#pragma once

#include "update_client.h"

namespace kelbrin {

// Owns its own copy of the client, so the check outlives whoever started it.
QCoro::Task<UpdateOutcome> runUpdateCheck(
    UpdateClient client, ProcessRunner *runner, UpdateProgress onProgress);

// Fits the start-up screen's check (a function of the progress callback).
struct StartupUpdateCheck {
    UpdateClient client;
    ProcessRunner *runner = nullptr;

    QCoro::Task<UpdateOutcome> operator()(UpdateProgress onProgress) const
    {
        return runUpdateCheck(client, runner, std::move(onProgress));
    }
};

} // namespace kelbrin
