/*
 * Runs the event loop for a given time so a widget can finish drawing, then saves its picture,
 * prints the outcome and counts failed saves.
 */
#include "shot_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTextStream>
#include <QThread>
#include <QWidget>

namespace kelbrin {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        // The event pass and the sleep can overrun the requested time slightly; with 0 ms the loop
        // body may not run.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool ShotWriter::write(
    QWidget *widget, const QString &screen, const QString &language, int settleMs)
{
    settle(settleMs);
    const QString path
        = m_outDir.filePath(screen + QLatin1Char('-') + language + QStringLiteral(".png"));
    const bool ok = widget->grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    if (!ok)
        ++m_failures;
    return ok;
}

} // namespace kelbrin
