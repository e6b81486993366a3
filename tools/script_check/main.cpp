// kelbrin-script-check [FILE...]: parses each PowerShell script (standard input without a
// file) and prints every place the grammar cannot read as "FILE:LINE:COLUMN: ERROR 'text'" or
// "FILE:LINE:COLUMN: MISSING 'token'". Exit code 0 when every script parses, 1 when one does
// not, 2 when a file cannot be read.
#include "script_check/powershell_syntax.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using kelbrin::scriptcheck::ParsedScript;

namespace {

int check(const QString &name, const QByteArray &bytes, QTextStream &out)
{
    const ParsedScript parsed(QString::fromUtf8(bytes));
    for (const kelbrin::scriptcheck::SyntaxFault &fault : parsed.faults())
        out << name << ':' << kelbrin::scriptcheck::describe(fault) << '\n';
    return parsed.isClean() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    QStringList files = app.arguments().mid(1);
    int result = 0;
    if (files.isEmpty()) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return 2;
        return check(QStringLiteral("-"), input.readAll(), out);
    }
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            errors << name << ": " << file.errorString() << '\n';
            return 2;
        }
        result = qMax(result, check(name, file.readAll(), out));
    }
    return result;
}
