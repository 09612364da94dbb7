// The text of an attached text file as the text views show it.
#pragma once

#include <QString>

namespace views {

// The views are filled on the user-interface thread, so a longer file shows its first part.
constexpr qint64 kAttachedTextLimit = 16 * 1024 * 1024;

// The text of a regular file, at most its first limit bytes, decoded as text files are; empty
// when it is no regular file or cannot be read.
QString ReadAttachedText(const QString& path, qint64 limit = kAttachedTextLimit);

} // namespace views
