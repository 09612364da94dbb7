// Test fixture: a JPEG of one colour, written with libjpeg. A flat picture compresses to a few
// hundred kilobytes even at the size of a phone camera's photo, and is quick to write.
#pragma once

#include <QByteArray>
#include <QColor>

#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testing_support {

inline QByteArray flatJpeg(int width, int height, QColor colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[std::size_t(x) * 3] = JSAMPLE(colour.red());
        row[std::size_t(x) * 3 + 1] = JSAMPLE(colour.green());
        row[std::size_t(x) * 3 + 2] = JSAMPLE(colour.blue());
    }
    JSAMPROW rows[] = {row.data()};
    for (int y = 0; y < height; ++y)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace testing_support
