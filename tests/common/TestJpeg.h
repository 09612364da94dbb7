// Test fixture: JPEGs written with libjpeg, among them flat ones of one colour, which compress to
// a few hundred kilobytes even at the size of a phone camera's photo and are quick to write.
#pragma once

#include <QByteArray>
#include <QColor>

#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace testing_support {

// components 1 (grey), 3 (RGB) or 4 (CMYK, stored as Adobe does). fillRow(y, row) writes row y
// into a buffer that keeps what the row before left in it.
inline QByteArray writeJpegRows(int width, int height, int components,
                                const std::function<void(int, JSAMPLE*)>& fillRow, bool progressive = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(components));
    for (int y = 0; y < height; ++y) {
        fillRow(y, row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

inline QByteArray flatJpeg(int width, int height, QColor colour) {
    return writeJpegRows(width, height, 3, [&](int y, JSAMPLE* row) {
        // Every row is the first one again.
        for (int x = 0; y == 0 && x < width; ++x, row += 3) {
            row[0] = JSAMPLE(colour.red());
            row[1] = JSAMPLE(colour.green());
            row[2] = JSAMPLE(colour.blue());
        }
    });
}

} // namespace testing_support
