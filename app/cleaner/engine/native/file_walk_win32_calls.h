// The Win32 and NT calls of the Windows walker, behind one table. The real table calls the
// system; the Wine tests put one in place that shows reparse points and entries swapped after
// their listing, which Wine cannot make.
#pragma once

#include <windows.h>

#include <string>

namespace kelbrin::native::detail {

class Win32Calls
{
public:
    virtual ~Win32Calls() = default;

    // Opens a volume or share root ("\\?\C:\", "\\?\UNC\server\share\") as a folder, a
    // reparse point itself rather than its target. INVALID_HANDLE_VALUE when it fails.
    virtual HANDLE openRoot(const std::wstring &root);
    // Opens `name`, one entry of the open folder `parent`, with NtCreateFile relative to it;
    // `options` are NtCreateFile's create options (FILE_OPEN_REPARSE_POINT always among them).
    // Answers the NTSTATUS.
    virtual LONG openRelative(
        HANDLE parent, const std::wstring &name, ACCESS_MASK access, ULONG options, HANDLE &handle);
    virtual BOOL information(HANDLE handle, BY_HANDLE_FILE_INFORMATION &info);
    // One batch of FILE_ID_BOTH_DIR_INFO records of an open folder; `restart` for the first.
    virtual BOOL listBatch(HANDLE folder, bool restart, void *buffer, DWORD size);
    // SetFileInformationByHandle with FileDispositionInfo.
    virtual BOOL markForDeletion(HANDLE handle);
    // GetFinalPathNameByHandleW with FILE_NAME_NORMALIZED | VOLUME_NAME_DOS.
    virtual DWORD finalPath(HANDLE handle, wchar_t *buffer, DWORD size);
    virtual void close(HANDLE handle);
};

// The table in use: the system's unless a test put another in place.
Win32Calls &win32Calls();
// Puts a table in place; nullptr restores the system's.
void setWin32Calls(Win32Calls *calls);

} // namespace kelbrin::native::detail
