#pragma once

#include <QColor>
#include <QWidget>

namespace kelbrin {

// One line of text in a colour, pixel size and weight; cut with an ellipsis when it does not
// fit. text() is the whole text, shownText() what fits.
class ElidedLabel : public QWidget
{
    Q_OBJECT
public:
    ElidedLabel(int pixelSize, const QColor &color, bool bold = false, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    QString shownText() const;
    void setColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
};

} // namespace kelbrin
