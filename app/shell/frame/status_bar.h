#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace kelbrin {

// The status bar: the time of the last sample, the rescan button and the version, with the
// "latest version" mark once the update check has confirmed that nothing newer exists.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    StatusBar(
        std::function<void()> onRescan, bool latestVersionConfirmed, QWidget *parent = nullptr);
    void render(const QString &lastCheckText, bool rescanRunning);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onRescan;
    QLabel *m_lastCheck = nullptr;
    QPushButton *m_rescan = nullptr;
    QLabel *m_version = nullptr;
    QWidget *m_latestMark = nullptr;
    QLabel *m_latestLabel = nullptr;
    bool m_rescanRunning = false;
    QString m_renderedLanguage; // the button is restyled only when its look changes
};

} // namespace kelbrin
