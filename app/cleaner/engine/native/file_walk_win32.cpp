// The walker's file-system calls on Windows. A location is opened from its volume root one
// component at a time, each with NtCreateFile relative to the folder above it and
// FILE_OPEN_REPARSE_POINT, and each checked for a reparse point (symbolic link, junction, mount
// point): a location with one at any component is refused. Folders are listed from their
// handle (FileIdBothDirectoryInfo), their entries opened relative to it and checked to be the
// object that was listed, and files and emptied folders are deleted through such a handle
// (FileDispositionInfo): no path string is opened below the location, so a folder swapped for
// a junction after its listing cannot redirect a delete.
#include "file_walk_platform.h"
#include "file_walk_win32_calls.h"

#include <winternl.h>

#include <atomic>
#include <vector>

namespace kelbrin::native {
namespace detail {
namespace {

// NtCreateFile's create options and dispositions, where the SDK headers lack them.
constexpr ULONG kFileOpen = 0x00000001;
constexpr ULONG kDirectoryFile = 0x00000001;
constexpr ULONG kSynchronousIo = 0x00000020;
constexpr ULONG kNonDirectoryFile = 0x00000040;
constexpr ULONG kOpenForBackup = 0x00004000;
constexpr ULONG kOpenReparsePoint = 0x00200000;
constexpr ULONG kAlwaysOptions = kSynchronousIo | kOpenForBackup | kOpenReparsePoint;

constexpr LONG kStatusNoSuchFile = LONG(0xC000000F);
constexpr LONG kStatusNameNotFound = LONG(0xC0000034);
constexpr LONG kStatusPathNotFound = LONG(0xC000003A);
constexpr LONG kStatusDeletePending = LONG(0xC0000056);
constexpr LONG kStatusNotADirectory = LONG(0xC0000103);

constexpr ACCESS_MASK kFolderAccess
    = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE | SYNCHRONIZE;
constexpr ACCESS_MASK kPassAccess = FILE_READ_ATTRIBUTES | FILE_TRAVERSE | SYNCHRONIZE;
constexpr ACCESS_MASK kExamineAccess = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr ACCESS_MASK kDeleteAccess = DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// A held folder: listed, and its owner read. Read access makes its share access count: a later
// open that asks to delete or rename it is refused.
constexpr ACCESS_MASK kHeldAccess = kFolderAccess | READ_CONTROL;
constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ULONG kShareHeld = FILE_SHARE_READ | FILE_SHARE_WRITE;

using NtCreateFileCall = LONG(NTAPI *)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES, PIO_STATUS_BLOCK,
    PLARGE_INTEGER, ULONG, ULONG, ULONG, ULONG, PVOID, ULONG);

NtCreateFileCall ntCreateFile()
{
    static const NtCreateFileCall call = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll ? reinterpret_cast<NtCreateFileCall>(
                   reinterpret_cast<void *>(GetProcAddress(ntdll, "NtCreateFile")))
                     : nullptr;
    }();
    return call;
}

Win32Calls g_systemCalls;
std::atomic<Win32Calls *> g_calls { &g_systemCalls };

void setError(OpenError *target, OpenError error)
{
    if (target)
        *target = error;
}

bool isMissing(LONG status)
{
    return status == kStatusNoSuchFile || status == kStatusNameNotFound
        || status == kStatusPathNotFound || status == kStatusDeletePending;
}

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

ObjectId idOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    return ObjectId { info.dwVolumeSerialNumber,
        (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true };
}

EntryKind kindOf(DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return EntryKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return EntryKind::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return EntryKind::Other;
    return EntryKind::File;
}

// A name as a listing gives it: one entry of its folder.
bool isListedName(const PathString &name)
{
    return !name.empty() && name != L"." && name != L".."
        && name.find_first_of(L"\\/") == PathString::npos;
}

// A component of a location as written. Win32 would drop trailing dots and spaces and read a
// ":" as a stream, so such spellings are never taken for another folder: they are refused.
bool isLocationComponent(const PathString &name)
{
    return isListedName(name) && name.back() != L'.' && name.back() != L' '
        && name.find_first_of(L":*?\"<>|") == PathString::npos;
}

// The volume or share root of an absolute path, in the form CreateFileW takes, and the
// components below it.
bool splitPath(const PathString &path, PathString &root, std::vector<PathString> &parts)
{
    PathString text = path;
    for (wchar_t &c : text) {
        if (c == L'/')
            c = L'\\';
    }
    std::size_t start = 0;
    if (text.size() >= 3 && text[1] == L':' && text[2] == L'\\') {
        root = L"\\\\?\\" + text.substr(0, 2) + L"\\";
        start = 3;
    } else if (text.size() > 2 && text[0] == L'\\' && text[1] == L'\\') {
        const std::size_t serverEnd = text.find(L'\\', 2);
        if (serverEnd == PathString::npos)
            return false;
        std::size_t shareEnd = text.find(L'\\', serverEnd + 1);
        if (shareEnd == PathString::npos)
            shareEnd = text.size();
        const PathString server = text.substr(2, serverEnd - 2);
        const PathString share = text.substr(serverEnd + 1, shareEnd - serverEnd - 1);
        if (!isLocationComponent(server) || !isLocationComponent(share))
            return false;
        root = L"\\\\?\\UNC\\" + server + L"\\" + share + L"\\";
        start = shareEnd;
    } else {
        return false;
    }
    while (start < text.size()) {
        std::size_t end = text.find(L'\\', start);
        if (end == PathString::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

// The text a call writes into a buffer, when it answers the text's length, or the size it needs
// where the buffer is too small; false when it fails (or still needs more).
template <typename Call> bool askText(Call call, PathString &text)
{
    std::vector<wchar_t> buffer(512);
    DWORD length = call(buffer.data(), DWORD(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = call(buffer.data(), DWORD(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return false;
    text.assign(buffer.data(), length);
    return true;
}

// The plain form of a final path: "C:\..." or "\\server\share\...".
bool plainFinalPath(HANDLE handle, PathString &plain)
{
    const auto finalPath = [handle](wchar_t *buffer, DWORD size) {
        return win32Calls().finalPath(handle, buffer, size);
    };
    if (!askText(finalPath, plain))
        return false;
    if (plain.rfind(L"\\\\?\\UNC\\", 0) == 0)
        plain = L"\\\\" + plain.substr(8);
    else if (plain.rfind(L"\\\\?\\", 0) == 0)
        plain = plain.substr(4);
    return isAbsolutePath(plain);
}

// Opens one entry of an open folder, never through a reparse point; INVALID_HANDLE_VALUE
// when it fails, with the NTSTATUS in `status`.
HANDLE openEntry(HANDLE parent, const PathString &name, ACCESS_MASK access, ULONG options,
    LONG &status, ULONG share = kShareAll)
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    status
        = win32Calls().openRelative(parent, name, access, share, options | kAlwaysOptions, handle);
    return status >= 0 ? handle : INVALID_HANDLE_VALUE;
}

// Closes a handle when it goes out of scope.
class HandleGuard
{
public:
    explicit HandleGuard(HANDLE handle)
        : m_handle(handle)
    { }
    ~HandleGuard()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            win32Calls().close(m_handle);
    }
    HandleGuard(const HandleGuard &) = delete;
    HandleGuard &operator=(const HandleGuard &) = delete;
    HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

enum class Shape { Folder, File, Link };

// Opens an entry met in a listing when it is still the object listed and of the shape
// expected: a plain folder, a plain file, or a reparse point (itself, never its target).
HANDLE openListed(
    HANDLE parent, const Entry &entry, ACCESS_MASK access, Shape shape, LONG *status = nullptr)
{
    const ULONG options = shape == Shape::Folder ? kDirectoryFile
        : shape == Shape::File                   ? kNonDirectoryFile
                                                 : 0;
    LONG opened = 0;
    HANDLE handle = openEntry(parent, entry.name, access, options, opened);
    if (status)
        *status = opened;
    if (handle == INVALID_HANDLE_VALUE)
        return handle;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool read = win32Calls().information(handle, info);
    const bool link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    const bool fits = shape == Shape::Link ? link : !link && folder == (shape == Shape::Folder);
    if (read && fits && idOf(info).matches(entry.id))
        return handle;
    win32Calls().close(handle);
    return INVALID_HANDLE_VALUE;
}

// Why a folder could not be opened: not there, a reparse point or a file, or refused.
OpenError folderError(HANDLE parent, const PathString &name, LONG status)
{
    if (isMissing(status))
        return OpenError::Missing;
    if (status != kStatusNotADirectory)
        return OpenError::Denied;
    LONG examined = 0;
    HANDLE handle = openEntry(parent, name, kExamineAccess, 0, examined);
    if (handle == INVALID_HANDLE_VALUE)
        return OpenError::NotFolder;
    BY_HANDLE_FILE_INFORMATION info {};
    const bool link = win32Calls().information(handle, info)
        && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    win32Calls().close(handle);
    return link ? OpenError::Link : OpenError::NotFolder;
}

// Takes an opened handle as a folder when it is a real folder (not a reparse point) and the
// object that was expected.
Folder asFolder(HANDLE handle, const ObjectId &expected, OpenError *error)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!win32Calls().information(handle, info)) {
        win32Calls().close(handle);
        setError(error, OpenError::Denied);
        return {};
    }
    OpenError problem = OpenError::None;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        problem = OpenError::Link;
    else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        problem = OpenError::NotFolder;
    else if (!idOf(info).matches(expected))
        problem = OpenError::Link; // swapped for another folder since it was listed
    setError(error, problem);
    if (problem != OpenError::None) {
        win32Calls().close(handle);
        return {};
    }
    return Folder(reinterpret_cast<std::intptr_t>(handle), idOf(info));
}

Folder openComponents(
    const PathString &path, bool lastToo, PathString *name, PathString *real, OpenError *error)
{
    setError(error, OpenError::Missing);
    PathString root;
    std::vector<PathString> parts;
    if (!splitPath(path, root, parts)) {
        setError(error, OpenError::Denied);
        return {};
    }
    if (!lastToo) {
        if (parts.empty()) {
            setError(error, OpenError::NotFolder);
            return {};
        }
        *name = parts.back();
        parts.pop_back();
    }
    for (const PathString &part : parts) {
        if (!isLocationComponent(part)) {
            setError(error, OpenError::Denied);
            return {};
        }
    }
    if (name && !lastToo && !isLocationComponent(*name)) {
        setError(error, OpenError::Denied);
        return {};
    }
    HANDLE handle = win32Calls().openRoot(root);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
            || code == ERROR_NOT_READY || code == ERROR_INVALID_DRIVE || code == ERROR_BAD_NETPATH
            || code == ERROR_BAD_NET_NAME;
        setError(error, missing ? OpenError::Missing : OpenError::Denied);
        return {};
    }
    Folder folder = asFolder(handle, {}, error);
    for (std::size_t i = 0; i < parts.size() && folder.isOpen(); ++i) {
        const ACCESS_MASK access = i + 1 == parts.size() ? kFolderAccess : kPassAccess;
        LONG status = 0;
        HANDLE next
            = openEntry(handleOf(folder.handle()), parts[i], access, kDirectoryFile, status);
        if (next == INVALID_HANDLE_VALUE) {
            setError(error, folderError(handleOf(folder.handle()), parts[i], status));
            return {};
        }
        folder = asFolder(next, {}, error);
    }
    if (!folder.isOpen())
        return {};
    if (real && !plainFinalPath(handleOf(folder.handle()), *real)) {
        setError(error, OpenError::Denied); // a place that cannot be named is not walked
        return {};
    }
    setError(error, OpenError::None);
    return folder;
}

} // namespace

HANDLE Win32Calls::openRoot(const std::wstring &root)
{
    return CreateFileW(root.c_str(), kFolderAccess,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

LONG Win32Calls::openRelative(HANDLE parent, const std::wstring &name, ACCESS_MASK access,
    ULONG share, ULONG options, HANDLE &handle)
{
    const NtCreateFileCall create = ntCreateFile();
    if (!create || name.size() * sizeof(wchar_t) > 0xFFF0)
        return LONG(0xC0000001); // STATUS_UNSUCCESSFUL
    UNICODE_STRING text {};
    text.Buffer = const_cast<PWSTR>(name.c_str());
    text.Length = USHORT(name.size() * sizeof(wchar_t));
    text.MaximumLength = text.Length;
    OBJECT_ATTRIBUTES attributes {};
    attributes.Length = sizeof(attributes);
    attributes.RootDirectory = parent;
    attributes.ObjectName = &text;
    attributes.Attributes = OBJ_CASE_INSENSITIVE;
    IO_STATUS_BLOCK io {};
    return create(
        &handle, access, &attributes, &io, nullptr, 0, share, kFileOpen, options, nullptr, 0);
}

BOOL Win32Calls::information(HANDLE handle, BY_HANDLE_FILE_INFORMATION &info)
{
    return GetFileInformationByHandle(handle, &info);
}

BOOL Win32Calls::listBatch(HANDLE folder, bool restart, void *buffer, DWORD size)
{
    return GetFileInformationByHandleEx(
        folder, restart ? FileIdBothDirectoryRestartInfo : FileIdBothDirectoryInfo, buffer, size);
}

BOOL Win32Calls::markForDeletion(HANDLE handle)
{
    FILE_DISPOSITION_INFO disposition {};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(
        handle, FileDispositionInfo, &disposition, sizeof(disposition));
}

DWORD Win32Calls::finalPath(HANDLE handle, wchar_t *buffer, DWORD size)
{
    return GetFinalPathNameByHandleW(handle, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
}

DWORD Win32Calls::longPathName(const std::wstring &path, wchar_t *buffer, DWORD size)
{
    return GetLongPathNameW(path.c_str(), buffer, size);
}

void Win32Calls::close(HANDLE handle)
{
    CloseHandle(handle);
}

BOOL Win32Calls::security(
    HANDLE handle, SECURITY_INFORMATION which, std::vector<unsigned char> &descriptor)
{
    DWORD needed = 0;
    descriptor.resize(256);
    while (!GetKernelObjectSecurity(
        handle, which, descriptor.data(), DWORD(descriptor.size()), &needed)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= descriptor.size())
            return FALSE;
        descriptor.resize(needed);
    }
    return TRUE;
}

BOOL Win32Calls::setSecurity(
    HANDLE handle, SECURITY_INFORMATION which, PSECURITY_DESCRIPTOR descriptor)
{
    return SetKernelObjectSecurity(handle, which, descriptor);
}

Win32Calls &win32Calls()
{
    return *g_calls.load();
}

void setWin32Calls(Win32Calls *calls)
{
    g_calls.store(calls ? calls : &g_systemCalls);
}

void closeHandle(std::intptr_t handle)
{
    win32Calls().close(handleOf(handle));
}

bool Folder::list(std::vector<Entry> &entries) const
{
    if (!isOpen())
        return false;
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));
    const DWORD size = DWORD(buffer.size() * sizeof(std::uint64_t));
    for (bool restart = true;; restart = false) {
        if (!win32Calls().listBatch(handleOf(m_handle), restart, buffer.data(), size))
            return GetLastError() == ERROR_NO_MORE_FILES;
        const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.data());
        for (DWORD offset = 0;;) {
            const auto *record = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO *>(bytes + offset);
            const PathString name(record->FileName, record->FileNameLength / sizeof(wchar_t));
            if (isListedName(name)) {
                Entry entry;
                entry.name = name;
                entry.kind = kindOf(record->FileAttributes);
                if (entry.kind == EntryKind::File)
                    entry.size = std::int64_t(record->EndOfFile.QuadPart);
                entry.id = ObjectId { m_id.device, std::uint64_t(record->FileId.QuadPart), true };
                entries.push_back(std::move(entry));
            }
            if (record->NextEntryOffset == 0)
                break;
            offset += record->NextEntryOffset;
        }
    }
}

Folder Folder::openChild(const Entry &entry, OpenError *error) const
{
    setError(error, OpenError::Denied);
    if (!isOpen() || !isListedName(entry.name))
        return {};
    LONG status = 0;
    HANDLE handle
        = openEntry(handleOf(m_handle), entry.name, kFolderAccess, kDirectoryFile, status);
    if (handle == INVALID_HANDLE_VALUE) {
        setError(error, folderError(handleOf(m_handle), entry.name, status));
        return {};
    }
    return asFolder(handle, entry.id, error);
}

Folder Folder::openParent(const ObjectId &) const
{
    return {}; // Windows opens nothing by ".."; the walker keeps the parent open instead
}

EntryKind Folder::examine(const Entry &entry, std::int64_t &size) const
{
    size = -1;
    if (entry.kind == EntryKind::File && entry.size >= 0) {
        size = entry.size;
        return EntryKind::File;
    }
    if (!isOpen() || !isListedName(entry.name))
        return EntryKind::Missing;
    LONG status = 0;
    HANDLE handle = openEntry(handleOf(m_handle), entry.name, kExamineAccess, 0, status);
    if (handle == INVALID_HANDLE_VALUE)
        return isMissing(status) ? EntryKind::Missing : EntryKind::File;
    BY_HANDLE_FILE_INFORMATION info {};
    EntryKind kind = EntryKind::File;
    if (win32Calls().information(handle, info)) {
        kind = kindOf(info.dwFileAttributes);
        if (kind == EntryKind::File)
            size = std::int64_t((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    }
    win32Calls().close(handle);
    return kind;
}

namespace {

// Deletes through a handle, after checking that it is the object listed, of the shape
// expected.
bool deleteEntry(HANDLE parent, const Entry &entry, Shape shape, bool *gone)
{
    LONG status = 0;
    const HandleGuard handle(openListed(parent, entry, kDeleteAccess, shape, &status));
    if (!handle) {
        if (gone)
            *gone = isMissing(status);
        return false;
    }
    return win32Calls().markForDeletion(handle.get());
}

} // namespace

bool Folder::removeFile(const Entry &entry, bool *gone) const
{
    if (gone)
        *gone = false;
    return isOpen() && isListedName(entry.name)
        && deleteEntry(handleOf(m_handle), entry, Shape::File, gone);
}

bool Folder::removeFolder(const Entry &entry) const
{
    return isOpen() && isListedName(entry.name)
        && deleteEntry(handleOf(m_handle), entry, Shape::Folder, nullptr);
}

bool Folder::removeLink(const Entry &entry) const
{
    return isOpen() && isListedName(entry.name)
        && deleteEntry(handleOf(m_handle), entry, Shape::Link, nullptr);
}

Folder Folder::openHeld(const PathString &name, OpenError *error) const
{
    setError(error, OpenError::Denied);
    if (!isOpen() || !isLocationComponent(name))
        return {};
    LONG status = 0;
    HANDLE handle
        = openEntry(handleOf(m_handle), name, kHeldAccess, kDirectoryFile, status, kShareHeld);
    if (handle == INVALID_HANDLE_VALUE) {
        setError(error, folderError(handleOf(m_handle), name, status));
        return {};
    }
    return asFolder(handle, {}, error);
}

bool Folder::realPath(PathString &path) const
{
    return isOpen() && plainFinalPath(handleOf(m_handle), path);
}

HANDLE openPlainEntry(HANDLE parent, const Entry &entry, ACCESS_MASK access)
{
    if (!isListedName(entry.name) || entry.kind == EntryKind::Link)
        return INVALID_HANDLE_VALUE;
    return openListed(
        parent, entry, access, entry.kind == EntryKind::Directory ? Shape::Folder : Shape::File);
}

Folder openFolderPath(const PathString &path, PathString *real, OpenError *error)
{
    return openComponents(path, true, nullptr, real, error);
}

Folder openParentPath(
    const PathString &path, PathString &name, PathString *realParent, OpenError *error)
{
    name.clear();
    return openComponents(path, false, &name, realParent, error);
}

bool canOpenParent()
{
    return false;
}

unsigned defaultOpenFolderBudget()
{
    return 1u << 16; // handles are plentiful on Windows
}

bool samePath(const PathString &a, const PathString &b)
{
    return a.size() == b.size()
        && CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE)
        == CSTR_EQUAL;
}

bool isInside(const PathString &path, const PathString &folder)
{
    if (folder.empty() || path.size() < folder.size()
        || CompareStringOrdinal(
               path.c_str(), int(folder.size()), folder.c_str(), int(folder.size()), TRUE)
            != CSTR_EQUAL) {
        return false;
    }
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

PathString lowerForMatch(const PathString &text)
{
    PathString lower = text;
    for (wchar_t &c : lower) {
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
        else if (c == L'/')
            c = L'\\';
    }
    return lower;
}

} // namespace detail

bool isAbsolutePath(const PathString &path)
{
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) {
        const wchar_t drive = path[0];
        return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
    }
    // "\\server\share\..."; "\\?\" and "\\.\" name devices and are not taken.
    return path.size() > 4 && (path[0] == L'\\' || path[0] == L'/')
        && (path[1] == L'\\' || path[1] == L'/') && path[2] != L'?' && path[2] != L'.';
}

PathString joinPath(const PathString &parent, const PathString &name)
{
    if (!parent.empty() && (parent.back() == L'\\' || parent.back() == L'/'))
        return parent + name;
    return parent + L'\\' + name;
}

bool realPath(const PathString &path, PathString &resolved)
{
    if (!isAbsolutePath(path))
        return false;
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool named = detail::plainFinalPath(handle, resolved);
    CloseHandle(handle);
    return named;
}

PathString longPathForm(const PathString &path)
{
    if (!isAbsolutePath(path))
        return path;
    const auto longPathName = [&path](wchar_t *buffer, DWORD size) {
        return detail::win32Calls().longPathName(path, buffer, size);
    };
    PathString spelled;
    return detail::askText(longPathName, spelled) ? spelled : path;
}

} // namespace kelbrin::native
