// The environment variables the junk locations are built from. Injected, so the locations
// can be computed for any machine; names are compared without regard to case, as Windows does.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kelbrin {

class JunkEnvironment
{
public:
    JunkEnvironment() = default;
    explicit JunkEnvironment(const QHash<QString, QString> &variables);

    // The environment of this process.
    static JunkEnvironment fromProcess();

    // The raw value of a variable, when it is present.
    std::optional<QString> value(QStringView name) const;

    // The value as the base of a location: empty when the variable is absent, blank, or holds a
    // wildcard character (a value must never widen a location to many folders).
    QString base(QStringView name) const;
    // The same, with the fallback used when the variable is absent or blank.
    QString baseOr(QStringView name, const QString &fallback) const;

private:
    QHash<QString, QString> m_values; // keyed by the case-folded name
};

} // namespace kelbrin
