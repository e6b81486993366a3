#pragma once

#include "window_drag_area.h"

#include <functional>

class QLabel;
class QPushButton;

namespace kelbrin {

class WindowManager;

// The custom title bar: icon, title, language chip, minimise and close. A press and move
// anywhere on it drags the window (not while it is full screen).
class TitleBar : public WindowDragArea
{
    Q_OBJECT
public:
    TitleBar(WindowManager *windowManager, std::function<void()> onLanguageChip,
        QWidget *parent = nullptr);
    void render();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_languageChip = nullptr;
};

} // namespace kelbrin
