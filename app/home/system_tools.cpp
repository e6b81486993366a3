#include "system_tools.h"

#include "process_runner.h"
#include "system_paths.h"

namespace kelbrin {

QList<HomeToolTile> homeToolTiles()
{
    const QString c = QStringLiteral("/c");
    const QString start = QStringLiteral("start");
    return {
        { QStringLiteral("terminal"), "home_tool_terminal", "home_tool_terminal_desc", {} },
        { QStringLiteral("bar_chart"), "home_tool_taskmgr", "home_tool_taskmgr_desc",
            { c, start, QStringLiteral("taskmgr") } },
        { QStringLiteral("space_dashboard"), "home_tool_startup", "home_tool_startup_desc",
            { c, start, QStringLiteral("ms-settings:startupapps") } },
        { QStringLiteral("bolt"), "home_tool_power", "home_tool_power_desc",
            { c, start, QStringLiteral("control.exe"), QStringLiteral("powercfg.cpl") } },
        { QStringLiteral("devices"), "home_tool_devmgmt", "home_tool_devmgmt_desc",
            { c, start, QStringLiteral("devmgmt.msc") } },
        { QStringLiteral("schedule"), "home_tool_taskschd", "home_tool_taskschd_desc",
            { c, start, QStringLiteral("taskschd.msc") } },
    };
}

QCoro::Task<> openSystemTool(ProcessRunner &runner, QStringList cmdArguments)
{
    QCoro::Task<ProcessResult> run = runner.run(systemTool(QStringLiteral("cmd.exe")),
        std::move(cmdArguments), RunOptions::limitedTo(kShellStartLimitMs));
    co_await run;
}

} // namespace kelbrin
