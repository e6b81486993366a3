#include "startup.h"

#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <iostream>

namespace kelbrin::win32 {

namespace {

void WINAPI callExitProcess(UINT exitCode)
{
    ExitProcess(exitCode);
}

bool isAdministratorsMember(const StartupApi &api)
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    BOOL member = FALSE;
    if (api.allocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID,
            DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &administrators)) {
        if (!api.checkTokenMembership(nullptr, administrators, &member))
            member = FALSE;
        api.freeSid(administrators);
    }
    return member == TRUE;
}

// The longest path the system hands out, in UTF-16 units with its NUL.
constexpr DWORD kMaxPathUnits = 32768;

} // namespace

const StartupApi &SystemStartupApi()
{
    static const StartupApi api {
        &IsDebuggerPresent,
        &AllocateAndInitializeSid,
        &CheckTokenMembership,
        &FreeSid,
        &GetModuleFileNameW,
        &ShellExecuteExW,
        &callExitProcess,
        &AttachConsole,
        &OpenDebugConsole,
    };
    return api;
}

std::wstring OwnExecutablePath(const StartupApi &api)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = api.getModuleFileName(nullptr, path.data(), size);
        if (length == 0)
            return {};
        // A path that fills the whole buffer was cut: try again with more room.
        if (length < size) {
            path.resize(length);
            return path;
        }
        if (size >= kMaxPathUnits)
            return {};
        path.resize(size * 2 > kMaxPathUnits ? kMaxPathUnits : size * 2);
    }
}

ElevationResult RelaunchElevatedIfNeeded(const StartupApi &api)
{
    if (api.isDebuggerPresent())
        return ElevationResult::debuggerAttached;
    if (isAdministratorsMember(api))
        return ElevationResult::administrator;
    const std::wstring path = OwnExecutablePath(api);
    if (path.empty())
        return ElevationResult::ownPathUnreadable;
    SHELLEXECUTEINFOW info {};
    info.cbSize = sizeof(info);
    info.lpVerb = L"runas";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!api.shellExecuteEx(&info))
        return ElevationResult::relaunchRefused;
    api.exitProcess(0);
    return ElevationResult::relaunched;
}

void AttachOrOpenConsole(const StartupApi &api)
{
    if (!api.attachConsole(ATTACH_PARENT_PROCESS) && api.isDebuggerPresent())
        api.openDebugConsole();
}

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
}

ComApartment::ComApartment()
    : m_initialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{ }

ComApartment::~ComApartment()
{
    // Only a successful initialisation is balanced: a failed one took no reference.
    if (m_initialized)
        CoUninitialize();
}

} // namespace kelbrin::win32
