// The text of an attached text file as the text views show it.
#pragma once

#include "platform/PageView.h"

#include <QString>

namespace views {

// The views are filled on the user-interface thread, so a longer file shows its beginning.
constexpr qint64 kAttachedTextLimit = platform::PageView::TextLimit;

// The beginning of a regular file that the text views show (platform::PageView::readText), at
// most its first limit bytes; empty when it is no regular file or cannot be read.
QString ReadAttachedText(const QString& path, qint64 limit = kAttachedTextLimit);

} // namespace views
