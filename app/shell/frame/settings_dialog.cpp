#include "settings_dialog.h"

#include "texts/ui_texts.h"
#include "ui/controls/dropdown_select.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/theme.h"
#include "update/built_in_version.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelbrin {

namespace {

QFrame *settingsBox(const QString &objectName)
{
    auto *box = new QFrame;
    box->setObjectName(objectName);
    box->setStyleSheet(QStringLiteral(
        "QFrame#%1 { background: #242036; border: 1px solid #2B263E; border-radius: 12px; }")
                           .arg(objectName));
    return box;
}

// Counts the layout requests delivered while it filters the application's events.
class LayoutRequestCounter : public QObject
{
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++delivered;
        return false;
    }
};

// Activates the layouts of `widget` and of everything shown in it, the deepest first, so that
// each layout places its widgets with the sizes the layouts inside them have just settled on.
void activateDeepestFirst(QWidget *widget)
{
    for (QObject *child : widget->children()) {
        auto *shown = qobject_cast<QWidget *>(child);
        if (shown && !shown->isWindow() && shown->isVisible())
            activateDeepestFirst(shown);
    }
    if (QLayout *layout = widget->layout())
        layout->activate();
}

// Lays out now what the new texts unsettled: every window on screen, the deepest layouts first,
// then what that asks for in turn (a scroll area fitting its contents, a label elided for its
// new width), in rounds until no layout asks for another. Left to the event loop, a layout
// nested in a widget tells its parent of its new size only when it runs, so the window would
// be painted once with the former sizes and again with the new ones.
void layOutPendingWidgets()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            activateDeepestFirst(window);
    }
    constexpr int kMostRounds = 16; // deeper than any nesting of the window
    LayoutRequestCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int round = 0; round < kMostRounds; ++round) {
        counter.delivered = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (counter.delivered == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

} // namespace

void applyLanguageChoice(const QString &code)
{
    if (code == currentLanguage())
        return;
    setCurrentLanguage(code);
    layOutPendingWidgets();
}

SettingsDialog::SettingsDialog(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("settingsDialog"));
    setFixedWidth(460);
    setStyleSheet(QStringLiteral("QFrame#settingsDialog { background: #1C192A; border: 1px solid "
                                 "#2B263E; border-radius: 16px; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(makeIconLabel(QStringLiteral("tune"), 22, colors::lightPurple));
    m_title = makeTextLabel(QString(), 18, Qt::white, true);
    header->addWidget(m_title, 1);
    QToolButton *cross = makeCloseCross();
    connect(cross, &QToolButton::clicked, this, [this] { closeDialog(this); });
    header->addWidget(cross);
    column->addLayout(header);

    QFrame *languageBox = settingsBox(QStringLiteral("languageBox"));
    auto *languageRow = new QHBoxLayout(languageBox);
    languageRow->setContentsMargins(14, 12, 14, 12);
    languageRow->setSpacing(12);
    languageRow->addWidget(makeIconLabel(QStringLiteral("language"), 22, colors::lightPurple));
    auto *languageTexts = new QVBoxLayout;
    languageTexts->setSpacing(2);
    m_languageHeading = makeTextLabel(QString(), 14, Qt::white, true);
    m_languageDescription = makeTextLabel(QString(), 11, colors::grey);
    m_languageDescription->setWordWrap(true);
    languageTexts->addWidget(m_languageHeading);
    languageTexts->addWidget(m_languageDescription);
    languageRow->addLayout(languageTexts, 1);
    m_languageSelect = new DropdownSelect(currentLanguage(),
        { QStringLiteral("en"), QStringLiteral("ko"), QStringLiteral("ja"), QStringLiteral("zh") },
        QStringList { QStringLiteral("English"), QStringLiteral("한국어"), QStringLiteral("日本語"),
            QStringLiteral("中文") },
        false, applyLanguageChoice, languageBox);
    m_languageSelect->setObjectName(QStringLiteral("languageSelect"));
    languageRow->addWidget(m_languageSelect);
    column->addWidget(languageBox);

    QFrame *systemBox = settingsBox(QStringLiteral("systemBox"));
    auto *systemColumn = new QVBoxLayout(systemBox);
    systemColumn->setContentsMargins(14, 12, 14, 12);
    systemColumn->setSpacing(10);
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(makeIconLabel(QStringLiteral("info_outline"), 20, colors::lightPurple));
    m_engineInfo = makeTextLabel(QString(), 14, Qt::white, true);
    infoRow->addWidget(m_engineInfo, 1);
    systemColumn->addLayout(infoRow);
    auto *versionRow = new QHBoxLayout;
    m_versionCaption = makeTextLabel(QString(), 12, colors::grey);
    versionRow->addWidget(m_versionCaption, 1);
    versionRow->addWidget(
        makeTextLabel(QStringLiteral("Kelbrin v") + builtInVersion(), 12, Qt::white, true));
    systemColumn->addLayout(versionRow);
    auto *engineRow = new QHBoxLayout;
    m_engineCaption = makeTextLabel(QString(), 12, colors::grey);
    engineRow->addWidget(m_engineCaption, 1);
    m_engineName = makeTextLabel(QString(), 12, colors::lightPurple, true);
    engineRow->addWidget(m_engineName);
    systemColumn->addLayout(engineRow);
    column->addWidget(systemBox);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_confirm = makePrimaryButton(QString());
    m_confirm->setObjectName(QStringLiteral("settingsConfirm"));
    connect(m_confirm, &QPushButton::clicked, this, [this] { closeDialog(this); });
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
        &SettingsDialog::render);
    render();
}

void SettingsDialog::render()
{
    m_title->setText(translate("home_settings"));
    m_languageHeading->setText(translate("home_lang_setting"));
    m_languageDescription->setText(translate("lang_desc"));
    m_languageSelect->setValue(currentLanguage());
    m_engineInfo->setText(translate("sys_engine_info"));
    m_versionCaption->setText(translate("app_version"));
    m_engineCaption->setText(translate("opt_engine"));
    m_engineName->setText(translate("opt_engine_name"));
    m_confirm->setText(translate("btn_confirm"));
}

ModalOverlay *showSettingsDialog(QWidget *context)
{
    return ModalOverlay::open(context, new SettingsDialog);
}

} // namespace kelbrin
