// Every tweak the optimizer offers, in the order the optimizer page lists them.
#pragma once

#include "tweak_item.h"

namespace kelbrin {

// A new list of new records on every call; reads nothing from the system.
TweakList buildTweakCatalogue();

} // namespace kelbrin
