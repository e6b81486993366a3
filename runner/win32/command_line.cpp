#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace kelbrin::win32 {

namespace {
// The longest text a command-line argument can hold.
constexpr size_t kMaxTextUnits = 32767;
} // namespace

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    const int length = static_cast<int>(wcsnlen(text, kMaxTextUnits));
    const int size = WideCharToMultiByte(
        CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(
            CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr, nullptr)
        == 0)
        return {};
    return utf8;
}

std::vector<std::string> SplitEntrypointArguments(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments)
        return {};
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i)
        result.push_back(WideToUtf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::vector<std::string> CollectEntrypointArguments()
{
    return SplitEntrypointArguments(GetCommandLineW());
}

} // namespace kelbrin::win32
