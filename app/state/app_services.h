// What the screens of the app are given: the OS services and the start-up update check.
#pragma once

#include "update/update_outcome.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace kelbrin {

class CatalogueProbes;
class JunkCleaner;
class ProcessRunner;
class WindowManager;
struct SystemUsage;

using ProgressCallback = std::function<void(const QString &text)>;
// Asks for a newer version and hands over to its installer; reports progress texts and
// completes normally, with how it ended, on every failure.
using UpdateCheck = std::function<QCoro::Task<UpdateOutcome>(ProgressCallback onProgress)>;

// Takes one usage sample and hands it, with its clock text, to the given function.
using UsageSink = std::function<void(const SystemUsage &sample, const QString &clockText)>;
using MonitorRefresh = std::function<void(const UsageSink &apply)>;

// Makes the cleaner page's JunkCleaner over the process runner (tests and tools hand in one
// whose junk locations lie in a folder of their own).
using JunkCleanerFactory = std::function<std::unique_ptr<JunkCleaner>(ProcessRunner &runner)>;

struct AppServices {
    ProcessRunner *processRunner = nullptr;
    WindowManager *windowManager = nullptr;
    CatalogueProbes *probes = nullptr; // builds the catalogues and reads their state
    MonitorRefresh refreshMonitor; // empty: this machine's own monitor
    JunkCleanerFactory makeJunkCleaner; // empty: this machine's own junk locations
    UpdateCheck updateCheck;
    // Set by the start-up screen: how the update check ended. When the server confirmed that
    // nothing newer exists, the status bar shows the "latest version" mark; a refused
    // installer is reported when the main window opens.
    UpdateOutcome updateOutcome = UpdateOutcome::Unconfirmed;
};

} // namespace kelbrin
