#include "services_shots.h"

#include "services/page/services_page.h"
#include "shell/frame/settings_dialog.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "system_paths.h"
#include "texts/ui_texts.h"

namespace kelbrin {

namespace {

// What the service query prints on a machine where some services are off, some stopped, one
// runs automatically, and a few are not installed (no answer: they show as unknown).
ProcessResult serviceAnswers(const ProcessCall &call)
{
    const QString script = call.arguments.value(call.arguments.size() - 1);
    if (call.program != powershellPath() || !script.contains(QStringLiteral("Get-Service")))
        return FakeProcessRunner::finished(0);
    const QStringList absent { QStringLiteral("wisvc"), QStringLiteral("SEMgrSvc"),
        QStringLiteral("shpamsvc") };
    const QStringList disabled { QStringLiteral("DiagTrack"), QStringLiteral("dmwappushservice"),
        QStringLiteral("RetailDemo"), QStringLiteral("MapsBroker"), QStringLiteral("Fax") };
    const QStringList automatic { QStringLiteral("SysMain"), QStringLiteral("WSearch"),
        QStringLiteral("Spooler"), QStringLiteral("wuauserv"), QStringLiteral("WinDefend"),
        QStringLiteral("wscsvc"), QStringLiteral("DPS") };
    const QStringList running { QStringLiteral("XBlAuthManager"), QStringLiteral("WerSvc") };
    QStringList objects;
    // The names travel as one quoted list: @('DiagTrack,dmwappushservice,...' -split ',').
    const qsizetype start = script.indexOf(QStringLiteral("@('")) + 3;
    const QString names = script.mid(start, script.indexOf(QLatin1Char('\''), start) - start);
    for (const QString &name : names.split(QLatin1Char(','))) {
        if (absent.contains(name))
            continue;
        const bool off = disabled.contains(name);
        const bool autoStart = automatic.contains(name);
        const QString status = (autoStart || running.contains(name)) ? QStringLiteral("Running")
                                                                     : QStringLiteral("Stopped");
        const QString startType = off ? QStringLiteral("Disabled")
            : autoStart               ? QStringLiteral("Automatic")
                                      : QStringLiteral("Manual");
        objects << QStringLiteral(R"({"Name":"%1","Status":"%2","StartType":"%3"})")
                       .arg(name, status, startType);
    }
    return FakeProcessRunner::finished(
        0, QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']'));
}

// The language a switch into `language` comes from: the one before it in en, ja, zh, ko.
QString languageBefore(const QString &language)
{
    const QStringList order { QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh"),
        QStringLiteral("ko") };
    return order.at((order.indexOf(language) + order.size() - 1) % order.size());
}

// The page shown in the language before, then switched into `language` by the settings
// dialog's choice: the cards' title lines as they are right after the switch.
void shootServicesAfterASwitch(ShotWriter &shots, const QString &language)
{
    setCurrentLanguage(languageBefore(language));
    ShotAppOptions options;
    options.answers = serviceAnswers;
    ShotApp app(options);
    if (app.mainWindow()) {
        app.waitForLoads();
        app.showPage(4);
        applyLanguageChoice(language);
        shots.write(app.window(), QStringLiteral("services-switched"), language, 50);
    }
    setCurrentLanguage(language);
}

} // namespace

void shootServices(ShotWriter &shots, const QString &language)
{
    ShotAppOptions options;
    options.answers = serviceAnswers;
    ShotApp app(options);
    if (!app.mainWindow())
        return;
    app.waitForLoads();
    app.showPage(4);
    auto *page = qobject_cast<ServicesPage *>(app.mainWindow()->currentPage());
    if (!page)
        return;
    // One card in the middle of a change: its answers are held while the shot is taken.
    if (ServiceCard *card = page->card(QStringLiteral("dmwappushservice"))) {
        app.processRunner().holdAnswers();
        card->onServiceSwitchChanged(true);
        settle(700);
    }
    shots.write(app.window(), QStringLiteral("services"), language, 100);
    app.processRunner().release();
    settle(2100);
    shootServicesAfterASwitch(shots, language);
}

} // namespace kelbrin
