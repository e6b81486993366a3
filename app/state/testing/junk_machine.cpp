#include "junk_machine.h"

#include "cleaner/engine/junk_cleaner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelbrin {

const QList<JunkMachine::CategoryFile> &JunkMachine::categoryFiles()
{
    static const QList<CategoryFile> files {
        { "system_junk", "/temp/setup.tmp" },
        { "recycle_bin", "/bin/S-1-5-21/$R0A1B2C.zip" },
        { "backup_files", "/windows/SoftwareDistribution/Download/update.cab" },
        { "browser_junk", "/Users/a/AppData/Local/Google/Chrome/User Data/Default/Cache/data_1" },
        { "browser_privacy",
            "/Users/a/AppData/Local/Microsoft/Edge/User Data/Default/Network/Cookies" },
        { "minecraft_logs", "/Users/a/AppData/Roaming/.minecraft/logs/latest.log" },
        { "windows_old", "/sysdrive/Windows.old/Windows/System32/old.dll" },
        { "thumbnail_cache",
            "/Users/a/AppData/Local/Microsoft/Windows/Explorer/thumbcache_256.db" },
        { "shader_cache", "/Users/a/AppData/Local/NVIDIA/DXCache/shader.bin" },
        { "system_logs", "/windows/Memory.dmp" },
        { "app_cache", "/Users/a/AppData/Roaming/Code/CachedData/blob" },
    };
    return files;
}

QString JunkMachine::categoryFile(QStringView categoryId)
{
    for (const CategoryFile &file : categoryFiles()) {
        if (categoryId == QLatin1String(file.categoryId))
            return QString::fromUtf8(file.path);
    }
    return {};
}

JunkMachine::JunkMachine() = default;

QString JunkMachine::profile() const
{
    return root() + QStringLiteral("/Users/a");
}

QHash<QString, QString> JunkMachine::environment() const
{
    const QString base = root();
    return { { QStringLiteral("APPDATA"), profile() + QStringLiteral("/AppData/Roaming") },
        { QStringLiteral("LOCALAPPDATA"), profile() + QStringLiteral("/AppData/Local") },
        { QStringLiteral("USERPROFILE"), profile() },
        { QStringLiteral("TEMP"), base + QStringLiteral("/temp") },
        { QStringLiteral("TMP"), base + QStringLiteral("/temp") } };
}

SystemFolders JunkMachine::systemFolders() const
{
    const QString base = root();
    return { base + QStringLiteral("/windows"), base + QStringLiteral("/programdata"),
        base + QStringLiteral("/sysdrive") };
}

JunkCleanerFactory JunkMachine::cleanerFactory() const
{
    const JunkEnvironment environment(this->environment(), profile(), systemFolders());
    const QString recycleBin = root() + QStringLiteral("/bin");
    return [environment, recycleBin](ProcessRunner &runner) {
        auto cleaner = std::make_unique<JunkCleaner>(runner, environment);
        cleaner->setRecycleBinFolder(recycleBin);
        return cleaner;
    };
}

bool JunkMachine::addFile(const QString &path, qint64 size) const
{
    const QString full = root() + path;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

bool JunkMachine::addCategoryFile(QStringView categoryId, qint64 size) const
{
    const QString path = categoryFile(categoryId);
    return !path.isEmpty() && addFile(path, size);
}

} // namespace kelbrin
