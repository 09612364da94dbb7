// Picture loading: JPEG through libjpeg (colour, grey, CMYK, damaged files), the rest through Qt.
#include "platform/Picture.h"
#include "tests/common/TestJpeg.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

namespace {

using platform::Picture;

// A JPEG drawn pixel by pixel: components 1 (grey), 3 (RGB) or 4 (CMYK, stored as Adobe does).
QByteArray writeJpeg(int width, int height, int components,
                     const std::function<void(int, int, JSAMPLE*)>& pixel, bool progressive = false) {
    return testing_support::writeJpegRows(
        width, height, components,
        [&](int y, JSAMPLE* row) {
            for (int x = 0; x < width; ++x)
                pixel(x, y, row + x * components);
        },
        progressive);
}

// Left half red, right half blue.
QByteArray twoColourJpeg() {
    return writeJpeg(32, 16, 3, [](int x, int, JSAMPLE* p) {
        p[0] = x < 16 ? 255 : 0;
        p[1] = 0;
        p[2] = x < 16 ? 0 : 255;
    });
}

// A small JPEG whose frame header claims width x height pixels: decoding it as declared
// allocates for every pixel before the first one arrives (a progressive one for every
// coefficient as well).
QByteArray pictureBomb(int width, int height, bool progressive = true) {
    QByteArray bytes = writeJpeg(
        8, 8, 1, [](int x, int, JSAMPLE* p) { p[0] = JSAMPLE(x * 30); }, progressive);
    const qsizetype frame =
        bytes.indexOf(progressive ? QByteArrayLiteral("\xFF\xC2") : QByteArrayLiteral("\xFF\xC0"));
    if (frame < 0)
        return {};
    // Marker, length (2), precision (1), then height and width, each two bytes, high byte first.
    const auto put = [&](qsizetype at, int value) {
        bytes[at] = char(value >> 8);
        bytes[at + 1] = char(value & 0xFF);
    };
    put(frame + 5, height);
    put(frame + 7, width);
    return bytes;
}

qint64 addressSpaceInUse() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

long peakResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool near(QRgb actual, QColor expected) {
    return qAbs(qRed(actual) - expected.red()) < 24 && qAbs(qGreen(actual) - expected.green()) < 24 &&
           qAbs(qBlue(actual) - expected.blue()) < 24;
}

class PictureTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PictureTest, JpegOfEveryLetterCaseIsDecoded) {
    for (const char* name : {"photo.jpg", "photo2.JPG", "photo3.JpEg"}) {
        SCOPED_TRACE(name);
        const QImage image = Picture::load(write(QString::fromLatin1(name), twoColourJpeg()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(32, 16));
        EXPECT_TRUE(near(image.pixel(4, 8), Qt::red));
        EXPECT_TRUE(near(image.pixel(28, 8), Qt::blue));
    }
}

TEST_F(PictureTest, GreyAndCmykJpegsKeepTheirColours) {
    const QImage grey = Picture::decodeJpeg(writeJpeg(8, 8, 1, [](int, int, JSAMPLE* p) { p[0] = 200; }));
    ASSERT_FALSE(grey.isNull());
    EXPECT_TRUE(near(grey.pixel(3, 3), QColor(200, 200, 200)));

    // Adobe stores inks inverted: full magenta and yellow, no cyan or black, is red.
    const QImage cmyk = Picture::decodeJpeg(writeJpeg(8, 8, 4, [](int, int, JSAMPLE* p) {
        p[0] = 255;
        p[1] = 0;
        p[2] = 0;
        p[3] = 255;
    }));
    ASSERT_FALSE(cmyk.isNull());
    EXPECT_TRUE(near(cmyk.pixel(3, 3), Qt::red));
}

TEST_F(PictureTest, DamagedJpegGivesANullImage) {
    const QByteArray good = twoColourJpeg();
    // A photo-like picture whose scan data, not its header, is cut short.
    const QByteArray photo = writeJpeg(128, 128, 3, [](int x, int y, JSAMPLE* p) {
        p[0] = JSAMPLE(x * 2);
        p[1] = JSAMPLE(y * 2);
        p[2] = JSAMPLE((x * y) % 256);
    });
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"scan data cut short", photo.left(photo.size() * 3 / 4)},
        {"cut in the header", good.left(good.size() / 2)},
        {"only the header", good.left(200)},
        {"start-of-image marker only", QByteArray("\xFF\xD8", 2)},
        {"garbage", QByteArray(500, 'x')},
        {"empty", QByteArray()},
        {"no start-of-image marker", good.mid(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Picture::decodeJpeg(c.bytes).isNull());
        EXPECT_TRUE(Picture::load(write(QStringLiteral("bad.jpg"), c.bytes)).isNull());
    }
    EXPECT_TRUE(Picture::load(dir.filePath(QStringLiteral("missing.jpg"))).isNull());
}

TEST_F(PictureTest, OtherFormatsGoThroughQt) {
    QImage source(6, 4, QImage::Format_RGB32);
    source.fill(QColor(10, 200, 30));
    source.setPixel(0, 0, qRgb(255, 255, 0));
    for (const char* format : {"BMP", "PNG", "ICO"}) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(format).toLower());
        ASSERT_TRUE(source.save(path, format));
        const QImage image = Picture::load(path);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), source.size());
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 0));
        EXPECT_EQ(image.pixel(5, 3), qRgb(10, 200, 30));
    }
    EXPECT_TRUE(Picture::load(write(QStringLiteral("broken.bmp"), "BM not really")).isNull());
    EXPECT_TRUE(Picture::load(write(QStringLiteral("drawing.wmf"), QByteArray(64, '\x01'))).isNull());
}

// Photos as large as phone cameras take are shown whole, in the layout a pixmap keeps.
TEST_F(PictureTest, APhotoOfFortyEightMegapixelsIsDecodedWhole) {
    const QImage image = Picture::load(
        write(QStringLiteral("phone.jpg"), testing_support::flatJpeg(8000, 6000, QColor(40, 120, 200))));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(8000, 6000));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(near(image.pixel(7999, 5999), QColor(40, 120, 200)));
}

TEST_F(PictureTest, APictureDeclaringMoreThanItHoldsIsRefusedQuicklyWithinBoundedMemory) {
    // As found (its buffers would not fit in the address space below), one whose buffers would
    // fit, a few hundred megabytes, and ones declaring a size that real photos have, refused
    // when their data runs out.
    const struct {
        QSize size;
        bool progressive;
    } declared[] = {
        {{62744, 59912}, true}, {{12000, 12000}, true}, {{12000, 9000}, true}, {{12000, 9000}, false}};
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& [size, progressive] : declared) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                     (progressive ? " progressive" : " baseline"));
        const QByteArray bomb = pictureBomb(size.width(), size.height(), progressive);
        ASSERT_LT(bomb.size(), 400);
        const QString path = write(QStringLiteral("bomb.jpg"), bomb);
        // In a child process with a bounded address space, so that a fault cannot take the
        // machine's memory; it must not grow by much, and gives up if it takes minutes.
        EXPECT_EXIT(
            {
                rlimit limit{};
                limit.rlim_cur = limit.rlim_max = rlim_t(addressSpaceInUse() + (qint64(1) << 30));
                ::setrlimit(RLIMIT_AS, &limit);
                ::alarm(120);
                const long before = peakResidentKilobytes();
                const bool empty = Picture::load(path).isNull() && Picture::decodeJpeg(bomb).isNull();
                const long grown = peakResidentKilobytes() - before;
                std::_Exit(!empty ? 1 : grown > 64 * 1024 ? 2 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A picture file larger than any photo is refused by its size, before a byte of it is read: a
// valid picture padded to just beyond the bound (a sparse file, so nothing is written) shows
// empty, as a damaged one. The bound itself is still read.
TEST_F(PictureTest, AFileBeyondTheBoundIsRefusedByItsSizeBeforeItIsRead) {
    constexpr qint64 bound = qint64(256) << 20;
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, "PNG"));
    const struct {
        const char* name;
        QByteArray picture;
        qint64 size;
        bool shown;
    } cases[] = {
        {"photo.jpg", testing_support::flatJpeg(4, 4, Qt::red), bound + 1, false},
        {"photo.png", png, bound + 1, false},
        {"bound.png", png, bound, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QString::fromLatin1(c.name), c.picture);
        ASSERT_FALSE(Picture::load(path).isNull());
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(c.size)), 0);
        const QImage image = Picture::load(path);
        EXPECT_EQ(!image.isNull(), c.shown);
    }
}

} // namespace
