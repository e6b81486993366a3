// The terminal's state: the mode, the line being typed, the output log, the running command
// and the refreshed environment. A change means: change fields, then emit changed().
#pragma once

#include "environment/users_search_path.h"
#include "process_runner.h"
#include "terminal/engine/environment_refresh.h"
#include "terminal/engine/terminal_shell.h"
#include "terminal_log.h"
#include "terminal_output.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>
#include <optional>

namespace kelbrin {

struct TerminalDependencies {
    ProcessRunner *runner = nullptr;
    // The user's own: with the search path the user started the app with.
    QProcessEnvironment ownEnvironment = usersShellEnvironment();
    ShellHost host = currentShellHost();
    // How long the environment refresh may take before it counts as failed.
    int refreshTimeLimitMs = 8000;
};

class TerminalPageState : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFlushIntervalMs = 40;
    // Output bytes taken into the log per turn of the event loop: a flood or a very long
    // line reaches the log in shares small enough never to hold up a frame.
    static constexpr qsizetype kBytesPerTurn = 32 * 1024;
    static constexpr int kScrollDelayMs = 100;
    static inline const QString kSeparator = QString(53, QLatin1Char('='));
    static inline const QString kRunErrorPrefix = QStringLiteral("[Error] ");
    // The lines the terminal writes into the log itself are English in every language, as the
    // banner is: the log reads the same whatever the UI language.
    static inline const QString kPwshMissing
        = QStringLiteral("PowerShell (pwsh) is not installed, so this command cannot run.");
    static inline const QString kLongLinesSplit = QStringLiteral(
        "[System] Lines longer than 4,000 characters are shown split into several lines.");

    explicit TerminalPageState(TerminalDependencies dependencies, QObject *parent = nullptr);
    ~TerminalPageState() override;

    bool isPowerShell = false;
    QString inputText; // the line in the input field
    TerminalLog output;
    bool isRunning = false;
    std::optional<EnvironmentMap> environment; // none until a refresh succeeded
    QPointer<StreamingProcess> runningProcess;

    bool isShown() const { return m_shown; }
    const TerminalDependencies &dependencies() const { return m_deps; }

    // Runs one line: ignored when blank or while something runs.
    QCoro::Task<> runCommand(QString text);
    void switchToPowerShell();
    void switchToCmd();
    // Asks the view to scroll the log to its end.
    void scrollOutputToEnd();
    // Reloads the environment from the registry and starts a fresh log with a short banner.
    QCoro::Task<> refreshTerminalEnvironment();
    QCoro::Task<> loadSystemEnvironment();
    // The view is gone: ends a running command or refresh and everything it started.
    void dispose();

Q_SIGNALS:
    void changed();
    void scrollToEndRequested();

private:
    void writeTerminalBanner();
    void appendEntry(const QString &entry);
    void appendCommandEcho(const QString &line);
    void appendRunError(const QString &error);
    void finishCommand();
    // A mode line goes before the output of a running command, which stays one entry.
    void appendModeLine(const QString &line);
    void printEnvironmentRefreshing();
    void printEnvironmentRefreshed();
    // Moves what the running command printed so far into the log, a share at a time.
    void flushOutput();
    bool hasPendingOutput() const { return m_pendingRead < m_pendingOutput.size(); }
    void appendOutputText(const QString &text);
    void scheduleScroll();

    TerminalDependencies m_deps;
    bool m_shown = true;
    QTimer m_flushTimer;
    OutputDecoder m_outDecoder;
    LongLineSplitter m_lineSplitter;
    bool m_outputSeen = false; // the running command wrote to its standard output
    bool m_outputEntryOpen = false; // the log's last entry is that output, still growing
    QString m_heldWhitespace; // trailing white space, shown only if more text follows
    QByteArray m_errorBytes;
    QByteArray m_pendingOutput; // read from the command, not yet in the log
    qsizetype m_pendingRead = 0; // of m_pendingOutput, the bytes already in the log
    bool m_lineAfterGap = false; // the pending bytes were cut at a line start
    QPointer<StreamingProcess> m_refreshProcess;
};

} // namespace kelbrin
