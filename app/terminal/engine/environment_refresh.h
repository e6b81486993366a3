// The terminal's environment refresh: the machine and user variables read from the registry
// through PowerShell and merged over a copy of the app's own environment.
#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace kelbrin {

// Variables by exact name, case included.
using EnvironmentMap = QMap<QString, QString>;

// The PowerShell script that prints the registry's variables as one JSON object of strings:
// the machine values, then the user values over them; Path is the machine Path, then the user
// Path, as Windows builds it. Names beginning with "_" are left out.
QString environmentRefreshScript();

// The app's own variables by their exact names.
EnvironmentMap environmentMapOf(const QProcessEnvironment &environment);

// The script's output merged over `own`: each member of the JSON object that is not null
// replaces the variable of exactly that name or is added beside it; a name that is empty or
// holds "=" is no variable name and is left out, and so is a member whose name or value holds
// U+0000. None when the output is not a JSON object.
std::optional<EnvironmentMap> mergeRefreshedEnvironment(
    EnvironmentMap own, const QString &scriptOutput);

// The environment a command line runs with: the refreshed map plus every variable of the
// app's own environment whose exact name it does not hold. Where a system compares names
// without regard to case, the map's spelling wins.
QProcessEnvironment commandEnvironment(
    const EnvironmentMap &refreshed, const QProcessEnvironment &own);

} // namespace kelbrin
