// A fake system for the tweak engine tests: a scripted runner with an in-memory registry
// behind reg.exe, and small builders for the exact calls the engine makes.
#pragma once

#include "optimizer/engine/tweak_engine.h"
#include "powershell_script.h"
#include "system_paths.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_registry.h"

#include <QCoroTask>

namespace kelbrin::testing {

class EngineRig
{
public:
    EngineRig()
    {
        runner.setHandler(registry.handler([this](const ProcessCall &call) {
            return otherPrograms ? otherPrograms(call) : FakeProcessRunner::finished(0);
        }));
    }

    template <typename T> T wait(QCoro::Task<T> &&task) { return QCoro::waitFor(std::move(task)); }

    bool apply(const QString &id, bool wanted)
    {
        return wait(TweakEngine::applyTweak(runner, id, wanted));
    }
    bool applied(const QString &id) { return wait(TweakEngine::isTweakApplied(runner, id)); }

    // The calls since the last clear, as "program|arg|arg..." lines, for exact comparisons.
    QStringList callLines() const
    {
        QStringList lines;
        for (const ProcessCall &call : runner.calls())
            lines << (call.detached ? QStringLiteral("detached:") : QString()) + call.program
                    + QLatin1Char('|') + call.arguments.join(QLatin1Char('|'));
        return lines;
    }

    FakeProcessRunner runner;
    FakeRegistry registry;
    // Answers every call that is not reg.exe; exit code 0 without output when unset.
    FakeProcessRunner::Handler otherPrograms;
};

inline QString reg()
{
    return systemTool(QStringLiteral("reg.exe"));
}

// A program under the Windows system folder, as the engine names it.
inline QString tool(const QString &fileName)
{
    return systemDirectory() + QLatin1Char('\\') + fileName;
}

inline QString powershell()
{
    return powershellPath();
}

inline QString line(const QString &program, const QStringList &arguments)
{
    return program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
}

inline QString regAdd(
    const QString &key, const QString &name, const QString &type, const QString &data)
{
    return line(reg(),
        { QStringLiteral("add"), key, QStringLiteral("/v"), name, QStringLiteral("/t"), type,
            QStringLiteral("/d"), data, QStringLiteral("/f") });
}

inline QString regDelete(const QString &key, const QString &name)
{
    return line(
        reg(), { QStringLiteral("delete"), key, QStringLiteral("/v"), name, QStringLiteral("/f") });
}

inline QString regQuery(const QString &key, const QString &name)
{
    return line(reg(), { QStringLiteral("query"), key, QStringLiteral("/v"), name });
}

inline QString powerShellLine(const QString &script)
{
    return line(powershell(),
        { QStringLiteral("-NoProfile"), QStringLiteral("-Command"), withSystemModulePath(script) });
}

// The script of a PowerShell call as the engine wrote it, or an empty text for other programs.
inline QString scriptOf(const ProcessCall &call)
{
    if (!call.program.endsWith(QStringLiteral("powershell.exe")) || call.arguments.size() < 3)
        return {};
    return engineScript(call);
}

} // namespace kelbrin::testing
