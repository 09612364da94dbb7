/*
 * Tests the error log and the daily exception reports against a fixed clock. WriteErrorLog appends
 * four-line entries to Error.log, encoded in Windows-1251, and returns false when a folder or a
 * FIFO stands under that name. WriteExceptionReport appends a report to a file in Errors named by
 * the clock's date, starting a new file after midnight. When Errors is not a folder, the report
 * goes into the program folder itself. appendToFile gives the Russian reason text when the path is
 * not a regular file.
 */
#include "records/ErrorLog.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"

#include "tests/common/TempProgramFolder.h"

#include "records/AtomicFile.h"
#include "tests/common/WriterlessFifo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace records;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    // Installs the fixed clock so every entry's time is known. The destructor removes it with
    // setClock(nullptr) before clock_ is destroyed.
    ErrorLogTest() : clock_(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7))) { setClock(&clock_); }
    ~ErrorLogTest() override { setClock(nullptr); }

    // Reads a file of the program folder and decodes it from Windows-1251, so expectations can be
    // written as QStrings.
    QString text(const QString& relative) const { return fromCp1251(folder_.read(relative)); }

    testing_support::TempProgramFolder folder_;
    FixedClock clock_;
};

TEST_F(ErrorLogTest, FourLinesThenEight) {
    const QString first =
        QStringLiteral("----------------------------------------------------------------------\r\n"
                       "Date and time: 15.12.2026 9:05:07\r\n"
                       "Error Text : Файл не существует!\r\n"
                       "Proc Name  : N4Click\r\n");
    ASSERT_TRUE(WriteErrorLog(QStringLiteral("Файл не существует!"), QStringLiteral("N4Click")));
    EXPECT_EQ(folder_.read(QStringLiteral("Error.log")), toCp1251(first)); // Windows-1251 on disk
    // The second entry follows the first unchanged. Its hour prints without a leading zero, and an
    // empty procedure name still leaves the "Proc Name  :" line.
    clock_.set(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 0)));
    ASSERT_TRUE(WriteErrorLog(QStringLiteral("Second"), QString()));
    EXPECT_EQ(text(QStringLiteral("Error.log")),
              first +
                  QStringLiteral("----------------------------------------------------------------------\r\n"
                                 "Date and time: 15.12.2026 14:30:00\r\n"
                                 "Error Text : Second\r\n"
                                 "Proc Name  : \r\n"));
}

TEST_F(ErrorLogTest, UnwritableLogIsReportedAsFalseOnly) {
    // A folder named Error.log cannot be appended to, and the failure shows only as the false
    // return.
    QDir(folder_.path()).mkdir(QStringLiteral("Error.log"));
    EXPECT_FALSE(WriteErrorLog(QStringLiteral("lost"), QStringLiteral("N4Click")));
}

// A FIFO under the log's name is no log: refused at once whether or not anything reads it,
// never waited on, and nothing is written into it.
TEST_F(ErrorLogTest, AFifoUnderTheLogsNameIsRefusedWithoutWaiting) {
    const QByteArray fifo = QFile::encodeName(folder_.file(QStringLiteral("Error.log")));
    ASSERT_TRUE(testing_support::makeFifo(folder_.file(QStringLiteral("Error.log"))));
    EXPECT_FALSE(WriteErrorLog(QStringLiteral("lost"), QStringLiteral("N4Click")));
    // A non-blocking reader is opened after the first refusal. read returning 0 bytes afterwards
    // shows that neither WriteErrorLog nor appendToFile wrote anything into the FIFO.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QString reason;
    EXPECT_FALSE(appendToFile(folder_.file(QStringLiteral("Error.log")), "lost", &reason));
    EXPECT_EQ(reason, QStringLiteral("это не обычный файл"));
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// Only source, message and dateText are set. The other fields keep their defaults, which the
// report prints as -1, nil, 0 and nil.
ExceptionReport nothingSelected() {
    ExceptionReport report;
    report.source = QStringLiteral("TreeView1");
    report.message = QStringLiteral("List index out of bounds (3)");
    report.dateText = QStringLiteral("15 декабря 2026 г.");
    return report;
}

TEST_F(ErrorLogTest, ReportWithNothingSelected) {
    ASSERT_TRUE(WriteExceptionReport(nothingSelected()));
    // A report holds the source line, a header, "source - message - date - time" and four
    // selection lines, each ending in CR LF: seven in all.
    EXPECT_EQ(text(QStringLiteral("Errors/15.12.2026.txt")),
              QStringLiteral("TreeView1\r\n"
                             "----------  Error in Quillet 1.0 log For beta debag  ----------\r\n"
                             "TreeView1 - List index out of bounds (3) - 15 декабря 2026 г. - 9:05:07\r\n"
                             "ListView1.ItemIndex: -1\r\n"
                             "Treeview1.Selected = nil\r\n"
                             "Records count: 0\r\n"
                             "Record NameID = nil\r\n"));
}

TEST_F(ErrorLogTest, TwoReportsOneDayThenANewFileAfterMidnight) {
    ASSERT_TRUE(WriteExceptionReport(nothingSelected()));
    ExceptionReport selected = nothingSelected();
    selected.source.clear(); // the application object itself
    selected.selectedRow = 2;
    selected.selectedNodeText = QStringLiteral("Друзья");
    selected.recordsCount = 5;
    selected.selectedNameId = QStringLiteral("Иванов Пётр");
    clock_.set(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
    ASSERT_TRUE(WriteExceptionReport(selected));
    const QStringList lines = text(QStringLiteral("Errors/15.12.2026.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 15); // two reports and the empty text after the last CR LF
    EXPECT_EQ(lines[0], QStringLiteral("TreeView1"));
    EXPECT_EQ(
        lines.mid(7),
        QStringList(
            {QString(), QStringLiteral("----------  Error in Quillet 1.0 log For beta debag  ----------"),
             QStringLiteral(" - List index out of bounds (3) - 15 декабря 2026 г. - 23:59:59"),
             QStringLiteral("ListView1.ItemIndex: 2"), QStringLiteral("TreeView1.Selected.Text: Друзья"),
             QStringLiteral("Records count: 5"), QStringLiteral("Record NameID: Иванов Пётр"), QString()}));

    clock_.set(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1)));
    ASSERT_TRUE(WriteExceptionReport(nothingSelected()));
    // The first report after midnight opens the 16 December file with its seven lines; the 15
    // December file keeps its fourteen.
    EXPECT_EQ(text(QStringLiteral("Errors/16.12.2026.txt")).count(QStringLiteral("\r\n")), 7);
    EXPECT_EQ(text(QStringLiteral("Errors/15.12.2026.txt")).count(QStringLiteral("\r\n")), 14);
}

TEST_F(ErrorLogTest, ReportGoesWhereTheFolderWalkEnded) {
    // A plain file named Errors stops the folder walk, so the report lands in the program folder.
    folder_.write(QStringLiteral("Errors"), "a file in the way");
    ASSERT_TRUE(WriteExceptionReport(nothingSelected()));
    EXPECT_EQ(text(QStringLiteral("15.12.2026.txt")).count(QStringLiteral("\r\n")), 7);
    // And nothing at all when even that place cannot take it.
    QDir(folder_.path()).mkdir(QStringLiteral("16.12.2026.txt"));
    clock_.set(QDateTime(QDate(2026, 12, 16), QTime(8, 0, 0)));
    EXPECT_FALSE(WriteExceptionReport(nothingSelected()));
}

} // namespace
