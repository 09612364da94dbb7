// Russian, case-blind comparison of display names.
#include "records/NameCollation.h"

#include <QCollator>
#include <QLocale>

namespace records {

namespace {

const QCollator& collator() {
    thread_local const QCollator russian = [] {
        QCollator c{QLocale(QLocale::Russian, QLocale::Russia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return russian;
}

} // namespace

int NameCollation::compare(const QString& a, const QString& b) {
    return collator().compare(a, b);
}

QCollatorSortKey NameCollation::sortKey(const QString& name) {
    return collator().sortKey(name);
}

} // namespace records
