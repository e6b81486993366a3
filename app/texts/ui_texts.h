// The UI language and the text lookup every screen builds with.
#pragma once

#include "ui_text_keys.h"

#include <QObject>
#include <QString>

namespace kelbrin {

// The language code of the whole UI: "ko", "en", "ja" or "zh". "ko" at every start.
QString currentLanguage();
// Changes the language and tells the screens (LanguageNotifier) to show it.
void setCurrentLanguage(const QString &language);

// The text of a key in the current language, else in English, else the key itself.
QString translate(TextKey key);
// The same for a key made at run time.
QString translateKey(QStringView key);
// The same lookup for any language code.
QString translateIn(QStringView language, QStringView key);

// ja for "ja", zh for "zh", en for "en", ko for every other code (exact, case-sensitive).
QString pickByLanguage(QStringView language, const QString &en, const QString &ja,
    const QString &ko, const QString &zh);

// Emits languageChanged() after each change of currentLanguage().
class LanguageNotifier : public QObject
{
    Q_OBJECT
public:
    static LanguageNotifier &instance();
Q_SIGNALS:
    void languageChanged();
};

} // namespace kelbrin
