#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace kelbrin {

// An icon glyph centred in a filled circle.
class IconCircle : public QWidget
{
    Q_OBJECT
public:
    IconCircle(int diameter, const QString &iconName, QWidget *parent = nullptr);
    void setColors(const QColor &fill, const QColor &glyph);
    // The one colour that lies under the circle, where its owner knows it (a card's fill): the
    // circle is then painted once for each look and copied.
    void setBackdrop(const QColor &backdrop);
    QString iconName() const { return m_iconName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCircle(QPainter &painter) const;

    QString m_iconName;
    QColor m_fill;
    QColor m_glyph;
    QColor m_backdrop; // invalid: not known
};

} // namespace kelbrin
