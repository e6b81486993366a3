// The variables a child takes from the system rather than from the user, with the system's own
// values, read without Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelbrin::sysenv {

struct SystemVariable {
    std::wstring name; // as Windows spells it
    std::optional<std::wstring> value; // none: the system does not define it
};

// Windows: SystemRoot, windir, ComSpec, PATHEXT, ProgramFiles, ProgramData, Path, SystemDrive,
// ProgramFiles(x86), ProgramW6432, CommonProgramFiles, CommonProgramFiles(x86),
// CommonProgramW6432, ALLUSERSPROFILE and PUBLIC, each as the machine's own settings give it;
// the user's variables (HKCU\Environment, this process's environment) have no part in any value.
// Elsewhere: the same Windows names without a value; PATH is the system's own search path there
// and is not among them.
std::vector<SystemVariable> readSystemVariables();

} // namespace kelbrin::sysenv
