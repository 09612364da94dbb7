// The dialog layer: scripted answers, recorded prompts, the overwrite question, Qt's boxes.
#include "platform/Dialogs.h"
#include "platform/QtDialogs.h"
#include "platform/UserInterface.h"
#include "tests/common/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using platform::DialogButton;
using platform::MessageIcon;
using platform::PromptKind;
using testing_support::ScriptedDialogs;

namespace {

// Every test goes through the current Dialogs; a ScriptedDialogs made in a test answers and
// records the prompts while it exists.
platform::Dialogs& dialogs() {
    return platform::Dialogs::current();
}

TEST(Dialogs, QueuedAnswersAreGivenAndEveryPromptRecorded) {
    ScriptedDialogs script;
    // Answers are consumed in the order the prompts come: the button goes to confirm and the text
    // to inputQuery, while error takes none.
    script.nextAnswer(DialogButton::Ok);
    script.nextText(QStringLiteral("Друзья"));

    EXPECT_EQ(dialogs().confirm(nullptr, QStringLiteral("Вы действительно хотите удалить текущею группу?")),
              DialogButton::Ok);
    QString name = QStringLiteral("old");
    // inputQuery returns true and writes the scripted text into name.
    EXPECT_TRUE(dialogs().inputQuery(nullptr, QStringLiteral("Создание новой группы"),
                                     QStringLiteral("Введите название отличное от других"), name));
    EXPECT_EQ(name, QStringLiteral("Друзья"));
    dialogs().error(nullptr, QStringLiteral("Такая группа уже существует!"));

    // The prompts list holds every prompt shown, answered or not.
    ASSERT_EQ(script.prompts().size(), 3);
    const auto& confirm = script.prompts()[0];
    EXPECT_EQ(confirm.kind, PromptKind::Message);
    EXPECT_EQ(confirm.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(confirm.icon, MessageIcon::Question);
    EXPECT_EQ(confirm.buttons, (QList{DialogButton::Ok, DialogButton::Cancel}));
    EXPECT_TRUE(confirm.answered);
    const auto& input = script.prompts()[1];
    EXPECT_EQ(input.kind, PromptKind::Input);
    EXPECT_EQ(input.caption, QStringLiteral("Создание новой группы"));
    EXPECT_EQ(input.text, QStringLiteral("Введите название отличное от других"));
    // value records the text as it was passed in, before the answer replaced it.
    EXPECT_EQ(input.value, QStringLiteral("old"));
    const auto& error = script.prompts()[2];
    EXPECT_EQ(error.caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(error.text, QStringLiteral("Такая группа уже существует!"));
    EXPECT_EQ(error.icon, MessageIcon::Error);
    EXPECT_EQ(error.buttons, QList{DialogButton::Ok});
    // error consumed no queued answer, and allAnswersUsed shows that both queued answers were
    // taken.
    EXPECT_FALSE(error.answered);
    EXPECT_TRUE(script.allAnswersUsed());
}

TEST(Dialogs, MessageDialogCaptionFollowsItsIcon) {
    ScriptedDialogs script;
    // The title set here becomes the caption of messages without an icon; it is reset to empty at
    // the end so that other tests see no title.
    platform::PrepareUserInterface(QStringLiteral("Tovren Velmora"));
    const struct {
        MessageIcon icon;
        const char* caption;
    } cases[] = {
        {MessageIcon::Information, "Information"},
        {MessageIcon::Warning, "Warning"},
        {MessageIcon::Error, "Error"},
        {MessageIcon::Question, "Confirm"},
        {MessageIcon::None, "Tovren Velmora"},
    };
    for (const auto& c : cases) {
        dialogs().messageDlg(nullptr, QStringLiteral("Не заданно по умолчанию!"), c.icon, {DialogButton::Ok});
        EXPECT_EQ(script.lastPrompt().caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(script.lastPrompt().icon, c.icon);
    }
    // showMessage is shown like a message with no icon, so it takes the title as its caption.
    dialogs().showMessage(nullptr, QStringLiteral("Файлы настройки"));
    EXPECT_EQ(script.lastPrompt().caption, QStringLiteral("Tovren Velmora"));
    EXPECT_EQ(script.lastPrompt().icon, MessageIcon::None);
    platform::PrepareUserInterface(QString());
}

// With nothing queued, each prompt returns at once with its closing answer. inputQuery returns
// false and leaves value untouched, names come back empty, the colour and font choices come back
// empty, and the modal window returns Rejected.
TEST(Dialogs, UnansweredPromptsReturnTheirCancelAnswerAtOnce) {
    ScriptedDialogs script;
    const QList yesNo{DialogButton::Yes, DialogButton::No};

    EXPECT_EQ(dialogs().confirm(nullptr, QStringLiteral("?")), DialogButton::Cancel);
    EXPECT_EQ(dialogs().message(nullptr, {QStringLiteral("Невозможен показ"), QStringLiteral("?"),
                                          MessageIcon::None, yesNo}),
              DialogButton::No);
    EXPECT_EQ(
        dialogs().messageDlg(nullptr, QStringLiteral("!"), MessageIcon::Information, {DialogButton::Ok}),
        DialogButton::Ok);
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(dialogs().inputQuery(nullptr, QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(dialogs().openFileName(nullptr, {}).isEmpty());
    EXPECT_TRUE(dialogs().openFileNames(nullptr, {}).isEmpty());
    EXPECT_TRUE(dialogs().saveFileName(nullptr, {}).isEmpty());
    EXPECT_TRUE(dialogs().folderName(nullptr, {}).isEmpty());
    EXPECT_FALSE(dialogs().chooseColour(nullptr, {}));
    EXPECT_FALSE(dialogs().chooseFont(nullptr, {}));
    QDialog window;
    // The object name is recorded as the text of the Modal prompt.
    window.setObjectName(QStringLiteral("TForm4"));
    EXPECT_EQ(dialogs().execModal(window), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());

    // The 11 prompts are three messages, one input, four file or folder prompts, the colour, the
    // font and the modal window.
    ASSERT_EQ(script.prompts().size(), 11);
    for (const auto& prompt : script.prompts())
        EXPECT_FALSE(prompt.answered);
    EXPECT_EQ(script.lastPrompt().kind, PromptKind::Modal);
    EXPECT_EQ(script.lastPrompt().text, QStringLiteral("TForm4"));
}

// closeAnswer gives what closing the box means. In these sets Cancel wins when present, No when
// there is no Cancel, Ok for an Ok-only box, and None for Abort, Retry and Ignore.
TEST(Dialogs, CloseAnswerOfEachButtonSet) {
    using B = DialogButton;
    const struct {
        QList<B> buttons;
        B answer;
    } cases[] = {
        {{B::Ok, B::Cancel}, B::Cancel},
        {{B::Yes, B::No}, B::No},
        {{B::Yes, B::No, B::Cancel}, B::Cancel},
        {{B::Ok}, B::Ok},
        {{B::Abort, B::Retry, B::Ignore}, B::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Dialogs::closeAnswer(c.buttons), c.answer);
}

class SaveDialog : public ::testing::Test {
protected:
    // Each test starts from a fresh temporary folder holding an empty Иванов.peo, the file the
    // overwrite question is about.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QFile existing(path("Иванов.peo"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // The filter uses the "caption|pattern" form, and a non-empty overwriteQuestion makes the
    // dialog ask before an existing file is taken.
    platform::FileRequest request() const {
        platform::FileRequest r;
        r.filter = QStringLiteral("People file|*.peo");
        r.defaultSuffix = QStringLiteral("peo");
        r.fileName = QStringLiteral("Иванов.peo");
        r.overwriteQuestion = QStringLiteral("Файл существует! Заменить новым?");
        return r;
    }
    QTemporaryDir dir_;
    ScriptedDialogs script_;
};

TEST_F(SaveDialog, AnswerOtherThanOkToTheOverwriteQuestionReopensTheDialog) {
    script_.nextFileName(path("Иванов")); // the default suffix makes it the existing file
    // Any answer other than Ok to the overwrite question opens the save dialog again instead of
    // giving up.
    script_.nextAnswer(DialogButton::Cancel);
    script_.nextFileName(path("Петров"));

    // The default suffix is added to the second name as well.
    EXPECT_EQ(dialogs().saveFileName(nullptr, request()), path("Петров.peo"));

    ASSERT_EQ(script_.prompts().size(), 3);
    EXPECT_EQ(script_.prompts()[0].kind, PromptKind::SaveFile);
    EXPECT_EQ(script_.prompts()[0].filter, QStringLiteral("People file|*.peo"));
    const auto& question = script_.prompts()[1];
    EXPECT_EQ(question.text, QStringLiteral("Файл существует! Заменить новым?"));
    EXPECT_EQ(question.caption, QStringLiteral("Confirm"));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(script_.prompts()[2].kind, PromptKind::SaveFile);
    EXPECT_EQ(script_.prompts()[2].value, path("Иванов.peo")); // reopened on the chosen name
}

TEST_F(SaveDialog, OkReplacesAndCancelInTheReopenedDialogGivesUp) {
    script_.nextFileName(path("Иванов.peo"));
    script_.nextAnswer(DialogButton::Ok);
    // Ok to the question returns the existing file's name.
    EXPECT_EQ(dialogs().saveFileName(nullptr, request()), path("Иванов.peo"));

    script_.nextFileName(path("Иванов.peo"));
    script_.nextAnswer(DialogButton::Cancel);
    // Cancel reopens the dialog, and with no name queued the reopened dialog is cancelled, so the
    // result is empty; the two rounds make five prompts.
    EXPECT_EQ(dialogs().saveFileName(nullptr, request()), QString());
    ASSERT_EQ(script_.prompts().size(), 5);
    EXPECT_EQ(script_.lastPrompt().kind, PromptKind::SaveFile); // reopened, then cancelled
    EXPECT_FALSE(script_.lastPrompt().answered);
}

TEST_F(SaveDialog, WithoutAQuestionAnExistingFileIsTakenSilently) {
    platform::FileRequest silent = request();
    silent.overwriteQuestion.clear();
    script_.nextFileName(path("Иванов.peo"));
    // Exactly one prompt is shown: no question is asked.
    EXPECT_EQ(dialogs().saveFileName(nullptr, silent), path("Иванов.peo"));
    EXPECT_EQ(script_.prompts().size(), 1);
}

TEST(Dialogs, ColourDialogCarriesSixteenCustomColours) {
    ScriptedDialogs script;
    platform::ColourRequest request;
    request.colour = QColor(0xC0, 0xDC, 0xC0);
    // customColours holds 16 entries, here with only the first one set.
    request.customColours[0] = QColor(Qt::red);

    script.nextColour(QColor(Qt::blue));
    auto choice = dialogs().chooseColour(nullptr, request);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->colour, QColor(Qt::blue));
    EXPECT_EQ(choice->customColours[0], QColor(Qt::red));
    EXPECT_EQ(choice->customColours[15], QColor(Qt::white)); // unset shows, and comes back, white

    platform::CustomColours changed;
    changed.fill(QColor(Qt::green));
    // The second argument of nextColour replaces the custom colours the dialog returns.
    script.nextColour(QColor(Qt::blue), changed);
    EXPECT_EQ(dialogs().chooseColour(nullptr, request)->customColours, changed);
}

TEST(Dialogs, FontDialogWithoutEffectsKeepsUnderlineAndStrikeOut) {
    ScriptedDialogs script;
    QFont start(QStringLiteral("Sans"), 10);
    start.setUnderline(true);
    QFont chosen(QStringLiteral("Serif"), 12);
    chosen.setStrikeOut(true);

    script.nextFont(chosen);
    // With the second field false, underline and strike-out come from the starting font, not from
    // the chosen one; with true (below) the chosen strike-out is kept.
    const QFont result = *dialogs().chooseFont(nullptr, {start, false});
    EXPECT_EQ(result.family(), QStringLiteral("Serif"));
    EXPECT_TRUE(result.underline());
    EXPECT_FALSE(result.strikeOut());

    script.nextFont(chosen);
    EXPECT_TRUE(dialogs().chooseFont(nullptr, {start, true})->strikeOut());
}

TEST(Dialogs, ModalAnswerFillsTheWindowAndGivesItsResult) {
    ScriptedDialogs script;
    QDialog window;
    window.setWindowTitle(QStringLiteral("Перемещение записи"));
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Edit1"));
    // The handler runs while the window is shown, so it can fill fields and accept the window as a
    // user would.
    script.nextModal([](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        shown.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Книга"));
        shown.accept();
        return shown.result();
    });

    EXPECT_EQ(dialogs().execModal(window), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("Книга"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // After execModal the window is hidden again, and its title is recorded as the caption.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(script.lastPrompt().caption, QStringLiteral("Перемещение записи"));
}

// Captions and patterns alternate, separated by '|'. The ';'-separated patterns are listed in
// parentheses separated by spaces, blanks around the parts are trimmed, and an empty filter gives
// no filters.
TEST(QtDialogs, NameFiltersFromTheClassLibraryForm) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"People file|*.peo", {"People file (*.peo)"}},
        {"Html files|*.htm;*.html", {"Html files (*.htm *.html)"}},
        {"Text files|*.txt|All files|*.*", {"Text files (*.txt)", "All files (*.*)"}},
        {"TextFiles | *.txt", {"TextFiles (*.txt)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::QtDialogs::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

// The real box, pressed from a timer: the button pressed and closing map to our answers.
DialogButton answerRealConfirmation(const std::function<void(QMessageBox&)>& press) {
    // A timeout of 0 lets the callback run once the box's own event loop is running, because
    // confirm blocks until the box closes.
    QTimer::singleShot(0, [press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm"));
        // The "\n\r" in the text given below is shown as a single line break.
        EXPECT_EQ(box->text(), QStringLiteral("line one\nline two"));
        press(*box);
    });
    return dialogs().confirm(nullptr, QStringLiteral("line one\n\rline two"));
}

// Clicking Ok answers Ok, and closing the window answers Cancel.
TEST(QtDialogs, RealConfirmationAnswersTheButtonPressedAndCancelWhenClosed) {
    EXPECT_EQ(answerRealConfirmation([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }),
              DialogButton::Ok);
    EXPECT_EQ(answerRealConfirmation([](QMessageBox& box) { box.close(); }), DialogButton::Cancel);
}

} // namespace
