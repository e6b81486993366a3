#include "child_setup.h"

#include <QDir>

namespace kelbrin {

bool ChildSetup::prepare(const std::optional<QProcessEnvironment> &given, ChildEnvironment kind,
    const QString &temporaryFolder)
{
    m_environment = handedOnEnvironment(given, kind);
    if (kind == ChildEnvironment::UsersShell)
        return true;
    m_temporaryFolder = temporaryFolder;
    if (m_temporaryFolder.isEmpty()) {
        if (!m_folder.create(privateFoldersParent(), QStringLiteral("kelbrin-child-"))) {
            m_error = m_folder.error();
            return false;
        }
        m_temporaryFolder = m_folder.path();
    }
    const QString nativeFolder = QDir::toNativeSeparators(m_temporaryFolder);
    m_environment.insert(QStringLiteral("TEMP"), nativeFolder);
    m_environment.insert(QStringLiteral("TMP"), nativeFolder);
    return true;
}

} // namespace kelbrin
