// Records for the tests of the store: made from a display name, compared as their bytes.
#pragma once

#include "records/PeopleRecord.h"

#include <QByteArray>
#include <QString>

namespace testing_support {

// A record of zero bytes but its display name.
inline records::TPeopleRecord withName(const QString& nameid) {
    records::TPeopleRecord rec = records::emptyRecord();
    records::setShortText(rec.nameid, nameid);
    return rec;
}

inline QByteArray bytesOf(const records::TPeopleRecord& rec) {
    return QByteArray(reinterpret_cast<const char*>(&rec), static_cast<qsizetype>(sizeof rec));
}

} // namespace testing_support
