#pragma once

#include <QAbstractButton>

namespace kelbrin {

// The card's checkbox: a rounded square, filled in the accent colour with a check when ticked.
// A click reports the new value through toggled(); the owner shows it with setChecked.
class SelectionBox : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SelectionBox(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 22, 22 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kelbrin
