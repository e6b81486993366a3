// A thin bar with a short segment sliding along it, again and again: progress without a value.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace kelbrin {

class IndeterminateBar : public QWidget
{
    Q_OBJECT
public:
    // `periodMs`: how long the segment takes to cross the bar once.
    explicit IndeterminateBar(int periodMs, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation m_slide;
};

} // namespace kelbrin
