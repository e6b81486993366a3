#pragma once

#include <QAbstractButton>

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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont chipFont() const;

    Look m_look;
    bool m_selected = false;
};

} // namespace kelbrin
