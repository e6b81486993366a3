// The process's command line as UTF-8 texts for the app.
#pragma once

#include <string>
#include <vector>

namespace kelbrin::win32 {

// UTF-8 form of a NUL-terminated UTF-16 text (at most 32767 units are read). Empty for a
// null text and for a text that is not valid UTF-16 (an unpaired surrogate).
std::string WideToUtf8(const wchar_t *text);

// Splits a command line the way the system does and returns the arguments after the
// program name. A line that cannot be split gives no arguments.
std::vector<std::string> SplitEntrypointArguments(const wchar_t *commandLine);

// The arguments of this process without the program name.
std::vector<std::string> CollectEntrypointArguments();

} // namespace kelbrin::win32
