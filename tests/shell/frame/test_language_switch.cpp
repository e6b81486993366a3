// A language switch reaches the whole window at once and leaves nothing laid out for the former
// language's texts: the cards' title lines (title, badge, info button) stand in order on a page
// shown during the switch and on one shown again after it.
#include "network/network_catalogue.h"
#include "network/page/network_cards.h"
#include "network/page/network_page.h"
#include "optimizer/page/tweak_card.h"
#include "optimizer/page/tweak_page.h"
#include "optimizer/tweak_catalogue.h"
#include "services/page/service_card.h"
#include "services/page/services_page.h"
#include "services/service_catalogue.h"
#include "shell/app_root.h"
#include "shell/frame/settings_dialog.h"
#include "shell/main_window.h"
#include "state/catalogue_probes.h"
#include "state/main_window_state.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"
#include "texts/ui_texts.h"
#include "ui/lists/card_list_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace kelbrin;

namespace {

// The full catalogues in a mix of states, answered at once.
class MixedProbes final : public CatalogueProbes
{
public:
    TweakList buildTweakCatalogue() override { return kelbrin::buildTweakCatalogue(); }
    ServiceList buildServiceCatalogue() override { return kelbrin::buildServiceCatalogue(); }
    NetworkTweakList buildNetworkTweakCatalogue() override
    {
        return kelbrin::buildNetworkTweakCatalogue();
    }
    AdapterPropertyList buildAdapterPropertyCatalogue() override
    {
        return kelbrin::buildAdapterPropertyCatalogue();
    }
    QCoro::Task<> detectTweakStates(TweakList tweaks) override
    {
        for (qsizetype i = 0; i < tweaks.size(); ++i)
            tweaks.at(i)->isApplied = i % 2 == 0;
        co_return;
    }
    QCoro::Task<bool> isProcessorMaxStateAt98() override { co_return false; }
    QCoro::Task<> queryServiceStates(ServiceList services) override
    {
        const ServiceStartType types[]
            = { ServiceStartType::demand, ServiceStartType::disabled, ServiceStartType::automatic };
        for (qsizetype i = 0; i < services.size(); ++i) {
            services.at(i)->startType = types[i % 3];
            services.at(i)->running = i % 2 == 0;
            services.at(i)->stateKnown = true;
        }
        co_return;
    }
    QCoro::Task<> queryNetworkTweakStates(NetworkTweakList tweaks) override
    {
        for (const NetworkTweakItemPtr &tweak : tweaks)
            tweak->stateKnown = true;
        co_return;
    }
    QCoro::Task<> queryAdapterSettings(AdapterPropertyList properties) override
    {
        for (const AdapterPropertyItemPtr &property : properties)
            property->stateKnown = true;
        co_return;
    }
};

QCoro::Task<UpdateOutcome> nothingNewer(ProgressCallback)
{
    co_return UpdateOutcome::LatestConfirmed;
}

// The app as it starts, with the theme that gives every language its font.
struct SwitchingApp {
    FakeProcessRunner runner;
    FakeWindowManager windowManager;
    MixedProbes probes;
    std::unique_ptr<AppRoot> root;

    SwitchingApp()
    {
        AppServices services;
        services.processRunner = &runner;
        services.windowManager = &windowManager;
        services.probes = &probes;
        services.refreshMonitor = [](const UsageSink &) {};
        services.updateCheck = nothingNewer;
        root = std::make_unique<AppRoot>(services);
        root->resize(1180, 780);
        root->show();
    }
    bool loaded() const
    {
        const MainWindowState *s = state();
        return s && !s->tweaks.isEmpty() && !s->services.isEmpty() && !s->networkTweaks.isEmpty()
            && !s->tweaksLoading && !s->servicesLoading && !s->networkLoading;
    }
    MainWindow *window() const { return root->mainWindow(); }
    MainWindowState *state() const { return window() ? window()->state() : nullptr; }
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(window()->currentPage());
    }
};

// Lets the layouts and the passes that make cards run.
void settle()
{
    QTest::qWait(60);
}

bool showPage(SwitchingApp &app, int index)
{
    app.state()->setPageIndex(index);
    QWidget *page = app.window()->currentPage();
    return QTest::qWaitFor([&] {
        if (auto *tweaks = qobject_cast<TweakPage *>(page))
            return tweaks->isComplete();
        if (auto *services = qobject_cast<ServicesPage *>(page))
            return services->isComplete();
        if (auto *network = qobject_cast<NetworkPage *>(page))
            return network->isComplete();
        return true;
    }) && (settle(), true);
}

// A card is in view when some of it shows in its list's viewport.
bool inView(const QWidget *card)
{
    if (!card->isVisible())
        return false;
    const QWidget *viewport = card->parentWidget();
    while (viewport && !qobject_cast<const QAbstractScrollArea *>(viewport->parentWidget()))
        viewport = viewport->parentWidget();
    if (!viewport)
        return true;
    const QRect place(card->mapTo(viewport, QPoint(0, 0)), card->size());
    return place.intersects(viewport->rect());
}

// Where the title line's parts stand in a card, in the card's coordinates; the info button is
// an empty rectangle on a card without one.
struct TitleLine {
    QString card;
    QRect title;
    QRect badge;
    QRect info;
};

// Empty when the title, the badge and the info button stand in this order, none over another,
// each right after the one before, on the title's line.
QString misplaced(const TitleLine &line)
{
    const auto describe = [&](const QString &what) {
        return QStringLiteral("%1: %2 (title %3,%4 %5x%6, badge %7,%8 %9x%10, info %11,%12)")
            .arg(line.card, what)
            .arg(line.title.x())
            .arg(line.title.y())
            .arg(line.title.width())
            .arg(line.title.height())
            .arg(line.badge.x())
            .arg(line.badge.y())
            .arg(line.badge.width())
            .arg(line.badge.height())
            .arg(line.info.x())
            .arg(line.info.y());
    };
    constexpr int kMostGap = 12;
    if (line.badge.left() <= line.title.right())
        return describe(QStringLiteral("the badge is over the title"));
    if (line.badge.left() - line.title.right() > kMostGap)
        return describe(QStringLiteral("the badge stands away from the title"));
    const auto onTheLine
        = [&](const QRect &part) { return qAbs(part.center().y() - line.title.center().y()) <= 2; };
    if (!onTheLine(line.badge))
        return describe(QStringLiteral("the badge is off the title's line"));
    if (line.info.isEmpty())
        return {};
    if (line.info.left() <= line.badge.right())
        return describe(QStringLiteral("the info button is over the badge or the title"));
    if (line.info.left() - line.badge.right() > kMostGap)
        return describe(QStringLiteral("the info button stands away from the badge"));
    if (!onTheLine(line.info))
        return describe(QStringLiteral("the info button is off the title's line"));
    return {};
}

// The title line of every card in view on the page shown: one line for each that is out of
// order. Fails the test when the page lists no card.
QStringList misplacedTitleLines(const SwitchingApp &app, int *checked)
{
    QList<TitleLine> lines;
    if (auto *services = app.page<ServicesPage>()) {
        for (ServiceCard *card : services->listedCards()) {
            if (inView(card))
                lines.append({ card->item()->serviceName, card->titleRect(), card->badgeRect(),
                    card->infoButton()->geometry() });
        }
    } else if (auto *tweaks = app.page<TweakPage>()) {
        for (QWidget *row : tweaks->listedRows()) {
            auto *card = qobject_cast<TweakCard *>(row);
            if (card && inView(card))
                lines.append({ card->item()->id, card->titleRect(), card->badgeRect(),
                    card->infoButton()->geometry() });
        }
    } else if (auto *network = app.page<NetworkPage>()) {
        for (NetworkCard *card : network->listedCards()) {
            if (!inView(card))
                continue;
            // Labels in a row: where their texts are drawn.
            const auto textOf = [card](const QLabel *label) {
                const QRect text = label->fontMetrics().boundingRect(label->text());
                const QRect contents = label->contentsRect();
                return QRect(label->mapTo(card, contents.topLeft()),
                    QSize(qMin(text.width(), contents.width()), label->height()));
            };
            const auto *tweak = qobject_cast<NetworkTweakCard *>(card);
            lines.append({ card->titleLabel()->text(), textOf(card->titleLabel()),
                QRect(card->badgeLabel()->mapTo(card, QPoint(0, 0)), card->badgeLabel()->size()),
                tweak ? tweak->infoButton()->geometry() : QRect() });
        }
    }
    QStringList wrong;
    for (const TitleLine &line : std::as_const(lines)) {
        if (const QString why = misplaced(line); !why.isEmpty())
            wrong << why;
    }
    *checked = int(lines.size());
    return wrong;
}

const QStringList kSwitches { QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh"),
    QStringLiteral("ko"), QStringLiteral("en") };

} // namespace

class LanguageSwitchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setCurrentLanguage(QStringLiteral("ko")); }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void cardTitleLinesStandInOrderAfterASwitch_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shownDuringTheSwitch");
        for (const auto &[name, page] : { std::pair { "services", 4 }, std::pair { "optimizer", 1 },
                 std::pair { "network", 3 } }) {
            QTest::addRow("%s shown during the switch", name) << page << true;
            QTest::addRow("%s shown again after it", name) << page << false;
        }
    }
    void cardTitleLinesStandInOrderAfterASwitch()
    {
        QFETCH(int, page);
        QFETCH(bool, shownDuringTheSwitch);
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        QVERIFY(showPage(app, page));
        for (const QString &language : kSwitches) {
            if (!shownDuringTheSwitch)
                QVERIFY(showPage(app, 0)); // visited before the switch, hidden during it
            applyLanguageChoice(language);
            if (!shownDuringTheSwitch)
                QVERIFY(showPage(app, page)); // the first visit after it
            settle();
            int checked = 0;
            const QStringList wrong = misplacedTitleLines(app, &checked);
            QVERIFY2(checked > 0, "no card in view");
            QVERIFY2(wrong.isEmpty(),
                qPrintable(language + QStringLiteral(": ") + wrong.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "test_language_switch.moc"
