// The native window's creation geometry and the title-bar theme read from the registry.
#include "win32/native_window.h"
#include "win32_check.h"

#include <optional>

using namespace kelbrin::win32;

namespace {

const wchar_t *const kPersonalize
    = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t *const kLightTheme = L"AppsUseLightTheme";

void scalesGeometryByDpi()
{
    const WindowGeometry logical { 10, 10, 1280, 720 };
    const struct {
        UINT dpi;
        WindowGeometry scaled;
    } rows[] = {
        { 96, { 10, 10, 1280, 720 } },
        { 120, { 12, 12, 1600, 900 } }, // 12.5 truncated toward zero
        { 144, { 15, 15, 1920, 1080 } },
        { 168, { 17, 17, 2240, 1260 } }, // 17.5 truncated toward zero
        { 192, { 20, 20, 2560, 1440 } },
    };
    for (const auto &row : rows) {
        const WindowGeometry got = ScaleWindowGeometry(logical, row.dpi);
        if (!(got == row.scaled))
            std::fprintf(
                stderr, "dpi %u: got %d,%d %dx%d\n", row.dpi, got.x, got.y, got.width, got.height);
        CHECK(got == row.scaled);
    }
}

void createsAtMonitorDpi()
{
    const WindowGeometry logical { 10, 10, 1280, 720 };
    const UINT dpi = DpiOfMonitorAt(POINT { 10, 10 });
    CHECK(dpi >= 96);
    CHECK(CreationGeometry(logical) == ScaleWindowGeometry(logical, dpi));
}

struct SavedTheme {
    std::optional<DWORD> value = ReadAppsUseLightTheme();
    ~SavedTheme()
    {
        if (value)
            RegSetKeyValueW(
                HKEY_CURRENT_USER, kPersonalize, kLightTheme, REG_DWORD, &*value, sizeof(DWORD));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, kLightTheme);
    }
};

void setDword(DWORD value)
{
    CHECK_EQ(RegSetKeyValueW(
                 HKEY_CURRENT_USER, kPersonalize, kLightTheme, REG_DWORD, &value, sizeof(value)),
        ERROR_SUCCESS);
}

void readsTheme()
{
    SavedTheme saved;

    setDword(0);
    CHECK(ReadAppsUseLightTheme() == std::optional<DWORD>(0));
    CHECK(TitleBarDarkMode() == std::optional<BOOL>(TRUE));

    setDword(1);
    CHECK(ReadAppsUseLightTheme() == std::optional<DWORD>(1));
    CHECK(TitleBarDarkMode() == std::optional<BOOL>(FALSE));

    // Any value but 0 is the light theme.
    setDword(2);
    CHECK(TitleBarDarkMode() == std::optional<BOOL>(FALSE));

    // Missing: the title bar is left alone.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, kLightTheme);
    CHECK(!ReadAppsUseLightTheme());
    CHECK(!TitleBarDarkMode());

    // Of another type: left alone as well.
    const wchar_t text[] = L"0";
    CHECK_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, kLightTheme, REG_SZ, text, sizeof(text)),
        ERROR_SUCCESS);
    CHECK(!ReadAppsUseLightTheme());
    CHECK(!TitleBarDarkMode());

    const unsigned long long wide = 0;
    CHECK_EQ(RegSetKeyValueW(
                 HKEY_CURRENT_USER, kPersonalize, kLightTheme, REG_QWORD, &wide, sizeof(wide)),
        ERROR_SUCCESS);
    CHECK(!ReadAppsUseLightTheme());
}

} // namespace

int main()
{
    scalesGeometryByDpi();
    createsAtMonitorDpi();
    readsTheme();
    return win32check::finish("runner_win32_window");
}
