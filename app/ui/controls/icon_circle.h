#pragma once

#include <QColor>
#include <QWidget>

namespace kelbrin {

// An icon glyph centred in a filled circle.
class IconCircle : public QWidget
{
    Q_OBJECT
public:
    IconCircle(int diameter, const QString &iconName, QWidget *parent = nullptr);
    void setColors(const QColor &fill, const QColor &glyph);
    QString iconName() const { return m_iconName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_fill;
    QColor m_glyph;
};

} // namespace kelbrin
