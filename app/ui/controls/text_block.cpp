#include "text_block.h"

#include "control_paint.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <array>

namespace kelbrin {

int rememberedAdvance(const QFont &font, const QString &text)
{
    // Enough for the labels and titles of the lists in every language; when full, it starts
    // again, so it never grows past this.
    constexpr qsizetype kMostKept = 1024;
    static QHash<std::pair<QFont, QString>, int> advances;
    const std::pair key { font, text };
    const auto known = advances.constFind(key);
    if (known != advances.cend())
        return *known;
    if (advances.size() >= kMostKept)
        advances.clear();
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    advances.insert(key, advance);
    return advance;
}

QFont rememberedPixelFont(const QFont &base, int pixels, bool bold)
{
    // The few sizes of the lists in each language's font; when full, it starts again. The
    // last fonts asked for are compared first: the widgets of a list share their font, which
    // then compares by one pointer, where hashing it reads its whole description.
    struct Asked {
        QFont base;
        int size = 0;
        QFont font;
    };
    constexpr qsizetype kMostKept = 128;
    static QHash<std::pair<QFont, int>, QFont> fonts;
    static std::array<Asked, 8> lastAsked;
    static std::size_t nextAsked = 0;
    const int size = bold ? -pixels : pixels;
    for (const Asked &asked : lastAsked) {
        if (asked.size == size && asked.base == base)
            return asked.font;
    }
    const std::pair key { base, size };
    auto known = fonts.constFind(key);
    if (known == fonts.cend()) {
        if (fonts.size() >= kMostKept)
            fonts.clear();
        known = fonts.insert(key, pixelFont(base, pixels, bold));
    }
    lastAsked[nextAsked] = { base, size, *known };
    nextAsked = (nextAsked + 1) % lastAsked.size();
    return *known;
}

TextBlock::TextBlock() = default;
TextBlock::~TextBlock() = default;

bool TextBlock::set(const QString &text, const QFont &font)
{
    if (text == m_text && font == m_font)
        return false;
    m_text = text;
    m_font = font;
    m_layout.reset();
    m_layoutWidth = -1;
    return true;
}

void TextBlock::layoutFor(int width) const
{
    if (m_layout && width == m_layoutWidth)
        return;
    QString text = m_text;
    text.replace(u'\n', QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    qreal y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout->endLayout();
    m_layoutWidth = width;
    m_layoutHeight = qCeil(y);
}

int TextBlock::heightForWidth(int width) const
{
    // Enough for a text in each of the four languages at two widths.
    constexpr qsizetype kMostKept = 8;
    for (qsizetype i = 0; i < m_measured.size(); ++i) {
        const Measured &known = m_measured.at(i);
        if (known.width == width && known.text == m_text && known.font == m_font) {
            m_measured.move(i, 0);
            return m_measured.constFirst().height;
        }
    }
    layoutFor(width);
    m_measured.prepend({ m_text, m_font, width, m_layoutHeight });
    if (m_measured.size() > kMostKept)
        m_measured.removeLast();
    return m_layoutHeight;
}

void TextBlock::draw(
    QPainter &painter, const QPointF &topLeft, int width, const QColor &color) const
{
    if (m_text.isEmpty() || width <= 0)
        return;
    layoutFor(width);
    painter.save();
    painter.setPen(color);
    m_layout->draw(&painter, topLeft);
    painter.restore();
}

} // namespace kelbrin
