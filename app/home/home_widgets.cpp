#include "home_widgets.h"

#include "texts/ui_texts.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/painters.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

QString cardStyle(const QString &objectName, bool hover)
{
    QString style = QStringLiteral("QFrame#%1 { background: #1C192A; border: 1px solid #2B263E;"
                                   " border-radius: 14px; }")
                        .arg(objectName);
    if (hover)
        style += QStringLiteral("QFrame#%1:hover { background: #221E33; border-color: #4A3D6B; }")
                     .arg(objectName);
    return style;
}

} // namespace

// --- ClampedLabel ---

ClampedLabel::ClampedLabel(int lines, QWidget *parent)
    : QLabel(parent)
    , m_lines(lines)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ClampedLabel::setFullText(const QString &text)
{
    if (text == m_fullText && !this->text().isEmpty())
        return;
    m_fullText = text;
    elide();
}

void ClampedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ClampedLabel::elide()
{
    const QFontMetricsF metrics(font());
    const qreal width = qMax<qreal>(contentsRect().width(), 1);
    QTextLayout layout(m_fullText, font());
    layout.beginLayout();
    QString shown;
    int lineCount = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lineCount;
        if (lineCount == m_lines) {
            const QString rest = m_fullText.mid(line.textStart()).simplified();
            shown += metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        shown += m_fullText.mid(line.textStart(), line.textLength()).trimmed() + u'\n';
    }
    layout.endLayout();
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    if (shown != text())
        setText(shown);
}

// --- TapCard ---

TapCard::TapCard(const QString &objectName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(cardStyle(objectName, true));
}

void TapCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TapCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap && isEnabled())
        Q_EMIT clicked();
}

// --- StatCard ---

StatCard::StatCard(const QString &objectName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setStyleSheet(cardStyle(objectName, false));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->addWidget(makeIconLabel(QStringLiteral("tune"), 13, colors::grey));
    m_title = makeTextLabel(QString(), 12, colors::grey);
    titleRow->addWidget(m_title, 1);
    column->addLayout(titleRow);

    auto *valueRow = new QHBoxLayout;
    valueRow->setSpacing(6);
    m_value = makeTextLabel(QString(), 20, colors::text, true);
    m_value->setObjectName(QStringLiteral("statValue"));
    valueRow->addWidget(m_value);
    m_dot = new QWidget;
    m_dot->setFixedSize(6, 6);
    valueRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_state = makeTextLabel(QString(), 11, colors::green, true);
    m_state->setObjectName(QStringLiteral("statState"));
    valueRow->addWidget(m_state, 1, Qt::AlignVCenter);
    column->addLayout(valueRow);

    m_strip = new PaintBox;
    m_strip->setObjectName(QStringLiteral("statStrip"));
    m_strip->setFixedHeight(18);
    column->addWidget(m_strip);
}

void StatCard::setContent(const StatCardContent &content)
{
    const bool stateChanged = content.stateText != m_content.stateText
        || content.stateColor != m_content.stateColor || m_state->text().isEmpty();
    m_content = content;
    m_title->setText(content.title);
    m_value->setText(content.value);
    const bool hasState = !content.stateText.isEmpty();
    if (stateChanged) {
        m_dot->setVisible(hasState);
        m_state->setVisible(hasState);
        m_state->setText(content.stateText);
        m_state->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700;"
                                              " background: transparent; border: none;")
                                   .arg(content.stateColor.name()));
        m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px; border: none;")
                                 .arg(content.stateColor.name()));
    }
    const QColor line = content.lineColor();
    if (content.showTrend) {
        const TrendChartPainter painter { content.history, line };
        m_strip->setPainter([painter](QPainter &p, const QSizeF &size) { painter.paint(p, size); });
    } else {
        const FlatTrendPainter painter { line };
        m_strip->setPainter([painter](QPainter &p, const QSizeF &size) { painter.paint(p, size); });
    }
}

QString StatCard::valueText() const
{
    return m_value->text();
}

QString StatCard::stateText() const
{
    return m_state->text();
}

bool StatCard::stateShown() const
{
    return !m_state->isHidden();
}

StatCard *buildStatCard(const QString &objectName, const StatCardContent &content)
{
    auto *card = new StatCard(objectName);
    card->setContent(content);
    return card;
}

// --- ToolTile ---

ToolTile::ToolTile(const QString &objectName, const QString &icon, QWidget *parent)
    : TapCard(objectName, parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 10, 10);
    column->setSpacing(2);
    QLabel *glyph = makeIconLabel(icon, 22, colors::lightPurple);
    glyph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(glyph);
    column->addStretch(1);
    m_title = new ClampedLabel(2);
    m_title->setStyleSheet(QStringLiteral("color: #F4F2FA; font-size: 13px; font-weight: 700; "
                                          "background: transparent; border: none;"));
    column->addWidget(m_title);
    auto *descRow = new QHBoxLayout;
    descRow->setSpacing(2);
    m_description = new ClampedLabel(2);
    m_description->setStyleSheet(
        QStringLiteral("color: #9490A5; font-size: 11px; background: transparent; border: none;"));
    descRow->addWidget(m_description, 1);
    descRow->addWidget(
        makeIconLabel(QStringLiteral("chevron_right"), 16, colors::grey), 0, Qt::AlignBottom);
    column->addLayout(descRow);
}

void ToolTile::setTexts(const QString &title, const QString &description)
{
    m_title->setFullText(title);
    m_description->setFullText(description);
}

int ToolTile::heightForWidth(int width) const
{
    return int(width / 1.95);
}

ToolTile *buildToolTile(const QString &objectName, const QString &icon)
{
    return new ToolTile(objectName, icon);
}

// --- ShortcutButton ---

ShortcutButton::ShortcutButton(const QString &objectName, const QString &icon, QWidget *parent)
    : TapCard(objectName, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 10, 6, 8);
    column->setSpacing(6);
    column->addWidget(makeIconLabel(icon, 22, colors::lightPurple), 0, Qt::AlignHCenter);
    m_label = makeTextLabel(QString(), 12, colors::text, true);
    m_label->setAlignment(Qt::AlignCenter);
    column->addWidget(m_label);
}

void ShortcutButton::setLabel(const QString &label)
{
    m_label->setText(label);
}

ShortcutButton *buildShortcutButton(const QString &objectName, const QString &icon)
{
    return new ShortcutButton(objectName, icon);
}

// --- DimmablePushButton ---

void DimmablePushButton::setDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    update();
}

void DimmablePushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setOpacity(m_dimmed ? 0.5 : 1.0);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

// --- RecommendationRow ---

RecommendationRow::RecommendationRow(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("recommendationRow"));
    setStyleSheet(QStringLiteral("QFrame#recommendationRow { background: #242036; border: none;"
                                 " border-radius: 10px; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(10);
    m_icon = makeIconLabel(QStringLiteral("speed"), 18, colors::lightPurple);
    m_icon->setFixedSize(30, 30);
    m_icon->setStyleSheet(m_icon->styleSheet()
        + QStringLiteral("background: rgba(165, 98, 255, 36); border-radius: 8px;"));
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ClampedLabel(2);
    m_title->setObjectName(QStringLiteral("recommendationTitle"));
    m_title->setStyleSheet(QStringLiteral("color: #F4F2FA; font-size: 12px; font-weight: 700; "
                                          "background: transparent; border: none;"));
    texts->addWidget(m_title);
    m_description = new ClampedLabel(2);
    m_description->setObjectName(QStringLiteral("recommendationDescription"));
    m_description->setStyleSheet(
        QStringLiteral("color: #9490A5; font-size: 11px; background: transparent; border: none;"));
    texts->addWidget(m_description);
    row->addLayout(texts, 1);
    m_pill = new DimmablePushButton;
    m_pill->setObjectName(QStringLiteral("recommendationApply"));
    m_pill->setCursor(Qt::PointingHandCursor);
    m_pill->setFixedHeight(26);
    m_pill->setStyleSheet(QStringLiteral(
        "QPushButton { background: #A562FF; color: white; border: none; border-radius: 13px;"
        " padding: 0 12px; font-size: 11px; font-weight: 700; }"
        "QPushButton:hover { background: #B27BFF; }"));
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    connect(m_pill, &QPushButton::clicked, this, [this] {
        if (!m_runRunning)
            Q_EMIT applyRequested(m_recommendation);
    });
}

void RecommendationRow::setRecommendation(
    const Recommendation &recommendation, const QString &language, bool runRunning)
{
    m_recommendation = recommendation;
    m_runRunning = runRunning;
    m_icon->setText(materialIcon(recommendation.icon));
    m_title->setFullText(recommendation.localizedTitle(language));
    m_description->setFullText(recommendation.localizedDescription(language));
    m_pill->setText(translate("home_item_apply"));
    m_pill->setCursor(runRunning ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_pill->setDimmed(runRunning);
}

QString RecommendationRow::title() const
{
    return m_title->fullText();
}

QString RecommendationRow::description() const
{
    return m_description->fullText();
}

RecommendationRow *buildRecommendationRow(
    const Recommendation &recommendation, const QString &language, bool runRunning)
{
    auto *row = new RecommendationRow;
    row->setRecommendation(recommendation, language, runRunning);
    return row;
}

// --- Bars ---

QProgressBar *makeUsageBar(const QString &objectName, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(objectName);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #2B263E; border: none; border-radius: 3px; }"
                       "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #A562FF, stop:1 #C084FC); border-radius: 3px; }"));
    return bar;
}

void setBarFraction(QProgressBar *bar, double fraction)
{
    bar->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)));
}

} // namespace kelbrin
