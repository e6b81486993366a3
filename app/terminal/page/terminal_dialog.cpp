#include "terminal_dialog.h"

#include "dialogs/dialog_parts.h"
#include "dialogs/modal_overlay.h"
#include "texts/ui_texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

QWidget *buildTerminalPanel()
{
    QFrame *panel = makeDialogPanel(780);
    panel->setObjectName(QStringLiteral("dialogPanel"));
    panel->setFixedHeight(540);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 18, 18, 18);
    auto *header = new QHBoxLayout;
    const bool korean = currentLanguage() == QLatin1String("ko");
    QLabel *title = makeTextLabel(
        korean ? QStringLiteral("Kelbrin 터미널") : QStringLiteral("Kelbrin Terminal"), 16,
        Qt::white, true);
    title->setObjectName(QStringLiteral("terminalTitle"));
    header->addWidget(title, 1);
    QToolButton *cross = makeCloseCross();
    header->addWidget(cross);
    column->addLayout(header);
    column->addStretch();
    QObject::connect(cross, &QToolButton::clicked, panel, [panel] { closeDialog(panel); });
    return panel;
}

} // namespace

ModalOverlay *openTerminalDialog(QWidget *context, ProcessRunner *)
{
    return ModalOverlay::open(context, buildTerminalPanel());
}

} // namespace kelbrin
