// Measures what the private temporary folder adds to a child's start: a child run to its end
// through the app's runner (its folder made, handed on and removed), the same child started the
// same way without a folder, and the folder alone.
//   kelbrin-bench-child [--starts N] [PROGRAM]     (PROGRAM: /bin/true)
#include "child_setup.h"
#include "qt_process_runner.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace kelbrin;

namespace {

// The child set up as the runner sets it up, but with its handed-on environment alone, no
// folder made for it; waited for to its end.
void startWithoutFolder(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProgram(program);
    setUpChild(process, environment, WorkingFolder::System);
    process.start();
    process.waitForFinished(-1);
}

struct Figures {
    double medianMicros = 0;
    double meanMicros = 0;
};

Figures figuresOf(std::vector<qint64> nanos)
{
    std::sort(nanos.begin(), nanos.end());
    double sum = 0;
    for (const qint64 value : nanos)
        sum += double(value);
    return { double(nanos[nanos.size() / 2]) / 1000.0, sum / double(nanos.size()) / 1000.0 };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int starts = 300;
    if (const qsizetype at = args.indexOf(QStringLiteral("--starts")); at >= 0) {
        starts = std::max(1, args.value(at + 1).toInt());
        args.remove(at, 2);
    }
    const QString program = args.value(0, QStringLiteral("/bin/true"));
    const QProcessEnvironment environment
        = handedOnEnvironment(std::nullopt, ChildEnvironment::Engine);

    QtProcessRunner runner;
    const std::function<void()> steps[] = {
        [&] { QCoro::waitFor(runner.run(program, {})); },
        [&] { startWithoutFolder(program, environment); },
        [] {
            ChildSetup child;
            child.prepare(std::nullopt, ChildEnvironment::Engine);
        },
    };
    const char *names[] = { "child run through the runner, with its folder",
        "the same child started without a folder", "the folder alone (made, named, removed)" };
    std::vector<qint64> nanos[3];
    // Interleaved, so that a busy moment of the machine weighs on every kind alike.
    for (int i = 0; i < starts; ++i) {
        for (int kind = 0; kind < 3; ++kind) {
            QElapsedTimer timer;
            timer.start();
            steps[kind]();
            nanos[kind].push_back(timer.nsecsElapsed());
        }
    }
    QTextStream out(stdout);
    out << program << ", " << starts << " starts of each kind\n";
    for (int kind = 0; kind < 3; ++kind) {
        const Figures figures = figuresOf(nanos[kind]);
        out << QString::asprintf("  %-50s median %8.1f us   mean %8.1f us\n", names[kind],
            figures.medianMicros, figures.meanMicros);
    }
    return 0;
}
