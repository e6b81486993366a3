// What the pages with a searchable list of cards share (the optimizer and services pages): the
// title block, the refresh button, the search box, a row that scrolls sideways, and the body
// that shows a spinner, a text for an empty list, or the list. Object names start with the
// page's prefix ("opt", "svc"), which the style rules select on.
#pragma once

#include <QStackedWidget>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace kelbrin {

class ScoreBadge;
class CardListView;

// A label that shows one glyph of the icon font, centred.
QLabel *iconLabel(const QString &objectName, QStringView icon, int pixelSize, QWidget *parent);

// The style rules of the parts below for a page whose object names start with `prefix`.
QString listPageStyleSheet(const QString &prefix);

struct PageTitle {
    QLabel *title = nullptr;
    ScoreBadge *score = nullptr;
    QLabel *description = nullptr;
};
// Adds the icon tile to `header`, then the title with its score badge over the description.
PageTitle addPageTitle(QHBoxLayout *header, const QString &prefix, QStringView icon, QWidget *page);

// The framed refresh icon of a page's header.
QToolButton *makeRefreshButton(const QString &prefix, QWidget *parent);

struct SearchBox {
    QFrame *frame = nullptr;
    QLineEdit *field = nullptr;
    QToolButton *clear = nullptr; // hidden; the page shows it while there is text
};
SearchBox makeSearchBox(const QString &prefix, QWidget *page);

// Holds `content` in a row of a fixed height that takes the content's width and scrolls
// sideways when the page is too narrow for it.
QScrollArea *sidewaysArea(QWidget *content, int height, QWidget *parent);

// A list page's body: a spinner while loading, a centred text when nothing is listed, or the
// list. It reports where the user leaves the list, and brings the list back there when it is
// shown again.
class CardListBody : public QStackedWidget
{
    Q_OBJECT
public:
    enum class Shows { loading, empty, list };

    // `onScrolled` gets each position the user scrolls to, never one that a rebuild causes.
    CardListBody(
        const QString &prefix, std::function<void(int)> onScrolled, QWidget *parent = nullptr);

    CardListView *list() const { return m_list; }
    QLabel *emptyLabel() const { return m_empty; }
    Shows shows() const { return Shows(currentIndex()); }

    void showLoading();
    void showEmpty(const QString &text);
    // Shows the list. When it was not shown, it scrolls to `savedScroll` as soon as its rows
    // reach that far.
    void showList(int savedScroll);
    // Lists `rows`; the move this causes is not taken for the user's.
    void setRows(const QList<QWidget *> &rows);

private:
    void restoreScroll();

    CardListView *m_list = nullptr;
    QLabel *m_empty = nullptr;
    std::function<void(int)> m_onScrolled;
    bool m_placingRows = false;
    int m_pendingScroll = -1;
};

} // namespace kelbrin
