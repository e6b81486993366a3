#include "clean_dialogs.h"

#include "cleaner/clean_texts.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

const QColor kDanger(0xF4, 0x3F, 0x5E);

QFrame *dialogPanel(const QString &objectName, int width)
{
    QFrame *panel = makeDialogPanel(width);
    panel->setObjectName(objectName);
    panel->setStyleSheet(panel->styleSheet().replace(
        QStringLiteral("#dialogPanel"), QStringLiteral("#") + objectName));
    return panel;
}

// A flat button with accent text, for a dialog's quiet choice.
QPushButton *textButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #C084FC; background: transparent; border: none;"
                       " border-radius: 10px; padding: 0 18px; font-size: 13px; font-weight: 700; }"
                       "QPushButton:hover { background: #2B263E; }"));
    return button;
}

// The dialog's icon and its bold title in one row.
QLayout *dialogHeader(const QString &iconName, const QColor &iconColor, const QString &title,
    const QString &titleObjectName)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(makeIconLabel(iconName, 24, iconColor));
    QLabel *titleLabel = makeTextLabel(title, 17, Qt::white, true);
    titleLabel->setObjectName(titleObjectName);
    header->addWidget(titleLabel, 1);
    return header;
}

QWidget *buildCleanCompleteDialog(const QString &message)
{
    QFrame *panel = dialogPanel(QStringLiteral("cleanCompleteDialog"), 440);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(22, 20, 22, 14);
    column->setSpacing(14);

    column->addLayout(dialogHeader(QStringLiteral("check_circle"), colors::green,
        translate("clean_completed_title"), QStringLiteral("cleanCompleteTitle")));

    QLabel *body = makeTextLabel(message, 13, QColor(0xE6, 0xE3, 0xF0));
    body->setObjectName(QStringLiteral("cleanCompleteMessage"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QScrollArea *scroll = makeScrollArea(body);
    body->adjustSize();
    scroll->setMinimumHeight(qMin(body->heightForWidth(396), 300));
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The same word in every UI language.
    QPushButton *ok = textButton(QStringLiteral("확인"), QStringLiteral("cleanCompleteOk"));
    QObject::connect(ok, &QPushButton::clicked, panel, [panel] { closeDialog(panel); });
    buttons->addWidget(ok);
    column->addLayout(buttons);
    return panel;
}

QWidget *buildUpgradeLeftoverConfirmation(bool korean)
{
    const UpgradeLeftoverQuestion question = upgradeLeftoverQuestion(korean);
    QFrame *panel = dialogPanel(QStringLiteral("upgradeLeftoverDialog"), 460);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(22, 20, 22, 16);
    column->setSpacing(14);

    column->addLayout(dialogHeader(QStringLiteral("warning_amber"), kDanger, question.title,
        QStringLiteral("upgradeLeftoverTitle")));

    QLabel *body = makeTextLabel(question.message, 13, QColor(0xE6, 0xE3, 0xF0));
    body->setObjectName(QStringLiteral("upgradeLeftoverMessage"));
    body->setWordWrap(true);
    column->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    QPushButton *cancel = textButton(translate("btn_cancel"), QStringLiteral("upgradeCancel"));
    QObject::connect(
        cancel, &QPushButton::clicked, panel, [panel] { closeDialogWithFalse(panel); });
    buttons->addWidget(cancel);
    QPushButton *run = makePrimaryButton(translate("btn_run"));
    run->setObjectName(QStringLiteral("upgradeRun"));
    run->setStyleSheet(QStringLiteral(
        "QPushButton { background: #F43F5E; color: white; border: none; border-radius: 10px;"
        " padding: 0 22px; font-weight: 700; font-size: 13px; }"
        "QPushButton:hover { background: #F65D77; }"));
    QObject::connect(run, &QPushButton::clicked, panel, [panel] { closeDialogWithTrue(panel); });
    buttons->addWidget(run);
    column->addLayout(buttons);
    return panel;
}

} // namespace

ModalOverlay *showCleanCompleteDialog(QWidget *context, const QString &message)
{
    return ModalOverlay::open(context, buildCleanCompleteDialog(message));
}

QCoro::Task<std::optional<bool>> confirmUpgradeLeftoverDelete(QWidget *context, bool korean)
{
    if (!context)
        co_return std::nullopt;
    QPointer<ModalOverlay> overlay
        = ModalOverlay::open(context, buildUpgradeLeftoverConfirmation(korean));
    auto closing = ModalOverlay::closed(overlay);
    const std::optional<bool> result = co_await closing;
    co_return result;
}

} // namespace kelbrin
