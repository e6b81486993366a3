#include "tweak_item.h"

#include <array>
#include <string_view>

namespace kelbrin {
namespace {

struct TweakTranslation {
    std::u16string_view id;
    std::u16string_view title;
    std::u16string_view desc;
};

// Japanese and Chinese texts by tweak id. Entries whose id the catalogue does not carry are
// kept as they are: they simply never match.
constexpr std::array<TweakTranslation, 9> tweakTranslationsJa { {
    { u"power_plan_ultimate", u"究極のパフォーマンス電源プラン適用",
        u"隠された究極のパフォーマンス電源プランをアクティブ化しCPUコアの遅延をなくします。" },
    { u"disable_cpu_parking", u"CPUコアパーキングの解除",
        u"すべてのCPUコアを常時稼働状態にしレスポンスを向上させます。" },
    { u"disable_mouse_acceleration", u"マウス加速の無効化",
        u"EPP(精度を高める)を無効化し1:1正比例エイムを実現します。" },
    { u"keyboard_response_opt", u"キーボード応答速度の最適化",
        u"キーリピートの遅延を最小化しレスポンスを向上させます。" },
    { u"win32_priority_separation", u"フォアグラウンドプロセスのCPU最適優先割り当て",
        u"ゲームおよび現在アクティブなウィンドウにCPUリソースを優先割り当てします。" },
    { u"disable_telemetry", u"Windows 診断データ収集の停止",
        u"バックグラウンドテレメトリーの収集および転送を無効化します。" },
    { u"disable_game_bar", u"Xbox Game Bar の無効化",
        u"バックグラウンド録画およびオーバーレイによるフレーム低下を防ぎます。" },
    { u"fx_performance_mode", u"パフォーマンス優先の視覚効果設定",
        u"不要なアニメーション効果を削除しUIを高速化します。" },
    { u"delete_bloatware", u"Windows 10 ブロートウェア削除（デフォルト）",
        u"Windows10Debloaterの標準ブラックリストに基づき不要なUWPアプリを一括アンインストールします"
        u"。" },
} };

constexpr std::array<TweakTranslation, 8> tweakTranslationsZh { {
    { u"power_plan_ultimate", u"启用卓越性能电源计划",
        u"激活隐藏的卓越性能电源计划，消除 CPU 核心停驻延迟。" },
    { u"disable_cpu_parking", u"禁用 CPU 核心停驻",
        u"保持所有 CPU 核心始终处于激活状态，提高响应速度。" },
    { u"disable_mouse_acceleration", u"禁用鼠标加速",
        u"禁用“提高指针精确度”，实现 1:1 比例光标移动。" },
    { u"win32_priority_separation", u"前台进程 CPU 优先分配",
        u"将 CPU 资源优先分配给游戏和当前活动窗口。" },
    { u"disable_telemetry", u"关闭 Windows 遥测与诊断数据收集", u"禁用后台诊断遥测收集与发送。" },
    { u"disable_game_bar", u"禁用 Xbox Game Bar", u"防止后台录制和覆盖层导致游戏掉帧。" },
    { u"fx_performance_mode", u"最佳性能视觉效果设置",
        u"移除无用的动画效果，大幅提升界面流畅度。" },
    { u"delete_bloatware", u"删除 Windows 10 预装垃圾应用（默认）",
        u"基于 Windows10Debloater 默认黑名单批量卸载冗余预装应用及赞助应用。" },
} };

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

template <size_t N>
const TweakTranslation *findTranslation(const std::array<TweakTranslation, N> &map, QStringView id)
{
    for (const TweakTranslation &entry : map) {
        if (QStringView(entry.id) == id)
            return &entry;
    }
    return nullptr;
}

// The translation of an id in "ja" or "zh"; null for other codes and unknown ids.
const TweakTranslation *translationFor(QStringView language, QStringView id)
{
    if (language == u"ja")
        return findTranslation(tweakTranslationsJa, id);
    if (language == u"zh")
        return findTranslation(tweakTranslationsZh, id);
    return nullptr;
}

struct CategoryLabel {
    OptCategory category;
    std::u16string_view name, ko, ja, zh, en;
};

constexpr std::array<CategoryLabel, 8> categoryLabels { {
    { OptCategory::all, u"all", u"전체", u"すべて", u"全部", u"All" },
    { OptCategory::power, u"power", u"전원 & 성능", u"電源 & パフォーマンス", u"电源 & 性能",
        u"Power & Perf" },
    { OptCategory::memory, u"memory", u"시스템 & 메모리", u"システム & メモリ", u"系统 & 内存",
        u"System & Memory" },
    { OptCategory::input, u"input", u"마우스 & 키보드", u"マウス & キーボード", u"鼠标 & 键盘",
        u"Mouse & Keyboard" },
    { OptCategory::apps, u"apps", u"백그라운드 & 앱", u"バックグラウンド & アプリ", u"后台 & 应用",
        u"Apps & Bloat" },
    { OptCategory::privacy, u"privacy", u"개인정보 & 기능", u"プライバシー & 機能", u"隐私 & 功能",
        u"Privacy & Features" },
    { OptCategory::visual, u"visual", u"시각 효과", u"視覚効果", u"视觉效果", u"Visual FX" },
    { OptCategory::fix, u"fix", u"오류 복구 & 설정", u"エラー修復 & 設定", u"故障修复 & 设置",
        u"Repair & Settings" },
} };

const CategoryLabel &labelOf(OptCategory category)
{
    for (const CategoryLabel &label : categoryLabels) {
        if (label.category == category)
            return label;
    }
    return categoryLabels.front();
}

} // namespace

QString optCategoryName(OptCategory category)
{
    return toQString(labelOf(category).name);
}

QString optCategoryText(OptCategory category)
{
    return QStringLiteral("OptCategory.") + optCategoryName(category);
}

QString optCategoryLabel(OptCategory category, QStringView language)
{
    const CategoryLabel &label = labelOf(category);
    if (language == u"ko")
        return toQString(label.ko);
    if (language == u"ja")
        return toQString(label.ja);
    if (language == u"zh")
        return toQString(label.zh);
    return toQString(label.en);
}

TweakItem::TweakItem(QString id_, QString titleKo_, QString titleEn_, QString descKo_,
    QString descEn_, OptCategory category_, QString groupKey_, QString groupTitleKo_,
    QString groupTitleEn_, TweakFlags flags)
    : id(std::move(id_))
    , titleKo(std::move(titleKo_))
    , titleEn(std::move(titleEn_))
    , descKo(std::move(descKo_))
    , descEn(std::move(descEn_))
    , category(category_)
    , groupKey(std::move(groupKey_))
    , groupTitleKo(std::move(groupTitleKo_))
    , groupTitleEn(std::move(groupTitleEn_))
    , isAction(flags.isAction)
    , excludeFromScore(flags.excludeFromScore)
{ }

QString TweakItem::localizedTitle(QStringView language) const
{
    if (language == u"ja" || language == u"zh") {
        const TweakTranslation *translation = translationFor(language, id);
        return translation && !translation->title.empty() ? toQString(translation->title) : titleEn;
    }
    if (language == u"en")
        return titleEn;
    return titleKo;
}

QString TweakItem::localizedDescription(QStringView language) const
{
    QString base;
    if (language == u"ja" || language == u"zh") {
        const TweakTranslation *translation = translationFor(language, id);
        base = translation && !translation->desc.empty() ? toQString(translation->desc) : descEn;
    } else {
        base = language == u"en" ? descEn : descKo;
    }
    if (!isLowSpecDisabled)
        return base;

    QString reason;
    if (language == u"ja")
        reason = lowSpecReasonOther.value_or(
            QStringLiteral(u"システムの仕様が低いため無効化されたオプションです。"));
    else if (language == u"zh")
        reason = lowSpecReasonOther.value_or(QStringLiteral(u"因系统配置限制已被禁用。"));
    else if (language == u"ko")
        reason = lowSpecReasonKo.value_or(
            QStringLiteral(u"사용자의 사양이 낮아 비활성화된 옵션입니다."));
    else
        reason = lowSpecReasonOther.value_or(QStringLiteral("Disabled due to low system specs."));
    return base + QStringLiteral(u"\n(※ ") + reason + QLatin1Char(')');
}

} // namespace kelbrin
