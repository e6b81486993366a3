#pragma once

#include "state/app_services.h"

#include <QPointer>
#include <QWidget>

#include "main_window.h"
#include "startup_screen.h"

class QStackedLayout;

namespace kelbrin {

// The root view: carries the theme, shows the start-up screen and then the main window,
// and is the one place that switches the UI language for the whole application.
class AppRoot : public QWidget
{
    Q_OBJECT
public:
    explicit AppRoot(const AppServices &services, QWidget *parent = nullptr);

    // "en" -> "ko" -> "ja" -> "zh" -> "en"; any other code becomes "en".
    void cycleLanguage();
    static QString nextLanguage(const QString &language);

    StartupScreen *startupScreen() const { return m_startup; }
    MainWindow *mainWindow() const { return m_main; }

private:
    void showMainWindow(kelbrin::UpdateOutcome updateOutcome);

    AppServices m_services;
    QStackedLayout *m_stack = nullptr;
    QPointer<StartupScreen> m_startup;
    QPointer<MainWindow> m_main;
};

} // namespace kelbrin
