// Between the app's path texts (Windows paths with "\" separators) and the walker's native
// strings. Off Windows, "\" is read as a separator, so the same locations work on both.
#pragma once

#include "cleaner/engine/native/file_walk.h"

#include <QString>

namespace kelbrin {

native::PathString toNativePath(const QString &path);
QString fromNativeName(const native::PathString &name);

} // namespace kelbrin
