// A scripted process runner for tests and the screenshot tool: records every call and
// answers with the output shapes that the real tools print.
#pragma once

#include "child_setup.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <vector>

namespace kelbrin {

// One start, recorded with its options as the caller gave them and with what its child would
// get: its whole environment and its temporary folder, prepared as the real runner prepares
// them, and the folder it would start in.
struct ProcessCall {
    QString program;
    QStringList arguments;
    RunOptions options;
    bool detached = false;
    bool streamed = false; // started through start()
    StartOptions startOptions;
    DetachedOptions detachedOptions;
    QProcessEnvironment environment;
    // What TEMP and TMP name (empty for the user's own shell). It exists while the handler
    // answers; it goes once a run is over or a started child is gone, or, when the real one
    // would stay (a detached child, one that hands over), with the runner.
    QString temporaryFolder;
    QString workingDirectory;
};

// The script of a PowerShell call as its engine wrote it: the argument after -Command without
// the module line that every script the app runs begins with. Empty without -Command.
QString engineScript(const ProcessCall &call);

// A started child of the fake runner. It answers the runner's handler on its own (after the
// runner's hold, if any), or is fed piece by piece by a test.
class FakeStreamingProcess final : public StreamingProcess
{
    Q_OBJECT
public:
    QByteArray takeStandardOutput() override { return std::exchange(m_stdOut, {}); }
    QByteArray takeStandardError() override { return std::exchange(m_stdErr, {}); }
    void terminateTree() override;

    // Test controls: bytes arrive on a stream; the child ends.
    void feedOutput(const QByteArray &bytes);
    void feedErrors(const QByteArray &bytes);
    void end(int exitCode = 0);
    // The answer's texts in the system code page, then the end.
    void answer(const ProcessResult &result);

    bool terminated() const { return m_terminated; }

private:
    friend class FakeProcessRunner;
    explicit FakeStreamingProcess(const QString &errorText);
    FakeStreamingProcess() = default;

    QByteArray m_stdOut;
    QByteArray m_stdErr;
    bool m_terminated = false;
    std::unique_ptr<ChildSetup> m_child;
};

class FakeProcessRunner final : public QObject, public ProcessRunner
{
    Q_OBJECT
public:
    using Handler = std::function<ProcessResult(const ProcessCall &)>;

    // Answers every run; the default answers exit code 0 with no output.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // While held, runs are recorded and started but answer only after release().
    void holdAnswers() { m_held = true; }
    void release();
    // What startDetached() reports.
    void setDetachedStarts(bool starts) { m_detachedStarts = starts; }

    const std::vector<ProcessCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    int running() const { return m_running; }

    QCoro::Task<ProcessResult> run(
        QString program, QStringList arguments, RunOptions options = {}) override;
    std::unique_ptr<StreamingProcess> start(
        const QString &program, const QStringList &arguments, const StartOptions &options) override;
    bool startDetached(const QString &program, const QStringList &arguments,
        const DetachedOptions &options = {}) override;

    // Started children answer nothing on their own; the test feeds and ends them.
    void setManualStreams(bool manual) { m_manualStreams = manual; }
    // The children started so far, in order (null once a child is gone).
    const QList<QPointer<FakeStreamingProcess>> &streams() const { return m_streams; }

    static ProcessResult finished(int exitCode, QString stdOut = {}, QString stdErr = {});
    static ProcessResult failedToStart();
    // A child that never ends by itself. A run with a time limit answers Outcome::TimedOut as
    // its limit passes (at once: tests do not wait out real limits); a run without one never
    // answers.
    static ProcessResult hangs();

Q_SIGNALS:
    void released();
    void neverEmitted(); // what a child without a time limit waits for

private:
    Handler m_handler;
    std::vector<ProcessCall> m_calls;
    bool m_held = false;
    bool m_detachedStarts = true;
    bool m_manualStreams = false;
    QList<QPointer<FakeStreamingProcess>> m_streams;
    int m_running = 0;
    // The folders the real runner would leave to the child after the start.
    std::vector<std::unique_ptr<ChildSetup>> m_keptFolders;
};

// Runs the event loop until the task has completed or the time is up; true when it completed.
// For awaiting work that a child without a time limit would hold up for good.
template <typename Task> bool finishesWithin(const Task &task, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!task.isReady() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return task.isReady();
}

} // namespace kelbrin
