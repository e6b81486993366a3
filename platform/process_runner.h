// Running the operating system's tools: one injectable runner for every engine.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace kelbrin {

// How a child's standard output and error are decoded. Windows tools print in the
// system's ANSI code page; scripts that print non-ASCII text for us to parse print UTF-8.
enum class OutputEncoding { SystemCodePage, Utf8 };

struct RunOptions {
    OutputEncoding encoding = OutputEncoding::SystemCodePage;
    int timeoutMs = 0; // 0: wait as long as the child runs
};

struct ProcessResult {
    enum class Outcome { Finished, FailedToStart, Crashed, TimedOut };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = -1;
    QString stdOut;
    QString stdErr;

    bool started() const { return outcome != Outcome::FailedToStart; }
    // Where a caller judges a command, exit code 0 of a finished child means success.
    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// Starts programs directly (never through a shell) with the app's environment and working
// directory, standard input closed.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;

    // Runs the program to its end. Never throws: a program that cannot start yields
    // Outcome::FailedToStart.
    virtual QCoro::Task<ProcessResult> run(
        QString program, QStringList arguments, RunOptions options = {})
        = 0;

    // Starts the program and does not wait for it. True when it started.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

} // namespace kelbrin
