// The terminal view: header with the title, mode chips, refresh and close; the output log;
// the prompt, input field and Run button. Drawn from a TerminalPageState of its own, made
// afresh for each opening.
#pragma once

#include "terminal/terminal_page_state.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace kelbrin {

class BusySpinner;
class SpacedLineLayout;

// The dialog's texts: Korean for "ko", English for every other language.
struct TerminalTexts {
    QString title;
    QString refreshTooltip;
    QString inputHint;
    QString run;
};
TerminalTexts terminalTexts(const QString &language);

class TerminalPage : public QFrame
{
    Q_OBJECT
public:
    explicit TerminalPage(TerminalDependencies dependencies, QWidget *parent = nullptr);
    ~TerminalPage() override;

    TerminalPageState *state() const { return m_state; }
    QPlainTextEdit *outputView() const { return m_output; }

    void render();

private:
    void renderOutput();
    void catchUpOutput();
    void animateScrollToEnd();
    void settleAtEnd();
    void submit(const QString &text);

    TerminalPageState *m_state;
    QLabel *m_title = nullptr;
    QPushButton *m_cmdChip = nullptr;
    QPushButton *m_powerShellChip = nullptr;
    QToolButton *m_refresh = nullptr;
    QPlainTextEdit *m_output = nullptr;
    SpacedLineLayout *m_logLayout = nullptr;
    QLabel *m_prompt = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_run = nullptr;
    QLabel *m_runIcon = nullptr;
    BusySpinner *m_runSpinner = nullptr;
    QLabel *m_runLabel = nullptr;
    QVariantAnimation *m_scroll = nullptr;

    // The part of the log the output view holds: from m_shownStart to m_shownEnd. While a
    // flood pours in, the view takes a limited number of lines per turn of the event loop:
    // the newest first, then the older ones in front of them.
    int m_shownGeneration = -1;
    QString m_shownNotice; // the first line of the view: older lines are gone
    qint64 m_shownStart = 0;
    qint64 m_shownEnd = 0;
    QTimer *m_catchUp = nullptr;
};

} // namespace kelbrin
