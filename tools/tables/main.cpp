// Prints every text table of the app, one tab-separated line per entry:
//   table, key, ko, en, ja, zh    (a line break inside a text is written as \n)
#include "cleaner/clean_category.h"
#include "network/network_details.h"
#include "network/network_table_rows.h"
#include "optimizer/tweak_details.h"
#include "optimizer/tweak_table_rows.h"
#include "services/service_details.h"
#include "services/service_table_rows.h"
#include "texts/text_table_rows.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace kelbrin;

namespace {

QString cell(QString text)
{
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// Each subsystem's tables, in the order of the subsystems.
QList<TextTableRow> allRows()
{
    QList<TextTableRow> rows;
    rows += uiTextTableRows();
    rows += optCategoryTableRows();
    rows += tweakCatalogueTableRows();
    rows += tweakDetailsTableRows();
    rows += serviceTableRows();
    rows += serviceTranslationTableRows();
    rows += serviceDetailsTableRows();
    rows += networkTweakTableRows();
    rows += networkTweakTranslationTableRows();
    rows += adapterPropertyTableRows();
    rows += networkDetailsTableRows();
    rows += cleanCategoryTableRows();
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (const TextTableRow &row : allRows()) {
        out << row.table << '\t' << row.key << '\t' << cell(row.ko) << '\t' << cell(row.en) << '\t'
            << cell(row.ja) << '\t' << cell(row.zh) << '\n';
    }
    return 0;
}
