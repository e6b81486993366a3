#include "junk_environment.h"

#include "native_path.h"
#include "system_paths.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace kelbrin {
namespace {

// The profile of the account this process runs as, as the system keeps it.
QString systemAccountProfile()
{
#ifdef Q_OS_WIN
    // Qt asks Windows for the profile of the process's account, and falls back on USERPROFILE
    // only when that fails.
    return QDir::toNativeSeparators(QDir::homePath());
#else
    // The account database's home folder of the effective user; HOME is a variable.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry {};
    passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir) {
        return {};
    }
    return QFile::decodeName(found->pw_dir);
#endif
}

} // namespace

SystemFolders SystemFolders::standard()
{
    return { QStringLiteral("C:\\Windows"), QStringLiteral("C:\\ProgramData"),
        QStringLiteral("C:") };
}

SystemFolders SystemFolders::fromSystem()
{
    SystemFolders folders { windowsDirectory(), programDataDirectory(), QString() };
    if (folders.windows.size() >= 2 && folders.windows.at(1) == QLatin1Char(':')
        && folders.windows.at(0).isLetter() && folders.windows.at(0).unicode() < 128) {
        folders.systemDrive = folders.windows.left(2);
    }
    return folders;
}

QString JunkEnvironment::systemLongPathForm(const QString &path)
{
    const native::PathString written = toNativePath(path);
    const native::PathString spelled = native::longPathForm(written);
    // Nothing spelled anew: the text as given, separators included.
    return spelled == written ? path : fromNativeName(spelled);
}

JunkEnvironment::JunkEnvironment(const QHash<QString, QString> &variables,
    const QString &accountProfile, SystemFolders system, LongPathForm longPathForm)
    : m_accountProfile(accountProfile)
    , m_system(std::move(system))
    , m_longPathForm(longPathForm ? longPathForm : systemLongPathForm)
{
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        const QString key = it.key().toCaseFolded();
        if (!m_values.contains(key))
            m_values.insert(key, it.value());
    }
}

JunkEnvironment JunkEnvironment::fromProcess()
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QHash<QString, QString> variables;
    const QStringList names = system.keys();
    for (const QString &name : names)
        variables.insert(name, system.value(name));
    return JunkEnvironment(variables, systemAccountProfile(), SystemFolders::fromSystem());
}

std::optional<QString> JunkEnvironment::value(QStringView name) const
{
    const auto found = m_values.constFind(name.toString().toCaseFolded());
    if (found == m_values.constEnd())
        return std::nullopt;
    return found.value();
}

QString JunkEnvironment::base(QStringView name) const
{
    const std::optional<QString> raw = value(name);
    if (!raw || raw->trimmed().isEmpty() || raw->contains(QLatin1Char('*'))
        || raw->contains(QLatin1Char('?'))) {
        return {};
    }
    return *raw;
}

} // namespace kelbrin
