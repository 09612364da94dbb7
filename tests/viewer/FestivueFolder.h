// Test fixture: a program folder with a group tree and groups around a fixed today, and the
// fakes that stand in for the dialogs, the desktop and the other process.
#pragma once

#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/FileFaults.h"
#include "records/PeopleRecord.h"
#include "records/Settings.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/FakeIpc.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"
#include "viewer/TForm20.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testing_support {

// Fixture names and tree lines are UTF-8 literals in this source. They become QString here and are
// encoded for the files later.
inline QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// One record of a fixture group.
struct FixtureRecord {
    records::TRecordKind kind;
    const char* name;
    QDate date;
    const char* number = "";
    QDate wedding = {};
};

// The one name fills both nameid and Surname. An invalid date leaves Birthday as emptyRecord() has
// it, and a valid wedding date also sets SuprugOk.
inline records::TPeopleRecord makeRecord(const FixtureRecord& entry) {
    records::TPeopleRecord rec = records::emptyRecord();
    rec.RecordKind = entry.kind;
    records::setShortText(rec.nameid, u8(entry.name));
    records::setShortText(rec.Surname, u8(entry.name));
    records::setShortText(rec.RecordIndex, u8(entry.number));
    if (entry.date.isValid())
        rec.Birthday = records::toTDateTime(entry.date);
    if (entry.wedding.isValid()) {
        rec.SuprugOk = 1;
        rec.SuprugDate = records::toTDateTime(entry.wedding);
    }
    return rec;
}

// Today is Monday 15 June 2026. The tree holds a section, two groups, a nested group and the
// recycle bin.
class FestivueFolder : public ::testing::Test {
protected:
    static QDate today() { return QDate(2026, 6, 15); }

    void SetUp() override {
        // clock_ already holds this day. setClock installs it for the records code, and TearDown
        // removes it again before clock_ goes away with the fixture.
        setToday(today());
        records::setClock(&clock_);
        // Each leading tab is one level deeper, so the two-tab line sits under the one-tab line
        // above it.
        writeTree({"Книга", "\tДрузья", "\tРабота", "\t\tПраздники", "Корзина"});
        // Against 15 June: Anna's birthday is one day ahead and her wedding one day back, Boris's
        // birthday is eight days ahead, and Vera's wedding is three days ahead.
        writeGroup("Друзья",
                   {
                       {records::rkPerson, "Анна Смирнова", QDate(1990, 6, 16), "12", QDate(2015, 6, 14)},
                       {records::rkPerson, "Борис Петров", QDate(1985, 6, 23), "13"},
                       {records::rkPerson, "Вера Козлова", QDate(1970, 1, 1), "0014", QDate(2000, 6, 18)},
                       {records::rkText, "Заметка", QDate(2026, 6, 15)},
                       {records::rkCounter, "Отпуск", QDate(2026, 1, 1), "15"},
                   });
        // Gleb's birthday is three days back. The recycle bin below holds a record born on today's
        // day and month.
        writeGroup("Работа", {{records::rkPerson, "Глеб Орлов", QDate(1980, 6, 12), ""}});
        writeGroup("Праздники", {
                                    {records::rkEvent, "День города", QDate(2000, 6, 15), "20"},
                                    {records::rkCounter, "Новый год", QDate(2027, 1, 1), "21"},
                                });
        writeGroup("Корзина", {{records::rkPerson, "Удалённый", QDate(1991, 6, 15), "30"}});
    }

    void TearDown() override {
        // The clock and the faults are global, so without this reset a later test would see this
        // fixture's clock, already destroyed, and its injected faults.
        records::setClock(nullptr);
        records::faults::clear();
    }

    void setToday(const QDate& day) { clock_.set(QDateTime(day, QTime(12, 0))); }

    void writeTree(const std::vector<const char*>& lines) {
        QByteArray bytes;
        for (const char* line : lines)
            bytes += records::toCp1251(u8(line)) + "\r\n";
        folder.write(QStringLiteral("options/directory.opt"), bytes);
    }

    void writeGroup(const char* group, const std::vector<FixtureRecord>& entries) {
        std::vector<records::TPeopleRecord> recs;
        for (const FixtureRecord& entry : entries)
            recs.push_back(makeRecord(entry));
        writeRecords(group, recs);
    }

    void writeRecords(const char* group, const std::vector<records::TPeopleRecord>& recs) {
        QByteArray bytes;
        for (const records::TPeopleRecord& rec : recs)
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(sizeof rec));
        // Records go out raw and back to back into the group's .pdb file at the folder's root, not
        // under options/. Tests can also pass hand-made records here.
        folder.write(u8(group) + QStringLiteral(".pdb"), bytes);
    }

    void writeOptions(const char* text) { folder.write(QStringLiteral("options/options.ini"), text); }

    // The window, started hidden unless other arguments are given.
    std::unique_ptr<viewer::TForm20> start(QStringList arguments = {QStringLiteral("#NOSHOW")}) {
        // The program path goes first, as argv[0]. Any arguments given replace #NOSHOW, so a test
        // that wants the window hidden must pass it too.
        arguments.prepend(folder.file(QStringLiteral("Festivue")));
        return std::make_unique<viewer::TForm20>(arguments);
    }

    template <typename T = QAbstractButton> static T* child(const QWidget& form, const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        // A missing widget fails the test with its object name.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The captions of the hit list's rows, in order.
    static QStringList hitNames(const QWidget& form) {
        QStringList names;
        // Only the top-level rows and their first column are read.
        const auto* list = child<QTreeWidget>(form, "ListView1");
        for (int n = 0; n < list->topLevelItemCount(); ++n)
            names << list->topLevelItem(n)->text(0);
        return names;
    }

    static void click(const QWidget& form, const char* name) { child(form, name)->click(); }

    static QString counter(const QWidget& form, const char* name) {
        return child<QLabel>(form, name)->text();
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FakeIpc ipc;

private:
    // Set to noon of today at construction, so the clock holds a time even before SetUp runs.
    records::FixedClock clock_{QDateTime(today(), QTime(12, 0))};
};

} // namespace testing_support
