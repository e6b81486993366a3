#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kelbrin {

class WindowManager;

// The custom title bar: icon, title, language chip, minimise and close. A press and move
// anywhere on it drags the window (not while it is full screen).
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    TitleBar(WindowManager *windowManager, std::function<void()> onLanguageChip,
        QWidget *parent = nullptr);
    void render();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    WindowManager *m_windowManager;
    QPushButton *m_languageChip = nullptr;
    bool m_pressed = false;
};

} // namespace kelbrin
