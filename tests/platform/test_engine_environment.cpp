// What of an environment reaches a child the app starts for itself: only the few variables of the
// user's session that the tools need, and the system variables as the system gives them.
#include "environment/engine_environment.h"

#include <QTest>

using namespace kelbrin;

namespace {

// "NAME=value" entries as an environment.
QProcessEnvironment environmentOf(const QStringList &entries)
{
    QProcessEnvironment environment;
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return environment;
}

// "NAME=value" for a variable the system defines, "NAME" alone for one it does not.
std::vector<sysenv::SystemVariable> systemOf(const QStringList &entries)
{
    std::vector<sysenv::SystemVariable> system;
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            system.push_back({ entry.toStdWString(), std::nullopt });
        else
            system.push_back(
                { entry.left(equals).toStdWString(), entry.mid(equals + 1).toStdWString() });
    }
    return system;
}

// A Windows machine's own values.
const QStringList kWindowsSystem = { "SystemRoot=C:\\Windows", "windir=C:\\Windows",
    "ComSpec=C:\\Windows\\system32\\cmd.exe", "PATHEXT=.COM;.EXE;.BAT;.CMD",
    "ProgramFiles=C:\\Program Files", "ProgramData=C:\\ProgramData",
    "Path=C:\\Windows\\system32;C:\\Windows;C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\" };

// Elsewhere: the Windows names, none defined; PATH is not among them.
const QStringList kOtherSystem
    = { "SystemRoot", "windir", "ComSpec", "PATHEXT", "ProgramFiles", "ProgramData" };

// Which system's list of the session's variables a case takes.
enum class Session { Windows, Posix };

const QStringList &sessionOf(Session session)
{
    return session == Session::Windows ? windowsSessionVariables() : posixSessionVariables();
}

} // namespace

Q_DECLARE_METATYPE(Session)

class EngineEnvironmentTest : public QObject
{
    Q_OBJECT
private:
    static void addRows(Session session, const QStringList &names, bool kept)
    {
        for (const QString &name : names) {
            QTest::addRow("%s %s %s", session == Session::Windows ? "windows" : "posix",
                kept ? "keeps" : "refuses", qPrintable(name))
                << session << name << kept;
        }
    }

private Q_SLOTS:
    // Each variable alone: whether a child keeps it. A name the list does not hold goes,
    // whatever it is; the list's names stay in any spelling.
    void childKeepsOnlyListedNames_data()
    {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        const QStringList refusedEverywhere
            = { // .NET start-up hooks and profilers: load an assembly or library into the child.
                  "APPDOMAIN_MANAGER_ASM", "APPDOMAIN_MANAGER_TYPE", "appdomain_manager_asm",
                  "AppDomain_Manager_Type", "COR_ENABLE_PROFILING", "COR_PROFILER",
                  "cor_profiler_path_64", "CORECLR_PROFILER", "COMPlus_EnableDiagnostics",
                  "DOTNET_STARTUP_HOOKS",
                  // Runs the child in another compatibility mode (RunAsInvoker, shims).
                  "__COMPAT_LAYER", "__compat_layer",
                  // OpenSSL's configuration and modules: load engines and providers.
                  "OPENSSL_CONF", "openssl_conf", "OPENSSL_MODULES", "OPENSSL_ENGINES",
                  // PowerShell's execution policy and module folders.
                  "PSExecutionPolicyPreference", "PSEXECUTIONPOLICYPREFERENCE", "PSModulePath",
                  // Names nobody listed, and names that only look like listed ones.
                  "KELBRIN_RANDOM_7QX", "x", "USERNAME2", "TEMPDIR", "PROCESSOR_X", "LC_BOB"
              };
        addRows(Session::Windows, refusedEverywhere, false);
        addRows(Session::Posix, refusedEverywhere, false);
        // What only the other system needs, and a user's PATH on Windows (the system's Path
        // replaces it).
        addRows(Session::Windows, { "PATH", "HOME", "LANG", "DISPLAY", "WINEPREFIX" }, false);
        addRows(Session::Posix, { "LD_PRELOAD", "LD_LIBRARY_PATH", "PYTHONPATH", "USERPROFILE" },
            false);
        // The user's TEMP and TMP: the runner gives every child a private folder instead.
        addRows(Session::Windows, { "TEMP", "TMP", "Temp", "tmp" }, false);
        addRows(Session::Posix, { "TEMP", "TMP" }, false);

        addRows(Session::Windows,
            { "USERNAME", "USERDOMAIN", "USERPROFILE", "APPDATA", "LOCALAPPDATA", "HOMEDRIVE",
                "HOMEPATH", "COMPUTERNAME", "SESSIONNAME", "OS", "NUMBER_OF_PROCESSORS",
                "PROCESSOR_ARCHITECTURE", "PROCESSOR_ARCHITEW6432", "PROCESSOR_IDENTIFIER",
                "PROCESSOR_LEVEL", "PROCESSOR_REVISION", "UserName", "LocalAppData",
                "processor_level" },
            true);
        addRows(Session::Posix,
            { "PATH", "HOME", "USER", "LOGNAME", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE",
                "LC_MESSAGES", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_RUNTIME_DIR",
                "WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES" },
            true);
    }

    void childKeepsOnlyListedNames()
    {
        QFETCH(Session, session);
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QProcessEnvironment user;
        user.insert(name, QStringLiteral("C:\\Users\\bob\\planted"));
        const QProcessEnvironment child = engineChildEnvironment(user, sessionOf(session), {});
        QCOMPARE(child.keys(), kept ? QStringList { name } : QStringList {});
        QCOMPARE(child.value(name), kept ? user.value(name) : QString());
    }

    void childEnvironment_data()
    {
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<Session>("session");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QStringList>("child");

        QTest::newRow("runtime loaders go, in any spelling")
            << QStringList { "COR_ENABLE_PROFILING=1", "COR_PROFILER={0000-bob}",
                   "cor_profiler_path_64=C:\\Users\\bob\\profiler.dll",
                   "COR_PROFILER_PATH=C:\\Users\\bob\\profiler.dll",
                   "Cor_Profiler_Path_32=C:\\Users\\bob\\profiler32.dll",
                   "CORECLR_PROFILER={0000-bob}", "CoreClr_Enable_Profiling=1", "COMPlus_x=1",
                   "complus_EnableDiagnostics=1", "DOTNET_STARTUP_HOOKS=C:\\Users\\bob\\hook.dll",
                   "dotnet_additional_deps=C:\\Users\\bob\\deps.json",
                   // Names that only look alike go too: they are not listed.
                   "MY_DOTNET_ROOT=gone", "COR_PROFILER_NOTE=gone", "DOTNET=gone", "USER=bob",
                   "PATH=/usr/bin" }
            << Session::Posix << kOtherSystem << QStringList { "PATH=/usr/bin", "USER=bob" };

        QTest::newRow("system variables from the system, not the user")
            << QStringList { "SystemRoot=C:\\Users\\bob\\Windows", "SYSTEMROOT=C:\\Users\\bob\\W",
                   "WINDIR=C:\\Users\\bob\\Windows", "COMSPEC=C:\\Users\\bob\\cmd.exe",
                   "PATHEXT=.EVIL;.EXE", "ProgramFiles=C:\\Users\\bob\\Programs",
                   "programdata=C:\\Users\\bob\\Data",
                   "Path=C:\\Users\\bob\\bin;C:\\Windows\\system32", "PATH=C:\\Users\\bob\\other",
                   "TEMP=C:\\Users\\bob\\AppData\\Local\\Temp", "COR_PROFILER={0000-bob}" }
            << Session::Windows << kWindowsSystem << kWindowsSystem;

        QTest::newRow("a variable the system does not define is removed")
            << QStringList { "PATHEXT=.EVIL", "ComSpec=C:\\Users\\bob\\cmd.exe", "USERNAME=bob" }
            << Session::Windows
            << QStringList { "ComSpec=C:\\Windows\\system32\\cmd.exe", "PATHEXT" }
            << QStringList { "ComSpec=C:\\Windows\\system32\\cmd.exe", "USERNAME=bob" };

        QTest::newRow("elsewhere the Windows names go and PATH stays")
            << QStringList { "SystemRoot=/home/bob", "ComSpec=/home/bob/sh", "windir=/home/bob",
                   "PATH=/usr/bin:/bin", "HOME=/home/bob" }
            << Session::Posix << kOtherSystem
            << QStringList { "HOME=/home/bob", "PATH=/usr/bin:/bin" };

        QTest::newRow("a system variable the user never set is added")
            << QStringList { "USERNAME=bob" } << Session::Windows
            << QStringList { "SystemRoot=C:\\Windows" }
            << QStringList { "SystemRoot=C:\\Windows", "USERNAME=bob" };
    }

    void childEnvironment()
    {
        QFETCH(QStringList, user);
        QFETCH(Session, session);
        QFETCH(QStringList, system);
        QFETCH(QStringList, child);
        QStringList entries
            = engineChildEnvironment(environmentOf(user), sessionOf(session), systemOf(system))
                  .toStringList();
        entries.sort();
        child.sort();
        QCOMPARE(entries, child);
    }
};

QTEST_GUILESS_MAIN(EngineEnvironmentTest)
#include "test_engine_environment.moc"
