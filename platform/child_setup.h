// What a child starts with: its environment and, for a child the app starts for itself, the
// folder its TEMP and TMP name. The real runner and the fake that records what the real one
// would start prepare every child through this one class.
//
// The user's TEMP is the user's to write: a tool that stages code in TEMP and starts it with the
// app's rights (Disk Cleanup and DISM copy a servicing host and its libraries there) would start
// whatever a process of the user put in its place. So such a child never gets the user's TEMP:
// it gets a private folder (private_folder.h) made for it alone. Removing the variables would
// not do: Windows then falls back on the user's profile.
#pragma once

#include "private_folder.h"
#include "process_runner.h"

#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace kelbrin {

class ChildSetup
{
public:
    // Going, it removes the folder made for the child and what the child left in it, unless
    // the folder was kept.
    ChildSetup() = default;
    ChildSetup(const ChildSetup &) = delete;
    ChildSetup &operator=(const ChildSetup &) = delete;

    // The environment `given` (none: the app's own) handed on as `kind` says. A child the app
    // starts for itself gets TEMP and TMP in `temporaryFolder`, a private folder its caller made
    // and holds, or when that is empty in one made here for this child. False, with error(),
    // when that folder cannot be made: the child must not start.
    bool prepare(const std::optional<QProcessEnvironment> &given, ChildEnvironment kind,
        const QString &temporaryFolder = {});

    const QProcessEnvironment &environment() const { return m_environment; }
    // What the child's TEMP and TMP name, in the app's form; empty for the user's own shell.
    const QString &temporaryFolder() const { return m_temporaryFolder; }
    const QString &error() const { return m_error; }

    // The child outlives this (started detached, or handing over to a program of its own): the
    // folder made for it stays.
    void keepFolder() { m_folder.keep(); }

private:
    PrivateFolder m_folder;
    QProcessEnvironment m_environment;
    QString m_temporaryFolder;
    QString m_error;
};

} // namespace kelbrin
