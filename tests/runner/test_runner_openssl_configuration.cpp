// The user's OpenSSL variables load nothing into the runner: a configuration named by
// OPENSSL_CONF that names a provider or an engine module (by path, or by name in the folder of
// OPENSSL_MODULES or OPENSSL_ENGINES) is not read when Qt's TLS back end starts, while TLS
// itself still works. The same start without the runner's confining step does load the module,
// so the fixture is one OpenSSL would follow.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kProbeTimeLimitMs = 60000;

// The module, by path or by the name OpenSSL looks up in a modules folder.
QString providerConfiguration(const QString &modulePath)
{
    QString text = QStringLiteral("openssl_conf = openssl_init\n"
                                  "[openssl_init]\nproviders = provider_section\n"
                                  "[provider_section]\nmarker = marker_section\n"
                                  "[marker_section]\nactivate = 1\n");
    if (!modulePath.isEmpty())
        text += QStringLiteral("module = %1\n").arg(modulePath);
    return text;
}

QString engineConfiguration(const QString &modulePath)
{
    QString text = QStringLiteral("openssl_conf = openssl_init\n"
                                  "[openssl_init]\nengines = engine_section\n"
                                  "[engine_section]\nmarker = marker_section\n"
                                  "[marker_section]\ninit = 1\n");
    text += modulePath.isEmpty() ? QStringLiteral("engine_id = marker\n")
                                 : QStringLiteral("dynamic_path = %1\n").arg(modulePath);
    return text;
}

} // namespace

class OpensslConfigurationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noModuleFromTheUsersConfiguration_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<bool>("byName"); // found in the folder the user's variable names
        QTest::newRow("provider by path") << false << false;
        QTest::newRow("provider in OPENSSL_MODULES") << false << true;
        QTest::newRow("engine by path") << true << false;
        QTest::newRow("engine in OPENSSL_ENGINES") << true << true;
    }

    void noModuleFromTheUsersConfiguration()
    {
        QFETCH(bool, engine);
        QFETCH(bool, byName);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString modules = folder.filePath(QStringLiteral("modules"));
        const QString module = QDir(modules).filePath(QStringLiteral("marker.so"));
        QVERIFY(QDir().mkpath(modules));
        QVERIFY(QFile::copy(QStringLiteral(KELBRIN_MARKER_MODULE), module));
        const QString named = byName ? QString() : module;
        QFile configuration(folder.filePath(QStringLiteral("openssl.cnf")));
        QVERIFY(configuration.open(QIODevice::WriteOnly));
        configuration.write(
            (engine ? engineConfiguration(named) : providerConfiguration(named)).toUtf8());
        configuration.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OPENSSL_CONF"), configuration.fileName());
        environment.insert(QStringLiteral("OPENSSL_MODULES"), modules);
        environment.insert(QStringLiteral("OPENSSL_ENGINES"), modules);
        const QString marker = folder.filePath(QStringLiteral("loaded"));
        environment.insert(QStringLiteral("KELBRIN_TEST_MARKER"), marker);

        runProbe(environment, { QStringLiteral("--unconfined") });
        QVERIFY2(QFile::exists(marker), "OpenSSL does not follow the fixture");
        QVERIFY(QFile::remove(marker));

        const int confinedExit = runProbe(environment, {});
        QVERIFY2(!QFile::exists(marker), "the user's module was loaded");
        QCOMPARE(confinedExit, 0); // TLS is there
    }

private:
    static int runProbe(const QProcessEnvironment &environment, const QStringList &arguments)
    {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(QStringLiteral(KELBRIN_TLS_START_PROBE), arguments);
        if (!probe.waitForFinished(kProbeTimeLimitMs)) {
            probe.kill();
            probe.waitForFinished();
            return -1;
        }
        return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    }
};

QTEST_GUILESS_MAIN(OpensslConfigurationTest)

#include "test_runner_openssl_configuration.moc"
