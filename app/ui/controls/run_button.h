#pragma once

#include <QAbstractButton>

namespace kelbrin {

class BusySpinner;

// A purple button with an icon and its label, or a small white spinner and the running
// label while its action runs: the Run button of one-shot cards, the page's optimise-all.
class RunButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RunButton(
        const QString &iconName = QStringLiteral("play_arrow"), QWidget *parent = nullptr);

    bool isRunning() const { return m_running; }
    // The labels of both states; the button keeps the width of the longer one.
    void setLabels(const QString &idle, const QString &running);
    void setRunning(bool running);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont labelFont() const;
    // The labels are measured when the size is next asked for: a language switch sets the
    // font and the labels one after the other.
    void forgetSize();

    QString m_iconName;
    QString m_idle;
    QString m_runningLabel;
    mutable QSize m_sizeHint; // invalid until measured
    bool m_running = false;
    BusySpinner *m_spinner = nullptr;
};

} // namespace kelbrin
