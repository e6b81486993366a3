// Junk locations for the tests: an environment of Windows paths for the account whose profile
// is C:\Users\a, and one entry point for every builder.
#pragma once

#include "cleaner/engine/junk_locations.h"

#include <QHash>
#include <QMetaType>
#include <QStringList>
#include <QtGlobal>

using Env = QHash<QString, QString>;
Q_DECLARE_METATYPE(Env)
Q_DECLARE_METATYPE(kelbrin::SystemFolders)

namespace kelbrin::testing {

inline Env windowsEnv()
{
    return {
        { QStringLiteral("APPDATA"), QStringLiteral("C:\\Users\\a\\AppData\\Roaming") },
        { QStringLiteral("LOCALAPPDATA"), QStringLiteral("C:\\Users\\a\\AppData\\Local") },
        { QStringLiteral("USERPROFILE"), QStringLiteral("C:\\Users\\a") },
        { QStringLiteral("TEMP"), QStringLiteral("C:\\Users\\a\\AppData\\Local\\Temp") },
        { QStringLiteral("TMP"), QStringLiteral("C:\\Users\\a\\AppData\\Local\\Temp") },
    };
}

// The profile Windows keeps for the account the tests run as.
inline const QString kAccount = QStringLiteral("C:\\Users\\a");

inline JunkLocations locationsFor(const Env &env, SystemFolders system = SystemFolders::standard())
{
    return JunkLocations { JunkEnvironment(env, kAccount, std::move(system)) };
}

// Sets a variable, replacing it under any spelling (names are unique regardless of case).
inline Env with(Env env, const QString &name, const QString &value)
{
    env.removeIf(
        [&](const auto &entry) { return entry.key().compare(name, Qt::CaseInsensitive) == 0; });
    env.insert(name, value);
    return env;
}

inline Env without(Env env, const QString &name)
{
    env.remove(name);
    return env;
}

inline QStringList build(const JunkLocations &locations, const QString &builder)
{
    if (builder == u"systemJunkPaths")
        return locations.systemJunkPaths();
    if (builder == u"appCachePaths")
        return locations.appCachePaths();
    if (builder == u"memoryDumpFile")
        return locations.memoryDumpFile().isEmpty() ? QStringList {}
                                                    : QStringList { locations.memoryDumpFile() };
    if (builder == u"kernelReportPaths")
        return locations.kernelReportPaths();
    if (builder == u"shaderCachePaths")
        return locations.shaderCachePaths();
    if (builder == u"upgradeLeftoverPaths")
        return locations.upgradeLeftoverPaths();
    if (builder == u"browserDataRoots")
        return locations.browserDataRoots();
    if (builder == u"browserCrashAndWorkerPaths")
        return locations.browserCrashAndWorkerPaths();
    if (builder == u"browserCachePaths")
        return locations.browserCachePaths();
    if (builder == u"updateCachePaths")
        return locations.updateCachePaths();
    if (builder == u"desktopFolder")
        return locations.desktopFolder().isEmpty() ? QStringList {}
                                                   : QStringList { locations.desktopFolder() };
    if (builder == u"gameLogFolders")
        return locations.gameLogFolders();
    qFatal("unknown builder");
}

inline QStringList prefixed(const QString &base, const QStringList &suffixes)
{
    QStringList paths;
    for (const QString &suffix : suffixes)
        paths.append(base + suffix);
    return paths;
}

inline const QString kLocal = QStringLiteral("C:\\Users\\a\\AppData\\Local");
inline const QString kRoaming = QStringLiteral("C:\\Users\\a\\AppData\\Roaming");

// The system junk folders after TEMP and TMP, with the given Windows folder.
inline QStringList systemJunkBesideTemp(const QString &windows)
{
    return { windows + "\\Temp", windows + "\\Prefetch",
        kLocal + "\\Microsoft\\Windows\\WER\\ReportQueue",
        kLocal + "\\Microsoft\\Windows\\WER\\ReportArchive", kLocal + "\\CrashDumps",
        windows + "\\Minidump", windows + "\\Logs", kRoaming + "\\Microsoft\\Windows\\Recent",
        kRoaming + "\\Microsoft\\Windows\\Recent\\CustomDestinations" };
}

inline QStringList chromiumCachePaths(const QString &root)
{
    return prefixed(root,
        { "\\Default\\Cache", "\\Default\\Code Cache", "\\Default\\GPUCache", "\\Profile *\\Cache",
            "\\Profile *\\Code Cache", "\\Profile *\\GPUCache" });
}

inline const QStringList kOperaAndFirefox {
    "C:\\Users\\a\\AppData\\Roaming\\Opera Software\\Opera Stable\\Cache",
    "C:\\Users\\a\\AppData\\Roaming\\Opera Software\\Opera GX Stable\\Cache",
    "C:\\Users\\a\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\*\\cache2"
};

} // namespace kelbrin::testing
