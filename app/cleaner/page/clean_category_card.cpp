#include "clean_category_card.h"

#include "cleaner/clean_texts.h"
#include "cleaner/engine/junk_cleaner.h"
#include "state/main_window_state.h"
#include "texts/ui_texts.h"
#include "ui/controls/busy_spinner.h"
#include "ui/controls/control_paint.h"
#include "ui/controls/elided_label.h"
#include "ui/controls/icon_circle.h"
#include "ui/controls/indeterminate_bar.h"
#include "ui/controls/selection_box.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

const QString kGameLogId = QStringLiteral("minecraft_logs");

// Room around the card's shape for its glow.
constexpr int kGlowMargin = 5;
constexpr qreal kRadius = 14.0;
constexpr int kPaddingX = 14;
constexpr int kPaddingY = 11;

const QColor kCardFill = colors::surface;
const QColor kBusyFill = mix(colors::surface, colors::primary, 0.14);
const QColor kNeutralEdge = colors::border;
const QColor kSelectedEdge = withAlpha(colors::primary, 0.45);
const QColor kAccentEdge = colors::primary;

// The mode chips; while a scan or a clean runs they take no taps and fade, the one in force
// keeping a trace of its accent.
QString chipStyle(bool active)
{
    if (active)
        return QStringLiteral(
            "QPushButton { color: #C084FC; background: rgba(165, 98, 255, 40); font-weight: 700;"
            " border: 1px solid #A562FF; border-radius: 11px; padding: 2px 12px; font-size: 11px; "
            "}"
            "QPushButton:disabled { color: rgba(192, 132, 252, 90);"
            " background: rgba(165, 98, 255, 14); border-color: rgba(165, 98, 255, 70); }");
    return QStringLiteral(
        "QPushButton { color: #9490A5; background: transparent; font-weight: 400;"
        " border: 1px solid #2B263E; border-radius: 11px; padding: 2px 12px; font-size: 11px; }"
        "QPushButton:hover { color: #F4F2FA; border-color: #3A3350; }"
        "QPushButton:disabled { color: #4A4460; border-color: #221E31; }");
}

void setLabelLook(QLabel *label, const QColor &color, int pixelSize, bool bold)
{
    const QString style = QStringLiteral("color: %1; font-size: %2px; font-weight: %3;"
                                         " background: transparent; border: none;")
                              .arg(color.name(QColor::HexArgb))
                              .arg(pixelSize)
                              .arg(bold ? 700 : 400);
    restyle(label, style);
}

} // namespace

CleanCategoryCard::CleanCategoryCard(
    MainWindowState &state, std::shared_ptr<CleanCategory> category, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_category(std::move(category))
{
    setObjectName(QStringLiteral("cleanCard-") + m_category->id);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kGlowMargin + kPaddingX, kGlowMargin + kPaddingY,
        kGlowMargin + kPaddingX, kGlowMargin + kPaddingY);
    column->setSpacing(8);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    m_check = new SelectionBox(this);
    m_check->setObjectName(QStringLiteral("cardCheck"));
    connect(m_check, &SelectionBox::clicked, this,
        [this](bool checked) { m_state.toggleCleanCategorySelection(m_category, checked); });
    row->addWidget(m_check);

    m_icon = new IconCircle(38, cleanCategoryIcon(m_category->iconName), this);
    m_icon->setObjectName(QStringLiteral("cardIcon"));
    row->addWidget(m_icon);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_title = new ElidedLabel(14, Qt::white, true, this);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_description = new ElidedLabel(11, colors::grey, false, this);
    m_description->setObjectName(QStringLiteral("cardDescription"));
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);

    // At the right: the busy mark, or what the last scan found.
    m_busyMark = new QWidget(this);
    auto *busyRow = new QHBoxLayout(m_busyMark);
    busyRow->setContentsMargins(0, 0, 0, 0);
    busyRow->setSpacing(6);
    busyRow->addWidget(new BusySpinner(14, colors::lightPurple, m_busyMark));
    m_busyText = makeTextLabel(QString(), 12, colors::lightPurple, true, m_busyMark);
    m_busyText->setObjectName(QStringLiteral("cardBusyText"));
    busyRow->addWidget(m_busyText);
    row->addWidget(m_busyMark);

    m_found = new QWidget(this);
    auto *foundColumn = new QVBoxLayout(m_found);
    foundColumn->setContentsMargins(0, 0, 0, 0);
    foundColumn->setSpacing(2);
    m_size = new QLabel(m_found);
    m_size->setObjectName(QStringLiteral("cardSize"));
    m_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_files = makeTextLabel(QString(), 11, colors::grey, false, m_found);
    m_files->setObjectName(QStringLiteral("cardFiles"));
    m_files->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foundColumn->addWidget(m_size);
    foundColumn->addWidget(m_files);
    m_found->setMinimumWidth(76);
    row->addWidget(m_found);
    column->addLayout(row);

    if (isGameLogCard())
        buildModeRow(column);

    m_bar = new IndeterminateBar(1200, colors::lightPurple, this);
    m_bar->setObjectName(QStringLiteral("cardProgress"));
    m_bar->hide();

    for (QVariantAnimation *animation : { &m_busyAnimation, &m_selectedAnimation }) {
        animation->setDuration(kLookChangeMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    connect(&m_busyAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_busyBlend = v.toReal();
        applyBlends();
    });
    connect(
        &m_selectedAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_selectedBlend = v.toReal();
            applyBlends();
        });
}

bool CleanCategoryCard::isGameLogCard() const
{
    return m_category->id == kGameLogId;
}

void CleanCategoryCard::buildModeRow(QLayout *column)
{
    auto *modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(m_check->sizeHint().width() + 12, 0, 0, 0);
    modeRow->setSpacing(8);
    modeRow->addWidget(makeIconLabel(QStringLiteral("tune"), 16, colors::lightPurple, this));
    m_modeLabel = makeTextLabel(QString(), 11, colors::grey, false, this);
    modeRow->addWidget(m_modeLabel);
    m_normalChip = new QPushButton(this);
    m_normalChip->setObjectName(QStringLiteral("modeNormalChip"));
    m_advancedChip = new QPushButton(this);
    m_advancedChip->setObjectName(QStringLiteral("modeAdvancedChip"));
    // A chip starts a rescan that disables it: holding the focus then, it would hand it on down
    // the list, which scrolls to each widget that gets it.
    for (QPushButton *chip : { m_normalChip, m_advancedChip }) {
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        modeRow->addWidget(chip);
    }
    modeRow->addStretch();
    connect(m_normalChip, &QPushButton::clicked, this, [this] { m_state.setGameLogNormalMode(); });
    connect(
        m_advancedChip, &QPushButton::clicked, this, [this] { m_state.setGameLogAdvancedMode(); });
    static_cast<QVBoxLayout *>(column)->addLayout(modeRow);
}

void CleanCategoryCard::render(const QString &language)
{
    const CleanCategory &category = *m_category;
    const bool flowRunning = m_state.cleanerScanning || m_state.cleanerCleaning;
    const bool scanned = m_state.cleanerHasScanned;

    m_check->setChecked(category.selected);
    m_check->setEnabled(!flowRunning);
    m_title->setText(category.localizedCleanTitle(language));
    m_description->setText(category.localizedCleanDescription(language));

    m_busyMark->setVisible(category.busy);
    m_found->setVisible(!category.busy);
    m_bar->setVisible(category.busy);
    if (category.busy) {
        m_busyText->setText(
            m_state.cleanerCleaning ? translate("clean_cleaning") : translate("clean_scanning"));
    } else {
        m_size->setText(scanned ? formatByteSize(category.byteCount) : QStringLiteral("- B"));
        const bool dimmed = !scanned || category.byteCount < 1;
        setLabelLook(m_size, dimmed ? colors::grey : QColor(Qt::white), 14, true);
        m_files->setText(scanned ? QString::number(category.fileCount) : QStringLiteral("-"));
    }
    if (isGameLogCard())
        renderModeChips();

    const qreal busyTarget = category.busy ? 1.0 : 0.0;
    const qreal selectedTarget = category.selected ? 1.0 : 0.0;
    if (!m_rendered) {
        // The first look is shown as it is, without a blend from nothing.
        m_rendered = true;
        m_busyBlend = busyTarget;
        m_selectedBlend = selectedTarget;
        applyBlends();
        return;
    }
    blendTo(m_busyAnimation, m_busyBlend, busyTarget);
    blendTo(m_selectedAnimation, m_selectedBlend, selectedTarget);
}

void CleanCategoryCard::renderModeChips()
{
    const bool advanced = JunkCleaner::gameLogAdvancedMode;
    const bool flowRunning = m_state.cleanerScanning || m_state.cleanerCleaning;
    m_modeLabel->setText(translate("clean_mode_label"));
    m_normalChip->setText(translate("clean_mode_normal"));
    m_advancedChip->setText(translate("clean_mode_advanced"));
    for (QPushButton *chip : { m_normalChip, m_advancedChip }) {
        restyle(chip, chipStyle((chip == m_advancedChip) == advanced));
        chip->setEnabled(!flowRunning);
    }
}

void CleanCategoryCard::blendTo(QVariantAnimation &animation, qreal current, qreal target)
{
    const bool heading = animation.state() == QAbstractAnimation::Running
        && qFuzzyCompare(animation.endValue().toReal() + 1.0, target + 1.0);
    if (heading || (animation.state() != QAbstractAnimation::Running && current == target))
        return;
    animation.stop();
    animation.setStartValue(current);
    animation.setEndValue(target);
    animation.start();
}

void CleanCategoryCard::applyBlends()
{
    // The game-log card keeps its accent edge and tinted circle, selected or not.
    const QColor restingFill
        = isGameLogCard() ? withAlpha(colors::primary, 0.2) : colors::surfaceRaised;
    m_icon->setColors(mix(restingFill, colors::primary, m_busyBlend),
        mix(colors::lightPurple, Qt::white, m_busyBlend));
    m_icon->setBackdrop(cardFill());
    update();
}

QColor CleanCategoryCard::cardFill() const
{
    return mix(kCardFill, kBusyFill, m_busyBlend);
}

void CleanCategoryCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int inset = kGlowMargin + int(kRadius);
    m_bar->setGeometry(inset, height() - kGlowMargin - 5, width() - 2 * inset, 3);
}

void CleanCategoryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(
        kGlowMargin + 0.5, kGlowMargin + 0.5, -kGlowMargin - 0.5, -kGlowMargin - 0.5);
    if (m_busyBlend > 0.0) {
        painter.setPen(Qt::NoPen);
        paintSoftShadow(
            painter, shape, kRadius, withAlpha(colors::primary, 0.35 * m_busyBlend), 8.0, 0.0);
    }
    const QColor restingEdge
        = isGameLogCard() ? kAccentEdge : mix(kNeutralEdge, kSelectedEdge, m_selectedBlend);
    painter.setPen(QPen(mix(restingEdge, kAccentEdge, m_busyBlend), 1.0));
    painter.setBrush(cardFill());
    painter.drawRoundedRect(shape, kRadius, kRadius);
}

} // namespace kelbrin
