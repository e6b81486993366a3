#include "users_search_path.h"

#include <QCoreApplication>
#include <QVariant>

namespace kelbrin {

namespace {
constexpr const char *kUsersSearchPathProperty = "kelbrinUsersSearchPath";
const QString kSearchPathName = QStringLiteral("PATH");
} // namespace

void keepUsersSearchPath(const QString &path)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->setProperty(kUsersSearchPathProperty, path);
}

QProcessEnvironment usersShellEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QCoreApplication *application = QCoreApplication::instance();
    const QVariant kept
        = application ? application->property(kUsersSearchPathProperty) : QVariant();
    if (!kept.isValid())
        return environment;
    // On Windows the name matches Path in any spelling.
    environment.remove(kSearchPathName);
    if (!kept.toString().isEmpty())
        environment.insert(kSearchPathName, kept.toString());
    return environment;
}

} // namespace kelbrin
