#include "main_window.h"

#include "title_drag_area.h"
#include "window_buttons.h"

#include <QVBoxLayout>

namespace kelbrin {

MainWindow::MainWindow(const AppServices &services, std::function<void()> onLanguageCycle,
                       QWidget *parent)
    : QWidget(parent), m_services(services), m_onLanguageCycle(std::move(onLanguageCycle))
{
    setObjectName(QStringLiteral("mainWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 6, 8, 0);
    auto *drag = new TitleDragArea(services.windowManager, this);
    drag->setFixedHeight(36);
    titleRow->addWidget(drag, 1);
    titleRow->addWidget(makeMinimizeButton(services.windowManager, this));
    titleRow->addWidget(makeCloseButton(services.windowManager, this));
    layout->addLayout(titleRow);
    layout->addStretch(1);
}

} // namespace kelbrin
