// A diary file that is no regular file: it is there, so it is read as the diary, and the read
// refuses it at once as a file it cannot read; the login then opens nothing and it stays as it was.
#include "tests/common/WriterlessFifo.h"
#include "tests/diary/DiaryFixture.h"

#include <functional>

using testing_support::DiaryTest;

namespace {

using NotRegularFiles = DiaryTest;

TEST_F(NotRegularFiles, ADiaryFifoIsReadAsADiaryThatCannotBeReadAndNeverWaitedOn) {
    const QString nothingRead = QStringLiteral("Ошибка:Не корректная контрольная сумма!");
    const struct {
        const char* reader;
        std::function<void()> read; // with its checks of how the file was handled
    } cases[] = {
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
         }},
    };
    ASSERT_TRUE(testing_support::makeFifo(diaryPath()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        dialogs_.clearPrompts();
        testing_support::expectPromptRefusal(diaryPath(), c.read);
    }
}

} // namespace
