// applyTweak: the dispatch over every tweak id, its result rule and its failure guard.
#include "engine_internal.h"
#include "tweak_engine.h"

namespace kelbrin {

using namespace tweakengine;

const QStringList &TweakEngine::oneShotIds()
{
    static const QStringList ids = { "refresh_system", "run_sfc", "run_dism", "run_chkdsk",
        "restart_audio_service", "restart_graphics_driver", "gpupdate_policy",
        "open_mouse_settings", "open_keyboard_settings", "open_theme_settings",
        "open_search_settings", "open_search_fixer", "open_performance_options" };
    return ids;
}

const QStringList &TweakEngine::commandToggleIds()
{
    static const QStringList ids = { "power_plan", "dynamic_tick", "memory_allotment", "msi_mode",
        "disable_bg_apps", "content_delivery", "delete_bloatware", "block_windows_update",
        "hibernate_mode", "file_system_adv_opt", "network_ttl_mtu_opt", "classic_context_menu" };
    return ids;
}

QCoro::Task<bool> TweakEngine::applyTweak(ProcessRunner &runner, QString id, bool wanted)
{
    try {
        const std::optional<bool> actionResult = co_await runOneShotAction(runner, id);
        if (actionResult)
            co_return *actionResult;
        // Every step runs whatever the current state; a failed step does not stop the next.
        if (!co_await applyRegistryTweak(runner, id, wanted))
            co_await applyCommandTweak(runner, id, wanted);
        co_return co_await isTweakApplied(runner, id) == wanted;
    } catch (const std::exception &) {
        // A program that could not start ends the branch.
        co_return false;
    }
}

} // namespace kelbrin
