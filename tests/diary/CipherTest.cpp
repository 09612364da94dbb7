// The diary's cipher and file on vectors worked out by hand, and logging in to hand-made files.
#include "diary/DiaryCipher.h"
#include "diary/TCryptText.h"
#include "records/Codec1251.h"
#include "tests/common/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace lumettra;

namespace {

// The cipher works on Windows-1251 bytes, so literal texts in the source's UTF-8 are converted
// first.
QByteArray cp(const char* utf8) {
    return records::toCp1251(QString::fromUtf8(utf8));
}

// One entry in the shape IsDiaryText accepts: two breaks, a bold time stamp, two breaks, then text
// whose Cyrillic and '&' give bytes above 127 and a character HTML escapes.
const QByteArray Entry = cp("<br><br><b>15.06.2026 12:00:00</b><br><br>Привет & пока");

TEST(DiaryCipher, HandWorkedVectors) {
    // "a" XOR "k" is 0x0A, padded with two 255: 0x0A 0xFF 0xFF packs to "2_oo".
    TEnCryptText writer;
    writer.PlainText = "a";
    // The file line is a ten-character number, then the packed cipher text, then CRLF; the "no
    // number" login case swaps those ten characters for letters.
    EXPECT_EQ(writer.FileBytes("k"), QByteArray("00000000062_oo\r\n"));
    EXPECT_EQ(Pack("abc"), QByteArray("HF9S"));
    // Unpack ignores the trailing CRLF.
    EXPECT_EQ(Unpack("HF9S\r\n"), QByteArray("abc"));
    // A key of three: byte i takes key[i mod 3], so the first key character falls on byte 3.
    EXPECT_EQ(XorWithKey(QByteArray("\0\0\0\0", 4), "xyz"), QByteArray("yzxy"));
    // The last character is left out of the sum, so a key of one character, or none, sums to 0.
    EXPECT_EQ(SumChars("xyz"), 'x' + 'y');
    EXPECT_EQ(SumChars("x"), 0);
    EXPECT_EQ(SumChars(""), 0);
    // An empty text or an empty key yields no cipher text at all.
    EXPECT_TRUE(EncryptText("", "k").isEmpty());
    EXPECT_TRUE(EncryptText("abc", "").isEmpty());
    EXPECT_TRUE(DecryptText("HF9S", "").isEmpty());
    // Three characters need no padding, four need two pad bytes.
    EXPECT_EQ(EncryptText("abc", "k").size(), 4);
    EXPECT_EQ(EncryptText("abcd", "k").size(), 8);
}

TEST(DiaryCipher, EveryTextComesBackUnderItsKeyButTheStrictReaderLosesAFinal255) {
    // One key is raw UTF-8 bytes and one is Windows-1251. Lengths 1 to 7 cover every remainder
    // modulo 3 and run the text past each key length.
    for (const QByteArray& key : {QByteArray("k"), QByteArray("пароль"), cp("Пароль123")}) {
        for (int n = 1; n <= 7; ++n) {
            const QByteArray text = Entry.left(n);
            EXPECT_EQ(DecryptText(EncryptText(text, key) + "\r\n", key), text);
            EXPECT_EQ(PasswordCheck(key, EncryptText(text, key) + "\r\n"), CheckNumberOf(text, key));
        }
    }
    // A text whose enciphered last byte is 255.
    const QByteArray text = Entry + char(0xFF ^ 'k');
    // The enciphered 255 at the end is taken for padding, so exactly one byte is lost.
    EXPECT_EQ(DecryptText(EncryptText(text, "k"), "k").size(), text.size() - 1);
}

// The empty text counts as zero entries. Text after an entry may hold line breaks and escaped
// markup, but a stray tag or '>', or a time stamp cut off or broken by a newline, fails.
TEST(DiaryCipher, DiaryTextIsZeroOrMoreEntries) {
    EXPECT_TRUE(IsDiaryText(""));
    EXPECT_TRUE(IsDiaryText(Entry));
    EXPECT_TRUE(IsDiaryText(Entry + Entry + "\r\nmore &lt;b&gt;"));
    EXPECT_TRUE(IsDiaryText("<br><br><b>15.06.2026 12:00:00</b><br><br>"));
    EXPECT_FALSE(IsDiaryText("a"));
    EXPECT_FALSE(IsDiaryText("\n"));
    EXPECT_FALSE(IsDiaryText(Entry + "<b>"));
    EXPECT_FALSE(IsDiaryText(Entry + ">"));
    EXPECT_FALSE(IsDiaryText("<br><br><b>15.06\n</b><br><br>x"));
    EXPECT_FALSE(IsDiaryText("<br><br><b>15.06"));
}

// Each test gets its own temporary folder, holding the diary file path().
class DiaryLogin : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(QStringLiteral("lumettra.dat")); }
    void write(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray saved(const QByteArray& text, const QByteArray& key) {
        TEnCryptText writer;
        writer.PlainText = text;
        return writer.FileBytes(key);
    }
    // Logs in with typed (nothing: Cancel); the messages shown go to *messages.
    bool login(std::optional<QString> typed, QByteArray* plain = nullptr, QStringList* messages = nullptr) {
        // It is installed only while this call runs. Its one queued text answers the password
        // prompt, and message boxes, which have no queued answer, are only recorded.
        testing_support::ScriptedDialogs dialogs;
        dialogs.nextText(typed);
        TCryptText reader;
        reader.LoadFromFile(path());
        const bool ok = reader.Login();
        if (plain)
            *plain = reader.PlainText;
        if (messages)
            for (const testing_support::RecordedPrompt& prompt : dialogs.prompts())
                if (prompt.kind == platform::PromptKind::Message)
                    *messages << prompt.text;
        return ok;
    }

    QTemporaryDir dir_;
};

TEST_F(DiaryLogin, OnlyTheRightPasswordOpensAndARefusalLeavesTheFileAlone) {
    // Unlike the bare DecryptText above, logging in gives this text back whole.
    const QByteArray final255 = Entry + char(0xFF ^ 'k');
    struct Case {
        const char* name;
        QByteArray file;
        QString typed;
        bool opens;
        QByteArray text;
        QString message;
    };
    const QString wrong = QStringLiteral("Введён не верный пароль!");
    const Case cases[] = {
        {"right password", saved(Entry, cp("абв")), QStringLiteral("абв"), true, Entry, {}},
        {"equal length and sum", saved(Entry, cp("абв")), QStringLiteral("бав"), false, {}, wrong},
        {"last character changed", saved(Entry, cp("абв")), QStringLiteral("абг"), false, {}, wrong},
        {"a final 255", saved(final255, "k"), QStringLiteral("k"), true, final255, {}},
        {"not entries", "00000000062_oo\r\n", QStringLiteral("k"), false, {}, wrong},
        {"empty diary", saved({}, "k"), QStringLiteral("k"), true, {}, {}},
        {"no number",
         "abcdefghij" + EncryptText(Entry, "k") + "\r\n",
         QStringLiteral("k"),
         false,
         {},
         QStringLiteral("Ошибка:Не корректная контрольная сумма!")},
        {"several lines", saved(Entry, "k").insert(30, "\r\n"), QStringLiteral("k"), false, {}, wrong},
        {"empty file",
         "",
         QStringLiteral("k"),
         false,
         {},
         QStringLiteral("Ошибка:Не корректная контрольная сумма!")},
        {"empty password", saved(Entry, "k"), QString(), false, {}, wrong},
        {"a character Windows-1251 lacks", saved(Entry, "?"), QStringLiteral("★"), false, {}, wrong},
    };
    // Every case writes its own file first, so nothing is carried over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file);
        QByteArray plain;
        QStringList messages;
        EXPECT_EQ(login(c.typed, &plain, &messages), c.opens);
        EXPECT_EQ(plain, c.text);
        if (!c.message.isEmpty())
            EXPECT_TRUE(messages.contains(c.message)) << messages.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(messages.isEmpty());
        // Whether login opens or refuses, the file's bytes are left exactly as written.
        EXPECT_EQ(read(), c.file);
    }
}

TEST_F(DiaryLogin, CancelSaysNothing) {
    write(saved(Entry, "k"));
    QStringList messages;
    // With std::nullopt the password box answers Cancel.
    EXPECT_FALSE(login(std::nullopt, nullptr, &messages));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(read(), saved(Entry, "k"));
}

// Nothing is written, so the diary file does not exist.
TEST_F(DiaryLogin, AMissingFileIsSaidAndRefusesEveryPassword) {
    QStringList messages;
    EXPECT_FALSE(login(QStringLiteral("k"), nullptr, &messages));
    EXPECT_EQ(messages.value(0), QStringLiteral("Ошибка: Файл не найден!"));
}

TEST_F(DiaryLogin, SavingReplacesTheFileForItsOwnerOnlyAndAFolderInTheWayFails) {
    TEnCryptText writer;
    writer.PlainText = Entry;
    ASSERT_TRUE(writer.SaveToFile(path(), "k"));
    EXPECT_EQ(read(), saved(Entry, "k"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &status), 0);
    // Masking with 0777 keeps only the permission bits, here read and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Replacing keeps it so.
    ASSERT_TRUE(writer.SaveToFile(path(), "k"));
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_TRUE(QFile::remove(path()));
    // A folder now stands at the file's path. Saving must fail with an error text and leave the
    // folder in place, and deleting it fails too, while deleting a missing file counts as success.
    ASSERT_TRUE(QDir().mkdir(path()));
    QString error;
    EXPECT_FALSE(writer.SaveToFile(path(), "k", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_FALSE(DeleteDiaryFile(path()));
    EXPECT_TRUE(DeleteDiaryFile(dir_.filePath(QStringLiteral("missing.dat"))));
}

} // namespace
