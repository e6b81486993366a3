// Every text table of the app as plain rows, for the kelbrin-tables development tool and
// the tests that check the tables' languages.
#pragma once

#include <QList>
#include <QString>

namespace kelbrin {

struct TextTableRow {
    QString table; // "ui", "tweaks", "services", ...
    QString key;
    QString ko, en, ja, zh;
};

// The UI text table, in table order.
QList<TextTableRow> uiTextTableRows();

} // namespace kelbrin
