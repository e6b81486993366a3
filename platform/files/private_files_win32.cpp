// Private folders and sealed files on Windows. The folder is created with its access list in
// one step (never made first and locked down after). A sealed file is held through a handle
// that shares reading only: while it is open, no other handle may write, rename or delete the
// file, and no folder above it may be renamed; starting the file as a program reads it
// through a handle of its own, which the read-only sharing allows.
#include "private_files_win32.h"
#include "private_files.h"

#include <sddl.h>

namespace kelbrin::files {
namespace {

// SYSTEM and Administrators: full control, inherited by files and folders inside; OWNER
// RIGHTS: read control only, which takes away the owner's implicit right to change the list.
constexpr const wchar_t *kPrivateFolderSddl
    = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;RC;;;OW)";

HANDLE asHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

bool identityOf(HANDLE handle, FileIdentity &identity, std::uint64_t &size)
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(handle, &info))
        return false;
    identity.volume = info.dwVolumeSerialNumber;
    identity.index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

} // namespace

PSECURITY_DESCRIPTOR makePrivateFolderSecurity()
{
    PSECURITY_DESCRIPTOR security = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            kPrivateFolderSddl, SDDL_REVISION_1, &security, nullptr))
        return nullptr;
    return security;
}

FolderResult createPrivateFolder(const NativePath &path, int &error)
{
    PSECURITY_DESCRIPTOR security = makePrivateFolderSecurity();
    if (!security) {
        error = int(GetLastError());
        return FolderResult::Failed;
    }
    SECURITY_ATTRIBUTES attributes { sizeof(attributes), security, FALSE };
    const bool created = CreateDirectoryW(path.c_str(), &attributes);
    const DWORD lastError = GetLastError();
    LocalFree(security);
    if (created)
        return FolderResult::Created;
    error = int(lastError);
    return lastError == ERROR_ALREADY_EXISTS ? FolderResult::Exists : FolderResult::Failed;
}

bool SealedFile::create(const NativePath &path)
{
    begin(path);
    // CREATE_NEW fails on any existing name, a link included.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(int(GetLastError()));
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

bool SealedFile::write(const void *bytes, std::size_t size)
{
    if (m_handle == -1 || m_sealed)
        return fail(ERROR_INVALID_HANDLE);
    const char *next = static_cast<const char *>(bytes);
    while (size > 0) {
        const DWORD part = size > 0x40000000 ? 0x40000000 : DWORD(size);
        DWORD done = 0;
        if (!WriteFile(asHandle(m_handle), next, part, &done, nullptr))
            return fail(int(GetLastError()));
        next += done;
        size -= done;
        m_written += done;
    }
    return true;
}

bool SealedFile::seal()
{
    if (m_handle == -1 || m_sealed)
        return fail(ERROR_INVALID_HANDLE);
    std::uint64_t size = 0;
    if (!identityOf(asHandle(m_handle), m_identity, size))
        return fail(int(GetLastError()));
    close();
    // Reading only, shared with readers only: from here on nobody writes, renames or deletes
    // the file until it is let go.
    const HANDLE handle = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(int(GetLastError()));
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    FileIdentity reopened;
    if (!identityOf(handle, reopened, size) || reopened != m_identity || size != m_written) {
        close();
        return mismatch();
    }
    m_sealed = true;
    return true;
}

std::int64_t SealedFile::read(void *buffer, std::size_t size)
{
    if (!m_sealed) {
        m_error = ERROR_INVALID_HANDLE;
        return -1;
    }
    DWORD done = 0;
    const DWORD part = size > 0x40000000 ? 0x40000000 : DWORD(size);
    if (!ReadFile(asHandle(m_handle), buffer, part, &done, nullptr)) {
        m_error = int(GetLastError());
        return -1;
    }
    return done;
}

bool SealedFile::unchanged()
{
    if (!m_sealed)
        return fail(ERROR_INVALID_HANDLE);
    FileIdentity held;
    std::uint64_t size = 0;
    if (!identityOf(asHandle(m_handle), held, size) || held != m_identity || size != m_written)
        return mismatch();
    // Reading the attributes is allowed beside the held handle; the path must lead to it.
    const HANDLE named = CreateFileW(m_path.c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return mismatch();
    FileIdentity atPath;
    const bool same = identityOf(named, atPath, size) && atPath == m_identity;
    CloseHandle(named);
    return same || mismatch();
}

void SealedFile::close()
{
    if (m_handle != -1)
        CloseHandle(asHandle(m_handle));
    m_handle = -1;
    m_sealed = false;
}

} // namespace kelbrin::files
