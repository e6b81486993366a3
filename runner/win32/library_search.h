// Where the runner's process looks for a library loaded by bare name.
#pragma once

namespace kelbrin::win32 {

// From now on a library loaded by bare name comes from the application's folder, the system
// folder (System32) or a folder added on purpose, never from the current folder or a folder
// of Path, whose user part any process of the user can write. False when the system refused.
bool LoadLibrariesOnlyFromAppAndSystem();

} // namespace kelbrin::win32
