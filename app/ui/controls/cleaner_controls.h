// Small widgets of the cleaner page: a one-line label that ends in an ellipsis, a button with
// an icon or a spinner before its text, the cards' checkbox, the busy card's sliding bar and
// the icon in its circle.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPushButton>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;

namespace kelbrin {

class BusySpinner;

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

// A button whose content is an icon glyph (or, while busy, a small spinner) and a label.
class IconTextButton : public QPushButton
{
    Q_OBJECT
public:
    enum class Look {
        Filled, // the accent fill, white text
        Outlined, // a dark surface with a thin border
        Plain, // text only, for buttons inside a panel
    };

    IconTextButton(Look look, const QString &iconName, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;
    // No glyph when empty.
    void setIconName(const QString &iconName);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel *m_icon;
    BusySpinner *m_spinner;
    QLabel *m_text;
    bool m_busy = false;
};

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
