#include "network_shots.h"

#include "network/page/network_page.h"
#include "shell/main_window.h"
#include "shot_app.h"
#include "shot_writer.h"
#include "ui/controls/dropdown_select.h"

#include <QScrollArea>
#include <QScrollBar>

namespace kelbrin {

namespace {

// What the network queries print on a machine with some tweaks in force and one gigabit
// adapter whose checksum offloads are off.
ProcessResult networkAnswers(const ProcessCall &call)
{
    const QString script = call.arguments.value(call.arguments.size() - 1);
    if (script.contains(QStringLiteral("$r['disable_qos_limit']"))) {
        return FakeProcessRunner::finished(0,
            QStringLiteral("{\"disable_qos_limit\":true,\"disable_network_throttling\":true,"
                           "\"network_ttl_mtu_opt\":false,\"valorant_qos\":true,"
                           "\"overwatch_qos\":false,\"enable_tcp_ack_frequency\":false,"
                           "\"disable_tcp_del_ack_ticks\":false,\"enable_tcp_nodelay\":true,"
                           "\"use_static_dns\":false}"));
    }
    if (script.contains(QStringLiteral("Set-First"))) {
        return FakeProcessRunner::finished(0,
            QStringLiteral(u"{\"disable_eee\":true,\"disable_power_saving\":false,"
                           u"\"max_speed\":\"1.0 Gbps\",\"ipv4_checksum\":\"사용 안 함\","
                           u"\"tcp_checksum\":\"사용 안 함\",\"udp_checksum\":\"Rx/Tx 사용\","
                           u"\"wol_shutdown_speed\":\"속도 저하 안함\","
                           u"\"flow_control\":\"Rx/Tx 사용\"}"));
    }
    return FakeProcessRunner::finished(0);
}

} // namespace

void shootNetwork(ShotWriter &shots, const QString &language)
{
    ShotAppOptions options;
    options.answers = networkAnswers;
    ShotApp app(options);
    if (!app.mainWindow())
        return;
    app.waitForLoads();
    app.showPage(3);
    shots.write(app.window(), QStringLiteral("network"), language, 300);

    if (language != u"en")
        return;
    auto *page = qobject_cast<NetworkPage *>(app.mainWindow()->currentPage());
    AdapterPropertyCard *card = page ? page->adapterCard(QStringLiteral("max_speed")) : nullptr;
    if (!card || !card->dropdown())
        return;
    page->listArea()->verticalScrollBar()->setValue(card->y() - 160);
    settle(50);
    card->dropdown()->openDropdownMenu();
    shots.write(app.window(), QStringLiteral("network-dropdown"), language, 300);
    card->dropdown()->closeOverlay();
    settle(250);
}

} // namespace kelbrin
