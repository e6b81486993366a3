// Language switches as the settings dialog makes them: on each of the five pages in turn, the
// languages en -> ja -> zh -> ko twice, every switch a step; and that, round after round.
// The steps are those from the second round on (the first loads the fonts of each language);
// apart from them it reports the first round's worst, the first switch into each CJK language
// (its font loads then) and the resident memory before the first switch, after the first
// round and after the last. KELBRIN_BENCH_LANGUAGE_ROUNDS sets the number of rounds.
#include "ui_bench.h"

#include "shell/frame/settings_dialog.h"
#include "state/main_window_state.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace kelbrin {

namespace {

constexpr int kDefaultRounds = 8;
constexpr int kSettleMs = 50;

const QStringList kCycle { QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh"),
    QStringLiteral("ko") };

// The resident set of this process in MiB, from /proc; 0 where there is none.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

int rounds()
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("KELBRIN_BENCH_LANGUAGE_ROUNDS", &ok);
    return ok && wanted > 0 ? wanted : kDefaultRounds;
}

void switchLanguages(BenchContext &bench)
{
    bench.openMainWindow();
    MainWindowState *state = bench.state();
    if (!state)
        return;
    bench.report(QStringLiteral("rss_before_mb"), residentMb());
    QSet<QString> switchedInto;
    double firstCjkMs = 0.0;
    double firstRoundWorstMs = 0.0;
    const int roundCount = rounds();
    for (int round = 0; round < roundCount; ++round) {
        for (int page : { 0, 1, 2, 3, 4 }) {
            state->setPageIndex(page);
            bench.pump(150); // the page switch has a scenario of its own
            for (int cycle = 0; cycle < 2; ++cycle) {
                for (const QString &language : kCycle) {
                    const auto action = [&language] { applyLanguageChoice(language); };
                    if (round > 0) {
                        bench.step(action, kSettleMs);
                        continue;
                    }
                    const double stall = bench.measure(action, kSettleMs);
                    firstRoundWorstMs = std::max(firstRoundWorstMs, stall);
                    if (language != u"en" && !switchedInto.contains(language))
                        firstCjkMs = std::max(firstCjkMs, stall);
                    switchedInto.insert(language);
                }
            }
        }
        if (round == 0)
            bench.report(QStringLiteral("rss_after_first_round_mb"), residentMb());
    }
    bench.report(QStringLiteral("rss_after_mb"), residentMb());
    bench.report(QStringLiteral("first_round_worst_ms"), firstRoundWorstMs);
    bench.report(QStringLiteral("first_cjk_ms"), firstCjkMs);
    bench.report(QStringLiteral("rounds"), roundCount);
}

const UiScenarioRegistration registration("language_switches", 110, &switchLanguages);

} // namespace

} // namespace kelbrin
