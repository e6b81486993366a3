// Owners and taking over on Windows. A folder's owner is read from its open handle; a folder or
// file is given to the Administrators group through a handle opened relative to its folder,
// never through a reparse point, and its security descriptor is set on that object alone
// (SetKernelObjectSecurity): SetSecurityInfo and SetNamedSecurityInfo would carry inheritable
// entries on to everything below it, by paths of their own.
#include "file_walk_platform.h"
#include "file_walk_win32_calls.h"

#include <aclapi.h>

#include <cstring>
#include <initializer_list>
#include <iterator>

namespace kelbrin::native {
namespace detail {
namespace {

constexpr DWORD kLocalSystem = SECURITY_LOCAL_SYSTEM_RID; // S-1-5-18
constexpr DWORD kBuiltinDomain = SECURITY_BUILTIN_DOMAIN_RID; // S-1-5-32-...
constexpr DWORD kAdministrators = DOMAIN_ALIAS_RID_ADMINS; // ...-544
// TrustedInstaller: S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464.
constexpr DWORD kServiceIds = SECURITY_SERVICE_ID_BASE_RID; // S-1-5-80-...
constexpr DWORD kTrustedInstaller[] = { 956008885, 3418522649, 1831038044, 1853292631, 2271478464 };

// Whether sid is S-1-5 followed by exactly these sub-authorities.
bool isNtSid(PSID sid, std::initializer_list<DWORD> head, const DWORD *tail = nullptr,
    std::size_t tailCount = 0)
{
    static const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    const PSID_IDENTIFIER_AUTHORITY authority = GetSidIdentifierAuthority(sid);
    if (!authority || std::memcmp(authority->Value, nt.Value, sizeof(nt.Value)) != 0)
        return false;
    if (*GetSidSubAuthorityCount(sid) != head.size() + tailCount)
        return false;
    DWORD index = 0;
    for (const DWORD value : head) {
        if (*GetSidSubAuthority(sid, index++) != value)
            return false;
    }
    for (std::size_t i = 0; i < tailCount; ++i) {
        if (*GetSidSubAuthority(sid, index++) != tail[i])
            return false;
    }
    return true;
}

// The Administrators group's SID.
struct Administrators {
    unsigned char sid[SECURITY_MAX_SID_SIZE] = {};
    bool made = false;

    Administrators()
    {
        DWORD size = sizeof(sid);
        made = CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size);
    }
    PSID get() { return made ? PSID(sid) : nullptr; }
};

bool setOwner(HANDLE handle, PSID owner)
{
    SECURITY_DESCRIPTOR descriptor {};
    return InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorOwner(&descriptor, owner, FALSE)
        && win32Calls().setSecurity(handle, OWNER_SECURITY_INFORMATION, &descriptor);
}

// Adds full control for `group` to the access list, beside what it already grants.
bool grantFullControl(HANDLE handle, PSID group)
{
    std::vector<unsigned char> current;
    if (!win32Calls().security(handle, DACL_SECURITY_INFORMATION, current))
        return false;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL list = nullptr;
    if (!GetSecurityDescriptorDacl(current.data(), &present, &list, &defaulted))
        return false;
    EXPLICIT_ACCESSW grant {};
    grant.grfAccessPermissions = FILE_ALL_ACCESS;
    grant.grfAccessMode = GRANT_ACCESS;
    grant.grfInheritance = NO_INHERITANCE; // each object below is given on its own
    grant.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    grant.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    grant.Trustee.ptstrName = static_cast<LPWSTR>(group);
    PACL updated = nullptr;
    if (SetEntriesInAclW(1, &grant, present ? list : nullptr, &updated) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR descriptor {};
    const bool set = InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)
        && SetSecurityDescriptorDacl(&descriptor, TRUE, updated, FALSE)
        && win32Calls().setSecurity(handle, DACL_SECURITY_INFORMATION, &descriptor);
    LocalFree(updated);
    return set;
}

void enablePrivileges(HANDLE token)
{
    for (const wchar_t *name : { SE_TAKE_OWNERSHIP_NAME, SE_RESTORE_NAME, SE_BACKUP_NAME }) {
        TOKEN_PRIVILEGES privileges {};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        if (LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
}

// The owner SID in a self-relative descriptor read from an open object; none when unreadable.
PSID ownerIn(const std::vector<unsigned char> &descriptor)
{
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (descriptor.empty()
        || !GetSecurityDescriptorOwner(
            const_cast<unsigned char *>(descriptor.data()), &owner, &defaulted)) {
        return nullptr;
    }
    return owner && IsValidSid(owner) ? owner : nullptr;
}

// The user SID of this process's own token, not that of a thread's impersonation.
bool processUser(std::vector<unsigned char> &user)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    user.resize(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return read && IsValidSid(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid);
}

} // namespace

Owner ownerOf(PSID sid)
{
    if (!sid || !IsValidSid(sid))
        return Owner::Unknown;
    const bool system = isNtSid(sid, { kLocalSystem })
        || isNtSid(sid, { kBuiltinDomain, kAdministrators })
        || isNtSid(sid, { kServiceIds }, kTrustedInstaller, std::size(kTrustedInstaller));
    return system ? Owner::System : Owner::Account;
}

Owner Folder::owner() const
{
    std::vector<unsigned char> descriptor;
    if (!isOpen()
        || !win32Calls().security(
            reinterpret_cast<HANDLE>(m_handle), OWNER_SECURITY_INFORMATION, descriptor)) {
        return Owner::Unknown;
    }
    const PSID owner = ownerIn(descriptor);
    return owner ? ownerOf(owner) : Owner::Unknown;
}

bool Folder::isOwnedByThisUser() const
{
    std::vector<unsigned char> descriptor;
    std::vector<unsigned char> user;
    if (!isOpen()
        || !win32Calls().security(
            reinterpret_cast<HANDLE>(m_handle), OWNER_SECURITY_INFORMATION, descriptor)
        || !processUser(user)) {
        return false;
    }
    const PSID owner = ownerIn(descriptor);
    return owner && EqualSid(owner, reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid);
}

bool Folder::takeOver(const Entry &entry) const
{
    Administrators administrators;
    if (!isOpen() || !administrators.get())
        return false;
    const HANDLE parent = reinterpret_cast<HANDLE>(m_handle);
    // The owner first: the privilege to take ownership grants the right to whatever the access
    // list says; then the list, which its owner may change.
    HANDLE handle = openPlainEntry(parent, entry, WRITE_OWNER | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool owned = setOwner(handle, administrators.get());
    win32Calls().close(handle);
    if (!owned)
        return false;
    handle = openPlainEntry(
        parent, entry, READ_CONTROL | WRITE_DAC | FILE_READ_ATTRIBUTES | SYNCHRONIZE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool granted = grantFullControl(handle, administrators.get());
    win32Calls().close(handle);
    return granted;
}

ElevatedThread::ElevatedThread()
{
    // A copy of the process's token for this thread alone: the rest of the app keeps its
    // privileges off.
    m_impersonating = ImpersonateSelf(SecurityImpersonation);
    HANDLE token = nullptr;
    if (m_impersonating
        && OpenThreadToken(
            GetCurrentThread(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, TRUE, &token)) {
        enablePrivileges(token);
        CloseHandle(token);
    }
}

ElevatedThread::~ElevatedThread()
{
    if (m_impersonating)
        RevertToSelf();
}

} // namespace detail
} // namespace kelbrin::native
