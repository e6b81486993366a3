// The optimizer page: header with the tweak score, refresh and optimise-all, the search box
// and the status and category chips over the list of tweak cards under their group headers.
#pragma once

#include "tweak_card.h"
#include "tweak_filter.h"
#include "ui/cards/next_pass.h"
#include "ui/lists/list_page_parts.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace kelbrin {

class ChipButton;
class IndeterminateBar;
class MainWindowState;
class RunButton;
class ScoreBadge;
class CardListView;

class TweakPage : public QWidget
{
    Q_OBJECT
public:
    TweakPage(MainWindowState *state, std::shared_ptr<CardClock> clock = systemCardClock(),
        QWidget *parent = nullptr);
    ~TweakPage() override;

    // Brings the page up to date with the state; returns at once when nothing it shows
    // changed (another page's change, a language-neutral rebuild).
    void render();

    // The filter of the state's fields in a language.
    static TweakFilter filterOf(const MainWindowState &state, const QString &language);

    // The parts, as shown.
    ScoreBadge *scoreBadge() const { return m_score; }
    QToolButton *refreshButton() const { return m_refresh; }
    RunButton *optimiseAllButton() const { return m_optimiseAll; }
    IndeterminateBar *runningBar() const { return m_runningBar; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearSearchButton() const { return m_clearSearch; }
    ChipButton *statusChip(const QString &value) const;
    ChipButton *categoryChip(OptCategory category) const;
    CardListView *listArea() const { return m_list; }
    // What the body shows: the spinner, the no-result text or the list.
    using Body = CardListBody::Shows;
    Body body() const;
    QLabel *emptyLabel() const { return m_body->emptyLabel(); }
    // False while cards of the listed tweaks are still being made, a few in each pass of the
    // event loop.
    bool isComplete() const;
    // The card of a tweak id while it is listed, else null.
    TweakCard *card(const QString &id) const;
    // The listed rows, top to bottom: group headers and cards.
    QList<QWidget *> listedRows() const;
    // How many times the page has rebuilt what it shows (the skipped renders do not count).
    int renderCount() const { return m_renderCount; }

private:
    struct Shown {
        QString language;
        bool loading = false;
        bool optimiseAllRunning = false;
        bool processorAt98 = false;
        OptCategory category = OptCategory::all;
        QString status;
        QString search;
        TweakList items;
        QList<quint8> itemFlags;
        bool operator==(const Shown &) const = default;
    };
    Shown whatToShow(const QString &language) const;

    void buildHeader(QVBoxLayout *column);
    void buildFilters(QVBoxLayout *column);
    void buildBody(QVBoxLayout *column);
    void renderHeader(const QString &language);
    void renderFilters(const QString &language);
    void renderList(const QString &language);
    void clearList();
    TweakCardActions actionsFor(const TweakItemPtr &item) const;
    QWidget *groupHeader(const TweakListRow &row, const QString &language);

    QPointer<MainWindowState> m_state;
    std::shared_ptr<CardClock> m_clock;
    std::optional<Shown> m_shown;
    int m_renderCount = 0;

    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    ScoreBadge *m_score = nullptr;
    QToolButton *m_refresh = nullptr;
    RunButton *m_optimiseAll = nullptr;
    IndeterminateBar *m_runningBar = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clearSearch = nullptr;
    QList<ChipButton *> m_statusChips;
    QList<ChipButton *> m_categoryChips;
    CardListBody *m_body = nullptr;
    CardListView *m_list = nullptr; // the body's list
    QHash<QString, TweakCard *> m_cards;
    QHash<QString, QWidget *> m_headers;
    NextPass m_nextPass; // made last: its work reads the members above
};

} // namespace kelbrin
