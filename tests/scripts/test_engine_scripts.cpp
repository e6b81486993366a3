// Every PowerShell script the engines hand to a process runner parses with a real PowerShell
// grammar, and a value an engine splices into a script stays one string literal, whatever it
// holds. Every script first points module auto-loading at the system's module folders and runs
// each program by its full path there, and every child the engines start starts in the system
// folder.
#include "engine_drivers.h"
#include "script_check/powershell_syntax.h"
#include "script_collector.h"
#include "system_paths.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kelbrin;
using namespace kelbrin::testing;
using scriptcheck::Literal;
using scriptcheck::ParsedScript;

namespace {

// The code every hostile value tries to run; it must only ever appear inside a literal.
const QString kPayload = QStringLiteral("pwned");

bool isVerbatim(const Literal &literal)
{
    return literal.kind == Literal::Kind::verbatim
        || literal.kind == Literal::Kind::verbatimHereString;
}

// Scripts a script hands on: the string after a '-Command' literal, as in Start-Process
// -ArgumentList '-NoProfile','-Command','...'.
QStringList nestedScripts(const ParsedScript &parsed)
{
    QStringList nested;
    const QList<Literal> &literals = parsed.literals();
    for (qsizetype i = 0; i + 1 < literals.size(); ++i) {
        if (isVerbatim(literals[i]) && isVerbatim(literals[i + 1])
            && literals[i].value.compare(u"-Command", Qt::CaseInsensitive) == 0)
            nested.append(literals[i + 1].value);
    }
    return nested;
}

// Every collected script with the scripts nested in it, each under the places of its parent.
QMap<QString, QStringList> withNestedScripts(QMap<QString, QStringList> scripts)
{
    QStringList pending = scripts.keys();
    while (!pending.isEmpty()) {
        const QString script = pending.takeFirst();
        for (const QString &nested : nestedScripts(ParsedScript(script))) {
            if (scripts.contains(nested))
                continue;
            QStringList places;
            for (const QString &place : scripts.value(script))
                places.append(place + QStringLiteral(", the script it starts"));
            scripts.insert(nested, places);
            pending.append(nested);
        }
    }
    return scripts;
}

QString lineOf(const QString &script, int line)
{
    return script.split(QLatin1Char('\n')).value(line - 1).left(200);
}

// "what does not parse:" and each fault with the line it is on.
QString faultReport(const QString &what, const ParsedScript &parsed)
{
    QString report = what + QStringLiteral(" does not parse:");
    for (const scriptcheck::SyntaxFault &fault : parsed.faults()) {
        report += QStringLiteral("\n    ") + scriptcheck::describe(fault)
            + QStringLiteral("\n      | ") + lineOf(parsed.script(), fault.line);
    }
    return report;
}

// What is wrong with a script that had `value` spliced in: it must parse, hold the value whole
// in one single-quoted literal (here or in a script it starts) and hold the payload nowhere
// but in such literals.
QStringList hostileFaults(const QString &script, const QString &value, bool &valueFound)
{
    const ParsedScript parsed(script);
    if (!parsed.isClean())
        return { faultReport(QStringLiteral("the script"), parsed) };
    QStringList faults;
    for (const Literal &literal : parsed.literals())
        valueFound = valueFound || (isVerbatim(literal) && literal.value.contains(value));
    for (qsizetype at = script.indexOf(kPayload); at >= 0; at = script.indexOf(kPayload, at + 1)) {
        const Literal *literal = parsed.literalAt(at);
        if (literal && isVerbatim(*literal))
            continue;
        const qsizetype lineStart = script.lastIndexOf(QLatin1Char('\n'), at) + 1;
        const int line = int(script.left(lineStart).count(QLatin1Char('\n'))) + 1;
        faults.append(QStringLiteral("the value runs as code on line %1, column %2:\n      | %3")
                          .arg(line)
                          .arg(at - lineStart + 1)
                          .arg(lineOf(script, line)));
    }
    for (const QString &nested : nestedScripts(parsed))
        faults += hostileFaults(nested, value, valueFound);
    return faults;
}

// A value for every way of ending a literal early or running code inside one.
struct HostileValue {
    const char *name;
    QString value;
};

QList<HostileValue> hostileValues()
{
    const auto quoted = [](char16_t quote) {
        return QStringLiteral("x%1; New-Item pwned; %1").arg(QChar(quote));
    };
    return {
        { "apostrophe", quoted(u'\'') },
        { "left single quotation mark", quoted(u'\u2018') },
        { "right single quotation mark", quoted(u'\u2019') },
        { "single low-9 quotation mark", quoted(u'\u201A') },
        { "single high-reversed-9 quotation mark", quoted(u'\u201B') },
        { "quotation marks", QStringLiteral("x\"; New-Item pwned; \u201C") },
        { "backtick", QStringLiteral("x`'; New-Item pwned; `") },
        { "subexpression", QStringLiteral("$(New-Item pwned)") },
        { "semicolon", QStringLiteral("x; New-Item pwned") },
        { "line feed", QStringLiteral("x\nNew-Item pwned") },
        { "carriage return", QStringLiteral("x\rNew-Item pwned") },
        { "carriage return and line feed", QStringLiteral("x\r\nNew-Item pwned\r\n") },
        { "placeholders", QStringLiteral("%1%2 pwned") },
        { "empty", QString() },
    };
}

} // namespace

class TestEngineScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ScriptCollector collector;
        driveEveryEngine(collector);
        QVERIFY2(collector.unreadCalls().isEmpty(),
            qPrintable(QStringLiteral("PowerShell calls without -Command:\n")
                + collector.unreadCalls().join(QLatin1Char('\n'))));
        m_scripts = withNestedScripts(collector.scripts());
        m_outsideStarts = collector.startsOutsideTheSystemFolder();
        QVERIFY(!m_scripts.isEmpty());
        qInfo("%lld distinct PowerShell scripts collected", qlonglong(m_scripts.size()));
    }

    void everyScriptParses()
    {
        QStringList failures;
        for (auto it = m_scripts.cbegin(); it != m_scripts.cend(); ++it) {
            const ParsedScript parsed(it.key());
            if (!parsed.isClean())
                failures.append(faultReport(
                    QStringLiteral("the script of ") + it.value().join(QStringLiteral("; ")),
                    parsed));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void everyScriptFirstLimitsModulesToTheSystemFolders()
    {
        // Before anything can load a module: Windows PowerShell looks in the user's Documents
        // folder first otherwise, and so would run a module planted there elevated.
        const QString firstLine
            = QStringLiteral("$env:PSModulePath = [Environment]::GetFolderPath('ProgramFiles') + "
                             "'\\WindowsPowerShell\\Modules;' + $PSHOME + '\\Modules'\n");
        QStringList failures;
        for (auto it = m_scripts.cbegin(); it != m_scripts.cend(); ++it) {
            if (!it.key().startsWith(firstLine))
                failures.append(QStringLiteral("the script of ")
                    + it.value().join(QStringLiteral("; ")) + QStringLiteral(" begins: ")
                    + it.key().left(120));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A program a script names bare is looked up in the working folder and on PATH, which a
    // process without administrator rights can fill ("sc" is even PowerShell's Set-Content).
    void everyProgramRunsByItsFullSystemPath()
    {
        static const QRegularExpression verbNoun(QStringLiteral("^[A-Za-z]+-[A-Za-z0-9]+$"));
        QStringList failures;
        for (auto it = m_scripts.cbegin(); it != m_scripts.cend(); ++it) {
            const ParsedScript parsed(it.key());
            for (const QString &name : parsed.commandNames()) {
                const QString fileName = name.section(QLatin1Char('\\'), -1);
                const bool cmdlet = verbNoun.match(name).hasMatch();
                const bool systemProgram = name == systemTool(fileName)
                    || name == windowsFolderProgram(fileName) || name == powershellPath();
                if (!cmdlet && !systemProgram)
                    failures.append(QStringLiteral("the script of %1 runs %2")
                                        .arg(it.value().join(QStringLiteral("; ")), name));
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void everyChildStartsInTheSystemFolder()
    {
        QVERIFY2(m_outsideStarts.isEmpty(), qPrintable(m_outsideStarts.join(QLatin1Char('\n'))));
    }

    // Add-Type compiles into TEMP, and tools such as DISM stage their own code there: a folder
    // that a process without administrator rights could write would let it swap that code.
    void everyChildGetsAPrivateTemporaryFolder()
    {
        ScriptCollector collector;
        driveEveryEngine(collector);
        // The memory cleaner and the live-apply scripts of the tweaks among them.
        QVERIFY(collector.compilingScripts() >= 6);
        QVERIFY2(collector.temporaryFolderFaults().isEmpty(),
            qPrintable(collector.temporaryFolderFaults().join(QLatin1Char('\n'))));
    }

    void splicedValuesStayLiterals_data()
    {
        QTest::addColumn<QString>("value");
        for (const HostileValue &hostile : hostileValues())
            QTest::newRow(hostile.name) << hostile.value;
    }

    void splicedValuesStayLiterals()
    {
        QFETCH(QString, value);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        ScriptCollector collector;
        QStringList failures;
        for (const QString &place : driveWithValue(collector, value, scratch.path())) {
            const QStringList scripts = collector.scriptsOf(place);
            bool valueFound = false;
            QStringList faults;
            for (const QString &script : scripts)
                faults += hostileFaults(script, value, valueFound);
            if (scripts.isEmpty())
                faults.append(QStringLiteral("no script ran"));
            else if (!valueFound)
                faults.append(QStringLiteral("no single-quoted literal holds the value"));
            if (!faults.isEmpty())
                failures.append(place + QStringLiteral(": ") + faults.join(QStringLiteral("\n  ")));
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

private:
    // Every script of every engine, nested ones included, with the places that ran it.
    QMap<QString, QStringList> m_scripts;
    QStringList m_outsideStarts;
};

QTEST_GUILESS_MAIN(TestEngineScripts)
#include "test_engine_scripts.moc"
