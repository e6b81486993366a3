#include "terminal_page.h"

#include "terminal_page_parts.h"
#include "texts/ui_texts.h"
#include "ui/controls/busy_spinner.h"
#include "ui/controls/easing.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/modal_overlay.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kelbrin {

namespace {

constexpr int kScrollAnimationMs = 200;
// A few milliseconds of text layout, so a flood of output never holds up a frame: so many
// lines, and so many characters however long the lines are.
constexpr int kLinesPerTurn = 1000;
constexpr qsizetype kCharsPerTurn = 50000;
constexpr qreal kLogLineHeight = 1.45; // times the log's font size
constexpr int kHintPixels = 12;
const QColor kOutputBlue(0xA5, 0xD8, 0xFF);

// A size of 12.5 logical pixels, in points as style sheets take fractions.
constexpr qreal kLogFontPoints = 12.5 * 0.75;

QString chipStyle(bool selected)
{
    return selected ? QStringLiteral("QPushButton { background: #A562FF; color: white;"
                                     " border: none; border-radius: 6px; padding: 6px 12px;"
                                     " font-weight: 700; font-size: 12px; }"
                                     "QPushButton:pressed { background: #8F4FE6; }")
                    : QStringLiteral("QPushButton { background: transparent; color: #9490A5;"
                                     " border: none; border-radius: 6px; padding: 6px 12px;"
                                     " font-weight: 700; font-size: 12px; }"
                                     "QPushButton:hover { background: rgba(165, 98, 255, 28); }"
                                     "QPushButton:pressed { background: rgba(165, 98, 255, 60); }");
}

QPushButton *makeChip(const QString &text, const QString &objectName)
{
    auto *chip = new QPushButton(text);
    chip->setObjectName(objectName);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFocusPolicy(Qt::NoFocus);
    return chip;
}

} // namespace

TerminalTexts terminalTexts(const QString &language)
{
    if (language == QLatin1String("ko"))
        return { QStringLiteral("Kelbrin 터미널"),
            QStringLiteral("새로고침 (환경변수 및 세션 재로드)"),
            QStringLiteral("실행할 명령어를 입력 후 Enter 키를 누르세요..."),
            QStringLiteral("실행") };
    return { QStringLiteral("Kelbrin Terminal"), QStringLiteral("Refresh Environment"),
        QStringLiteral("Enter command and press Enter..."), QStringLiteral("Run") };
}

TerminalPage::TerminalPage(TerminalDependencies dependencies, QWidget *parent)
    : QFrame(parent)
    , m_state(new TerminalPageState(std::move(dependencies), this))
{
    setObjectName(QStringLiteral("terminalPage"));
    setFixedSize(780, 540);
    setStyleSheet(QStringLiteral("QFrame#terminalPage { background: #1C192A; border: 1px solid "
                                 "#2B263E; border-radius: 16px; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(0);

    // Header: badge, title, mode chips, refresh, close.
    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    QLabel *badge = makeIconLabel(QStringLiteral("terminal"), 18, colors::lightPurple);
    badge->setFixedSize(32, 32);
    badge->setStyleSheet(badge->styleSheet()
        + QStringLiteral("background: rgba(165, 98, 255, 36); border-radius: 8px;"));
    header->addWidget(badge);
    header->addSpacing(10);
    m_title = makeTextLabel(QString(), 16, Qt::white, true);
    m_title->setObjectName(QStringLiteral("terminalTitle"));
    header->addWidget(m_title);
    header->addStretch(1);
    auto *modes = new QFrame;
    modes->setObjectName(QStringLiteral("modeSelector"));
    modes->setStyleSheet(QStringLiteral("QFrame#modeSelector { background: #13111C; border: 1px "
                                        "solid #2B263E; border-radius: 8px; }"));
    auto *modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(3, 3, 3, 3);
    modeRow->setSpacing(2);
    m_cmdChip = makeChip(QStringLiteral("CMD"), QStringLiteral("cmdChip"));
    m_powerShellChip = makeChip(QStringLiteral("PowerShell"), QStringLiteral("powerShellChip"));
    modeRow->addWidget(m_cmdChip);
    modeRow->addWidget(m_powerShellChip);
    header->addWidget(modes);
    header->addSpacing(8);
    m_refresh = makeIconButton(QStringLiteral("refresh"), 20, QStringLiteral("terminalRefresh"),
        QStringLiteral(
            "QToolButton { color: #9490A5; border: none; border-radius: 8px; padding: 4px; }"
            "QToolButton:hover { color: white; background: #2B263E; }"));
    header->addWidget(m_refresh);
    QToolButton *cross = makeCloseCross();
    header->addWidget(cross);
    column->addLayout(header);
    column->addSpacing(14);

    // The output log.
    auto *outputPanel = new QFrame;
    outputPanel->setObjectName(QStringLiteral("terminalOutputPanel"));
    outputPanel->setStyleSheet(
        QStringLiteral("QFrame#terminalOutputPanel { background: #0E0C15;"
                       " border: 1px solid #221E31; border-radius: 12px; }"));
    auto *outputBox = new QVBoxLayout(outputPanel);
    outputBox->setContentsMargins(14, 14, 14, 14);
    m_output = new QPlainTextEdit;
    m_output->setObjectName(QStringLiteral("terminalOutput"));
    auto *document = new QTextDocument(m_output);
    m_logLayout = new SpacedLineLayout(document, kLogLineHeight);
    document->setDocumentLayout(m_logLayout);
    m_output->setDocument(document);
    m_output->setReadOnly(true);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_output->setUndoRedoEnabled(false);
    m_output->setFrameShape(QFrame::NoFrame);
    m_output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The log's own monospaced face, over the app's UI font; CJK text falls back to a
    // monospaced CJK face where there is one.
    m_output->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: transparent; border: none; color: %1;"
        " font-family: \"Consolas\", \"DejaVu Sans Mono\", \"Noto Sans Mono CJK KR\","
        " monospace; font-size: %2pt;"
        " selection-background-color: #A562FF; selection-color: white; }")
                                .arg(kOutputBlue.name())
                                .arg(kLogFontPoints));
    m_output->viewport()->setAutoFillBackground(false);
    outputBox->addWidget(m_output);
    column->addWidget(outputPanel, 1);
    column->addSpacing(12);

    // Prompt, input, Run.
    auto *inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    m_prompt = new QLabel;
    m_prompt->setObjectName(QStringLiteral("terminalPrompt"));
    m_prompt->setStyleSheet(QStringLiteral("QLabel { color: #C084FC; background: #242036;"
                                           " border-radius: 8px; padding: 8px 10px;"
                                           " font-weight: 700; font-size: %1pt; }")
                                .arg(kLogFontPoints));
    inputRow->addWidget(m_prompt);
    m_input = new HintLineEdit(kHintPixels, colors::grey);
    m_input->setObjectName(QStringLiteral("terminalInput"));
    m_input->setStyleSheet(
        QStringLiteral("QLineEdit { background: #242036; color: white; border: 1px solid #2B263E;"
                       " border-radius: 8px; padding: 9px 13px; font-size: 13px; }"
                       "QLineEdit:focus { border: 1px solid #A562FF; }"));
    inputRow->addWidget(m_input, 1);
    m_run = new QPushButton;
    m_run->setObjectName(QStringLiteral("terminalRun"));
    m_run->setCursor(Qt::PointingHandCursor);
    m_run->setStyleSheet(
        QStringLiteral("QPushButton#terminalRun { background: #A562FF; border: none;"
                       " border-radius: 8px; }"
                       "QPushButton#terminalRun:hover { background: #B27BFF; }"
                       "QPushButton#terminalRun:disabled { background: #3A3350; }"));
    auto *runRow = new QHBoxLayout(m_run);
    runRow->setContentsMargins(16, 12, 16, 12);
    runRow->setSpacing(6);
    m_runIcon = makeIconLabel(QStringLiteral("send"), 14, Qt::white);
    m_runIcon->setFixedSize(14, 14);
    m_runSpinner = new BusySpinner(14, Qt::white);
    m_runSpinner->setObjectName(QStringLiteral("terminalRunSpinner"));
    m_runLabel = makeTextLabel(QString(), 12, Qt::white, true);
    for (QWidget *part : { static_cast<QWidget *>(m_runIcon), static_cast<QWidget *>(m_runSpinner),
             static_cast<QWidget *>(m_runLabel) }) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        runRow->addWidget(part);
    }
    m_runSpinner->hide();
    inputRow->addWidget(m_run);
    column->addLayout(inputRow);

    m_catchUp = new QTimer(this);
    m_catchUp->setSingleShot(true);
    m_catchUp->setInterval(0);
    connect(m_catchUp, &QTimer::timeout, this, &TerminalPage::catchUpOutput);

    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(kScrollAnimationMs);
    m_scroll->setEasingCurve(easing::easeOut());
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
        [this](const QVariant &value) { m_output->verticalScrollBar()->setValue(value.toInt()); });
    // A line wider than the view counts as one row until the view passes it and lays it out:
    // on the way down the end moves further down, and the scroll goes on to where it is now.
    connect(m_output->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int end) {
        if (m_scroll->state() == QAbstractAnimation::Running)
            m_scroll->setEndValue(end);
    });
    connect(m_scroll, &QAbstractAnimation::finished, this, &TerminalPage::settleAtEnd);

    connect(m_cmdChip, &QPushButton::clicked, m_state, &TerminalPageState::switchToCmd);
    connect(
        m_powerShellChip, &QPushButton::clicked, m_state, &TerminalPageState::switchToPowerShell);
    connect(
        m_refresh, &QToolButton::clicked, this, [this] { m_state->refreshTerminalEnvironment(); });
    connect(cross, &QToolButton::clicked, this, [this] { closeDialog(this); });
    connect(m_input, &QLineEdit::textEdited, this,
        [this](const QString &text) { m_state->inputText = text; });
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        submit(m_input->text());
        // A single-line field gives up the focus when its line is submitted.
        m_input->clearFocus();
    });
    connect(m_run, &QPushButton::clicked, this, [this] { submit(m_input->text()); });
    connect(m_state, &TerminalPageState::changed, this, &TerminalPage::render);
    connect(
        m_state, &TerminalPageState::scrollToEndRequested, this, &TerminalPage::animateScrollToEnd);
    render();
}

TerminalPage::~TerminalPage()
{
    m_state->dispose();
}

void TerminalPage::submit(const QString &text)
{
    m_state->inputText = text;
    m_state->runCommand(text);
}

void TerminalPage::render()
{
    const TerminalTexts texts = terminalTexts(currentLanguage());
    m_title->setText(texts.title);
    m_refresh->setToolTip(texts.refreshTooltip);
    m_input->setPlaceholderText(texts.inputHint);
    m_runLabel->setText(texts.run);

    const bool powerShell = m_state->isPowerShell;
    restyle(m_cmdChip, chipStyle(!powerShell));
    restyle(m_powerShellChip, chipStyle(powerShell));
    m_prompt->setText(powerShell ? QStringLiteral("PS >") : QStringLiteral("CMD >"));
    if (m_input->text() != m_state->inputText)
        m_input->setText(m_state->inputText);

    const bool running = m_state->isRunning;
    m_run->setEnabled(!running);
    m_runIcon->setVisible(!running);
    m_runSpinner->setVisible(running);
    m_run->setMinimumSize(m_run->layout()->sizeHint());

    renderOutput();
}

void TerminalPage::renderOutput()
{
    catchUpOutput();
}

void TerminalPage::catchUpOutput()
{
    const TerminalLog &log = m_state->output;
    QScrollBar *bar = m_output->verticalScrollBar();
    // A view at its end, or on its way there, stays at the end while lines come in, at the
    // end or (catching up) in front.
    const bool scrolling = m_scroll->state() == QAbstractAnimation::Running;
    const bool following = scrolling || bar->value() >= bar->maximum();
    int lineBudget = kLinesPerTurn;
    qsizetype charBudget = kCharsPerTurn;

    // What the log gained at its end, unless all the view holds is gone from it.
    QString added;
    bool restart = log.generation() != m_shownGeneration || m_shownEnd < log.droppedChars();
    if (!restart) {
        added = log.textFrom(m_shownEnd);
        // More than a turn can take: the newest lines first, the older ones after them.
        restart = added.count(QLatin1Char('\n')) > lineBudget || added.size() > charBudget;
    }
    if (restart) {
        m_output->clear();
        m_shownNotice.clear();
        m_shownGeneration = log.generation();
        m_shownStart = m_shownEnd = log.endPosition();
        added.clear();
    }

    QTextCursor cursor(m_output->document());
    cursor.beginEditBlock();
    // The first line says when older lines are gone.
    const QString notice = log.hasDropped() ? TerminalLog::kDroppedNotice : QString();
    if (notice != m_shownNotice) {
        cursor.setPosition(0);
        if (!m_shownNotice.isEmpty()) {
            cursor.setPosition(int(m_shownNotice.size()) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        if (!notice.isEmpty()) {
            QTextCharFormat noticeFormat;
            noticeFormat.setForeground(colors::grey);
            cursor.insertText(notice, noticeFormat);
            cursor.insertText(QStringLiteral("\n"), QTextCharFormat());
        }
        m_shownNotice = notice;
    }
    const int logStart = m_shownNotice.isEmpty() ? 0 : int(m_shownNotice.size()) + 1;

    if (m_shownStart < log.droppedChars()) {
        cursor.setPosition(logStart);
        cursor.setPosition(
            logStart + int(log.droppedChars() - m_shownStart), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_shownStart = log.droppedChars();
    }
    if (!added.isEmpty()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(added, QTextCharFormat());
        m_shownEnd = log.endPosition();
        lineBudget -= int(added.count(QLatin1Char('\n')));
        charBudget -= added.size();
    }
    if (lineBudget > 0 && charBudget > 0 && m_shownStart > log.droppedChars()) {
        // The older lines, in front of what the view holds, up to the turn's budget.
        const qint64 olderStart = qMax(log.droppedChars(), m_shownStart - charBudget);
        const QString older = log.textBetween(olderStart, m_shownStart);
        qsizetype cut = older.size();
        for (int lines = 0; lines < lineBudget && older.size() - cut < charBudget; ++lines) {
            const qsizetype lineFeed = cut > 1 ? older.lastIndexOf(QLatin1Char('\n'), cut - 2) : -1;
            if (lineFeed < 0) {
                cut = 0;
                break;
            }
            cut = lineFeed + 1;
        }
        cursor.setPosition(logStart);
        cursor.insertText(older.mid(cut), QTextCharFormat());
        m_shownStart = olderStart + cut;
    }
    cursor.endEditBlock();

    // Each log character is one position of the document; should that ever fail, redraw.
    if (m_output->document()->characterCount() - 1 != logStart + m_shownEnd - m_shownStart) {
        m_output->setPlainText(notice.isEmpty() ? log.text() : notice + u'\n' + log.text());
        m_shownNotice = notice;
        m_shownStart = log.droppedChars();
        m_shownEnd = log.endPosition();
    }
    if (m_shownStart > log.droppedChars() || m_shownEnd < log.endPosition())
        m_catchUp->start();
    if (following && scrolling)
        m_scroll->setEndValue(bar->maximum());
    else if (following)
        bar->setValue(bar->maximum());
}

void TerminalPage::settleAtEnd()
{
    // Rows laid out while the view painted on the way down may not have reached its scroll
    // range yet: it takes the document's size afresh, then goes to the end that size makes.
    m_logLayout->announceDocumentSize();
    QScrollBar *bar = m_output->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void TerminalPage::animateScrollToEnd()
{
    QScrollBar *bar = m_output->verticalScrollBar();
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(bar->maximum());
    m_scroll->start();
}

} // namespace kelbrin
