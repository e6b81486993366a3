#include "app_root.h"

#include "main_window.h"
#include "shell/frame/settings_dialog.h"
#include "startup_screen.h"
#include "texts/ui_texts.h"
#include "ui/theme.h"

#include <QApplication>
#include <QStackedLayout>

namespace kelbrin {

AppRoot::AppRoot(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("appRoot"));
    applyAppTheme();
    // The screen background, under both screens; the root's own, as the host window that
    // holds it is transparent and hands its palette down.
    setPalette(QApplication::palette());
    setAutoFillBackground(true);
    m_stack = new QStackedLayout(this);
    m_startup = new StartupScreen(services, this);
    connect(m_startup, &StartupScreen::finished, this, &AppRoot::showMainWindow);
    m_stack->addWidget(m_startup);
}

QString AppRoot::nextLanguage(const QString &language)
{
    static const QStringList order { QStringLiteral("en"), QStringLiteral("ko"),
        QStringLiteral("ja"), QStringLiteral("zh") };
    const qsizetype position = order.indexOf(language);
    const qsizetype next = position < 0 ? 0 : position + 1;
    return order.at(next % order.size());
}

void AppRoot::cycleLanguage()
{
    applyLanguageChoice(nextLanguage(currentLanguage()));
}

void AppRoot::showMainWindow(UpdateOutcome updateOutcome)
{
    if (m_main)
        return; // the start-up screen hands over once per run
    m_services.updateOutcome = updateOutcome;
    m_main = new MainWindow(
        m_services, [this] { cycleLanguage(); }, this);
    m_stack->addWidget(m_main);
    m_stack->setCurrentWidget(m_main);
    if (m_startup) {
        m_stack->removeWidget(m_startup);
        m_startup->deleteLater();
    }
}

} // namespace kelbrin
