// The network page's actions on the main window state.
#include "main_window_state.h"
#include "network_tweak_engine.h"

namespace kelbrin {

QCoro::Task<bool> MainWindowState::applyNetworkTweak(NetworkTweakItemPtr item, bool on)
{
    ProcessRunner *runner = m_deps.processRunner;
    if (!runner || !item)
        co_return false;
    QCoro::Task<bool> change = kelbrin::applyNetworkTweak(*runner, std::move(item), on);
    co_return co_await change;
}

} // namespace kelbrin
