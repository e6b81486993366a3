#include "library_search.h"

#include <windows.h>

namespace kelbrin::win32 {

bool LoadLibrariesOnlyFromAppAndSystem()
{
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) != FALSE;
}

} // namespace kelbrin::win32
