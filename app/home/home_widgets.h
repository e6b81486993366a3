// The home page's building blocks: the usage card, the tool tile, the shortcut button and the
// suggestion row. Each is built once and brought up to date by setting its properties.
#pragma once

#include "home_figures.h"
#include "state/recommendation.h"
#include "ui/controls/cached_background.h"
#include "ui/controls/text_label.h"

#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QPushButton>

#include <memory>

class QHBoxLayout;
class QTextLayout;
class QProgressBar;
class QVBoxLayout;

namespace kelbrin {

class ElidedLabel;
class PaintBox;

// A label that shows at most `lines` lines of its text, the last one cut with an ellipsis. It
// shapes its text once for each text and font, and breaks and measures it once for each number
// of lines and width asked about; what it found is kept for its last few texts and fonts, so a
// language switched back cuts the text without shaping it again.
class ClampedLabel : public TextLabel
{
    Q_OBJECT
public:
    ClampedLabel(int lines, QWidget *parent = nullptr);
    ~ClampedLabel() override;
    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }
    void setMaxLines(int lines);
    int maxLines() const { return m_lines; }
    // How many lines the whole text takes at `width`, and how tall it is shown in `lines`.
    int linesNeeded(int width) const;
    int heightOfLines(int lines, int width) const;

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the label shows in at most `lines` lines at `width`; the height once measured.
    struct Fit {
        int lines = 0;
        int width = 0;
        QString shown;
        int height = -1;
    };

    // What one whole text in one font was found to give, the most recent first.
    struct Fits {
        QString text;
        QFont font;
        QList<QPair<int, QList<QPair<int, int>>>> breaks; // (width, lines)
        QList<Fit> fits;
    };

    void elide();
    // What m_fullText in today's font was found to give.
    Fits &currentFits() const;
    // Where each line of the whole text starts at `width`, and how long it is.
    const QList<QPair<int, int>> &breaksAt(int width) const;
    Fit &fitAt(int lines, int width) const;

    int m_lines;
    QString m_fullText;
    bool m_fontChanged = false; // the text shown was cut for the former font
    // The text and font of the first of m_fits first, then those shown before them.
    mutable QList<Fits> m_fits;
    // m_fullText shaped in today's font, while it is the first of m_fits.
    mutable std::unique_ptr<QTextLayout> m_layout;
    // The heights the text shown now measured at some widths, the narrowest first.
    mutable QMap<int, int> m_heights;
};

// A card that reacts to a click anywhere on it.
class TapCard : public CachedFrame
{
    Q_OBJECT
public:
    explicit TapCard(const QString &objectName, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// One usage card: title, value with its state, and an 18 px strip with the history (or a flat
// line). setContent() only touches what changed; the strip repaints on every call.
class StatCard : public CachedFrame
{
    Q_OBJECT
public:
    explicit StatCard(const QString &objectName, QWidget *parent = nullptr);
    void setContent(const StatCardContent &content);

    QString valueText() const;
    QString stateText() const;
    bool stateShown() const;
    bool stateCut() const; // the state word does not fit and ends in an ellipsis
    const StatCardContent &content() const { return m_content; }

private:
    StatCardContent m_content;
    QLabel *m_title;
    QLabel *m_value;
    QWidget *m_dot;
    ElidedLabel *m_state;
    PaintBox *m_strip;
};

StatCard *buildStatCard(const QString &objectName, const StatCardContent &content);

// A tile of the tools grid: icon at the top, title and description at the bottom, a chevron.
// Title and description take up to two lines each, as many as the tile's height holds (the
// description gives way first).
class ToolTile : public TapCard
{
    Q_OBJECT
public:
    ToolTile(const QString &objectName, const QString &icon, QWidget *parent = nullptr);
    void setTexts(const QString &title, const QString &description);

    ClampedLabel *titleLabel() const { return m_title; }
    ClampedLabel *descriptionLabel() const { return m_description; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitTexts();

    QVBoxLayout *m_column;
    QLabel *m_glyph;
    QLabel *m_chevron;
    ClampedLabel *m_title;
    ClampedLabel *m_description;
};

ToolTile *buildToolTile(const QString &objectName, const QString &icon);

// The tools grid: rows of three tiles, each 1.95 times as wide as it is high. The grid is as
// tall as its rows, whatever the tiles' texts ask for.
class ToolGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kSpacing = 10;
    static constexpr double kTileRatio = 1.95;

    explicit ToolGrid(QWidget *parent = nullptr);
    void addTile(ToolTile *tile);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowCount() const;
    static int tileHeight(int gridWidth);

    QList<ToolTile *> m_tiles;
};

// A shortcut: the icon centred above its label. The label breaks only at spaces, so a word,
// such as a Japanese compound written without spaces, is never split; its row chooses the
// label's size (ShortcutRow).
class ShortcutButton : public TapCard
{
    Q_OBJECT
public:
    static constexpr int kLabelPixelSize = 12;
    static constexpr int kSmallestLabelPixelSize = 9;

    ShortcutButton(const QString &objectName, const QString &icon, QWidget *parent = nullptr);
    void setLabel(const QString &label);
    QString label() const { return m_text; }
    // The largest label size, kLabelPixelSize at most, at which each word fits the button.
    int fittingPixelSize() const;
    void setLabelPixelSize(int pixelSize);

Q_SIGNALS:
    void labelChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The font the label has at a size.
    QFont labelFont(int pixelSize) const;
    // What the label sets of its font itself.
    static QFont labelSize(int pixelSize);
    int labelWidth() const;
    void breakLines();

    // What the fitting size was measured for.
    struct FittedFor {
        QString text;
        int width = -1;
        QFont font;
        bool operator==(const FittedFor &) const = default;
    };

    QString m_text;
    int m_pixelSize = kLabelPixelSize;
    QLabel *m_label;
    mutable FittedFor m_fittedFor;
    mutable int m_fittingPixelSize = kLabelPixelSize;
};

ShortcutButton *buildShortcutButton(const QString &objectName, const QString &icon);

// The row of shortcuts: buttons of equal width whose labels share one size, the largest at
// which every word of the row fits its button, so that the labels sit on one baseline.
class ShortcutRow : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutRow(QWidget *parent = nullptr);
    void addButton(ShortcutButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitLabels();

    QHBoxLayout *m_layout;
    QList<ShortcutButton *> m_buttons;
};

// A push button that can be drawn at half opacity. It paints the dimming itself: an opacity
// effect set back to 1.0 in the pass that also moves the button draws it from a stale offset,
// cut off, until something else repaints it.
class DimmablePushButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dimmed = false;
};

// One suggestion: the recommendation's icon, title and description, and the apply pill. The
// pill is dimmed and inert while a recommendation run goes on.
class RecommendationRow : public CachedFrame
{
    Q_OBJECT
public:
    explicit RecommendationRow(QWidget *parent = nullptr);
    void setRecommendation(
        const Recommendation &recommendation, const QString &language, bool runRunning);

    const Recommendation &recommendation() const { return m_recommendation; }
    DimmablePushButton *applyPill() const { return m_pill; }
    QString title() const;
    QString description() const;

Q_SIGNALS:
    void applyRequested(const Recommendation &recommendation);

private:
    Recommendation m_recommendation;
    bool m_runRunning = false;
    QLabel *m_icon;
    ClampedLabel *m_title;
    ClampedLabel *m_description;
    DimmablePushButton *m_pill;
};

RecommendationRow *buildRecommendationRow(
    const Recommendation &recommendation, const QString &language, bool runRunning);

// A thin rounded progress bar in the primary colour; setFraction clamps to 0..1.
QProgressBar *makeUsageBar(const QString &objectName, QWidget *parent = nullptr);
void setBarFraction(QProgressBar *bar, double fraction);

} // namespace kelbrin
