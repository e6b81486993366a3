// What the junk locations are built from: the system's own folders, the profile of the account
// the process runs as, and the user's environment variables. Injected, so the locations can be
// computed for any machine; variable names are compared without regard to case, as Windows does.
//
// The app runs with administrator rights while any process of the user may set the user's
// variables (HKCU\Environment reaches every process the user starts, elevated ones included):
// the Windows folder, ProgramData and the system drive are therefore never taken from WINDIR,
// SystemRoot, ProgramData or SystemDrive, and the account's profile is the one the system keeps
// for the account. Windows writes TEMP and TMP with short (8.3) names where a folder on the way
// has a long name or a space ("C:\Users\ADMINI~1\AppData\Local\Temp"): they are judged as the
// system spells them in full (longPathForm).
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kelbrin {

// The folders of the system itself.
struct SystemFolders {
    QString windows; // the Windows folder shared by every user: "C:\Windows"
    QString programData; // the ProgramData known folder: "C:\ProgramData"
    QString systemDrive; // the Windows folder's drive: "C:"

    // Those of a standard installation.
    static SystemFolders standard();
    // This machine's, asked of the system; the drive is empty when the Windows folder has none.
    static SystemFolders fromSystem();
};

class JunkEnvironment
{
public:
    // A path with each short name in it spelled in full, nothing else changed (no link
    // followed); the path as given when it cannot be spelled in full.
    using LongPathForm = QString (*)(const QString &path);
    // The system's spelling (native::longPathForm): unchanged off Windows.
    static QString systemLongPathForm(const QString &path);

    JunkEnvironment() = default;
    explicit JunkEnvironment(const QHash<QString, QString> &variables,
        const QString &accountProfile = {}, SystemFolders system = SystemFolders::standard(),
        LongPathForm longPathForm = systemLongPathForm);

    // The environment of this process, the system's folders and the profile of its account.
    static JunkEnvironment fromProcess();

    // The profile folder of the account this process runs as, read from the system (the
    // profile Windows keeps for the account; the account's home folder elsewhere) rather than
    // from a variable; empty when unknown.
    const QString &accountProfile() const { return m_accountProfile; }
    const SystemFolders &system() const { return m_system; }
    QString longPathForm(const QString &path) const { return m_longPathForm(path); }

    // The raw value of a variable, when it is present.
    std::optional<QString> value(QStringView name) const;

    // The value as the base of a location: empty when the variable is absent, blank, or holds a
    // wildcard character (a value must never widen a location to many folders).
    QString base(QStringView name) const;

private:
    QHash<QString, QString> m_values; // keyed by the case-folded name
    QString m_accountProfile;
    SystemFolders m_system = SystemFolders::standard();
    LongPathForm m_longPathForm = systemLongPathForm;
};

} // namespace kelbrin
