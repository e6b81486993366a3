// The cleaner's twelve categories: the record the cleaner page shows and changes, the
// catalogue in scan order, the texts in each UI language and the icon of each card.
#pragma once

#include "texts/text_table_rows.h"

#include <QList>
#include <QString>

#include <memory>

namespace kelbrin {

// One category. Shared: the main window state's list, the page, its cards and the scan and
// clean flows read and change the same record. Only `selected`, `fileCount`, `byteCount` and
// `busy` change after the catalogue made it.
struct CleanCategory {
    CleanCategory(QString id, QString koTitle, QString enTitle, QString koDescription,
        QString enDescription, QString iconName, bool selected, qint64 fileCount, qint64 byteCount,
        bool busy);

    QString id; // what scanCategoryById and cleanCategoryById dispatch on
    QString koTitle;
    QString enTitle; // also the Japanese and Chinese fallback
    QString koDescription;
    QString enDescription; // also the Japanese and Chinese fallback
    QString iconName; // turned into an icon by cleanCategoryIcon
    bool selected; // ticked for cleaning
    qint64 fileCount; // files the last scan found
    qint64 byteCount; // bytes the last scan found
    bool busy; // being scanned or cleaned right now

    // The title and description in a language code: Japanese and Chinese from their tables
    // (English where a table has no entry), English for "en", Korean for any other code.
    QString localizedCleanTitle(QStringView language) const;
    QString localizedCleanDescription(QStringView language) const;
};

using CleanCategoryList = QList<std::shared_ptr<CleanCategory>>;

// New records of the twelve categories, in scan order; only "windows_old" starts unselected.
CleanCategoryList buildCleanCategories();

// The Material icon (rounded style) a card shows for an icon name, as the icon's name: one of
// the fifteen names the categories use, else "cleaning_services". Draw it with materialIcon().
QString cleanCategoryIcon(QStringView iconName);

// The categories' titles ("<id>.title") and descriptions ("<id>.desc") in the four languages,
// for the kelbrin-tables tool; table "clean_categories".
QList<TextTableRow> cleanCategoryTableRows();

} // namespace kelbrin
