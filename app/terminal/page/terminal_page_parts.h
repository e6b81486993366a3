// Two parts of the terminal page that Qt's widgets do not offer as they stand: a log layout
// with a line pitch of its own, and an input field whose hint is smaller than its text.
#pragma once

#include <QLineEdit>
#include <QPlainTextDocumentLayout>

namespace kelbrin {

// Lays out the lines of a plain-text document a fixed pitch apart, the extra space shared
// above and below each line (QPlainTextEdit itself has no line height).
class SpacedLineLayout final : public QPlainTextDocumentLayout
{
public:
    // `lineHeight`: the pitch as a multiple of the document font's pixel size.
    SpacedLineLayout(QTextDocument *document, qreal lineHeight);

    // The pitch in pixels for the document's current font.
    qreal linePitch() const;
    QRectF blockBoundingRect(const QTextBlock &block) const override;
    // Tells the views the document's size afresh. A view that lays rows out while it paints
    // does not always hear of the rows they gained, and its scroll range stops short.
    void announceDocumentSize();

private:
    qreal m_lineHeight;
};

// A single-line field that draws its hint in a font size of its own.
class HintLineEdit final : public QLineEdit
{
public:
    HintLineEdit(int hintPixelSize, const QColor &hintColor, QWidget *parent = nullptr);

    int hintPixelSize() const { return m_hintPixelSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void hideOwnHint();

    int m_hintPixelSize;
    QColor m_hintColor;
};

} // namespace kelbrin
