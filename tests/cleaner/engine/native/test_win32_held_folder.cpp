// Upgrade leftovers and temporary folders on Windows (run under Wine): which owners count as the
// system's and which as this process's own user, a folder held so that it cannot be renamed, a
// held folder taken over and removed through handles, and held folders walked beside paths.
// Wine reports every file it made as owned by the Wine user's own account (S-1-5-21-0-0-0-1000)
// and one of another Unix user as owned by Anonymous (S-1-5-7); it keeps no owner that is set,
// makes no junctions and has no SYSTEM-owned folders. So the system's owners and junctions are
// shown through a table of Win32 calls, which also records every object whose security was set.
#include "cleaner/engine/native/file_walk.h"
#include "cleaner/engine/native/file_walk_platform.h"
#include "cleaner/engine/native/file_walk_win32_calls.h"
#include "win32_check.h"
#include "win32_walk_fixture.h"

#include <windows.h>

#include <sddl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace kelbrin::native;
using namespace walkfixture;

namespace {

bool isInside(const std::wstring &path, const std::wstring &folder)
{
    return path.size() > folder.size() && path[folder.size()] == L'\\'
        && samePlace(path.substr(0, folder.size()), folder);
}

Owner ownerOfText(const wchar_t *text)
{
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(text, &sid))
        return Owner::Unknown;
    const Owner owner = detail::ownerOf(sid);
    LocalFree(sid);
    return owner;
}

void testOwners()
{
    struct Case {
        const wchar_t *sid;
        Owner owner;
    };
    const Case cases[] = {
        { L"S-1-5-18", Owner::System }, // SYSTEM
        { L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", Owner::System },
        { L"S-1-5-32-544", Owner::System }, // Administrators
        { L"S-1-5-21-0-0-0-1000", Owner::Account }, // Wine's user
        { L"S-1-5-21-1004336348-1177238915-682003330-1001", Owner::Account },
        { L"S-1-5-32-545", Owner::Account }, // Users
        { L"S-1-5-32-544-1", Owner::Account },
        { L"S-1-5-80-956008885-3418522649-1831038044-1853292631", Owner::Account },
        { L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478465", Owner::Account },
        { L"S-1-5-19", Owner::Account }, // LOCAL SERVICE
        { L"S-1-5-7", Owner::Account }, // Anonymous
        { L"S-1-1-0", Owner::Account }, // Everyone
        { L"S-1-3-0", Owner::Account }, // CREATOR OWNER
        { L"S-1-16-18", Owner::Account }, // not NT authority, same number
    };
    for (const Case &entry : cases) {
        if (ownerOfText(entry.sid) != entry.owner)
            std::fprintf(stderr, "  owner of %ls\n", entry.sid);
        CHECK(ownerOfText(entry.sid) == entry.owner);
    }
    CHECK(detail::ownerOf(nullptr) == Owner::Unknown);
}

// The held folder is the one at the path, its owner read from its handle; while it is held,
// its name cannot be moved or deleted.
void testHeld()
{
    CHECK(writeFile(L"held\\a.txt", 5));
    CHECK(writeFile(L"plain.txt", 5));
    HeldFolder held(at(L"held"));
    CHECK(held.isOpen());
    CHECK(samePlace(held.realPath(), at(L"held")));
    // Wine gives what this process made to the Wine user's own account: not the system's.
    CHECK(held.owner() == Owner::Account);

    CHECK(!MoveFileW(at(L"held").c_str(), at(L"moved").c_str()));
    CHECK_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    HANDLE rename = CreateFileW(at(L"held").c_str(), DELETE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    CHECK(rename == INVALID_HANDLE_VALUE);
    if (rename != INVALID_HANDLE_VALUE)
        CloseHandle(rename);
    CHECK(exists(L"held\\a.txt"));
    // Reading and changing its security needs no delete access: the tools may still do that.
    HANDLE owner = CreateFileW(at(L"held").c_str(), WRITE_OWNER | WRITE_DAC | READ_CONTROL, 0,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    CHECK(owner != INVALID_HANDLE_VALUE);
    if (owner != INVALID_HANDLE_VALUE)
        CloseHandle(owner);

    held.release();
    CHECK(!held.isOpen());
    CHECK(MoveFileW(at(L"held").c_str(), at(L"moved").c_str()));
    CHECK(MoveFileW(at(L"moved").c_str(), at(L"held").c_str()));

    const HeldFolder missing(at(L"none"));
    CHECK(!missing.isOpen() && missing.isMissing() && !missing.isRefused());
    CHECK(sameTally(missing.walk({}), 0, 0, 0));
    const HeldFolder file(at(L"plain.txt"));
    CHECK(!file.isOpen() && !file.isMissing() && !file.isRefused());
    CHECK(HeldFolder(at(L"none\\deeper")).isMissing());
    CHECK(!HeldFolder(L"C:\\").isOpen());
    CHECK(!HeldFolder(L"relative").isOpen());
}

// The privileges are the calling thread's, and only while the scope lasts.
void testElevatedThread()
{
    HANDLE token = nullptr;
    {
        const detail::ElevatedThread elevated;
        CHECK(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
        if (token)
            CloseHandle(token);
    }
    token = nullptr;
    CHECK(!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
    CHECK_EQ(GetLastError(), DWORD(ERROR_NO_TOKEN));
}

// Everything below goes, links first removed themselves; a file held open without delete
// sharing stays, and so does the folder that holds it.
void testRemove()
{
    CHECK(writeFile(L"gone\\a.txt", 10));
    CHECK(writeFile(L"gone\\sub\\b.bin", 20));
    CHECK(writeFile(L"gone\\sub\\deep\\c", 30));
    CHECK(CreateDirectoryW(at(L"gone\\empty").c_str(), nullptr));
    HeldFolder gone(at(L"gone"));
    CHECK(sameTally(gone.walk({}), 3, 60, 0));
    WalkOptions options;
    options.mode = WalkMode::DeleteContents;
    CHECK(sameTally(gone.remove(options), 3, 60, 0));
    CHECK(!gone.isOpen());
    CHECK(!exists(L"gone"));

    CHECK(writeFile(L"stays\\a.txt", 10));
    CHECK(writeFile(L"stays\\in\\locked.bin", 7));
    HANDLE locked = CreateFileW(at(L"stays\\in\\locked.bin").c_str(), GENERIC_READ, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(locked != INVALID_HANDLE_VALUE);
    HeldFolder stays(at(L"stays"));
    const Tally removed = stays.remove(options);
    CloseHandle(locked);
    CHECK(sameTally(removed, 1, 10, 1));
    CHECK(exists(L"stays\\in\\locked.bin"));
    CHECK(!exists(L"stays\\a.txt"));
}

// Besides the junctions, shows chosen folders as owned by SYSTEM, by the Administrators group
// (the owner an elevated process gives what it makes) or by another user's account, and
// records every object opened and every object whose security was set.
class LeftoverCalls : public JunctionCalls
{
public:
    std::vector<std::wstring> systemOwned;
    std::vector<std::wstring> administratorsOwned;
    std::vector<std::wstring> accountOwned;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> changed;

    LONG openRelative(HANDLE parent, const std::wstring &name, ACCESS_MASK access, ULONG share,
        ULONG options, HANDLE &handle) override
    {
        opened.push_back(pathOf(parent) + L"\\" + name);
        return JunctionCalls::openRelative(parent, name, access, share, options, handle);
    }

    BOOL security(
        HANDLE handle, SECURITY_INFORMATION which, std::vector<unsigned char> &descriptor) override
    {
        const std::wstring path = pathOf(handle);
        unsigned char sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof(sid);
        if (which != OWNER_SECURITY_INFORMATION)
            return JunctionCalls::security(handle, which, descriptor);
        if (isIn(systemOwned, path))
            CreateWellKnownSid(WinLocalSystemSid, nullptr, sid, &size);
        else if (isIn(administratorsOwned, path))
            CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size);
        else if (isIn(accountOwned, path))
            copySid(L"S-1-5-21-1004336348-1177238915-682003330-1001", sid);
        else
            return JunctionCalls::security(handle, which, descriptor);
        SECURITY_DESCRIPTOR absolute {};
        InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorOwner(&absolute, sid, FALSE);
        DWORD length = 0;
        MakeSelfRelativeSD(&absolute, nullptr, &length);
        descriptor.resize(length);
        return MakeSelfRelativeSD(&absolute, descriptor.data(), &length);
    }

    static void copySid(const wchar_t *text, unsigned char *sid)
    {
        PSID made = nullptr;
        if (ConvertStringSidToSidW(text, &made)) {
            CopySid(SECURITY_MAX_SID_SIZE, sid, made);
            LocalFree(made);
        }
    }

    BOOL setSecurity(
        HANDLE handle, SECURITY_INFORMATION which, PSECURITY_DESCRIPTOR descriptor) override
    {
        changed.push_back(pathOf(handle));
        return JunctionCalls::setSecurity(handle, which, descriptor);
    }
};

// A leftover of the system, with a junction a user planted inside it and a folder that becomes
// a junction once listed: its owner is read from the held folder; the folder and what lies
// below it are taken over and removed, and nothing is opened, taken over or removed through
// either junction.
void testTakeOverWithoutFollowing()
{
    CHECK(writeFile(L"old\\f.txt", 10));
    CHECK(writeFile(L"old\\sub\\g.txt", 20));
    CHECK(writeFile(L"old\\Users\\bob\\planted\\victim.txt", 30));
    CHECK(writeFile(L"old\\late\\victim.txt", 40));
    const std::wstring planted = at(L"old\\Users\\bob\\planted");
    const std::wstring late = at(L"old\\late");
    LeftoverCalls calls;
    calls.junctions = { planted };
    calls.becomeJunctions = { late };
    calls.systemOwned = { at(L"old") };
    detail::setWin32Calls(&calls);

    HeldFolder old(at(L"old"));
    CHECK(old.owner() == Owner::System);
    WalkOptions options;
    options.mode = WalkMode::DeleteContents;
    const Tally removed = old.remove(options);
    detail::setWin32Calls(nullptr);

    CHECK_EQ(removed.files, 2);
    CHECK_EQ(removed.bytes, 30);
    CHECK(removed.skipped > 0);
    CHECK_EQ(calls.followed, 0);
    CHECK(exists(L"old\\Users\\bob\\planted\\victim.txt"));
    CHECK(exists(L"old\\late\\victim.txt"));
    CHECK(!exists(L"old\\f.txt"));
    CHECK(!exists(L"old\\sub"));
    for (const std::wstring &path : calls.opened) {
        if (isInside(path, planted) || isInside(path, late))
            std::fprintf(stderr, "  opened through a junction: %ls\n", path.c_str());
        CHECK(!isInside(path, planted) && !isInside(path, late));
    }
    for (const std::wstring &path : calls.changed) {
        if (isInside(path, planted) || samePlace(path, planted) || isInside(path, late)
            || samePlace(path, late)) {
            std::fprintf(stderr, "  taken over through a junction: %ls\n", path.c_str());
            CHECK(false);
        }
    }
    // The folder itself and what lies below it, the junctions aside.
    for (const wchar_t *taken : { L"old", L"old\\f.txt", L"old\\sub", L"old\\sub\\g.txt",
             L"old\\Users", L"old\\Users\\bob" }) {
        if (!LeftoverCalls::isIn(calls.changed, at(taken)))
            std::fprintf(stderr, "  not taken over: %ls\n", taken);
        CHECK(LeftoverCalls::isIn(calls.changed, at(taken)));
    }
}

// A temporary folder counts as the user's own only when its owner is this process's own user:
// Wine gives what this process makes to that user, and shows no other owner, so SYSTEM, the
// Administrators group and another account are shown through the table. (Wine keeps no access
// lists: whether Windows gives a folder that an elevated process makes to the Administrators
// group, and one the user makes to the user, cannot be checked here.)
void testOwnedByThisUser()
{
    CHECK(makeFolders(at(L"mine")));
    for (const wchar_t *folder : { L"system", L"admins", L"other" })
        CHECK(makeFolders(at(folder)));
    CHECK(HeldFolder(at(L"mine")).isOwnedByThisUser());

    LeftoverCalls calls;
    calls.systemOwned = { at(L"system") };
    calls.administratorsOwned = { at(L"admins") };
    calls.accountOwned = { at(L"other") };
    detail::setWin32Calls(&calls);
    const bool mine = HeldFolder(at(L"mine")).isOwnedByThisUser();
    const bool system = HeldFolder(at(L"system")).isOwnedByThisUser();
    const bool admins = HeldFolder(at(L"admins")).isOwnedByThisUser();
    const bool other = HeldFolder(at(L"other")).isOwnedByThisUser();
    const Owner otherOwner = HeldFolder(at(L"other")).owner();
    detail::setWin32Calls(nullptr);
    CHECK(mine);
    CHECK(!system);
    CHECK(!admins);
    CHECK(!other);
    CHECK(otherOwner == Owner::Account);
    CHECK(!HeldFolder(at(L"missing")).isOwnedByThisUser());
}

// A held folder is walked beside the paths, once where one lies inside the other, and the
// guard, which refuses every path, is not asked about it.
void testHeldBesideRoots()
{
    CHECK(writeFile(L"roots\\outer\\a.txt", 10));
    CHECK(writeFile(L"roots\\outer\\inner\\b.txt", 20));
    CHECK(writeFile(L"roots\\alone\\c.txt", 40));
    WalkOptions options;
    auto inner = std::make_shared<const HeldFolder>(at(L"roots\\outer\\inner"));
    const auto outer = std::make_shared<const HeldFolder>(at(L"roots\\outer"));
    CHECK(sameTally(walkFolders({ at(L"roots\\outer") }, { inner }, options), 2, 30, 0));
    CHECK(sameTally(walkFolders({ at(L"roots\\outer\\inner") }, { outer }, options), 2, 30, 0));
    options.guard = [](const PathString &) { return true; };
    CHECK(sameTally(walkFolders({ at(L"roots\\alone") }, { inner }, options), 1, 20, 1));
    options.guard = nullptr;
    options.mode = WalkMode::DeleteContents;
    inner.reset(); // held, it could not be removed
    CHECK(sameTally(walkFolders({}, { outer }, options), 2, 30, 0));
    CHECK(exists(L"roots\\outer") && !exists(L"roots\\outer\\inner"));
}

void removeBase()
{
    WalkOptions options;
    options.mode = WalkMode::DeleteContents;
    walkFolders({ g_base }, options);
    RemoveDirectoryW(g_base.c_str());
}

} // namespace

int main()
{
    makeBase(L"kelbrin-held-");

    testOwners();
    testHeld();
    testElevatedThread();
    testRemove();
    testTakeOverWithoutFollowing();
    testOwnedByThisUser();
    testHeldBesideRoots();
    removeBase();
    CHECK(GetFileAttributesW(g_base.c_str()) == INVALID_FILE_ATTRIBUTES);
    return win32check::finish("test_win32_held_folder");
}
