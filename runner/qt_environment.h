// The runner, before the application object exists, set to load code only from the app's own
// folder and the system's. The app runs with administrator rights while Windows fills its
// environment from the user's own variables, which any process of the user can write.
#pragma once

#include "environment/system_variables.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kelbrin {

// The variables that make Qt load code from a folder or a library file they name: the plug-in
// folders, the platform plug-in's folder, the QML import folders, and the OpenGL and Vulkan
// libraries loaded by name. QT_QPA_PLATFORM, which picks a built-in platform by name, is not
// among them.
QByteArrayList qtCodeLoadingVariables();

// Whether the runner drops the variable: one of qtCodeLoadingVariables(), or any OPENSSL_
// variable (OPENSSL_CONF names a configuration that may load a provider or an engine module
// when Qt's TLS back end starts OpenSSL; OPENSSL_MODULES and OPENSSL_ENGINES name the folders
// those modules are looked up in). Names compare without regard to case, as Windows compares
// them.
bool loadsCodeIntoTheRunner(const QString &name);

// Where Qt may look for plug-ins: the folder of `executablePath`, and `qtPluginsFolder` when it
// lies inside that folder (a deployment with a plug-in folder of its own) or when only the
// system can change it (a Qt that the system itself installed; never on Windows, where the app
// brings its Qt along: a Qt placed beside the executable derives its plug-in folder from the
// folder above, which for C:\Kelbrin is C:\, where any user may make folders). No executable
// folder for a path that is not absolute: that would be the current folder.
QStringList ownLibraryPaths(const QString &executablePath, const QString &qtPluginsFolder);

// Sets this process's search path to the system's own: the Path among `system`, removed when
// the system gives it no value. Returns the search path it had (empty when it had none), or
// none, with nothing changed, when `system` has no Path: elsewhere than on Windows PATH is the
// system's own search path and stays as it is.
std::optional<QString> useSystemSearchPath(const std::vector<sysenv::SystemVariable> &system);

// Drops the variables of loadsCodeIntoTheRunner() from this process's environment, sets its
// search path to the system's (useSystemSearchPath with this machine's system variables), and
// pins Qt's library paths to ownLibraryPaths() with Qt's own plug-in folder. Called before the
// application object exists: it reads them when it is made. Returns the search path the user
// started the runner with, where it changed it, for keepUsersSearchPath() once the application
// object exists.
std::optional<QString> confineToOwnFolders(const QString &executablePath);

} // namespace kelbrin
