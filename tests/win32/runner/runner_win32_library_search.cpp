// After the runner's call, a library loaded by bare name comes from the executable's folder or
// the system folder, never from a folder of Path or the current folder, where a user may plant
// one. Each planted copy is also loaded before the call, so Windows is shown to find it there.
#include "win32/library_search.h"
#include "win32_check.h"

#include <windows.h>

#include <string>

using namespace kelbrin::win32;

namespace {

const std::wstring kProbe = L"runner_win32_library_probe.dll";

std::wstring executableFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

std::wstring makeFolder(const wchar_t *name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder
        = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// A copy of the probe library in `folder` under `name`.
bool plant(const std::wstring &folder, const std::wstring &name)
{
    return CopyFileW((executableFolder() + L"\\" + kProbe).c_str(), (folder + L"\\" + name).c_str(),
               FALSE)
        != FALSE;
}

bool loads(const std::wstring &name)
{
    const HMODULE module = LoadLibraryW(name.c_str());
    if (module)
        FreeLibrary(module);
    return module != nullptr;
}

void removeFolder(const std::wstring &folder, const wchar_t *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        DeleteFileW((folder + L"\\" + names[i]).c_str());
    RemoveDirectoryW(folder.c_str());
}

} // namespace

int main()
{
    // A folder at the front of Path, as the user's part of it could hold, and a current folder
    // other than the executable's; each holds copies under names loaded nowhere else. Each copy
    // is loaded once at most, so Windows never answers from the libraries already loaded.
    const std::wstring onPath = makeFolder(L"kelbrin-on-path");
    const std::wstring current = makeFolder(L"kelbrin-current");
    const wchar_t *pathNames[] = { L"path_before.dll", L"path_after.dll" };
    const wchar_t *currentNames[] = { L"current_before.dll", L"current_after.dll" };
    for (const wchar_t *name : pathNames)
        CHECK(plant(onPath, name));
    for (const wchar_t *name : currentNames)
        CHECK(plant(current, name));
    wchar_t path[32767];
    const DWORD pathLength = GetEnvironmentVariableW(L"Path", path, 32767);
    CHECK(
        SetEnvironmentVariableW(L"Path", (onPath + L";" + std::wstring(path, pathLength)).c_str()));
    CHECK(SetCurrentDirectoryW(current.c_str()));

    CHECK(loads(L"path_before.dll"));
    CHECK(loads(L"current_before.dll"));

    CHECK(LoadLibrariesOnlyFromAppAndSystem());
    CHECK(!loads(L"path_after.dll"));
    CHECK(!loads(L"current_after.dll"));
    CHECK(loads(kProbe)); // beside the executable
    CHECK(loads(L"version.dll")); // in the system folder
    // Loading by full path is not a search: it still works.
    CHECK(loads(onPath + L"\\path_after.dll"));

    SetCurrentDirectoryW(executableFolder().c_str());
    removeFolder(onPath, pathNames, 2);
    removeFolder(current, currentNames, 2);
    return win32check::finish("runner_win32_library_search");
}
