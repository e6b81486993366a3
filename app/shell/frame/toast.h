#pragma once

#include "state/toast_kind.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace kelbrin {

// The floating confirmation message: check-circle icon and bold text, 360 px wide, near the
// bottom of the window; a failure shows a red error mark in place of the check. A new message
// replaces the one on screen and stays its full 3 s.
class ToastHost : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kVisibleMs = 3000;

    explicit ToastHost(QWidget *window);
    void showToast(const QString &message, ToastKind kind = ToastKind::done);
    QString message() const;
    ToastKind kind() const { return m_kind; }
    bool isShowing() const { return isVisible(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    ToastKind m_kind = ToastKind::done;
    QTimer m_timer;
};

} // namespace kelbrin
