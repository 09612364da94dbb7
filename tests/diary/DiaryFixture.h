// The diary in a temporary program folder with its dialogs answered and "now" fixed.
#pragma once

#include "diary/Diary.h"
#include "diary/DiaryCipher.h"
#include "diary/TCryptText.h"
#include "diary/TForm1.h"
#include "platform/PageView.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace testing_support {

// The file's status as stat(2) gives it; all zeros when it cannot be had.
inline struct stat statusOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

class DiaryTest : public ::testing::Test {
protected:
    void SetUp() override { records::setClock(&clock_); }
    void TearDown() override { records::setClock(nullptr); }

    QString diaryPath() const { return folder_.file(QStringLiteral("lumettra.dat")); }
    QByteArray diaryFile() const { return folder_.read(QStringLiteral("lumettra.dat")); }
    bool diaryExists() const { return QFileInfo::exists(diaryPath()); }

    // The next window gets handled by inWindow, which must close it (click "Выход").
    void nextWindow(std::function<void(lumettra::TForm1&)> inWindow) {
        dialogs_.nextModal([inWindow](QDialog& dialog) {
            inWindow(static_cast<lumettra::TForm1&>(dialog));
            return dialog.result();
        });
    }
    // One run of the command.
    void run() { lumettra::RunDiary(); }

    static void click(lumettra::TForm1& window, const char* name) {
        if (auto* tool = window.findChild<QToolButton*>(QString::fromLatin1(name)))
            tool->click();
        else if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name)))
            button->click();
        else
            ADD_FAILURE() << "no button " << name;
    }
    static void write(lumettra::TForm1& window, const QString& text) {
        window.Memo1()->setPlainText(text);
        click(window, "SpeedButton1");
    }
    static void exit(lumettra::TForm1& window) { click(window, "ToolButton2"); }

    // The text the file holds under key; empty when key does not open it.
    std::optional<QByteArray> textUnder(const QString& key) const {
        lumettra::TCryptText reader;
        reader.LoadFromFile(diaryPath());
        if (!reader.TryPassword(records::toCp1251(key)))
            return std::nullopt;
        return reader.PlainText;
    }
    QStringList messages(platform::PromptKind kind = platform::PromptKind::Message) const {
        QStringList texts;
        for (const RecordedPrompt& prompt : dialogs_.prompts())
            if (prompt.kind == kind)
                texts << prompt.text;
        return texts;
    }
    QStringList inputCaptions() const {
        QStringList texts;
        for (const RecordedPrompt& prompt : dialogs_.prompts())
            if (prompt.kind == platform::PromptKind::Input)
                texts << prompt.caption;
        return texts;
    }

    TempProgramFolder folder_;
    ScriptedDialogs dialogs_;
    records::FixedClock clock_{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
};

inline QByteArray entry(const char* moment, const char* text) {
    return "<br><br><b>" + QByteArray(moment) + "</b><br><br>" + records::toCp1251(QString::fromUtf8(text));
}

} // namespace testing_support
