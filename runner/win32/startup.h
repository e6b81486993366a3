// What the runner does before its window: elevation, console and COM.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace kelbrin::win32 {

// The system calls of the start-up steps, so that a test can stand in for them.
struct StartupApi {
    BOOL(WINAPI *isDebuggerPresent)();
    BOOL(WINAPI *allocateAndInitializeSid)
    (PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1, DWORD sub2,
        DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7, PSID *sid);
    BOOL(WINAPI *checkTokenMembership)(HANDLE token, PSID sid, PBOOL isMember);
    PVOID(WINAPI *freeSid)(PSID sid);
    DWORD(WINAPI *getModuleFileName)(HMODULE module, LPWSTR buffer, DWORD size);
    BOOL(WINAPI *shellExecuteEx)(SHELLEXECUTEINFOW *info);
    void(WINAPI *exitProcess)(UINT exitCode);
    BOOL(WINAPI *attachConsole)(DWORD processId);
    void (*openDebugConsole)();
};

// The real system calls.
const StartupApi &SystemStartupApi();

enum class ElevationResult {
    debuggerAttached, // never relaunched under a debugger
    administrator, // already a member of the local Administrators group
    ownPathUnreadable, // the relaunch was skipped
    relaunched, // the elevated copy started and exitProcess(0) was called
    relaunchRefused, // the user declined or the start failed: go on without the rights
};

// Without a debugger and outside the Administrators group, starts this executable again
// through the "runas" verb without arguments and ends this process with 0. A refused
// relaunch is not reported: the process goes on without administrator rights.
ElevationResult RelaunchElevatedIfNeeded(const StartupApi &api);

// The full path of this executable, read into a buffer that grows until the path fits.
// Empty when it cannot be read.
std::wstring OwnExecutablePath(const StartupApi &api);

// Attaches to the parent's console; without one, a process under a debugger opens its own.
void AttachOrOpenConsole(const StartupApi &api);

// A console of its own with the standard output and error streams bound to it.
void OpenDebugConsole();

// This thread as a single-threaded COM apartment for the object's lifetime.
class ComApartment
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialized;
};

} // namespace kelbrin::win32
