/*
 * Holds the Japanese and Chinese service texts as two constant arrays and hands each out as a
 * read-only span. An entry is four views in the order service name, display name, description,
 * note; all are plain views, so swapping two of them still compiles. The views point at string
 * literals and the arrays are static, so a caller may keep a span or a view for the whole run.
 */
#include "service_translations.h"

#include <array>

namespace kelbrin {
namespace {

// Some names stay English in both languages, as Windows itself shows them.
constexpr std::array<ServiceTranslation, 10> kJa { {
    { u"DiagTrack", u"Connected User Experiences and Telemetry",
        u"システム使用状況データを収集してMicrosoftに送信します。",
        u"プライバシーとリソース節約のためオフを推奨。" },
    { u"dmwappushservice", u"Device Management WAP Push Message Routing Service",
        u"WAPプッシュメッセージをルーティングしデバイスを管理します。",
        u"一般的なPC環境ではオフを推奨。" },
    { u"wisvc", u"Windows Insider サービス", u"Windows Insider プログラムをサポートします。",
        u"一般ユーザーの場合はオフを推奨。" },
    { u"XBlAuthManager", u"Xbox Live 認証マネージャー",
        u"Xbox Live アカウントのサインインと認証を管理します。",
        u"Xbox機能を使用しない場合はオフ可能。" },
    { u"XBlGameSave", u"Xbox Live ゲーム保存", u"Xbox Live ゲームのセーブデータを同期します。",
        u"Xboxセーブ同期が不要な場合はオフ可能。" },
    { u"XboxNetApiSvc", u"Xbox Live ネットワーク サービス",
        u"Xbox Live ネットワーク接続機能を支援します。",
        u"Xboxネットワークを使用しない場合はオフ可能。" },
    { u"XboxGipSvc", u"Xbox Accessory Management Service",
        u"Xboxアクセサリおよびコントローラーの接続を管理します。",
        u"Xboxコントローラーを使用しない場合はオフ可能。" },
    { u"MapsBroker", u"Downloaded Maps Manager",
        u"ダウンロードしたマップへのアプリケーション アクセスを管理します。",
        u"Windowsマップアプリを使用しない場合はオフを推奨。" },
    { u"lfsvc", u"Geolocation Service", u"システムの現在の位置情報を監視および提供します。",
        u"位置情報サービスが不要な場合はオフ를推奨。" },
    { u"RetailDemo", u"Retail Demo サービス", u"店頭デモモードの機能を提供します。",
        u"個人PCでは必ずオフにすることを推奨。" },
} };

// Lists the same ten services as kJa. A service missing here gets an empty Chinese cell in
// serviceTranslationTableRows. The size is written out: an eleventh entry does not compile until
// the 10 is raised, and removing one without lowering it leaves a last entry of empty views.
constexpr std::array<ServiceTranslation, 10> kZh { {
    { u"DiagTrack", u"Connected User Experiences and Telemetry",
        u"收集系统使用数据并发送给 Microsoft。", u"建议关闭以保护隐私并节省资源。" },
    { u"dmwappushservice", u"Device Management WAP Push Message Routing Service",
        u"路由 WAP 推送消息并管理设备。", u"在普通 PC 环境中建议关闭。" },
    { u"wisvc", u"Windows 预览体验计划服务", u"支持 Windows 预览体验计划。",
        u"普通用户建议关闭。" },
    { u"XBlAuthManager", u"Xbox Live 身份验证管理器", u"管理 Xbox Live 帐户登录和身份验证。",
        u"如果不使用 Xbox 相关功能可以关闭。" },
    { u"XBlGameSave", u"Xbox Live 游戏存档", u"同步 Xbox Live 游戏存档数据。",
        u"不需要 Xbox 存档同步时可以关闭。" },
    { u"XboxNetApiSvc", u"Xbox Live 网络服务", u"支持 Xbox Live 网络连接功能。",
        u"如果不使用 Xbox 网络可以关闭。" },
    { u"XboxGipSvc", u"Xbox Accessory Management Service", u"管理 Xbox 配件和手柄的连接。",
        u"如果不使用 Xbox 手柄可以关闭。" },
    { u"MapsBroker", u"Downloaded Maps Manager", u"管理应用对已下载地图的访问。",
        u"如果不使用 Windows 地图应用建议关闭。" },
    { u"lfsvc", u"Geolocation Service", u"监控并提供系统的当前位置信息。",
        u"如果不需要位置服务建议关闭。" },
    { u"RetailDemo", u"Retail Demo 服务", u"提供零售店演示模式功能。", u"个人 PC 强烈建议关闭。" },
} };

} // namespace

// The span covers the array itself, so nothing is copied.
std::span<const ServiceTranslation> serviceTranslationsJa()
{
    return kJa;
}

std::span<const ServiceTranslation> serviceTranslationsZh()
{
    return kZh;
}

} // namespace kelbrin
