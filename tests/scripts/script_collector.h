// Collects the PowerShell scripts that reach a process runner, whichever engine built them:
// the text after -Command of every call to powershell.exe or pwsh, with the places that ran it,
// where each child would start, and the temporary folder each child that compiles code gets.
// A script added to an engine later is collected without a change here.
#pragma once

#include "testing/fake_process_runner.h"

#include <QMap>
#include <QStringList>

#include <optional>

namespace kelbrin::testing {

// True for powershell.exe and pwsh, by path or bare name.
bool isPowerShellProgram(const QString &program);

// The script of a call to PowerShell: what follows -Command (or a short form of it), joined by
// blanks as PowerShell joins it. Nothing for other programs, or when no -Command is given.
std::optional<QString> commandScript(const ProcessCall &call);

class ScriptCollector
{
public:
    // Moves the runner's recorded calls into the collection under the place's name.
    void take(FakeProcessRunner &runner, const QString &place);
    // A script that reached no runner: one nested in another, or built on its own.
    void add(const QString &script, const QString &place);

    // Every distinct script with the places that produced it.
    const QMap<QString, QStringList> &scripts() const { return m_places; }
    // The scripts one place produced.
    QStringList scriptsOf(const QString &place) const;
    // Calls to PowerShell that carried no -Command, as "place: program arguments".
    const QStringList &unreadCalls() const { return m_unreadCalls; }
    // Children that would start outside the system folder, as "place: program (folder)".
    const QStringList &startsOutsideTheSystemFolder() const { return m_outsideStarts; }

    // Looks at a call as the child starts (from the runner's handler): every child must get
    // TEMP and TMP in a private folder made for it, which is gone once the run is over unless
    // the child hands over to a program that outlives it.
    void watch(const ProcessCall &call);
    int compilingScripts() const { return m_compilingScripts; }
    // What was wrong, as "place: what".
    const QStringList &temporaryFolderFaults() const { return m_temporaryFolderFaults; }

private:
    QMap<QString, QStringList> m_places;
    QStringList m_unreadCalls;
    QStringList m_outsideStarts;
    int m_compilingScripts = 0;
    QStringList m_privateFoldersSeen; // since the last take()
    QStringList m_pendingFaults; // since the last take(), without their place
    QStringList m_temporaryFolderFaults;
};

} // namespace kelbrin::testing
