// Variables set in this process's environment for one test, as the user's own variables reach
// the app on Windows; each gets its earlier value back, or is unset, when the object goes.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

namespace kelbrin {

class ScopedVariables
{
public:
    explicit ScopedVariables(const QList<std::pair<QByteArray, QByteArray>> &variables)
    {
        for (const auto &[name, value] : variables) {
            m_earlier.append({ name,
                qEnvironmentVariableIsSet(name.constData())
                    ? std::optional<QByteArray>(qgetenv(name.constData()))
                    : std::nullopt });
            qputenv(name.constData(), value);
        }
    }
    ScopedVariables(const ScopedVariables &) = delete;
    ScopedVariables &operator=(const ScopedVariables &) = delete;
    ~ScopedVariables()
    {
        // Backwards, so a name set twice ends as it was before the first.
        for (auto it = m_earlier.crbegin(); it != m_earlier.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_earlier;
};

} // namespace kelbrin
