// The cleaner's walker on Windows (run under Wine): measuring and emptying a tree through folder
// handles, links and junctions never followed, a file held open without delete sharing skipped,
// the log-archive search, trees deeper than MAX_PATH, the spellings of a protected folder
// that Win32 would read as that folder, and short (8.3) names spelled in full. Wine makes no
// junctions (FSCTL_SET_REPARSE_POINT is not supported) and no directory symbolic links, so the
// reparse-point checks are also run through a table of Win32 calls that shows chosen folders as
// junctions and entries as swapped.
#include "cleaner/engine/native/file_walk.h"
#include "cleaner/engine/native/file_walk_platform.h"
#include "cleaner/engine/native/file_walk_win32_calls.h"
#include "win32_check.h"
#include "win32_junction.h"
#include "win32_walk_fixture.h"

#include <windows.h>
#include <winioctl.h>

#include <cstdio>
#include <string>

using namespace kelbrin::native;
using namespace walkfixture;

namespace {

Tally removeOne(const std::wstring &path)
{
    WalkOptions options;
    options.mode = WalkMode::DeleteContents;
    return walkFile(path, options);
}

Tally walk(const std::vector<PathString> &roots, WalkMode mode)
{
    WalkOptions options;
    options.mode = mode;
    return walkFolders(roots, options);
}

// A directory symbolic link; false when this system does not allow one.
bool makeSymbolicLink(const std::wstring &link, const std::wstring &target)
{
    const DWORD flags = SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2; // allow unprivileged create
    // Some Wine versions answer success and make nothing: the link must be there.
    return CreateSymbolicLinkW(at(link).c_str(), at(target).c_str(), flags) != 0
        && GetFileAttributesW(at(link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void testPaths()
{
    CHECK(isAbsolutePath(L"C:\\x"));
    CHECK(isAbsolutePath(L"c:/x"));
    CHECK(isAbsolutePath(L"\\\\server\\share\\x"));
    CHECK(!isAbsolutePath(L"C:x"));
    CHECK(!isAbsolutePath(L"x\\y"));
    CHECK(!isAbsolutePath(L"\\x"));
    CHECK(!isAbsolutePath(L""));
    CHECK(joinPath(L"C:\\", L"a") == L"C:\\a");
    CHECK(joinPath(L"C:\\x", L"a") == L"C:\\x\\a");
    CHECK(entryKind(L"C:\\") == EntryKind::Directory);
    CHECK(entryKind(L"relative") == EntryKind::Missing);
}

void testMeasureAndDelete()
{
    CHECK(writeFile(L"junk\\a.txt", 10));
    CHECK(writeFile(L"junk\\sub\\b.bin", 100));
    CHECK(writeFile(L"junk\\sub\\deep\\c", 1000));
    CHECK(writeFile(L"junk\\x y\\e f.log", 7));
    CHECK(makeFolders(at(L"junk\\empty\\inner")));
    CHECK(writeFile(L"outside\\keep.txt", 5000));
    CHECK(writeFile(L"outside\\inner\\keep2.txt", 6000));

    CHECK(entryKind(at(L"junk")) == EntryKind::Directory);
    CHECK(entryKind(at(L"junk\\a.txt")) == EntryKind::File);
    CHECK(entryKind(at(L"junk\\missing")) == EntryKind::Missing);
    std::vector<DirEntry> entries;
    CHECK(listDirectory(at(L"junk"), entries));
    CHECK_EQ(entries.size(), size_t(4));
    CHECK(!listDirectory(at(L"junk\\a.txt"), entries));

    const bool symlink = makeSymbolicLink(L"junk\\sub\\link", L"outside");
    const bool junction = win32check::makeJunction(at(L"junk\\junction"), at(L"outside"));
    std::printf("directory symbolic link: %s, junction: %s\n", symlink ? "made" : "not possible",
        junction ? "made" : "not possible");
    if (symlink)
        CHECK(entryKind(at(L"junk\\sub\\link")) == EntryKind::Link);
    if (junction)
        CHECK(entryKind(at(L"junk\\junction")) == EntryKind::Link);

    // Links are left alone and said so.
    const std::int64_t links = (symlink ? 1 : 0) + (junction ? 1 : 0);
    CHECK(sameTally(walk({ at(L"junk") }, WalkMode::Measure), 4, 1117, links));
    // Repeated, nested, "/"-separated and differently cased roots count once.
    CHECK(sameTally(walk({ at(L"junk"), at(L"junk\\sub"), at(L"JUNK\\SUB\\deep"), at(L"junk") },
                        WalkMode::Measure),
        4, 1117, links));
    std::wstring slashed = at(L"junk/sub");
    CHECK(sameTally(walk({ slashed }, WalkMode::Measure), 2, 1100, symlink ? 1 : 0));
    CHECK(sameTally(
        walk({ at(L"junk\\a.txt"), at(L"missing"), L"junk" }, WalkMode::Measure), 0, 0, 0));
    if (symlink)
        CHECK(sameTally(walk({ at(L"junk\\sub\\link") }, WalkMode::Measure), 0, 0, 1));

    // A file held open without delete sharing cannot be deleted.
    CHECK(writeFile(L"junk\\held\\locked.bin", 321));
    CHECK(writeFile(L"junk\\held\\other.bin", 9));
    HANDLE held = CreateFileW(at(L"junk\\held\\locked.bin").c_str(), GENERIC_READ, FILE_SHARE_READ,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    const Tally removed = walk({ at(L"junk") }, WalkMode::DeleteContents);
    CloseHandle(held);
    CHECK(sameTally(removed, 5, 1126, 1 + links));
    CHECK_EQ(sizeOf(L"junk\\held\\locked.bin"), 321);
    CHECK(exists(L"junk\\held"));
    CHECK(!exists(L"junk\\held\\other.bin"));
    CHECK(exists(L"junk"));
    CHECK(!exists(L"junk\\a.txt"));
    CHECK(!exists(L"junk\\sub\\deep"));
    CHECK(!exists(L"junk\\empty"));
    CHECK(!exists(L"junk\\x y"));
    // What the links point at survives.
    CHECK_EQ(sizeOf(L"outside\\keep.txt"), 5000);
    CHECK_EQ(sizeOf(L"outside\\inner\\keep2.txt"), 6000);
    if (symlink)
        CHECK(exists(L"junk\\sub\\link"));
    if (junction)
        CHECK(exists(L"junk\\junction"));

    CHECK(sameTally(walk({ at(L"junk") }, WalkMode::DeleteContents), 1, 321, links));
    CHECK(sameTally(walk({ at(L"junk") }, WalkMode::Measure), 0, 0, links));
    CHECK(sameTally(removeOne(at(L"outside\\keep.txt")), 1, 5000, 0));
    CHECK(sameTally(removeOne(at(L"outside\\keep.txt")), 0, 0, 0));
    CHECK(sameTally(removeOne(at(L"outside\\inner")), 0, 0, 0));
    CHECK(exists(L"outside\\inner\\keep2.txt"));
}

void testArchiveSearch()
{
    CHECK(writeFile(L"drive\\latest.log.gz", 1));
    CHECK(writeFile(L"drive\\x\\CRASH.JSON.GZ", 2));
    CHECK(writeFile(L"drive\\Windows\\direct.log.gz", 8));
    CHECK(writeFile(L"drive\\latest.log", 100));
    CHECK(writeFile(L"drive\\x\\x.log.gz.tmp", 100));
    CHECK(writeFile(L"drive\\Windows\\System32\\b.log.gz", 100));
    CHECK(writeFile(L"drive\\$RECYCLE.BIN\\S-1\\c.log.gz", 100));
    CHECK(writeFile(L"drive\\Program Files\\WindowsApps\\d.json.gz", 100));

    WalkOptions options;
    options.fileSuffixes = { L".log.gz", L".json.gz" };
    options.skipFragments = { L"$recycle.bin", L"\\windows\\", L"\\program files\\windowsapps",
        L"\\system volume information" };
    options.paceInterval = 2;
    CHECK(sameTally(walkFolders({ at(L"drive") }, options), 3, 11, 0));
    options.excludedFolders = { at(L"drive\\X") };
    CHECK(sameTally(walkFolders({ at(L"drive") }, options), 2, 9, 0));
    options.excludedFolders.clear();
    options.mode = WalkMode::DeleteContents;
    CHECK(sameTally(walkFolders({ at(L"drive") }, options), 3, 11, 0));
    CHECK(!exists(L"drive\\x\\CRASH.JSON.GZ"));
    CHECK(exists(L"drive\\x"));
    CHECK_EQ(sizeOf(L"drive\\Windows\\System32\\b.log.gz"), 100);
    CHECK_EQ(sizeOf(L"drive\\latest.log"), 100);
}

void testStop()
{
    CHECK(writeFile(L"stopped\\a", 5));
    std::atomic<bool> stop { true };
    WalkOptions options;
    options.stop = &stop;
    CHECK(sameTally(walkFolders({ at(L"stopped") }, options), 0, 0, 0));
    options.mode = WalkMode::DeleteContents;
    CHECK(sameTally(walkFolders({ at(L"stopped") }, options), 0, 0, 0));
    CHECK(exists(L"stopped\\a"));
}

// The spellings under which Win32 would open a protected folder: refused as written, or
// resolved to the folder itself and refused by the guard on its real path.
void testProtectedSpellings()
{
    CHECK(writeFile(L"keep\\inner\\precious.txt", 42));
    const std::wstring keep = at(L"keep");
    WalkOptions options;
    options.mode = WalkMode::DeleteContents;
    std::vector<std::wstring> asked;
    options.guard = [&](const PathString &real) {
        asked.push_back(real);
        return CompareStringOrdinal(
                   real.c_str(), int(real.size()), keep.c_str(), int(keep.size()), TRUE)
            == CSTR_EQUAL;
    };
    const wchar_t *spellings[] = { L"keep", L"KEEP", L"keep.", L"keep. .", L"keep ",
        L"keep.\\inner\\..", L"keep::$INDEX_ALLOCATION", L"keep:stream", L"keep\\.", L"keep\\" };
    for (const wchar_t *spelling : spellings) {
        const Tally tally = walkFolders({ at(spelling) }, options);
        if (!sameTally(tally, 0, 0, 1))
            std::fprintf(stderr, "  spelling %ls\n", spelling);
        CHECK(sameTally(tally, 0, 0, 1));
    }
    CHECK(!asked.empty());
    CHECK_EQ(sizeOf(L"keep\\inner\\precious.txt"), 42);
    // Below the protected folder is a place of its own.
    CHECK(sameTally(walkFolders({ at(L"keep\\inner") }, options), 1, 42, 0));
    CHECK(!isAbsolutePath(L"\\\\?\\C:\\Windows"));
    CHECK(!isAbsolutePath(L"\\\\.\\C:\\Windows"));
    CHECK(sameTally(walkFolders({ L"\\\\?\\" + keep }, options), 0, 0, 0));
}

// The short form the system gives a path; empty when it gives none.
std::wstring shortForm(const std::wstring &path)
{
    wchar_t buffer[2048];
    const DWORD length = GetShortPathNameW(path.c_str(), buffer, 2048);
    return length > 0 && length < 2048 ? std::wstring(buffer, length) : std::wstring();
}

// Windows writes TEMP and TMP with short names where a folder on the way has a long name or a
// space, as for a profile "Home User Profile". Spelled in full, such a TEMP names the same
// folder, which lies inside the profile as named and is walked through that spelling; the short
// name of a folder outside the profile stays outside it; a path that is not there, or is not
// absolute, comes back as written.
void testLongPathForm()
{
    const std::wstring profile = at(L"Home User Profile");
    const std::wstring temp = profile + L"\\AppData\\Local\\Temp";
    CHECK(writeFile(L"Home User Profile\\AppData\\Local\\Temp\\a.tmp", 10));
    CHECK(writeFile(L"Home User Profile\\AppData\\Local\\Temp\\sub folder\\b.tmp", 5));
    const std::wstring shortTemp = shortForm(temp);
    std::printf("short form: %ls\n", shortTemp.c_str());
    CHECK(!shortTemp.empty());
    // Without a short name here the rest would prove nothing.
    CHECK(!detail::samePath(shortTemp, temp));
    CHECK(!detail::isInside(shortTemp, profile));
    const std::wstring inFull = longPathForm(shortTemp);
    std::printf("in full: %ls\n", inFull.c_str());
    CHECK(inFull == temp);
    CHECK(detail::isInside(inFull, profile));
    CHECK(longPathForm(temp) == temp);
    CHECK(sameTally(walk({ inFull }, WalkMode::Measure), 2, 15, 0));
    CHECK(sameTally(walk({ inFull }, WalkMode::DeleteContents), 2, 15, 0));
    CHECK(!exists(L"Home User Profile\\AppData\\Local\\Temp\\a.tmp"));
    CHECK(!exists(L"Home User Profile\\AppData\\Local\\Temp\\sub folder"));
    CHECK(exists(L"Home User Profile\\AppData\\Local\\Temp"));

    const std::wstring other = at(L"Other Account Folder\\AppData\\Local\\Temp");
    CHECK(makeFolders(other));
    const std::wstring shortOther = shortForm(other);
    CHECK(!shortOther.empty() && !detail::samePath(shortOther, other));
    CHECK(longPathForm(shortOther) == other);
    CHECK(!detail::isInside(longPathForm(shortOther), profile));

    // Longer than the first answer's buffer: asked again with the size the system needs.
    std::wstring deep = temp;
    while (deep.size() < 700) {
        deep += L"\\a folder with a long name";
        CHECK(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    CHECK(longPathForm(shortForm(profile) + deep.substr(profile.size())) == deep);

    for (const std::wstring &written : { shortForm(profile) + L"\\Missing Folder\\Temp",
             std::wstring(L"relative\\PROGRA~1"), std::wstring() }) {
        CHECK(longPathForm(written) == written);
    }
}

// Far deeper than MAX_PATH: every folder is opened relative to its parent.
void testDeepTree()
{
    std::wstring path = L"\\\\?\\" + at(L"deep");
    CreateDirectoryW(path.c_str(), nullptr);
    int files = 0;
    for (int level = 0; level < 40; ++level) {
        path += L"\\level-with-a-long-name-" + std::to_wstring(level);
        CHECK(CreateDirectoryW(path.c_str(), nullptr));
        if (level % 4 == 3) {
            HANDLE file = CreateFileW((path + L"\\f").c_str(), GENERIC_WRITE, 0, nullptr,
                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            CHECK(WriteFile(file, "12345", 5, &written, nullptr));
            CloseHandle(file);
            ++files;
        }
    }
    CHECK(path.size() > 2 * MAX_PATH);
    CHECK(sameTally(walk({ at(L"deep") }, WalkMode::Measure), files, files * 5, 0));
    CHECK(sameTally(walk({ at(L"deep") }, WalkMode::DeleteContents), files, files * 5, 0));
    CHECK(exists(L"deep"));
    CHECK(!exists(L"deep\\level-with-a-long-name-0"));
}

// Junctions at every component of a location, the junk folder's own and those above it, and
// inside a junk folder: never entered, never deleted through, and the location is skipped.
void testJunctionsThroughFake()
{
    CHECK(writeFile(L"hostile\\a\\b\\junk\\f.txt", 10));
    CHECK(writeFile(L"hostile\\a\\b\\junk\\sub\\g.txt", 20));
    CHECK(writeFile(L"hostile\\a\\b\\junk\\inner-junction\\victim.txt", 30));
    CHECK(writeFile(L"hostile\\a\\b\\junk\\swapped\\victim.txt", 40));
    CHECK(writeFile(L"hostile\\a\\b\\junk\\swapped.txt", 50));
    CHECK(writeFile(L"hostile\\a\\b\\junk\\late\\victim.txt", 60));
    JunctionCalls calls;
    detail::setWin32Calls(&calls);
    const std::wstring location = at(L"hostile\\a\\b\\junk");
    for (const wchar_t *component :
        { L"hostile", L"hostile\\a", L"hostile\\a\\b", L"hostile\\a\\b\\junk" }) {
        calls.junctions = { at(component) };
        CHECK(sameTally(walk({ location }, WalkMode::Measure), 0, 0, 1));
        CHECK(sameTally(walk({ location }, WalkMode::DeleteContents), 0, 0, 1));
        CHECK(sameTally(removeOne(location + L"\\f.txt"), 0, 0, 1));
        std::vector<DirEntry> entries;
        CHECK(!listDirectory(location, entries));
        CHECK(entryKind(location + L"\\f.txt") == EntryKind::Link);
    }
    CHECK_EQ(calls.followed, 0);
    CHECK_EQ(sizeOf(L"hostile\\a\\b\\junk\\f.txt"), 10);

    // Inside the junk folder: a junction, an entry swapped for another object after the
    // listing, and a folder that became a junction after the listing.
    calls.junctions = { at(L"hostile\\a\\b\\junk\\inner-junction") };
    calls.swapped
        = { at(L"hostile\\a\\b\\junk\\swapped"), at(L"hostile\\a\\b\\junk\\swapped.txt") };
    calls.becomeJunctions = { at(L"hostile\\a\\b\\junk\\late") };
    // Counted: f.txt, sub\g.txt, swapped.txt (measuring reads the listing). Skipped: the
    // junction, the swapped folder and the late junction.
    CHECK(sameTally(walk({ location }, WalkMode::Measure), 3, 80, 3));
    // Removed: f.txt and g.txt; the swapped file is not deleted either.
    CHECK(sameTally(walk({ location }, WalkMode::DeleteContents), 2, 30, 4));
    detail::setWin32Calls(nullptr);
    CHECK_EQ(calls.followed, 0);
    CHECK(!exists(L"hostile\\a\\b\\junk\\f.txt"));
    CHECK(!exists(L"hostile\\a\\b\\junk\\sub"));
    CHECK_EQ(sizeOf(L"hostile\\a\\b\\junk\\inner-junction\\victim.txt"), 30);
    CHECK_EQ(sizeOf(L"hostile\\a\\b\\junk\\swapped\\victim.txt"), 40);
    CHECK_EQ(sizeOf(L"hostile\\a\\b\\junk\\swapped.txt"), 50);
    CHECK_EQ(sizeOf(L"hostile\\a\\b\\junk\\late\\victim.txt"), 60);
}

void removeBase()
{
    // Links first (RemoveDirectoryW removes a link, never its target), then the rest.
    RemoveDirectoryW(at(L"junk\\sub\\link").c_str());
    RemoveDirectoryW(at(L"junk\\junction").c_str());
    walk({ g_base }, WalkMode::DeleteContents);
    RemoveDirectoryW(g_base.c_str());
}

} // namespace

int main()
{
    makeBase(L"kelbrin-walk-");

    testPaths();
    testMeasureAndDelete();
    testArchiveSearch();
    testStop();
    testProtectedSpellings();
    testLongPathForm();
    testDeepTree();
    testJunctionsThroughFake();
    removeBase();
    CHECK(GetFileAttributesW(g_base.c_str()) == INVALID_FILE_ATTRIBUTES);
    return win32check::finish("test_win32_file_walk");
}
