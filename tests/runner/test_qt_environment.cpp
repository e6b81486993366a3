// The runner loads code only from its own folder and the system's: the variables that name a
// folder, a library or a configuration to load code from, set by the user, are gone before the
// application object is made; Qt's library paths are the executable's folder and a plug-in
// folder inside it or the system's; its search path is the system's, while the user's own
// shell keeps the user's.
#include "environment/users_search_path.h"
#include "qt_environment.h"
#include "qt_process_runner.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;

namespace {

// The OpenSSL variables a user might set, in the spellings Windows would read.
const QByteArrayList kOpensslVariables
    = { "OPENSSL_CONF", "OPENSSL_MODULES", "OPENSSL_ENGINES", "OpenSSL_Conf", "OPENSSL_ia32cap" };

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Puts this process's PATH back as it was when it goes.
class SearchPathRestorer
{
public:
    ~SearchPathRestorer() { qputenv("PATH", m_path); }

private:
    QByteArray m_path = qgetenv("PATH");
};

} // namespace

class QtEnvironmentTest : public QObject
{
    Q_OBJECT
public:
    QtEnvironmentTest(QString planted, QString executableFolder)
        : m_planted(std::move(planted))
        , m_executableFolder(std::move(executableFolder))
    { }

private Q_SLOTS:
    void variablesThatLoadCodeAreGone()
    {
        for (const QByteArray &name : qtCodeLoadingVariables() + kOpensslVariables)
            QVERIFY2(!qEnvironmentVariableIsSet(name.constData()), name.constData());
        // The built-in platform chosen by name stays, and so does what loads no code.
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
        QCOMPARE(qgetenv("SSL_CERT_FILE"), QByteArray("/etc/ssl/certs/ca-certificates.crt"));
    }

    void libraryPathsAreTheExecutablesAndTheSystemQts()
    {
        const QStringList paths = QCoreApplication::libraryPaths();
        QVERIFY2(!paths.contains(m_planted), qPrintable(paths.join(QLatin1Char(';'))));
        // The application object adds the executable's folder once more.
        const QStringList own = ownLibraryPaths(m_executableFolder + QStringLiteral("/kelbrin"),
            QLibraryInfo::path(QLibraryInfo::PluginsPath));
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()), QSet<QString>(own.begin(), own.end()));
    }

    void libraryPathsAreTheAppsFolderAndTheSystems_data()
    {
        // Folders under a temporary folder stand for the app's install: C:\Kelbrin\kelbrin.exe
        // with a Qt whose plug-in folder is derived from the folder above, C:\plugins.
        QTest::addColumn<QString>("executable"); // below the install's root
        QTest::addColumn<QString>("plugins"); // below the install's root, or absolute
        QTest::addColumn<QStringList>("expected");
        const QString system = QStringLiteral("/usr/lib");
        QTest::newRow("plug-ins beside the app's folder") << "app/kelbrin"
                                                          << "plugins" << QStringList { "app" };
        QTest::newRow("plug-ins in the app's folder")
            << "app/kelbrin"
            << "app/plugins" << QStringList { "app", "app/plugins" };
        QTest::newRow("plug-ins in a folder next to it named alike")
            << "app/kelbrin"
            << "app-plugins" << QStringList { "app" };
        QTest::newRow("plug-ins are the app's folder") << "app/kelbrin"
                                                       << "app" << QStringList { "app" };
        QTest::newRow("plug-ins of a missing folder") << "app/kelbrin"
                                                      << "missing/plugins" << QStringList { "app" };
        QTest::newRow("no plug-in folder") << "app/kelbrin"
                                           << "" << QStringList { "app" };
        QTest::newRow("the system's plug-ins")
            << "app/kelbrin" << system << QStringList { "app", system };
        // A relative or missing path would name the current folder, which is not the app's.
        QTest::newRow("a relative executable") << "kelbrin" << system << QStringList { system };
        QTest::newRow("no executable") << ""
                                       << "app/plugins" << QStringList {};
    }

    void libraryPathsAreTheAppsFolderAndTheSystems()
    {
        QFETCH(QString, executable);
        QFETCH(QString, plugins);
        QFETCH(QStringList, expected);
        const QTemporaryDir install;
        QVERIFY(install.isValid());
        const QString root = canonical(install.path());
        for (const char *folder : { "app", "app/plugins", "app-plugins", "plugins" })
            QVERIFY(QDir(root).mkpath(folder));
        const auto placed = [&root](const QString &path) {
            return path.isEmpty() || QDir::isAbsolutePath(path) ? path : root + '/' + path;
        };
        QStringList expectedPaths;
        for (const QString &path : expected)
            expectedPaths.append(placed(path));
        const QString executablePath = executable.contains('/') ? placed(executable) : executable;
        QCOMPARE(ownLibraryPaths(executablePath, placed(plugins)), expectedPaths);
    }

    void searchPathIsTheSystems_data()
    {
        QTest::addColumn<bool>("listed"); // the system variables have a Path
        QTest::addColumn<QString>("systemPath"); // empty: the system gives it no value
        QTest::newRow("the system's Path") << true << "/system/bin:/system/sbin";
        QTest::newRow("the system gives none") << true << "";
        QTest::newRow("no Path among them (not Windows)") << false << "";
    }

    void searchPathIsTheSystems()
    {
        QFETCH(bool, listed);
        QFETCH(QString, systemPath);
        const SearchPathRestorer restorer;
        qputenv("PATH", "/home/user/bin:/usr/bin");
        std::vector<sysenv::SystemVariable> system = { { L"SystemRoot", std::nullopt } };
        if (listed) {
            system.push_back({ L"Path",
                systemPath.isEmpty() ? std::nullopt : std::optional(systemPath.toStdWString()) });
        }
        const std::optional<QString> users = useSystemSearchPath(system);
        if (!listed) {
            QVERIFY(!users);
            QCOMPARE(qgetenv("PATH"), QByteArray("/home/user/bin:/usr/bin"));
            return;
        }
        QCOMPARE(users.value_or(QString()), QStringLiteral("/home/user/bin:/usr/bin"));
        QCOMPARE(qEnvironmentVariableIsSet("PATH"), !systemPath.isEmpty());
        QCOMPARE(qEnvironmentVariable("PATH"), systemPath);
    }

    // The command lines the user types still run with the user's whole search path.
    void usersShellGetsTheUsersSearchPath()
    {
        const SearchPathRestorer restorer;
        qputenv("PATH", "/home/user/bin:/usr/bin");
        const std::optional<QString> users
            = useSystemSearchPath({ { L"Path", std::wstring(L"/system/bin") } });
        QVERIFY(users);
        keepUsersSearchPath(*users);
        QCOMPARE(usersShellEnvironment().value(QStringLiteral("PATH")), *users);

        QtProcessRunner runner;
        StartOptions options;
        options.usersOwnShell = true;
        const auto shell = runner.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf %s \"$PATH\"") }, options);
        QCoro::waitFor(shell->waitForEnd());
        QCOMPARE(shell->takeStandardOutput(), QByteArray("/home/user/bin:/usr/bin"));
    }

private:
    QString m_planted;
    QString m_executableFolder;
};

int main(int argc, char *argv[])
{
    // The user's variables name a folder of their own, set before anything of Qt is made.
    const QTemporaryDir planted;
    for (const QByteArray &name : qtCodeLoadingVariables() + kOpensslVariables)
        qputenv(name.constData(), QFile::encodeName(planted.path()));
    qputenv("SSL_CERT_FILE", "/etc/ssl/certs/ca-certificates.crt");
    // The executable's path, as the runner reads it before the application object exists.
    const QString executable = canonical(QStringLiteral("/proc/self/exe"));
    confineToOwnFolders(executable);
    QApplication application(argc, argv);
    QtEnvironmentTest test(canonical(planted.path()), QFileInfo(executable).path());
    return QTest::qExec(&test, argc, argv);
}

#include "test_qt_environment.moc"
