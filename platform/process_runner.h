// Running the operating system's tools: one injectable runner for every engine.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kelbrin {

// How a child's standard output and error are decoded. Windows tools print in the
// system's ANSI code page; scripts that print non-ASCII text for us to parse print UTF-8.
enum class OutputEncoding { SystemCodePage, Utf8 };

// The folder a child starts in.
enum class WorkingFolder {
    // The system folder (the root elsewhere): Windows and cmd look for a program in the
    // working folder before PATH, so a child the app starts never looks in a folder that a
    // user without administrator rights can write.
    System,
    // The app's own current folder: only for command lines the user types.
    App,
};

struct RunOptions {
    OutputEncoding encoding = OutputEncoding::SystemCodePage;
    // The step's time limit: at the limit the child's whole process tree is ended and the run
    // answers Outcome::TimedOut. 0: wait as long as the child runs (no engine step does).
    int timeoutMs = 0;
    // The child's whole environment; none: the app's own.
    std::optional<QProcessEnvironment> environment;
    WorkingFolder workingFolder = WorkingFolder::System;
    // The child starts a program that outlives it and takes its environment (a window of its
    // own): the folder made for its TEMP and TMP stays after the run, as a detached child's.
    bool handsOver = false;

    static RunOptions limitedTo(
        int timeoutMs, OutputEncoding encoding = OutputEncoding::SystemCodePage)
    {
        RunOptions options;
        options.encoding = encoding;
        options.timeoutMs = timeoutMs;
        return options;
    }
};

// The time limit of a program that only hands a target on and ends (Explorer opening a link).
inline constexpr int kShellStartLimitMs = 15'000;

struct ProcessResult {
    enum class Outcome { Finished, FailedToStart, Crashed, TimedOut };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = -1;
    QString stdOut;
    QString stdErr;

    bool started() const { return outcome != Outcome::FailedToStart; }
    bool timedOut() const { return outcome == Outcome::TimedOut; }
    // Where a caller judges a command, exit code 0 of a finished child means success.
    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

struct StartOptions {
    // The child's whole environment; none: the app's own.
    std::optional<QProcessEnvironment> environment;
    // Only for the command lines the user types: the child is the user's own shell and gets the
    // environment as it is. Every other child gets it as engineChildEnvironment() leaves it.
    bool usersOwnShell = false;
    // Windows only: the command line after the program, exactly as given, in place of the
    // quoted arguments (for programs that read their command line by rules of their own,
    // such as cmd). Other systems pass the arguments.
    std::optional<QString> windowsCommandLine;
    WorkingFolder workingFolder = WorkingFolder::System;
};

struct DetachedOptions {
    // The child's whole environment; none: the app's own. It gets it as
    // engineChildEnvironment() leaves it.
    std::optional<QProcessEnvironment> environment;
    // A private folder its caller made and keeps for the child (the installer's download
    // folder), given as its TEMP and TMP; empty: one made for the child, which stays after the
    // hand-over.
    QString temporaryFolder;
};

// What a child gets of an environment: every variable except those whose name or value holds
// U+0000. Windows ends an entry at the first NUL and reads what follows as an entry of its
// own, so "x<NUL>Path=..." would set a Path nobody gave.
QProcessEnvironment childEnvironment(const QProcessEnvironment &environment);

// Whose environment a child gets.
enum class ChildEnvironment {
    // One the app starts for itself: as engineChildEnvironment() leaves it.
    Engine,
    // The user's own shell: as it is.
    UsersShell,
};

// The environment a child of `kind` starts with: `given`, or when none is given the app's own
// (for the user's shell, with the search path the user started the app with), handed on as
// `kind` says and through childEnvironment().
QProcessEnvironment handedOnEnvironment(
    const std::optional<QProcessEnvironment> &given, ChildEnvironment kind);

// The folder a child starts in, as a path.
QString childWorkingDirectory(WorkingFolder folder);

// A child whose output is read while it runs. The child and every process it starts form one
// tree (a process group, a job object) that can be ended together.
class StreamingProcess : public QObject
{
    Q_OBJECT
public:
    // The raw bytes each stream gave since the previous call.
    virtual QByteArray takeStandardOutput() = 0;
    virtual QByteArray takeStandardError() = 0;
    // Ends the child and every process it started; nothing once the child has ended.
    virtual void terminateTree() = 0;

    bool hasEnded() const { return m_ended; }
    // How the child ended (its texts stay empty: the bytes come through take...()); the
    // outcome is FailedToStart when it never ran, with the reason in errorText().
    const ProcessResult &result() const { return m_result; }
    const QString &errorText() const { return m_errorText; }
    // Completes once the child has ended and its output has been read.
    QCoro::Task<> waitForEnd();

Q_SIGNALS:
    // New bytes are waiting in take...(). Emitted per read, so receivers batch them.
    void outputAvailable();
    void ended();

protected:
    void finish(ProcessResult::Outcome outcome, int exitCode, const QString &errorText = {});

private:
    bool m_ended = false;
    ProcessResult m_result;
    QString m_errorText;
};

// Starts programs directly (never through a shell), standard input closed, with the app's
// environment unless the options give one, in the system folder unless the options say
// otherwise. Detached starts always begin in the system folder. A child gets of its environment
// only the few variables of the user's session that the tools need, and the system's own system
// variables (engineChildEnvironment()), except the user's own shell; its TEMP and TMP name a
// private folder made for it, removed with what it left there once the child has ended
// (child_setup.h). A child whose folder cannot be made is not started.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;

    // Runs the program to its end. Never throws: a program that cannot start yields
    // Outcome::FailedToStart.
    virtual QCoro::Task<ProcessResult> run(
        QString program, QStringList arguments, RunOptions options = {})
        = 0;

    // Starts the program and reads its output while it runs. Never throws: a program that
    // cannot start gives a process that has already ended with Outcome::FailedToStart.
    virtual std::unique_ptr<StreamingProcess> start(
        const QString &program, const QStringList &arguments, const StartOptions &options)
        = 0;

    // Starts the program and does not wait for it. True when it started.
    virtual bool startDetached(
        const QString &program, const QStringList &arguments, const DetachedOptions &options = {})
        = 0;
};

} // namespace kelbrin
