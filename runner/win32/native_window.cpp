#include "native_window.h"

#include "resource_ids.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

namespace kelbrin::win32 {

namespace {
constexpr UINT kDefaultDpi = 96;
// DWMWA_USE_IMMERSIVE_DARK_MODE, missing from older SDK headers.
constexpr DWORD kUseImmersiveDarkMode = 20;

int scaled(int value, double scale)
{
    return static_cast<int>(value * scale);
}
} // namespace

WindowGeometry ScaleWindowGeometry(const WindowGeometry &logical, UINT dpi)
{
    const double scale = dpi / 96.0;
    return { scaled(logical.x, scale), scaled(logical.y, scale), scaled(logical.width, scale),
        scaled(logical.height, scale) };
}

UINT DpiOfMonitorAt(POINT point)
{
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (!monitor || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0)
        return kDefaultDpi;
    return dpiX;
}

WindowGeometry CreationGeometry(const WindowGeometry &logical)
{
    return ScaleWindowGeometry(logical, DpiOfMonitorAt(POINT { logical.x, logical.y }));
}

std::optional<DWORD> ReadAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER,
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"AppsUseLightTheme",
        RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<BOOL> TitleBarDarkMode()
{
    const std::optional<DWORD> light = ReadAppsUseLightTheme();
    if (!light)
        return std::nullopt;
    return *light == 0 ? TRUE : FALSE;
}

void ApplyTitleBarTheme(HWND window)
{
    const std::optional<BOOL> dark = TitleBarDarkMode();
    if (!dark)
        return;
    const BOOL value = *dark;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &value, sizeof(value));
}

void ApplyExecutableIcon(HWND window)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const struct {
        WPARAM which;
        int width;
        int height;
    } sizes[] = { { ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON) },
        { ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON) } };
    for (const auto &size : sizes) {
        // Shared icons come from the module's own resources and are never destroyed.
        HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(KELBRIN_ICON_GROUP), IMAGE_ICON,
            size.width, size.height, LR_SHARED);
        if (icon)
            SendMessageW(window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
}

} // namespace kelbrin::win32
