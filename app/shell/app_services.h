// What the screens of the app are given: the OS services and the start-up update check.
#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

namespace kelbrin {

class ProcessRunner;
class WindowManager;

using ProgressCallback = std::function<void(const QString &text)>;
// Asks for a newer version and hands over to its installer; reports progress texts and
// completes normally on every failure. Its result is not examined.
using UpdateCheck = std::function<QCoro::Task<bool>(ProgressCallback onProgress)>;

struct AppServices {
    ProcessRunner *processRunner = nullptr;
    WindowManager *windowManager = nullptr;
    UpdateCheck updateCheck;
};

} // namespace kelbrin
