#include "text_label.h"

#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QtMath>

#include <limits>

namespace kelbrin {

namespace {

constexpr qsizetype kKeptSizes = 8;
// Two texts for each of the app's four languages (a label cut to fit shows its text cut for the
// width it had and then for the width it gets): switching among them measures each text once.
constexpr qsizetype kKeptTexts = 8;
// The line width of text that does not wrap, as Qt's own text drawing gives it.
constexpr qreal kUnwrappedLineWidth = 0x01000000;
constexpr qreal kNoHeightLimit = std::numeric_limits<qreal>::max();

// Whether Qt lays the text out as this label does: left to right, with no text of several
// length variants.
bool laysOutLeftToRight(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() == 0x9c) // separates length variants
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}

// The text as Qt's text drawing lays it out: line feeds break lines, tabs and carriage returns
// are spaces.
QString layoutText(QString text)
{
    for (QChar &c : text) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    return text;
}

} // namespace

// The label's text shaped once, broken into lines for one width at a time. QTextLayout keeps
// the shaped glyphs while its cache is on, and clearLayout() drops only the lines: lines for
// another width are made from the same glyphs, where beginLayout() would shape the whole text
// again. A debug build of Qt allows new lines only after beginLayout().
class TextLabel::ShapedText
{
public:
    ShapedText(const QString &text, const QFont &font)
        : m_layout(layoutText(text), font)
        , m_leading(QFontMetricsF(font).leading())
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(Qt::LeftToRight);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
    }

    // What QFontMetrics::boundingRect(rect, flags, text) gives.
    QRect boundingRect(const QRect &rect, int flags)
    {
        const Extent extent = breakLines(lineWidthFor(rect, flags), kNoHeightLimit);
        return bounds(QRectF(rect), flags, extent).toAlignedRect();
    }

    // What QPainter::drawText(rect, flags, text) draws, in the painter's pen.
    void draw(QPainter &painter, const QRect &rect, int flags)
    {
        const QRectF r(rect);
        const Extent extent = breakLines(lineWidthFor(rect, flags), r.height());
        const QRectF textBounds = bounds(r, flags, extent);
        const bool clip = !r.contains(textBounds);
        if (clip) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
        }
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine line = m_layout.lineAt(i);
            qreal x = 0;
            if (flags & Qt::AlignRight)
                x = r.width() - line.horizontalAdvance();
            else if (flags & Qt::AlignHCenter)
                x = (r.width() - line.horizontalAdvance()) / 2;
            line.draw(&painter, QPointF(r.x() + x, textBounds.y()));
        }
        if (clip)
            painter.restore();
    }

private:
    struct Extent {
        qreal width = 0;
        qreal height = 0;
    };

    static qreal lineWidthFor(const QRect &rect, int flags)
    {
        return (flags & Qt::TextWordWrap) ? qMax<qreal>(0, rect.width()) : kUnwrappedLineWidth;
    }

    // Breaks the text into lines of the width, placed one under the other on whole pixels,
    // until they reach the height.
    Extent breakLines(qreal lineWidth, qreal heightLimit)
    {
        if (m_broken && lineWidth == m_lineWidth && heightLimit == m_heightLimit)
            return m_extent;
        static const bool reshape = QLibraryInfo::isDebugBuild();
        if (!m_broken || reshape)
            m_layout.beginLayout();
        else
            m_layout.clearLayout();
        Extent extent { 0, -m_leading };
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            line.setLineWidth(lineWidth);
            extent.height = qCeil(extent.height + m_leading);
            line.setPosition(QPointF(0, extent.height));
            extent.height += line.ascent() + line.descent();
            extent.width = qMax(extent.width, line.naturalTextWidth());
            if (extent.height >= heightLimit)
                break;
        }
        m_layout.endLayout();
        m_broken = true;
        m_lineWidth = lineWidth;
        m_heightLimit = heightLimit;
        m_extent = extent;
        return extent;
    }

    // Where the lines go in the rectangle.
    static QRectF bounds(const QRectF &r, int flags, const Extent &extent)
    {
        qreal y = 0;
        if (flags & Qt::AlignBottom)
            y = r.height() - extent.height;
        else if (flags & Qt::AlignVCenter)
            y = (r.height() - extent.height) / 2;
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - extent.width;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - extent.width) / 2;
        return { r.x() + x, r.y() + y, extent.width, extent.height };
    }

    QTextLayout m_layout;
    qreal m_leading = 0;
    bool m_broken = false;
    qreal m_lineWidth = 0;
    qreal m_heightLimit = 0;
    Extent m_extent;
};

TextLabel::TextLabel(QWidget *parent)
    : QLabel(parent)
{ }

TextLabel::TextLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

TextLabel::~TextLabel() = default;

void TextLabel::refresh() const
{
    MeasuredFor now { text(), font(), contentsMargins(), margin(), indent(), frameWidth(),
        textFlags(), minimumSize(), maximumWidth(), textFormat(), textInteractionFlags(),
        buddy() != nullptr };
    if (!m_measured.isEmpty() && m_measured.constFirst().measuredFor == now)
        return;
    for (qsizetype i = 1; i < m_measured.size(); ++i) {
        if (m_measured.at(i).measuredFor == now) {
            m_measured.move(i, 0);
            return;
        }
    }
    Measured measured { std::move(now), false, {}, nullptr };
    const MeasuredFor &shown = measured.measuredFor;
    const bool plain = shown.format == Qt::PlainText
        || (shown.format == Qt::AutoText && !Qt::mightBeRichText(shown.text));
    const bool selectable
        = shown.interaction & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Justified lines are spread by the text drawing, which this label's painting does not do.
    const bool justified = shown.flags & Qt::AlignJustify;
    measured.keepsShapedText = !shown.text.isEmpty() && plain && !selectable && !justified
        && !shown.hasBuddy && laysOutLeftToRight(shown.text);
    m_measured.prepend(std::move(measured));
    if (m_measured.size() > kKeptTexts)
        m_measured.removeLast();
}

bool TextLabel::keepsShapedText() const
{
    refresh();
    return m_measured.constFirst().keepsShapedText;
}

TextLabel::ShapedText &TextLabel::shapedText() const
{
    refresh();
    Measured &measured = m_measured.first();
    if (!measured.shaped)
        measured.shaped = std::make_shared<ShapedText>(text(), font());
    return *measured.shaped;
}

int TextLabel::textFlags() const
{
    return int(QStyle::visualAlignment(Qt::LeftToRight, alignment()))
        | (wordWrap() ? Qt::TextWordWrap : 0);
}

QSize TextLabel::sizeHint() const
{
    // Polished first: the style may set the font the text is measured in.
    ensurePolished();
    if (!keepsShapedText())
        return QLabel::sizeHint();
    return sizeForWidth(-1);
}

QSize TextLabel::minimumSizeHint() const
{
    ensurePolished();
    if (!keepsShapedText())
        return QLabel::minimumSizeHint();
    // As narrow as its longest word, as low as its text in lines that never wrap.
    QSize minimum(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    minimum.setHeight(qMin(minimum.height(), sizeForWidth(-1).height()));
    return minimum;
}

int TextLabel::heightForWidth(int width) const
{
    if (!keepsShapedText() && !wordWrap())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

QSize TextLabel::sizeForWidth(int width) const
{
    refresh();
    Measured &measured = m_measured.first();
    for (const auto &[known, size] : std::as_const(measured.sizes)) {
        if (known == width)
            return size;
    }
    const QSize size = measured.keepsShapedText ? measureForWidth(width)
                                                : QSize(-1, QLabel::heightForWidth(width));
    measured.sizes.prepend({ width, size });
    if (measured.sizes.size() > kKeptSizes)
        measured.sizes.removeLast();
    return size;
}

QSize TextLabel::measureForWidth(int width) const
{
    // QLabel's own reckoning, with the text measured from the kept shaped text.
    if (minimumWidth() > 0)
        width = qMax(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int marginsWidth = margins.left() + margins.right();
    int extraWidth = 2 * margin();
    int extraHeight = extraWidth;
    const QFontMetrics metrics = fontMetrics();
    const int flags = textFlags();
    int indentBy = indent();
    if (indentBy < 0 && frameWidth())
        indentBy = metrics.horizontalAdvance(u'x') - margin() * 2;
    if (indentBy > 0) {
        if (flags & (Qt::AlignLeft | Qt::AlignRight))
            extraWidth += indentBy;
        if (flags & (Qt::AlignTop | Qt::AlignBottom))
            extraHeight += indentBy;
    }
    // Centring would only round: the size is the same without it.
    const int measureFlags = flags & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    ShapedText &shaped = shapedText();
    const auto measure = [&](int textWidth) {
        return shaped.boundingRect(QRect(0, 0, textWidth, 2000), measureFlags);
    };

    // A wrapped text that may take any width tries a long line, then half and a quarter of
    // it while it stays within a few lines.
    const bool tryWidths = width < 0 && wordWrap();
    if (tryWidths)
        width = qMin(metrics.averageCharWidth() * 80, maximumWidth());
    else if (width < 0)
        width = 2000;
    width -= extraWidth + marginsWidth;
    QRect text = measure(width);
    if (tryWidths && text.height() < 4 * metrics.lineSpacing() && text.width() > width / 2)
        text = measure(width / 2);
    if (tryWidths && text.height() < 2 * metrics.lineSpacing() && text.width() > width / 4)
        text = measure(width / 4);
    const QSize size(text.width() + extraWidth + marginsWidth,
        text.height() + extraHeight + margins.top() + margins.bottom());
    return size.expandedTo(minimumSize());
}

QRect TextLabel::textRect() const
{
    QRect rect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indentBy = indent();
    if (indentBy < 0 && frameWidth())
        indentBy = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (indentBy > 0) {
        const int flags = textFlags();
        if (flags & Qt::AlignLeft)
            rect.setLeft(rect.left() + indentBy);
        if (flags & Qt::AlignRight)
            rect.setRight(rect.right() - indentBy);
        if (flags & Qt::AlignTop)
            rect.setTop(rect.top() + indentBy);
        if (flags & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indentBy);
    }
    return rect;
}

void TextLabel::paintEvent(QPaintEvent *event)
{
    // A disabled label's text is the style's to draw.
    if (!keepsShapedText() || !isEnabled()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    shapedText().draw(painter, textRect(), textFlags() | Qt::TextForceLeftToRight);
}

} // namespace kelbrin
