// What a toast reports, which its mark shows: a check for a step taken or under way, an error
// mark for a failure.
#pragma once

namespace kelbrin {

enum class ToastKind { done, failure };

} // namespace kelbrin
