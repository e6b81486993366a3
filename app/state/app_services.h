// What the screens of the app are given: the OS services and the start-up update check.
#pragma once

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
// completes normally on every failure. True when the server confirmed that no newer version
// exists (the status bar then shows the "latest version" mark).
using UpdateCheck = std::function<QCoro::Task<bool>(ProgressCallback onProgress)>;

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
    // Set by the start-up screen: the update check confirmed that nothing newer exists.
    bool latestVersionConfirmed = false;
};

} // namespace kelbrin
