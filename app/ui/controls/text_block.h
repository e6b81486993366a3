#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace kelbrin {

// The advance of a one-line text in a font, as QFontMetrics gives it, kept for the texts
// measured last: a label that every card of a list shows alike is shaped once, not once a card.
int rememberedAdvance(const QFont &font, const QString &text);

// `base` at a whole size in pixels, bold or not, as pixelFont() makes it, but one font shared
// by every widget that asks for it: Qt then finds the font's glyphs for them once, where each
// font made anew looks them up again.
QFont rememberedPixelFont(const QFont &base, int pixels, bool bold);

// Plain text wrapped at word boundaries and laid out once per width: a list of many cards
// relays itself often, and the text never changes then. The heights it measured stay known for
// its last few texts and fonts as well: a card that shows a text again, as after a switch back
// to a language, knows its height without shaping the text, which only drawing it needs.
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
    struct Measured {
        QString text;
        QFont font;
        int width = 0;
        int height = 0;
    };

    void layoutFor(int width) const;

    QString m_text;
    QFont m_font;
    mutable std::unique_ptr<QTextLayout> m_layout;
    mutable int m_layoutWidth = -1;
    mutable int m_layoutHeight = 0;
    mutable QList<Measured> m_measured; // most recently used first
};

} // namespace kelbrin
