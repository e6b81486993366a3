/*
 * Builds the side column with the app icon, the score, five page entries and three square buttons.
 * Clicks leave through the callbacks in SideNavActions and change nothing here: a clicked entry
 * looks selected only once render() is called with its page index. The constructor leaves the
 * score labels and page entries without text, so render() must run before they can be read, and
 * again after a change of language, page or score. Each NavItem animates its own highlight and
 * paints its face through a cache while at rest.
 */
#include "side_nav.h"

#include "score_band.h"
#include "ui/controls/control_paint.h"
#include "ui/controls/text_block.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

struct NavEntry {
    const char *icon;
    // A key rather than a text, so that render() can translate it anew for the current language.
    TextKey label;
};

// The position is the page index: it goes to selectPage, is compared with render()'s pageIndex and
// names the widget. "wifi" is entry 3, thus "navItem3". Reordering the entries changes which page
// each one opens.
const NavEntry kNavEntries[] = {
    { "home", "nav_home" },
    { "rocket_launch", "nav_optimization" },
    { "cleaning_services", "nav_cleaner" },
    { "wifi", "nav_network" },
    { "devices", "nav_services" },
};

QToolButton *navSquareButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: #242036; border: 1px solid #2B263E; border-radius: 10px; }"
        "QToolButton:hover { border-color: #A562FF; }"));
    return button;
}

// The community image tinted grey, or the chat-bubble icon when it cannot be loaded.
QPixmap communityIcon()
{
    QPixmap image(QStringLiteral(":/icons/discord.png"));
    if (image.isNull())
        return materialIconPixmap(u"chat", 20, colors::grey);
    image = image.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    // SourceIn keeps the image's alpha and replaces its colours, so the fill takes the image's
    // shape; the default mode would paint a plain grey rectangle.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colors::grey);
    return image;
}

} // namespace

NavItem::NavItem(int index, QString iconName, QWidget *parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_iconName(std::move(iconName))
    , m_iconFont(materialIconFont(20))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(42);
    m_fade.setDuration(150);
    // Equal start and end values keep a new entry at rest without a highlight; setSelected gives
    // the fade its real range.
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(0.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void NavItem::setSelected(bool selected)
{
    // render() calls this for each entry every time; without this return an unchanged entry would
    // run a fade for 150 ms and bypass the cache meanwhile.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The fade continues from where it stands, so a quick change of page does not jump: an entry
    // deselected at 0.6 goes from 0.6 down to 0. Read before the new end points are set, as they
    // alter the current value.
    const double from = m_fade.currentValue().isValid() ? m_fade.currentValue().toDouble() : 0.0;
    m_fade.stop();
    m_fade.setStartValue(from);
    m_fade.setEndValue(selected ? 1.0 : 0.0);
    m_fade.start();
    // The icon and label colours follow m_selected, not the fade, so they switch at once.
    update();
}

void NavItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double fade = m_fade.currentValue().isValid() ? m_fade.currentValue().toDouble() : 0.0;
    if (m_fade.state() == QAbstractAnimation::Running) {
        // Painted directly while fading, since each passing fade value would otherwise make a
        // cache entry of its own. At rest the value is 0 or 1, which leaves few keys per icon.
        paintFace(painter, fade);
    } else {
        // At rest the entry's background and icon look the same on every repaint.
        paintThroughCache(
            painter,
            QStringLiteral("kelbrin-nav-item-%1-%2-%3").arg(m_iconName).arg(m_selected).arg(fade),
            size(), [this, fade](QPainter &cached) { paintFace(cached, fade); },
            colors::surface); // the side navigation's fill
        // paintFace sets this hint on the painter it is given, which may not be this one when the
        // cache is used; the label below needs it here.
        painter.setRenderHint(QPainter::Antialiasing);
    }
    // The label stays outside the cached face because the cache key does not contain the text: a
    // cached label would keep showing the former language.
    painter.setFont(rememberedPixelFont(font(), 13, m_selected));
    painter.setPen(m_selected ? QColor(Qt::white) : colors::grey);
    painter.drawText(
        QRect(48, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Draws what the cache may hold, the highlight and the icon. Anything added here that varies must
// also enter the cache key in paintEvent, or old pictures are reused.
void NavItem::paintFace(QPainter &painter, double fade) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (fade > 0.0) {
        QColor fill = colors::selectedChipFill;
        // Replaces the fill's own alpha, so a finished fade is fully opaque.
        fill.setAlphaF(fade);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, -1), 10, 10);
    }
    painter.setFont(m_iconFont);
    painter.setPen(m_selected ? colors::lightPurple : colors::grey);
    painter.drawText(QRect(14, 0, 24, height()), Qt::AlignCenter, materialIcon(m_iconName));
}

SideNav::SideNav(SideNavActions actions, QWidget *parent)
    : CachedWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("sideNav"));
    setFixedWidth(200);
    // The selector names this widget, so the child widgets do not inherit the border and
    // background.
    setStyleSheet(QStringLiteral("QWidget#sideNav { background: #1C192A; border: 1px solid "
                                 "#2B263E; border-radius: 16px; }"));
    // It lies on the screen background, which shows in its rounded corners.
    setBackdrop(colors::screenBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 18, 12, 14);
    column->setSpacing(4);

    // Status header.
    const QPixmap icon(QStringLiteral(":/icon.png"));
    QLabel *iconLabel
        = icon.isNull() ? makeIconLabel(QStringLiteral("shield"), 60, colors::primary) : new QLabel;
    if (!icon.isNull())
        iconLabel->setPixmap(icon.scaled(76, 76, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The same box for the image and the fallback icon, so the column below does not shift.
    iconLabel->setFixedSize(76, 76);
    iconLabel->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    column->addWidget(iconLabel, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    m_statusCaption = makeTextLabel(QString(), 11, colors::grey);
    m_statusCaption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_statusCaption);
    m_statusLabel = makeTextLabel(QString(), 15, Qt::white, true);
    m_statusLabel->setObjectName(QStringLiteral("scoreStatusLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_statusLabel);
    column->addSpacing(6);
    column->addWidget(makeDivider());
    column->addSpacing(6);
    m_scoreCaption = makeTextLabel(QString(), 11, colors::grey);
    m_scoreCaption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_scoreCaption);
    auto *scoreRow = new QHBoxLayout;
    scoreRow->addStretch();
    m_scoreNumber = makeTextLabel(QString(), 30, colors::lightPurple, true);
    m_scoreNumber->setObjectName(QStringLiteral("overallScoreNumber"));
    // Both labels sit on one baseline, although the number is 30 pixels high and its unit 13.
    scoreRow->addWidget(m_scoreNumber, 0, Qt::AlignBaseline);
    m_pointsLabel = makeTextLabel(QString(), 13, colors::grey);
    scoreRow->addWidget(m_pointsLabel, 0, Qt::AlignBaseline);
    scoreRow->addStretch();
    column->addLayout(scoreRow);
    column->addSpacing(14);

    // Page entries.
    for (int index = 0; index < int(std::size(kNavEntries)); ++index) {
        auto *item = new NavItem(index, QString::fromLatin1(kNavEntries[index].icon), this);
        item->setObjectName(QStringLiteral("navItem%1").arg(index));
        connect(item, &NavItem::clicked, this, [this, index] {
            // A callback may be left empty; calling an empty std::function would throw, so each
            // click tests it first.
            if (m_actions.selectPage)
                m_actions.selectPage(index);
        });
        m_items << item;
        column->addWidget(item);
    }
    // Takes the spare height, which keeps the buttons at the bottom.
    column->addStretch(1);

    // Settings, help, community.
    auto *buttons = new QHBoxLayout;
    QToolButton *settings = navSquareButton(QStringLiteral("settingsButton"), this);
    settings->setIcon(materialIconPixmap(u"settings", 20, colors::grey));
    QToolButton *help = navSquareButton(QStringLiteral("helpButton"), this);
    help->setIcon(materialIconPixmap(u"help_outline", 20, colors::grey));
    QToolButton *community = navSquareButton(QStringLiteral("communityButton"), this);
    community->setIcon(communityIcon());
    connect(settings, &QToolButton::clicked, this, [this] {
        if (m_actions.openSettings)
            m_actions.openSettings();
    });
    connect(help, &QToolButton::clicked, this, [this] {
        if (m_actions.openGuide)
            m_actions.openGuide();
    });
    connect(community, &QToolButton::clicked, this, [this] {
        if (m_actions.openCommunity)
            m_actions.openCommunity();
    });
    buttons->addStretch();
    buttons->addWidget(settings);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(community);
    buttons->addStretch();
    column->addLayout(buttons);
}

void SideNav::render(int pageIndex, int storedOverallScore)
{
    m_statusCaption->setText(translate("home_sys_status"));
    // The score is used as given, without clamping: 69 still falls in the suboptimal band, 70 in
    // the good one.
    m_statusLabel->setText(scoreStatusLabel(storedOverallScore));
    m_scoreCaption->setText(translate("home_opt_score_title"));
    m_scoreNumber->setText(QString::number(storedOverallScore));
    m_pointsLabel->setText(translate("opt_pts"));
    for (NavItem *item : m_items) {
        item->setText(translate(kNavEntries[item->index()].label));
        // Deselects the former entry as well as selecting the new one; an index that matches no
        // entry, such as -1, leaves none selected.
        item->setSelected(item->index() == pageIndex);
    }
}

} // namespace kelbrin
