// The system variables a child takes from the system (run under Wine): each as the machine's
// own settings give it, whatever the user put in this process's variables, and references in
// them expanded against the system's own values only.
#include "environment/system_variables_win32.h"
#include "win32_check.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

using namespace kelbrin::sysenv;

namespace {

bool sameText(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE)
        == CSTR_EQUAL;
}

std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        result = path;
    CoTaskMemFree(path);
    return result;
}

std::wstring windowsFolder()
{
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
    return std::wstring(buffer, length);
}

std::wstring valueOf(const std::vector<SystemVariable> &variables, const wchar_t *name)
{
    for (const SystemVariable &variable : variables) {
        if (variable.name == name)
            return variable.value.value_or(L"<none>");
    }
    return L"<missing>";
}

void readsTheMachinesOwnValues(const std::vector<SystemVariable> &variables)
{
    const wchar_t *names[]
        = { L"SystemRoot", L"windir", L"ComSpec", L"PATHEXT", L"ProgramFiles", L"ProgramData",
              L"Path", L"SystemDrive", L"ProgramFiles(x86)", L"ProgramW6432", L"CommonProgramFiles",
              L"CommonProgramFiles(x86)", L"CommonProgramW6432", L"ALLUSERSPROFILE", L"PUBLIC" };
    // Wine's settings lack these two; a 64-bit Windows has them.
    const auto mayLack = [](const std::wstring &name) {
        return name == L"ProgramW6432" || name == L"CommonProgramW6432";
    };
    CHECK_EQ(variables.size(), std::size(names));
    for (std::size_t i = 0; i < variables.size() && i < std::size(names); ++i) {
        CHECK(variables[i].name == names[i]);
        CHECK(variables[i].value.has_value() || mayLack(variables[i].name));
        // Every reference was expanded.
        CHECK(variables[i].value.value_or(L"").find(L'%') == std::wstring::npos);
    }
    const std::wstring root = windowsFolder();
    CHECK(!root.empty());
    CHECK(valueOf(variables, L"SystemRoot") == root);
    CHECK(sameText(valueOf(variables, L"windir"), root));
    CHECK(sameText(valueOf(variables, L"ComSpec"), root + L"\\system32\\cmd.exe"));
    CHECK(sameText(valueOf(variables, L"PATHEXT").substr(0, 9), L".COM;.EXE"));
    CHECK(valueOf(variables, L"ProgramFiles") == knownFolder(FOLDERID_ProgramFiles));
    CHECK(valueOf(variables, L"ProgramData") == knownFolder(FOLDERID_ProgramData));
    const std::wstring path = valueOf(variables, L"Path");
    CHECK(sameText(path.substr(0, root.size() + 10), root + L"\\system32;"));
    CHECK(valueOf(variables, L"SystemDrive") == root.substr(0, 2));
    CHECK(valueOf(variables, L"ProgramFiles(x86)") == knownFolder(FOLDERID_ProgramFilesX86));
    CHECK(valueOf(variables, L"CommonProgramFiles") == knownFolder(FOLDERID_ProgramFilesCommon));
    CHECK(valueOf(variables, L"CommonProgramFiles(x86)")
        == knownFolder(FOLDERID_ProgramFilesCommonX86));
    CHECK(valueOf(variables, L"ALLUSERSPROFILE") == knownFolder(FOLDERID_ProgramData));
    CHECK(valueOf(variables, L"PUBLIC") == knownFolder(FOLDERID_Public));
}

// What a process of the user may put in the user's variables, which Windows hands to the app.
void userVariablesNeverLeakIn(const std::vector<SystemVariable> &before)
{
    const wchar_t *planted[]
        = { L"SystemRoot", L"SystemDrive", L"windir", L"ComSpec", L"PATHEXT", L"ProgramFiles",
              L"ProgramData", L"ALLUSERSPROFILE", L"Path", L"ProgramFiles(x86)", L"ProgramW6432",
              L"CommonProgramFiles", L"CommonProgramFiles(x86)", L"CommonProgramW6432", L"PUBLIC" };
    for (const wchar_t *name : planted)
        SetEnvironmentVariableW(name, L"C:\\users\\bob\\planted");
    const std::vector<SystemVariable> after = readSystemVariables();
    CHECK_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        CHECK(after[i].value == before[i].value);
        CHECK(after[i].value.value_or(L"").find(L"bob") == std::wstring::npos);
    }
}

void expandsSystemReferencesOnly()
{
    const SystemValues values
        = { { L"SystemRoot", L"C:\\Windows" }, { L"SystemDrive", L"C:" }, { L"Loop", L"%Loop%" } };
    const struct {
        const wchar_t *text;
        const wchar_t *expanded;
    } cases[] = {
        { L"%SystemRoot%\\system32\\cmd.exe", L"C:\\Windows\\system32\\cmd.exe" },
        { L"%SYSTEMROOT%;%systemdrive%\\x", L"C:\\Windows;C:\\x" },
        { L"%USERPROFILE%\\bin;%SystemRoot%", L"%USERPROFILE%\\bin;C:\\Windows" },
        { L"100%", L"100%" },
        { L"%%SystemRoot%", L"%C:\\Windows" },
        { L"a%b%SystemDrive%", L"a%bC:" },
        { L"%Loop%x", L"%Loop%x" }, // a value put in is not expanded again
        { L"", L"" },
        { L"plain", L"plain" },
    };
    for (const auto &item : cases) {
        const bool same = expandSystemReferences(item.text, values) == item.expanded;
        if (!same)
            std::fwprintf(stderr, L"expanding \"%ls\"\n", item.text);
        CHECK(same);
    }
}

} // namespace

int main()
{
    const std::vector<SystemVariable> variables = readSystemVariables();
    readsTheMachinesOwnValues(variables);
    userVariablesNeverLeakIn(variables);
    expandsSystemReferencesOnly();
    return win32check::finish("test_win32_system_variables");
}
