// Reading what PowerShell's ConvertTo-Json prints.
#pragma once

#include <QJsonValue>
#include <QString>

namespace kelbrin {

// A JSON scalar as PowerShell meant it: 4 reads "4", "Running" reads "Running", true reads
// "true"; an array, object or null reads empty.
QString jsonScalarText(const QJsonValue &value);

} // namespace kelbrin
