// Attached text files read for the text views.
#include "views/AttachedText.h"

namespace views {

QString ReadAttachedText(const QString& path, qint64 limit) {
    return platform::PageView::readText(path, limit).text;
}

} // namespace views
