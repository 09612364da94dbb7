// Picture loading: libjpeg's decompressor behind an error manager that jumps back instead of
// ending the process, and Qt's readers for the other formats.
#include "platform/Picture.h"

#include "records/FileRead.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Everything libjpeg touches lives outside the function that calls setjmp, so no object of that
// function is changed between setjmp and the jump back.
struct JpegSession {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
};

[[noreturn]] void failDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// A file that ends before its picture does would otherwise show as a picture padded with grey;
// it counts as unreadable like any other damaged file. So does one whose compressed data
// ends early at a marker: a few bytes claiming a photo's size would otherwise become a whole
// photo of grey, decoded and held at full size. Other warnings are harmless and silent.
void onMessage(j_common_ptr info, int level) {
    if (level < 0 && (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER))
        failDecoding(info);
}

void silent(j_common_ptr) {}

// What the decoder itself may hold beyond the image: a progressive picture keeps every
// coefficient until its last scan, two bytes for each sample of up to three full components.
constexpr long kMaxDecoderBytes = long(Picture::MaxPixels * 6 + (qint64(64) << 20));
// A photo of the largest size at the highest quality stays far below this; a file above it is
// no picture the program could show, and reading it whole first would cost seconds and
// gigabytes before the decoder could say so.
constexpr qint64 kMaxFileBytes = qint64(256) << 20;

// The size a header declares costs nothing to read, while the decoder's buffers for it would
// be allocated before any pixel arrives: a picture of a hundred bytes can ask for gigabytes.
// Refused before anything is allocated.
bool declaredSizeFits(qint64 width, qint64 height, qint64 maxPixels) {
    const qint64 pixels = width * height;
    return pixels > 0 && pixels <= maxPixels;
}

// Adobe's CMYK JPEGs store the inks inverted; plain CMYK ones store them as they are.
void cmykRowToRgb(const JSAMPLE* cmyk, QRgb* rgb, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

bool decodeJpegInto(JpegSession* session, const QByteArray* bytes, qint64 maxPixels, QImage* out) {
    session->info.err = jpeg_std_error(&session->errors.base);
    session->errors.base.error_exit = failDecoding;
    session->errors.base.emit_message = onMessage;
    session->errors.base.output_message = silent;
    if (setjmp(session->errors.jump)) {
        jpeg_destroy_decompress(&session->info);
        return false;
    }
    jpeg_create_decompress(&session->info);
    jpeg_mem_src(&session->info, reinterpret_cast<const unsigned char*>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&session->info, TRUE);

    jpeg_decompress_struct& info = session->info;
    if (!declaredSizeFits(info.image_width, info.image_height, maxPixels))
        failDecoding(reinterpret_cast<j_common_ptr>(&info));
    // Beyond this the decoder fails instead of growing.
    info.mem->max_memory_to_use = kMaxDecoderBytes;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Straight into the layout a pixmap keeps, so that showing a photo of hundreds of megabytes
    // shares its pixels instead of converting them into a second copy.
    info.out_color_space = cmyk ? JCS_CMYK : Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);

    *out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (out->isNull())
        failDecoding(reinterpret_cast<j_common_ptr>(&info));

    JSAMPARRAY cmykRow = cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width * 4, 1)
                              : nullptr;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        if (cmyk) {
            jpeg_read_scanlines(&info, cmykRow, 1);
            cmykRowToRgb(cmykRow[0], reinterpret_cast<QRgb*>(out->scanLine(y)), info.output_width,
                         info.saw_Adobe_marker);
        } else {
            JSAMPROW row = out->scanLine(y);
            jpeg_read_scanlines(&info, &row, 1);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

QImage decodeJpegWithin(const QByteArray& bytes, qint64 maxPixels) {
    if (bytes.isEmpty())
        return QImage();
    JpegSession session;
    QImage image;
    if (!decodeJpegInto(&session, &bytes, maxPixels, &image))
        return QImage();
    return image;
}

// The formats other than JPEG, from a file or from memory. The extension is given as the format,
// tried before what the content says, as for a path: a device has no name to take it from.
QImage readWithQt(QIODevice* device, const QString& path, qint64 maxPixels) {
    QImageReader reader(device, QFileInfo(path).suffix().toLower().toLatin1());
    if (const QSize size = reader.size();
        size.isValid() && !declaredSizeFits(size.width(), size.height(), maxPixels))
        return QImage();
    QImage image = reader.read();
    // A format that does not tell its size before decoding is held to the bound all the same.
    if (!image.isNull() && !declaredSizeFits(image.width(), image.height(), maxPixels))
        return QImage();
    return image;
}

} // namespace

QImage Picture::decodeJpeg(const QByteArray& bytes) {
    return decodeJpegWithin(bytes, MaxPixels);
}

QImage Picture::decode(const QByteArray& bytes, const QString& path, qint64 maxPixels) {
    if (isJpegName(path))
        return decodeJpegWithin(bytes, maxPixels);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readWithQt(&buffer, path, maxPixels);
}

bool Picture::isJpegName(const QString& path) {
    return path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

QImage Picture::load(const QString& path) {
    QFile file;
    if (records::openRegularFile(file, path).outcome != records::ReadOutcome::Read)
        return QImage();
    const qint64 size = file.size();
    if (size > kMaxFileBytes)
        return QImage();
    if (isJpegName(path))
        return decodeJpeg(file.read(size));
    return readWithQt(&file, path, MaxPixels);
}

} // namespace platform
