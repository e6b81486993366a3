#include "system_variables_win32.h"

#include <windows.h>

namespace kelbrin::sysenv {

namespace {

constexpr const wchar_t *kSessionEnvironment
    = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const wchar_t *kCurrentVersion = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr const wchar_t *kProfileList
    = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// A text value under HKLM exactly as stored, never expanded: RegGetValueW would expand a
// REG_EXPAND_SZ against this process's environment, which the user's variables fill. None when
// the value is missing or not a text.
std::optional<std::wstring> machineText(const wchar_t *key, const wchar_t *name)
{
    constexpr DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    DWORD size = 0;
    for (int attempt = 0; attempt < 4; ++attempt) { // the value may grow between the calls
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, nullptr, &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = DWORD(buffer.size() * sizeof(wchar_t));
        const LSTATUS status
            = RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, buffer.data(), &got);
        if (status == ERROR_MORE_DATA)
            continue;
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        // Always terminated; a NUL inside ends the text, as Windows reads a variable.
        buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
        return buffer;
    }
    return std::nullopt;
}

std::optional<std::wstring> systemWindowsFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return std::nullopt;
    return std::wstring(buffer, length);
}

const std::wstring *valueOf(const SystemValues &values, const wchar_t *name, int length)
{
    for (const auto &[known, value] : values) {
        if (CompareStringOrdinal(known.c_str(), int(known.size()), name, length, TRUE)
            == CSTR_EQUAL)
            return &value;
    }
    return nullptr;
}

} // namespace

std::wstring expandSystemReferences(const std::wstring &text, const SystemValues &values)
{
    std::wstring expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find(L'%', at);
        const std::size_t close
            = open == std::wstring::npos ? std::wstring::npos : text.find(L'%', open + 1);
        if (close == std::wstring::npos) {
            expanded.append(text, at, std::wstring::npos);
            break;
        }
        expanded.append(text, at, open - at);
        const std::wstring *value = valueOf(values, text.c_str() + open + 1, int(close - open - 1));
        if (value && close > open + 1) {
            expanded += *value;
            at = close + 1;
        } else {
            // Not a reference to a system value: the % stays, and the second one may open one.
            expanded.append(text, open, close - open);
            at = close;
        }
    }
    return expanded;
}

std::vector<SystemVariable> readSystemVariables()
{
    const std::optional<std::wstring> systemRoot = systemWindowsFolder();
    std::optional<std::wstring> systemDrive;
    if (systemRoot && systemRoot->size() >= 2 && (*systemRoot)[1] == L':')
        systemDrive = systemRoot->substr(0, 2);
    SystemValues known;
    if (systemRoot)
        known.emplace_back(L"SystemRoot", *systemRoot);
    if (systemDrive)
        known.emplace_back(L"SystemDrive", *systemDrive);
    // Each value as stored, expanded against what is known so far.
    auto read = [&known](const wchar_t *key, const wchar_t *name) -> std::optional<std::wstring> {
        const std::optional<std::wstring> stored = machineText(key, name);
        if (!stored)
            return std::nullopt;
        return expandSystemReferences(*stored, known);
    };
    const std::optional<std::wstring> programFiles = read(kCurrentVersion, L"ProgramFilesDir");
    const std::optional<std::wstring> programData = read(kProfileList, L"ProgramData");
    // Windows sets windir for every process; where the machine's settings lack it, it is the
    // Windows folder, as there.
    std::optional<std::wstring> windir = read(kSessionEnvironment, L"windir");
    if (!windir)
        windir = systemRoot;
    if (programFiles)
        known.emplace_back(L"ProgramFiles", *programFiles);
    if (programData)
        known.emplace_back(L"ProgramData", *programData);
    if (windir)
        known.emplace_back(L"windir", *windir);
    return {
        { L"SystemRoot", systemRoot },
        { L"windir", windir },
        { L"ComSpec", read(kSessionEnvironment, L"ComSpec") },
        { L"PATHEXT", read(kSessionEnvironment, L"PATHEXT") },
        { L"ProgramFiles", programFiles },
        { L"ProgramData", programData },
        { L"Path", read(kSessionEnvironment, L"Path") },
        // Windows gives every process these folders as well: tools and the paths of COM
        // servers in the registry name their files through them.
        { L"SystemDrive", systemDrive },
        { L"ProgramFiles(x86)", read(kCurrentVersion, L"ProgramFilesDir (x86)") },
        { L"ProgramW6432", read(kCurrentVersion, L"ProgramW6432Dir") },
        { L"CommonProgramFiles", read(kCurrentVersion, L"CommonFilesDir") },
        { L"CommonProgramFiles(x86)", read(kCurrentVersion, L"CommonFilesDir (x86)") },
        { L"CommonProgramW6432", read(kCurrentVersion, L"CommonW6432Dir") },
        { L"ALLUSERSPROFILE", programData },
        { L"PUBLIC", read(kProfileList, L"Public") },
    };
}

} // namespace kelbrin::sysenv
