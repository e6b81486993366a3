#include "engine_environment.h"

#include <algorithm>

namespace kelbrin {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool listed(const QStringList &names, const QString &name)
{
    return std::any_of(names.begin(), names.end(),
        [&name](const QString &listedName) { return sameName(listedName, name); });
}

} // namespace

const QStringList &windowsSessionVariables()
{
    static const QStringList names = {
        // The account.
        QStringLiteral("USERNAME"),
        QStringLiteral("USERDOMAIN"),
        // Its own folders: the tools act for this user. Not TEMP and TMP, which the runner sets
        // to a private folder made for each child.
        QStringLiteral("USERPROFILE"),
        QStringLiteral("APPDATA"),
        QStringLiteral("LOCALAPPDATA"),
        QStringLiteral("HOMEDRIVE"),
        QStringLiteral("HOMEPATH"),
        // The session and the machine.
        QStringLiteral("COMPUTERNAME"),
        QStringLiteral("SESSIONNAME"),
        QStringLiteral("OS"),
        QStringLiteral("NUMBER_OF_PROCESSORS"),
        QStringLiteral("PROCESSOR_ARCHITECTURE"),
        QStringLiteral("PROCESSOR_ARCHITEW6432"),
        QStringLiteral("PROCESSOR_IDENTIFIER"),
        QStringLiteral("PROCESSOR_LEVEL"),
        QStringLiteral("PROCESSOR_REVISION"),
    };
    return names;
}

const QStringList &posixSessionVariables()
{
    static const QStringList names = {
        QStringLiteral("PATH"),
        QStringLiteral("HOME"),
        QStringLiteral("USER"),
        QStringLiteral("LOGNAME"),
        // The locale the child speaks and decodes in.
        QStringLiteral("LANG"),
        QStringLiteral("LANGUAGE"),
        QStringLiteral("LC_ALL"),
        QStringLiteral("LC_CTYPE"),
        QStringLiteral("LC_NUMERIC"),
        QStringLiteral("LC_TIME"),
        QStringLiteral("LC_COLLATE"),
        QStringLiteral("LC_MONETARY"),
        QStringLiteral("LC_MESSAGES"),
        QStringLiteral("LC_PAPER"),
        QStringLiteral("LC_NAME"),
        QStringLiteral("LC_ADDRESS"),
        QStringLiteral("LC_TELEPHONE"),
        QStringLiteral("LC_MEASUREMENT"),
        QStringLiteral("LC_IDENTIFICATION"),
        // The display a tool opens its window on.
        QStringLiteral("DISPLAY"),
        QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("XAUTHORITY"),
        QStringLiteral("XDG_RUNTIME_DIR"),
        // The Wine prefix the Windows tools run in and its settings.
        QStringLiteral("WINEPREFIX"),
        QStringLiteral("WINEDEBUG"),
        QStringLiteral("WINEDLLOVERRIDES"),
    };
    return names;
}

const QStringList &sessionVariables()
{
#ifdef Q_OS_WIN
    return windowsSessionVariables();
#else
    return posixSessionVariables();
#endif
}

QProcessEnvironment engineChildEnvironment(const QProcessEnvironment &environment,
    const QStringList &session, const std::vector<sysenv::SystemVariable> &system)
{
    QProcessEnvironment child;
    const QStringList names = environment.keys();
    for (const QString &name : names) {
        if (listed(session, name))
            child.insert(name, environment.value(name));
    }
    for (const sysenv::SystemVariable &variable : system) {
        const QString name = QString::fromStdWString(variable.name);
        const QStringList present = child.keys();
        for (const QString &spelling : present) {
            if (sameName(spelling, name))
                child.remove(spelling);
        }
        if (variable.value)
            child.insert(name, QString::fromStdWString(*variable.value));
    }
    return child;
}

QProcessEnvironment engineChildEnvironment(const QProcessEnvironment &environment)
{
    return engineChildEnvironment(environment, sessionVariables(), sysenv::readSystemVariables());
}

} // namespace kelbrin
