// Runs the engine's Windows tools under Wine: a call of a program under the Windows system
// folder becomes `wine <that path> <arguments>`, so the real reg.exe answers.
#pragma once

#include "qt_process_runner.h"
#include "system_paths.h"

namespace kelbrin::testing {

class WineProcessRunner final : public ProcessRunner
{
public:
    explicit WineProcessRunner(QString wine)
        : m_wine(std::move(wine))
    { }

    QCoro::Task<ProcessResult> run(
        QString program, QStringList arguments, RunOptions options = {}) override
    {
        if (program.startsWith(systemDirectory() + QLatin1Char('\\'))) {
            arguments.prepend(program);
            program = m_wine;
        }
        return m_inner.run(std::move(program), std::move(arguments), options);
    }

    std::unique_ptr<StreamingProcess> start(
        const QString &program, const QStringList &arguments, const StartOptions &options) override
    {
        if (program.startsWith(systemDirectory() + QLatin1Char('\\')))
            return m_inner.start(m_wine, QStringList { program } + arguments, options);
        return m_inner.start(program, arguments, options);
    }

    bool startDetached(const QString &program, const QStringList &arguments,
        const DetachedOptions &options = {}) override
    {
        return m_inner.startDetached(program, arguments, options);
    }

private:
    QString m_wine;
    QtProcessRunner m_inner;
};

} // namespace kelbrin::testing
