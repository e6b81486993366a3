// The one way a value enters a PowerShell script: as a single-quoted literal.
#pragma once

#include <QString>

namespace kelbrin {

// 'text' with every single quote doubled, so the value can never end the literal early.
inline QString quoteSingle(QStringView text)
{
    QString quoted = text.toString();
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace kelbrin
