// The start's read of the remembered group against what happens while it is out: the commands
// and programs that write the group's file, and a dialog that is open when the records come in.
#include "tests/organiser/SearchFixture.h"

#include <QColor>
#include <QFile>
#include <QLabel>

using namespace testing_support;
using organiser::search::TForm7;
using platform::DialogButton;

namespace {

class StartRead : public SearchTest {
protected:
    // "Друзья" is reopened at start; it holds a counter whose day has passed, for the scan of
    // past records.
    void SetUp() override {
        SearchTest::SetUp();
        writeFriends();
        settings().write(records::keys::SaveGroup, true);
        settings().write(records::keys::ActiveGroup, QStringLiteral("Друзья"));
    }
    void writeFriends() {
        records::TPeopleRecord due = record(QStringLiteral("Срок"), QStringLiteral("9"), records::rkCounter);
        due.Birthday = records::toTDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("5")),
                                              record(QStringLiteral("Петров"), QStringLiteral("6")),
                                              record(QStringLiteral("Сидоров"), QStringLiteral("7")), due});
    }
    // Creates the window and waits until its read of the remembered group is held.
    void startHeld(const HeldStartRead& read) {
        create();
        ASSERT_TRUE(waitUntil([&] { return read.held(); }));
    }
    // The search dialog with the one row found for a display name selected.
    TForm7& searchFor(const QString& nameid) {
        TForm7& dialog = form7();
        setCriterion(dialog, "NameId", nameid);
        dialog.RunSearch();
        EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 1);
        selectRow(*dialog.ListView1(), 0);
        return dialog;
    }
    static QByteArray bytesOf(const QList<records::TPeopleRecord>& recs) {
        QByteArray bytes;
        for (const records::TPeopleRecord& rec : recs)
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(records::kRecordSize));
        return bytes;
    }
    QByteArray openRecords() {
        QList<records::TPeopleRecord> recs;
        for (int i = 0; i < form().Peoples().Count(); ++i)
            recs << *form().Peoples().RecordAt(i);
        return bytesOf(recs);
    }
};

// Whatever writes the remembered group's file while its read is out, the window opens the file as
// it stands once the records come in, and the next save keeps it.
TEST_F(StartRead, AGroupFileWrittenWhileItIsReadOpensAsItWasWritten) {
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"the search dialog's delete",
         [&] {
             TForm7& dialog = searchFor(QStringLiteral("Петров"));
             dialogs_.nextAnswer(DialogButton::Ok);
             dialog.N4Click();
         }},
        {"the search dialog's edit",
         [&] {
             TForm7& dialog = searchFor(QStringLiteral("Сидоров"));
             dialogs_.nextModal([](QDialog& editor) {
                 setField(editor, "city", QStringLiteral("Тверь"));
                 return int(QDialog::Accepted);
             });
             dialog.N3Click();
         }},
        {"the found-records window's delete",
         [&] {
             form().N95Click();
             ASSERT_EQ(foundWindows().size(), 1);
             organiser::search::TError_records_form& found = *foundWindows().first();
             selectRow(*found.ListView1(), 0);
             dialogs_.nextAnswer(DialogButton::Yes);
             found.Button1Click();
         }},
        {"the group colour from the pop-up",
         [&] {
             rightClickNode(QStringLiteral("Друзья"));
             dialogs_.nextColour(QColor(0, 128, 0));
             form().N38Click(true);
         }},
        {"a file put in its place by another program",
         [&] {
             writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Орлов"), QStringLiteral("21"))});
         }},
        {"the file rewritten in place",
         [&] {
             QFile file(folder_.file(QStringLiteral("Друзья.pdb")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             const records::TPeopleRecord rec = record(QStringLiteral("Орлов"), QStringLiteral("21"));
             ASSERT_EQ(file.write(reinterpret_cast<const char*>(&rec), qint64(records::kRecordSize)),
                       qint64(records::kRecordSize));
         }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        writeFriends();
        HeldStartRead read;
        startHeld(read);
        const QByteArray before = bytesOf(groupRecords(QStringLiteral("Друзья")));
        write();
        const QByteArray written = bytesOf(groupRecords(QStringLiteral("Друзья")));
        ASSERT_NE(written, before);

        read.release();
        ASSERT_TRUE(waitUntil([&] { return form().ReopenedGroupIn(); }));
        EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
        EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
        EXPECT_EQ(openRecords(), written);
        EXPECT_EQ(listCaptions(), groupNames(QStringLiteral("Друзья")));
        // A command's save and the close's keep what was written.
        form().RefreshGroup();
        closeForm();
        EXPECT_EQ(bytesOf(groupRecords(QStringLiteral("Друзья"))), written);
    }
}

// A dialog may be asking about the very group whose records come in: they wait until it closes.
TEST_F(StartRead, RecordsThatComeInUnderADialogWaitForItToClose) {
    HeldStartRead read;
    startHeld(read);
    dialogs_.nextModal([&](QDialog& dialog) {
        // Modal, as a run of its own would make it.
        dialog.hide();
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        read.release();
        EXPECT_TRUE(waitUntil([&] { return read.heard(); }));
        EXPECT_FALSE(form().ReopenedGroupIn());
        EXPECT_TRUE(form().CurrentGroup().isEmpty());
        EXPECT_EQ(rowCount(), 0);
        return int(QDialog::Rejected);
    });
    form().ToolButton1Click();
    ASSERT_TRUE(waitUntil([&] { return form().ReopenedGroupIn(); }));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров", "Срок"}));
}

} // namespace
