/*
 * Chooses the counter source at compile time and hands the caller sole ownership of a still
 * unbound object.
 */
#include "usage_counters.h"

#ifdef _WIN32
#include "win32_usage_source.h"
#else
#include "proc_usage_source.h"
#endif

namespace kelbrin::usage {

std::unique_ptr<UsageCounterSource> makeSystemUsageCounterSource()
{
#ifdef _WIN32
    return std::make_unique<Win32UsageSource>();
#else
    return std::make_unique<ProcUsageSource>();
#endif
}

} // namespace kelbrin::usage
