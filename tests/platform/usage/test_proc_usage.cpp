// The Linux counters: the parsers of /proc/stat, /proc/meminfo and /proc/net/dev on small
// fixtures, the source over a fixture folder, and one live reading of this machine.
#include "usage/proc_usage_parsers.h"
#include "usage/proc_usage_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin::usage;

namespace {

const char kStat[] = "cpu  4705 356 584 3699 23 0 12 7 0 0\n"
                     "cpu0 1393 280 290 1797 10 0 9 3 0 0\n"
                     "intr 114930548 113199788 3 0 5 263 0 4 [... 0]\n"
                     "ctxt 1990473\nbtime 1062191376\n";

const char kMeminfo[] = "MemTotal:       16303428 kB\n"
                        "MemFree:          873804 kB\n"
                        "MemAvailable:    9826236 kB\n"
                        "Buffers:          271364 kB\n";

const char kNetDev[]
    = "Inter-|   Receive                                                |  Transmit\n"
      " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs "
      "drop fifo colls carrier compressed\n"
      "    lo: 9876543    5000    0    0    0     0          0         0  9876543    5000    0    "
      "0    0     0       0          0\n"
      "  eth0: 1234567    3000    0    0    0     0          0         0   765432    2000    0    "
      "0    0     0       0          0\n"
      "wlan0:18446744073709551615 1 0 0 0 0 0 0 42 1 0 0 0 0 0 0\n";

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestProcUsage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void procStat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<quint64>("idle");
        QTest::addColumn<quint64>("kernel");
        QTest::addColumn<quint64>("user");
        // idle = idle + iowait; kernel = system + irq + softirq + steal + idle; user = user + nice
        QTest::newRow("full line")
            << QByteArray(kStat) << true << quint64(3722) << quint64(4325) << quint64(5061);
        QTest::newRow("old kernel, four fields")
            << QByteArray("cpu 10 20 30 40\n") << true << quint64(40) << quint64(70) << quint64(30);
        QTest::newRow("not first line, tab")
            << QByteArray("btime 5\ncpu\t1 2 3 4 5 6 7 8\n") << true << quint64(9)
            << quint64(3 + 6 + 7 + 8 + 9) << quint64(3);
        QTest::newRow("only per-cpu lines")
            << QByteArray("cpu0 1 2 3 4\n") << false << quint64(0) << quint64(0) << quint64(0);
        QTest::newRow("garbage in the line")
            << QByteArray("cpu 1 2 x 4\n") << false << quint64(0) << quint64(0) << quint64(0);
        QTest::newRow("too short")
            << QByteArray("cpu 1 2 3\n") << false << quint64(0) << quint64(0) << quint64(0);
        QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0) << quint64(0);
    }

    void procStat()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        const auto times = parseProcStat(text.toStdString());
        QCOMPARE(times.has_value(), parsed);
        if (!times)
            return;
        QTEST(quint64(times->idle), "idle");
        QTEST(quint64(times->kernel), "kernel");
        QTEST(quint64(times->user), "user");
    }

    void meminfo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::newRow("usual") << QByteArray(kMeminfo) << true << quint64(16303428) * 1024
                               << quint64(9826236) * 1024;
        QTest::newRow("no MemAvailable") << QByteArray("MemTotal: 100 kB\nMemFree: 50 kB\n")
                                         << false << quint64(0) << quint64(0);
        QTest::newRow("broken number") << QByteArray("MemTotal: 1x0 kB\nMemAvailable: 50 kB\n")
                                       << false << quint64(0) << quint64(0);
        QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
    }

    void meminfo()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, parsed);
        const auto memory = parseMeminfo(text.toStdString());
        QCOMPARE(memory.has_value(), parsed);
        if (!memory)
            return;
        QTEST(quint64(memory->totalBytes), "total");
        QTEST(quint64(memory->availableBytes), "available");
    }

    void netDev()
    {
        const auto table = parseNetDev(kNetDev);
        QVERIFY(table);
        QCOMPARE(table->interfaces.size(), 2u); // loopback left out
        QCOMPARE(table->interfaces[0].key, std::string("eth0"));
        QCOMPARE(table->interfaces[0].received, 1234567u);
        QCOMPARE(table->interfaces[0].sent, 765432u);
        QCOMPARE(table->interfaces[1].key, std::string("wlan0"));
        QCOMPARE(table->interfaces[1].received, 18446744073709551615ull);
        QCOMPARE(table->interfaces[1].sent, 42u);
    }

    void netDevRejects_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no header") << QByteArray("eth0: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n");
        QTest::newRow("short row") << QByteArray("a|b\nc|d\neth0: 1 2 3\n");
        QTest::newRow("row without a name") << QByteArray("a|b\nc|d\n: 1 2 3 4 5 6 7 8 9\n");
        QTest::newRow("row without a colon") << QByteArray("a|b\nc|d\neth0 1 2 3 4 5 6 7 8 9\n");
    }

    void netDevRejects()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!parseNetDev(text.toStdString()));
    }

    void netDevWithOnlyLoopbackHasNoRows()
    {
        const auto table = parseNetDev("h|h\nh|h\n  lo: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n");
        QVERIFY(table);
        QVERIFY(table->interfaces.empty());
    }

    void sourceReadsAFixtureFolder()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        writeFile(root.filePath(QStringLiteral("stat")), kStat);
        writeFile(root.filePath(QStringLiteral("meminfo")), kMeminfo);
        writeFile(root.filePath(QStringLiteral("net/dev")), kNetDev);
        ProcUsageSource source(root.path().toStdString(), root.path().toStdString());
        QVERIFY(source.bind());
        QVERIFY(!source.bind());
        QCOMPARE(source.readCpuTimes()->user, 5061u);
        QCOMPARE(source.readMemory()->totalBytes, 16303428ull * 1024);
        QCOMPARE(source.readInterfaces()->interfaces.size(), 2u);
        const auto disk = source.readDisk();
        QVERIFY(disk);
        QVERIFY(disk->totalBytes > 0);
        QVERIFY(disk->totalFreeBytes <= disk->totalBytes);
    }

    void missingFilesReadAsFailures()
    {
        QTemporaryDir root;
        ProcUsageSource source(root.filePath(QStringLiteral("absent")).toStdString(),
            root.filePath(QStringLiteral("absent")).toStdString());
        QVERIFY(!source.readCpuTimes());
        QVERIFY(!source.readMemory());
        QVERIFY(!source.readInterfaces());
        QVERIFY(!source.readDisk());
    }

    void liveReadingOfThisMachine()
    {
        ProcUsageSource source;
        const auto memory = source.readMemory();
        QVERIFY(memory);
        QVERIFY(memory->totalBytes > 64ull * 1024 * 1024);
        QVERIFY(memory->availableBytes <= memory->totalBytes);
        const auto first = source.readCpuTimes();
        QVERIFY(first);
        QVERIFY(first->kernel >= first->idle);
        QVERIFY(first->user > 0);
        QTest::qWait(50);
        const auto second = source.readCpuTimes();
        QVERIFY(second);
        QVERIFY(second->idle >= first->idle && second->kernel >= first->kernel
            && second->user >= first->user);
        const auto disk = source.readDisk();
        QVERIFY(disk);
        QVERIFY(disk->totalBytes > 0);
        QVERIFY(disk->totalFreeBytes <= disk->totalBytes);
        const auto table = source.readInterfaces();
        QVERIFY(table);
        for (const InterfaceOctets &row : table->interfaces)
            QVERIFY(row.key != "lo");
    }
};

QTEST_GUILESS_MAIN(TestProcUsage)
#include "test_proc_usage.moc"
