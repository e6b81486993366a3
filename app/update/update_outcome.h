// How the update check at start ended, when it did not hand over to an installer.
#pragma once

namespace kelbrin {

enum class UpdateOutcome {
    LatestConfirmed, // the server confirmed that nothing newer exists
    Unconfirmed, // no answer, or the check or download failed on the way
    // A newer installer arrived but is not the one announced (its digest differs, or it
    // changed on disk before it could start): nothing was started, and the user is told.
    InstallerRefused,
};

} // namespace kelbrin
