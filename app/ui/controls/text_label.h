#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPair>

namespace kelbrin {

// The app's text label. Wrapping, it keeps the heights it measured for as long as its text,
// font and margins stay: layouts ask a wrapped label for the same widths many times over, and
// each answer of a plain label lays its whole text out again.
class TextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TextLabel(QWidget *parent = nullptr);
    explicit TextLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    // What the height of a wrapped label at a width follows.
    struct MeasuredFor {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        bool operator==(const MeasuredFor &) const = default;
    };

    mutable MeasuredFor m_measuredFor;
    mutable QList<QPair<int, int>> m_heights; // (width, height), most recent first
};

} // namespace kelbrin
