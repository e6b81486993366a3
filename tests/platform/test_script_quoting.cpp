// A value enters a PowerShell script as one single-quoted literal that PowerShell reads back as
// exactly the value, whatever the value holds; checked with the PowerShell grammar.
#include "script_check/powershell_syntax.h"
#include "script_quoting.h"

#include <QTest>

using kelbrin::quoteSingle;
using kelbrin::scriptcheck::Literal;
using kelbrin::scriptcheck::ParsedScript;

class TestScriptQuoting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueIsOneLiteral_data()
    {
        QTest::addColumn<QString>("value");
        // PowerShell ends a single-quoted literal at any of these five characters.
        const QList<std::pair<const char *, char16_t>> quotes
            = { { "apostrophe", u'\'' }, { "left single quotation mark", u'\u2018' },
                  { "right single quotation mark", u'\u2019' },
                  { "single low-9 quotation mark", u'\u201A' },
                  { "single high-reversed-9 quotation mark", u'\u201B' } };
        for (const auto &[name, quote] : quotes) {
            const QString q(QChar { quote });
            QTest::addRow("%s closing the literal", name) << "x" + q + "; New-Item pwned; " + q;
            QTest::addRow("%s alone", name) << q;
            QTest::addRow("%s twice at the end", name) << "x" + q + q;
            QTest::addRow("%s after an apostrophe", name) << "'" + q;
        }
        QTest::newRow("subexpression") << "$(New-Item pwned)";
        QTest::newRow("variable") << "$env:TEMP";
        QTest::newRow("backtick") << "x`'; New-Item pwned; `";
        QTest::newRow("semicolon") << "x; New-Item pwned";
        QTest::newRow("line feed") << "x\nNew-Item pwned";
        QTest::newRow("carriage return") << "x\rNew-Item pwned";
        QTest::newRow("carriage return and line feed") << "x\r\nNew-Item pwned\r\n";
        QTest::newRow("double quotes") << QStringLiteral("\"x\u201C\u201D\u201E");
        QTest::newRow("Korean") << QStringLiteral("사용 안 함");
        QTest::newRow("empty") << QString();
    }

    void valueIsOneLiteral()
    {
        QFETCH(QString, value);
        const QString quoted = quoteSingle(value);
        const QString prefix = QStringLiteral("Write-Output ");
        const ParsedScript parsed(prefix + quoted + QLatin1Char('\n'));
        QVERIFY(parsed.isClean());
        QCOMPARE(parsed.literals().size(), 1);
        const Literal &literal = parsed.literals().constFirst();
        QCOMPARE(literal.kind, Literal::Kind::verbatim);
        QCOMPARE(literal.start, prefix.size());
        QCOMPARE(literal.end, prefix.size() + quoted.size());
        QCOMPARE(literal.value, value);
    }

    void everyQuoteIsDoubled()
    {
        QCOMPARE(quoteSingle(QStringLiteral("it's")), QStringLiteral("'it''s'"));
        QCOMPARE(quoteSingle(QStringLiteral("\u2018a\u2019b\u201Ac\u201B")),
            QStringLiteral("'\u2018\u2018a\u2019\u2019b\u201A\u201Ac\u201B\u201B'"));
        QCOMPARE(quoteSingle(QStringLiteral("C:\\Windows \"x\" `$y")),
            QStringLiteral("'C:\\Windows \"x\" `$y'"));
        QCOMPARE(quoteSingle(QString()), QStringLiteral("''"));
    }
};

QTEST_GUILESS_MAIN(TestScriptQuoting)
#include "test_script_quoting.moc"
