#include "system_variables.h"

namespace kelbrin::sysenv {

std::vector<SystemVariable> readSystemVariables()
{
    // No system defines the Windows names here: a child never gets them from the user.
    return {
        { L"SystemRoot", std::nullopt },
        { L"windir", std::nullopt },
        { L"ComSpec", std::nullopt },
        { L"PATHEXT", std::nullopt },
        { L"ProgramFiles", std::nullopt },
        { L"ProgramData", std::nullopt },
        { L"SystemDrive", std::nullopt },
        { L"ProgramFiles(x86)", std::nullopt },
        { L"ProgramW6432", std::nullopt },
        { L"CommonProgramFiles", std::nullopt },
        { L"CommonProgramFiles(x86)", std::nullopt },
        { L"CommonProgramW6432", std::nullopt },
        { L"ALLUSERSPROFILE", std::nullopt },
        { L"PUBLIC", std::nullopt },
    };
}

} // namespace kelbrin::sysenv
