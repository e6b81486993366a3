/*
 * Supplies the longer explanation of a tweak: what it does, who it suits and what to watch out
 * for, in Korean, English, Japanese or Chinese. The texts are compile-time constants keyed by
 * tweak id, and the first lookup that gets as far as the table turns them into one shared hash. A
 * lookup first maps the language code to a column, then looks for the id; if either step fails,
 * the answer is put together from the item's own description and generic sentences. Two further
 * functions hand the same constant array to shared helpers, one for its ids and one for its rows,
 * without touching the hash.
 */
#include "tweak_details.h"

#include "texts/details_table.h"
#include "tweak_item.h"

#include <QHash>

#include <array>

namespace kelbrin {
namespace {

// An id has a caution in all four languages or in none.
// clang-format off
constexpr DetailsEntry kDetailsEntries[] = {
    {u"mouse_acceleration",
     // ko
     {u"\"포인터 정확도 향상\" 기능을 꺼서 마우스를 실제로 움직이는 속도에 따라 커서 속도가 달라지지 않도록 합니다.",
      u"FPS/RTS 게이머와 근육 기억에 맞춘 일정한 1:1 마우스 에임을 원하는 사용자에게 강력 추천합니다.",
      u"포인터 가속에 익숙한 일반 사용자는 처음에 커서가 느리게 움직인다고 느낄 수 있습니다."},
     // en
     {u"Disables \"Enhance Pointer Precision\", preventing cursor speed from changing based on how fast you physically move the mouse.",
      u"Highly recommended for FPS/RTS gamers and users seeking consistent 1:1 muscle-memory mouse aim.",
      u"Casual users accustomed to pointer acceleration might feel the cursor moves slower at first."},
     // ja
     {u"「ポインターの精度を高める」を無効にし、マウスを動かす実際の速さによってカーソル速度が変化しないようにします。",
      u"FPS/RTSゲーマーや、マッスルメモリーに基づく一貫した1:1のマウスエイムを求めるユーザーに強くおすすめします。",
      u"ポインター加速に慣れている一般ユーザーは、最初はカーソルの動きが遅く感じられる場合があります。"},
     // zh
     {u"禁用“提高指针精确度”，使光标速度不再随鼠标实际移动的快慢而变化。",
      u"强烈推荐 FPS/RTS 游戏玩家以及追求稳定 1:1 肌肉记忆瞄准的用户开启。",
      u"习惯指针加速的普通用户起初可能会觉得光标移动变慢。"}},
    {u"keyboard_optimization",
     // ko
     {u"KeyboardDelay를 0으로, KeyboardSpeed를 최대값(31)으로 조정하여 키 반복 지연을 최소화합니다.",
      u"리듬 게임, 격투 게임, 경쟁 게임 유저는 물론 즉각적인 키 반응을 원하는 빠른 타이핑 사용자에게 이상적입니다.",
      nullptr},
     // en
     {u"Tunes KeyboardDelay to 0 and KeyboardSpeed to maximum (31) to minimize key repeat latency.",
      u"Ideal for rhythm, fighting, and competitive gamers, as well as fast typists seeking instant key reaction.",
      nullptr},
     // ja
     {u"KeyboardDelayを0、KeyboardSpeedを最大値(31)に調整し、キーリピートの遅延を最小限に抑えます。",
      u"リズムゲーム、格闘ゲーム、競技系ゲームのプレイヤーや、キーの即時反応を求めるタイピングの速いユーザーに最適です。",
      nullptr},
     // zh
     {u"将 KeyboardDelay 调整为 0、KeyboardSpeed 调整为最大值 (31)，将按键重复延迟降到最低。",
      u"非常适合音游、格斗及竞技游戏玩家，以及追求按键即时响应的打字快手。",
      nullptr}},
    {u"power_plan",
     // ko
     {u"Windows의 숨겨진 최고 성능 전원 관리 옵션을 활성화하여 CPU 코어 파킹을 방지하고 상시 최고 클럭을 유지합니다.",
      u"데스크톱 게이밍 PC, 영상 렌더링, 3D 작업 등 최대 연산 능력이 항시 필요한 사용자에게 강력 추천합니다.",
      u"배터리로 구동되는 노트북의 경우 배터리 소모량이 대폭 증가하고 발열이 높아질 수 있으므로 전원 어댑터 연결 시에만 사용을 권장합니다."},
     // en
     {u"Activates the hidden Ultimate Performance power scheme, keeping CPU frequencies at max and disabling core parking.",
      u"Recommended for desktop gaming rigs, video editors, and heavy workstations requiring peak uninterrupted performance.",
      u"On laptops, battery life will drain significantly faster with increased heat; use only when plugged into AC power."},
     // ja
     {u"隠された「究極のパフォーマンス」電源プランを有効にし、CPUクロックを常に最大に保ってコアパーキングを無効にします。",
      u"最高のパフォーマンスを途切れなく必要とするデスクトップのゲーミングPC、動画編集、高負荷なワークステーションにおすすめです。",
      u"ノートPCではバッテリーの消耗が大幅に早まり発熱も増えるため、AC電源に接続しているときのみ使用してください。"},
     // zh
     {u"激活隐藏的“卓越性能”电源计划，使 CPU 频率始终保持最高并禁用核心停驻。",
      u"推荐需要持续峰值性能的台式游戏主机、视频剪辑用户及高负载工作站使用。",
      u"在笔记本电脑上，电池消耗会明显加快且发热增加，请仅在连接交流电源时使用。"}},
    {u"win32_priority",
     // ko
     {u"Win32PrioritySeparation 값을 0x26(38)으로 설정하여 백그라운드 작업보다 포그라운드 앱에 더 긴 CPU 시간 할당량(퀀텀)을 배정합니다.",
      u"백그라운드 멀티태스킹으로 인한 미세 끊김(마이크로 스터터)을 없애고 싶은 모든 PC 게이머에게 추천합니다.",
      nullptr},
     // en
     {u"Sets Win32PrioritySeparation to 0x26 (38), dedicating longer CPU quantum slices to the foreground application over background tasks.",
      u"Recommended for all PC gamers seeking to eliminate micro-stutters caused by background multitasking.",
      nullptr},
     // ja
     {u"Win32PrioritySeparationを0x26(38)に設定し、バックグラウンドタスクよりもフォアグラウンドのアプリに長いCPUクォンタムを割り当てます。",
      u"バックグラウンドのマルチタスクによるマイクロスタッターをなくしたいすべてのPCゲーマーにおすすめです。",
      nullptr},
     // zh
     {u"将 Win32PrioritySeparation 设为 0x26 (38)，为前台应用分配比后台任务更长的 CPU 时间片。",
      u"推荐给所有希望消除后台多任务导致的微卡顿的 PC 游戏玩家。",
      nullptr}},
    {u"game_tuning",
     // ko
     {u"멀티미디어 클래스 스케줄러(MMCSS)의 게임용 GPU 우선순위를 최대값(8)으로 높여 그래픽 파이프라인 정체를 최소화합니다.",
      u"게임에 그래픽 자원을 최우선으로 할당하고 싶은 모든 3D 게이머에게 추천합니다.",
      nullptr},
     // en
     {u"Raises GPU Priority for Games in the Multimedia Class Scheduler (MMCSS) to maximum (8), minimizing graphic pipeline stalls.",
      u"Recommended for all 3D gamers wanting full graphical priority allocated to their game titles.",
      nullptr},
     // ja
     {u"マルチメディアクラススケジューラ(MMCSS)のゲーム向けGPU優先度を最大値(8)に引き上げ、グラフィックパイプラインの停滞を最小限に抑えます。",
      u"ゲームにグラフィックリソースを最優先で割り当てたいすべての3Dゲーマーにおすすめです。",
      nullptr},
     // zh
     {u"将多媒体类计划程序 (MMCSS) 中游戏的 GPU 优先级提升至最高 (8)，尽量减少图形管线停顿。",
      u"推荐给所有希望游戏获得最高图形优先级的 3D 游戏玩家。",
      nullptr}},
    {u"gpu_hags",
     // ko
     {u"하드웨어 가속 GPU 예약(HAGS)을 활성화하여 화면 프레임 스케줄링 작업을 CPU에서 GPU로 넘깁니다.",
      u"NVIDIA GTX 10 시리즈 이상, AMD RX 5000 시리즈 이상 사용자에게 추천합니다 (DLSS 프레임 생성 사용 시 필수).",
      u"일부 구형 GPU 아키텍처나 불안정한 드라이버에서는 간혹 드라이버 충돌이 발생할 수 있습니다. 시스템을 다시 시작해야 적용됩니다."},
     // en
     {u"Enables Hardware Accelerated GPU Scheduling (HAGS), offloading display frame scheduling tasks from the CPU to the GPU.",
      u"Recommended for NVIDIA GTX 10-series+ and AMD RX 5000-series+ users (required for DLSS Frame Generation).",
      u"On certain older GPU architectures or unstable drivers, it might occasionally cause driver crashes. Requires a system reboot."},
     // ja
     {u"ハードウェアアクセラレータによるGPUスケジューリング(HAGS)を有効にし、画面フレームのスケジューリング処理をCPUからGPUへ移します。",
      u"NVIDIA GTX 10シリーズ以降、AMD RX 5000シリーズ以降のユーザーにおすすめです（DLSSフレーム生成には必須）。",
      u"一部の古いGPUアーキテクチャや不安定なドライバーでは、まれにドライバーがクラッシュすることがあります。適用にはシステムの再起動が必要です。"},
     // zh
     {u"启用硬件加速 GPU 计划 (HAGS)，将画面帧调度任务从 CPU 转交给 GPU 处理。",
      u"推荐 NVIDIA GTX 10 系列及以上、AMD RX 5000 系列及以上显卡用户开启（使用 DLSS 帧生成时必需）。",
      u"在部分较旧的 GPU 架构或不稳定的驱动上，偶尔可能导致驱动崩溃。需要重启系统后生效。"}},
    {u"system_responsiveness",
     // ko
     {u"Windows가 멀티미디어 백그라운드 버퍼링을 위해 따로 떼어 두는 20%의 시스템 응답성 예약분을 0으로 줄입니다.",
      u"Discord 음성 채팅이나 음악 스트리밍을 함께 켜 두고 게임하면서 네트워크 지연을 없애고 싶은 온라인 게이머에게 좋습니다.",
      nullptr},
     // en
     {u"Zeros out the 20% system responsiveness reservation that Windows sets aside for multimedia background buffering.",
      u"Great for online gamers who multitask with Discord voice or music streams and want zero networking lag.",
      nullptr},
     // ja
     {u"Windowsがマルチメディアのバックグラウンドバッファリング用に確保している20%のシステム応答性の予約枠を0にします。",
      u"Discordのボイスチャットや音楽ストリーミングを使いながらプレイし、ネットワークの遅延をなくしたいオンラインゲーマーに最適です。",
      nullptr},
     // zh
     {u"将 Windows 为多媒体后台缓冲预留的 20% 系统响应预留值清零。",
      u"非常适合一边开着 Discord 语音或音乐流媒体一边游戏、希望消除网络延迟的在线玩家。",
      nullptr}},
    {u"dynamic_tick",
     // ko
     {u"동적 틱(bcdedit disabledynamictick yes)을 비활성화하여 타이머 주파수를 일정하게 유지하고 입력 지연을 낮춥니다.",
      u"가능한 한 가장 낮은 입력 지연과 미세 끊김 감소를 추구하는 경쟁 게이머에게 추천합니다.",
      u"절전용 타이머 대기 상태를 건너뛰므로 노트북의 유휴 시 배터리 소모가 약간 늘어날 수 있습니다."},
     // en
     {u"Disables dynamic clock ticking (bcdedit disabledynamictick yes) to enforce constant timer frequency and lower input latency.",
      u"Recommended for competitive gamers pursuing the lowest possible input delay and micro-stutter reduction.",
      u"May slightly increase idle battery consumption on laptops since power-saving timer sleep states are skipped."},
     // ja
     {u"ダイナミックティック(bcdedit disabledynamictick yes)を無効にしてタイマー周波数を一定に保ち、入力遅延を低減します。",
      u"入力遅延を極限まで抑え、マイクロスタッターを減らしたい競技系ゲーマーにおすすめです。",
      u"省電力のためのタイマースリープ状態がスキップされるため、ノートPCではアイドル時のバッテリー消費がわずかに増える場合があります。"},
     // zh
     {u"禁用动态时钟节拍 (bcdedit disabledynamictick yes)，保持恒定的计时器频率并降低输入延迟。",
      u"推荐追求极致低输入延迟、减少微卡顿的竞技游戏玩家开启。",
      u"由于会跳过节能计时器的休眠状态，笔记本电脑空闲时的电池消耗可能略有增加。"}},
    {u"disable_fast_startup",
     // ko
     {u"빠른 시작(하이브리드 부팅)을 꺼서 최대 절전 모드에서 깨어나는 대신 매번 PC가 100% 완전히 종료되도록 합니다.",
      u"드라이버 오류나 업데이트 실패를 겪고 있거나, 다시 시작할 때 CPU 작동 시간이 제대로 초기화되기를 원하는 모든 사용자에게 강력 추천합니다.",
      u"구형 하드디스크(HDD)에서는 콜드 부팅 시간이 약간 늘어날 수 있습니다 (최신 NVMe SSD에서는 거의 체감되지 않습니다)."},
     // en
     {u"Turns off Fast Startup (hybrid boot), ensuring your PC performs a 100% clean shutdown every time instead of waking from hibernation.",
      u"Strongly recommended for anyone experiencing driver glitches, update failures, or wanting CPU uptime to properly reset upon restart.",
      u"May slightly increase cold boot times on legacy mechanical hard drives (virtually imperceptible on modern NVMe SSDs)."},
     // ja
     {u"高速スタートアップ（ハイブリッドブート）をオフにし、休止状態からの復帰ではなく毎回100%クリーンなシャットダウンが行われるようにします。",
      u"ドライバーの不具合や更新の失敗が起きている方、再起動時にCPUの稼働時間を正しくリセットしたい方に強くおすすめします。",
      u"旧式の機械式ハードディスクではコールドブートの時間がわずかに長くなる場合があります（最新のNVMe SSDではほとんど体感できません）。"},
     // zh
     {u"关闭快速启动（混合启动），确保电脑每次都 100% 完全关机，而不是从休眠中唤醒。",
      u"强烈推荐遇到驱动异常、更新失败，或希望重启后 CPU 运行时间正确重置的用户开启。",
      u"在老式机械硬盘上，冷启动时间可能略有增加（在新款 NVMe 固态硬盘上几乎无感）。"}},
    {u"disable_core_isolation",
     // ko
     {u"코어 격리의 하이퍼바이저 보호 코드 무결성(HVCI, 메모리 무결성)을 비활성화하여 가상화로 인한 큰 CPU 부담을 없앱니다.",
      u"5~15%의 FPS 향상을 원하는 게이머와 에뮬레이터나 저수준 튜닝 도구를 사용하는 고급 사용자에게 추천합니다.",
      u"커널 수준의 공격 방어력이 낮아집니다. 민감한 기업 데이터를 다루는 업무용 PC에는 권장하지 않습니다. 다시 시작해야 적용됩니다."},
     // en
     {u"Disables Hypervisor-Protected Code Integrity (HVCI) under Core Isolation, eliminating heavy virtualization CPU overhead.",
      u"Recommended for gamers seeking a 5-15% FPS boost and power users running emulators or low-level tuning tools.",
      u"Lowers kernel-level attack protection. Not recommended for enterprise workstations handling sensitive corporate data. Requires reboot."},
     // ja
     {u"コア分離のハイパーバイザーで保護されたコードの整合性(HVCI)を無効にし、仮想化による大きなCPUオーバーヘッドをなくします。",
      u"5〜15%のFPS向上を求めるゲーマーや、エミュレーター・低レベルのチューニングツールを使うパワーユーザーにおすすめです。",
      u"カーネルレベルの攻撃に対する保護が弱まります。機密性の高い企業データを扱う業務用PCにはおすすめしません。再起動が必要です。"},
     // zh
     {u"禁用内核隔离中的虚拟机监控程序保护的代码完整性 (HVCI)，消除虚拟化带来的大量 CPU 开销。",
      u"推荐希望获得 5%~15% FPS 提升的游戏玩家，以及运行模拟器或底层调校工具的高级用户开启。",
      u"会降低内核级攻击防护能力。不建议在处理敏感企业数据的办公电脑上使用。需要重启后生效。"}},
    {u"memory_optimization",
     // ko
     {u"DisablePagingExecutive를 활성화하여 Windows 커널 드라이버와 시스템 코드가 디스크 가상 메모리(페이징 파일)로 스왑되지 않고 항상 고속 물리 RAM에 상주하도록 고정합니다.",
      u"16GB 이상의 충분한 물리 RAM을 장착한 PC에서 전반적인 시스템 전환 속도와 응답성을 높이고 싶은 사용자에게 추천합니다.",
      u"RAM이 8GB 이하인 저사양 PC의 경우 메모리 부족 경고가 발생할 수 있습니다 (Kelbrin가 16GB 미만 환경에서는 자동 보호)."},
     // en
     {u"Enables DisablePagingExecutive, keeping the Windows kernel and executive drivers resident in fast physical RAM instead of paging to disk.",
      u"Recommended for systems with 16GB+ RAM to achieve instant window switching and snappier OS navigation.",
      u"Not recommended for low-spec PCs with 8GB or less RAM as it can exhaust available physical memory."},
     // ja
     {u"DisablePagingExecutiveを有効にし、Windowsカーネルとエグゼクティブドライバーがディスクへページングされず、常に高速な物理RAMに常駐するようにします。",
      u"16GB以上のRAMを搭載したPCで、ウィンドウの切り替えやOSの操作をより軽快にしたいユーザーにおすすめです。",
      u"搭載メモリが8GB以下の環境ではメモリ不足になるリスクがあります（Kelbrinが16GB未満の環境では自動制限）。"},
     // zh
     {u"启用 DisablePagingExecutive，使 Windows 内核和执行体驱动程序始终常驻于高速物理内存，而不会被分页到磁盘。",
      u"推荐内存 16GB 及以上的电脑开启，窗口切换更迅速，系统操作更流畅。",
      u"物理内存低于 8GB 的机器不建议开启，以免物理内存紧张（Kelbrin 已自动在小于 16GB 环境下锁定保护）。"}},
    {u"msi_mode",
     // ko
     {u"PCI 장치와 GPU가 기존의 공유 라인 기반 IRQ 인터럽트 대신 메시지 신호 인터럽트(MSI)를 사용하도록 강제합니다.",
      u"DPC 지연 급증, 미세 끊김, 오디오 지직거림을 해결하고 싶은 모든 게이머에게 강력 추천합니다.",
      nullptr},
     // en
     {u"Forces PCI devices and GPUs to use Message Signaled Interrupts (MSI) instead of legacy shared Line-based IRQ interrupts.",
      u"Highly recommended for all gamers to resolve DPC latency spikes, micro-stutters, and audio crackles.",
      nullptr},
     // ja
     {u"PCIデバイスとGPUに、従来の共有ラインベースのIRQ割り込みではなくメッセージシグナル割り込み(MSI)を使用させます。",
      u"DPCレイテンシの急上昇、マイクロスタッター、音割れを解消したいすべてのゲーマーに強くおすすめします。",
      nullptr},
     // zh
     {u"强制 PCI 设备和显卡使用消息信号中断 (MSI)，而不是传统的共享线路 IRQ 中断。",
      u"强烈推荐所有游戏玩家开启，可解决 DPC 延迟飙升、微卡顿和音频爆音问题。",
      nullptr}},
    {u"disable_bg_apps",
     // ko
     {u"기본 설치된 UWP 스토어 앱(날씨, 뉴스, 지도 등)이 백그라운드에서 깨어나 메모리를 차지한 채 대기하지 않도록 막습니다.",
      u"유휴 상태의 CPU/RAM 사용량을 최소화하고 전반적인 반응 속도를 높이고 싶은 모든 사용자에게 추천합니다.",
      u"백그라운드 라이브 타일 동기화가 멈추고, 앱이 닫혀 있으면 Windows 알람 및 시계의 알람이 울리지 않을 수 있습니다."},
     // en
     {u"Prevents pre-installed UWP Store apps (Weather, News, Maps, etc.) from waking up and idling in background memory.",
      u"Recommended for all users wanting to minimize idle CPU/RAM usage and boost overall responsiveness.",
      u"Background live-tile sync or background alarms from Windows Alarms & Clock may not ring if the app is closed."},
     // ja
     {u"プリインストールされたUWPストアアプリ（天気、ニュース、マップなど）がバックグラウンドで起動し、メモリ上で待機しないようにします。",
      u"アイドル時のCPU/RAM使用量を最小限に抑え、全体の応答性を高めたいすべてのユーザーにおすすめです。",
      u"バックグラウンドのライブタイル同期が止まり、アプリを閉じているとWindowsの「アラーム & クロック」のアラームが鳴らない場合があります。"},
     // zh
     {u"阻止预装的 UWP 应用商店应用（天气、资讯、地图等）在后台唤醒并常驻内存。",
      u"推荐给所有希望降低空闲时 CPU/内存占用、提升整体响应速度的用户。",
      u"后台动态磁贴同步将停止；若应用已关闭，Windows“闹钟和时钟”的闹钟可能不会响铃。"}},
    {u"disable_ai_features",
     // ko
     {u"엔터프라이즈 정책을 통해 Microsoft Copilot AI와 화면을 계속 캡처해 기록하는 Windows Recall(회수) 기능을 비활성화합니다.",
      u"바탕 화면 스냅샷이 색인되는 것이 꺼려지는 개인정보 중시 사용자와 백그라운드 AI 부담을 피하려는 게이머에게 추천합니다.",
      u"일상 업무에 Copilot 사이드바 도우미를 적극적으로 사용한다면 이 설정을 켜지 마세요."},
     // en
     {u"Disables Microsoft Copilot AI and the continuous screenshot-recording Windows Recall feature via enterprise policies.",
      u"Recommended for privacy-minded users who object to desktop snapshot indexing, and gamers avoiding background AI overhead.",
      u"Do not enable if you actively utilize the Copilot sidebar assistant for daily productivity tasks."},
     // ja
     {u"エンタープライズポリシーにより、Microsoft Copilot AIと、画面のスクリーンショットを継続的に記録するWindows Recall機能を無効にします。",
      u"デスクトップのスナップショットがインデックス化されることを望まないプライバシー重視のユーザーや、バックグラウンドのAI負荷を避けたいゲーマーにおすすめです。",
      u"日々の作業でCopilotのサイドバーアシスタントを活用している場合は、有効にしないでください。"},
     // zh
     {u"通过企业策略禁用 Microsoft Copilot AI 以及持续截屏记录的 Windows Recall（回顾）功能。",
      u"推荐给反感桌面快照被索引的注重隐私的用户，以及希望避免后台 AI 开销的游戏玩家。",
      u"如果您在日常工作中经常使用 Copilot 侧边栏助手，请不要开启此项。"}},
    {u"classic_context_menu",
     // ko
     {u"Windows 10의 클래식 마우스 오른쪽 버튼 메뉴를 복원하여 Windows 11의 번거로운 \"추가 옵션 표시\" 단계를 없앱니다.",
      u"전체 메뉴 항목을 보려고 두 번 클릭하거나 Shift+F10을 누르는 데 지친 모든 Windows 11 사용자에게 필수입니다.",
      u"변경 사항을 적용하기 위해 Windows 탐색기가 잠깐 자동으로 다시 시작됩니다."},
     // en
     {u"Restores the classic Windows 10 right-click menu, eliminating the cumbersome \"Show more options\" extra step on Windows 11.",
      u"Essential for all Windows 11 users tired of clicking twice or pressing Shift+F10 just to see full context menu items.",
      u"Windows Explorer will automatically restart for a split second to apply the change."},
     // ja
     {u"Windows 10のクラシックな右クリックメニューを復元し、Windows 11の面倒な「その他のオプションを確認」の手順をなくします。",
      u"すべてのメニュー項目を表示するために2回クリックしたりShift+F10を押したりすることにうんざりしている、すべてのWindows 11ユーザーに必須の設定です。",
      u"変更を適用するため、エクスプローラーが一瞬自動的に再起動します。"},
     // zh
     {u"恢复 Windows 10 经典右键菜单，免去 Windows 11 中繁琐的“显示更多选项”额外步骤。",
      u"所有厌倦了为查看完整右键菜单而点击两次或按 Shift+F10 的 Windows 11 用户必备。",
      u"为应用更改，Windows 资源管理器会自动短暂重启。"}},
    {u"menu_show_delay",
     // ko
     {u"400ms인 MenuShowDelay 대기 시간을 0ms로 줄여 마우스를 올리는 즉시 하위 메뉴가 나타나도록 합니다.",
      u"마우스를 올렸을 때의 지연 없이 매우 빠르고 경쾌한 바탕 화면 환경을 원하는 모든 사용자에게 좋습니다.",
      nullptr},
     // en
     {u"Reduces the 400ms MenuShowDelay wait time to 0ms, making submenus pop up instantly when hovered.",
      u"Great for anyone who wants an ultra-snappy, lightning-fast desktop interface experience without hover lag.",
      nullptr},
     // ja
     {u"400msのMenuShowDelay待機時間を0msに短縮し、マウスを合わせた瞬間にサブメニューが表示されるようにします。",
      u"ホバー時の待ち時間がない、非常にきびきびとした高速なデスクトップ操作を求めるすべての方に最適です。",
      nullptr},
     // zh
     {u"将 400ms 的 MenuShowDelay 等待时间缩短为 0ms，鼠标悬停时子菜单立即弹出。",
      u"非常适合希望桌面界面极速流畅、悬停无延迟的所有用户。",
      nullptr}},
    {u"hibernate_mode",
     // ko
     {u"Windows 최대 절전 모드를 완전히 끄고, C: 드라이브에서 RAM 용량만큼 공간을 차지하는 거대한 숨김 파일 hiberfil.sys를 삭제합니다.",
      u"빠른 SSD 저장 공간을 10GB에서 32GB 이상까지 즉시, 안전하게 확보하고 싶은 모든 사용자에게 강력 추천합니다.",
      u"노트북 사용자는 덮개를 닫을 때 최대 절전 모드로 들어갈 수 없습니다 (일반 절전 모드는 그대로 정상 작동합니다)."},
     // en
     {u"Completely disables Windows Hibernation and deletes the massive hidden hiberfil.sys file matching your RAM size from Drive C:.",
      u"Highly recommended for anyone needing to reclaim 10GB to 32GB+ of fast SSD storage space instantly and safely.",
      u"Laptop users will not be able to enter deep hibernate when closing the lid (standard Sleep mode remains fully functional)."},
     // ja
     {u"Windowsの休止状態を完全に無効にし、Cドライブから搭載RAMと同じサイズの巨大な隠しファイルhiberfil.sysを削除します。",
      u"高速なSSDの空き容量を10GB〜32GB以上、すぐに安全に確保したいすべての方に強くおすすめします。",
      u"ノートPCでは、カバーを閉じたときに休止状態に入れなくなります（通常のスリープは引き続き正常に動作します）。"},
     // zh
     {u"彻底禁用 Windows 休眠功能，并从 C 盘删除与内存容量相当的巨大隐藏文件 hiberfil.sys。",
      u"强烈推荐给希望立即、安全地回收 10GB 至 32GB 以上高速固态硬盘空间的所有用户。",
      u"笔记本电脑用户合上盖子时将无法进入深度休眠（普通睡眠模式仍可正常使用）。"}},
    {u"telemetry_feedback",
     // ko
     {u"백그라운드 진단 텔레메트리 데이터 수집과 Microsoft 서버로의 예약된 보고를 차단합니다.",
      u"대역폭을 절약하고 텔레메트리 데이터 수집을 막고 싶은 개인정보 중시 사용자 모두에게 추천합니다.",
      u"Windows 참가자 프로그램(Insider)의 미리 보기 빌드는 버그 추적을 위해 진단 데이터 전송이 필요할 수 있습니다."},
     // en
     {u"Blocks background diagnostic telemetry data collection and scheduled reporting to Microsoft servers.",
      u"Recommended for all privacy-conscious users wanting to save bandwidth and prevent telemetry data harvesting.",
      u"Windows Insider preview build flights may require diagnostic data to be sent for bug tracking."},
     // ja
     {u"バックグラウンドでの診断テレメトリーデータの収集と、Microsoftサーバーへの定期的な送信をブロックします。",
      u"通信量を節約し、テレメトリーデータの収集を防ぎたい、プライバシーを重視するすべてのユーザーにおすすめです。",
      u"Windows Insiderのプレビュービルドでは、不具合の追跡のために診断データの送信が必要になる場合があります。"},
     // zh
     {u"阻止后台诊断遥测数据收集以及向 Microsoft 服务器的定期上报。",
      u"推荐给所有注重隐私、希望节省带宽并阻止遥测数据收集的用户。",
      u"Windows 预览体验计划 (Insider) 的预览版本可能需要发送诊断数据以跟踪问题。"}},
    {u"game_bar",
     // ko
     {u"게임 렌더링에 자동으로 연결(후킹)되는 Xbox Game Bar 오버레이와 백그라운드 프로세스를 비활성화합니다.",
      u"오버레이 후킹 없이 끊김 없는 최대 프레임을 원하는 경쟁 게이머에게 추천합니다.",
      u"게임 클립 녹화나 Xbox 파티 음성 채팅에 Win+G 단축키를 자주 사용한다면 비활성화하지 마세요."},
     // en
     {u"Disables the Xbox Game Bar overlay and background processes that automatically hook into game rendering.",
      u"Recommended for competitive gamers wanting maximum uninterrupted frame rates without overlay hooks.",
      u"Do not disable if you regularly use the Win+G shortcut for game clips or Xbox party voice chat."},
     // ja
     {u"ゲームの描画に自動的にフックするXbox Game Barのオーバーレイとバックグラウンドプロセスを無効にします。",
      u"オーバーレイのフックなしで、途切れのない最大フレームレートを求める競技系ゲーマーにおすすめです。",
      u"ゲームクリップやXboxパーティーのボイスチャットでWin+Gショートカットをよく使う場合は、無効にしないでください。"},
     // zh
     {u"禁用会自动挂钩游戏渲染的 Xbox Game Bar 覆盖层及其后台进程。",
      u"推荐给希望在没有覆盖层挂钩的情况下获得稳定最高帧率的竞技游戏玩家。",
      u"如果您经常使用 Win+G 快捷键录制游戏片段或进行 Xbox 派对语音聊天，请不要禁用。"}},
    {u"game_dvr",
     // ko
     {u"백그라운드 게임 클립 녹화(지난 기록 캡처)를 비활성화하여 GPU와 디스크에 계속 발생하는 쓰기 작업을 멈춥니다.",
      u"백그라운드에서 계속되는 인코딩 부담을 없애고 FPS를 되찾고 싶은 모든 게이머에게 필수입니다.",
      u"OBS/ShadowPlay를 사용하지 않는 한 Windows 기본 \"방금 전 플레이 녹화\"(Win+Alt+G) 클립 기능을 사용할 수 없습니다."},
     // en
     {u"Disables background game clip recording (Historical Capture), stopping continuous GPU/disk write cycles.",
      u"Essential for all gamers looking to eliminate continuous background encoding overhead and recover FPS.",
      u"You will not be able to use the native Windows \"record that\" (Win+Alt+G) clip feature unless using OBS/ShadowPlay."},
     // ja
     {u"バックグラウンドでのゲームクリップ録画（過去の記録）を無効にし、GPUとディスクへの継続的な書き込みを止めます。",
      u"バックグラウンドでの継続的なエンコード負荷をなくし、FPSを取り戻したいすべてのゲーマーに必須です。",
      u"OBSやShadowPlayを使わない限り、Windows標準の「直前のプレイを録画」(Win+Alt+G) クリップ機能は使えなくなります。"},
     // zh
     {u"禁用后台游戏片段录制（历史捕获），停止持续的 GPU/磁盘写入。",
      u"所有希望消除后台持续编码开销、找回 FPS 的游戏玩家必备。",
      u"除非使用 OBS/ShadowPlay，否则将无法使用 Windows 自带的“录制刚才的精彩瞬间”(Win+Alt+G) 片段功能。"}},
    {u"disable_bing_search",
     // ko
     {u"Windows 시작 메뉴 검색창에서 Bing 웹 검색 결과를 없애 검색을 로컬 항목으로만 한정하고 즉시 표시되도록 합니다.",
      u"시작 메뉴 검색이 느리다고 느끼고 로컬 앱과 파일만 검색하는 모든 사용자에게 추천합니다.",
      u"시작 메뉴에서 바로 웹을 검색하거나 날씨를 확인하는 기능을 즐겨 쓴다면 비활성화하지 마세요."},
     // en
     {u"Removes Bing web search results from the Windows Start menu search bar, keeping search strictly local and instant.",
      u"Recommended for everyone who finds Start menu search laggy and only searches for local apps and files.",
      u"Do not disable if you actively like searching the web or checking web weather directly from the Start menu."},
     // ja
     {u"Windowsのスタートメニューの検索バーからBingのWeb検索結果を取り除き、検索をローカルのみに限定して瞬時に表示します。",
      u"スタートメニューの検索が重いと感じ、ローカルのアプリやファイルだけを検索するすべての方におすすめです。",
      u"スタートメニューから直接Web検索や天気の確認をよく行う場合は、無効にしないでください。"},
     // zh
     {u"从 Windows 开始菜单搜索栏中移除必应 (Bing) 网络搜索结果，让搜索仅限本地并即时显示。",
      u"推荐给觉得开始菜单搜索卡顿、只搜索本地应用和文件的所有用户。",
      u"如果您喜欢直接从开始菜单搜索网页或查看天气，请不要禁用。"}},
    {u"delete_bloatware",
     // ko
     {u"꼭 필요하지 않은 기본 설치 Bloatware와 스폰서 스토어 앱(뉴스, 솔리테어, 3D 뷰어 등)을 안전하게 제거합니다.",
      u"군더더기 없이 깔끔한 Windows 환경과 디스크 공간 확보를 원하는 모든 사용자에게 추천합니다.",
      u"실행 전 확인 창이 표시됩니다. 제거한 앱은 필요할 때 언제든지 Microsoft Store에서 무료로 다시 설치할 수 있습니다."},
     // en
     {u"Safely uninstalls non-essential pre-installed bloatware and sponsored store apps (News, Solitaire, 3D Viewer, etc.).",
      u"Recommended for all users wanting a clean, uncluttered Windows installation and reclaimed disk space.",
      u"A confirmation dialog will appear. Any uninstalled app can always be freely re-downloaded from Microsoft Store if needed."},
     // ja
     {u"不要なプリインストールのブロートウェアやスポンサーのストアアプリ（ニュース、ソリティア、3D ビューアーなど）を安全にアンインストールします。",
      u"すっきりとした無駄のないWindows環境と、ディスク容量の確保を望むすべてのユーザーにおすすめです。",
      u"確認ダイアログが表示されます。アンインストールしたアプリは、必要になればいつでもMicrosoft Storeから無料で再ダウンロードできます。"},
     // zh
     {u"安全卸载非必要的预装软件和赞助商应用商店应用（资讯、纸牌、3D 查看器等）。",
      u"推荐给所有希望拥有干净整洁的 Windows 系统并回收磁盘空间的用户。",
      u"操作前会弹出确认对话框。已卸载的应用如有需要，随时可以从 Microsoft Store 免费重新下载。"}},
};

// Every tweak outside the table gets the same recommendation, {ko, en, ja, zh}.
constexpr std::array<const char16_t *, 4> kGeneralRecommendation = {
    u"시스템 성능과 반응 속도를 높이고 싶은 모든 사용자에게 추천합니다.",
    u"Recommended for all users who want better overall system performance and responsiveness.",
    u"システムのパフォーマンスと応答性を高めたいすべてのユーザーにおすすめです。",
    u"推荐给所有希望提升系统整体性能与响应速度的用户。"
};

// One-shot actions outside the table also get this caution, {ko, en, ja, zh}.
constexpr std::array<const char16_t *, 4> kActionCaution = {
    u"실행하면 바로 한 번 수행되는 작업입니다. 완료까지 시간이 걸릴 수 있으니 끝날 때까지 프로그램을 종료하지 마세요.",
    u"This is a one-time action that runs as soon as you start it. It may take a while; keep the program open until it finishes.",
    u"実行するとすぐに一度だけ処理される操作です。完了まで時間がかかる場合があるため、終わるまでプログラムを閉じないでください。",
    u"这是一次性操作，点击运行后立即执行。完成可能需要一些时间，请在结束前不要关闭程序。"
};
// clang-format on

// The table's column of a language code; -1 for a code the table does not hold.
int languageColumn(QStringView language)
{
    // Codes are compared whole and case-sensitively, so "ko" matches while "KO" or "ko-KR" drops
    // through to -1. The numbers returned here are positions that three places must agree on: the
    // four SettingDetails built for each id in detailsTable(), and the two fixed arrays above,
    // which also run ko, en, ja, zh. Changing the order in one place alone would show text in the
    // wrong language without any compile error.
    if (language == u"ko")
        return 0;
    // English is an ordinary column here, not a default: an unrecognised code is not turned into
    // 1. For "en" and the id "power_plan", the lookup ends at element 1 of that id's array, the
    // one built from entry.en.
    if (language == u"en")
        return 1;
    // Adding a language takes more than another branch here. DetailsByLanguage has a fixed size of
    // 4, so a new column number of 4 would index past its end until the array size, the table
    // entries and the initialiser in detailsTable() have grown with it.
    if (language == u"ja")
        return 2;
    // 3 is the highest value returned and also the last valid index of a DetailsByLanguage, so the
    // caller can use a non-negative result as an index without checking an upper bound.
    if (language == u"zh")
        return 3;
    // Reached by regional forms such as "en-US", by upper-case codes and by an empty view. The
    // negative value is a signal and must not be used as an index: converted to size_t it would
    // become a huge number. tweakDetails() tests for it before it touches the table.
    return -1;
}

using DetailsByLanguage = std::array<SettingDetails, 4>;

// Made on first use and shared by every caller for the rest of the run.
const QHash<QString, DetailsByLanguage> &detailsTable()
{
    // The lambda is called on the spot and its result initialises the static, so the filling loop
    // runs once however many lookups follow. C++ guards the initialisation of a local static, so
    // two threads making the first call at the same moment still get one finished table. Because
    // the source array is constexpr, the build does not depend on the order in which other globals
    // are initialised. Being const, the hash can be read afterwards without being changed or
    // detached.
    static const QHash<QString, DetailsByLanguage> table = [] {
        QHash<QString, DetailsByLanguage> result;
        // Walks the whole array, so the first lookup pays for converting each entry in all four
        // languages, not just the one being asked for. Later lookups cost a single hash search
        // plus a copy of the result. Switching language while the program runs needs no rebuild,
        // since the other columns are already there.
        for (const DetailsEntry &entry : kDetailsEntries) {
            // The position in this braced list decides the language: ko lands at 0, en at 1, ja at
            // 2 and zh at 3, matching languageColumn(). All four elements have the same type, so
            // the compiler cannot notice a swap. Ids have to be unique in the array, because
            // QHash::insert replaces the value of a key it already holds: with two entries for one
            // id, the later one would win and the earlier text would no longer be found.
            result.insert(detailsText(entry.key),
                { toSettingDetails(entry.ko), toSettingDetails(entry.en),
                    toSettingDetails(entry.ja), toSettingDetails(entry.zh) });
        }
        // Hands the filled hash over as the initial value of the const static. It is filled
        // through this local, non-const object because insert() could not be called on the static
        // itself.
        return result;
    }();
    // Returned by reference, so callers share the one object instead of copying it. The hash is
    // not modified after it has been built, which keeps references and iterators into it valid
    // until static objects are destroyed at program exit. That is what lets tweakDetails() take an
    // iterator from one call and compare it with the end from another.
    return table;
}

} // namespace

// Looks for a hand-written entry first and falls back to a composed one. The choice is made for
// the whole answer, not for each field: a table entry that has nullptr as its caution, such as
// "keyboard_optimization", does not receive the generic action caution, and item.isAction is not
// looked at when the table supplies the answer. The result is returned by value, so the caller may
// keep or change it without affecting the shared table.
SettingDetails tweakDetails(const TweakItem &item, QStringView language)
{
    // The initialiser keeps column limited to this block, where it is known to lie between 0 and
    // 3. With an unknown code the block is skipped altogether, so even an id that is in the table
    // gets the composed answer below, and this call does not cause the hash to be built.
    if (const int column = languageColumn(language); column >= 0) {
        // The id has to equal the key in the table exactly; renaming a tweak in only one of the
        // two places would quietly move it to the generic text. constFind() gives a read-only
        // iterator and, unlike operator[], offers a way to tell a missing id from an entry whose
        // texts are empty.
        const auto found = detailsTable().constFind(item.id);
        // A missing id is a normal case, not an error: it leads on to the composed answer. Both
        // calls to detailsTable() yield the same object, which is required for comparing the two
        // iterators. The check must come before value(), because the end iterator may not be
        // dereferenced. The cast to size_t matches the index type of std::array and loses nothing,
        // as column is not negative here. For "game_bar" and "ja", column is 2 and the Japanese
        // texts of that entry are copied out.
        if (found != detailsTable().constEnd())
            return found.value()[size_t(column)];
    }
    // Serves both an id without a table entry and a language code without a column. The three
    // values follow the order used by the table entries: description, recommendation, caution. The
    // language code itself is passed on rather than the column, since the column may be -1 or
    // already out of scope; what an unknown code yields is therefore up to localizedDescription()
    // and pickFixedText(). With isAction set, the third value is the warning to keep the program
    // open until the work ends; otherwise it is a null QString, which also counts as empty, so
    // callers can test it with isEmpty().
    return { item.localizedDescription(language), pickFixedText(language, kGeneralRecommendation),
        item.isAction ? pickFixedText(language, kActionCaution) : QString() };
}

// Gives the ids that have hand-written texts, which need not be the same set as the tweaks in the
// catalogue: a tweak missing from this list still gets an answer from tweakDetails(), only a
// generic one. Use it to compare the two sets, not to decide whether a tweak exists.
QStringList tweakDetailsIds()
{
    // Reads the constant array rather than the hash. QHash keeps no particular order of its keys,
    // so taking the ids from there could give a different sequence from one run to the next. It
    // also means that asking for the ids does not build the lookup table.
    return detailsKeys(kDetailsEntries);
}

// Exposes the hand-written texts as rows for code that handles text tables in general. The two
// fixed arrays, with the general recommendation and the action caution, are not passed along, so a
// check or export based on these rows does not cover them.
QList<TextTableRow> tweakDetailsTableRows()
{
    // "tweak_details" goes along as the name of this table, so changing it affects whoever looks
    // at the resulting rows by that name. The texts come from the same array that detailsTable()
    // is filled from, so an edit to an entry reaches both the lookup and these rows without a
    // second copy to maintain.
    return detailsTableRows(QStringLiteral("tweak_details"), kDetailsEntries);
}

} // namespace kelbrin
