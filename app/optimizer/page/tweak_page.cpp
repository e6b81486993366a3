#include "tweak_page.h"

#include "controls/busy_spinner.h"
#include "dialogs/dialog_parts.h"
#include "icons/material_icon.h"
#include "page_controls.h"
#include "state/main_window_state.h"
#include "texts/ui_texts.h"
#include "theme.h"
#include "tweak_list_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

const QStringList kStatusValues { QStringLiteral("all"), QStringLiteral("enabled"),
    QStringLiteral("disabled") };

const QList<OptCategory> kCategories { OptCategory::all, OptCategory::power, OptCategory::memory,
    OptCategory::input, OptCategory::apps, OptCategory::privacy, OptCategory::visual,
    OptCategory::fix };

// How many new cards one pass of the list makes: each pass paints its new cards before the
// next one starts, and the first paint of a card's text is what costs.
constexpr int kCardsPerPass = 3;

QCoro::Task<> nothingToDo()
{
    co_return;
}

QString pageStyleSheet()
{
    return tweakCardStyleSheet()
        + QStringLiteral(
            "QLabel#optTitle { color: white; font-size: 20px; font-weight: 700;"
            " background: transparent; }"
            "QLabel#optDescription { color: #9490A5; font-size: 12px; background: transparent; }"
            "QLabel#optRocket { color: #C084FC; background: rgba(165, 98, 255, 40);"
            " border-radius: 12px; }"
            "QToolButton#optRefresh { color: #C084FC; background: #1C192A;"
            " border: 1px solid #2B263E; border-radius: 10px; padding: 6px; }"
            "QToolButton#optRefresh:hover { border-color: #A562FF; }"
            "QToolButton#optRefresh:disabled { color: #4A4460; }"
            "QFrame#optSearch { background: #1C192A; border: 1px solid #2B263E;"
            " border-radius: 12px; }"
            "QLineEdit#optSearchField { background: transparent; border: none; color: white;"
            " font-size: 13px; selection-background-color: #A562FF; }"
            "QLabel#optSearchIcon { color: #9490A5; background: transparent; }"
            "QToolButton#optClearSearch { color: #9490A5; background: transparent; border: none; }"
            "QToolButton#optClearSearch:hover { color: white; }"
            "QLabel#optEmpty { color: #9490A5; font-size: 13px; background: transparent; }");
}

QLabel *namedLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *iconLabel(const QString &objectName, QStringView icon, int pixelSize, QWidget *parent)
{
    QLabel *label = namedLabel(objectName, parent);
    setIconFont(label, pixelSize);
    label->setText(materialIcon(icon));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TweakPage::TweakPage(MainWindowState *state, std::shared_ptr<CardClock> clock, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_clock(std::move(clock))
    , m_nextPass(this, [this] {
        if (m_state && m_shown)
            renderList(m_shown->language);
    })
{
    setObjectName(QStringLiteral("page-optimizer"));
    setStyleSheet(pageStyleSheet());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 0);
    column->setSpacing(14);
    buildHeader(column);
    buildFilters(column);
    buildBody(column);
}

TweakPage::~TweakPage() = default;

// ---- Building ----

void TweakPage::buildHeader(QVBoxLayout *column)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    QLabel *rocket = iconLabel(QStringLiteral("optRocket"), u"rocket_launch", 24, this);
    rocket->setFixedSize(46, 46);
    header->addWidget(rocket);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(10);
    m_title = namedLabel(QStringLiteral("optTitle"), this);
    titleLine->addWidget(m_title);
    m_score = new ScoreBadge(this);
    m_score->setObjectName(QStringLiteral("optScore"));
    titleLine->addWidget(m_score, 0, Qt::AlignVCenter);
    titleLine->addStretch(1);
    titles->addLayout(titleLine);
    m_description = namedLabel(QStringLiteral("optDescription"), this);
    titles->addWidget(m_description);
    header->addLayout(titles, 1);

    m_refresh
        = makeIconButton(QStringLiteral("refresh"), 20, QStringLiteral("optRefresh"), {}, this);
    m_refresh->setFocusPolicy(Qt::NoFocus);
    m_refresh->setFixedSize(40, 40);
    header->addWidget(m_refresh);
    m_optimiseAll = new RunButton(QStringLiteral("flash_on"), this);
    m_optimiseAll->setObjectName(QStringLiteral("optOptimiseAll"));
    m_optimiseAll->setFocusPolicy(Qt::NoFocus);
    m_optimiseAll->setFixedHeight(40);
    header->addWidget(m_optimiseAll);
    column->addLayout(header);

    m_runningBar = new SlidingBar(this);
    m_runningBar->setObjectName(QStringLiteral("optRunningBar"));
    m_runningBar->hide();
    column->addWidget(m_runningBar);

    connect(m_refresh, &QToolButton::clicked, this, [this] {
        if (m_state && !m_state->tweaksLoading)
            m_state->reloadTweaks();
    });
    connect(m_optimiseAll, &RunButton::clicked, this, [this] {
        if (m_state && !m_state->optimiseAllRunning)
            m_state->applyAllRecommendations();
    });
}

void TweakPage::buildFilters(QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *search = new QFrame(this);
    search->setObjectName(QStringLiteral("optSearch"));
    search->setFixedHeight(40);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(12, 0, 8, 0);
    searchRow->setSpacing(8);
    searchRow->addWidget(iconLabel(QStringLiteral("optSearchIcon"), u"search", 18, search));
    m_search = new QLineEdit(search);
    m_search->setObjectName(QStringLiteral("optSearchField"));
    searchRow->addWidget(m_search, 1);
    m_clearSearch
        = makeIconButton(QStringLiteral("close"), 16, QStringLiteral("optClearSearch"), {}, search);
    m_clearSearch->setFocusPolicy(Qt::NoFocus);
    m_clearSearch->hide();
    searchRow->addWidget(m_clearSearch);
    row->addWidget(search, 1);

    for (const QString &value : kStatusValues) {
        auto *chip = new ChipButton(ChipButton::Look::status, this);
        chip->setObjectName(QStringLiteral("optStatus-") + value);
        row->addWidget(chip);
        m_statusChips << chip;
        connect(chip, &ChipButton::clicked, this, [this, value] {
            if (m_state)
                m_state->setTweakStatusFilter(value);
        });
    }
    column->addLayout(row);

    auto *chips = new QWidget;
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    for (OptCategory category : kCategories) {
        auto *chip = new ChipButton(ChipButton::Look::category, chips);
        chip->setObjectName(QStringLiteral("optCategory-") + optCategoryName(category));
        chipRow->addWidget(chip);
        m_categoryChips << chip;
        connect(chip, &ChipButton::clicked, this, [this, category] {
            if (m_state)
                m_state->setTweakCategoryFilter(category);
        });
    }
    chipRow->addStretch(1);
    // The chips scroll sideways when the row is too narrow for them.
    auto *chipArea = new QScrollArea(this);
    chipArea->setFrameShape(QFrame::NoFrame);
    chipArea->setWidgetResizable(true);
    chipArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    chipArea->viewport()->setAutoFillBackground(false);
    chips->setAutoFillBackground(false);
    chipArea->setWidget(chips);
    chipArea->setFixedHeight(38);
    column->addWidget(chipArea);

    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_state)
            m_state->setTweakSearchText(text);
    });
    connect(m_clearSearch, &QToolButton::clicked, this, [this] {
        m_search->clear();
        if (m_state)
            m_state->setTweakSearchText(QString());
    });
}

void TweakPage::buildBody(QVBoxLayout *column)
{
    m_body = new QStackedWidget(this);
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new BusySpinner(32, colors::primary, loading), 0, Qt::AlignCenter);
    m_body->addWidget(loading);

    m_empty = namedLabel(QStringLiteral("optEmpty"), nullptr);
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);

    m_list = new TweakListView;
    m_list->setObjectName(QStringLiteral("optListArea"));
    m_list->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);

    QScrollBar *bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        // Only where the user leaves the list counts, not where a rebuild moves it.
        if (m_state && !m_placingRows && m_pendingScroll < 0 && body() == Body::list)
            m_state->tweakListScroll = value;
    });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { restoreScroll(); });
}

// ---- Rendering ----

TweakFilter TweakPage::filterOf(const MainWindowState &state, const QString &language)
{
    return { state.categoryFilter, state.tweakStatusFilter, state.tweakSearchText, language };
}

TweakPage::Shown TweakPage::whatToShow(const QString &language) const
{
    Shown shown;
    shown.language = language;
    shown.loading = m_state->tweaksLoading;
    shown.optimiseAllRunning = m_state->optimiseAllRunning;
    shown.processorAt98 = m_state->processorAt98;
    shown.category = m_state->categoryFilter;
    shown.status = m_state->tweakStatusFilter;
    shown.search = m_state->tweakSearchText;
    shown.items = m_state->tweaks;
    shown.itemFlags.reserve(shown.items.size());
    for (const TweakItemPtr &item : std::as_const(shown.items))
        shown.itemFlags << quint8(
            (item->isApplied ? 1 : 0) | (item->isBusy ? 2 : 0) | (item->isLowSpecDisabled ? 4 : 0));
    return shown;
}

void TweakPage::render()
{
    if (!m_state)
        return;
    const QString language = currentLanguage();
    Shown shown = whatToShow(language);
    if (m_shown && *m_shown == shown)
        return; // a monitor tick or another page's change: nothing here moved
    m_shown = std::move(shown);
    ++m_renderCount;
    renderHeader(language);
    renderFilters(language);
    renderList(language);
}

void TweakPage::renderHeader(const QString &language)
{
    Q_UNUSED(language);
    m_title->setText(translate("opt_page_title"));
    m_description->setText(translate("opt_page_desc"));
    m_score->setScore(m_state->tweakScore(), translate("opt_pts"));
    m_refresh->setToolTip(translate("svc_refresh"));
    m_refresh->setEnabled(!m_state->tweaksLoading);
    const QString optimise = translate("nav_optimization");
    m_optimiseAll->setLabels(optimise, optimise);
    m_optimiseAll->setRunning(m_state->optimiseAllRunning);
    m_optimiseAll->setEnabled(!m_state->optimiseAllRunning);
    m_runningBar->setVisible(m_state->optimiseAllRunning);
}

void TweakPage::renderFilters(const QString &language)
{
    m_search->setPlaceholderText(translate("opt_search_placeholder"));
    // Set only when the state holds another text (the clear button): typing keeps the cursor.
    if (m_search->text() != m_state->tweakSearchText)
        m_search->setText(m_state->tweakSearchText);
    m_clearSearch->setVisible(!m_state->tweakSearchText.isEmpty());

    qsizetype applied = 0;
    qsizetype pending = 0;
    for (const TweakItemPtr &item : std::as_const(m_state->tweaks)) {
        applied += item->isApplied ? 1 : 0;
        pending += isPendingTweak(*item) ? 1 : 0;
    }
    const QString counts[] = {
        translate("svc_filter_all") + QStringLiteral(" (%1)").arg(m_state->tweaks.size()),
        translate("svc_filter_enabled") + QStringLiteral(" (%1)").arg(applied),
        translate("svc_filter_disabled") + QStringLiteral(" (%1)").arg(pending),
    };
    for (qsizetype i = 0; i < m_statusChips.size(); ++i) {
        m_statusChips[i]->setText(counts[i]);
        m_statusChips[i]->setSelected(m_state->tweakStatusFilter == kStatusValues[i]);
    }
    for (qsizetype i = 0; i < m_categoryChips.size(); ++i) {
        m_categoryChips[i]->setText(optCategoryLabel(kCategories[i], language));
        m_categoryChips[i]->setSelected(m_state->categoryFilter == kCategories[i]);
    }
}

TweakCardActions TweakPage::actionsFor(const TweakItemPtr &item, const QString &language) const
{
    const QPointer<MainWindowState> state = m_state;
    TweakCardActions actions;
    actions.onToggle = [state, item, language](bool wanted) {
        return state ? state->toggleTweak(item, wanted, language) : nothingToDo();
    };
    actions.onRun = [state, item, language] {
        return state ? state->runOneShotTweak(item, language) : nothingToDo();
    };
    actions.onThermalMode = [state](bool limitTo98) {
        return state ? state->applyThermalMode(limitTo98) : nothingToDo();
    };
    return actions;
}

QWidget *TweakPage::groupHeader(const TweakListRow &row, const QString &language)
{
    auto *header = static_cast<TweakGroupHeader *>(m_headers.value(row.key));
    if (!header) {
        header = new TweakGroupHeader(m_list->viewport());
        header->hide();
        m_headers.insert(row.key, header);
    }
    header->setTitle(tweakGroupTitle(*row.item, language));
    header->setGap(row.gapBefore);
    return header;
}

void TweakPage::clearList()
{
    for (TweakCard *card : std::as_const(m_cards)) {
        card->retire();
        card->deleteLater(); // its own signal may still be on the stack
    }
    m_cards.clear();
    m_placingRows = true;
    m_list->setRows({});
    m_placingRows = false;
    qDeleteAll(m_headers);
    m_headers.clear();
}

void TweakPage::renderList(const QString &language)
{
    if (m_state->tweaksLoading) {
        // A reload or scan shows the spinner; the cards built after it are new.
        m_body->setCurrentIndex(int(Body::loading));
        clearList();
        return;
    }
    const TweakList filtered = filterTweaks(m_state->tweaks, filterOf(*m_state, language));

    // Cards whose tweak left the list (a scan built a new one) go; the others stay, listed or not.
    QSet<const TweakItem *> inList;
    for (const TweakItemPtr &item : std::as_const(m_state->tweaks))
        inList.insert(item.get());
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (!inList.contains(it.value()->item().get())) {
            it.value()->retire();
            it.value()->deleteLater();
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }

    // New cards are made a few at a time, in passes of the event loop that follow each other,
    // so a first build never holds the screen up.
    int made = 0;

    bool complete = true;
    QList<QWidget *> rows;
    for (const TweakListRow &row : buildTweakRows(filtered)) {
        if (row.isHeader) {
            rows << groupHeader(row, language);
            continue;
        }
        TweakCard *card = m_cards.value(row.key);
        if (!card) {
            if (made >= kCardsPerPass) {
                complete = false;
                break;
            }
            card = new TweakCard(row.item, m_clock, m_list->viewport());
            card->hide();
            m_cards.insert(row.key, card);
            ++made;
        }
        card->render(language, m_state->processorAt98, actionsFor(row.item, language));
        rows << card;
    }

    if (!complete && !rows.isEmpty() && !qobject_cast<TweakCard *>(rows.constLast()))
        rows.removeLast(); // no header without its cards
    m_placingRows = true;
    m_list->setRows(rows);
    m_placingRows = false;
    if (!complete)
        m_nextPass.request();
    if (filtered.isEmpty()) {
        m_empty->setText(translate("svc_no_result"));
        m_body->setCurrentIndex(int(Body::empty));
    } else if (m_body->currentIndex() != int(Body::list)) {
        m_pendingScroll = m_state->tweakListScroll;
        m_body->setCurrentIndex(int(Body::list));
        restoreScroll();
    }
}

void TweakPage::restoreScroll()
{
    if (m_pendingScroll < 0 || body() != Body::list)
        return;
    QScrollBar *bar = m_list->verticalScrollBar();
    bar->setValue(qMin(m_pendingScroll, bar->maximum()));
    if (bar->maximum() >= m_pendingScroll)
        m_pendingScroll = -1;
}

// ---- Parts ----

TweakPage::Body TweakPage::body() const
{
    return Body(m_body->currentIndex());
}

ChipButton *TweakPage::statusChip(const QString &value) const
{
    const qsizetype index = kStatusValues.indexOf(value);
    return index < 0 ? nullptr : m_statusChips.at(index);
}

ChipButton *TweakPage::categoryChip(OptCategory category) const
{
    const qsizetype index = kCategories.indexOf(category);
    return index < 0 ? nullptr : m_categoryChips.at(index);
}

bool TweakPage::isComplete() const
{
    return !m_nextPass.isPending();
}

TweakCard *TweakPage::card(const QString &id) const
{
    TweakCard *card = m_cards.value(id);
    return card && m_list->rows().contains(card) ? card : nullptr;
}

QList<QWidget *> TweakPage::listedRows() const
{
    return m_list->rows();
}

} // namespace kelbrin
