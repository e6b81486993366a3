/*
 * Shows what a setting does, whom it suits and, if there is one, a caution, as tinted boxes in a
 * modal overlay. The constructor builds the lasting frame: header, scroll area and close button.
 * render() then asks the source for the content in one language and fills that frame, replacing
 * the boxes. A dialog without a language of its own renders again at each language switch, and the
 * overlay fits its size anew when the panel's layout changes.
 */
#include "setting_details_dialog.h"

#include "dialog_parts.h"
#include "modal_overlay.h"
#include "texts/ui_texts.h"
#include "ui/controls/elided_label.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace kelbrin {

// Codes are compared whole and with their case, so anything but exactly "ko", "ja" or "zh" gets
// the English headings; "zh-TW" does, for one.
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
    // Out of 255: the fill is about 8 % opaque and the edge about 27 %, so the panel's dark shade
    // shows through both. The sheet below needs HexArgb to carry these alphas.
    fill.setAlpha(20);
    QColor edge = color;
    edge.setAlpha(70);
    // `objectName` becomes part of the selector, so it must be a plain identifier without spaces.
    // The selector also keeps the border off the labels inside, which are frames too.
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
    // The labels' names derive from the box's: "whatSection" gives "whatSectionHeading" and
    // "whatSectionBody".
    headingLabel->setObjectName(objectName + QStringLiteral("Heading"));
    // The heading takes all the spare width, which keeps the icon at the left.
    headingRow->addWidget(headingLabel, 1);
    layout->addLayout(headingRow);
    QLabel *bodyLabel = makeTextLabel(body, 13, QColor(0xE6, 0xE3, 0xF0));
    bodyLabel->setObjectName(objectName + QStringLiteral("Body"));
    // From here on the box's height depends on its width.
    bodyLabel->setWordWrap(true);
    layout->addWidget(bodyLabel);
    return box;
}

// The dialog's panel. It makes its sections anew each time it shows a content, as the
// caution's comes and goes with it.
class SettingDetailsDialog : public QFrame
{
public:
    // Without a language the dialog follows the current one.
    SettingDetailsDialog(
        SettingDetailsSource source, std::optional<QString> language, const QString &icon);

private:
    // Fills the frame for the language in force; needs all the widget pointers below to be set.
    void render();

    // Kept for the dialog's whole life and called at each render, so it must own what it uses or
    // refer to things that outlive the dialog.
    SettingDetailsSource m_source;
    // Empty means that the dialog follows the app's language.
    std::optional<QString> m_language;
    // This and the pointers below are set once in the constructor; the widgets belong to their Qt
    // parents.
    ElidedLabel *m_title = nullptr;
    QLabel *m_badge = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_close = nullptr;
};

SettingDetailsDialog::SettingDetailsDialog(
    SettingDetailsSource source, std::optional<QString> language, const QString &icon)
    : m_source(std::move(source))
    , m_language(std::move(language))
{
    setObjectName(QStringLiteral("settingDetailsDialog"));
    setFixedWidth(560);
    setStyleSheet(QStringLiteral("QFrame#settingDetailsDialog { background: #1C192A; border: 1px "
                                 "solid #2B263E; border-radius: 16px; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 18, 20, 18);
    outer->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    QLabel *iconTile = makeIconLabel(icon, 22, colors::lightPurple);
    iconTile->setFixedSize(38, 38);
    // The label's sheet already says "background: transparent"; the declaration added after it
    // wins. The glyph's own colour stays.
    iconTile->setStyleSheet(iconTile->styleSheet()
        + QStringLiteral("background: rgba(165, 98, 255, 40); border-radius: 10px;"));
    header->addWidget(iconTile);
    // One line: as wide as the title while it fits, narrower with an ellipsis when the badge
    // and the cross need the room.
    m_title = new ElidedLabel(16, Qt::white, true);
    m_title->setObjectName(QStringLiteral("detailsTitle"));
    // Preferred lets the layout squeeze the title below its size hint, which is when the ellipsis
    // is needed.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->addWidget(m_title);
    // The badge: a small label in the accent colour right after the title.
    m_badge = makeTextLabel(QString(), 11, colors::lightPurple, true);
    m_badge->setObjectName(QStringLiteral("detailsBadge"));
    m_badge->setStyleSheet(m_badge->styleSheet()
        + QStringLiteral("border: 1px solid rgba(192, 132, 252, 90); border-radius: 4px;"
                         " padding: 0 5px;"));
    header->addWidget(m_badge, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the badge stays beside the title and the cross goes to the
    // right edge.
    header->addStretch(1);
    QToolButton *cross = makeCloseCross();
    header->addWidget(cross);
    outer->addLayout(header);
    outer->addWidget(makeDivider());

    m_scroll = makeScrollArea(new QWidget);
    outer->addWidget(m_scroll, 1);

    m_close = makePrimaryButton(QString());
    m_close->setObjectName(QStringLiteral("detailsCloseButton"));
    outer->addWidget(m_close);

    // The overlay is looked up at the click, not here: while the constructor runs, the dialog has
    // no parent yet.
    connect(cross, &QToolButton::clicked, this, [this] { closeDialog(this); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeDialog(this); });
    // A dialog with a fixed language makes no connection and keeps its texts through a switch.
    if (!m_language)
        connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            [this] { render(); });
    // Last, as render() writes to the title, badge, scroll area and close button made above.
    render();
}

void SettingDetailsDialog::render()
{
    // One language for both calls below, so headings and content match.
    const QString language = m_language.value_or(currentLanguage());
    const SettingDetailsContent content = m_source(language);
    const SettingDetailsHeadings headings = settingDetailsHeadings(language);
    m_title->setText(content.title);
    // Gives the full title when the label has to shorten it.
    m_title->setToolTip(content.title);
    m_badge->setText(content.badge);

    auto *sectionsWidget = new QWidget;
    // Without a selector the rule reaches the children too, but the boxes and labels carry sheets
    // of their own, which win over it.
    sectionsWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *sections = new QVBoxLayout(sectionsWidget);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(12);
    const SettingDetails &details = content.details;
    sections->addWidget(buildDetailsSection(QStringLiteral("whatSection"),
        QStringLiteral("help_outline"), headings.what, details.what, colors::lightPurple));
    sections->addWidget(buildDetailsSection(QStringLiteral("recommendedSection"),
        QStringLiteral("check_circle_outline"), headings.recommendedFor, details.recommendedFor,
        colors::green));
    if (details.hasCaution())
        sections->addWidget(
            buildDetailsSection(QStringLiteral("cautionSection"), QStringLiteral("warning_amber"),
                headings.caution, details.caution, colors::orangeAccent));
    // The scroll area takes over the new widget, which had no owner until now, and deletes the
    // former one.
    m_scroll->setWidget(sectionsWidget); // the sections of the former language go
    sectionsWidget->adjustSize();
    // Short content is shown without scrolling and long content scrolls: a hint of 380 gives a
    // minimum of 380, one of 700 gives 520. The changed minimum also makes the panel's layout ask
    // for a new size, which the overlay answers by placing the panel again.
    m_scroll->setMinimumHeight(qMin(sectionsWidget->sizeHint().height(), 520));

    m_close->setText(headings.close);
}

} // namespace

ModalOverlay *showSettingDetails(QWidget *context, SettingDetailsSource source, const QString &icon)
{
    // No language is given, so `source` is asked again after each switch.
    return ModalOverlay::open(
        context, new SettingDetailsDialog(std::move(source), std::nullopt, icon));
}

ModalOverlay *showSettingDetails(QWidget *context, const QString &badge,
    const SettingDetails &details, const QString &language, const QString &title,
    const QString &icon)
{
    // A copy for the lambda to hold: the arguments are references that may end before the dialog
    // does. The lambda ignores the language it is asked for; `language` here chooses just the
    // headings and the close button's text.
    const SettingDetailsContent content { title, badge, details };
    return ModalOverlay::open(context,
        new SettingDetailsDialog([content](const QString &) { return content; }, language, icon));
}

} // namespace kelbrin
