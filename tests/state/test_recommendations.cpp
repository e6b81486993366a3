// Recommendations: which items each area proposes, the run texts, and the single, selected and
// bulk runs through the real tweak engine over a fake registry, with a clock that never sleeps.
#include "fake_probes.h"
#include "state/main_window_state.h"
#include "state/recommendation.h"
#include "testing/fake_process_runner.h"
#include "testing/fake_registry.h"
#include "texts/ui_texts.h"
#include "ui/cards/testing/step_clock.h"

#include <QSignalSpy>
#include <QTest>

using namespace kelbrin;

namespace {

// HKCU and HKLM tweaks that the engine writes with reg.exe and reads back.
const QString kGameMode = QStringLiteral("game_mode"); // HKCU\SOFTWARE\Microsoft\GameBar
// This and the next live under HKLM, unlike the game mode tweak, so refusing writes to one hive
// makes some tweaks of a run fail while another succeeds.
const QString kHags = QStringLiteral("gpu_hags"); // HKLM\SYSTEM\...\GraphicsDrivers
const QString kPriority = QStringLiteral("win32_priority"); // HKLM\SYSTEM\...\PriorityControl

// Each text is the id plus a mark for its language, so a comparison shows both which item and
// which language was used. Without flags the tweak counts towards the score and can be
// recommended.
TweakItemPtr tweak(const QString &id, TweakFlags flags = {})
{
    return std::make_shared<TweakItem>(id, id + QStringLiteral(" 한"), id + QStringLiteral(" en"),
        QStringLiteral("설명"), QStringLiteral("desc"), OptCategory::power, QString(), QString(),
        QString(), flags);
}

// Start type and state are set after construction because the constructor takes neither. With
// known false the start type counts as unread, which keeps the service out of the recommendations.
ServiceItemPtr service(
    const QString &name, ServiceCategory category, ServiceStartType startType, bool known = true)
{
    auto item = std::make_shared<ServiceItem>(name, name + QStringLiteral(" 서비스"),
        name + QStringLiteral(" service"), QStringLiteral("서비스 설명"),
        QStringLiteral("service desc"), QString(), QString(), category);
    item->startType = startType;
    item->stateKnown = known;
    return item;
}

// The group decides whether the tweak can be proposed at all, and known has the same meaning as
// for services.
NetworkTweakItemPtr networkTweak(
    const QString &id, const QString &group, bool applied = false, bool known = true)
{
    auto item = std::make_shared<NetworkTweakItem>(id, id + QStringLiteral(" 망"),
        id + QStringLiteral(" net"), QStringLiteral("망 설명"), QStringLiteral("net desc"), group);
    item->applied = applied;
    item->stateKnown = known;
    return item;
}

// Reduces a list to its keys, so one comparison checks both which items were proposed and in what
// order.
QStringList keysOf(const RecommendationList &list)
{
    QStringList keys;
    for (const Recommendation &recommendation : list)
        keys << recommendation.key;
    return keys;
}

// Stands in for the pause of the service engine. It is a coroutine that ends at once, so service
// changes take no real time.
QCoro::Task<> noPause(int)
{
    co_return;
}

// A state with everything around it replaced: processes, registry, probes, clock and service
// pause. The fakes are declared before the state because it keeps pointers to them and has to be
// destroyed first.
struct Rig {
    FakeProcessRunner runner;
    FakeRegistry registry;
    FakeProbes probes;
    std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
    // Fake time each process call takes. At 0 the run looks instantaneous to the clock; a test
    // raises it to use up part or all of the minimum duration.
    int msPerProcess = 0;
    // Called before the answer is produced, so a test can look at the items while the run is still
    // waiting for this very call.
    std::function<void(const ProcessCall &)> onCall;
    QString serviceReread; // what the service query prints after a change
    std::unique_ptr<MainWindowState> state;
    std::unique_ptr<QSignalSpy> toasts;

    Rig()
    {
        runner.setHandler([this](const ProcessCall &call) {
            clock->now += msPerProcess;
            if (onCall)
                onCall(call);
            // Calls to reg.exe are answered by the fake registry, so a tweak's write and the read
            // that verifies it work on the same data.
            if (FakeRegistry::isRegProgram(call.program))
                return registry.answer(call.arguments);
            // A service query gets the prepared text whichever service it asks about. Every other
            // process exits with 0 and prints nothing.
            const bool serviceQuery = call.arguments.join(u' ').contains(u"Get-Service");
            return FakeProcessRunner::finished(0, serviceQuery ? serviceReread : QString());
        });
        MainWindowDependencies deps;
        deps.processRunner = &runner;
        deps.probes = &probes;
        deps.clock = clock;
        deps.servicePause = noPause;
        deps.refreshMonitor = [](const SystemUsageSink &) {};
        state = std::make_unique<MainWindowState>(std::move(deps));
        toasts = std::make_unique<QSignalSpy>(state.get(), &MainWindowState::toastRequested);
        // The constructor sets English, so a test that needs another language has to set it after
        // building the Rig.
        setCurrentLanguage(QStringLiteral("en"));
    }

    // Twelve eligible tweaks, none applied (the tweak score stays below 100), the first three
    // of them the given ids.
    void storeTweaks(const QStringList &ids)
    {
        TweakList list;
        for (const QString &id : ids)
            list << tweak(id);
        // The engine knows no tweak by these names, so each filler fails when applied. Three given
        // ids leave unknown_3 to unknown_11, nine certain failures in the counts.
        for (int i = int(ids.size()); i < 12; ++i)
            list << tweak(QStringLiteral("unknown_%1").arg(i));
        state->storeTweaks(list, false);
        // The same shared records serve as catalogue, so a reload writes to the items the tests
        // are holding. Tweaks missing from appliedTweaks are read back as not applied.
        probes.tweakCatalogue = list; // the reloads probe these
    }

    QStringList toastTexts() const
    {
        QStringList texts;
        // The spy keeps one argument list for each signal, and the toast text is its first
        // argument.
        for (const QList<QVariant> &arguments : *toasts)
            texts << arguments.at(0).toString();
        return texts;
    }

    void wait(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }
};

} // namespace

class RecommendationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test, since the Rig and several tests leave another language set.
    void cleanup() { setCurrentLanguage(QStringLiteral("ko")); }

    void eachAreaProposesItsPendingItems()
    {
        const TweakList tweaks = { tweak(QStringLiteral("t_pending")),
            tweak(QStringLiteral("t_action"), { .isAction = true }),
            tweak(QStringLiteral("t_excluded"), { .excludeFromScore = true }),
            tweak(QStringLiteral("t_applied")), tweak(QStringLiteral("t_too_heavy")) };
        // One tweak is ruled out for each reason: an action, excluded from the score, already
        // applied, and too heavy for the machine. Only the first remains.
        tweaks[3]->isApplied = true;
        tweaks[4]->isLowSpecDisabled = true;
        const ServiceList services = {
            service(QStringLiteral("Gen"), ServiceCategory::general, ServiceStartType::demand),
            service(QStringLiteral("GenOff"), ServiceCategory::general, ServiceStartType::disabled),
            service(
                QStringLiteral("Caution"), ServiceCategory::caution, ServiceStartType::automatic),
            service(
                QStringLiteral("Ent"), ServiceCategory::enterprise, ServiceStartType::automatic),
            service(QStringLiteral("Sec"), ServiceCategory::security, ServiceStartType::automatic),
            service(QStringLiteral("Boot"), ServiceCategory::general, ServiceStartType::boot),
            service(QStringLiteral("Unread"), ServiceCategory::general, ServiceStartType::automatic,
                false),
        };
        const NetworkTweakList network = { networkTweak(QStringLiteral("n_general"), "General"),
            networkTweak(QStringLiteral("n_gaming"), "Gaming"),
            networkTweak(QStringLiteral("n_applied"), "General", true),
            networkTweak(QStringLiteral("n_unread"), "General", false, false) };

        // The scores 40, 10 and 50 are all below 100, so no area is closed. The result runs
        // tweaks, services, network, each in list order; Boot shows that any start type other than
        // disabled counts as pending.
        const RecommendationList all = buildRecommendations(tweaks, 40, services, 10, network, 50);
        QCOMPARE(keysOf(all),
            QStringList({ "opt_t_pending", "svc_Gen", "svc_Ent", "svc_Boot", "net_n_general" }));
        QCOMPARE(all.at(0).type, RecommendationType::optimizer);
        QCOMPARE(all.at(0).icon, QStringLiteral("speed"));
        QCOMPARE(all.at(1).type, RecommendationType::service);
        QCOMPARE(all.at(1).icon, QStringLiteral("design_services"));
        QCOMPARE(all.at(1).titleEn, QStringLiteral("Gen service"));
        QCOMPARE(all.at(4).type, RecommendationType::network);
        QCOMPARE(all.at(4).icon, QStringLiteral("wifi_tethering"));
        QVERIFY(all.at(4).networkTweak() == network.at(0)); // the very item of the list

        // An area at 100 contributes nothing, even with pending items.
        QCOMPARE(keysOf(buildRecommendations(tweaks, 100, services, 10, network, 50)),
            QStringList({ "svc_Gen", "svc_Ent", "svc_Boot", "net_n_general" }));
        // With services and network both at 100 only the tweak is left, so each area is judged by
        // its own score.
        QCOMPARE(keysOf(buildRecommendations(tweaks, 40, services, 100, network, 100)),
            QStringList({ "opt_t_pending" }));
    }

    void aTweakScoreOfHundredHidesTheLastPendingTweaks()
    {
        // 20 eligible tweaks with 16 applied: the reduced divisor (16) scores 100.
        Rig rig;
        TweakList list;
        for (int i = 0; i < 20; ++i) {
            list << tweak(QStringLiteral("t%1").arg(i));
            list.last()->isApplied = i < 16;
        }
        rig.state->storeTweaks(list, false);
        QCOMPARE(rig.state->tweakScore(), 100);
        QVERIFY(rig.state->buildRecommendations().isEmpty());
        // Now 15 are applied against the divisor of 16, about 94 %. Once the score is below 100
        // all five unapplied tweaks come back, not just the one changed here.
        list.at(15)->isApplied = false;
        QCOMPARE(keysOf(rig.state->buildRecommendations()),
            QStringList({ "opt_t15", "opt_t16", "opt_t17", "opt_t18", "opt_t19" }));
    }

    void textsFollowTheSourceItem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected"); // tweak, service, network titles
        QTest::newRow("ko") << "ko" << QStringList { "a 한", "S 서비스", "n 망" };
        QTest::newRow("en") << "en" << QStringList { "a en", "S service", "n net" };
        // Japanese and Chinese: the items' own tables fall back to English; a service's title
        // has no translation and shows Korean.
        QTest::newRow("ja") << "ja" << QStringList { "a en", "S 서비스", "n net" };
        QTest::newRow("zh") << "zh" << QStringList { "a en", "S 서비스", "n net" };
    }

    void textsFollowTheSourceItem()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        // Scores of 0 keep all three areas open, with one item each, so positions 0, 1 and 2 are
        // the tweak, the service and the network tweak.
        const RecommendationList list = buildRecommendations({ tweak(QStringLiteral("a")) }, 0,
            { service(QStringLiteral("S"), ServiceCategory::general, ServiceStartType::automatic) },
            0, { networkTweak(QStringLiteral("n"), QStringLiteral("General")) }, 0);
        QCOMPARE(list.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(list.at(i).localizedTitle(language), expected.at(i));
        // The description falls back differently from the title: in Japanese and Chinese a service
        // shows its Korean title but its English description.
        const QString serviceDesc = list.at(1).localizedDescription(language);
        QCOMPARE(serviceDesc,
            language == u"ko" ? QStringLiteral("서비스 설명") : QStringLiteral("service desc"));
    }

    void runSummaries_data()
    {
        QTest::addColumn<RecommendationRun>("run");
        QTest::addColumn<int>("succeeded");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        const auto all = RecommendationRun::all;
        const auto selected = RecommendationRun::selected;
        // Three names are the smallest case in which the Korean text shortens the list: it gives
        // the first two and a word for "and others", while the count still says 3.
        const QStringList three { "A", "B", "C" };
        QTest::newRow("all ko three failed")
            << all << 1 << three << "ko" << QStringLiteral("1개 완료 (3개 실패: A, B 외)");
        // With exactly two failures both names fit, so nothing is appended after them.
        QTest::newRow("all ko two failed") << all << 4 << QStringList { "A", "B" } << "ko"
                                           << QStringLiteral("4개 완료 (2개 실패: A, B)");
        QTest::newRow("selected ko one failed") << selected << 2 << QStringList { "A" } << "ko"
                                                << QStringLiteral("2개 적용 완료 (1개 실패: A)");
        // The English form gives only the numbers and leaves out the failed names.
        QTest::newRow("all en") << all << 1 << three << "en"
                                << QStringLiteral("1 completed (3 failed)");
        QTest::newRow("selected en") << selected << 5 << QStringList { "A" } << "en"
                                     << QStringLiteral("5 applied (1 failed)");
        QTest::newRow("ja shows English")
            << all << 2 << three << "ja" << QStringLiteral("2 completed (3 failed)");
        // With nothing succeeded the counts disappear and a plain failure text takes over,
        // whatever the number of failures.
        QTest::newRow("all failed ko")
            << all << 0 << three << "ko" << QStringLiteral("최적화 적용에 실패했습니다.");
        QTest::newRow("selected all failed ko")
            << selected << 0 << three << "ko" << QStringLiteral("설정 적용에 실패했습니다.");
        QTest::newRow("all failed zh")
            << all << 0 << three << "zh" << QStringLiteral("Failed to apply optimizations.");
        // Korean has separate failure texts for a full and a selected run; in English both share
        // this one.
        QTest::newRow("selected all failed en")
            << selected << 0 << three << "en" << QStringLiteral("Failed to apply optimizations.");
    }

    void runSummaries()
    {
        QFETCH(RecommendationRun, run);
        QFETCH(int, succeeded);
        QFETCH(QStringList, failed);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(recommendationRunSummary(run, succeeded, failed, language), expected);
    }

    void fixedTextsOfTheRuns()
    {
        // With no failures the summary is a translated text. Setting the current language to the
        // one passed in makes translate() below return the matching string.
        setCurrentLanguage(QStringLiteral("ja"));
        QCOMPARE(recommendationRunSummary(RecommendationRun::all, 3, {}, u"ja"),
            translate("home_opt_completed"));
        QCOMPARE(recommendationRunSummary(RecommendationRun::selected, 3, {}, u"ja"),
            translate("home_recommendation_applied"));
        QCOMPARE(allRecommendationsAppliedText(u"ko"),
            QStringLiteral("이미 모든 추천 최적화가 적용되어 있습니다."));
        QCOMPARE(allRecommendationsAppliedText(u"ja"),
            QStringLiteral("All recommendations are already applied."));
        QCOMPARE(applyingRecommendationText(u"ko", QStringLiteral("게임 모드")),
            QStringLiteral("게임 모드 적용 중..."));
        // Chinese gets the English wording here, as Japanese does two checks above; these texts
        // exist in Korean and English only.
        QCOMPARE(applyingRecommendationText(u"zh", QStringLiteral("X")),
            QStringLiteral("Applying X..."));
        QCOMPARE(recommendationFailedText(u"ko", QStringLiteral("X")),
            QStringLiteral("X 적용에 실패했습니다."));
        QCOMPARE(recommendationFailedText(u"en", QStringLiteral("X")),
            QStringLiteral("Failed to apply X."));
        QCOMPARE(recommendationCounterText(u"ko", 3, 7), QStringLiteral("선택됨: 3 / 7개"));
        QCOMPARE(recommendationCounterText(u"ja", 0, 7), QStringLiteral("Selected: 0 / 7"));
    }

    void bulkRunAppliesInOrderCountsFailuresAndReloads()
    {
        Rig rig;
        // Of the twelve tweaks only game_mode lies under HKCU. The two HKLM ones are refused and
        // the nine fillers are unknown, which makes the 1 completed and 11 failed below.
        rig.registry.denyWrites(QStringLiteral("HKLM")); // not elevated: HKLM writes fail
        rig.storeTweaks({ kGameMode, kHags, kPriority });
        rig.wait(rig.state->applyAllRecommendations());
        QVERIFY(!rig.state->optimiseAllRunning);

        // The fake registry is read directly, so the success is confirmed by the written value and
        // not just by the count.
        QCOMPARE(rig.registry.data(QStringLiteral("HKCU\\SOFTWARE\\Microsoft\\GameBar"),
                     QStringLiteral("AutoGameModeEnabled")),
            QStringLiteral("0x1"));
        QCOMPARE(rig.toastTexts(),
            QStringList(
                { translate("status_optimizing"), QStringLiteral("1 completed (11 failed)") }));
        // The reloads follow the items, one after the other.
        QCOMPARE(rig.probes.events,
            QStringList({ "tweaks started", "tweaks finished", "services started",
                "services finished", "network started", "network finished", "adapters started",
                "adapters finished" }));
        // The busy mark has to be gone from failed items as well, or their cards would stay
        // locked.
        for (const TweakItemPtr &item : rig.state->tweaks)
            QVERIFY(!item->isBusy);
    }

    void bulkRunLastsAtLeastTheMinimum_data()
    {
        QTest::addColumn<int>("msPerProcess");
        QTest::addColumn<QList<int>>("sleeps");
        // Twelve tweaks, each run through a few reg calls, every call failing.
        QTest::newRow("instant") << 0 << QList<int> { 1200 };
        // At 1000 ms a call, two calls already exceed the 1200 ms minimum, so no sleep is due at
        // all.
        QTest::newRow("slow") << 1000 << QList<int> {};
    }

    void bulkRunLastsAtLeastTheMinimum()
    {
        QFETCH(int, msPerProcess);
        QFETCH(QList<int>, sleeps);
        Rig rig;
        rig.msPerProcess = msPerProcess;
        // Both hives refuse writes, so all twelve tweaks fail; the minimum duration applies to a
        // run without any success too.
        rig.registry.denyWrites(QStringLiteral("HKCU"));
        rig.registry.denyWrites(QStringLiteral("HKLM"));
        rig.storeTweaks({ kGameMode });
        rig.wait(rig.state->applyAllRecommendations());
        QCOMPARE(rig.clock->sleeps, sleeps);
        // In the instant row the processes add nothing, so only the sleep can have moved the clock
        // this far: the fake clock advances when it is asked to sleep.
        QVERIFY(rig.clock->now >= MainWindowState::kBulkRunMinimumMs);
        QCOMPARE(rig.toastTexts().last(), QStringLiteral("Failed to apply optimizations."));
        QVERIFY(rig.probes.events.contains("network finished")); // reloaded after the wait
    }

    void aPartialWaitMakesUpTheRest()
    {
        Rig rig;
        rig.msPerProcess = 100;
        rig.storeTweaks({ kGameMode });
        // A single item goes through the selected run, which keeps the minimum duration, unlike
        // the single apply of one recommendation.
        rig.wait(
            rig.state->applySelectedRecommendations({ rig.state->buildRecommendations().at(0) }));
        const int calls = int(rig.runner.calls().size());
        // Guards the sum below: twelve calls of 100 ms would fill the 1200 ms and leave nothing to
        // sleep. Three calls, for example, would leave 900.
        QVERIFY(calls > 0 && calls < 12);
        QCOMPARE(rig.clock->sleeps, QList<int>({ 1200 - calls * 100 }));
        QCOMPARE(rig.toastTexts().last(), translate("home_recommendation_applied"));
    }

    void servicesAreDisabledThroughTheirStartType()
    {
        Rig rig;
        // This one answer goes to every query, including the one about Fax. It names only SysMain,
        // which is what makes the second service fail.
        rig.serviceReread
            = QStringLiteral(R"({"Name":"SysMain","Status":"Stopped","StartType":"Disabled"})");
        const ServiceItemPtr sysMain = service(
            QStringLiteral("SysMain"), ServiceCategory::general, ServiceStartType::demand);
        const ServiceItemPtr fax
            = service(QStringLiteral("Fax"), ServiceCategory::general, ServiceStartType::automatic);
        rig.state->storeServices({ sysMain, fax });
        // The reload after the run probes this list, so it has to hold the same records as the
        // state.
        rig.probes.serviceCatalogue = { sysMain, fax };
        QCOMPARE(
            keysOf(rig.state->buildRecommendations()), QStringList({ "svc_SysMain", "svc_Fax" }));
        rig.wait(rig.state->applyAllRecommendations());
        QStringList nets;
        // Only the net.exe calls are collected; their order shows that SysMain is dealt with
        // before Fax is touched.
        for (const ProcessCall &call : rig.runner.calls())
            if (call.program.endsWith(QStringLiteral("net.exe")))
                nets << call.arguments.join(u' ');
        QCOMPARE(nets, QStringList({ "stop SysMain /y", "stop Fax /y" }));
        // SysMain's re-read confirms the change; Fax's has no answer for it, so it is counted
        // failed.
        QCOMPARE(rig.toastTexts().last(), QStringLiteral("1 completed (1 failed)"));
    }

    void networkTweaksAreAppliedByTheirScriptsExitCode()
    {
        Rig rig;
        const NetworkTweakItemPtr qos
            = networkTweak(QStringLiteral("disable_qos_limit"), QStringLiteral("General"));
        const NetworkTweakItemPtr nodelay
            = networkTweak(QStringLiteral("enable_tcp_nodelay"), QStringLiteral("General"));
        rig.state->storeNetworkItems({ qos, nodelay }, {});
        // Replaces the Rig's own handler for this test, so the fake registry, onCall and
        // msPerProcess play no part here.
        rig.runner.setHandler([&](const ProcessCall &call) {
            // The two scripts are told apart by their text: the one that mentions TcpNoDelay
            // fails, the other succeeds.
            const bool nodelayScript = call.arguments.join(u' ').contains(u"TcpNoDelay");
            return FakeProcessRunner::finished(nodelayScript ? 1 : 0);
        });
        QCOMPARE(keysOf(rig.state->buildRecommendations()),
            QStringList({ "net_disable_qos_limit", "net_enable_tcp_nodelay" }));
        rig.wait(rig.state->applyAllRecommendations());
        QVERIFY(qos->applied);
        QVERIFY(!nodelay->applied);
        QCOMPARE(rig.toastTexts().last(), QStringLiteral("1 completed (1 failed)"));
        // One process for each tweak: success is taken from the exit code alone, with no second
        // call to read the setting back.
        QCOMPARE(rig.runner.calls().size(), size_t(2));
        QCOMPARE(rig.runner.calls().at(0).arguments.mid(0, 5),
            QStringList({ "-NoProfile", "-NonInteractive", "-WindowStyle", "Hidden", "-Command" }));
    }

    void eachItemIsBusyWhileTheRunChangesIt()
    {
        Rig rig;
        rig.storeTweaks({ kGameMode, kHags });
        const TweakItemPtr gameMode = rig.state->tweaks.at(0);
        const TweakItemPtr hags = rig.state->tweaks.at(1);
        QStringList seen;
        rig.onCall = [&](const ProcessCall &call) {
            // In a reg.exe call the key follows the verb, so it is the second argument. value()
            // gives an empty string when there is none, where at() would assert.
            const QString key = call.arguments.value(1);
            if (key.contains(QStringLiteral("GameBar")))
                seen << QStringLiteral("game_mode busy=%1 hags busy=%2")
                            .arg(gameMode->isBusy)
                            .arg(hags->isBusy);
        };
        rig.wait(rig.state->applyAllRecommendations());
        // Without this check the loop below would pass on an empty list, even if no call had
        // touched the key.
        QVERIFY(!seen.isEmpty());
        // One line is recorded for each call on the game mode key. Each must show the second tweak
        // still free, so items are marked one at a time and not all at the start.
        for (const QString &line : seen)
            QCOMPARE(line, QStringLiteral("game_mode busy=1 hags busy=0"));
        QVERIFY(!gameMode->isBusy);
        QVERIFY(!hags->isBusy);
    }

    void anItemThatACardIsChangingIsLeftAloneAndCountedFailed()
    {
        Rig rig;
        rig.storeTweaks({ kGameMode });
        TweakItemPtr item = rig.state->tweaks.at(0);
        item->isBusy = true; // its card is running
        // The fillers are dropped, so the run consists of this one item and its outcome is plain.
        rig.state->tweaks = { item };
        rig.probes.tweakCatalogue = rig.state->tweaks;
        rig.wait(rig.state->applyAllRecommendations());
        // Nothing may be written or read for an item that is already being changed, so no call may
        // mention its key.
        for (const ProcessCall &call : rig.runner.calls())
            QVERIFY2(!call.arguments.join(u' ').contains(QStringLiteral("GameBar")),
                qPrintable(call.arguments.join(u' ')));
        // The run clears only marks it set itself. Clearing this one would free the item while its
        // card is still working on it.
        QVERIFY(item->isBusy); // still the card's
        QCOMPARE(rig.toastTexts().last(), QStringLiteral("Failed to apply optimizations."));
    }

    void busyServicesAndNetworkTweaksAreLeftAlone()
    {
        Rig rig;
        const ServiceItemPtr fax
            = service(QStringLiteral("Fax"), ServiceCategory::general, ServiceStartType::automatic);
        const NetworkTweakItemPtr qos
            = networkTweak(QStringLiteral("disable_qos_limit"), QStringLiteral("General"));
        fax->isBusy = true;
        qos->isBusy = true;
        rig.state->storeServices({ fax });
        rig.state->storeNetworkItems({ qos }, {});
        rig.wait(rig.state->applyAllRecommendations());
        // Both items are skipped before any process starts, and both count as failed, so nothing
        // succeeded and the plain failure text appears.
        QVERIFY(rig.runner.calls().empty());
        QVERIFY(fax->isBusy && qos->isBusy); // still their cards'
        QCOMPARE(rig.toastTexts().last(), QStringLiteral("Failed to apply optimizations."));
    }

    void oneRunAtATime()
    {
        Rig rig;
        rig.storeTweaks({ kGameMode });
        rig.runner.holdAnswers();
        // The returned task is dropped on purpose: a QCoro coroutine goes on without it, and here
        // it waits for the held answer.
        rig.state->applyAllRecommendations();
        QVERIFY(rig.state->optimiseAllRunning);
        // Taken after the first run has issued its call, so any further call would have to come
        // from the attempts below.
        const size_t callsBefore = rig.runner.calls().size();
        const RecommendationList list = rig.state->buildRecommendations();
        rig.state->applyRecommendation(list.at(0));
        rig.state->applyAllRecommendations();
        rig.state->applySelectedRecommendations(list);
        // A rescan is shut out by the same flag as the other runs, and just as silently.
        rig.state->rescanAll();
        QCOMPARE(rig.runner.calls().size(), callsBefore);
        QCOMPARE(rig.toastTexts().size(), 1); // only the first run's start toast
        rig.runner.release();
        // The first run continues through the event loop once its answers arrive, so its end has
        // to be waited for. Leaving earlier would destroy the Rig in the middle of it.
        QTRY_VERIFY(!rig.state->optimiseAllRunning);
    }

    void nothingPendingOrNothingSelected()
    {
        Rig rig;
        // The state holds no items yet, so nothing is pending and the run ends with a message
        // instead of starting.
        rig.wait(rig.state->applyAllRecommendations());
        QCOMPARE(rig.toastTexts(), QStringList({ "All recommendations are already applied." }));
        setCurrentLanguage(QStringLiteral("ko"));
        rig.wait(rig.state->applyAllRecommendations());
        QCOMPARE(
            rig.toastTexts().last(), QStringLiteral("이미 모든 추천 최적화가 적용되어 있습니다."));
        rig.wait(rig.state->applySelectedRecommendations({}));
        // The count stays at two: an empty selection returns without a message, unlike a full run
        // with nothing to do.
        QCOMPARE(rig.toasts->size(), 2);
        QVERIFY(!rig.state->optimiseAllRunning);
        QVERIFY(rig.runner.calls().empty());
    }

    void singleApplyReportsItsOutcomeAndReloadsItsArea_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("denied");
        QTest::addColumn<QStringList>("toasts");
        // translateIn() names its language outright because the rows are built before the test
        // function sets one.
        QTest::newRow("en applied") << "en" << false
                                    << QStringList { "Applying game_mode en...",
                                           translateIn(u"en", u"home_recommendation_applied") };
        QTest::newRow("ko failed")
            << "ko" << true
            << QStringList { "game_mode 한 적용 중...", "game_mode 한 적용에 실패했습니다." };
    }

    void singleApplyReportsItsOutcomeAndReloadsItsArea()
    {
        QFETCH(QString, language);
        QFETCH(bool, denied);
        QFETCH(QStringList, toasts);
        Rig rig;
        setCurrentLanguage(language);
        if (denied)
            rig.registry.denyWrites(QStringLiteral("HKCU"));
        rig.storeTweaks({ kGameMode });
        // The reload overwrites isApplied with what the probe reports, so the fake has to agree
        // with the successful write or the tweak would look pending again.
        if (!denied)
            rig.probes.appliedTweaks = { kGameMode }; // what the reload reads back
        const Recommendation first = rig.state->buildRecommendations().at(0);
        rig.wait(rig.state->applyRecommendation(first));
        QCOMPARE(rig.toastTexts(), toasts);
        QCOMPARE(rig.state->tweaks.at(0)->isApplied, !denied);
        // Only the tweaks are probed again, because the applied item belongs to that area. A bulk
        // run reloads services, network and adapters as well.
        QCOMPARE(rig.probes.events, QStringList({ "tweaks started", "tweaks finished" }));
        QVERIFY(rig.clock->sleeps.isEmpty()); // no minimum for one item
        QVERIFY(!rig.state->optimiseAllRunning);
        // The stored score is brought up to date in both rows, after a failure as well as after a
        // success.
        QCOMPARE(rig.state->storedOverallScore, rig.state->overallScore());
    }

    void aRunEndingAfterTheStateWentShowsNothing()
    {
        Rig rig;
        rig.storeTweaks({ kGameMode });
        rig.runner.holdAnswers();
        rig.state->applyAllRecommendations();
        // The object stays alive, so the run carries on with its items and its reloads but no
        // longer reports anything.
        rig.state->dispose();
        rig.runner.release();
        // The probe event is the sign that the run got as far as its reloads; the flag cannot
        // serve for this, since it stays set.
        QTRY_VERIFY(rig.probes.events.contains("network finished"));
        QCOMPARE(rig.toasts->size(), 1); // the start toast only
        QVERIFY(rig.state->optimiseAllRunning); // no state change once gone
    }

    void aRunOutlivingItsStateStopsAndFreesTheItem()
    {
        Rig rig;
        rig.storeTweaks({ kGameMode });
        // A reference of its own keeps the item alive after the state, so its mark can still be
        // read.
        const TweakItemPtr item = rig.state->tweaks.at(0);
        rig.runner.holdAnswers();
        rig.state->applyAllRecommendations();
        // The mark is set before the first answer arrives, so it is already visible when the call
        // returns.
        QVERIFY(item->isBusy);
        // Unlike dispose(), this destroys the state while the run is suspended. The run then has
        // only the item to clean up, and has to do so without the state.
        rig.state.reset();
        rig.runner.release();
        QTRY_VERIFY(!item->isBusy);
        // Gives a reload that wrongly followed time to show up before the empty event list is
        // checked.
        QTest::qWait(20);
        QVERIFY(rig.probes.events.isEmpty()); // no reload without a state
    }
};

QTEST_GUILESS_MAIN(RecommendationsTest)
#include "test_recommendations.moc"
