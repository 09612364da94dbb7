// The message window and the progress window that many commands share, and where the credits
// window stands.
#include "organiser/help/TForm3.h"
#include "organiser/windows/TForm8.h"
#include "organiser/windows/TForm9.h"
#include "tests/common/ScriptedDialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>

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

// The about box stands at the centre of the screen wherever the main window stands.
TEST(SmallWindows, TheAboutBoxStandsAtTheCentreOfTheScreenWhereverTheMainWindowStands) {
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 300, 200);
    mainWindow.show();
    TForm3 about(&mainWindow);
    about.show();
    EXPECT_EQ(about.frameGeometry().center(), about.screen()->geometry().center());
}

// A dialog left to place itself centres over its parent: the credits went wherever the about box
// stood, into the corner with it.
TEST(SmallWindows, TheCreditsStandAtTheCentreOfTheScreenWhereverTheAboutBoxStands) {
    testing_support::ScriptedDialogs dialogs;
    TForm3::AppStarted = true;
    const auto notStarted = qScopeGuard([] { TForm3::AppStarted = false; });
    TForm3 about;
    about.move(0, 0);
    about.show();
    QRect shown;
    dialogs.nextModal([&](QDialog& credits) {
        shown = credits.frameGeometry();
        return int(QDialog::Accepted);
    });
    about.Label2MouseDown();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(shown.size(), QSize(250, 200));
    EXPECT_EQ(shown.center(), about.screen()->geometry().center());
}
