#pragma once

#include "state/app_services.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace kelbrin {

// The first screen: runs the update check once while showing its progress texts, then
// asks to be replaced by the main window (unless the check handed over to an installer).
class StartupScreen : public QWidget
{
    Q_OBJECT
public:
    StartupScreen(const AppServices &services, QWidget *parent = nullptr);

    QString statusText() const { return m_statusText; }

Q_SIGNALS:
    // The update check is over, with this outcome: the main window takes this screen's place.
    void finished(kelbrin::UpdateOutcome outcome);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> runUpdateCheck();
    void setStatusText(const QString &text);

    AppServices m_services;
    QLabel *m_statusLine = nullptr;
    QString m_statusText;
    bool m_started = false;
};

} // namespace kelbrin
