#pragma once

#include <QAbstractButton>
#include <QColor>

namespace kelbrin {

// A pill-shaped choice: the page's status and category chips and the card's thermal chips.
class ChipButton : public QAbstractButton
{
    Q_OBJECT
public:
    // status: no fill or border unless selected; category: dark fill and border unless
    // selected; thermal: a smaller chip with a dark border unless selected.
    enum class Look { status, category, thermal };

    ChipButton(Look look, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The colour that lies under the chip, where its owner knows it is one colour: the chip's
    // shape is then painted once for each look, state and size, and copied.
    void setBackdrop(const QColor &backdrop) { m_backdrop = backdrop; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont chipFont(bool bold) const;
    void paintShape(QPainter &painter) const;

    Look m_look;
    bool m_selected = false;
    QColor m_backdrop; // invalid: not known
};

} // namespace kelbrin
