// The whole check at start against a local TLS server: version, download, integrity check
// and hand-over, with a fake process runner and a fake app exit.
#include "environment/engine_environment.h"
#include "testing/fake_process_runner.h"
#include "testing/scoped_variables.h"
#include "tls_test_fixture.h"
#include "update/engine/update_check.h"
#include "update_test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <tuple>

using namespace kelbrin;
using namespace kelbrin::testing;
using namespace std::chrono_literals;

namespace {

// The tests compare these texts character for character, so a change of wording in the check has
// to be repeated here. The second one has the version 1.2.0 built in: a test that expects it must
// let its server announce exactly that.
const QString kChecking = QStringLiteral("최신 버전 확인 중...");
const QString kNewVersion = QStringLiteral("새로운 버전(v1.2.0)이 있습니다. 다운로드 중...");
const QString kStarting = QStringLiteral("설치 프로그램을 실행합니다...");

// What one check did, seen from outside.
struct CheckRun {
    // In the order they arrived, which several tests rely on by position: the first is the
    // checking text, the second the new version.
    QStringList texts;
    // It is called from inside the progress callback, so whatever it does to the disk is done
    // before the check moves on from that text.
    std::function<void(const QString &text)> onText; // runs as each text arrives
    // An empty value is itself a result: after a successful hand-over the check does not resume
    // its caller, so nothing is ever stored here.
    std::optional<UpdateOutcome> result; // set once the check completed
    // A list rather than one code, so that comparing with { 0 } also fails if the exit is
    // requested twice.
    QList<int> exitCodes;
};

using CheckFunction = std::function<QCoro::Task<UpdateOutcome>(UpdateProgress)>;

// Both parameters are taken by value on purpose. They are kept in the coroutine frame, so the
// check and the record stay alive across suspensions even when the caller has dropped the task.
QCoro::Task<> runCheck(CheckFunction check, std::shared_ptr<CheckRun> run)
{
    // Named first: GCC 12 destroys a lambda written inside a co_await expression twice.
    UpdateProgress onProgress = [run](const QString &text) {
        // Recorded before the hook runs, so the hook already finds the current text in the list.
        run->texts.append(text);
        if (run->onText)
            run->onText(text);
    };
    // The assignment happens when the check returns. If it hands over and stays suspended, this
    // line is not completed and the result remains empty.
    run->result = co_await check(std::move(onProgress));
}

// Repeats A to Z, a period that does not divide the chunk size: byte 400 is 400 % 26 = 10, a 'K',
// while byte 0 is an 'A'. Chunks written in the wrong order therefore change the content.
QByteArray installerBody(qsizetype size)
{
    QByteArray body;
    body.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        body.append(char('A' + i % 26));
    return body;
}

// 64 lowercase hex digits, the form in which the test server announces the digest.
QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString percentText(int percent)
{
    // The %1 is the placeholder and the % after it stays as it is: 40 gives "(40%)".
    return QStringLiteral("다운로드 중... (%1%)").arg(percent);
}

QList<int> percentages(const QStringList &texts)
{
    QList<int> values;
    for (const QString &text : texts) {
        // The new version text has brackets too, but ends differently, so it is not mistaken for a
        // percentage.
        if (!text.endsWith(QStringLiteral("%)")))
            continue;
        const qsizetype open = text.lastIndexOf(u'(');
        // Drops the opening bracket and the closing "%)". For "(40%)" alone, open is 0 and the
        // size 5, so 5 - 0 - 3 = 2 characters remain: "40".
        values.append(text.mid(open + 1, text.size() - open - 3).toInt());
    }
    return values;
}

// Answers the version query with `version` and the download request with `download`.
TlsUpdateServer::Responder versionThenDownload(QByteArray version, ServerReply download)
{
    // Any request other than the exact version query gets the download reply, so a misspelt one
    // would go unnoticed here; the test of the good path compares the requests themselves. The
    // captures are copies because the responder outlives this call.
    return [version, download](const QByteArray &request) {
        return request == "VERSION:Kelbrin" ? ServerReply { { version } } : download;
    };
}

// Another process of the same user at work on the half-written installer.
using Meddling = std::function<bool(const QString &installer)>;

Meddling rewriteInPlace()
{
    // Opening for reading and writing does not truncate: the first four bytes turn from "ABCD"
    // into "EVIL" while the length and the rest stay. A size check alone cannot see it.
    return [](const QString &installer) {
        QFile file(installer);
        return file.open(QIODevice::ReadWrite) && file.write("EVIL") == 4;
    };
}

// Written whole beside it and renamed over it, as the installer it announces.
Meddling replaceWith(QByteArray bytes)
{
    return [bytes](const QString &installer) {
        const QString other = installer + QStringLiteral(".new");
        QFile file(other);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        // Flushes the buffered bytes, so that the file is complete before it takes over the
        // installer's name.
        file.close();
        // The C function replaces an existing target, which QFile::rename refuses to do.
        // Afterwards the path names a different file, while a descriptor opened earlier still
        // refers to the old one.
        return std::rename(
                   QFile::encodeName(other).constData(), QFile::encodeName(installer).constData())
            == 0;
    };
}

Meddling appendTo()
{
    // The original bytes stay untouched and the file grows from 1000 to 1004 bytes, so reading
    // back just the announced length would find nothing wrong.
    return [](const QString &installer) {
        QFile file(installer);
        return file.open(QIODevice::Append) && file.write("EVIL") == 4;
    };
}

// Whether this process holds a descriptor open on the file.
bool isHeldOpen(const QString &path)
{
    // The links under /proc/self/fd show resolved paths, so the path has to be resolved as well
    // before the two can be compared.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
        descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(fd)).symLinkTarget() == target)
            return true;
    }
    return false;
}

// Looks at the installer at the moment it is started: held open, in a folder of ours alone.
class StartWatcher final : public ProcessRunner
{
public:
    QString program;
    bool heldAtStart = false;
    mode_t folderMode = 0;
    std::function<void(const QString &program)> onStart; // another process at work first
    QByteArray startedBytes; // what the path given to the start names

    // This and the streaming start below exist to satisfy the interface and return empty answers;
    // the tests look at what the detached start recorded.
    QCoro::Task<ProcessResult> run(QString, QStringList, RunOptions) override
    {
        co_return ProcessResult {};
    }
    std::unique_ptr<StreamingProcess> start(
        const QString &, const QStringList &, const StartOptions &) override
    {
        return nullptr;
    }
    bool startDetached(
        const QString &started, const QStringList &, const DetachedOptions & = {}) override
    {
        // Brought to forward slashes so that the tests can compare it with Qt paths.
        program = QDir::fromNativeSeparators(started);
        // Runs before the file is read, so the bytes recorded below are what the path leads to
        // after the other process has done its work.
        if (onStart)
            onStart(program);
        // Opened through the path exactly as it was given. If that path led through a retargeted
        // link, the planted content would turn up here.
        QFile file(program);
        if (file.open(QIODevice::ReadOnly))
            startedBytes = file.readAll();
        heldAtStart = isHeldOpen(program);
        struct stat status {
        };
        // The mask keeps the set-id and sticky bits along with the permissions, so a comparison
        // with 0700 covers those too. If stat fails the mode stays 0 and that comparison fails.
        if (::stat(QFile::encodeName(QFileInfo(program).absolutePath()).constData(), &status) == 0)
            folderMode = status.st_mode & 07777;
        // Reports a successful start, which lets the check go on to end the app.
        return true;
    }
};

// The header of setup.exe of 1000 bytes, with or without the installer's digest.
QByteArray setupHeader(const QByteArray &body, bool withDigest)
{
    // Gives "OK:1000:setup.exe:<digest>" or "OK:1000:setup.exe", each closed by a line feed. The
    // size is fixed, so the body passed in must have 1000 bytes.
    return "OK:1000:setup.exe" + (withDigest ? ":" + digestOf(body) : QByteArray()) + "\n";
}

// setup.exe of 1000 bytes, announced alone, then in chunks of 400, 400 and 200.
ServerReply setupInThreeChunks(const QByteArray &body, bool withDigest = true)
{
    // The running totals are 400, 800 and 1000 bytes, that is 40, 80 and 100 percent. The test
    // that changes the file midway waits for the text with 40, so other chunk sizes would need
    // another text there.
    return { { setupHeader(body, withDigest), body.left(400), body.mid(400, 400), body.mid(800) },
        30 };
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are included, so a leftover whose name starts with a dot also counts as
    // something left behind.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Declared before the first use: at -O2 GCC rejects a specialisation after the instantiation.
Q_DECLARE_METATYPE(Meddling)
Q_DECLARE_METATYPE(kelbrin::UpdateOutcome)

class UpdateCheckTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Made once for all tests. An empty string means success; otherwise it holds the message
        // to show.
        const QString error = m_certificates.make();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        // Runs before every test and every data row, so leftovers and recorded calls of one row
        // cannot reach the next.
        m_downloads = std::make_unique<QTemporaryDir>();
        QVERIFY(m_downloads->isValid());
        m_runner = std::make_unique<FakeProcessRunner>();
    }

    void nothingNewerEndsAfterTheFirstText_data()
    {
        // The rows assume that the client under test counts as version 1.1.3. A trailing ".0" and
        // a suffix such as "-beta2" must not make a version newer, and an empty line is a valid
        // answer meaning that there is nothing newer.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("NONE") << QByteArray("NONE\n");
        QTest::newRow("empty") << QByteArray("\r\n");
        QTest::newRow("same version") << QByteArray("1.1.3\n");
        QTest::newRow("same version, longer form") << QByteArray("1.1.3.0\n");
        QTest::newRow("older version") << QByteArray("1.0.9\n");
        QTest::newRow("suffixed same version") << QByteArray("1.1.3-beta2\n");
    }
    void nothingNewerEndsAfterTheFirstText()
    {
        QFETCH(QByteArray, reply);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setReply({ { reply } });
        const std::shared_ptr<CheckRun> run = check(server.port());
        // An unset result equals no outcome, so this also shows that the check completed.
        QCOMPARE(run->result, UpdateOutcome::LatestConfirmed);
        QCOMPARE(run->texts, QStringList { kChecking });
        QCOMPARE(server.connectionCount(), 1); // no download connection
        QVERIFY(m_runner->calls().empty());
        QVERIFY(run->exitCodes.isEmpty());
    }

    void unreachableOrUnpinnedServerEndsQuietly_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("refused") << "none";
        QTest::newRow("no TLS") << "tcp";
        QTest::newRow("another certificate") << "other";
        QTest::newRow("silent") << "silent";
        QTest::newRow("malformed UTF-8") << "malformed";
    }
    void unreachableOrUnpinnedServerEndsQuietly()
    {
        QFETCH(QString, server);
        QTcpServer plain;
        TlsUpdateServer other(m_certificates.otherSelfSigned);
        // Offers a newer version, so a client that accepted this certificate would show itself by
        // the second text.
        other.setReply({ { "1.2.0\n" } });
        TlsUpdateServer silent(m_certificates.selfSigned);
        // Sends nothing and leaves the connection open, so the check can end by its own timeout
        // alone.
        silent.setReply({ {}, 0, false });
        TlsUpdateServer malformed(m_certificates.selfSigned);
        // The bytes ff and fe cannot occur in UTF-8. The leading "2." would look like a newer
        // version to a reader that skipped or replaced them.
        malformed.setReply({ { "2.\xff\xfe\n" } });
        // The default serves the "refused" row. All the servers are set up for every row, and the
        // chosen port decides which one the client meets.
        quint16 port = closedPort();
        if (server == QStringLiteral("tcp")) {
            // Port 0 lets the system pick a free one. The socket accepts connections but never
            // answers the TLS handshake.
            QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
            port = plain.serverPort();
        } else if (server == QStringLiteral("other")) {
            port = other.port();
        } else if (server == QStringLiteral("silent")) {
            port = silent.port();
        } else if (server == QStringLiteral("malformed")) {
            port = malformed.port();
        }
        const std::shared_ptr<CheckRun> run = check(port);
        QCOMPARE(run->result, UpdateOutcome::Unconfirmed);
        QCOMPARE(run->texts, QStringList { kChecking });
        QVERIFY(m_runner->calls().empty());
    }

    void newerInstallerIsDownloadedCheckedAndStarted_data()
    {
        QTest::addColumn<bool>("withDigest");
        QTest::newRow("digest announced") << true;
        QTest::newRow("size and name only") << false;
    }
    void newerInstallerIsDownloadedCheckedAndStarted()
    {
        QFETCH(bool, withDigest);
        const QByteArray body = installerBody(1000);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload("1.2.0\n", setupInThreeChunks(body, withDigest)));
        // Started without waiting: after a hand-over the check does not complete, so waiting for
        // its end would hang. The exit code is the sign that it got there.
        const std::shared_ptr<CheckRun> run = start(server.port());
        QTRY_COMPARE(run->exitCodes, QList<int> { 0 });

        QCOMPARE(server.requests(), (QList<QByteArray> { "VERSION:Kelbrin", "DOWNLOAD:Kelbrin" }));
        QCOMPARE(m_runner->calls().size(), size_t(1));
        const ProcessCall &call = m_runner->calls().front();
        QVERIFY(call.detached);
        QVERIFY(call.arguments.isEmpty());
        const QString installer = QDir::fromNativeSeparators(call.program);
        QCOMPARE(QFileInfo(installer).fileName(), QStringLiteral("setup.exe"));
        // In a folder of its own inside the download folder.
        QCOMPARE(QFileInfo(QFileInfo(installer).absolutePath()).absolutePath(),
            QFileInfo(m_downloads->path()).absoluteFilePath());
        QFile file(installer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);

        QCOMPARE(run->texts.first(), kChecking);
        QCOMPARE(run->texts.at(1), kNewVersion);
        QCOMPARE(run->texts.last(), kStarting);
        const QList<int> percent = percentages(run->texts);
        QVERIFY(!percent.isEmpty());
        QCOMPARE(percent.last(), 100);
        // Repeated values are allowed, but the display must not go backwards.
        QVERIFY(std::is_sorted(percent.begin(), percent.end()));
        // The three others are the checking, new version and starting texts, so no unexpected text
        // can slip in.
        QCOMPARE(run->texts.size(), percent.size() + 3);

        // The app is ending: whoever awaits the check never goes on.
        QTest::qWait(100);
        QVERIFY(!run->result.has_value());
    }

    void installerIsHeldUntilItHasStarted()
    {
        const QByteArray body = installerBody(300);
        TlsUpdateServer server(m_certificates.selfSigned);
        // Header and body arrive in one piece here, so the client has to split them at the line
        // feed and keep the bytes behind it.
        server.setResponder(versionThenDownload(
            "1.2.0\n", { { "OK:300:setup.exe:" + digestOf(body) + "\n" + body } }));
        StartWatcher watcher;
        auto run = std::make_shared<CheckRun>();
        // Put together by hand because the shared helper always passes the fake runner, and this
        // test needs the watcher.
        UpdateClient client = localClient(server.port(), m_certificates.selfSigned.derPath);
        client.setDownloadFolder(m_downloads->path());
        client.setAppExit([run](int code) { run->exitCodes.append(code); });
        runCheck(StartupUpdateCheck { client, &watcher }, run);
        QTRY_COMPARE(run->exitCodes, QList<int> { 0 });

        QCOMPARE(QFileInfo(watcher.program).fileName(), QStringLiteral("setup.exe"));
        QVERIFY(watcher.heldAtStart);
        QCOMPARE(watcher.folderMode, mode_t(0700));
        QVERIFY(!isHeldOpen(watcher.program)); // let go once started, and kept
        QFile installer(watcher.program);
        QVERIFY(installer.open(QIODevice::ReadOnly));
        QCOMPARE(installer.readAll(), body);
    }

    // The download folder is reached through a link that another process of the user may
    // retarget between the last check and the start: the installer starts from where the held
    // file really lies, never through the link.
    void installerStartsFromWhereTheHeldFileLies()
    {
        const QByteArray body = installerBody(300);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload(
            "1.2.0\n", { { "OK:300:setup.exe:" + digestOf(body) + "\n" + body } }));
        const QDir downloads(m_downloads->path());
        QVERIFY(
            downloads.mkdir(QStringLiteral("real")) && downloads.mkdir(QStringLiteral("other")));
        // The client is given this link as its download folder, while the files really end up in
        // "real".
        const QString alias = downloads.filePath(QStringLiteral("alias"));
        QVERIFY(QFile::link(downloads.filePath(QStringLiteral("real")), alias));
        StartWatcher watcher;
        bool retargeted = false;
        // Called from within the detached start, the last moment at which the link can change
        // before the path is used.
        watcher.onStart = [&](const QString &program) {
            // The same folder and file names behind the retargeted link.
            const QString planted
                = downloads.filePath(QStringLiteral("other/")) + QFileInfo(program).dir().dirName();
            QFile evil(planted + QStringLiteral("/setup.exe"));
            // The order matters: the folder must exist before the file can be opened in it, and
            // the old link must go first because QFile::link does not overwrite. Removing the
            // alias removes the link, not the folder behind it.
            retargeted = QDir().mkpath(planted) && evil.open(QIODevice::WriteOnly)
                && evil.write("EVIL") == 4 && QFile::remove(alias)
                && QFile::link(downloads.filePath(QStringLiteral("other")), alias);
        };
        auto run = std::make_shared<CheckRun>();
        UpdateClient client = localClient(server.port(), m_certificates.selfSigned.derPath);
        client.setDownloadFolder(alias);
        client.setAppExit([run](int code) { run->exitCodes.append(code); });
        runCheck(StartupUpdateCheck { client, &watcher }, run);
        QTRY_COMPARE(run->exitCodes, QList<int> { 0 });

        QVERIFY(retargeted);
        QCOMPARE(watcher.startedBytes, body);
        // The closing slash keeps a sibling folder whose name merely begins with "real" from
        // matching. The canonical path is needed because the temporary folder may itself lie
        // behind a link.
        QVERIFY(watcher.program.startsWith(
            QFileInfo(downloads.filePath(QStringLiteral("real"))).canonicalFilePath() + u'/'));
        QVERIFY(watcher.heldAtStart);
    }

    void existingFileOfTheSameNameIsLeftAlone()
    {
        // Has the name the server will announce and lies directly in the download folder, where a
        // client without a folder of its own would overwrite it.
        QFile planted(QDir(m_downloads->path()).filePath(QStringLiteral("setup.exe")));
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("planted");
        planted.close();

        const QByteArray body = installerBody(50);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload(
            "2.0\n", { { "OK:50:setup.exe:" + digestOf(body) + "\n" + body } }));
        const std::shared_ptr<CheckRun> run = start(server.port());
        QTRY_COMPARE(run->exitCodes, QList<int> { 0 });
        QVERIFY(QDir::fromNativeSeparators(m_runner->calls().front().program)
            != QFileInfo(planted).absoluteFilePath());
        QVERIFY(planted.open(QIODevice::ReadOnly));
        QCOMPARE(planted.readAll(), QByteArray("planted"));
    }

    void unusableDownloadStartsNothing_data()
    {
        QTest::addColumn<QList<QByteArray>>("reply");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("downloadMs");
        // A complete installer that is not the one announced is reported; a transfer that
        // goes wrong ends quietly.
        QTest::addColumn<UpdateOutcome>("outcome");
        const UpdateOutcome refused = UpdateOutcome::InstallerRefused;
        const UpdateOutcome quiet = UpdateOutcome::Unconfirmed;

        const QByteArray body = installerBody(1000);
        const QByteArray digest = digestOf(body);
        // A well-formed digest, but of other bytes, so the refusal comes from the comparison and
        // not from parsing.
        QTest::newRow("digest mismatch")
            << QList<QByteArray> { "OK:1000:setup.exe:" + digestOf("other") + "\n", body } << true
            << 5000 << refused;
        // Still 1000 bytes: the last one, an 'L', becomes '!', so nothing but the digest can tell.
        QTest::newRow("body altered")
            << QList<QByteArray> { "OK:1000:setup.exe:" + digest + "\n", body.left(999) + "!" }
            << true << 5000 << refused;
        QTest::newRow("body shorter")
            << QList<QByteArray> { "OK:1000:setup.exe:" + digest + "\n", body.left(900) } << true
            << 5000 << quiet;
        // 1200 bytes arrive where 1000 were announced. That counts as a broken transfer, not as a
        // refused installer.
        QTest::newRow("body longer")
            << QList<QByteArray> { "OK:1000:setup.exe:" + digest + "\n", body, body.left(200) }
            << true << 5000 << quiet;
        // A colon with nothing behind it is an error, unlike a header that ends after the name,
        // which is accepted without a digest.
        QTest::newRow("digest field empty")
            << QList<QByteArray> { "OK:1000:setup.exe:\n", body } << true << 5000 << quiet;
        QTest::newRow("size does not parse")
            << QList<QByteArray> { "OK:abc:setup.exe:" + digest + "\n", body } << true << 5000
            << quiet;
        QTest::newRow("error header") << QList<QByteArray> { "ERROR\n" } << true << 5000 << quiet;
        QTest::newRow("closed before the header line end")
            << QList<QByteArray> { "OK:1000:setup.exe" } << true << 5000 << quiet;
        // The connection stays open after 500 bytes, so the end has to come from a timeout and not
        // from a close.
        QTest::newRow("silent after part of the body")
            << QList<QByteArray> { "OK:1000:setup.exe:" + digest + "\n", body.left(500) } << false
            << 5000 << quiet;
        // The body follows in 100 pieces of 10 bytes. Data keeps arriving, so it is the limit of
        // 300 ms on the whole download that has to end it.
        QList<QByteArray> trickle { "OK:1000:setup.exe:" + digest + "\n" };
        for (int i = 0; i < 100; ++i)
            trickle.append(body.mid(i * 10, 10));
        QTest::newRow("overall deadline") << trickle << true << 300 << quiet;
    }
    void unusableDownloadStartsNothing()
    {
        QFETCH(QList<QByteArray>, reply);
        QFETCH(bool, close);
        QFETCH(int, downloadMs);
        QFETCH(UpdateOutcome, outcome);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload("1.2.0\n", { reply, 40, close }));
        UpdateTimeouts timeouts = shortTimeouts();
        timeouts.download = std::chrono::milliseconds(downloadMs);
        const std::shared_ptr<CheckRun> run = check(server.port(), timeouts);

        QCOMPARE(run->result, outcome);
        QVERIFY(m_runner->calls().empty());
        QVERIFY(run->exitCodes.isEmpty());
        // The version query and the download each took a connection, which shows that the check
        // got as far as the download before it failed.
        QCOMPARE(server.connectionCount(), 2);
        QCOMPARE(run->texts.at(1), kNewVersion);
        QVERIFY(!run->texts.contains(kStarting));
        for (int percent : percentages(run->texts))
            QVERIFY(percent <= 100);
        QCOMPARE(entriesOf(m_downloads->path()), QStringList()); // nothing left behind
    }

    // What is started must be what was checked: a change on disk while the installer is
    // written is caught from the file itself, not from the bytes as they went out, and a file
    // swapped in after the check is caught before the start. Nothing starts; the user is told.
    // Without a digest in the header the file is held to the bytes that arrived.
    void installerChangedOnDiskIsNotStarted_data()
    {
        QTest::addColumn<Meddling>("meddle");
        QTest::addColumn<QString>("when"); // the progress text at which it happens
        QTest::addColumn<bool>("withDigest");
        QByteArray planted = installerBody(1000);
        // Same length as the announced installer, so the size gives nothing away.
        planted.replace(0, 4, "EVIL");
        const QString midway = percentText(40);
        const QString written = percentText(100);
        // The earlier changes touch bytes that have already been written, which a digest taken
        // over the outgoing data would miss. The last two happen on the starting text, when the
        // file has already been checked once.
        const QList<std::tuple<const char *, Meddling, QString>> meddlings {
            { "rewritten in place midway", rewriteInPlace(), midway },
            { "replaced by a whole file midway", replaceWith(planted), midway },
            { "rewritten in place once written", rewriteInPlace(), written },
            { "grown once written", appendTo(), written },
            { "replaced after the check", replaceWith(planted), kStarting },
            { "grown after the check", appendTo(), kStarting },
        };
        // Every change is tried with and without a digest: 6 changes give 12 rows.
        for (const bool withDigest : { true, false }) {
            for (const auto &[name, meddle, when] : meddlings) {
                QTest::addRow("%s, %s", name, withDigest ? "digest announced" : "no digest")
                    << meddle << when << withDigest;
            }
        }
    }
    void installerChangedOnDiskIsNotStarted()
    {
        QFETCH(Meddling, meddle);
        QFETCH(QString, when);
        QFETCH(bool, withDigest);
        const QByteArray body = installerBody(1000);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload("1.2.0\n", setupInThreeChunks(body, withDigest)));
        auto run = std::make_shared<CheckRun>();
        const QString downloads = m_downloads->path();
        bool meddled = false;
        // Captures locals by reference, which holds because the test stays in this function until
        // the check has ended.
        run->onText = [&](const QString &text) {
            // Acts once, even if the same text is shown again.
            if (meddled || text != when)
                return;
            const QStringList found = installersIn(downloads);
            // A failure here leaves just this callback, not the test. The flag then stays false
            // and is caught after the check.
            QCOMPARE(found.size(), 1);
            meddled = meddle(found.first());
        };
        runCheck(checkFunction(server.port(), run, shortTimeouts()), run);
        // Either the check completes or, handing over, it ends the app.
        QTRY_VERIFY(run->result.has_value() || !run->exitCodes.isEmpty());

        // Without this the test could pass or fail for a reason unrelated to the change it is
        // meant to make.
        QVERIFY(meddled);
        QVERIFY(m_runner->calls().empty());
        QVERIFY(run->exitCodes.isEmpty());
        QCOMPARE(run->result, UpdateOutcome::InstallerRefused);
        QCOMPARE(entriesOf(m_downloads->path()), QStringList()); // nothing left behind
    }

    // Installers unpack helpers into TEMP and run them with their rights: the installer's TEMP
    // is the folder it was downloaded into, which only administrators may write, and the rest of
    // its environment is what every child of the app gets, never the user's loaders.
    void installerGetsItsOwnTemporaryFolder()
    {
        QList<std::pair<QByteArray, QByteArray>> planted;
        for (const char *name :
            { "TEMP", "TMP", "APPDOMAIN_MANAGER_ASM", "APPDOMAIN_MANAGER_TYPE", "__COMPAT_LAYER",
                "OPENSSL_CONF", "PSExecutionPolicyPreference", "KELBRIN_UNKNOWN_NAME" })
            planted.append(std::pair<QByteArray, QByteArray>(name, "/home/bob/planted"));
        // Must be in place before the check starts, since the child's environment is built while
        // it runs.
        const ScopedVariables user(planted);
        const QByteArray body = installerBody(1000);
        TlsUpdateServer server(m_certificates.selfSigned);
        server.setResponder(versionThenDownload("1.2.0\n", setupInThreeChunks(body)));
        const std::shared_ptr<CheckRun> run = start(server.port());
        QTRY_COMPARE(run->exitCodes, QList<int> { 0 });

        QCOMPARE(m_runner->calls().size(), size_t(1));
        const ProcessCall &call = m_runner->calls().front();
        QVERIFY(call.detached);
        const QProcessEnvironment &environment = call.environment;
        const QString folder = QFileInfo(QDir::fromNativeSeparators(call.program)).absolutePath();
        QCOMPARE(call.temporaryFolder, folder);
        QCOMPARE(environment.value(QStringLiteral("TEMP")), QDir::toNativeSeparators(folder));
        QCOMPARE(environment.value(QStringLiteral("TMP")), QDir::toNativeSeparators(folder));
        QVERIFY(QFileInfo(folder).isDir()); // kept for the installer
        const QStringList temporary = { QStringLiteral("TEMP"), QStringLiteral("TMP") };
        // Works as an allow list: a name outside the session variables fails unless it is TEMP or
        // TMP, so a newly inherited variable is noticed even if nobody planted it here.
        for (const QString &name : environment.keys()) {
            QVERIFY2(
                sessionVariables().contains(name, Qt::CaseInsensitive) || temporary.contains(name),
                qPrintable(name));
            // Every planted value contains "bob", so this also catches one that arrives under an
            // allowed name.
            QVERIFY2(!environment.value(name).contains(QStringLiteral("bob")), qPrintable(name));
        }
        QCOMPARE(environment.value(QStringLiteral("PATH")), qEnvironmentVariable("PATH"));
    }

    void failedStartLeavesTheAppRunning()
    {
        const QByteArray body = installerBody(10);
        TlsUpdateServer server(m_certificates.selfSigned);
        // The name field between the two colons is empty, so the client has to make up a file name
        // from the version: KelbrinSetup-1.2.0.exe.
        server.setResponder(
            versionThenDownload("1.2.0\n", { { "OK:10::" + digestOf(body) + "\n" + body } }));
        m_runner->setDetachedStarts(false);
        // Waiting is possible here because a failed start lets the check return instead of ending
        // the app.
        const std::shared_ptr<CheckRun> run = check(server.port());
        QCOMPARE(run->result, UpdateOutcome::Unconfirmed);
        QVERIFY(run->exitCodes.isEmpty());
        QCOMPARE(m_runner->calls().size(), size_t(1));
        QCOMPARE(QFileInfo(m_runner->calls().front().program).fileName(),
            QStringLiteral("KelbrinSetup-1.2.0.exe"));
        QCOMPARE(run->texts.last(), kStarting);
        QCOMPARE(entriesOf(m_downloads->path()), QStringList());
    }

private:
    // Looks one level down, since each download gets a folder of its own whose name the tests do
    // not know in advance.
    static QStringList installersIn(const QString &downloads)
    {
        QStringList found;
        for (const QString &folder : entriesOf(downloads)) {
            const QString installer
                = QDir(downloads).filePath(folder + QStringLiteral("/setup.exe"));
            if (QFileInfo::exists(installer))
                found.append(installer);
        }
        return found;
    }

    CheckFunction checkFunction(
        quint16 port, std::shared_ptr<CheckRun> run, UpdateTimeouts timeouts)
    {
        UpdateClient client = localClient(port, m_certificates.selfSigned.derPath);
        client.setTimeouts(timeouts);
        client.setDownloadFolder(m_downloads->path());
        // Stands in for ending the app: the code is recorded and the test process carries on.
        client.setAppExit([run](int code) { run->exitCodes.append(code); });
        // The runner is passed as a plain pointer and is replaced before the next test, so a test
        // must not return while its check can still start something.
        return StartupUpdateCheck { client, m_runner.get() };
    }

    // Starts the check the way the start-up screen does, without waiting for it.
    std::shared_ptr<CheckRun> start(quint16 port, UpdateTimeouts timeouts = shortTimeouts())
    {
        auto run = std::make_shared<CheckRun>();
        // The task is dropped on purpose. A QCoro coroutine begins at once and goes on without its
        // task object, driven by the event loop of the waiting test.
        runCheck(checkFunction(port, run, timeouts), run);
        return run;
    }

    // Runs the check to its end.
    std::shared_ptr<CheckRun> check(quint16 port, UpdateTimeouts timeouts = shortTimeouts())
    {
        auto run = std::make_shared<CheckRun>();
        // Runs an event loop until the check returns, so this suits the tests in which no
        // hand-over succeeds.
        QCoro::waitFor(runCheck(checkFunction(port, run, timeouts), run));
        return run;
    }

    TestCertificates m_certificates;
    std::unique_ptr<QTemporaryDir> m_downloads;
    std::unique_ptr<FakeProcessRunner> m_runner;
};

// Creates a core application without a GUI, which is enough for the event loop and needs no
// display.
QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "test_update_check.moc"
