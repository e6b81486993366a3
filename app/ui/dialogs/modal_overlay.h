// Modal dialogs of the main window: a dimmed barrier over the whole window with the dialog's
// panel in its centre. A click on the barrier or Escape closes it without a result.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace kelbrin {

class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    // Covers the top-level window of `anchor` and shows `panel` centred on it, as large as its
    // content asks for (again whenever that changes). The overlay owns the panel and deletes
    // itself when it closes.
    static ModalOverlay *open(QWidget *anchor, QWidget *panel);
    ~ModalOverlay() override;

    // The topmost open dialog over the window of `anchor`, if any.
    static ModalOverlay *topmost(QWidget *anchor);

    QWidget *panel() const { return m_panel; }

    // Closes without a result, with true, or with false.
    void closeDialog();
    void closeDialogWithTrue();
    void closeDialogWithFalse();

    // Completes when the dialog has closed: the result it closed with, if any.
    static QCoro::Task<std::optional<bool>> closed(QPointer<ModalOverlay> overlay);

Q_SIGNALS:
    void finished(std::optional<bool> result);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalOverlay(QWidget *window, QWidget *panel);
    void finish(std::optional<bool> result);
    void placePanel();

    QWidget *m_panel;
    bool m_finished = false;
};

// The closeDialog family for a widget that sits inside a dialog: each closes the dialog that
// holds it (the topmost one over its window when it is not inside one).
void closeDialog(QWidget *inside);
void closeDialogWithTrue(QWidget *inside);
void closeDialogWithFalse(QWidget *inside);

} // namespace kelbrin
