// The search path the user started the app with. The runner sets its own to the system's before
// anything is loaded; the command lines the user types, the user's own shell, still run with the
// user's whole search path.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kelbrin {

// Keeps `path` as the user's search path. The app library carries a copy of this code of its
// own, so the value is kept on the application object, which the runner and the app library
// share: call it once that object exists.
void keepUsersSearchPath(const QString &path);

// This process's environment with the search path the user started it with, where the runner
// kept one (an empty one: none); otherwise the environment as it is.
QProcessEnvironment usersShellEnvironment();

} // namespace kelbrin
