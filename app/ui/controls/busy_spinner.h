#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace kelbrin {

// An indeterminate progress spinner: an arc turning once a second.
class BusySpinner : public QWidget
{
    Q_OBJECT
public:
    explicit BusySpinner(
        int diameter = 28, QColor color = QColor(0xA5, 0x62, 0xFF), QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation m_rotation;
    QColor m_color;
};

} // namespace kelbrin
