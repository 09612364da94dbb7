// What the benchmarks share: the application a window needs, generated records, and a program
// folder of their own for the time they run.
#pragma once

#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/PeopleRecord.h"

#include <QApplication>
#include <QDate>

#include <random>

namespace bench_support {

using namespace records;

// The window needs an application; the benchmark's own main makes none. It is left to the end
// of the process, whose exit tears down what Qt still holds.
inline void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmora_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Persons with birthdays and weddings all over the year, events, counters and notes.
inline TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = emptyRecord();
    const int roll = int(random() % 10);
    rec.RecordKind = roll < 7 ? rkPerson : roll == 7 ? rkEvent : roll == 8 ? rkCounter : rkText;
    const QDate date = QDate(1950 + int(random() % 70), 1, 1).addDays(qint64(random() % 365));
    rec.Birthday = toTDateTime(date);
    if (rec.RecordKind == rkPerson && random() % 3 == 0) {
        rec.SuprugOk = 1;
        rec.SuprugDate = toTDateTime(date.addYears(25).addDays(qint64(random() % 365)));
    }
    setShortText(rec.nameid, QStringLiteral("Запись %1 %2").arg(random() % 100000).arg(number));
    setShortText(rec.RecordIndex, QString::number(number));
    setCommentText(rec, QString(qsizetype(random() % 400), QChar(0x0436)));
    return rec;
}

// Other benchmarks of this program keep their own program folder; it is theirs again after.
class InFolder {
public:
    explicit InFolder(const QString& folder) : previous_(ProgramFolder()) {
        setProgramFolderForTesting(folder);
    }
    ~InFolder() { setProgramFolderForTesting(previous_); }

private:
    QString previous_;
};

} // namespace bench_support
