// Test fixture: "now" stands still at a chosen moment; records built around dates.
#pragma once

#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <gtest/gtest.h>

namespace testing_support {

class FixedToday : public ::testing::Test {
protected:
    void SetUp() override { records::setClock(&clock_); }
    void TearDown() override { records::setClock(nullptr); }

    // Noon, so that nothing hangs on the time of day unless a test says so.
    void setToday(const QDate& day) { clock_.set(QDateTime(day, QTime(12, 0))); }
    void setNow(const QDateTime& moment) { clock_.set(moment); }

    static records::TPeopleRecord withBirthday(records::TRecordKind kind, const QDate& date) {
        records::TPeopleRecord rec = records::emptyRecord();
        rec.RecordKind = kind;
        rec.Birthday = records::toTDateTime(date);
        return rec;
    }
    static records::TPeopleRecord person(const QDate& birthday) {
        return withBirthday(records::rkPerson, birthday);
    }
    static records::TPeopleRecord married(const QDate& wedding) {
        records::TPeopleRecord rec = person(QDate(1970, 7, 1));
        rec.SuprugOk = 1;
        rec.SuprugDate = records::toTDateTime(wedding);
        return rec;
    }

private:
    records::FixedClock clock_{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
};

} // namespace testing_support
