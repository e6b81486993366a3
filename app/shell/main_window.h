#pragma once

#include "state/app_services.h"
#include "state/toast_kind.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace kelbrin {

class CleanerPage;
class HomePage;
class NetworkPage;
class ServicesPage;
class MainWindowState;
class SideNav;
class StatusBar;
class TitleBar;
class ToastHost;
class TweakPage;

// The main window: title bar, side navigation with the overall score, the current page and
// the status bar, all drawn from the main window state.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const AppServices &services, std::function<void()> onLanguageCycle,
        QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindowState *state() const { return m_state; }
    ToastHost *toastHost() const { return m_toast; }
    // The page widget for a page index; an index outside 0..4 shows the home page.
    QWidget *currentPage() const;

    void showToast(const QString &message, ToastKind kind = ToastKind::done);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Gives a page the families of the window's font.
    void followWindowFont(QWidget *page);
    void render();
    // A usage sample: the figures of the frame and of the home page, nothing else.
    void renderUsage();
    QWidget *buildCurrentPage();

    AppServices m_services;
    std::function<void()> m_onLanguageCycle;
    MainWindowState *m_state = nullptr;
    TitleBar *m_titleBar = nullptr;
    SideNav *m_sideNav = nullptr;
    StatusBar *m_statusBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_pageWidgets;
    CleanerPage *m_cleanerPage = nullptr;
    HomePage *m_homePage = nullptr;
    NetworkPage *m_networkPage = nullptr;
    ServicesPage *m_servicesPage = nullptr;
    TweakPage *m_tweakPage = nullptr;
    ToastHost *m_toast = nullptr;
};

} // namespace kelbrin
