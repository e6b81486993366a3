// The access list of a private folder on Windows, for the folder code and its Wine tests.
#pragma once

#include <windows.h>

namespace kelbrin::files {

// A self-relative security descriptor whose list inherits nothing from above (protected) and
// gives SYSTEM and Administrators all access, inherited by everything made inside; the owner
// gets only the right to read the list, so an owner without administrator rights cannot
// rewrite it. Free it with LocalFree; null on failure (GetLastError tells why).
PSECURITY_DESCRIPTOR makePrivateFolderSecurity();

} // namespace kelbrin::files
