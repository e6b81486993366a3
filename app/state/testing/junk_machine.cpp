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
        { "browser_junk", "/local/Google/Chrome/User Data/Default/Cache/data_1" },
        { "browser_privacy", "/local/Microsoft/Edge/User Data/Default/Network/Cookies" },
        { "minecraft_logs", "/roaming/.minecraft/logs/latest.log" },
        { "windows_old", "/sysdrive/Windows.old/Windows/System32/old.dll" },
        { "thumbnail_cache", "/local/Microsoft/Windows/Explorer/thumbcache_256.db" },
        { "shader_cache", "/local/NVIDIA/DXCache/shader.bin" },
        { "system_logs", "/windows/Memory.dmp" },
        { "app_cache", "/roaming/Code/CachedData/blob" },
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

QHash<QString, QString> JunkMachine::environment() const
{
    const QString base = root();
    return { { QStringLiteral("APPDATA"), base + QStringLiteral("/roaming") },
        { QStringLiteral("LOCALAPPDATA"), base + QStringLiteral("/local") },
        { QStringLiteral("USERPROFILE"), base + QStringLiteral("/profile") },
        { QStringLiteral("TEMP"), base + QStringLiteral("/temp") },
        { QStringLiteral("TMP"), base + QStringLiteral("/temp") },
        { QStringLiteral("WINDIR"), base + QStringLiteral("/windows") },
        { QStringLiteral("ProgramData"), base + QStringLiteral("/programdata") },
        { QStringLiteral("SystemDrive"), base + QStringLiteral("/sysdrive") } };
}

JunkCleanerFactory JunkMachine::cleanerFactory() const
{
    const QHash<QString, QString> variables = environment();
    const QString recycleBin = root() + QStringLiteral("/bin");
    return [variables, recycleBin](ProcessRunner &runner) {
        auto cleaner = std::make_unique<JunkCleaner>(runner, JunkEnvironment(variables));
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
