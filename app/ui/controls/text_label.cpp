#include "text_label.h"

namespace kelbrin {

namespace {
constexpr qsizetype kKeptHeights = 6;
} // namespace

TextLabel::TextLabel(QWidget *parent)
    : QLabel(parent)
{ }

TextLabel::TextLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

int TextLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    const MeasuredFor now { text(), font(), contentsMargins(), margin(), indent() };
    if (!(now == m_measuredFor)) {
        m_measuredFor = now;
        m_heights.clear();
    }
    for (const auto &[known, height] : std::as_const(m_heights)) {
        if (known == width)
            return height;
    }
    const int height = QLabel::heightForWidth(width);
    m_heights.prepend({ width, height });
    if (m_heights.size() > kKeptHeights)
        m_heights.removeLast();
    return height;
}

} // namespace kelbrin
