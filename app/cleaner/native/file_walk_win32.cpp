// The walker's file-system calls on Windows: FindFirstFileExW lists a folder (the sizes come
// with the listing), DeleteFileW and RemoveDirectoryW remove. Every entry that carries a
// reparse point (symbolic links, junctions, mount points) is skipped: never counted, entered or
// deleted through. A folder is checked again just before it is listed, so one that was
// replaced by a junction after its parent's listing is not entered.
#include "file_walk_platform.h"

#include <windows.h>

#include <iterator>

namespace kelbrin::native {
namespace detail {
namespace {

constexpr DWORD kInvalidAttributes = INVALID_FILE_ATTRIBUTES;

bool isRealFolder(DWORD attributes)
{
    return attributes != kInvalidAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY)
        && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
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

PathString withBackslashes(PathString path)
{
    for (wchar_t &c : path) {
        if (c == L'/')
            c = L'\\';
    }
    return path;
}

} // namespace

struct FolderReader::State {
    HANDLE find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW data {};
    bool haveFirst = true;
};

FolderReader::FolderReader(const PathString &path, const FolderId &)
{
    if (!isRealFolder(GetFileAttributesW(path.c_str())))
        return;
    const PathString pattern = joinPath(path, L"*");
    auto state = std::make_unique<State>();
    state->find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &state->data,
        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (state->find == INVALID_HANDLE_VALUE)
        return;
    m_state = std::move(state);
}

FolderReader::~FolderReader()
{
    if (m_state)
        FindClose(m_state->find);
}

bool FolderReader::next(Entry &entry)
{
    if (!m_state)
        return false;
    for (;;) {
        if (m_state->haveFirst)
            m_state->haveFirst = false;
        else if (!FindNextFileW(m_state->find, &m_state->data))
            return false;
        const WIN32_FIND_DATAW &data = m_state->data;
        const wchar_t *name = data.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0')))
            continue;
        entry.name.assign(name);
        entry.kind = kindOf(data.dwFileAttributes);
        entry.size = entry.kind == EntryKind::File
            ? std::int64_t((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow)
            : -1;
        entry.id = {};
        return true;
    }
}

bool FolderReader::fileSize(const Entry &entry, const PathString &, std::int64_t &size)
{
    if (entry.size < 0)
        return false;
    size = entry.size;
    return true;
}

bool FolderReader::removeFile(const Entry &, const PathString &fullPath)
{
    return DeleteFileW(fullPath.c_str()) != 0;
}

bool removeEmptyFolder(
    const PathString &, const FolderId &, const PathString &, const PathString &fullPath)
{
    // Removes only an empty folder; on a junction it would remove the link, never its target.
    return RemoveDirectoryW(fullPath.c_str()) != 0;
}

bool canonicalFolder(const PathString &path, PathString &canonical, FolderId &id)
{
    id = {};
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Some file systems refuse the handle; fall back to the attributes and the path itself.
        if (!isRealFolder(GetFileAttributesW(path.c_str())))
            return false;
        canonical = withBackslashes(path);
        return true;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    const bool folder
        = GetFileInformationByHandle(handle, &info) && isRealFolder(info.dwFileAttributes);
    if (folder) {
        wchar_t buffer[1024];
        const DWORD length = GetFinalPathNameByHandleW(
            handle, buffer, DWORD(std::size(buffer)), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length > 0 && length < std::size(buffer))
            canonical.assign(buffer, length);
        else
            canonical = withBackslashes(path);
    }
    CloseHandle(handle);
    return folder;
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
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
}

PathString joinPath(const PathString &parent, const PathString &name)
{
    if (!parent.empty() && (parent.back() == L'\\' || parent.back() == L'/'))
        return parent + name;
    return parent + L'\\' + name;
}

EntryKind entryKind(const PathString &path)
{
    if (!isAbsolutePath(path))
        return EntryKind::Missing;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == detail::kInvalidAttributes)
        return EntryKind::Missing;
    return detail::kindOf(attributes);
}

bool fileSize(const PathString &path, std::int64_t &size)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!isAbsolutePath(path) || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)
        || detail::kindOf(data.dwFileAttributes) != EntryKind::File) {
        return false;
    }
    size = std::int64_t((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    return true;
}

bool removeFile(const PathString &path)
{
    return entryKind(path) == EntryKind::File && DeleteFileW(path.c_str()) != 0;
}

} // namespace kelbrin::native
