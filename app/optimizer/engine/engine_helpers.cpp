// The command helpers: one child process per call, through the injected runner.
#include "engine_internal.h"
#include "tweak_engine.h"
#include "tweak_settings.h"

#include "powershell_script.h"
#include "script_quoting.h"
#include "system_paths.h"

#include <QRegularExpression>

namespace kelbrin {

namespace tweakengine {

QString tool(QStringView fileName)
{
    return systemTool(fileName.toString());
}

QString regPath()
{
    return tool(u"reg.exe");
}

QString powerShell()
{
    return powershellPath();
}

// -NoProfile keeps the user's profile scripts from running first, which could slow the step down
// or change how the script behaves.
QStringList powerShellArguments(const QString &script)
{
    return powershellArguments({ QStringLiteral("-NoProfile") }, script);
}

QCoro::Task<ProcessResult> runStep(
    ProcessRunner &runner, QString program, QStringList arguments, int limitMs, bool handsOver)
{
    RunOptions options = RunOptions::limitedTo(limitMs);
    options.handsOver = handsOver;
    // The arguments are moved but the program is copied, since both exceptions below still need
    // its name.
    ProcessResult result = co_await runner.run(program, std::move(arguments), options);
    if (!result.started())
        throw ProgramStartFailure(program);
    if (result.timedOut())
        throw StepTimedOut(program);
    co_return result;
}

} // namespace tweakengine

using namespace tweakengine;

// Returns the raw result and leaves start failures and time-outs for the caller to check; runStep
// is the variant that throws.
QCoro::Task<ProcessResult> TweakEngine::runProcess(
    ProcessRunner &runner, QString program, QStringList arguments, int limitMs)
{
    co_return co_await runner.run(
        std::move(program), std::move(arguments), RunOptions::limitedTo(limitMs));
}

QCoro::Task<bool> TweakEngine::regAddValue(
    ProcessRunner &runner, QString key, QString name, QString type, QString data)
{
    // Each part is its own list element, so keys and names with spaces need no quoting here. /f
    // overwrites an existing value without the prompt that would otherwise hold the process until
    // its limit.
    const QStringList arguments = { QStringLiteral("add"), key, QStringLiteral("/v"), name,
        QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f") };
    const ProcessResult result
        = co_await runner.run(regPath(), arguments, RunOptions::limitedTo(kRegistryStepLimitMs));
    co_return result.succeeded();
}

QCoro::Task<bool> TweakEngine::regDeleteValue(ProcessRunner &runner, QString key, QString name)
{
    const QStringList arguments
        = { QStringLiteral("delete"), key, QStringLiteral("/v"), name, QStringLiteral("/f") };
    const ProcessResult result
        = co_await runner.run(regPath(), arguments, RunOptions::limitedTo(kRegistryStepLimitMs));
    co_return result.succeeded();
}

QCoro::Task<bool> TweakEngine::regDeleteKey(ProcessRunner &runner, QString key)
{
    // Without /v, reg.exe removes the key together with its values and subkeys; /f suppresses the
    // confirmation.
    const QStringList arguments = { QStringLiteral("delete"), key, QStringLiteral("/f") };
    const ProcessResult result
        = co_await runner.run(regPath(), arguments, RunOptions::limitedTo(kRegistryStepLimitMs));
    co_return result.succeeded();
}

QCoro::Task<bool> TweakEngine::runPowerShell(ProcessRunner &runner, QString script)
{
    const ProcessResult result = co_await runner.run(
        powerShell(), powerShellArguments(script), RunOptions::limitedTo(kCommandStepLimitMs));
    co_return result.succeeded();
}

std::optional<QString> TweakEngine::parseRegQueryValue(QStringView output, QStringView name)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    for (QStringView line : output.split(u'\n')) {
        // reg prints the value's line with the name as stored, so the test is case-sensitive.
        if (!line.contains(name))
            continue;
        const QStringList fields = line.trimmed().toString().split(whitespace, Qt::SkipEmptyParts);
        // A value line has at least name, type and data: "CurrentBuildNumber REG_SZ 22631" splits
        // into three fields and yields "22631". The key's heading line may contain the name as
        // well but usually has fewer fields, so the search goes on. Only the last field is
        // returned, which suits data without spaces.
        if (fields.size() >= 3)
            return fields.last();
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> TweakEngine::regQueryValue(
    ProcessRunner &runner, QString key, QString name)
{
    const QStringList arguments = { QStringLiteral("query"), key, QStringLiteral("/v"), name };
    const ProcessResult result
        = co_await runner.run(regPath(), arguments, RunOptions::limitedTo(kRegistryStepLimitMs));
    // A value that does not exist makes reg.exe fail, so callers see a missing value and a failed
    // query alike as nullopt.
    if (!result.succeeded())
        co_return std::nullopt;
    co_return parseRegQueryValue(result.stdOut, name);
}

bool TweakEngine::registryValueMatches(const std::optional<QString> &text, quint32 n)
{
    // reg.exe prints DWORD values in hexadecimal and string values as stored, so both forms count:
    // for n = 16, "16" and "0x10" match. An absent value matches nothing.
    return text
        && (*text == QString::number(n) || *text == QStringLiteral("0x") + QString::number(n, 16));
}

QCoro::Task<std::optional<bool>> TweakEngine::readVisualEffectDefault(
    ProcessRunner &runner, QString effect)
{
    const QString key = tweaksettings::visualEffectsKey.toString() + QLatin1Char('\\') + effect;
    // "DefaultValue" decides whenever it exists.
    const QStringList names = { QStringLiteral("DefaultValue"), QStringLiteral("DefaultApplied") };
    // The first name that exists settles the answer, so the order of the list is the precedence.
    // DefaultApplied is queried only when DefaultValue is absent.
    for (const QString &name : names) {
        const std::optional<QString> text = co_await regQueryValue(runner, key, name);
        // True means the stored default is zero; any other text gives false.
        if (text)
            co_return *text == u"0" || *text == u"0x0";
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TweakEngine::isWindows11(ProcessRunner &runner)
{
    const std::optional<QString> text = co_await regQueryValue(
        runner, tweaksettings::currentVersionKey.toString(), tweaksettings::buildNumber.toString());
    if (!text)
        co_return false;
    bool ok = false;
    // The prefix is cut off before parsing as hexadecimal; "22631" and "0x5867" both give 22631.
    // Text that is not a number leaves ok false.
    const qlonglong build = text->startsWith(QLatin1String("0x")) ? text->mid(2).toLongLong(&ok, 16)
                                                                  : text->toLongLong(&ok, 10);
    // Windows 11 begins at build 22000, so 22631 passes and 19045 does not. An unreadable build
    // counts as not Windows 11.
    co_return ok &&build > 21999;
}

QString TweakEngine::quoteSingle(QStringView text)
{
    // The qualified name is needed: a plain quoteSingle would find this member first and call
    // itself without end.
    return kelbrin::quoteSingle(text);
}

} // namespace kelbrin
