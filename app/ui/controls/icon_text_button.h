#pragma once

#include <QPushButton>

class QLabel;

namespace kelbrin {

class BusySpinner;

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

} // namespace kelbrin
