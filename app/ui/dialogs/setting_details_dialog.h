// The setting-details dialog that each card's info button opens.
#pragma once

#include "texts/setting_details.h"

#include <QString>
#include <functional>

class QWidget;

namespace kelbrin {

class ModalOverlay;

// The dialog's four fixed texts in a language: Korean, Japanese or Chinese for "ko", "ja"
// and "zh", English for every other code.
struct SettingDetailsHeadings {
    QString what;
    QString recommendedFor;
    QString caution;
    QString close;
};
SettingDetailsHeadings settingDetailsHeadings(const QString &language);

// What the dialog shows of a setting in one language: its title, its badge and its details.
struct SettingDetailsContent {
    QString title;
    QString badge;
    SettingDetails details;
};
using SettingDetailsSource = std::function<SettingDetailsContent(const QString &language)>;

// Opens the dialog over the window of `context` and returns at once. It shows the setting in
// the current language and, for as long as it is open, in each language the user switches to.
ModalOverlay *showSettingDetails(QWidget *context, SettingDetailsSource source,
    const QString &icon = QStringLiteral("info_outline"));
// The same with one content in one given language.
ModalOverlay *showSettingDetails(QWidget *context, const QString &badge,
    const SettingDetails &details, const QString &language, const QString &title,
    const QString &icon = QStringLiteral("info_outline"));

} // namespace kelbrin
