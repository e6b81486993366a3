// The UI text table: every key of ui_text_keys.h in Korean, English, Japanese and Chinese,
// in the same order. Rows are {ko, en, ja, zh}.
#include "ui_text_table.h"

namespace kelbrin {

// Rows are matched to keys by position alone: nav_home is row 1 and lang_switch is row 5, whose
// third column holds the Japanese text. The key names above the rows are comments that the
// compiler does not compare, so a row added, removed or moved here without the same change in
// kUiTextKeys shifts the texts of the keys after it. The array size comes from the key list, so
// surplus rows fail to compile, while missing ones leave empty rows at the end. Some texts are
// fragments: home_recommend_count_msg reads as the continuation of a number and carries its own
// line break.
const std::array<UiTextRow, kUiTextKeys.size()> kUiTextRows = {{
    // app_title
    {u"Kelbrin PC Optimizer",
     u"Kelbrin PC Optimizer",
     u"Kelbrin PC Optimizer",
     u"Kelbrin PC Optimizer"},
    // nav_home
    {u"홈",
     u"Home",
     u"ホーム",
     u"主页"},
    // nav_cleaner
    {u"System Cleaner",
     u"System Cleaner",
     u"System Cleaner",
     u"System Cleaner"},
    // nav_network
    {u"Network",
     u"Network",
     u"Network",
     u"Network"},
    // nav_services
    {u"Services",
     u"Services",
     u"Services",
     u"Services"},
    // lang_switch
    {u"English",
     u"English",
     u"日本語",
     u"中文"},
    // btn_confirm
    {u"확인",
     u"OK",
     u"確認",
     u"确认"},
    // btn_cancel
    {u"Cancel",
     u"Cancel",
     u"Cancel",
     u"Cancel"},
    // btn_run
    {u"Run",
     u"Run",
     u"Run",
     u"Run"},
    // btn_close
    {u"Close",
     u"Close",
     u"Close",
     u"Close"},
    // status_loading
    {u"Loading...",
     u"Loading...",
     u"Loading...",
     u"Loading..."},
    // status_optimizing
    {u"Optimizing...",
     u"Optimizing...",
     u"Optimizing...",
     u"Optimizing..."},
    // status_scanning
    {u"Scanning...",
     u"Scanning...",
     u"Scanning...",
     u"Scanning..."},
    // status_rescan
    {u"Re-scan",
     u"Re-scan",
     u"Re-scan",
     u"Re-scan"},
    // app_version
    {u"버전",
     u"Version",
     u"バージョン",
     u"版本"},
    // status_latest_version
    {u"Latest Version",
     u"Latest Version",
     u"Latest Version",
     u"Latest Version"},
    // status_high
    {u"High",
     u"High",
     u"High",
     u"High"},
    // status_normal
    {u"Normal",
     u"Normal",
     u"Normal",
     u"Normal"},
    // status_warning
    {u"Warning",
     u"Warning",
     u"Warning",
     u"Warning"},
    // score_optimal
    {u"Optimal",
     u"Optimal",
     u"Optimal",
     u"Optimal"},
    // score_great
    {u"Great",
     u"Great",
     u"Great",
     u"Great"},
    // score_good
    {u"Good",
     u"Good",
     u"Good",
     u"Good"},
    // score_suboptimal
    {u"Suboptimal",
     u"Suboptimal",
     u"Suboptimal",
     u"Suboptimal"},
    // score_critical
    {u"Critical",
     u"Critical",
     u"Critical",
     u"Critical"},
    // rescan_sync_msg
    {u"Rescanning system status and Windows settings...",
     u"Rescanning system status and Windows settings...",
     u"Rescanning system status and Windows settings...",
     u"Rescanning system status and Windows settings..."},
    // rescan_complete_msg
    {u"System status and settings synchronized.",
     u"System status and settings synchronized.",
     u"System status and settings synchronized.",
     u"System status and settings synchronized."},
    // opt_pts
    {u"점",
     u"Score",
     u"点",
     u"分"},
    // home_welcome_title
    {u"Welcome!",
     u"Welcome!",
     u"Welcome!",
     u"Welcome!"},
    // home_welcome
    {u"Smart PC Performance Optimizer",
     u"Smart PC Performance Optimizer",
     u"Smart PC Performance Optimizer",
     u"Smart PC Performance Optimizer"},
    // home_status_good
    {u"System status is healthy",
     u"System status is healthy",
     u"System status is healthy",
     u"System status is healthy"},
    // home_full_opt_btn
    {u"Run Full Optimization",
     u"Run Full Optimization",
     u"Run Full Optimization",
     u"Run Full Optimization"},
    // home_ram_clean_btn
    {u"Clean RAM Memory",
     u"Clean RAM Memory",
     u"Clean RAM Memory",
     u"Clean RAM Memory"},
    // home_cpu_usage
    {u"CPU Usage",
     u"CPU Usage",
     u"CPU Usage",
     u"CPU Usage"},
    // home_ram_usage
    {u"RAM Usage",
     u"RAM Usage",
     u"RAM Usage",
     u"RAM Usage"},
    // home_mouse_accel
    {u"Disable Mouse Acceleration",
     u"Disable Mouse Acceleration",
     u"Disable Mouse Acceleration",
     u"Disable Mouse Acceleration"},
    // home_keyboard_opt
    {u"Optimize Keyboard Response",
     u"Optimize Keyboard Response",
     u"Optimize Keyboard Response",
     u"Optimize Keyboard Response"},
    // home_opt_completed
    {u"Windows optimization has been completed successfully!",
     u"Windows optimization has been completed successfully!",
     u"Windows optimization has been completed successfully!",
     u"Windows optimization has been completed successfully!"},
    // home_optimized_label
    {u"Optimized",
     u"Optimized",
     u"Optimized",
     u"Optimized"},
    // home_ram
    {u"RAM",
     u"RAM",
     u"RAM",
     u"RAM"},
    // home_disk
    {u"Disk",
     u"Disk",
     u"Disk",
     u"Disk"},
    // home_network
    {u"Network",
     u"Network",
     u"Network",
     u"Network"},
    // home_shortcuts
    {u"Shortcuts",
     u"Shortcuts",
     u"Shortcuts",
     u"Shortcuts"},
    // nav_optimization
    {u"Optimizer",
     u"Optimizer",
     u"Optimizer",
     u"Optimizer"},
    // home_help
    {u"Help",
     u"Help",
     u"Help",
     u"Help"},
    // home_sys_overview
    {u"System Overview",
     u"System Overview",
     u"System Overview",
     u"System Overview"},
    // home_cpu_usage_rate
    {u"CPU Usage",
     u"CPU Usage",
     u"CPU Usage",
     u"CPU Usage"},
    // home_ram_usage_rate
    {u"RAM Usage",
     u"RAM Usage",
     u"RAM Usage",
     u"RAM Usage"},
    // home_storage_space
    {u"Storage Space",
     u"Storage Space",
     u"Storage Space",
     u"Storage Space"},
    // home_last_check
    {u"Last Checked",
     u"Last Checked",
     u"Last Checked",
     u"Last Checked"},
    // home_recommendations
    {u"Recommendations",
     u"Recommendations",
     u"Recommendations",
     u"Recommendations"},
    // home_recommend_count_msg
    {u"개의 최적화 항목을 적용하면\nPC 성능을 더 향상시킬 수 있습니다.",
     u"optimization items can be applied\nto boost PC performance.",
     u"個の最適化項目を適用すると\nPCパフォーマンスをさらに向上できます。",
     u"个可优化的项目\n应用后可进一步提升 PC 性能。"},
    // home_recommend_all_done
    {u"All recommendations applied!\nPC performance is 100% optimized.",
     u"All recommendations applied!\nPC performance is 100% optimized.",
     u"All recommendations applied!\nPC performance is 100% optimized.",
     u"All recommendations applied!\nPC performance is 100% optimized."},
    // home_apply_all
    {u"Apply All",
     u"Apply All",
     u"Apply All",
     u"Apply All"},
    // home_opt_completed_btn
    {u"Fully Optimized",
     u"Fully Optimized",
     u"Fully Optimized",
     u"Fully Optimized"},
    // home_opt_suggestions
    {u"Optimization Suggestions",
     u"Optimization Suggestions",
     u"Optimization Suggestions",
     u"Optimization Suggestions"},
    // home_view_all_recommendations
    {u"View All Recommendations",
     u"View All Recommendations",
     u"View All Recommendations",
     u"View All Recommendations"},
    // home_no_suggestions
    {u"No pending optimization items.",
     u"No pending optimization items.",
     u"No pending optimization items.",
     u"No pending optimization items."},
    // home_quick_tools
    {u"Quick Tools",
     u"Quick Tools",
     u"Quick Tools",
     u"Quick Tools"},
    // home_tool_terminal
    {u"Terminal",
     u"Terminal",
     u"Terminal",
     u"Terminal"},
    // home_tool_terminal_desc
    {u"Custom CMD / PowerShell",
     u"Custom CMD / PowerShell",
     u"Custom CMD / PowerShell",
     u"Custom CMD / PowerShell"},
    // home_tool_taskmgr
    {u"Task Manager",
     u"Task Manager",
     u"Task Manager",
     u"Task Manager"},
    // home_tool_taskmgr_desc
    {u"Process & resource management",
     u"Process & resource management",
     u"Process & resource management",
     u"Process & resource management"},
    // home_tool_startup
    {u"Startup Apps",
     u"Startup Apps",
     u"Startup Apps",
     u"Startup Apps"},
    // home_tool_startup_desc
    {u"Manage boot programs",
     u"Manage boot programs",
     u"Manage boot programs",
     u"Manage boot programs"},
    // home_tool_power
    {u"Power Options",
     u"Power Options",
     u"Power Options",
     u"Power Options"},
    // home_tool_power_desc
    {u"Power & performance options",
     u"Power & performance options",
     u"Power & performance options",
     u"Power & performance options"},
    // home_tool_devmgmt
    {u"Device Manager",
     u"Device Manager",
     u"Device Manager",
     u"Device Manager"},
    // home_tool_devmgmt_desc
    {u"Hardware & drivers",
     u"Hardware & drivers",
     u"Hardware & drivers",
     u"Hardware & drivers"},
    // home_tool_taskschd
    {u"Task Scheduler",
     u"Task Scheduler",
     u"Task Scheduler",
     u"Task Scheduler"},
    // home_tool_taskschd_desc
    {u"Scheduled system tasks",
     u"Scheduled system tasks",
     u"Scheduled system tasks",
     u"Scheduled system tasks"},
    // home_sys_status
    {u"System Status",
     u"System Status",
     u"System Status",
     u"System Status"},
    // home_disk_usage
    {u"Disk Usage",
     u"Disk Usage",
     u"Disk Usage",
     u"Disk Usage"},
    // home_net_speed
    {u"Network Speed",
     u"Network Speed",
     u"Network Speed",
     u"Network Speed"},
    // home_live_monitoring
    {u"Live Monitoring",
     u"Live Monitoring",
     u"Live Monitoring",
     u"Live Monitoring"},
    // home_opt_score_title
    {u"PC Optimization Score",
     u"PC Optimization Score",
     u"PC Optimization Score",
     u"PC Optimization Score"},
    // home_settings
    {u"Settings",
     u"Settings",
     u"Settings",
     u"Settings"},
    // home_lang_setting
    {u"언어 설정 (Language)",
     u"Language Settings",
     u"言語設定 (Language)",
     u"语言设置 (Language)"},
    // home_discord
    {u"Discord Community",
     u"Discord Community",
     u"Discord Community",
     u"Discord Community"},
    // home_discord_desc
    {u"Join Developer & User Community",
     u"Join Developer & User Community",
     u"Join Developer & User Community",
     u"Join Developer & User Community"},
    // home_item_apply
    {u"Apply",
     u"Apply",
     u"Apply",
     u"Apply"},
    // home_item_applied
    {u"Applied",
     u"Applied",
     u"Applied",
     u"Applied"},
    // home_recommendation_applied
    {u"Selected recommendation applied successfully.",
     u"Selected recommendation applied successfully.",
     u"Selected recommendation applied successfully.",
     u"Selected recommendation applied successfully."},
    // rec_dialog_title
    {u"Select Recommended Optimizations",
     u"Select Recommended Optimizations",
     u"Select Recommended Optimizations",
     u"Select Recommended Optimizations"},
    // rec_dialog_desc
    {u"Select items to apply or click Apply All to perform full optimization.",
     u"Select items to apply or click Apply All to perform full optimization.",
     u"Select items to apply or click Apply All to perform full optimization.",
     u"Select items to apply or click Apply All to perform full optimization."},
    // rec_select_all
    {u"Select All",
     u"Select All",
     u"Select All",
     u"Select All"},
    // rec_deselect_all
    {u"Deselect All",
     u"Deselect All",
     u"Deselect All",
     u"Deselect All"},
    // rec_apply_selected
    {u"Apply Selected",
     u"Apply Selected",
     u"Apply Selected",
     u"Apply Selected"},
    // rec_apply_all
    {u"Apply All",
     u"Apply All",
     u"Apply All",
     u"Apply All"},
    // rec_no_selection
    {u"No items selected to apply.",
     u"No items selected to apply.",
     u"No items selected to apply.",
     u"No items selected to apply."},
    // opt_page_title
    {u"Windows Optimization",
     u"Windows Optimization",
     u"Windows Optimization",
     u"Windows Optimization"},
    // opt_page_desc
    {u"Toggle optimization features independently with real-time system status.",
     u"Toggle optimization features independently with real-time system status.",
     u"Toggle optimization features independently with real-time system status.",
     u"Toggle optimization features independently with real-time system status."},
    // opt_search_placeholder
    {u"Search optimizations...",
     u"Search optimizations...",
     u"Search optimizations...",
     u"Search optimizations..."},
    // opt_applied
    {u"적용 완료",
     u"Enabled",
     u"適用完了",
     u"已启用"},
    // opt_disabled
    {u"해제 완료",
     u"Disabled",
     u"解除完了",
     u"已禁用"},
    // opt_running
    {u"Running...",
     u"Running...",
     u"Running...",
     u"Running..."},
    // opt_completed
    {u"Completed",
     u"Completed",
     u"Completed",
     u"Completed"},
    // opt_remove_bloatware
    {u"Remove Bloatware",
     u"Remove Bloatware",
     u"Remove Bloatware",
     u"Remove Bloatware"},
    // opt_remove_bloatware_confirm
    {u"Do you want to remove pre-installed bloatware and sponsored apps? (This operation may take some time)",
     u"Do you want to remove pre-installed bloatware and sponsored apps? (This operation may take some time)",
     u"Do you want to remove pre-installed bloatware and sponsored apps? (This operation may take some time)",
     u"Do you want to remove pre-installed bloatware and sponsored apps? (This operation may take some time)"},
    // opt_removing_bloatware
    {u"Removing bloatware apps...",
     u"Removing bloatware apps...",
     u"Removing bloatware apps...",
     u"Removing bloatware apps..."},
    // opt_bloatware_removed
    {u"Bloatware removal completed.",
     u"Bloatware removal completed.",
     u"Bloatware removal completed.",
     u"Bloatware removal completed."},
    // thermal_enabled
    {u"Thermal control enabled (Max CPU 98%)",
     u"Thermal control enabled (Max CPU 98%)",
     u"Thermal control enabled (Max CPU 98%)",
     u"Thermal control enabled (Max CPU 98%)"},
    // thermal_disabled
    {u"Max performance mode enabled (Max CPU 100%)",
     u"Max performance mode enabled (Max CPU 100%)",
     u"Max performance mode enabled (Max CPU 100%)",
     u"Max performance mode enabled (Max CPU 100%)"},
    // clean_title
    {u"System Cleaner",
     u"System Cleaner",
     u"System Cleaner",
     u"System Cleaner"},
    // clean_desc
    {u"Safely free up disk space by clearing junk files, caches, and Minecraft logs.",
     u"Safely free up disk space by clearing junk files, caches, and Minecraft logs.",
     u"Safely free up disk space by clearing junk files, caches, and Minecraft logs.",
     u"Safely free up disk space by clearing junk files, caches, and Minecraft logs."},
    // clean_run_btn
    {u"Start Selected Cleanup",
     u"Start Selected Cleanup",
     u"Start Selected Cleanup",
     u"Start Selected Cleanup"},
    // clean_completed_title
    {u"System Cleanup Completed",
     u"System Cleanup Completed",
     u"System Cleanup Completed",
     u"System Cleanup Completed"},
    // clean_no_selection
    {u"No categories selected.",
     u"No categories selected.",
     u"No categories selected.",
     u"No categories selected."},
    // clean_in_progress
    {u"Cleaning selected categories...",
     u"Cleaning selected categories...",
     u"Cleaning selected categories...",
     u"Cleaning selected categories..."},
    // clean_storage_sense
    {u"Storage Sense",
     u"Storage Sense",
     u"Storage Sense",
     u"Storage Sense"},
    // clean_disk_cleanup
    {u"Disk Cleanup",
     u"Disk Cleanup",
     u"Disk Cleanup",
     u"Disk Cleanup"},
    // clean_start_scan
    {u"Start Scan",
     u"Start Scan",
     u"Start Scan",
     u"Start Scan"},
    // clean_rescan
    {u"Rescan",
     u"Rescan",
     u"Rescan",
     u"Rescan"},
    // clean_scanning
    {u"Scanning...",
     u"Scanning...",
     u"Scanning...",
     u"Scanning..."},
    // clean_summary_title
    {u"Cleanup Summary",
     u"Cleanup Summary",
     u"Cleanup Summary",
     u"Cleanup Summary"},
    // clean_selected_size
    {u"Selected",
     u"Selected",
     u"Selected",
     u"Selected"},
    // clean_not_scanned
    {u"Not Scanned",
     u"Not Scanned",
     u"Not Scanned",
     u"Not Scanned"},
    // clean_selected_files
    {u"Selected Files",
     u"Selected Files",
     u"Selected Files",
     u"Selected Files"},
    // clean_scan_required
    {u"Scan Required",
     u"Scan Required",
     u"Scan Required",
     u"Scan Required"},
    // clean_cleaning
    {u"Cleaning...",
     u"Cleaning...",
     u"Cleaning...",
     u"Cleaning..."},
    // clean_do_clean
    {u"Clean",
     u"Clean",
     u"Clean",
     u"Clean"},
    // clean_category_select
    {u"Category Items",
     u"Category Items",
     u"Category Items",
     u"Category Items"},
    // clean_mode_label
    {u"Mode:",
     u"Mode:",
     u"Mode:",
     u"Mode:"},
    // clean_mode_normal
    {u"Normal",
     u"Normal",
     u"Normal",
     u"Normal"},
    // clean_mode_advanced
    {u"Advanced",
     u"Advanced",
     u"Advanced",
     u"Advanced"},
    // net_title
    {u"Network Optimization",
     u"Network Optimization",
     u"Network Optimization",
     u"Network Optimization"},
    // net_desc
    {u"Optimize ping and network packet transmission for higher speed.",
     u"Optimize ping and network packet transmission for higher speed.",
     u"Optimize ping and network packet transmission for higher speed.",
     u"Optimize ping and network packet transmission for higher speed."},
    // net_cat_all
    {u"All",
     u"All",
     u"All",
     u"All"},
    // net_cat_general
    {u"General",
     u"General",
     u"General",
     u"General"},
    // net_cat_gaming
    {u"Gaming",
     u"Gaming",
     u"Gaming",
     u"Gaming"},
    // net_cat_adapter
    {u"Adapter",
     u"Adapter",
     u"Adapter",
     u"Adapter"},
    // net_quick_actions
    {u"Quick Actions",
     u"Quick Actions",
     u"Quick Actions",
     u"Quick Actions"},
    // net_tweak_options
    {u"Network Tweaks & Options",
     u"Network Tweaks & Options",
     u"Network Tweaks & Options",
     u"Network Tweaks & Options"},
    // net_flush_dns
    {u"Flush DNS Cache",
     u"Flush DNS Cache",
     u"Flush DNS Cache",
     u"Flush DNS Cache"},
    // net_flush_dns_desc
    {u"Clears and resets the DNS resolver cache.",
     u"Clears and resets the DNS resolver cache.",
     u"Clears and resets the DNS resolver cache.",
     u"Clears and resets the DNS resolver cache."},
    // net_tcp_opt
    {u"Optimize TCP/IP Protocol",
     u"Optimize TCP/IP Protocol",
     u"Optimize TCP/IP Protocol",
     u"Optimize TCP/IP Protocol"},
    // net_tcp_opt_desc
    {u"Improves window auto-tuning level and TCP throughput.",
     u"Improves window auto-tuning level and TCP throughput.",
     u"Improves window auto-tuning level and TCP throughput.",
     u"Improves window auto-tuning level and TCP throughput."},
    // net_adapter_reset
    {u"Reset Network Adapter",
     u"Reset Network Adapter",
     u"Reset Network Adapter",
     u"Reset Network Adapter"},
    // net_adapter_reset_desc
    {u"Resets network configuration for stability.",
     u"Resets network configuration for stability.",
     u"Resets network configuration for stability.",
     u"Resets network configuration for stability."},
    // net_success_dns
    {u"DNS Cache successfully flushed!",
     u"DNS Cache successfully flushed!",
     u"DNS Cache successfully flushed!",
     u"DNS Cache successfully flushed!"},
    // net_success_tcp
    {u"TCP/IP settings have been optimized!",
     u"TCP/IP settings have been optimized!",
     u"TCP/IP settings have been optimized!",
     u"TCP/IP settings have been optimized!"},
    // net_success_reset
    {u"Network adapters reset completed!",
     u"Network adapters reset completed!",
     u"Network adapters reset completed!",
     u"Network adapters reset completed!"},
    // net_opt_enabled
    {u"Network option enabled.",
     u"Network option enabled.",
     u"Network option enabled.",
     u"Network option enabled."},
    // net_opt_disabled
    {u"Network option disabled.",
     u"Network option disabled.",
     u"Network option disabled.",
     u"Network option disabled."},
    // net_reset_title
    {u"Network Optimization",
     u"Network Optimization",
     u"Network Optimization",
     u"Network Optimization"},
    // net_reset_desc
    {u"Clears network caches and connection info to quickly resolve connection errors or disconnections.",
     u"Clears network caches and connection info to quickly resolve connection errors or disconnections.",
     u"Clears network caches and connection info to quickly resolve connection errors or disconnections.",
     u"Clears network caches and connection info to quickly resolve connection errors or disconnections."},
    // net_running_msg
    {u"Running network optimization commands...",
     u"Running network optimization commands...",
     u"Running network optimization commands...",
     u"Running network optimization commands..."},
    // net_complete_msg
    {u"Network optimization completed.",
     u"Network optimization completed.",
     u"Network optimization completed.",
     u"Network optimization completed."},
    // net_error_msg
    {u"Failed to optimize network.",
     u"Failed to optimize network.",
     u"Failed to optimize network.",
     u"Failed to optimize network."},
    // svc_title
    {u"Windows Services Control",
     u"Windows Services Control",
     u"Windows Services Control",
     u"Windows Services Control"},
    // svc_desc
    {u"Enable or disable unnecessary background Windows services to maximize PC speed.",
     u"Enable or disable unnecessary background Windows services to maximize PC speed.",
     u"Enable or disable unnecessary background Windows services to maximize PC speed.",
     u"Enable or disable unnecessary background Windows services to maximize PC speed."},
    // svc_id_label
    {u"Service ID",
     u"Service ID",
     u"Service ID",
     u"Service ID"},
    // svc_status_running
    {u"Running",
     u"Running",
     u"Running",
     u"Running"},
    // svc_status_stopped
    {u"Stopped",
     u"Stopped",
     u"Stopped",
     u"Stopped"},
    // svc_toggle_on_msg
    {u"Service enabled.",
     u"Service enabled.",
     u"Service enabled.",
     u"Service enabled."},
    // svc_toggle_off_msg
    {u"서비스가 비활성화되었습니다 (Disabled).",
     u"Service disabled.",
     u"サービスが無効化されました。",
     u"服务已禁用。"},
    // svc_refresh
    {u"Refresh Status",
     u"Refresh Status",
     u"Refresh Status",
     u"Refresh Status"},
    // svc_notice
    {u"※ Controlled natively via sc.exe.",
     u"※ Controlled natively via sc.exe.",
     u"※ Controlled natively via sc.exe.",
     u"※ Controlled natively via sc.exe."},
    // svc_start_type_label
    {u"Start Type Option",
     u"Start Type Option",
     u"Start Type Option",
     u"Start Type Option"},
    // svc_cat_general
    {u"General",
     u"General",
     u"General",
     u"General"},
    // svc_cat_caution
    {u"Optional",
     u"Optional",
     u"Optional",
     u"Optional"},
    // svc_cat_enterprise
    {u"Enterprise",
     u"Enterprise",
     u"Enterprise",
     u"Enterprise"},
    // svc_cat_security
    {u"Security",
     u"Security",
     u"Security",
     u"Security"},
    // svc_note_label
    {u"Note",
     u"Note",
     u"Note",
     u"Note"},
    // svc_search_placeholder
    {u"Search service name, ID, or description...",
     u"Search service name, ID, or description...",
     u"Search service name, ID, or description...",
     u"Search service name, ID, or description..."},
    // svc_filter_all
    {u"All",
     u"All",
     u"All",
     u"All"},
    // svc_filter_enabled
    {u"Enabled",
     u"Enabled",
     u"Enabled",
     u"Enabled"},
    // svc_filter_disabled
    {u"Disabled",
     u"Disabled",
     u"Disabled",
     u"Disabled"},
    // svc_no_result
    {u"No services match the search/filter criteria.",
     u"No services match the search/filter criteria.",
     u"No services match the search/filter criteria.",
     u"No services match the search/filter criteria."},
    // svc_count_enabled
    {u"Enabled",
     u"Enabled",
     u"Enabled",
     u"Enabled"},
    // svc_count_demand
    {u"Demand Start",
     u"Demand Start",
     u"Demand Start",
     u"Demand Start"},
    // svc_count_disabled
    {u"Disabled",
     u"Disabled",
     u"Disabled",
     u"Disabled"},
    // svc_score_label
    {u"Optimization Score",
     u"Optimization Score",
     u"Optimization Score",
     u"Optimization Score"},
    // svc_type_auto
    {u"Auto Start",
     u"Auto Start",
     u"自動起動",
     u"自动启动"},
    // svc_type_boot
    {u"Boot Start",
     u"Boot Start",
     u"Boot Start",
     u"Boot Start"},
    // svc_type_system
    {u"System Start",
     u"System Start",
     u"System Start",
     u"System Start"},
    // svc_type_demand
    {u"Demand Start",
     u"Demand Start",
     u"Demand Start",
     u"Demand Start"},
    // svc_type_disabled
    {u"Disabled",
     u"Disabled",
     u"無効",
     u"已禁用"},
    // svc_start_type_changed
    {u"Service start type updated.",
     u"Service start type updated.",
     u"Service start type updated.",
     u"Service start type updated."},
    // lang_desc
    {u"Choose the application interface language.",
     u"Choose the application interface language.",
     u"Choose the application interface language.",
     u"Choose the application interface language."},
    // sys_engine_info
    {u"System & Engine Info",
     u"System & Engine Info",
     u"System & Engine Info",
     u"System & Engine Info"},
    // opt_engine
    {u"Optimization Engine",
     u"Optimization Engine",
     u"Optimization Engine",
     u"Optimization Engine"},
    // opt_engine_name
    {u"Win 10/11 Dynamic Hybrid",
     u"Win 10/11 Dynamic Hybrid",
     u"Win 10/11 Dynamic Hybrid",
     u"Win 10/11 Dynamic Hybrid"},
    // guide_title
    {u"Kelbrin User Guide & Tips",
     u"Kelbrin User Guide & Tips",
     u"Kelbrin User Guide & Tips",
     u"Kelbrin User Guide & Tips"},
    // guide_tip
    {u"Tip: Some optimization settings require a PC restart to take full effect.",
     u"Tip: Some optimization settings require a PC restart to take full effect.",
     u"Tip: Some optimization settings require a PC restart to take full effect.",
     u"Tip: Some optimization settings require a PC restart to take full effect."},
    // guide_1_title
    {u"1. Windows Optimizer",
     u"1. Windows Optimizer",
     u"1. Windows Optimizer",
     u"1. Windows Optimizer"},
    // guide_1_desc
    {u"Boosts PC performance with power plans, memory allocation, and UWP app control.",
     u"Boosts PC performance with power plans, memory allocation, and UWP app control.",
     u"Boosts PC performance with power plans, memory allocation, and UWP app control.",
     u"Boosts PC performance with power plans, memory allocation, and UWP app control."},
    // guide_2_title
    {u"2. System Cleaner",
     u"2. System Cleaner",
     u"2. System Cleaner",
     u"2. System Cleaner"},
    // guide_2_desc
    {u"Cleans junk files, OS temp files, and browser caches to free up valuable SSD storage.",
     u"Cleans junk files, OS temp files, and browser caches to free up valuable SSD storage.",
     u"Cleans junk files, OS temp files, and browser caches to free up valuable SSD storage.",
     u"Cleans junk files, OS temp files, and browser caches to free up valuable SSD storage."},
    // guide_3_title
    {u"3. Windows Services",
     u"3. Windows Services",
     u"3. Windows Services",
     u"3. Windows Services"},
    // guide_3_desc
    {u"Safely disables non-essential background Windows services to reduce CPU background load.",
     u"Safely disables non-essential background Windows services to reduce CPU background load.",
     u"Safely disables non-essential background Windows services to reduce CPU background load.",
     u"Safely disables non-essential background Windows services to reduce CPU background load."},
    // guide_4_title
    {u"4. Network Optimizer",
     u"4. Network Optimizer",
     u"4. Network Optimizer",
     u"4. Network Optimizer"},
    // guide_4_desc
    {u"Optimizes TCP parameters, disables Nagle latency, and flushes DNS cache for lower gaming ping.",
     u"Optimizes TCP parameters, disables Nagle latency, and flushes DNS cache for lower gaming ping.",
     u"Optimizes TCP parameters, disables Nagle latency, and flushes DNS cache for lower gaming ping.",
     u"Optimizes TCP parameters, disables Nagle latency, and flushes DNS cache for lower gaming ping."},
    // guide_5_title
    {u"5. Kelbrin 터미널 (Terminal)",
     u"5. Kelbrin Terminal",
     u"5. Kelbrin ターミナル (Terminal)",
     u"5. Kelbrin 终端 (Terminal)"},
    // guide_5_desc
    {u"Interactive CMD/PowerShell terminal. Click refresh to reload environment variables.",
     u"Interactive CMD/PowerShell terminal. Click refresh to reload environment variables.",
     u"Interactive CMD/PowerShell terminal. Click refresh to reload environment variables.",
     u"Interactive CMD/PowerShell terminal. Click refresh to reload environment variables."},
}};

} // namespace kelbrin
