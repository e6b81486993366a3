#pragma once

#include "process_runner.h"

class QProcess;

namespace kelbrin {

// The real runner over QProcess, awaited with QCoro on the UI thread.
class QtProcessRunner final : public ProcessRunner
{
public:
    QCoro::Task<ProcessResult> run(
        QString program, QStringList arguments, RunOptions options = {}) override;
    std::unique_ptr<StreamingProcess> start(
        const QString &program, const QStringList &arguments, const StartOptions &options) override;
    bool startDetached(const QString &program, const QStringList &arguments,
        const DetachedOptions &options = {}) override;
};

// What every start of a child sets up: standard input closed, its whole environment (as
// ChildSetup prepared it), and the folder it starts in.
void setUpChild(QProcess &process, const QProcessEnvironment &environment, WorkingFolder folder);

// Decodes a child's output bytes as the options ask.
QString decodeProcessOutput(const QByteArray &bytes, OutputEncoding encoding);

} // namespace kelbrin
