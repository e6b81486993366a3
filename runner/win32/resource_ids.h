// Resource identifiers shared by the executable's resource script and its code.
#pragma once

// The executable's icon group: 16, 32, 48, 64, 128 and 256 pixels, 32-bit.
#define KELBRIN_ICON_GROUP 101
