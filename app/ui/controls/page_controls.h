// Small painted controls of the optimizer page and its cards.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

#include <memory>

class QPainter;
class QTextLayout;

namespace kelbrin {

class BusySpinner;

// A pill-shaped choice: the page's status and category chips and the card's thermal chips.
class ChipButton : public QAbstractButton
{
    Q_OBJECT
public:
    // status: no fill or border unless selected; category: dark fill and border unless
    // selected; thermal: a smaller chip with a dark border unless selected.
    enum class Look { status, category, thermal };

    ChipButton(Look look, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont chipFont() const;

    Look m_look;
    bool m_selected = false;
};

// Plain text wrapped at word boundaries and laid out once per width: a list of many cards
// relays itself often, and the text never changes then.
class TextBlock
{
public:
    TextBlock();
    ~TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    const QString &text() const { return m_text; }
    // True when the text or font differs from before (the height may have changed).
    bool set(const QString &text, const QFont &font);
    int heightForWidth(int width) const;
    void draw(QPainter &painter, const QPointF &topLeft, int width, const QColor &color) const;

private:
    void layoutFor(int width) const;

    QString m_text;
    QFont m_font;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = -1;
    mutable int m_layoutHeight = 0;
    mutable QList<QPair<int, int>> m_heights; // (width, height), most recent first
};

// A purple button with an icon and its label, or a small white spinner and the running
// label while its action runs: the Run button of one-shot cards, the page's optimise-all.
class RunButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RunButton(
        const QString &iconName = QStringLiteral("play_arrow"), QWidget *parent = nullptr);

    bool isRunning() const { return m_running; }
    // The labels of both states; the button keeps the width of the longer one.
    void setLabels(const QString &idle, const QString &running);
    void setRunning(bool running);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;
    void measure();

    QString m_iconName;
    QString m_idle;
    QString m_runningLabel;
    QSize m_sizeHint;
    bool m_running = false;
    BusySpinner *m_spinner = nullptr;
};

// The pill with the tweak score: a speed icon, the score and its unit, coloured by band.
class ScoreBadge : public QWidget
{
    Q_OBJECT
public:
    explicit ScoreBadge(QWidget *parent = nullptr);

    int score() const { return m_score; }
    void setScore(int score, const QString &unit);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont numberFont() const;
    QFont unitFont() const;

    int m_score = -1;
    QString m_unit;
};

} // namespace kelbrin
