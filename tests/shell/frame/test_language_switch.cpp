// A language switch reaches the whole window at once and leaves nothing laid out for the former
// language's texts: every page shows the new language's texts with no label or neighbour over
// another, so do the dialogs that are open and the toasts shown after the switch, and the
// cards' title lines (title, badge, info button) stand in order on a page shown during the
// switch and on one shown again after it.
#include "home/recommendation_dialog.h"
#include "network/network_catalogue.h"
#include "network/page/network_cards.h"
#include "network/page/network_page.h"
#include "optimizer/page/bloatware_dialog.h"
#include "optimizer/page/tweak_card.h"
#include "optimizer/page/tweak_page.h"
#include "optimizer/tweak_catalogue.h"
#include "services/page/service_card.h"
#include "services/page/services_page.h"
#include "services/service_catalogue.h"
#include "services/service_details.h"
#include "shell/app_root.h"
#include "shell/frame/settings_dialog.h"
#include "shell/frame/toast.h"
#include "shell/main_window.h"
#include "state/catalogue_probes.h"
#include "state/main_window_state.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_window_manager.h"
#include "texts/text_table_rows.h"
#include "texts/ui_texts.h"
#include "ui/controls/elided_label.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/dialogs/setting_details_dialog.h"
#include "ui/dialogs/usage_guide_dialog.h"
#include "ui/icons/material_icon.h"
#include "ui/lists/card_list_view.h"
#include "ui/testing/text_fit.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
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

// Lets the layouts run to their end (one layout may ask for another: a label elided anew, a
// dialog placed for its new size), then the timers of a moment.
void settle()
{
    for (int pass = 0; pass < 10; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTest::qWait(30);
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

// The title line of every card in view on the page shown.
QList<TitleLine> titleLinesInView(const SwitchingApp &app)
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
    return lines;
}

// The title line of every card in view on the page shown: one line for each that is out of
// order. Fails the test when the page lists no card.
QStringList misplacedTitleLines(const SwitchingApp &app, int *checked)
{
    const QList<TitleLine> lines = titleLinesInView(app);
    QStringList wrong;
    for (const TitleLine &line : lines) {
        if (const QString why = misplaced(line); !why.isEmpty())
            wrong << why;
    }
    *checked = int(lines.size());
    return wrong;
}

// The texts of the former language that the new one does not have: none of them may be left
// on screen.
QSet<QString> formerTexts(const QString &former, const QString &now)
{
    const auto textIn = [](const TextTableRow &row, const QString &language) {
        return language == u"ko" ? row.ko
            : language == u"en"  ? row.en
            : language == u"ja"  ? row.ja
                                 : row.zh;
    };
    // What the window shows alike in the languages where the table has other words: the
    // title bar's name, the start-type chips, the Run button and the processor chooser outside
    // Korean, the network tweaks' group badges and the adapter badge outside English.
    QSet<QString> kept { QStringLiteral("Kelbrin PC Optimizer"), QStringLiteral("Auto Start"),
        QStringLiteral("Boot Start"), QStringLiteral("System Start"),
        QStringLiteral("Demand Start"), QStringLiteral("Run"), QStringLiteral("Running"),
        QStringLiteral("General"), QStringLiteral("Gaming"), QStringLiteral("어댑터") };
    const QList<TextTableRow> rows = uiTextTableRows();
    for (const TextTableRow &row : rows)
        kept.insert(textIn(row, now).isEmpty() ? row.en : textIn(row, now));
    QSet<QString> formerOnly;
    for (const TextTableRow &row : rows) {
        const QString text = textIn(row, former).isEmpty() ? row.en : textIn(row, former);
        if (!kept.contains(text))
            formerOnly.insert(text);
    }
    return formerOnly;
}

// Whether a shown text is one of `former`, alone or cut with an ellipsis; and, when `joined`,
// also joined with other words and figures (a heading and its value). English words stand in
// the other languages' texts by design (names, fallbacks), so for English only the first.
bool isFormer(QString shown, const QSet<QString> &former, bool joined)
{
    shown = shown.trimmed();
    if (shown.isEmpty())
        return false;
    const bool cut = shown.endsWith(QChar(0x2026));
    if (cut)
        shown.chop(1);
    const auto bounded = [&](qsizetype at, qsizetype length) {
        const bool before = at == 0 || !shown.at(at - 1).isLetter();
        const bool after = at + length == shown.size() || !shown.at(at + length).isLetter();
        return before && after;
    };
    for (const QString &text : former) {
        if (shown == text || (cut && text.startsWith(shown)))
            return true;
        // Joined with other words or figures: a text of some length, as a word of its own.
        if (!joined || text.size() < 3)
            continue;
        for (qsizetype at = shown.indexOf(text); at >= 0; at = shown.indexOf(text, at + 1)) {
            if (bounded(at, text.size()))
                return true;
        }
    }
    return false;
}

// One line for each text in sight under `root` that is still in the former language: labels,
// buttons, the hints of fields, tooltips, painted single-line texts, group headers, and the
// cards, which tell the language they were last drawn in.
QStringList formerTextsShown(const QWidget *root, const QString &former, const QString &now)
{
    const QSet<QString> stale = formerTexts(former, now);
    QStringList left;
    const auto check = [&](const QWidget *widget, const QString &text) {
        if (isFormer(text, stale, former != u"en"))
            left << QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
    };
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            check(widget, label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(widget, button->text());
        else if (auto *field = qobject_cast<const QLineEdit *>(widget))
            check(widget, field->placeholderText());
        else if (auto *elided = qobject_cast<const ElidedLabel *>(widget))
            check(widget, elided->text());
        else if (auto *header = qobject_cast<const CardGroupHeader *>(widget))
            check(widget, header->title());
        check(widget, widget->toolTip());
        const auto *tweak = qobject_cast<const TweakCard *>(widget);
        const auto *service = qobject_cast<const ServiceCard *>(widget);
        const QString drawnIn = tweak ? tweak->language() : service ? service->language() : now;
        if (drawnIn != now)
            left << QStringLiteral("%1 drawn in %2").arg(widget->objectName(), drawnIn);
    }
    return left;
}

// One line for each widget in sight under `root` whose text is not in the language's font
// families; icons keep the font they are drawn with.
QStringList widgetsInAnotherFont(const QWidget *root, const QString &language)
{
    const QStringList families = uiFontFamilies(language);
    QStringList other;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root) || widget->property(kIconFontProperty).toBool())
            continue;
        if (widget->font().families() != families)
            other << QStringLiteral("%1 %2 in %3")
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                             widget->objectName(),
                             widget->font().families().join(QStringLiteral(", ")));
    }
    return other;
}

// One line for each pair of widgets in one layout (its rows and the rows inside them) that
// lie over one another.
QStringList overlappingNeighbours(const QWidget *root)
{
    QStringList overlaps;
    QList<const QWidget *> holders { root };
    holders += root->findChildren<const QWidget *>();
    for (const QWidget *holder : std::as_const(holders)) {
        if (!holder->layout() || !holder->isVisibleTo(root))
            continue;
        QList<const QWidget *> neighbours;
        QList<const QLayout *> layouts { holder->layout() };
        while (!layouts.isEmpty()) {
            const QLayout *layout = layouts.takeFirst();
            for (int i = 0; i < layout->count(); ++i) {
                QLayoutItem *item = layout->itemAt(i);
                if (item->layout())
                    layouts << item->layout();
                else if (const QWidget *widget = item->widget();
                         widget && widget->isVisibleTo(root) && !widget->size().isEmpty())
                    neighbours << widget;
            }
        }
        for (qsizetype i = 0; i < neighbours.size(); ++i) {
            for (qsizetype j = i + 1; j < neighbours.size(); ++j) {
                if (neighbours.at(i)->geometry().intersects(neighbours.at(j)->geometry()))
                    overlaps << QStringLiteral("%1 and %2 in %3")
                                    .arg(neighbours.at(i)->objectName(),
                                        neighbours.at(j)->objectName(), holder->objectName());
            }
        }
    }
    return overlaps;
}

// One line for each text in sight under `root` that its widget is too narrow for: a label or
// button narrower than its text needs, or a plain label whose text leaves its contents.
QStringList squeezedTexts(const QWidget *root)
{
    QStringList squeezed;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(root))
            continue;
        const auto *label = qobject_cast<const QLabel *>(widget);
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        const QString text = label ? label->text() : button ? button->text() : QString();
        if (text.isEmpty() || widget->property(kIconFontProperty).toBool())
            continue; // icons keep the size they were given
        const bool plain = label
            && (label->textFormat() == Qt::PlainText
                || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text)));
        if (widget->width() < widget->minimumSizeHint().width()
            || (plain && !label->contentsRect().contains(textRectOf(label))))
            squeezed << QStringLiteral("%1 \"%2\" %3 wide, needs %4")
                            .arg(widget->objectName(), text)
                            .arg(widget->width())
                            .arg(widget->minimumSizeHint().width());
    }
    return squeezed;
}

// Counts the paints each widget of the application gets while it filters its events.
class PaintCounter : public QObject
{
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    void clear() { m_paints.clear(); }
    // One line for each widget under `root` painted more than once.
    QStringList paintedAgain(const QWidget *root) const
    {
        QStringList again;
        for (auto it = m_paints.cbegin(); it != m_paints.cend(); ++it) {
            const QWidget *widget = it.key();
            if (it.value() > 1 && (widget == root || root->isAncestorOf(widget)))
                again << QStringLiteral("%1 %2 (%3 paints)")
                             .arg(QString::fromLatin1(widget->metaObject()->className()),
                                 widget->objectName())
                             .arg(it.value());
        }
        return again;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++m_paints[static_cast<QWidget *>(watched)];
        return false;
    }

private:
    QHash<const QWidget *, int> m_paints;
};

const QStringList kSwitches { QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh"),
    QStringLiteral("ko"), QStringLiteral("en") };

} // namespace

class LanguageSwitchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { setCurrentLanguage(QStringLiteral("ko")); }
    void cleanupTestCase() { setCurrentLanguage(QStringLiteral("ko")); }

    void eachPageFollowsASwitchAtOnce_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("home") << 0;
        QTest::newRow("optimizer") << 1;
        QTest::newRow("cleaner") << 2;
        QTest::newRow("network") << 3;
        QTest::newRow("services") << 4;
    }
    void eachPageFollowsASwitchAtOnce()
    {
        QFETCH(int, page);
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        QVERIFY(showPage(app, page));
        for (const QString &language : kSwitches) {
            const QString former = currentLanguage();
            applyLanguageChoice(language);
            settle();
            const QString switched
                = former + QStringLiteral(" -> ") + language + QStringLiteral(": ");
            const QStringList left = formerTextsShown(app.window(), former, language);
            QVERIFY2(left.isEmpty(), qPrintable(switched + left.join(QStringLiteral("; "))));
            const QStringList over = overlappingNeighbours(app.window());
            QVERIFY2(over.isEmpty(), qPrintable(switched + over.join(QStringLiteral("; "))));
            const QStringList squeezed = squeezedTexts(app.window());
            QVERIFY2(
                squeezed.isEmpty(), qPrintable(switched + squeezed.join(QStringLiteral("; "))));
            const QStringList otherFont = widgetsInAnotherFont(app.window(), language);
            QVERIFY2(
                otherFont.isEmpty(), qPrintable(switched + otherFont.join(QStringLiteral("; "))));
        }
    }

    // The re-scan button takes another look while the scan runs, and keeps following the
    // language's font after it.
    void theRescanButtonFollowsASwitchAfterARescan()
    {
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        auto *rescan = app.window()->findChild<QPushButton *>(QStringLiteral("rescanButton"));
        QVERIFY(rescan);
        for (const QString &language : kSwitches) {
            QCoro::Task<> scan = app.state()->rescanAll();
            QTRY_VERIFY_WITH_TIMEOUT(!app.state()->rescanRunning, 10000);
            settle();
            applyLanguageChoice(language);
            settle();
            QCOMPARE(rescan->font().families(), uiFontFamilies(language));
        }
    }

    // A chip chosen after a switch takes another look, and the next switch still gives it
    // the new language's font: the network page's filters, the cleaner's scan modes.
    void aChipChosenAfterASwitchFollowsTheNextOne_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("chipNames");
        QTest::newRow("network filters") << 3 << QStringList { QStringLiteral("netChip") };
        QTest::newRow("cleaner modes")
            << 2
            << QStringList { QStringLiteral("modeAdvancedChip"), QStringLiteral("modeNormalChip") };
    }
    void aChipChosenAfterASwitchFollowsTheNextOne()
    {
        QFETCH(int, page);
        QFETCH(QStringList, chipNames);
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        QVERIFY(showPage(app, page));
        QList<QPushButton *> chips;
        for (const QString &name : std::as_const(chipNames))
            chips += app.window()->findChildren<QPushButton *>(name);
        QVERIFY(chips.size() >= 2);
        for (int i = 1; i < kSwitches.size(); ++i) {
            applyLanguageChoice(kSwitches.at(i - 1));
            settle();
            QTest::mouseClick(chips.at(i % chips.size()), Qt::LeftButton);
            settle();
            applyLanguageChoice(kSwitches.at(i));
            settle();
            const QStringList otherFont = widgetsInAnotherFont(app.window(), kSwitches.at(i));
            QVERIFY2(otherFont.isEmpty(), qPrintable(otherFont.join(QStringLiteral("; "))));
        }
    }

    // The switch lays the window out for the new texts before it paints it: no widget is
    // painted a second time because a size changed after the first paint. The frame around
    // every page; the whole window on the pages that hold no lists.
    void aSwitchPaintsOnce_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("home") << 0 << true;
        QTest::newRow("cleaner") << 2 << true;
        QTest::newRow("frame of the optimizer") << 1 << false;
        QTest::newRow("frame of the network page") << 3 << false;
        QTest::newRow("frame of the services page") << 4 << false;
    }
    void aSwitchPaintsOnce()
    {
        QFETCH(int, page);
        QFETCH(bool, wholeWindow);
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        QVERIFY(showPage(app, page));
        QTest::qWait(200); // the side navigation's fade to the page shown
        QList<const QWidget *> checked { app.window() };
        if (!wholeWindow) {
            checked.clear();
            for (const char *frame : { "titleBar", "sideNav", "statusBar" })
                checked << app.window()->findChild<QWidget *>(QLatin1String(frame));
            QVERIFY(!checked.contains(nullptr));
        }
        PaintCounter paints;
        for (const QString &language : kSwitches) {
            const QString former = currentLanguage();
            paints.clear();
            applyLanguageChoice(language);
            settle();
            QStringList again;
            for (const QWidget *root : std::as_const(checked))
                again += paints.paintedAgain(root);
            QVERIFY2(again.isEmpty(),
                qPrintable(former + QStringLiteral(" -> ") + language + QStringLiteral(": ")
                    + again.join(QStringLiteral("; "))));
        }
    }

    void openDialogsFollowASwitch_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings") << "settings";
        QTest::newRow("setting details") << "details";
        QTest::newRow("recommendations") << "recommendations";
        QTest::newRow("usage guide") << "guide";
        QTest::newRow("preinstalled apps removal") << "bloatware";
    }
    void openDialogsFollowASwitch()
    {
        QFETCH(QString, dialog);
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        ModalOverlay *overlay = nullptr;
        ServiceItemPtr service;
        if (dialog == u"settings") {
            overlay = showSettingsDialog(app.window());
        } else if (dialog == u"details") {
            QVERIFY(showPage(app, 4));
            ServiceCard *card = app.page<ServicesPage>()->listedCards().value(0);
            QVERIFY(card);
            service = card->item();
            QTest::mouseClick(card->infoButton(), Qt::LeftButton);
            overlay = ModalOverlay::topmost(app.window());
        } else if (dialog == u"recommendations") {
            overlay = showRecommendationDialog(*app.state(), app.window());
        } else if (dialog == u"guide") {
            overlay = showUsageGuide(app.window());
        } else {
            overlay = openBloatwareConfirmation(app.window());
        }
        QVERIFY(overlay);
        for (const QString &language : kSwitches) {
            const QString former = currentLanguage();
            applyLanguageChoice(language);
            settle();
            QWidget *panel = overlay->panel();
            const QString switched
                = former + QStringLiteral(" -> ") + language + QStringLiteral(": ");
            const QStringList left = formerTextsShown(panel, former, language);
            QVERIFY2(left.isEmpty(), qPrintable(switched + left.join(QStringLiteral("; "))));
            const QStringList over = overlappingNeighbours(panel);
            QVERIFY2(over.isEmpty(), qPrintable(switched + over.join(QStringLiteral("; "))));
            const QStringList squeezed = squeezedTexts(panel);
            QVERIFY2(
                squeezed.isEmpty(), qPrintable(switched + squeezed.join(QStringLiteral("; "))));
            QVERIFY(overlay->rect().contains(panel->geometry()));
            if (!service)
                continue;
            // The details dialog's own texts: the setting's, then the fixed ones.
            const SettingDetails details = serviceDetails(*service, language);
            QCOMPARE(panel->findChild<ElidedLabel *>(QStringLiteral("detailsTitle"))->text(),
                service->localizedName(language));
            QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("whatSectionBody"))->text(),
                details.what);
            QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("whatSectionHeading"))->text(),
                settingDetailsHeadings(language).what);
            auto *caution = panel->findChild<QLabel *>(QStringLiteral("cautionSectionBody"));
            QCOMPARE(caution ? caution->text() : QString(), details.caution);
        }
    }

    // A toggle started before a switch reports after it: its toast speaks the new language.
    void aToastAfterASwitchSpeaksTheNewLanguage()
    {
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        QVERIFY(showPage(app, 1));
        TweakItemPtr tweak;
        for (const TweakItemPtr &item : std::as_const(app.state()->tweaks)) {
            if (item->id == u"game_mode")
                tweak = item;
        }
        QVERIFY(tweak);
        app.runner.holdAnswers();
        QCoro::Task<> toggle = app.state()->toggleTweak(tweak, true);
        applyLanguageChoice(QStringLiteral("ja"));
        app.runner.release();
        ToastHost *toast = app.window()->toastHost();
        QTRY_VERIFY(!tweak->isBusy && toast->isShowing());
        const QString word
            = tweak->isApplied ? translate("opt_applied") : translate("opt_change_failed");
        QCOMPARE(toast->message(), tweak->localizedTitle(QStringLiteral("ja")) + u' ' + word);
    }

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

    void cardTitleLinesFollowANewFontAlone_data()
    {
        QTest::addColumn<int>("page");
        QTest::addRow("services") << 4;
        QTest::addRow("optimizer") << 1;
    }
    void cardTitleLinesFollowANewFontAlone()
    {
        QFETCH(int, page);
        setCurrentLanguage(QStringLiteral("en")); // texts in the faces set below
        SwitchingApp app;
        QTRY_VERIFY_WITH_TIMEOUT(app.loaded(), 10000);
        // Wide enough for every text on one line, and two faces of one height: the cards keep
        // their heights, so their list does not resize them, and their title lines still move.
        app.root->resize(2600, 780);
        QVERIFY(showPage(app, page));
        QFont font = app.root->font();
        font.setFamilies({ QStringLiteral("DejaVu Sans") });
        app.root->setFont(font);
        settle();
        const QList<TitleLine> before = titleLinesInView(app);
        const auto cardHeights = [&app] {
            QList<int> heights;
            for (const QWidget *card :
                app.window()->currentPage()->findChildren<QWidget *>(QStringLiteral("tweakCard")))
                heights << card->height();
            for (const QWidget *card :
                app.window()->currentPage()->findChildren<QWidget *>(QStringLiteral("serviceCard")))
                heights << card->height();
            return heights;
        };
        const QList<int> heights = cardHeights();

        font.setFamilies({ QStringLiteral("DejaVu Sans Condensed") });
        app.root->setFont(font);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(cardHeights(), heights);
        const QList<TitleLine> after = titleLinesInView(app);
        QCOMPARE(after.size(), before.size());
        QVERIFY(!after.isEmpty());
        for (qsizetype i = 0; i < after.size(); ++i) {
            QVERIFY(after.at(i).title.width() < before.at(i).title.width());
            const QString why = misplaced(after.at(i));
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "test_language_switch.moc"
