/*
 * Creates the minimise and close buttons of a title row and connects them to the window manager.
 * Both start from makeWindowButton, which sets the shared size and look, and addWindowButtons puts
 * the pair into the row. The window manager may be null, in which case a click does nothing;
 * otherwise it must outlive the buttons, since the handlers keep the bare pointer.
 */
#include "window_buttons.h"

#include "ui/dialogs/dialog_parts.h"
#include "window_manager.h"

#include <QBoxLayout>

namespace kelbrin {

QToolButton *makeWindowButton(const QString &iconName, const QString &objectName, QWidget *parent)
{
    QToolButton *button = makeIconButton(iconName, 18, objectName,
        QStringLiteral("QToolButton { color: #9490A5; border: none; border-radius: 6px; "
                       "background: transparent; }"
                       "QToolButton:hover { color: #F4F2FA; background: #242036; }"),
        parent);
    button->setFixedSize(40, 32);
    return button;
}

QToolButton *makeMinimizeButton(WindowManager *windowManager, QWidget *parent)
{
    QToolButton *button
        = makeWindowButton(QStringLiteral("remove"), QStringLiteral("minimizeButton"), parent);
    // The parent is the context of the connection: it must not be null, or Qt refuses to connect,
    // and its destruction ends the connection.
    QObject::connect(button, &QToolButton::clicked, parent, [windowManager] {
        if (windowManager)
            windowManager->minimize();
    });
    return button;
}

QToolButton *makeCloseButton(WindowManager *windowManager, QWidget *parent)
{
    QToolButton *button
        = makeWindowButton(QStringLiteral("close"), QStringLiteral("closeButton"), parent);
    // Replaces the grey style sheet set by makeWindowButton with a red one.
    button->setStyleSheet(QStringLiteral(
        "QToolButton { color: #F43F5E; border: none; border-radius: 6px; background: transparent; }"
        "QToolButton:hover { color: white; background: #F43F5E; }"));
    QObject::connect(button, &QToolButton::clicked, parent, [windowManager] {
        if (windowManager)
            windowManager->close();
    });
    return button;
}

void addWindowButtons(QBoxLayout *row, WindowManager *windowManager, QWidget *parent)
{
    // The pair has its own layout, so its 8 px gap does not depend on the row's spacing: 40 + 8 +
    // 40 gives 88 px.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addWidget(makeMinimizeButton(windowManager, parent));
    buttons->addWidget(makeCloseButton(windowManager, parent));
    row->addLayout(buttons);
}

} // namespace kelbrin
