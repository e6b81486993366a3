// The start-up decisions (elevation, console) over a stand-in for the system calls, and the
// real own-path read and COM apartment.
#include "win32/startup.h"
#include "win32_check.h"

#include <objbase.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace kelbrin::win32;

namespace {

// What the stand-in answers and what it saw.
struct Fake {
    // answers
    bool debugger = false;
    bool sidBuilt = true;
    bool membershipCallSucceeds = true;
    BOOL memberFlag = FALSE;
    std::wstring ownPath = L"C:\\Program Files\\Kelbrin\\kelbrin.exe";
    bool ownPathReadable = true;
    bool relaunchAccepted = true;
    bool parentConsole = false;
    // records
    int sidCalls = 0;
    BYTE authority[6] = {};
    BYTE subCount = 0;
    DWORD subAuthorities[8] = {};
    int membershipCalls = 0;
    HANDLE membershipToken = INVALID_HANDLE_VALUE;
    int freedSids = 0;
    std::vector<DWORD> pathBufferSizes;
    int relaunches = 0;
    SHELLEXECUTEINFOW relaunchInfo {};
    std::wstring relaunchVerb;
    std::wstring relaunchFile;
    std::vector<UINT> exitCodes;
    std::vector<DWORD> attachedTo;
    int debugConsoles = 0;
};

Fake fake;
BYTE fakeSid[16];

BOOL WINAPI fakeIsDebuggerPresent()
{
    return fake.debugger;
}

BOOL WINAPI fakeAllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD s0,
    DWORD s1, DWORD s2, DWORD s3, DWORD s4, DWORD s5, DWORD s6, DWORD s7, PSID *sid)
{
    ++fake.sidCalls;
    std::memcpy(fake.authority, authority->Value, 6);
    fake.subCount = count;
    const DWORD subs[8] = { s0, s1, s2, s3, s4, s5, s6, s7 };
    std::memcpy(fake.subAuthorities, subs, sizeof(subs));
    if (!fake.sidBuilt)
        return FALSE;
    *sid = fakeSid;
    return TRUE;
}

BOOL WINAPI fakeCheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember)
{
    ++fake.membershipCalls;
    fake.membershipToken = token;
    CHECK(sid == fakeSid);
    *isMember = fake.memberFlag;
    return fake.membershipCallSucceeds;
}

PVOID WINAPI fakeFreeSid(PSID sid)
{
    CHECK(sid == fakeSid);
    ++fake.freedSids;
    return nullptr;
}

// Behaves like the system: a path that does not fit is cut and the buffer size returned.
DWORD WINAPI fakeGetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size)
{
    CHECK(module == nullptr);
    fake.pathBufferSizes.push_back(size);
    if (!fake.ownPathReadable)
        return 0;
    const DWORD length = static_cast<DWORD>(fake.ownPath.size());
    const DWORD copied = length < size ? length : size - 1;
    std::wmemcpy(buffer, fake.ownPath.data(), copied);
    buffer[copied] = L'\0';
    return length < size ? length : size;
}

BOOL WINAPI fakeShellExecuteEx(SHELLEXECUTEINFOW *info)
{
    ++fake.relaunches;
    fake.relaunchInfo = *info;
    fake.relaunchVerb = info->lpVerb ? info->lpVerb : L"";
    fake.relaunchFile = info->lpFile ? info->lpFile : L"";
    return fake.relaunchAccepted;
}

void WINAPI fakeExitProcess(UINT code)
{
    fake.exitCodes.push_back(code);
}

BOOL WINAPI fakeAttachConsole(DWORD processId)
{
    fake.attachedTo.push_back(processId);
    return fake.parentConsole;
}

void fakeOpenDebugConsole()
{
    ++fake.debugConsoles;
}

const StartupApi fakeApi {
    &fakeIsDebuggerPresent,
    &fakeAllocateAndInitializeSid,
    &fakeCheckTokenMembership,
    &fakeFreeSid,
    &fakeGetModuleFileName,
    &fakeShellExecuteEx,
    &fakeExitProcess,
    &fakeAttachConsole,
    &fakeOpenDebugConsole,
};

const char *name(ElevationResult result)
{
    switch (result) {
    case ElevationResult::debuggerAttached:
        return "debuggerAttached";
    case ElevationResult::administrator:
        return "administrator";
    case ElevationResult::ownPathUnreadable:
        return "ownPathUnreadable";
    case ElevationResult::relaunched:
        return "relaunched";
    case ElevationResult::relaunchRefused:
        return "relaunchRefused";
    }
    return "?";
}

void decidesElevation()
{
    const std::wstring longPath = L"C:\\" + std::wstring(600, L'k') + L"\\kelbrin.exe";
    const struct Row {
        const char *name;
        bool debugger, sidBuilt, membershipCallSucceeds;
        BOOL memberFlag;
        bool ownPathReadable;
        std::wstring ownPath;
        bool relaunchAccepted;
        // expected
        ElevationResult result;
        int sidCalls, membershipCalls, freedSids, relaunches;
    } rows[] = {
        { "debugger: no test, no relaunch", true, true, true, FALSE, true, L"C:\\k.exe", true,
            ElevationResult::debuggerAttached, 0, 0, 0, 0 },
        { "debugger and administrator", true, true, true, TRUE, true, L"C:\\k.exe", true,
            ElevationResult::debuggerAttached, 0, 0, 0, 0 },
        { "administrator", false, true, true, TRUE, true, L"C:\\k.exe", true,
            ElevationResult::administrator, 1, 1, 1, 0 },
        { "standard user, relaunch accepted", false, true, true, FALSE, true, L"C:\\k.exe", true,
            ElevationResult::relaunched, 1, 1, 1, 1 },
        { "standard user, relaunch refused", false, true, true, FALSE, true, L"C:\\k.exe", false,
            ElevationResult::relaunchRefused, 1, 1, 1, 1 },
        { "identifier not built counts as no member", false, false, true, TRUE, true, L"C:\\k.exe",
            true, ElevationResult::relaunched, 1, 0, 0, 1 },
        { "failed membership call counts as no member", false, true, false, TRUE, true,
            L"C:\\k.exe", true, ElevationResult::relaunched, 1, 1, 1, 1 },
        { "only a flag of 1 counts", false, true, true, 2, true, L"C:\\k.exe", true,
            ElevationResult::relaunched, 1, 1, 1, 1 },
        { "own path unreadable: no relaunch", false, true, true, FALSE, false, L"", true,
            ElevationResult::ownPathUnreadable, 1, 1, 1, 0 },
        { "long own path read whole", false, true, true, FALSE, true, longPath, true,
            ElevationResult::relaunched, 1, 1, 1, 1 },
    };
    for (const Row &row : rows) {
        fake = Fake {};
        fake.debugger = row.debugger;
        fake.sidBuilt = row.sidBuilt;
        fake.membershipCallSucceeds = row.membershipCallSucceeds;
        fake.memberFlag = row.memberFlag;
        fake.ownPathReadable = row.ownPathReadable;
        fake.ownPath = row.ownPath;
        fake.relaunchAccepted = row.relaunchAccepted;
        const int before = win32check::failures();

        const ElevationResult result = RelaunchElevatedIfNeeded(fakeApi);

        CHECK(result == row.result);
        CHECK_EQ(fake.sidCalls, row.sidCalls);
        CHECK_EQ(fake.membershipCalls, row.membershipCalls);
        CHECK_EQ(fake.freedSids, row.freedSids);
        CHECK_EQ(fake.relaunches, row.relaunches);
        if (row.sidCalls > 0) {
            const BYTE nt[6] = { 0, 0, 0, 0, 0, 5 };
            CHECK(std::memcmp(fake.authority, nt, 6) == 0);
            CHECK_EQ(fake.subCount, 2);
            const DWORD subs[8] = { 32, 544, 0, 0, 0, 0, 0, 0 };
            CHECK(std::memcmp(fake.subAuthorities, subs, sizeof(subs)) == 0);
        }
        if (row.membershipCalls > 0)
            CHECK(fake.membershipToken == nullptr);
        if (row.relaunches > 0) {
            const SHELLEXECUTEINFOW &info = fake.relaunchInfo;
            CHECK_EQ(info.cbSize, sizeof(SHELLEXECUTEINFOW));
            CHECK_EQ(info.fMask, 0u);
            CHECK(info.hwnd == nullptr);
            CHECK(fake.relaunchVerb == L"runas");
            CHECK(fake.relaunchFile == row.ownPath);
            CHECK(info.lpParameters == nullptr); // none of this process's arguments
            CHECK(info.lpDirectory == nullptr);
            CHECK_EQ(info.nShow, SW_SHOWNORMAL);
        }
        // The process ends with 0 only when the elevated copy was started.
        if (row.result == ElevationResult::relaunched)
            CHECK(fake.exitCodes == std::vector<UINT> { 0 });
        else
            CHECK(fake.exitCodes.empty());
        if (win32check::failures() != before)
            std::fprintf(stderr, "row: %s (got %s)\n", row.name, name(result));
    }
}

void growsPathBuffer()
{
    fake = Fake {};
    fake.ownPath = std::wstring(1000, L'p');
    CHECK(OwnExecutablePath(fakeApi) == fake.ownPath);
    CHECK(fake.pathBufferSizes == (std::vector<DWORD> { 260, 520, 1040 }));

    // A path of exactly the buffer's size minus its NUL fits at once.
    fake = Fake {};
    fake.ownPath = std::wstring(259, L'q');
    CHECK(OwnExecutablePath(fakeApi) == fake.ownPath);
    CHECK_EQ(fake.pathBufferSizes.size(), 1u);

    // One that fills the buffer exactly was cut: read again.
    fake = Fake {};
    fake.ownPath = std::wstring(260, L'r');
    CHECK(OwnExecutablePath(fakeApi) == fake.ownPath);
    CHECK(fake.pathBufferSizes == (std::vector<DWORD> { 260, 520 }));
}

void readsRealOwnPath()
{
    const std::wstring path = OwnExecutablePath(SystemStartupApi());
    const std::wstring name = L"runner_win32_startup.exe";
    CHECK(path.size() > name.size());
    CHECK(path.size() > name.size()
        && path.compare(path.size() - name.size(), name.size(), name) == 0);
}

void decidesConsole()
{
    const struct {
        const char *name;
        bool parentConsole, debugger;
        int debugConsoles;
    } rows[] = {
        { "parent console", true, false, 0 },
        { "parent console under a debugger", true, true, 0 },
        { "no console, no debugger", false, false, 0 },
        { "no console under a debugger", false, true, 1 },
    };
    for (const auto &row : rows) {
        fake = Fake {};
        fake.parentConsole = row.parentConsole;
        fake.debugger = row.debugger;
        const int before = win32check::failures();
        AttachOrOpenConsole(fakeApi);
        CHECK(fake.attachedTo == std::vector<DWORD> { ATTACH_PARENT_PROCESS });
        CHECK_EQ(fake.debugConsoles, row.debugConsoles);
        if (win32check::failures() != before)
            std::fprintf(stderr, "row: %s\n", row.name);
    }
}

void initialisesSingleThreadedApartment()
{
    // A fresh thread, so no earlier initialisation of this one counts.
    std::thread([] {
        {
            ComApartment apartment;
            // The thread is a single-threaded apartment: another model is refused.
            CHECK(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == RPC_E_CHANGED_MODE);
        }
        // Released again: the thread may now choose another model.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CHECK(again == S_OK);
        if (SUCCEEDED(again))
            CoUninitialize();
    }).join();
}

} // namespace

int main()
{
    decidesElevation();
    growsPathBuffer();
    readsRealOwnPath();
    decidesConsole();
    initialisesSingleThreadedApartment();
    return win32check::finish("runner_win32_startup");
}
