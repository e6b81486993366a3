#pragma once

#include <QDir>
#include <QString>

class QWidget;

namespace kelbrin {

// Lets pending events and animations settle, then saves the widget as NAME-LANGUAGE.png.
class ShotWriter
{
public:
    explicit ShotWriter(QDir outDir)
        : m_outDir(std::move(outDir))
    { }

    bool write(QWidget *widget, const QString &screen, const QString &language, int settleMs = 150);
    int failures() const { return m_failures; }

private:
    QDir m_outDir;
    int m_failures = 0;
};

// Runs the event loop for a while.
void settle(int ms);

} // namespace kelbrin
