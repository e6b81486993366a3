// The services page: header with the services score, the three start counts and refresh; the
// category chips; the search box and the status segments; the list of service cards.
#pragma once

#include "service_card.h"
#include "service_filter.h"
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
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kelbrin {

class ChipButton;
class CountBadge;
class MainWindowState;
class ScoreBadge;
class CardListView;

class ServicesPage : public QWidget
{
    Q_OBJECT
public:
    ServicesPage(MainWindowState *state, std::shared_ptr<CardClock> clock = systemCardClock(),
        QWidget *parent = nullptr);
    ~ServicesPage() override;

    // Brings the page up to date with the state; returns at once when nothing it shows moved.
    void render();

    // The filter of the state's fields in a language.
    static ServiceFilter filterOf(const MainWindowState &state, const QString &language);
    // What a card's switch and chips hand to the state; both rebuild the views when done.
    static ServiceCardActions actionsFor(
        const QPointer<MainWindowState> &state, const ServiceItemPtr &item);

    // The parts, as shown.
    ScoreBadge *scoreBadge() const { return m_score; }
    CountBadge *enabledCount() const { return m_enabled; }
    CountBadge *demandCount() const { return m_demand; }
    CountBadge *disabledCount() const { return m_disabled; }
    QToolButton *refreshButton() const { return m_refresh; }
    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearSearchButton() const { return m_clearSearch; }
    ChipButton *categoryChip(ServiceCategory category) const;
    ChipButton *statusChip(const QString &value) const;
    CardListView *listView() const { return m_list; }
    using Body = CardListBody::Shows;
    Body body() const;
    QLabel *emptyLabel() const { return m_body->emptyLabel(); }
    // The card of a service while it is listed, else null.
    ServiceCard *card(const QString &serviceName) const;
    // The listed cards, top to bottom.
    QList<ServiceCard *> listedCards() const;
    // False while cards of the list are still being made, a few per pass of the event loop.
    bool isComplete() const { return !m_nextPass.isPending(); }

private:
    struct Shown {
        QString language;
        bool loading = false;
        ServiceCategory category = ServiceCategory::general;
        QString status;
        QString search;
        ServiceList items;
        QList<quint8> itemFlags;
        bool operator==(const Shown &) const = default;
    };
    Shown whatToShow(const QString &language) const;

    void buildHeader(QVBoxLayout *column);
    void buildFilters(QVBoxLayout *column);
    void buildBody(QVBoxLayout *column);
    void renderHeader();
    void renderFilters(const QString &language);
    void renderList(const QString &language);

    QPointer<MainWindowState> m_state;
    std::shared_ptr<CardClock> m_clock;
    std::optional<Shown> m_shown;

    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    ScoreBadge *m_score = nullptr;
    CountBadge *m_enabled = nullptr;
    CountBadge *m_demand = nullptr;
    CountBadge *m_disabled = nullptr;
    QToolButton *m_refresh = nullptr;
    QScrollArea *m_countsArea = nullptr;
    QList<ChipButton *> m_categoryChips;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clearSearch = nullptr;
    QList<ChipButton *> m_statusChips;
    CardListBody *m_body = nullptr;
    CardListView *m_list = nullptr;
    QHash<QString, ServiceCard *> m_cards;
    NextPass m_nextPass; // made last: its work reads the members above
};

} // namespace kelbrin
