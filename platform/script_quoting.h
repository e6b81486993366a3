// The one way a value enters a PowerShell script: as a single-quoted literal.
#pragma once

#include <QString>

namespace kelbrin {

// PowerShell reads the typographic single quotes U+2018 to U+201B exactly like ', so any of the
// five ends a single-quoted literal.
inline bool isPowerShellSingleQuote(QChar c)
{
    return c == u'\'' || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

// 'text' with every single quote of the five doubled (a quote followed by a quote stands for
// the second one), so the value can never end the literal early and reads back unchanged.
inline QString quoteSingle(QStringView text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    for (const QChar c : text) {
        quoted += c;
        if (isPowerShellSingleQuote(c))
            quoted += c;
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

} // namespace kelbrin
