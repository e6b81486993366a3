// What of an environment reaches a child that the app starts for itself. The app runs with
// administrator rights, but Windows fills its environment from the user's own variables
// (HKCU\Environment), which any process of the user can write: a variable that makes a runtime
// load code before the child's first line, or a system folder named by the user, would let that
// process run code with the app's rights. Such variables are many and new ones keep coming, so a
// child keeps only the few named here and gets the system variables from the system.
#pragma once

#include "environment/system_variables.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace kelbrin {

// What a Windows child keeps of the user's session: the account, its own folders and the facts
// of the session and machine that Windows sets at logon. Nothing here loads code or names a
// system folder.
const QStringList &windowsSessionVariables();

// What a child keeps elsewhere: what it needs to run as the user (PATH, HOME, the locale, the
// display) and Wine's variables, as the Windows tools run under Wine here.
const QStringList &posixSessionVariables();

// The list of this system.
const QStringList &sessionVariables();

// Of `environment`, only the variables named in `session`, compared without regard to case as
// Windows compares them and kept as spelt; then the system variables set to the system's own
// values: a variable of `system` without a value is removed, however the name is spelt. So a
// child's Path is the system's Path alone.
QProcessEnvironment engineChildEnvironment(const QProcessEnvironment &environment,
    const QStringList &session, const std::vector<sysenv::SystemVariable> &system);

// The same with this system's list and this machine's system variables, read for each call.
QProcessEnvironment engineChildEnvironment(const QProcessEnvironment &environment);

} // namespace kelbrin
