// A "Stickers.sdb" record as another program wrote it, for tests that the file is kept byte for
// byte: the bytes after each text and in the handle are not zero.
#pragma once

#include "records/Codec1251.h"

#include <QByteArray>
#include <QString>

namespace testing_support {

inline QByteArray foreignSticker(const QString& title, const QString& text, char filler) {
    QByteArray rec(359, filler);
    const auto put = [&](int offset, int capacity, const QString& value) {
        const QByteArray bytes = records::toCp1251(value).left(capacity);
        rec[offset] = char(bytes.size());
        rec.replace(offset + 1, bytes.size(), bytes);
    };
    put(0, 45, title);
    put(46, 50, title);
    put(97, 255, text);
    rec[357] = 0;
    rec[358] = 0;
    return rec;
}

} // namespace testing_support
