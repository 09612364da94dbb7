// Loading picture files: JPEG through libjpeg, the other formats through Qt's image readers.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

class Picture {
public:
    // Reads a picture file, choosing the decoder by the file's extension (any letter case).
    // A file that is missing, unreadable, no regular file, damaged or too large gives a null
    // image; one too large is refused by its size before it is read.
    static QImage load(const QString& path);

    // Decodes JPEG bytes through libjpeg; damaged or truncated data gives a null image.
    static QImage decodeJpeg(const QByteArray& bytes);

    // ".jpg" and ".jpeg" in any letter case.
    static bool isJpegName(const QString& path);
};

} // namespace platform
