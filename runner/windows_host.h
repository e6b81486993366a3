// The Windows runner around the Qt host window; the Win32 work itself is in runner/win32.
#pragma once

namespace kelbrin {

// The Windows entry: relaunch elevated, console, COM, then the run body. Returns the exit
// code; ends the process with 0 at once when the elevated copy was started.
int RunnerEntry();

} // namespace kelbrin
