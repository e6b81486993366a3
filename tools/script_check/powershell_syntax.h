// Reads a PowerShell script with a real PowerShell grammar (tree-sitter and its PowerShell
// grammar, built from the packages that scripts/install-deps.sh fetches), so that the scripts
// the engines hand to powershell.exe can be checked on machines without PowerShell.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelbrin::scriptcheck {

// A place the grammar could not read: text it could not place (ERROR), or a token it had to
// assume, such as a closing brace or quote (MISSING).
struct SyntaxFault {
    enum class Kind { error, missing };
    Kind kind = Kind::error;
    int line = 0; // from 1
    int column = 0; // from 1, in UTF-16 code units
    QString text; // error: the text (shortened); missing: the kind of token
};

// A string or number literal of the script, with the value PowerShell gives it.
struct Literal {
    enum class Kind { verbatim, verbatimHereString, expandable, expandableHereString, number };
    Kind kind = Kind::verbatim;
    QString value; // verbatim strings decoded; expandable strings as written between the quotes
    qsizetype start = 0; // the literal's text in the script, quotes included
    qsizetype end = 0;
};

// "line:column: ERROR 'text'" or "line:column: MISSING '}'".
QString describe(const SyntaxFault &fault);

// The script with the typographic quotes and dashes that PowerShell reads as ', " and - put in
// their plain form, character for character (positions stay the same).
QString withPlainPunctuation(QString script);

// One script, parsed once.
class ParsedScript
{
public:
    explicit ParsedScript(const QString &script);
    ~ParsedScript();
    ParsedScript(const ParsedScript &) = delete;
    ParsedScript &operator=(const ParsedScript &) = delete;

    const QString &script() const { return m_script; }
    // Every ERROR and MISSING node, in the order of the text.
    const QList<SyntaxFault> &faults() const { return m_faults; }
    bool isClean() const { return m_faults.isEmpty(); }
    // Every string and number literal, in the order of the text.
    const QList<Literal> &literals() const { return m_literals; }
    // The literal that covers the position, or null.
    const Literal *literalAt(qsizetype position) const;
    // The name of every command the script runs, in the order of the text: a bare word as
    // written (Get-Service, sc.exe), a single- or double-quoted name by its text between the
    // quotes (& 'C:\Windows\System32\sc.exe'), any other expression as written.
    const QStringList &commandNames() const { return m_commandNames; }

private:
    struct Tree;
    QString m_script;
    std::unique_ptr<Tree> m_tree;
    QList<SyntaxFault> m_faults;
    QList<Literal> m_literals;
    QStringList m_commandNames;
};

} // namespace kelbrin::scriptcheck
