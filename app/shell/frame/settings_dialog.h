#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kelbrin {

class DropdownSelect;
class ModalOverlay;

// The settings dialog: the language choice and what the app runs on. It redraws itself
// when the language changes.
class SettingsDialog : public QFrame
{
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget *parent = nullptr);
    void render();
    DropdownSelect *languageSelect() const { return m_languageSelect; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_languageHeading = nullptr;
    QLabel *m_languageDescription = nullptr;
    DropdownSelect *m_languageSelect = nullptr;
    QLabel *m_engineInfo = nullptr;
    QLabel *m_versionCaption = nullptr;
    QLabel *m_engineCaption = nullptr;
    QLabel *m_engineName = nullptr;
    QPushButton *m_confirm = nullptr;
};

// How the user switches the language (the language list, the title bar's chip): a new code
// becomes the current language, the dialog and the main window redraw and are laid out for it
// before they are painted; the current code changes nothing.
void applyLanguageChoice(const QString &code);

// Opens the settings dialog over the window of `context`.
ModalOverlay *showSettingsDialog(QWidget *context);

} // namespace kelbrin
