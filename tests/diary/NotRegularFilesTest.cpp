// A diary file that is no regular file (a FIFO, a folder): it is there, so it is read as the
// diary, and the read refuses it at once as a file it cannot read; the login then opens nothing,
// no window takes an entry, and it stays as it was.
#include "tests/common/WriterlessFifo.h"
#include "tests/diary/DiaryFixture.h"

#include <functional>

using testing_support::DiaryTest;

namespace {

using NotRegularFiles = DiaryTest;

TEST_F(NotRegularFiles, ADiaryThatIsNoFileIsReadAsOneThatCannotBeReadAndNeverWaitedOn) {
    const QString nothingRead = QStringLiteral("Ошибка:Не корректная контрольная сумма!");
    const struct {
        const char* reader;
        std::function<void()> read; // with its checks of how the file was handled
    } readers[] = {
        {"the reader",
         [&] {
             lumettra::TCryptText reader;
             reader.LoadFromFile(diaryPath());
             EXPECT_EQ(messages(), QStringList{nothingRead});
             EXPECT_TRUE(reader.Encoded.isEmpty());
             EXPECT_EQ(reader.CheckSum, 0);
         }},
        {"the command: the login refuses every password",
         [&] {
             dialogs_.nextText(QStringLiteral("k"));
             run();
             EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Вход")});
             EXPECT_EQ(messages(), (QStringList{nothingRead, QStringLiteral("Введён не верный пароль!")}));
             EXPECT_TRUE(messages(platform::PromptKind::Modal).isEmpty()) << "the window opened";
         }},
    };
    const struct {
        const char* kind;
        std::function<bool()> make;
        std::function<void(const std::function<void()>&)> meet; // runs a reader, checks it stayed
    } kinds[] = {
        {"FIFO", [&] { return testing_support::makeFifo(diaryPath()); },
         [&](const std::function<void()>& read) { testing_support::expectPromptRefusal(diaryPath(), read); }},
        {"folder", [&] { return QDir().mkdir(diaryPath()); },
         [&](const std::function<void()>& read) {
             read();
             EXPECT_TRUE(QFileInfo(diaryPath()).isDir());
             EXPECT_TRUE(QDir(diaryPath()).isEmpty());
         }},
    };
    for (const auto& kind : kinds) {
        ASSERT_TRUE(kind.make()) << kind.kind;
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(kind.kind) + ", " + reader.reader);
            dialogs_.clearPrompts();
            kind.meet(reader.read);
        }
        ASSERT_TRUE(QFile::remove(diaryPath()) || QDir().rmdir(diaryPath()));
    }
}

} // namespace
