// The usage guide: the program's five areas in five steps.
#pragma once

#include <QList>
#include <QString>
#include <string_view>

class QWidget;

namespace kelbrin {

class ModalOverlay;

struct UsageGuideStep {
    QString icon;
    std::string_view titleKey;
    std::string_view descKey;
};

// The five steps, in order; built anew each time the guide opens.
QList<UsageGuideStep> usageGuideSteps();

// Opens the guide over the window of `context` and returns at once.
ModalOverlay *showUsageGuide(QWidget *context);

} // namespace kelbrin
