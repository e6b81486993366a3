// The scrolling list of the optimizer and services pages: group headers and cards, stacked at
// the list's width. Only the rows in sight are shown; the others stay as they are, hidden, so a
// long list costs little to filter, lay out and paint, and a card keeps its state while it is
// scrolled away.
#pragma once

#include <QAbstractScrollArea>
#include <QList>

namespace kelbrin {

// The header over a run of cards of one group: a tune icon, the group's title and a thin line
// filling the rest of the row; with a gap above it when it follows another group.
class CardGroupHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CardGroupHeader(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool hasGap() const { return m_gap; }
    void setGap(bool gap);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont titleFont() const;

    QString m_title;
    bool m_gap = false;
};

class CardListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 10;
    static constexpr int kBottomMargin = 20;
    static constexpr int kRightMargin = 10;

    explicit CardListView(QWidget *parent = nullptr);

    // What the list paints under its rows: the main window's content panel colour.
    static QColor background();

    // The rows, top to bottom; each must be a child of viewport(). Rows that leave the list
    // are hidden, not deleted.
    void setRows(const QList<QWidget *> &rows);
    const QList<QWidget *> &rows() const { return m_rows; }
    // Lays the rows out again, for rows whose height changed.
    void relayout();
    // Where a row starts in the list, or -1 when it is not listed.
    int rowTop(const QWidget *row) const;
    int contentHeight() const { return m_contentHeight; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void placeVisible();

    QList<QWidget *> m_rows;
    QList<int> m_tops;
    QList<int> m_heights;
    int m_contentHeight = 0;
    int m_laidOutWidth = -1;
};

} // namespace kelbrin
