// The memory cleaner: the process it runs, how its one output line is read and its toasts.
#include "optimizer/engine/memory_cleaner.h"
#include "powershell_script.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"

#include <QCoroTask>
#include <QTest>

using namespace kelbrin;

// Runs the cleaner against a fake process runner, so no real PowerShell starts and no memory is
// touched. The script itself is only checked as text.
class MemoryCleanerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down the parser's rules: fields are split at semicolons, keys match by exact
    // case, and anything that does not yield a decimal integer counts as 0 instead of raising an
    // error.
    void parse_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("freedMb");

        QTest::newRow("freed 512") << "SUCCESS=True;ELEVATED=True;FREED=512" << 512;
        QTest::newRow("nothing freed") << "SUCCESS=True;ELEVATED=False;FREED=0" << 0;
        QTest::newRow("blank lines around")
            << "\r\n\r\n  SUCCESS=True;ELEVATED=True;FREED=512\r\n\r\n"
            << 512;
        QTest::newRow("not an integer") << "SUCCESS=True;ELEVATED=True;FREED=12.5" << 0;
        QTest::newRow("hex is not decimal") << "SUCCESS=True;ELEVATED=True;FREED=0x20" << 0;
        QTest::newRow("empty value") << "SUCCESS=True;ELEVATED=True;FREED=" << 0;
        // A later FREED replaces an earlier one: 12 is read first, then 34 overwrites it. The next
        // row shows that an unreadable later value also overwrites, so 12 does not survive as a
        // fallback.
        QTest::newRow("last FREED decides") << "FREED=12;SUCCESS=True;FREED=34" << 34;
        QTest::newRow("last FREED unreadable") << "FREED=12;FREED=abc" << 0;
        // The value is the piece between the first and second equals sign, so "FREED=7=9" gives 7
        // and the 9 is dropped.
        QTest::newRow("second field only") << "FREED=7=9" << 7;
        QTest::newRow("no FREED") << "SUCCESS=True;ELEVATED=True" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("compile error")
            << "Add-Type : c:\\Temp\\x.cs(3) : The type or namespace name could not be found" << 0;
        QTest::newRow("lower case key") << "success=true;elevated=true;freed=5" << 0;
    }

    void parse()
    {
        QFETCH(QString, output);
        QFETCH(int, freedMb);
        QCOMPARE(parseMemoryCleanerOutput(output).freedMb, freedMb);
    }

    // The amount is shown only when it is above zero. Both 0 and -3 give the plain "done" text, so
    // a negative figure never reaches the user.
    void toasts()
    {
        QCOMPARE(memoryCleanerStartText(), QStringLiteral("Kelbrin RAM Cleaner 실행 중..."));
        QCOMPARE(memoryCleanerResultText({ 512 }), QStringLiteral("RAM 정리 완료: 512 MB 확보"));
        QCOMPARE(memoryCleanerResultText({ 1 }), QStringLiteral("RAM 정리 완료: 1 MB 확보"));
        QCOMPARE(memoryCleanerResultText({ 0 }), QStringLiteral("RAM 정리 완료"));
        QCOMPARE(memoryCleanerResultText({ -3 }), QStringLiteral("RAM 정리 완료"));
    }

    void runsTheScriptInHiddenPowerShell()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) {
            // The exit code is not read.
            return FakeProcessRunner::finished(
                1, QStringLiteral("SUCCESS=True;ELEVATED=True;FREED=300\r\n"));
        });
        // optimizeMemory is a coroutine; waitFor runs an event loop until it finishes and hands
        // back its result.
        const MemoryCleanResult result = QCoro::waitFor(optimizeMemory(runner));
        QCOMPARE(result.freedMb, 300);
        // A failed QCOMPARE leaves the test here, so front() below is never called on an empty
        // list.
        QCOMPARE(runner.calls().size(), size_t(1));
        const ProcessCall &call = runner.calls().front();
        QCOMPARE(call.program, powershellPath());
        QCOMPARE(call.options.timeoutMs, kMemoryCleanLimitMs);
        QCOMPARE(call.arguments,
            (QStringList { "-NoProfile", "-WindowStyle", "Hidden", "-Command",
                withSystemModulePath(memoryCleanerScript()) }));
    }

    // A process that cannot start gives the same 0 as a run that freed nothing; the caller gets a
    // normal result, not an error.
    void missingPowerShellGivesZero()
    {
        FakeProcessRunner runner;
        runner.setHandler([](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        QCOMPARE(QCoro::waitFor(optimizeMemory(runner)).freedMb, 0);
    }

    void scriptDoesItsStepsInOrder()
    {
        const QString script = memoryCleanerScript();
        // The C# source sits in a single-quoted here-string, in which PowerShell expands nothing.
        // The opening mark must end its line and the closing '@ must begin one, which is why the
        // line breaks are part of the checked text.
        QVERIFY(script.startsWith(u"$code = @'\n"));
        const QStringList steps { "IsInRole(WindowsBuiltInRole.Administrator)",
            "MemorySnapshot before = GetMemorySnapshot();",
            "EnablePrivilege(\"SeProfileSingleProcessPrivilege\");",
            "EnablePrivilege(\"SeIncreaseQuotaPrivilege\");",
            "NativeMethods.EmptyWorkingSet(handle);", "process.Dispose();",
            "new uint[] { 2, 3, 4 }", "ClearFileCache();", "Thread.Sleep(500);",
            "MemorySnapshot after = GetMemorySnapshot();", "result.Success = true;",
            "long freed = (long)before.UsedRam - (long)after.UsedRam;",
            "if (freed <= 0)\n                freed = (long)before.CachedRam - "
            "(long)after.CachedRam;",
            "Math.Round(freed / 1048576.0, MidpointRounding.ToEven)", "\n'@\n",
            "Add-Type -TypeDefinition $code -ReferencedAssemblies 'System.Core'\n",
            "$res = [MemoryOptimizer]::Execute()\n",
            "Write-Output ('SUCCESS=' + [bool]$res.Success + ';ELEVATED=' + [bool]$res.Elevated + "
            "';FREED=' + [int]$res.FreedMb)" };
        // Each search begins where the previous match ended, so a step that exists but comes too
        // early is not found and the test fails with that step's text. When a step is added to the
        // script, its place in this list matters.
        qsizetype at = 0;
        for (const QString &step : steps) {
            const qsizetype found = script.indexOf(step, at);
            QVERIFY2(found >= 0, qPrintable(step));
            at = found + step.size();
        }
        // These fragments may stand anywhere in the script, so they are looked up without a
        // position.
        for (const char *call :
            { "NtSetSystemInformation(SystemMemoryListInformation, buffer, size)",
                "SystemMemoryListInformation = 80",
                "SetSystemFileCacheSize(new IntPtr(-1), new IntPtr(-1), 0)", "0x0020 | 0x0008",
                "privileges.Attributes = 0x0002", "LookupPrivilegeValue(null, name, out luid)",
                "Marshal.FreeHGlobal(buffer)", "CloseHandle(token)" }) {
            QVERIFY2(script.contains(QString::fromUtf8(call)), call);
        }
    }
};

// The tests need an event loop for the coroutines but no window system, so the main function
// creates a QCoreApplication.
QTEST_GUILESS_MAIN(MemoryCleanerTest)
#include "test_memory_cleaner.moc"
