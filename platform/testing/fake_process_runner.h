// A scripted process runner for tests and the screenshot tool: records every call and
// answers with the output shapes that the real tools print.
#pragma once

#include "process_runner.h"

#include <QObject>
#include <functional>
#include <vector>

namespace kelbrin {

struct ProcessCall {
    QString program;
    QStringList arguments;
    RunOptions options;
    bool detached = false;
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
    bool startDetached(const QString &program, const QStringList &arguments) override;

    static ProcessResult finished(int exitCode, QString stdOut = {}, QString stdErr = {});
    static ProcessResult failedToStart();

Q_SIGNALS:
    void released();

private:
    Handler m_handler;
    std::vector<ProcessCall> m_calls;
    bool m_held = false;
    bool m_detachedStarts = true;
    int m_running = 0;
};

} // namespace kelbrin
