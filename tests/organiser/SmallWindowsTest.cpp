// The message window and the progress window that many commands share.
#include "organiser/windows/TForm8.h"
#include "organiser/windows/TForm9.h"
#include "tests/common/ScriptedDialogs.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace organiser;

TEST(SmallWindows, OkMessageShowsTheTextAsItStandsAndCloses) {
    testing_support::ScriptedDialogs dialogs;
    QString shown;
    dialogs.nextModal([&](QDialog& dialog) {
        shown = dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text();
        static_cast<TForm9&>(dialog).SpeedButton1Click();
        return dialog.result();
    });
    ShowOkMessage(QStringLiteral("<b>Сохранено</b> 3 записи"));
    EXPECT_EQ(shown, QStringLiteral("<b>Сохранено</b> 3 записи"));
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST(SmallWindows, ProgressAdvancesOneStepAtATime) {
    TForm8 progress;
    progress.ProgressBar1()->setMaximum(3);
    progress.ShowNow();
    progress.Step(QStringLiteral("Записей: 1"));
    progress.Step();
    EXPECT_EQ(progress.ProgressBar1()->value(), 2);
    EXPECT_EQ(progress.Label1()->text(), QStringLiteral("Записей: 1"));
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Подождите..."));
}
