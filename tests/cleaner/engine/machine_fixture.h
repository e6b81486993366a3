// The machine of the cleaner tests, and how its upgrade-leftover command is told.
#pragma once

#include "cleaner/engine/junk_environment.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QHash>
#include <QTemporaryDir>

namespace kelbrin::testing {

// A machine whose every location lies in a temporary folder: the account's profile in a
// profiles folder of its own, the system's folders beside it.
struct Machine {
    QTemporaryDir dir;
    QString root = dir.path() + "/m"; // a folder of its own, so it can be a link too
    FakeProcessRunner runner;
    QString account = QStringLiteral("a"); // the name of the account's profile folder
    JunkEnvironment::LongPathForm longPathForm = JunkEnvironment::systemLongPathForm;

    QString profile() const { return root + "/Users/" + account; }
    QHash<QString, QString> variables() const
    {
        return { { "APPDATA", profile() + "/AppData/Roaming" },
            { "LOCALAPPDATA", profile() + "/AppData/Local" }, { "USERPROFILE", profile() },
            { "TEMP", root + "/temp" }, { "TMP", root + "/temp" } };
    }
    SystemFolders system() const
    {
        return { root + "/windows", root + "/programdata", root + "/sysdrive" };
    }
    JunkEnvironment environment(const QHash<QString, QString> &changed = {}) const
    {
        QHash<QString, QString> values = variables();
        values.insert(changed);
        return JunkEnvironment(values, profile(), system(), longPathForm);
    }
};

// The upgrade-leftover command, which gives a folder to the Administrators group.
inline bool isLeftoverCommand(const QString &script)
{
    return script.startsWith("& '" + systemTool("takeown.exe") + "' ");
}

} // namespace kelbrin::testing
