/*
 * Shows pending recommendations as a check list in a modal panel and hands the user's choice to
 * the window state. The set of ticked keys, m_selected, is the one record of the choice: clicks
 * change that set, then render() writes it back to the boxes, the counter and the buttons. The
 * constructor builds the widgets without their texts and calls render() last; a language change
 * runs render() again, so nothing is rebuilt. Both apply buttons close the dialog first and call
 * the state afterwards.
 */
#include "recommendation_dialog.h"

#include "home_widgets.h"
#include "state/main_window_state.h"
#include "texts/ui_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/icons/material_icon.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

constexpr int kDialogWidth = 520;
constexpr int kListMaxHeight = 320;

QCheckBox *makeGlyphCheckBox()
{
    // The box is a glyph of the icon font, so it matches the other icons of the app.
    auto *box = new QCheckBox;
    box->setObjectName(QStringLiteral("recommendationCheck"));
    box->setCursor(Qt::PointingHandCursor);
    setIconFont(box, 22);
    // The indicator is shrunk to nothing, so the glyph set as the box's text is all that is seen;
    // the :checked rule recolours it, but the glyph itself has to be swapped by showTick().
    box->setStyleSheet(QStringLiteral("QCheckBox { color: #9490A5; spacing: 0; background: "
                                      "transparent; } QCheckBox:checked { color: #C084FC; }"
                                      "QCheckBox::indicator { width: 0; height: 0; }"));
    return box;
}

// A change of the check state leaves the text alone, so this has to follow each setChecked(), or
// the box would keep its former glyph.
void showTick(QCheckBox *box)
{
    box->setText(materialIcon(box->isChecked() ? QStringLiteral("check_box")
                                               : QStringLiteral("check_box_outline_blank")));
}

QPushButton *makeSecondaryButton(const QString &objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #242036; color: #F4F2FA; border: 1px solid #2B263E;"
        " border-radius: 10px; padding: 0 18px; font-weight: 600; font-size: 13px; }"
        "QPushButton:hover { background: #2B263E; }"
        "QPushButton:disabled { color: #5E5873; }"));
    return button;
}

} // namespace

// Takes the list by value and keeps it unchanged, so a position in m_list stays valid for the
// tiles built from it. `state` is held in a QPointer, which turns null if the state is destroyed
// while the dialog is open.
RecommendationDialog::RecommendationDialog(
    MainWindowState *state, RecommendationList list, QWidget *parent)
    : QFrame(parent)
    , m_state(state)
    , m_list(std::move(list))
{
    setObjectName(QStringLiteral("dialogPanel"));
    setFixedWidth(kDialogWidth);
    // The selector names this one object because QLabel is itself a QFrame: a plain QFrame rule
    // would give each label in the panel the border and background too.
    setStyleSheet(QStringLiteral("QFrame#dialogPanel { background: #1C192A; border: 1px "
                                 "solid #2B263E; border-radius: 16px; }"));
    for (const Recommendation &recommendation : m_list)
        m_selected.insert(recommendation.key);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(22, 18, 22, 18);
    outer->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(makeIconLabel(QStringLiteral("lightbulb"), 22, colors::amber));
    m_title = makeTextLabel(QString(), 17, Qt::white, true);
    m_title->setObjectName(QStringLiteral("recommendationDialogTitle"));
    header->addWidget(m_title, 1);
    outer->addLayout(header);

    m_description = makeTextLabel(QString(), 12, colors::grey);
    m_description->setWordWrap(true);
    outer->addWidget(m_description);

    auto *counterRow = new QHBoxLayout;
    m_counter = makeTextLabel(QString(), 12, colors::lightPurple, true);
    m_counter->setObjectName(QStringLiteral("recommendationCounter"));
    counterRow->addWidget(m_counter, 1);
    m_toggleAll = new QToolButton;
    m_toggleAll->setObjectName(QStringLiteral("recommendationToggleAll"));
    m_toggleAll->setCursor(Qt::PointingHandCursor);
    m_toggleAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggleAll->setStyleSheet(
        QStringLiteral("QToolButton { color: #C084FC; background: transparent; border: none;"
                       " font-size: 12px; font-weight: 700; padding: 4px 6px; border-radius: 8px; }"
                       "QToolButton:hover { background: #2A1C40; }"));
    counterRow->addWidget(m_toggleAll);
    outer->addLayout(counterRow);

    auto *listWidget = new QWidget;
    listWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *tiles = new QVBoxLayout(listWidget);
    tiles->setContentsMargins(0, 0, 8, 0);
    tiles->setSpacing(0);
    // Tiles are built in list order, which is what lets render() find the widgets of entry i at
    // index i. A divider goes before each tile but the first, so three entries get two dividers.
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        if (i > 0)
            tiles->addWidget(makeDivider());
        tiles->addWidget(buildRecommendationTile(m_list.at(i)));
    }
    QScrollArea *scroll = makeScrollArea(listWidget);
    scroll->setObjectName(QStringLiteral("recommendationList"));
    scroll->setMaximumHeight(kListMaxHeight);
    // As tall as the list up to the limit; it scrolls beyond that.
    scroll->setMinimumHeight(qMin(kListMaxHeight, listWidget->sizeHint().height() + 2));
    outer->addWidget(scroll);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = makeSecondaryButton(QStringLiteral("recommendationCancel"));
    buttons->addWidget(m_cancel);
    m_applySelected = makeSecondaryButton(QStringLiteral("recommendationApplySelected"));
    buttons->addWidget(m_applySelected);
    m_applyAll = makePrimaryButton(QString());
    m_applyAll->setObjectName(QStringLiteral("recommendationApplyAll"));
    buttons->addWidget(m_applyAll);
    outer->addLayout(buttons);

    connect(
        m_toggleAll, &QToolButton::clicked, this, &RecommendationDialog::toggleAllRecommendations);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeDialog(this); });
    // The selection and the state pointer are copied to locals before closeDialog(), and no member
    // is read after it, so the rest of the handler does not depend on the dialog still existing.
    connect(m_applySelected, &QPushButton::clicked, this, [this] {
        const RecommendationList chosen = selection();
        QPointer<MainWindowState> target = m_state;
        closeDialog(this);
        if (target && !chosen.isEmpty())
            target->applySelectedRecommendations(chosen);
    });
    // The ticks play no part here: the state is asked to apply everything, and m_list is not
    // passed to it.
    connect(m_applyAll, &QPushButton::clicked, this, [this] {
        QPointer<MainWindowState> target = m_state;
        closeDialog(this);
        if (target)
            target->applyAllRecommendations();
    });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &RecommendationDialog::render);
    // Must come after the tiles are built, since render() indexes m_checks, m_titles and
    // m_descriptions by list position.
    render();
}

// Besides returning the tile, appends exactly one entry to each of m_checks, m_titles and
// m_descriptions, so it must be called once for each recommendation, in list order. The two text
// labels stay empty until render().
QWidget *RecommendationDialog::buildRecommendationTile(const Recommendation &recommendation)
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("recommendationTile"));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(2, 10, 2, 10);
    row->setSpacing(10);
    QCheckBox *box = makeGlyphCheckBox();
    row->addWidget(box, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *title = new ClampedLabel(2);
    title->setStyleSheet(QStringLiteral(
        "color: #F4F2FA; font-size: 13px; font-weight: 700; background: transparent;"));
    texts->addWidget(title);
    auto *description = new ClampedLabel(2);
    description->setStyleSheet(
        QStringLiteral("color: #9490A5; font-size: 11px; background: transparent;"));
    texts->addWidget(description);
    row->addLayout(texts, 1);
    row->addWidget(
        makeIconLabel(recommendation.icon, 20, colors::lightPurple), 0, Qt::AlignVCenter);
    // The lambda keeps its own copy of the key, so it needs neither the reference passed in nor a
    // position in the list.
    const QString key = recommendation.key;
    connect(box, &QCheckBox::toggled, this,
        [this, key](bool ticked) { toggleRecommendationKey(key, ticked); });
    m_checks << box;
    m_titles << title;
    m_descriptions << description;
    return tile;
}

// Walks the list rather than the set, because a QSet has no defined order. With nothing ticked the
// result is empty.
RecommendationList RecommendationDialog::selection() const
{
    RecommendationList chosen;
    for (const Recommendation &recommendation : m_list)
        if (m_selected.contains(recommendation.key))
            chosen << recommendation;
    return chosen;
}

// A partial selection is completed, not cleared: with 2 of 5 ticked the first call ticks all 5 and
// the next one unticks them. Comparing sizes relies on the keys in the list being distinct and on
// m_selected holding only keys from it.
void RecommendationDialog::toggleAllRecommendations()
{
    if (m_selected.size() == m_list.size()) {
        m_selected.clear();
    } else {
        for (const Recommendation &recommendation : m_list)
            m_selected.insert(recommendation.key);
    }
    render();
}

// Reached from a box's toggled signal, but can be called directly as well, as render() then brings
// the box into line. Adding a key already present, or removing an absent one, leaves the set as it
// was.
void RecommendationDialog::toggleRecommendationKey(const QString &key, bool ticked)
{
    if (ticked)
        m_selected.insert(key);
    else
        m_selected.remove(key);
    render();
}

void RecommendationDialog::render()
{
    const QString language = currentLanguage();
    m_title->setText(translate("rec_dialog_title"));
    m_description->setText(translate("rec_dialog_desc"));
    m_counter->setText(
        recommendationCounterText(language, int(m_selected.size()), int(m_list.size())));
    const bool allSelected = m_selected.size() == m_list.size();
    m_toggleAll->setIcon(
        materialIconPixmap(allSelected ? QStringLiteral("deselect") : QStringLiteral("select_all"),
            18, colors::lightPurple));
    // The button names what a click will do, so it offers to deselect only when everything is
    // ticked.
    m_toggleAll->setText(allSelected ? translate("rec_deselect_all") : translate("rec_select_all"));
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        const Recommendation &recommendation = m_list.at(i);
        QCheckBox *box = m_checks.at(i);
        // Without the blocker, setChecked() on a box whose state differs would emit toggled, and
        // toggleRecommendationKey() would start another render() inside this one. It is released
        // at the end of each pass, so the user's clicks still get through.
        const QSignalBlocker blocker(box);
        box->setChecked(m_selected.contains(recommendation.key));
        showTick(box);
        m_titles.at(i)->setFullText(recommendation.localizedTitle(language));
        m_descriptions.at(i)->setFullText(recommendation.localizedDescription(language));
    }
    m_cancel->setText(translate("btn_cancel"));
    m_applySelected->setText(translate("rec_apply_selected"));
    // Follows the set on each render, so unticking the last entry disables the button and ticking
    // one enables it again.
    m_applySelected->setEnabled(!m_selected.isEmpty());
    m_applyAll->setText(translate("rec_apply_all"));
}

// Returns null when there is nothing to recommend, so a caller has to check the result before
// using the overlay.
ModalOverlay *showRecommendationDialog(MainWindowState &state, QWidget *context)
{
    RecommendationList list = state.buildRecommendations();
    if (list.isEmpty()) {
        state.showToast(allRecommendationsAppliedText(currentLanguage()));
        return nullptr;
    }
    return ModalOverlay::open(context, new RecommendationDialog(&state, std::move(list)));
}

} // namespace kelbrin
