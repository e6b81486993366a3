// A thin bar with a short segment sliding along it, again and again: progress without a value.
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace kelbrin {

class IndeterminateBar : public QWidget
{
    Q_OBJECT
public:
    // `periodMs`: how long the segment takes to cross the bar once; `segment`: its colour (the
    // track is a faint primary).
    IndeterminateBar(int periodMs, const QColor &segment, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_segment;
    QVariantAnimation m_slide;
};

} // namespace kelbrin
