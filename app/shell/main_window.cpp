/*
 * Puts the frame and the five pages together around one MainWindowState and redraws them from it.
 * Actions in the navigation, the status bar and the pages go to the state, whose signals come back
 * to render, renderUsage or showToast. A full render updates the frame and the current page only,
 * and a usage sample takes the shorter path of renderUsage. A language switch also ends in render,
 * through LanguageNotifier.
 */
#include "main_window.h"

#include "cleaner/page/clean_dialogs.h"
#include "cleaner/page/cleaner_page.h"
#include "community/community_invite.h"
#include "home/home_page.h"
#include "network/page/network_page.h"
#include "optimizer/page/bloatware_dialog.h"
#include "optimizer/page/tweak_page.h"
#include "services/page/services_page.h"
#include "shell/frame/settings_dialog.h"
#include "shell/frame/side_nav.h"
#include "shell/frame/status_bar.h"
#include "shell/frame/title_bar.h"
#include "shell/frame/toast.h"
#include "state/main_window_state.h"
#include "terminal/page/terminal_dialog.h"
#include "texts/ui_texts.h"
#include "ui/controls/cached_background.h"
#include "ui/dialogs/usage_guide_dialog.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelbrin {

MainWindow::MainWindow(
    const AppServices &services, std::function<void()> onLanguageCycle, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_onLanguageCycle(std::move(onLanguageCycle))
{
    setObjectName(QStringLiteral("mainWindow"));
    // The state gets its dialogs as callbacks that open them with this window as parent, so it
    // needs no widget of its own.
    MainWindowDependencies deps;
    deps.processRunner = services.processRunner;
    deps.probes = services.probes;
    deps.refreshMonitor = services.refreshMonitor;
    deps.makeJunkCleaner = services.makeJunkCleaner;
    deps.confirmUpgradeLeftoverDelete
        = [this](bool korean) { return confirmUpgradeLeftoverDelete(this, korean); };
    deps.showCleanCompleteDialog
        = [this](const QString &message) { showCleanCompleteDialog(this, message); };
    deps.confirmBloatwareRemoval = [this] { return confirmBloatwareRemoval(this); };
    // Created before the widgets, because the pages take it in their constructors and the
    // callbacks below use it.
    m_state = new MainWindowState(std::move(deps), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new TitleBar(
        services.windowManager,
        [this] {
            // The switch redraws the window (languageChanged below).
            if (m_onLanguageCycle)
                m_onLanguageCycle();
        },
        this);
    column->addWidget(m_titleBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(12, 0, 12, 12);
    body->setSpacing(12);
    SideNavActions actions;
    actions.selectPage = [this](int index) { m_state->setPageIndex(index); };
    actions.openSettings = [this] { showSettingsDialog(this); };
    actions.openGuide = [this] { showUsageGuide(this); };
    actions.openCommunity = [this] {
        // The runner is passed by reference, so without one the button does nothing.
        if (m_services.processRunner)
            openCommunityInvite(*m_services.processRunner, communitySettings());
    };
    m_sideNav = new SideNav(std::move(actions), this);
    body->addWidget(m_sideNav);

    auto *panel = new CachedWidget(this);
    panel->setObjectName(QStringLiteral("contentPanel"));
    panel->setStyleSheet(QStringLiteral("QWidget#contentPanel { background: #13111C; border: 1px "
                                        "solid #2B263E; border-radius: 16px; }"));
    // It lies on the screen background, which shows in its rounded corners.
    panel->setBackdrop(colors::screenBackground);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    m_pages = new QStackedWidget(panel);
    m_pages->setStyleSheet(QStringLiteral("background: transparent;"));
    m_homePage = new HomePage(m_state);
    connect(m_homePage, &HomePage::terminalRequested, this,
        [this] { openTerminalDialog(this, m_state->processRunner()); });
    m_tweakPage = new TweakPage(m_state);
    m_cleanerPage = new CleanerPage(*m_state);
    m_networkPage = new NetworkPage(m_state);
    m_servicesPage = new ServicesPage(m_state);
    // In the order of the page indices.
    m_pageWidgets = { m_homePage, m_tweakPage, m_cleanerPage, m_networkPage, m_servicesPage };
    // Each page gets its own copy of the window's font families from the start; followWindowFont
    // later brings it up to date when the page is shown.
    for (QWidget *page : std::as_const(m_pageWidgets)) {
        m_pages->addWidget(page);
        followWindowFont(page);
    }
    panelColumn->addWidget(m_pages, 1);
    // The update outcome is read once here, so the mark stays as it is for the life of the window.
    m_statusBar = new StatusBar([this] { m_state->rescanAll(); },
        services.updateOutcome == UpdateOutcome::LatestConfirmed, panel);
    panelColumn->addWidget(m_statusBar);
    body->addWidget(panel, 1);
    column->addLayout(body, 1);

    // Created after the title bar and the body as a direct child of the window, outside the
    // layouts, so it floats over them and places itself.
    m_toast = new ToastHost(this);
    connect(m_state, &MainWindowState::toastRequested, this, &MainWindow::showToast);
    // The connections are made before initialize runs, so signals sent from there already reach
    // the window.
    connect(m_state, &MainWindowState::changed, this, &MainWindow::render);
    connect(m_state, &MainWindowState::usageChanged, this, &MainWindow::renderUsage);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &MainWindow::render);
    // Fills the frame and the first page from the state's starting values before initialize is
    // called.
    render();
    m_state->initialize();
    // The update check at start refused the installer it downloaded: nothing was started, and
    // the user learns why the app did not update.
    if (services.updateOutcome == UpdateOutcome::InstallerRefused)
        m_toast->showToast(translate("update_installer_refused"), ToastKind::failure);
}

MainWindow::~MainWindow()
{
    // Runs while the widgets still exist: the state and the pages are children of this window and
    // are deleted only later, in the base class destructor.
    m_state->dispose();
}

void MainWindow::showToast(const QString &message, ToastKind kind)
{
    // Messages are dropped while the state says it is not shown. The message about a refused
    // installer in the constructor calls the toast directly and does not depend on this check.
    if (m_state->isShown())
        m_toast->showToast(message, kind);
}

QWidget *MainWindow::buildCurrentPage()
{
    // An index outside the list, such as -1 or 7, falls back to 0, the home page. The stored index
    // is not corrected, so the navigation is still given the original value.
    const int index = m_state->pageIndex;
    return m_pageWidgets.value(index >= 0 && index < m_pageWidgets.size() ? index : 0);
}

QWidget *MainWindow::currentPage() const
{
    return m_pages->currentWidget();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A font change can arrive during construction, when m_pages is still null or has no page yet,
    // so both are checked.
    if (event->type() == QEvent::FontChange && m_pages && m_pages->currentWidget())
        followWindowFont(m_pages->currentWidget());
}

void MainWindow::followWindowFont(QWidget *page)
{
    // Every page keeps the families it was last shown in: a new font then reaches the widgets
    // of the page in sight, and those of another page when it is shown, not all of them at
    // every language switch.
    const QStringList families = font().families();
    // Both conditions are needed: a page without a font of its own may show the same families
    // merely by inheriting them, and would then pass on the window's next change at once, even
    // while hidden.
    if (page->testAttribute(Qt::WA_SetFont) && page->font().families() == families)
        return;
    QFont own;
    // Only the families are set on this font, so size, weight and the rest are still inherited
    // from the window.
    own.setFamilies(families);
    page->setFont(own);
}

void MainWindow::render()
{
    m_titleBar->render();
    m_sideNav->render(m_state->pageIndex, m_state->storedOverallScore);
    m_statusBar->render(m_state->lastCheckText, m_state->rescanRunning);
    QWidget *page = buildCurrentPage();
    // Done before the page is brought to the front, because a page hidden during a language switch
    // may still have the old families.
    followWindowFont(page);
    m_pages->setCurrentWidget(page);
    // Only the page on screen is drawn again; the others follow when they are shown.
    if (page == m_homePage)
        m_homePage->render();
    else if (page == m_cleanerPage)
        m_cleanerPage->render();
    else if (page == m_networkPage)
        m_networkPage->render();
    else if (page == m_servicesPage)
        m_servicesPage->render();
    else if (page == m_tweakPage)
        m_tweakPage->render();
}

void MainWindow::renderUsage()
{
    // The same two calls as in render, since a sample can change the score and the time of the
    // last check. The title bar shows neither and is left out.
    m_sideNav->render(m_state->pageIndex, m_state->storedOverallScore);
    m_statusBar->render(m_state->lastCheckText, m_state->rescanRunning);
    // The other pages are not touched by a sample; if home is hidden, its next full render brings
    // the figures up to date.
    if (m_pages->currentWidget() == m_homePage)
        m_homePage->renderUsage();
}

} // namespace kelbrin
