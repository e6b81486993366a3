// The Win32 and NT calls of the Windows walker, behind one table. The real table calls the
// system; the Wine tests put one in place that shows reparse points, entries swapped after
// their listing and owners of the system, which Wine cannot make.
#pragma once

#include "file_walk_platform.h"

#include <windows.h>

#include <string>
#include <vector>

namespace kelbrin::native::detail {

class Win32Calls
{
public:
    virtual ~Win32Calls() = default;

    // Opens a volume or share root ("\\?\C:\", "\\?\UNC\server\share\") as a folder, a
    // reparse point itself rather than its target. INVALID_HANDLE_VALUE when it fails.
    virtual HANDLE openRoot(const std::wstring &root);
    // Opens `name`, one entry of the open folder `parent`, with NtCreateFile relative to it;
    // `share` is its share access, `options` its create options (FILE_OPEN_REPARSE_POINT always
    // among them). Answers the NTSTATUS.
    virtual LONG openRelative(HANDLE parent, const std::wstring &name, ACCESS_MASK access,
        ULONG share, ULONG options, HANDLE &handle);
    virtual BOOL information(HANDLE handle, BY_HANDLE_FILE_INFORMATION &info);
    // One batch of FILE_ID_BOTH_DIR_INFO records of an open folder; `restart` for the first.
    virtual BOOL listBatch(HANDLE folder, bool restart, void *buffer, DWORD size);
    // SetFileInformationByHandle with FileDispositionInfo.
    virtual BOOL markForDeletion(HANDLE handle);
    // GetFinalPathNameByHandleW with FILE_NAME_NORMALIZED | VOLUME_NAME_DOS.
    virtual DWORD finalPath(HANDLE handle, wchar_t *buffer, DWORD size);
    // GetLongPathNameW.
    virtual DWORD longPathName(const std::wstring &path, wchar_t *buffer, DWORD size);
    // The parts `which` of an open object's security descriptor (GetKernelObjectSecurity),
    // self-relative, in `descriptor`.
    virtual BOOL security(
        HANDLE handle, SECURITY_INFORMATION which, std::vector<unsigned char> &descriptor);
    // Sets the parts `which` of an open object's security descriptor on that object alone
    // (SetKernelObjectSecurity): unlike SetSecurityInfo, nothing is carried on to what lies
    // below it.
    virtual BOOL setSecurity(
        HANDLE handle, SECURITY_INFORMATION which, PSECURITY_DESCRIPTOR descriptor);
    virtual void close(HANDLE handle);
};

// SYSTEM, TrustedInstaller and the Administrators group are the system's own accounts; any
// other owner is an account, and no owner is unknown.
Owner ownerOf(PSID sid);

// Opens an entry of the open folder `parent`, met in its listing as a folder or a file, when it
// is still the object listed and no reparse point; INVALID_HANDLE_VALUE otherwise.
HANDLE openPlainEntry(HANDLE parent, const Entry &entry, ACCESS_MASK access);

// The table in use: the system's unless a test put another in place.
Win32Calls &win32Calls();
// Puts a table in place; nullptr restores the system's.
void setWin32Calls(Win32Calls *calls);

} // namespace kelbrin::native::detail
