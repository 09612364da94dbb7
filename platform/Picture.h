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

    // Decodes picture bytes with the decoder load would choose for path (by its extension; by
    // the bytes themselves when it has none it knows). A picture declaring more than maxPixels
    // pixels is refused before it is decoded.
    static QImage decode(const QByteArray& bytes, const QString& path, qint64 maxPixels = MaxPixels);

    // Decodes JPEG bytes through libjpeg; damaged or truncated data gives a null image.
    static QImage decodeJpeg(const QByteArray& bytes);

    // ".jpg" and ".jpeg" in any letter case.
    static bool isJpegName(const QString& path);

    // The largest photos that phone cameras take: 108 megapixels, 12,000 x 9,000 and a little more.
    // Qt's own allocation limit for its readers would refuse pictures a third of that size.
    static constexpr qint64 MaxPixels = 110'000'000;
};

} // namespace platform
