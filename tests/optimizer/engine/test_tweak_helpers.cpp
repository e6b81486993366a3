/*
 * Checks the registry, PowerShell and memory helpers of TweakEngine. Some take plain text or
 * numbers and are called directly; others are coroutines that start a program through a runner,
 * for which EngineRig supplies a fake whose reg calls are answered by a FakeRegistry. The rig's
 * wait drives such a coroutine to its end, after which a test looks at the result, the registry or
 * the recorded calls. A rig is made inside the test function that uses it, so registry content
 * does not carry over between tests or data rows.
 */
#include "engine_test_rig.h"

#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;

namespace {

// These keys use the short hive names that are passed to reg. Its output has the long ones, such
// as HKEY_CURRENT_USER for HKCU, so the parser rows below spell those out.
const QString desktop = QStringLiteral("HKCU\\Control Panel\\Desktop");
const QString games = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows "
                                     "NT\\CurrentVersion\\Multimedia\\SystemProfile\\Tasks\\Games");
const QString effects
    = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VisualEffects");
const QString currentVersion
    = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");

// reg query output as Windows prints it: a blank line, the key, the value, a blank line.
QString queryOutput(const QString &key, const QString &valueLine)
{
    // Lines end in CR LF. The value line is passed in whole, with its leading blanks and the gaps
    // between fields, so a row controls the spacing that the parser sees.
    return QStringLiteral("\r\n") + key + QStringLiteral("\r\n") + valueLine
        + QStringLiteral("\r\n\r\n");
}

} // namespace

class TweakHelpersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows pin down one rule: take the first value line that holds the name, letter case
    // included, and return its last word. So a name with a blank in it works, while data with
    // blanks comes back only in part. Holding the name is enough: the last row asks for A and gets
    // 1 from the line of AB.
    void parseRegQueryValue_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "<null>" for none
        const QString gamesFull
            = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows "
                             "NT\\CurrentVersion\\Multimedia\\SystemProfile\\Tasks\\Games");
        const QString desktopFull = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop");
        QTest::newRow("dword with blank in name")
            << queryOutput(gamesFull, "    GPU Priority    REG_DWORD    0x8") << "GPU Priority"
            << "0x8";
        QTest::newRow("dword 38") << queryOutput(desktopFull, "    X    REG_DWORD    0x26") << "X"
                                  << "0x26";
        QTest::newRow("string zero")
            << queryOutput(desktopFull, "    MouseSpeed    REG_SZ    0") << "MouseSpeed"
            << "0";
        QTest::newRow("binary") << queryOutput(
            desktopFull, "    UserPreferencesMask    REG_BINARY    9E3E078012000000")
                                << "UserPreferencesMask"
                                << "9E3E078012000000";
        QTest::newRow("string with blanks gives its last word")
            << queryOutput(desktopFull, "    Wallpaper    REG_SZ    C:\\My Pictures\\a b.jpg")
            << "Wallpaper"
            << "b.jpg";
        // The last word of this line is the type, and REG_SZ must not be returned as if it were
        // the data.
        QTest::newRow("empty string")
            << queryOutput(desktopFull, "    MouseSpeed    REG_SZ    ") << "MouseSpeed"
            << "<null>";
        QTest::newRow("name in other case")
            << queryOutput(desktopFull, "    MouseSpeed    REG_SZ    0") << "mousespeed"
            << "<null>";
        QTest::newRow("line feeds only") << "\nKEY\n    A    REG_DWORD    0x1\n\n"
                                         << "A"
                                         << "0x1";
        QTest::newRow("tabs between fields") << "\r\nK\r\n\tA\tREG_DWORD\t0x1\r\n"
                                             << "A"
                                             << "0x1";
        // If the carriage return stayed on, the result would look like Deny but fail a comparison
        // with it.
        QTest::newRow("carriage return not part of value") << "\r\nK\r\n    A    REG_SZ    Deny\r\n"
                                                           << "A"
                                                           << "Deny";
        QTest::newRow("no such line") << queryOutput(desktopFull, "    B    REG_SZ    1") << "A"
                                      << "<null>";
        QTest::newRow("empty output") << ""
                                      << "A"
                                      << "<null>";
        // The first line naming the value decides, as reg prints only that value.
        QTest::newRow("first qualifying line")
            << "\r\nK\r\n    AB    REG_SZ    1\r\n    A    REG_SZ    2\r\n"
            << "A"
            << "1";
    }
    void parseRegQueryValue()
    {
        QFETCH(QString, output);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const std::optional<QString> value = TweakEngine::parseRegQueryValue(output, name);
        // No result becomes the text <null>, so a parser that returned an empty string instead
        // would fail the row.
        QCOMPARE(value.value_or(QStringLiteral("<null>")), expected);
    }

    // The comparison is on text, not on a parsed number. A value matches if it is written as 0x
    // with lower-case hex digits and no padding, or as plain decimal: 38 is matched by 0x26 and by
    // 38, but not by 0x00000026.
    void registryValueMatches_data()
    {
        QTest::addColumn<QString>("text"); // "<null>" for none
        QTest::addColumn<quint32>("number");
        QTest::addColumn<bool>("matches");
        QTest::newRow("hex zero") << "0x0" << 0u << true;
        QTest::newRow("decimal zero") << "0" << 0u << true;
        QTest::newRow("null") << "<null>" << 0u << false;
        QTest::newRow("padded hex") << "0x00000026" << 38u << false;
        QTest::newRow("hex 38") << "0x26" << 38u << true;
        QTest::newRow("decimal 38") << "38" << 38u << true;
        QTest::newRow("255 lower hex") << "0xff" << 255u << true;
        QTest::newRow("255 upper hex") << "0xFF" << 255u << false;
        QTest::newRow("upper X") << "0X1" << 1u << false;
        QTest::newRow("leading zero") << "0x01" << 1u << false;
        QTest::newRow("leading blank") << " 1" << 1u << false;
        QTest::newRow("other number") << "0x1" << 0u << false;
        QTest::newRow("empty") << "" << 0u << false;
    }
    void registryValueMatches()
    {
        QFETCH(QString, text);
        QFETCH(quint32, number);
        QFETCH(bool, matches);
        // An empty text stays a present value, so the rows "empty" and "null" are two different
        // inputs. Neither may pass for 0.
        const std::optional<QString> value
            = text == u"<null>" ? std::nullopt : std::optional<QString>(text);
        QCOMPARE(TweakEngine::registryValueMatches(value, number), matches);
    }

    void memoryGbFromBytes_data()
    {
        QTest::addColumn<qint64>("bytes"); // -1: the reading failed
        QTest::addColumn<int>("gb");
        const qint64 gib = 1073741824;
        // 17079869440 / 1073741824 is about 15.91 and rounds to 16. Rounding down would give 15, a
        // size that detectTweakStates treats as low-end.
        QTest::newRow("16 GB installed") << qint64(17079869440) << 16; // 15.9 GiB
        QTest::newRow("7.98 GiB") << qint64(7.98 * gib) << 8;
        QTest::newRow("15.5 rounds up") << qint64(15.5 * gib) << 16;
        QTest::newRow("15.4 rounds down") << qint64(15.4 * gib) << 15;
        QTest::newRow("exact 32") << 32 * gib << 32;
        // A failed reading counts as 16 GB, which detectTweakStates does not treat as low-end, so
        // an unknown size does not disable a tweak.
        QTest::newRow("failure") << qint64(-1) << 16;
    }
    void memoryGbFromBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, gb);
        // The column is signed so that -1 can mark a failed reading. The test for it has to come
        // before the cast, which would turn -1 into a huge size.
        const std::optional<quint64> total
            = bytes < 0 ? std::nullopt : std::optional<quint64>(quint64(bytes));
        QCOMPARE(TweakEngine::memoryGbFromBytes(total), gb);
    }

    // The size depends on the machine that runs the test, so only its sign can be checked.
    void totalMemoryIsRead() { QVERIFY(TweakEngine::totalMemoryGb() > 0); }

    // Inside a single-quoted PowerShell string, two quotes in a row stand for one. quoteSingle
    // doubles the quotes in the text and then adds one at either end.
    void quoteSingleDoublesQuotes()
    {
        QCOMPARE(TweakEngine::quoteSingle(u"Microsoft.BingNews"),
            QStringLiteral("'Microsoft.BingNews'"));
        QCOMPARE(TweakEngine::quoteSingle(u"it's"), QStringLiteral("'it''s'"));
        // A quote at the start of the text becomes three: the outer one and the doubled one. The
        // semicolon and the command after it therefore stay part of the string.
        QCOMPARE(TweakEngine::quoteSingle(u"'; Remove-Item C:\\ -Recurse; '"),
            QStringLiteral("'''; Remove-Item C:\\ -Recurse; '''"));
    }

    // Runs four helpers in a row and compares the recorded command lines as one list, which fixes
    // the order, the number and the arguments of the calls.
    void writersRunRegWithExactArguments()
    {
        EngineRig rig;
        QVERIFY(
            rig.wait(TweakEngine::regAddValue(rig.runner, desktop, "MenuShowDelay", "REG_SZ", "")));
        QVERIFY(rig.wait(TweakEngine::regDeleteValue(rig.runner, desktop, "MenuShowDelay")));
        // Deleting a key that does not exist fails, as writersReportFailure shows, so the key has
        // to be made first.
        rig.registry.createKey(desktop + "\\Sub");
        QVERIFY(rig.wait(TweakEngine::regDeleteKey(rig.runner, desktop + "\\Sub")));
        QVERIFY(rig.wait(TweakEngine::runPowerShell(rig.runner, "'x'")));
        // The nine are add, the key, /v, the name, /t, the type, /d, the data and /f. If the empty
        // data were dropped, /f would stand where reg expects the data.
        QCOMPARE(rig.runner.calls().front().arguments.size(), 9); // also with empty data
        QCOMPARE(rig.callLines(),
            (QStringList { regAdd(desktop, "MenuShowDelay", "REG_SZ", ""),
                regDelete(desktop, "MenuShowDelay"),
                line(reg(), { "delete", desktop + "\\Sub", "/f" }), powerShellLine("'x'") }));
        // The recorded line shows only that the delete was asked for; this shows that it took
        // effect.
        QVERIFY(!rig.registry.hasKey(desktop + "\\Sub"));
    }

    // Covers two kinds of failure: a program that runs and ends with an exit code other than 0,
    // and one that does not start. The writers report both as false.
    void writersReportFailure()
    {
        EngineRig rig;
        // The denial reaches the keys below the given one, so the add to games is refused. The two
        // deletes after it fail for another reason: there is nothing to delete.
        rig.registry.denyWrites("HKLM\\SOFTWARE");
        QVERIFY(
            !rig.wait(TweakEngine::regAddValue(rig.runner, games, "Priority", "REG_DWORD", "6")));
        QVERIFY(!rig.wait(TweakEngine::regDeleteValue(rig.runner, desktop, "Missing")));
        QVERIFY(!rig.wait(TweakEngine::regDeleteKey(rig.runner, desktop + "\\Missing")));
        // The fake registry still answers reg; otherPrograms answers the rest, here PowerShell.
        rig.otherPrograms = [](const ProcessCall &) { return FakeProcessRunner::finished(1); };
        QVERIFY(!rig.wait(TweakEngine::runPowerShell(rig.runner, "exit 1")));

        // A program that cannot start is a failure, not an exception.
        rig.runner.setHandler(
            [](const ProcessCall &) { return FakeProcessRunner::failedToStart(); });
        QVERIFY(!rig.wait(TweakEngine::regAddValue(rig.runner, desktop, "A", "REG_SZ", "1")));
        QVERIFY(!rig.wait(TweakEngine::regDeleteValue(rig.runner, desktop, "A")));
        QVERIFY(!rig.wait(TweakEngine::regDeleteKey(rig.runner, desktop)));
        QVERIFY(!rig.wait(TweakEngine::runPowerShell(rig.runner, "'x'")));
        QVERIFY(!rig.wait(TweakEngine::regQueryValue(rig.runner, desktop, "A")));
        // runProcess returns the result itself and not a bool, so the failed start is read from
        // started().
        const ProcessResult result
            = rig.wait(TweakEngine::runProcess(rig.runner, "C:\\missing.exe", {}));
        QVERIFY(!result.started());
    }

    void regQueryValueReadsTheFakeRegistry()
    {
        EngineRig rig;
        rig.registry.setString(desktop, "MouseSpeed", "0");
        rig.registry.setDword(games, "GPU Priority", 38);
        rig.registry.setString(desktop, "Empty", "");
        // Maps no result to <null>, so one QCOMPARE checks both presence and content.
        auto read = [&rig](const QString &key, const QString &name) {
            return rig.wait(TweakEngine::regQueryValue(rig.runner, key, name))
                .value_or(QStringLiteral("<null>"));
        };
        QCOMPARE(read(desktop, "MouseSpeed"), QStringLiteral("0"));
        QCOMPARE(read(games, "GPU Priority"), QStringLiteral("0x26"));
        // The fake finds the value whatever the letter case, but the line it prints says
        // MouseSpeed, and the parser finds no mousespeed in that.
        QCOMPARE(read(desktop, "mousespeed"), QStringLiteral("<null>")); // printed as stored
        QCOMPARE(read(desktop, "Empty"), QStringLiteral("<null>"));
        QCOMPARE(read(desktop, "Missing"), QStringLiteral("<null>"));
        QCOMPARE(read(desktop + "\\Missing", "MouseSpeed"), QStringLiteral("<null>"));
        // front() is the first read above, that of MouseSpeed; its program, arguments and time
        // limit are checked.
        QCOMPARE(rig.runner.calls().front().program, reg());
        QCOMPARE(rig.runner.calls().front().arguments,
            (QStringList { "query", desktop, "/v", "MouseSpeed" }));
        QCOMPARE(rig.runner.calls().front().options.timeoutMs, TweakEngine::kRegistryStepLimitMs);
    }

    // Tests the fake itself, without runner or engine. Other tests rest on its texts and exit
    // codes, so a change to its answers has to be made here as well.
    void fakeRegistryOutputShapes()
    {
        FakeRegistry registry;
        const ProcessResult added = registry.answer(
            { "add", games, "/v", "GPU Priority", "/t", "REG_DWORD", "/d", "8", "/f" });
        QCOMPARE(added.exitCode, 0);
        QCOMPARE(added.stdOut, QStringLiteral("The operation completed successfully.\r\n"));
        // The value is found although asked for in lower case. The answer has the name as stored,
        // the hive name in full, and the decimal 8 as 0x8.
        const ProcessResult queried = registry.answer({ "query", games, "/v", "gpu priority" });
        QCOMPARE(queried.exitCode, 0);
        QCOMPARE(queried.stdOut,
            QStringLiteral("\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows "
                           "NT\\CurrentVersion\\Multimedia\\SystemProfile\\Tasks\\Games\r\n"
                           "    GPU Priority    REG_DWORD    0x8\r\n\r\n"));
        const ProcessResult missing = registry.answer({ "query", games, "/v", "Nope" });
        // A miss shows in the exit code and on stdErr, and leaves no text on stdOut to parse.
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.stdOut, QString());
        QCOMPARE(missing.stdErr, FakeRegistry::notFoundText);
        QCOMPARE(
            registry.answer({ "add", desktop, "/v", "B", "/t", "REG_BINARY", "/d", "9012", "/f" })
                .exitCode,
            0);
        QCOMPARE(registry.data(desktop, "B"), QStringLiteral("9012"));
        // x is not a number, so the add is refused for a REG_DWORD. The listing at the end of this
        // test has B but no D, so nothing was stored.
        QCOMPARE(registry.answer({ "add", desktop, "/v", "D", "/t", "REG_DWORD", "/d", "x", "/f" })
                     .exitCode,
            1);
        // Has to come after the first add to games, which must succeed.
        registry.denyWrites("HKLM");
        const ProcessResult denied = registry.answer(
            { "add", games, "/v", "Priority", "/t", "REG_DWORD", "/d", "6", "/f" });
        QCOMPARE(denied.exitCode, 1);
        QCOMPARE(denied.stdErr, FakeRegistry::accessDeniedText);
        // A key's query lists its values and its subkeys.
        registry.setString(desktop + "\\WindowMetrics", "MinAnimate", "1");
        const ProcessResult listed = registry.answer({ "query", desktop });
        // The subkey is listed by its path alone; its value MinAnimate does not appear.
        QCOMPARE(listed.stdOut,
            QStringLiteral("\r\nHKEY_CURRENT_USER\\Control Panel\\Desktop\r\n"
                           "    B    REG_BINARY    9012\r\n\r\n"
                           "HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics\r\n"));
    }

    // The result says whether the effect is off by default, so it is the reverse of the stored
    // number: 1 gives false, 0 gives true. DefaultValue wins where both are present, and
    // DefaultApplied decides only without it.
    void readVisualEffectDefault_data()
    {
        QTest::addColumn<QString>("defaultValue"); // empty: absent
        QTest::addColumn<QString>("defaultApplied"); // empty: absent
        QTest::addColumn<int>("expected"); // -1 none, 0 false, 1 true
        QTest::newRow("value decides") << "1"
                                       << "0" << 0;
        QTest::newRow("value off") << "0"
                                   << "1" << 1;
        QTest::newRow("applied only, off") << ""
                                           << "0" << 1;
        QTest::newRow("applied only, on") << ""
                                          << "1" << 0;
        QTest::newRow("neither") << ""
                                 << "" << -1;
    }
    void readVisualEffectDefault()
    {
        QFETCH(QString, defaultValue);
        QFETCH(QString, defaultApplied);
        QFETCH(int, expected);
        EngineRig rig;
        const QString key = effects + "\\TaskbarAnimations";
        if (!defaultValue.isEmpty())
            rig.registry.setDword(key, "DefaultValue", defaultValue.toUInt());
        if (!defaultApplied.isEmpty())
            rig.registry.setDword(key, "DefaultApplied", defaultApplied.toUInt());
        const std::optional<bool> off
            = rig.wait(TweakEngine::readVisualEffectDefault(rig.runner, "TaskbarAnimations"));
        QCOMPARE(off ? int(*off) : -1, expected);
    }

    void isWindows11_data()
    {
        QTest::addColumn<QString>("build"); // empty: absent
        QTest::addColumn<bool>("windows11");
        // 22000 is the lowest build that counts as Windows 11; 21999 tests the other side of that
        // limit.
        QTest::newRow("22000") << "22000" << true;
        QTest::newRow("21999") << "21999" << false;
        QTest::newRow("26100") << "26100" << true;
        QTest::newRow("19045") << "19045" << false;
        // 5 * 4096 + 5 * 256 + 15 * 16 = 22000, so text with the 0x prefix is read as hex and
        // lands exactly on the limit.
        QTest::newRow("hex") << "0x55F0" << true;
        // Text that is not a number gives false, as does a missing value.
        QTest::newRow("not a number") << "abc" << false;
        QTest::newRow("missing") << "" << false;
    }
    void isWindows11()
    {
        QFETCH(QString, build);
        QFETCH(bool, windows11);
        EngineRig rig;
        if (!build.isEmpty())
            rig.registry.setString(currentVersion, "CurrentBuildNumber", build);
        QCOMPARE(rig.wait(TweakEngine::isWindows11(rig.runner)), windows11);
    }
};

QTEST_GUILESS_MAIN(TweakHelpersTest)
#include "test_tweak_helpers.moc"
