// The UI text table: every key of ui_text_keys.h in Korean, English, Japanese and Chinese,
// in the same order. Rows are {ko, en, ja, zh}.
#include "ui_text_table.h"

namespace kelbrin {

const std::array<UiTextRow, kUiTextKeys.size()> kUiTextRows = { {
    // app_title
    { u"Kelbrin PC 최적화", u"Kelbrin PC Optimizer", u"Kelbrin PC最適化ツール",
        u"Kelbrin PC 优化工具" },
    // nav_home
    { u"홈", u"Home", u"ホーム", u"主页" },
    // nav_cleaner
    { u"시스템 정리", u"System Cleaner", u"システムクリーナー", u"系统清理" },
    // nav_network
    { u"네트워크", u"Network", u"ネットワーク", u"网络" },
    // nav_services
    { u"서비스", u"Services", u"サービス", u"服务" },
    // lang_switch
    { u"English", u"English", u"日本語", u"中文" },
    // btn_confirm
    { u"확인", u"OK", u"確認", u"确认" },
    // btn_cancel
    { u"취소", u"Cancel", u"キャンセル", u"取消" },
    // btn_run
    { u"실행", u"Run", u"実行", u"运行" },
    // btn_close
    { u"닫기", u"Close", u"閉じる", u"关闭" },
    // status_loading
    { u"불러오는 중...", u"Loading...", u"読み込み中...", u"正在加载..." },
    // status_optimizing
    { u"최적화 중...", u"Optimizing...", u"最適化中...", u"正在优化..." },
    // status_scanning
    { u"검사 중...", u"Scanning...", u"スキャン中...", u"正在扫描..." },
    // status_rescan
    { u"다시 검사", u"Re-scan", u"再スキャン", u"重新扫描" },
    // app_version
    { u"버전", u"Version", u"バージョン", u"版本" },
    // status_latest_version
    { u"최신 버전", u"Latest Version", u"最新バージョン", u"最新版本" },
    // status_high
    { u"높음", u"High", u"高負荷", u"偏高" },
    // status_normal
    { u"정상", u"Normal", u"正常", u"正常" },
    // status_warning
    { u"경고", u"Warning", u"警告", u"警告" },
    // score_optimal
    { u"최적", u"Optimal", u"最適", u"最佳" },
    // score_great
    { u"매우 좋음", u"Great", u"とても良い", u"优秀" },
    // score_good
    { u"좋음", u"Good", u"良好", u"良好" },
    // score_suboptimal
    { u"개선 필요", u"Suboptimal", u"改善の余地あり", u"有待改善" },
    // score_critical
    { u"위험", u"Critical", u"危険", u"严重" },
    // rescan_sync_msg
    { u"시스템 상태와 Windows 설정을 다시 검사하는 중...",
        u"Rescanning system status and Windows settings...",
        u"システム状態とWindows設定を再スキャンしています...",
        u"正在重新扫描系统状态和 Windows 设置..." },
    // rescan_complete_msg
    { u"시스템 상태와 설정이 동기화되었습니다.", u"System status and settings synchronized.",
        u"システム状態と設定を同期しました。", u"系统状态和设置已同步。" },
    // opt_pts
    { u"점", u"Score", u"点", u"分" },
    // home_welcome_title
    { u"환영합니다!", u"Welcome!", u"ようこそ！", u"欢迎使用！" },
    // home_welcome
    { u"스마트 PC 성능 최적화 도구", u"Smart PC Performance Optimizer",
        u"スマートPCパフォーマンス最適化ツール", u"智能 PC 性能优化工具" },
    // home_status_good
    { u"시스템 상태가 양호합니다", u"System status is healthy", u"システムの状態は良好です",
        u"系统状态良好" },
    // home_full_opt_btn
    { u"전체 최적화 실행", u"Run Full Optimization", u"一括最適化を実行", u"执行全面优化" },
    // home_ram_clean_btn
    { u"RAM 메모리 정리", u"Clean RAM Memory", u"RAMメモリを解放", u"清理 RAM 内存" },
    // home_cpu_usage
    { u"CPU 사용량", u"CPU Usage", u"CPU使用量", u"CPU 占用" },
    // home_ram_usage
    { u"RAM 사용량", u"RAM Usage", u"RAM使用量", u"RAM 占用" },
    // home_mouse_accel
    { u"마우스 가속 비활성화", u"Disable Mouse Acceleration", u"マウス加速を無効化",
        u"禁用鼠标加速" },
    // home_keyboard_opt
    { u"키보드 반응 속도 최적화", u"Optimize Keyboard Response", u"キーボード応答の最適化",
        u"优化键盘响应速度" },
    // home_opt_completed
    { u"Windows 최적화가 성공적으로 완료되었습니다!",
        u"Windows optimization has been completed successfully!",
        u"Windowsの最適化が正常に完了しました！", u"Windows 优化已成功完成！" },
    // home_optimized_label
    { u"최적화됨", u"Optimized", u"最適化済み", u"已优化" },
    // home_ram
    { u"메모리", u"RAM", u"メモリ", u"内存" },
    // home_disk
    { u"디스크", u"Disk", u"ディスク", u"磁盘" },
    // home_network
    { u"네트워크", u"Network", u"ネットワーク", u"网络" },
    // home_shortcuts
    { u"바로가기", u"Shortcuts", u"ショートカット", u"快捷入口" },
    // nav_optimization
    { u"최적화", u"Optimizer", u"最適化", u"优化" },
    // home_help
    { u"도움말", u"Help", u"ヘルプ", u"帮助" },
    // home_sys_overview
    { u"시스템 개요", u"System Overview", u"システム概要", u"系统概览" },
    // home_cpu_usage_rate
    { u"CPU 사용률", u"CPU Usage", u"CPU使用率", u"CPU 使用率" },
    // home_ram_usage_rate
    { u"RAM 사용률", u"RAM Usage", u"RAM使用率", u"RAM 使用率" },
    // home_storage_space
    { u"저장 공간", u"Storage Space", u"ストレージ容量", u"存储空间" },
    // home_last_check
    { u"마지막 확인", u"Last Checked", u"最終チェック", u"上次检查" },
    // home_recommendations
    { u"추천 최적화", u"Recommendations", u"おすすめの最適化", u"推荐优化" },
    // home_recommend_count_msg
    { u"개의 최적화 항목을 적용하면\nPC 성능을 더 향상시킬 수 있습니다.",
        u"optimization items can be applied\nto boost PC performance.",
        u"個の最適化項目を適用すると\nPCパフォーマンスをさらに向上できます。",
        u"个可优化的项目\n应用后可进一步提升 PC 性能。" },
    // home_recommend_all_done
    { u"모든 추천 최적화가 적용되었습니다!\nPC 성능이 100% 최적화되었습니다.",
        u"All recommendations applied!\nPC performance is 100% optimized.",
        u"すべてのおすすめ最適化を適用しました！\nPCパフォーマンスは100%最適化されています。",
        u"所有推荐优化均已应用！\nPC 性能已 100% 优化。" },
    // home_apply_all
    { u"모두 적용", u"Apply All", u"すべて適用", u"全部应用" },
    // home_opt_completed_btn
    { u"최적화 완료", u"Fully Optimized", u"最適化完了", u"已全部优化" },
    // home_opt_suggestions
    { u"최적화 제안", u"Optimization Suggestions", u"最適化の提案", u"优化建议" },
    // home_view_all_recommendations
    { u"모든 추천 보기", u"View All Recommendations", u"すべてのおすすめを表示", u"查看全部推荐" },
    // home_no_suggestions
    { u"적용할 최적화 항목이 없습니다.", u"No pending optimization items.",
        u"未適用の最適化項目はありません。", u"暂无待优化的项目。" },
    // home_quick_tools
    { u"빠른 도구", u"Quick Tools", u"クイックツール", u"快捷工具" },
    // home_tool_terminal
    { u"터미널", u"Terminal", u"ターミナル", u"终端" },
    // home_tool_terminal_desc
    { u"맞춤형 CMD / PowerShell", u"Custom CMD / PowerShell", u"カスタム CMD / PowerShell",
        u"自定义 CMD / PowerShell" },
    // home_tool_taskmgr
    { u"작업 관리자", u"Task Manager", u"タスク マネージャー", u"任务管理器" },
    // home_tool_taskmgr_desc
    { u"프로세스 및 리소스 관리", u"Process & resource management", u"プロセスとリソースの管理",
        u"进程与资源管理" },
    // home_tool_startup
    { u"시작 프로그램", u"Startup Apps", u"スタートアップ アプリ", u"启动应用" },
    // home_tool_startup_desc
    { u"부팅 시 실행되는 프로그램 관리", u"Manage boot programs",
        u"起動時に実行するプログラムを管理", u"管理开机启动程序" },
    // home_tool_power
    { u"전원 옵션", u"Power Options", u"電源オプション", u"电源选项" },
    // home_tool_power_desc
    { u"전원 및 성능 옵션", u"Power & performance options", u"電源とパフォーマンスの設定",
        u"电源与性能选项" },
    // home_tool_devmgmt
    { u"장치 관리자", u"Device Manager", u"デバイス マネージャー", u"设备管理器" },
    // home_tool_devmgmt_desc
    { u"하드웨어 및 드라이버", u"Hardware & drivers", u"ハードウェアとドライバー",
        u"硬件与驱动程序" },
    // home_tool_taskschd
    { u"작업 스케줄러", u"Task Scheduler", u"タスク スケジューラ", u"任务计划程序" },
    // home_tool_taskschd_desc
    { u"예약된 시스템 작업", u"Scheduled system tasks", u"スケジュールされたシステムタスク",
        u"计划的系统任务" },
    // home_sys_status
    { u"시스템 상태", u"System Status", u"システムステータス", u"系统状态" },
    // home_disk_usage
    { u"디스크 사용량", u"Disk Usage", u"ディスク使用量", u"磁盘使用情况" },
    // home_net_speed
    { u"네트워크 속도", u"Network Speed", u"ネットワーク速度", u"网络速度" },
    // home_live_monitoring
    { u"실시간 모니터링", u"Live Monitoring", u"リアルタイム監視", u"实时监控" },
    // home_opt_score_title
    { u"PC 최적화 점수", u"PC Optimization Score", u"PC最適化スコア", u"PC 优化评分" },
    // home_settings
    { u"설정", u"Settings", u"設定", u"设置" },
    // home_lang_setting
    { u"언어 설정 (Language)", u"Language Settings", u"言語設定 (Language)",
        u"语言设置 (Language)" },
    // home_discord
    { u"Discord 커뮤니티", u"Discord Community", u"Discordコミュニティ", u"Discord 社区" },
    // home_discord_desc
    { u"개발자 및 사용자 커뮤니티 참여하기", u"Join Developer & User Community",
        u"開発者・ユーザーコミュニティに参加", u"加入开发者与用户社区" },
    // home_item_apply
    { u"적용", u"Apply", u"適用", u"应用" },
    // home_item_applied
    { u"적용됨", u"Applied", u"適用済み", u"已应用" },
    // home_recommendation_applied
    { u"선택한 추천 최적화가 적용되었습니다.", u"Selected recommendation applied successfully.",
        u"選択したおすすめ最適化を適用しました。", u"所选推荐优化已成功应用。" },
    // rec_dialog_title
    { u"적용할 추천 최적화 선택", u"Select Recommended Optimizations", u"おすすめ最適化の選択",
        u"选择推荐优化项" },
    // rec_dialog_desc
    { u"적용할 항목을 선택하거나 '모두 적용'을 눌러 전체 최적화를 진행하세요.",
        u"Select items to apply or click Apply All to perform full optimization.",
        u"適用する項目を選択するか、「すべて適用」をクリックして一括最適化を実行してください。",
        u"请选择要应用的项目，或点击“全部应用”执行全面优化。" },
    // rec_select_all
    { u"모두 선택", u"Select All", u"すべて選択", u"全选" },
    // rec_deselect_all
    { u"모두 선택 해제", u"Deselect All", u"すべて選択解除", u"取消全选" },
    // rec_apply_selected
    { u"선택 항목 적용", u"Apply Selected", u"選択項目を適用", u"应用所选" },
    // rec_apply_all
    { u"모두 적용", u"Apply All", u"すべて適用", u"全部应用" },
    // rec_no_selection
    { u"적용할 항목을 선택하지 않았습니다.", u"No items selected to apply.",
        u"適用する項目が選択されていません。", u"未选择要应用的项目。" },
    // opt_page_title
    { u"Windows 최적화", u"Windows Optimization", u"Windows最適化", u"Windows 优化" },
    // opt_page_desc
    { u"실시간 시스템 상태를 확인하면서 각 최적화 기능을 개별적으로 켜고 끌 수 있습니다.",
        u"Toggle optimization features independently with real-time system status.",
        u"リアルタイムのシステム状態を確認しながら、各最適化機能を個別にオン/オフできます。",
        u"根据实时系统状态，单独开启或关闭各项优化功能。" },
    // opt_search_placeholder
    { u"최적화 항목 검색...", u"Search optimizations...", u"最適化項目を検索...",
        u"搜索优化项..." },
    // opt_applied
    { u"적용 완료", u"Enabled", u"適用完了", u"已启用" },
    // opt_disabled
    { u"해제 완료", u"Disabled", u"解除完了", u"已禁用" },
    // opt_running
    { u"실행 중...", u"Running...", u"実行中...", u"正在运行..." },
    // opt_completed
    { u"완료", u"Completed", u"完了", u"已完成" },
    // opt_remove_bloatware
    { u"Bloatware 제거", u"Remove Bloatware", u"ブロートウェアの削除", u"卸载预装软件" },
    // opt_remove_bloatware_confirm
    { u"사전 설치된 Bloatware와 광고성 앱을 제거하시겠습니까? (작업에 다소 시간이 걸릴 수 "
      u"있습니다)",
        u"Do you want to remove pre-installed bloatware and sponsored apps? (This operation may "
        u"take some time)",
        u"プリインストールされたブロートウェアやスポンサーアプリを削除しますか？（この処理には時間"
        u"がかかる場合があります）",
        u"是否卸载预装软件和推广应用？（此操作可能需要一些时间）" },
    // opt_removing_bloatware
    { u"Bloatware 앱을 제거하는 중...", u"Removing bloatware apps...",
        u"ブロートウェアアプリを削除中...", u"正在卸载预装软件..." },
    // opt_bloatware_removed
    { u"Bloatware 제거가 완료되었습니다.", u"Bloatware removal completed.",
        u"ブロートウェアの削除が完了しました。", u"预装软件卸载完成。" },
    // thermal_enabled
    { u"발열 관리 모드가 적용되었습니다 (최대 CPU 98%)", u"Thermal control enabled (Max CPU 98%)",
        u"発熱管理モードを有効にしました (最大CPU 98%)", u"已启用温控模式 (CPU 最大 98%)" },
    // thermal_disabled
    { u"최고 성능 모드가 적용되었습니다 (최대 CPU 100%)",
        u"Max performance mode enabled (Max CPU 100%)",
        u"最高パフォーマンスモードを有効にしました (最大CPU 100%)",
        u"已启用最高性能模式 (CPU 最大 100%)" },
    // thermal_failed
    { u"CPU 최대 성능 값을 바꾸지 못했습니다", u"Could not change the CPU limit",
        u"CPU最大パフォーマンス値を変更できませんでした", u"无法更改 CPU 最大性能值" },
    // opt_change_failed
    { u"변경에 실패했습니다", u"could not be changed", u"の変更に失敗しました", u"更改失败" },
    // opt_run_failed
    { u"실행에 실패했습니다", u"failed", u"の実行に失敗しました", u"运行失败" },
    // clean_title
    { u"시스템 정리", u"System Cleaner", u"システムクリーナー", u"系统清理" },
    // clean_desc
    { u"불필요한 파일, 캐시, Minecraft 로그를 정리하여 디스크 공간을 안전하게 확보합니다.",
        u"Safely free up disk space by clearing junk files, caches, and Minecraft logs.",
        u"不要なファイル、キャッシュ、Minecraftログを削除して、ディスク容量を安全に確保します。",
        u"清理垃圾文件、缓存和 Minecraft 日志，安全释放磁盘空间。" },
    // clean_run_btn
    { u"선택 항목 정리 시작", u"Start Selected Cleanup", u"選択項目のクリーンアップを開始",
        u"开始清理所选项目" },
    // clean_completed_title
    { u"시스템 정리 완료", u"System Cleanup Completed", u"システムクリーンアップ完了",
        u"系统清理完成" },
    // clean_no_selection
    { u"선택된 카테고리가 없습니다.", u"No categories selected.", u"カテゴリが選択されていません。",
        u"未选择任何类别。" },
    // clean_in_progress
    { u"선택한 카테고리를 정리하는 중...", u"Cleaning selected categories...",
        u"選択したカテゴリをクリーンアップ中...", u"正在清理所选类别..." },
    // clean_storage_sense
    { u"저장소 센스", u"Storage Sense", u"ストレージ センサー", u"存储感知" },
    // clean_disk_cleanup
    { u"디스크 정리", u"Disk Cleanup", u"ディスク クリーンアップ", u"磁盘清理" },
    // clean_start_scan
    { u"검사 시작", u"Start Scan", u"スキャン開始", u"开始扫描" },
    // clean_rescan
    { u"다시 검사", u"Rescan", u"再スキャン", u"重新扫描" },
    // clean_scanning
    { u"검사 중...", u"Scanning...", u"スキャン中...", u"正在扫描..." },
    // clean_summary_title
    { u"정리 요약", u"Cleanup Summary", u"クリーンアップの概要", u"清理摘要" },
    // clean_selected_size
    { u"선택됨", u"Selected", u"選択済み", u"已选择" },
    // clean_not_scanned
    { u"검사 전", u"Not Scanned", u"未スキャン", u"未扫描" },
    // clean_selected_files
    { u"선택한 파일", u"Selected Files", u"選択したファイル", u"已选文件" },
    // clean_scan_required
    { u"검사 필요", u"Scan Required", u"スキャンが必要", u"需要扫描" },
    // clean_cleaning
    { u"정리 중...", u"Cleaning...", u"クリーンアップ中...", u"正在清理..." },
    // clean_do_clean
    { u"정리하기", u"Clean", u"クリーンアップ", u"清理" },
    // clean_category_select
    { u"카테고리 항목", u"Category Items", u"カテゴリ項目", u"类别项目" },
    // clean_mode_label
    { u"모드:", u"Mode:", u"モード：", u"模式：" },
    // clean_mode_normal
    { u"일반", u"Normal", u"通常", u"标准" },
    // clean_mode_advanced
    { u"고급", u"Advanced", u"詳細", u"高级" },
    // net_title
    { u"네트워크 성능 최적화", u"Network Optimization", u"ネットワーク最適化", u"网络性能优化" },
    // net_desc
    { u"게임 핑 및 네트워크 패킷 전송을 최적화하고 속도를 향상시킵니다.",
        u"Optimize ping and network packet transmission for higher speed.",
        u"ゲームのPingとネットワークパケット送信を最適化し、速度を向上させます。",
        u"优化游戏 Ping 值与网络数据包传输，提升网络速度。" },
    // net_cat_all
    { u"전체", u"All", u"すべて", u"全部" },
    // net_cat_general
    { u"일반", u"General", u"一般", u"常规" },
    // net_cat_gaming
    { u"게이밍", u"Gaming", u"ゲーミング", u"游戏" },
    // net_cat_adapter
    { u"어댑터", u"Adapter", u"アダプター", u"网卡" },
    // net_quick_actions
    { u"빠른 작업", u"Quick Actions", u"クイックアクション", u"快捷操作" },
    // net_tweak_options
    { u"네트워크 최적화 및 옵션", u"Network Tweaks & Options", u"ネットワーク最適化とオプション",
        u"网络优化与选项" },
    // net_flush_dns
    { u"DNS 캐시 초기화", u"Flush DNS Cache", u"DNSキャッシュのクリア", u"刷新 DNS 缓存" },
    // net_flush_dns_desc
    { u"DNS 확인자 캐시를 지우고 초기화합니다.", u"Clears and resets the DNS resolver cache.",
        u"DNSリゾルバーキャッシュを消去してリセットします。", u"清除并重置 DNS 解析缓存。" },
    // net_tcp_opt
    { u"TCP/IP 프로토콜 최적화", u"Optimize TCP/IP Protocol", u"TCP/IPプロトコルの最適化",
        u"优化 TCP/IP 协议" },
    // net_tcp_opt_desc
    { u"수신 창 자동 조정 수준과 TCP 처리량을 개선합니다.",
        u"Improves window auto-tuning level and TCP throughput.",
        u"ウィンドウ自動チューニングレベルとTCPスループットを改善します。",
        u"改善窗口自动调整级别和 TCP 吞吐量。" },
    // net_adapter_reset
    { u"네트워크 어댑터 초기화", u"Reset Network Adapter", u"ネットワークアダプターのリセット",
        u"重置网络适配器" },
    // net_adapter_reset_desc
    { u"안정적인 연결을 위해 네트워크 구성을 초기화합니다.",
        u"Resets network configuration for stability.",
        u"安定した接続のためにネットワーク構成をリセットします。",
        u"重置网络配置以提高连接稳定性。" },
    // net_success_dns
    { u"DNS 캐시가 초기화되었습니다!", u"DNS Cache successfully flushed!",
        u"DNSキャッシュをクリアしました！", u"DNS 缓存已成功刷新！" },
    // net_success_tcp
    { u"TCP/IP 설정이 최적화되었습니다!", u"TCP/IP settings have been optimized!",
        u"TCP/IP設定を最適化しました！", u"TCP/IP 设置已优化！" },
    // net_success_reset
    { u"네트워크 어댑터 초기화가 완료되었습니다!", u"Network adapters reset completed!",
        u"ネットワークアダプターのリセットが完了しました！", u"网络适配器重置完成！" },
    // net_opt_enabled
    { u"네트워크 옵션이 활성화되었습니다.", u"Network option enabled.",
        u"ネットワークオプションを有効にしました。", u"网络选项已启用。" },
    // net_opt_disabled
    { u"네트워크 옵션이 비활성화되었습니다.", u"Network option disabled.",
        u"ネットワークオプションを無効にしました。", u"网络选项已禁用。" },
    // net_reset_title
    { u"네트워크 최적화", u"Network Optimization", u"ネットワーク最適化", u"网络优化" },
    // net_reset_desc
    { u"네트워크의 캐시 및 연결 정보를 정리하여 연결 오류나 끊김 현상을 빠르게 복구합니다.",
        u"Clears network caches and connection info to quickly resolve connection errors or "
        u"disconnections.",
        u"ネットワークのキャッシュと接続情報をリセットし、エラーや切断を迅速に復旧します。",
        u"清理网络缓存和连接信息，快速修复连接错误或掉线问题。" },
    // net_running_msg
    { u"네트워크 최적화 명령어 실행 중...", u"Running network optimization commands...",
        u"ネットワーク最適化コマンドを実行中...", u"正在运行网络优化命令..." },
    // net_complete_msg
    { u"네트워크 최적화가 완료되었습니다.", u"Network optimization completed.",
        u"ネットワーク最適化が完了しました。", u"网络优化已完成。" },
    // net_error_msg
    { u"네트워크 최적화 중 오류가 발생했습니다.", u"Failed to optimize network.",
        u"ネットワーク最適化中にエラーが発生しました。", u"网络优化过程中发生错误。" },
    // svc_title
    { u"Windows 서비스 관리", u"Windows Services Control", u"Windowsサービス管理",
        u"Windows 服务管理" },
    // svc_desc
    { u"불필요한 백그라운드 Windows 서비스를 켜거나 꺼서 PC 속도를 극대화합니다.",
        u"Enable or disable unnecessary background Windows services to maximize PC speed.",
        u"不要なバックグラウンドのWindowsサービスを有効化・無効化して、PCの速度を最大限に高めます"
        u"。",
        u"启用或禁用不必要的 Windows 后台服务，最大限度提升 PC 运行速度。" },
    // svc_id_label
    { u"서비스 ID", u"Service ID", u"サービスID", u"服务 ID" },
    // svc_status_running
    { u"실행 중", u"Running", u"実行中", u"正在运行" },
    // svc_status_stopped
    { u"중지됨", u"Stopped", u"停止中", u"已停止" },
    // svc_toggle_on_msg
    { u"서비스가 활성화되었습니다 (Enabled).", u"Service enabled.", u"サービスが有効化されました。",
        u"服务已启用。" },
    // svc_toggle_off_msg
    { u"서비스가 비활성화되었습니다 (Disabled).", u"Service disabled.",
        u"サービスが無効化されました。", u"服务已禁用。" },
    // svc_refresh
    { u"상태 새로고침", u"Refresh Status", u"状態を更新", u"刷新状态" },
    // svc_notice
    { u"※ sc.exe를 통해 직접 제어됩니다.", u"※ Controlled natively via sc.exe.",
        u"※ sc.exe によりネイティブに制御されます。", u"※ 通过 sc.exe 原生控制。" },
    // svc_start_type_label
    { u"시작 유형 옵션", u"Start Type Option", u"スタートアップの種類", u"启动类型选项" },
    // svc_cat_general
    { u"일반", u"General", u"一般", u"常规" },
    // svc_cat_caution
    { u"선택 사항", u"Optional", u"オプション", u"可选" },
    // svc_cat_enterprise
    { u"기업용", u"Enterprise", u"エンタープライズ", u"企业版" },
    // svc_cat_security
    { u"보안", u"Security", u"セキュリティ", u"安全" },
    // svc_note_label
    { u"참고", u"Note", u"備考", u"备注" },
    // svc_search_placeholder
    { u"서비스 이름, ID 또는 설명 검색...", u"Search service name, ID, or description...",
        u"サービス名、ID、説明で検索...", u"搜索服务名称、ID 或描述..." },
    // svc_filter_all
    { u"전체", u"All", u"すべて", u"全部" },
    // svc_filter_enabled
    { u"활성화", u"Enabled", u"有効", u"已启用" },
    // svc_filter_disabled
    { u"비활성화", u"Disabled", u"無効", u"已禁用" },
    // svc_no_result
    { u"검색/필터 조건에 맞는 서비스가 없습니다.", u"No services match the search/filter criteria.",
        u"検索・フィルター条件に一致するサービスはありません。", u"没有符合搜索/筛选条件的服务。" },
    // svc_count_enabled
    { u"활성화", u"Enabled", u"有効", u"已启用" },
    // svc_count_demand
    { u"수동", u"Demand Start", u"手動", u"手动" },
    // svc_count_disabled
    { u"비활성화", u"Disabled", u"無効", u"已禁用" },
    // svc_score_label
    { u"최적화 점수", u"Optimization Score", u"最適化スコア", u"优化评分" },
    // svc_type_auto
    { u"Auto Start", u"Auto Start", u"自動起動", u"自动启动" },
    // svc_type_boot
    { u"Boot Start", u"Boot Start", u"ブート起動", u"引导启动" },
    // svc_type_system
    { u"System Start", u"System Start", u"システム起動", u"系统启动" },
    // svc_type_demand
    { u"Demand Start", u"Demand Start", u"手動起動", u"手动启动" },
    // svc_type_disabled
    { u"Disabled", u"Disabled", u"無効", u"已禁用" },
    // svc_start_type_changed
    { u"서비스 시작 유형이 변경되었습니다.", u"Service start type updated.",
        u"サービスのスタートアップの種類を変更しました。", u"服务启动类型已更新。" },
    // svc_status_unknown
    { u"상태를 읽지 못함", u"State unknown", u"状態を取得できません", u"状态未知" },
    // lang_desc
    { u"프로그램 화면에 표시할 언어를 선택합니다.", u"Choose the application interface language.",
        u"アプリの表示言語を選択します。", u"选择应用程序界面语言。" },
    // sys_engine_info
    { u"시스템 및 엔진 정보", u"System & Engine Info", u"システム・エンジン情報",
        u"系统与引擎信息" },
    // opt_engine
    { u"최적화 엔진", u"Optimization Engine", u"最適化エンジン", u"优化引擎" },
    // opt_engine_name
    { u"Win 10/11 다이내믹 하이브리드", u"Win 10/11 Dynamic Hybrid",
        u"Win 10/11 ダイナミックハイブリッド", u"Win 10/11 动态混合引擎" },
    // guide_title
    { u"Kelbrin 사용 가이드 및 팁", u"Kelbrin User Guide & Tips",
        u"Kelbrin ユーザーガイド & ヒント", u"Kelbrin 使用指南与技巧" },
    // guide_tip
    { u"팁: 일부 최적화 설정은 PC를 다시 시작해야 완전히 적용됩니다.",
        u"Tip: Some optimization settings require a PC restart to take full effect.",
        u"ヒント：一部の最適化設定は、PCの再起動後に完全に反映されます。",
        u"提示：部分优化设置需要重启电脑后才能完全生效。" },
    // guide_1_title
    { u"1. Windows 최적화 (Optimizer)", u"1. Windows Optimizer", u"1. Windows最適化 (Optimizer)",
        u"1. Windows 优化 (Optimizer)" },
    // guide_1_desc
    { u"전원 관리 옵션, 메모리 할당, UWP 앱 제어로 PC 성능을 높입니다.",
        u"Boosts PC performance with power plans, memory allocation, and UWP app control.",
        u"電源プラン、メモリ割り当て、UWPアプリの制御でPCパフォーマンスを向上させます。",
        u"通过电源计划、内存分配和 UWP 应用控制提升 PC 性能。" },
    // guide_2_title
    { u"2. 시스템 정리 (Cleaner)", u"2. System Cleaner", u"2. システムクリーナー (Cleaner)",
        u"2. 系统清理 (Cleaner)" },
    // guide_2_desc
    { u"불필요한 파일, OS 임시 파일, 브라우저 캐시를 정리하여 소중한 SSD 공간을 확보합니다.",
        u"Cleans junk files, OS temp files, and browser caches to free up valuable SSD storage.",
        u"不要なファイル、OSの一時ファイル、ブラウザキャッシュを削除し、貴重なSSD容量を確保します"
        u"。",
        u"清理垃圾文件、系统临时文件和浏览器缓存，释放宝贵的 SSD 存储空间。" },
    // guide_3_title
    { u"3. Windows 서비스 (Services)", u"3. Windows Services", u"3. Windowsサービス (Services)",
        u"3. Windows 服务 (Services)" },
    // guide_3_desc
    { u"꼭 필요하지 않은 백그라운드 Windows 서비스를 안전하게 비활성화하여 CPU의 백그라운드 부하를 "
      u"줄입니다.",
        u"Safely disables non-essential background Windows services to reduce CPU background load.",
        u"必須ではないバックグラウンドのWindowsサービスを安全に無効化し、CPUのバックグラウンド負荷"
        u"を軽減します。",
        u"安全禁用非必要的 Windows 后台服务，降低 CPU 后台负载。" },
    // guide_4_title
    { u"4. 네트워크 최적화 (Network)", u"4. Network Optimizer", u"4. ネットワーク最適化 (Network)",
        u"4. 网络优化 (Network)" },
    // guide_4_desc
    { u"TCP 매개변수 최적화, Nagle 지연 비활성화, DNS 캐시 초기화로 게임 핑을 낮춥니다.",
        u"Optimizes TCP parameters, disables Nagle latency, and flushes DNS cache for lower gaming "
        u"ping.",
        u"TCPパラメーターの最適化、Nagle遅延の無効化、DNSキャッシュのクリアにより、ゲームのPingを下"
        u"げます。",
        u"优化 TCP 参数、禁用 Nagle 延迟并刷新 DNS 缓存，降低游戏延迟。" },
    // guide_5_title
    { u"5. Kelbrin 터미널 (Terminal)", u"5. Kelbrin Terminal", u"5. Kelbrin ターミナル (Terminal)",
        u"5. Kelbrin 终端 (Terminal)" },
    // guide_5_desc
    { u"대화형 CMD/PowerShell 터미널입니다. 새로고침을 누르면 환경 변수를 다시 불러옵니다.",
        u"Interactive CMD/PowerShell terminal. Click refresh to reload environment variables.",
        u"対話型のCMD/PowerShellターミナルです。更新をクリックすると環境変数を再読み込みします。",
        u"交互式 CMD/PowerShell 终端。点击刷新即可重新加载环境变量。" },
    // update_installer_refused
    { u"업데이트를 설치하지 않았습니다. 받은 설치 프로그램이 검사를 통과하지 못했습니다.",
        u"The update was not installed: the downloaded installer failed its check.",
        u"インストーラーが検査に合格しなかったため、アップデートしませんでした。",
        u"未安装更新：下载的安装程序未通过校验。" },
} };

} // namespace kelbrin
