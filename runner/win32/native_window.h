// The native top-level window's Win32 steps: creation geometry, icon and title-bar theme.
#pragma once

#include <windows.h>

#include <optional>

namespace kelbrin::win32 {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry &) const = default;
};

// Logical origin and size times dpi / 96, each truncated toward zero.
WindowGeometry ScaleWindowGeometry(const WindowGeometry &logical, UINT dpi);

// The DPI of the monitor nearest to the point (96 when it cannot be read).
UINT DpiOfMonitorAt(POINT point);

// The window rectangle, in pixels, for a window created at the logical origin and size on
// the monitor under the (unscaled) origin.
WindowGeometry CreationGeometry(const WindowGeometry &logical);

// The user's "AppsUseLightTheme" value, or nothing when it is missing or not a DWORD.
std::optional<DWORD> ReadAppsUseLightTheme();

// The title bar's dark-mode flag for the user's app theme: true for the dark theme (0),
// false for any other value, nothing when the value cannot be read.
std::optional<BOOL> TitleBarDarkMode();

// Sets the title bar's dark mode from the user's app theme; a missing value changes nothing.
void ApplyTitleBarTheme(HWND window);

// Gives the window the executable's icon group.
void ApplyExecutableIcon(HWND window);

} // namespace kelbrin::win32
