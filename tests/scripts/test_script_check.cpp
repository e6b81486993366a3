// The PowerShell grammar checker itself: it finds what breaks a script, reads quotes as
// PowerShell does, gives each literal the value PowerShell gives it and names the commands.
#include "script_check/powershell_syntax.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using kelbrin::scriptcheck::Literal;
using kelbrin::scriptcheck::ParsedScript;
using kelbrin::scriptcheck::SyntaxFault;

namespace {

QStringList describedFaults(const ParsedScript &parsed)
{
    QStringList faults;
    for (const SyntaxFault &fault : parsed.faults())
        faults.append(kelbrin::scriptcheck::describe(fault));
    return faults;
}

QStringList stringValues(const ParsedScript &parsed)
{
    QStringList values;
    for (const Literal &literal : parsed.literals()) {
        if (literal.kind != Literal::Kind::number)
            values.append(literal.value);
    }
    return values;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class TestScriptCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void brokenScriptsFail_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line"); // of the first fault
        QTest::newRow("unterminated single quote") << "$a = 1\nWrite-Output 'abc\nexit 0\n" << 2;
        QTest::newRow("unterminated double quote") << "Write-Output \"abc\n" << 1;
        QTest::newRow("missing closing brace") << "if ($a) {\n    Write-Output 1\n" << 2;
        QTest::newRow("missing closing parenthesis") << "$b = (1 + 2\n$c = 3\n" << 1;
        QTest::newRow("unterminated here-string") << "$code = @'\nusing System;\n" << 1;
        QTest::newRow("typographic quote ends the literal")
            << QStringLiteral("Write-Output 'it\u2019s'\n") << 1;
    }

    void brokenScriptsFail()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        const ParsedScript parsed(script);
        QVERIFY(!parsed.isClean());
        QCOMPARE(parsed.faults().constFirst().line, line);
        QVERIFY(parsed.faults().constFirst().column >= 1);
    }

    void faultsNameTheirPlace()
    {
        const ParsedScript missingBrace(QStringLiteral("if ($a) {\n    Write-Output 1\n"));
        QCOMPARE(describedFaults(missingBrace), QStringList { "2:19: MISSING '}'" });

        // Columns count characters, Korean text included.
        const ParsedScript strayParenthesis(QStringLiteral("$t = '사용 안 함'; )\n"));
        QCOMPARE(strayParenthesis.faults().size(), 1);
        QCOMPARE(strayParenthesis.faults().constFirst().line, 1);
        QCOMPARE(strayParenthesis.faults().constFirst().column, 16);
        QCOMPARE(strayParenthesis.faults().constFirst().kind, SyntaxFault::Kind::error);
    }

    void validScriptsParse_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("pipeline over lines")
            << "Get-Service | Where-Object { $_.Name -eq 'x' } |\n    ForEach-Object { $_ }\n";
        QTest::newRow("native tool with switches")
            << "& 'C:\\Windows\\System32\\sc.exe' config 'svc' start= disabled; takeown /f 'C:\\x' "
               "/r /d y | Out-Null; icacls 'C:\\x' /grant *S-1-5-32-544:F /t /c /q";
        QTest::newRow("C# in a here-string")
            << "$code = @'\npublic class A { public int B; }\n'@\nAdd-Type -TypeDefinition $code\n";
        QTest::newRow("type literals and static calls")
            << "if (-not ([System.Management.Automation.PSTypeName]'A').Type) { "
               "[A]::B(0x0004, 0, [int[]](0, 0, 0), 0x03) | Out-Null }";
        QTest::newRow("typographic quotes doubled")
            << QStringLiteral("Write-Output 'it\u2019\u2019s \u2018\u2018quoted\u201B\u201B'");
        QTest::newRow("multi-line literal") << "Write-Output 'a\r\nb\rc\nd'";
    }

    void validScriptsParse()
    {
        QFETCH(QString, script);
        const ParsedScript parsed(script);
        QVERIFY2(parsed.isClean(), qPrintable(describedFaults(parsed).join(u", ")));
    }

    void literalsHaveTheirValues()
    {
        const ParsedScript parsed(QStringLiteral(
            "$a = 'it''s'; $b = 'x\u2019\u2019y\u2018'z'; $c = \"two\"; $d = 0x1F; $e = 46\n"
            "$f = @'\nline 1\nline 2\n'@\n"));
        QVERIFY(parsed.isClean());
        QCOMPARE(stringValues(parsed),
            (QStringList { "it's", QStringLiteral("x\u2019y'z"), "two", "line 1\nline 2" }));
        QCOMPARE(parsed.literals().size(), 6);
        QCOMPARE(parsed.literals()[3].kind, Literal::Kind::number);
        QCOMPARE(parsed.literals()[3].value, QStringLiteral("0x1F"));

        // A literal's place covers its quotes.
        const Literal &first = parsed.literals().constFirst();
        QCOMPARE(
            parsed.script().mid(first.start, first.end - first.start), QStringLiteral("'it''s'"));
        QCOMPARE(parsed.literalAt(first.start + 2), &first);
        QCOMPARE(parsed.literalAt(0), nullptr);
    }

    void commandsHaveTheirNames()
    {
        const ParsedScript parsed(QStringLiteral(
            "$s = Get-Service -Name 'x' | Where-Object { $_.Status -eq 'Running' }\n"
            "& 'C:\\Windows\\System32\\sc.exe' config 'x' start= auto; sc.exe stop x\n"
            "if ($s) { net start x | Out-Null }; & \"C:\\Tools\\it''s.exe\"; & $tool /q\n"
            "& 'C:\\it''s\u2019\u2019.exe'; $n = (ipconfig /all)"));
        QVERIFY(parsed.isClean());
        QCOMPARE(parsed.commandNames(),
            (QStringList { "Get-Service", "Where-Object", "C:\\Windows\\System32\\sc.exe", "sc.exe",
                "net", "Out-Null", "C:\\Tools\\it''s.exe", "$tool",
                QStringLiteral("C:\\it's\u2019.exe"), "ipconfig" }));
    }

    void commandLineToolReportsFaults()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString good = folder.filePath("good.ps1");
        const QString bad = folder.filePath("bad.ps1");
        QVERIFY(writeText(good, "Write-Output 'fine'\n"));
        QVERIFY(writeText(bad, "if ($a) {\n"));

        QProcess tool;
        tool.start(QStringLiteral(KELBRIN_SCRIPT_CHECK), { good, bad });
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), bad + ":1:10: MISSING '}'\n");
    }
};

QTEST_GUILESS_MAIN(TestScriptCheck)
#include "test_script_check.moc"
