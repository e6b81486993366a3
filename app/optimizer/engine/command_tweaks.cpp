// The tweaks that run system tools other than plain registry writes, and the one-shot actions.
#include "engine_internal.h"
#include "tweak_engine.h"

namespace kelbrin::tweakengine {

QCoro::Task<bool> applyCommandTweak(ProcessRunner &, QString, bool)
{
    co_return false;
}

QCoro::Task<std::optional<bool>> runOneShotAction(ProcessRunner &, QString)
{
    co_return std::nullopt;
}

} // namespace kelbrin::tweakengine
