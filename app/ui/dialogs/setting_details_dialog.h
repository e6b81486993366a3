// The setting-details dialog that each card's info button opens.
#pragma once

#include "texts/setting_details.h"

#include <QString>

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

// Opens the dialog over the window of `context` and returns at once.
ModalOverlay *showSettingDetails(QWidget *context, const QString &badge,
    const SettingDetails &details, const QString &language, const QString &title,
    const QString &icon = QStringLiteral("info_outline"));

} // namespace kelbrin
