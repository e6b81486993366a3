#include "setting_details_dialog.h"

#include "dialog_parts.h"
#include "modal_overlay.h"
#include "ui/controls/elided_label.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

SettingDetailsHeadings settingDetailsHeadings(const QString &language)
{
    if (language == u"ko")
        return { QStringLiteral("어떤 설정인가요?"), QStringLiteral("이런 분께 추천해요"),
            QStringLiteral("이런 분은 주의하세요"), QStringLiteral("닫기") };
    if (language == u"ja")
        return { QStringLiteral("この設定の役割"), QStringLiteral("おすすめのユーザー・状況"),
            QStringLiteral("注意が必要なケース"), QStringLiteral("閉じる") };
    if (language == u"zh")
        return { QStringLiteral("此设置的作用"), QStringLiteral("推荐人群与场景"),
            QStringLiteral("注意事项与非推荐情况"), QStringLiteral("关闭") };
    return { QStringLiteral("What does this setting do?"), QStringLiteral("Recommended for"),
        QStringLiteral("Use with care if"), QStringLiteral("Close") };
}

namespace {

// A box tinted and framed in the section's colour: icon and heading over the body.
QFrame *buildDetailsSection(const QString &objectName, const QString &iconName,
    const QString &heading, const QString &body, const QColor &color)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    QColor fill = color;
    fill.setAlpha(20);
    QColor edge = color;
    edge.setAlpha(70);
    box->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
            .arg(objectName, fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(makeIconLabel(iconName, 18, color));
    QLabel *headingLabel = makeTextLabel(heading, 14, color, true);
    headingLabel->setObjectName(objectName + QStringLiteral("Heading"));
    headingRow->addWidget(headingLabel, 1);
    layout->addLayout(headingRow);
    QLabel *bodyLabel = makeTextLabel(body, 13, QColor(0xE6, 0xE3, 0xF0));
    bodyLabel->setObjectName(objectName + QStringLiteral("Body"));
    bodyLabel->setWordWrap(true);
    layout->addWidget(bodyLabel);
    return box;
}

QWidget *buildSettingDetailsDialog(const QString &badge, const SettingDetails &details,
    const QString &language, const QString &title, const QString &icon)
{
    const SettingDetailsHeadings headings = settingDetailsHeadings(language);
    QFrame *panel = makeDialogPanel(560);
    panel->setObjectName(QStringLiteral("settingDetailsDialog"));
    panel->setStyleSheet(panel->styleSheet().replace(
        QStringLiteral("#dialogPanel"), QStringLiteral("#settingDetailsDialog")));
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(20, 18, 20, 18);
    outer->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    QLabel *iconTile = makeIconLabel(icon, 22, colors::lightPurple);
    iconTile->setFixedSize(38, 38);
    iconTile->setStyleSheet(iconTile->styleSheet()
        + QStringLiteral("background: rgba(165, 98, 255, 40); border-radius: 10px;"));
    header->addWidget(iconTile);
    // One line: as wide as the title while it fits, narrower with an ellipsis when the badge
    // and the cross need the room.
    auto *titleLabel = new ElidedLabel(16, Qt::white, true);
    titleLabel->setObjectName(QStringLiteral("detailsTitle"));
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleLabel->setText(title);
    titleLabel->setToolTip(title);
    header->addWidget(titleLabel);
    // The badge: a small label in the accent colour right after the title.
    QLabel *badgeLabel = makeTextLabel(badge, 11, colors::lightPurple, true);
    badgeLabel->setObjectName(QStringLiteral("detailsBadge"));
    badgeLabel->setStyleSheet(badgeLabel->styleSheet()
        + QStringLiteral("border: 1px solid rgba(192, 132, 252, 90); border-radius: 4px;"
                         " padding: 0 5px;"));
    header->addWidget(badgeLabel, 0, Qt::AlignVCenter);
    header->addStretch(1);
    QToolButton *cross = makeCloseCross();
    header->addWidget(cross);
    outer->addLayout(header);
    outer->addWidget(makeDivider());

    auto *content = new QWidget;
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    sections->addWidget(buildDetailsSection(QStringLiteral("whatSection"),
        QStringLiteral("help_outline"), headings.what, details.what, colors::lightPurple));
    sections->addWidget(buildDetailsSection(QStringLiteral("recommendedSection"),
        QStringLiteral("check_circle_outline"), headings.recommendedFor, details.recommendedFor,
        colors::green));
    if (details.hasCaution())
        sections->addWidget(
            buildDetailsSection(QStringLiteral("cautionSection"), QStringLiteral("warning_amber"),
                headings.caution, details.caution, colors::orangeAccent));
    QScrollArea *scroll = makeScrollArea(content);
    content->adjustSize();
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), 520));
    outer->addWidget(scroll, 1);

    QPushButton *closeButton = makePrimaryButton(headings.close);
    closeButton->setObjectName(QStringLiteral("detailsCloseButton"));
    outer->addWidget(closeButton);

    QObject::connect(cross, &QToolButton::clicked, panel, [panel] { closeDialog(panel); });
    QObject::connect(closeButton, &QPushButton::clicked, panel, [panel] { closeDialog(panel); });
    return panel;
}

} // namespace

ModalOverlay *showSettingDetails(QWidget *context, const QString &badge,
    const SettingDetails &details, const QString &language, const QString &title,
    const QString &icon)
{
    return ModalOverlay::open(
        context, buildSettingDetailsDialog(badge, details, language, title, icon));
}

} // namespace kelbrin
