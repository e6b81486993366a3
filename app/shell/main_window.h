#pragma once

#include "app_services.h"

#include <QWidget>
#include <functional>

namespace kelbrin {

// The main window: title bar, side navigation, pages and status bar.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(const AppServices &services, std::function<void()> onLanguageCycle,
               QWidget *parent = nullptr);

private:
    AppServices m_services;
    std::function<void()> m_onLanguageCycle;
};

} // namespace kelbrin
