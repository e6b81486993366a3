#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace kelbrin {

// A widget whose content is drawn by a painter function into (0, 0, w, h); the place where
// the gauge and chart painters are shown. setPainter repaints.
class PaintBox : public QWidget
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &, const QSizeF &)>;

    explicit PaintBox(Painter painter = {}, QWidget *parent = nullptr);
    void setPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};

} // namespace kelbrin
