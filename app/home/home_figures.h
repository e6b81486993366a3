// What the home page shows of the usage figures: the four status cards with their state
// thresholds, and the overview's one-decimal figures. No widgets.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace kelbrin {

class MainWindowState;

// CPU above 80 % reads high; memory and disk above 85 % read as a warning.
inline constexpr double kCpuHighPercent = 80.0;
inline constexpr double kMemoryWarningPercent = 85.0;
inline constexpr double kDiskWarningPercent = 85.0;

struct StatCardContent {
    QString title;
    QString value;
    QString stateText; // empty: no dot and no state text
    QColor stateColor; // fully transparent when there is no state
    QList<double> history;
    bool showTrend = false;

    // The strip's colour: the state colour, or light purple without a state.
    QColor lineColor() const;
};

// The four usage cards: CPU, memory, disk, network, from the state's last sample.
StatCardContent cpuCard(const MainWindowState &state);
StatCardContent memoryCard(const MainWindowState &state);
StatCardContent diskCard(const MainWindowState &state);
StatCardContent networkCard(const MainWindowState &state);

// A percentage truncated to an integer with "%" ("79%" for 79.9); one decimal ("79.9%").
QString truncatedPercent(double percent);
QString oneDecimalPercent(double percent);
// A progress bar's fraction: percent / 100 clamped to 0..1.
double barFraction(double percent);
// "7864 / 16384 MB" and "120.5GB / 476.9GB".
QString memoryFigures(qint64 usedMb, qint64 totalMb);
QString diskFigures(double usedGb, double totalGb);
// The pending count and its message: no space in Korean, one space otherwise.
QString recommendationCountMessage(int pending, const QString &language);

} // namespace kelbrin
