#include "clean_category.h"

namespace kelbrin {
namespace {

struct CatalogueRow {
    const char16_t *id;
    const char16_t *koTitle;
    const char16_t *enTitle;
    const char16_t *koDescription;
    const char16_t *enDescription;
    const char16_t *iconName;
    bool selected;
};

// Scan order.
constexpr CatalogueRow kCatalogue[] = {
    { u"system_junk", u"시스템 정크 파일", u"System Junk Files",
        u"Windows Temp, Prefetch, WER 오류 보고서 및 메모리 덤프 파일",
        u"Windows Temp, Prefetch, WER error reports and memory dump files", u"computer", true },
    { u"registry_junk", u"레지스트리 캐시", u"Registry Cache",
        u"Windows 최근 문서 목록(MRU), 실행 기록 및 불필요한 블로트웨어 레지스트리 키 정리",
        u"Clears the Windows recent documents list (MRU), run history and leftover bloatware "
        u"registry keys",
        u"grid_view", true },
    { u"recycle_bin", u"휴지통", u"Recycle Bin",
        u"휴지통에 있는 삭제된 파일을 모두 완전히 비웁니다.",
        u"Permanently empties all deleted files in the Recycle Bin.", u"delete_outline", true },
    { u"backup_files", u"백업 및 이전 파일", u"Backup Files",
        u"Windows 업데이트 다운로드 캐시 및 배달 최적화 파일",
        u"Windows Update download cache and Delivery Optimization files", u"folder_zip", true },
    { u"browser_junk", u"브라우저 정크 파일", u"Browser Junk Files",
        u"Chrome, Edge, Brave, Vivaldi, Opera, Firefox의 캐시, 코드 캐시 및 GPU 캐시",
        u"Cache, code cache and GPU cache of Chrome, Edge, Brave, Vivaldi, Opera and Firefox",
        u"public", true },
    { u"browser_privacy", u"브라우저 프라이버시 및 쿠키", u"Browser Privacy & Cookies",
        u"Chrome, Edge, Brave의 쿠키, 충돌 보고서 및 서비스 워커 캐시 (웹사이트에서 로그아웃됨)",
        u"Cookies, crash reports and service worker caches of Chrome, Edge and Brave (signs you "
        u"out of websites)",
        u"security", true },
    { u"minecraft_logs", u"마인크래프트 로그", u"Minecraft Logs & Crash Reports",
        u".minecraft 폴더의 오래된 로그 파일 및 크래시 리포트 정리",
        u"Clears old log files and crash reports in the .minecraft folder", u"videogame_asset",
        true },
    { u"windows_old", u"Windows 업그레이드 잔여 파일", u"Windows Upgrade Leftovers",
        u"Windows.old, $Windows.~BT, $WinREAgent (이전 Windows로 롤백 불가)",
        u"Windows.old, $Windows.~BT, $WinREAgent (rollback to previous Windows is no longer "
        u"possible).",
        u"settings_backup_restore", false },
    { u"thumbnail_cache", u"썸네일 및 아이콘 캐시", u"Thumbnail & Icon Cache",
        u"탐색기 thumbcache, iconcache 데이터베이스 (자동으로 다시 생성됨)",
        u"Explorer thumbcache and iconcache databases (rebuilt automatically)", u"web", true },
    { u"shader_cache", u"셰이더 캐시", u"Shader Cache",
        u"DirectX(D3DSCache), NVIDIA, AMD 셰이더 캐시 (첫 실행 시 다시 생성됨)",
        u"DirectX (D3DSCache), NVIDIA and AMD shader caches (rebuilt on first launch)",
        u"developer_board", true },
    { u"system_logs", u"시스템 로그 및 덤프 확장", u"System Logs & Dumps (Extended)",
        u"LiveKernelReports, ProgramData WER, Memory.dmp 전체 메모리 덤프",
        u"LiveKernelReports, ProgramData WER, Memory.dmp full memory dump", u"delete_sweep", true },
    { u"app_cache", u"앱 캐시", u"App Cache",
        u"Discord, Spotify, Steam 웹 캐시, Teams, VS Code 캐시",
        u"Discord, Spotify, Steam web cache, Teams and VS Code caches", u"apps", true },
};

// Japanese and Chinese texts by id; "backup_files", "browser_junk" and "browser_privacy" have
// none and show their English texts.
struct TranslationRow {
    const char16_t *id;
    const char16_t *title;
    const char16_t *desc;
};

constexpr TranslationRow kJapanese[] = {
    { u"system_junk", u"システムジャンクファイル",
        u"Windows Temp, Prefetch, WER エラー報告およびメモリダンプファイル" },
    { u"registry_junk", u"レジストリキャッシュ",
        u"Windows "
        u"最近使ったファイル(MRU)、実行履歴および不要なブロートウェアレジストリキーのクリア" },
    { u"recycle_bin", u"ごみ箱", u"ごみ箱のすべての削除済みファイルを完全に空にします。" },
    { u"minecraft_logs", u"Minecraft ログ & クラッシュレポート",
        u".minecraft フォルダ内の古いログファイルおよびクラッシュレポートのクリア" },
    { u"windows_old", u"Windows アップグレード残留ファイル",
        u"Windows.old, $Windows.~BT, $WinREAgent (以前の Windows へのロールバック不可)" },
    { u"thumbnail_cache", u"サムネイル & アイコンキャッシュ",
        u"エクスプローラーの thumbcache, iconcache データベース (自動再生成)" },
    { u"shader_cache", u"シェーダーキャッシュ",
        u"DirectX(D3DSCache), NVIDIA, AMD シェーダーキャッシュ (初回起動時に再生成)" },
    { u"system_logs", u"システムログ & ダンプ拡張",
        u"LiveKernelReports, ProgramData WER, Memory.dmp 完全メモリダンプ" },
    { u"app_cache", u"アプリキャッシュ",
        u"Discord, Spotify, Steam Web キャッシュ, Teams, VS Code のキャッシュ" },
};

constexpr TranslationRow kChinese[] = {
    { u"system_junk", u"系统垃圾文件", u"Windows Temp、Prefetch、WER 错误报告及内存转储文件。" },
    { u"registry_junk", u"注册表缓存",
        u"清理 Windows 最近打开文档列表 (MRU)、运行历史及冗余的 Bloatware 注册表项。" },
    { u"recycle_bin", u"回收站", u"清空回收站中的所有已删除文件。" },
    { u"minecraft_logs", u"Minecraft 日志 & 崩溃报告",
        u"清理 .minecraft 文件夹中的旧日志文件和崩溃报告。" },
    { u"windows_old", u"Windows 升级残留文件",
        u"Windows.old、$Windows.~BT、$WinREAgent (无法再回退到旧版 Windows)" },
    { u"thumbnail_cache", u"缩略图和图标缓存",
        u"资源管理器 thumbcache、iconcache 数据库 (自动重新生成)" },
    { u"shader_cache", u"着色器缓存",
        u"DirectX(D3DSCache)、NVIDIA、AMD 着色器缓存 (首次运行时重新生成)" },
    { u"system_logs", u"系统日志和转储扩展",
        u"LiveKernelReports、ProgramData WER、Memory.dmp 完整内存转储" },
    { u"app_cache", u"应用缓存", u"Discord、Spotify、Steam 网页缓存、Teams、VS Code 缓存" },
};

// The icons the cards can show (rounded style of the Material icon of the same name).
constexpr const char16_t *kIconNames[] = {
    u"cleaning_services",
    u"grid_view",
    u"delete_outline",
    u"folder_zip",
    u"public",
    u"apps",
    u"sports_esports",
    u"developer_board",
    u"computer",
    u"delete_sweep",
    u"file_download",
    u"settings_backup_restore",
    u"web",
    u"security",
    u"videogame_asset",
};

template <size_t N>
const TranslationRow *findTranslation(const TranslationRow (&table)[N], QStringView id)
{
    for (const TranslationRow &row : table) {
        if (id == QStringView(row.id))
            return &row;
    }
    return nullptr;
}

enum class Field { Title, Description };

QString localized(const CleanCategory &category, QStringView language, Field field)
{
    const QString &english = field == Field::Title ? category.enTitle : category.enDescription;
    const TranslationRow *row = nullptr;
    if (language == u"ja")
        row = findTranslation(kJapanese, category.id);
    else if (language == u"zh")
        row = findTranslation(kChinese, category.id);
    else if (language == u"en")
        return english;
    else
        return field == Field::Title ? category.koTitle : category.koDescription;
    if (!row)
        return english;
    return QString::fromUtf16(field == Field::Title ? row->title : row->desc);
}

} // namespace

CleanCategory::CleanCategory(QString id, QString koTitle, QString enTitle, QString koDescription,
    QString enDescription, QString iconName, bool selected, qint64 fileCount, qint64 byteCount,
    bool busy)
    : id(std::move(id))
    , koTitle(std::move(koTitle))
    , enTitle(std::move(enTitle))
    , koDescription(std::move(koDescription))
    , enDescription(std::move(enDescription))
    , iconName(std::move(iconName))
    , selected(selected)
    , fileCount(fileCount)
    , byteCount(byteCount)
    , busy(busy)
{ }

QString CleanCategory::localizedCleanTitle(QStringView language) const
{
    return localized(*this, language, Field::Title);
}

QString CleanCategory::localizedCleanDescription(QStringView language) const
{
    return localized(*this, language, Field::Description);
}

CleanCategoryList buildCleanCategories()
{
    CleanCategoryList categories;
    for (const CatalogueRow &row : kCatalogue) {
        categories.append(std::make_shared<CleanCategory>(QString::fromUtf16(row.id),
            QString::fromUtf16(row.koTitle), QString::fromUtf16(row.enTitle),
            QString::fromUtf16(row.koDescription), QString::fromUtf16(row.enDescription),
            QString::fromUtf16(row.iconName), row.selected, 0, 0, false));
    }
    return categories;
}

QString cleanCategoryIcon(QStringView iconName)
{
    for (const char16_t *name : kIconNames) {
        if (iconName == QStringView(name))
            return QString::fromUtf16(name);
    }
    return QStringLiteral("cleaning_services");
}

QList<TextTableRow> cleanCategoryTableRows()
{
    QList<TextTableRow> rows;
    const CleanCategoryList categories = buildCleanCategories();
    for (const auto &category : categories) {
        rows.append(TextTableRow { QStringLiteral("clean_categories"),
            category->id + QLatin1String(".title"), category->koTitle, category->enTitle,
            category->localizedCleanTitle(u"ja"), category->localizedCleanTitle(u"zh") });
        rows.append(TextTableRow { QStringLiteral("clean_categories"),
            category->id + QLatin1String(".desc"), category->koDescription, category->enDescription,
            category->localizedCleanDescription(u"ja"),
            category->localizedCleanDescription(u"zh") });
    }
    return rows;
}

} // namespace kelbrin
