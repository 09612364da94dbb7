// The plug-in dialog: its rows, its ticks, CanLoad as it writes it, and the items that follow.
#include "tests/organiser/PluginHostFixture.h"

#include "organiser/plugins/TForm5.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using testing_support::PluginHostTest;

namespace {

using PluginDialog = PluginHostTest;

// Reads one column from every top-level row in display order; judging by the checks, column 0 is
// the caption, 1 the file name and 2 the version.
QStringList column(const organiser::TForm5& dialog, int index) {
    QStringList texts;
    for (int i = 0; i < dialog.ListView1()->topLevelItemCount(); ++i)
        texts << dialog.ListView1()->topLevelItem(i)->text(index);
    return texts;
}

// File names (column 1) of the checked rows, in row order.
QStringList ticked(const organiser::TForm5& dialog) {
    QStringList names;
    for (int i = 0; i < dialog.ListView1()->topLevelItemCount(); ++i)
        if (dialog.ListView1()->topLevelItem(i)->checkState(0) == Qt::Checked)
            names << dialog.ListView1()->topLevelItem(i)->text(1);
    return names;
}

// Matches the file name exactly, letter case included, and changes every such row; a name that
// matches no row changes nothing.
void tick(organiser::TForm5& dialog, const QString& file, bool on) {
    for (int i = 0; i < dialog.ListView1()->topLevelItemCount(); ++i)
        if (dialog.ListView1()->topLevelItem(i)->text(1) == file)
            dialog.ListView1()->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

TEST_F(PluginDialog, EveryEplFileIsListedByNameIgnoringCaseAndTickedByExactName) {
    install("fx_menu_b", QStringLiteral("b.epl"));
    install("fx_menu_a", QStringLiteral("A.EPL"));
    install("fx_help", QStringLiteral("c.Epl"));
    install("fx_menu_a", QStringLiteral("d.dll"));
    // A library built for Windows does not load here: listed with its name only.
    folder_.write(QStringLiteral("plugins/Win.epl"), QByteArray("MZ\x90\0\x03", 5) + QByteArray(200, '\0'));
    // Stored in mixed order with one name in the wrong case, so the test can check both how the
    // rows are sorted and how exactly ticks must match.
    writeCanLoad({QStringLiteral("b.epl"), QStringLiteral("a.epl"), QStringLiteral("c.Epl")});
    organiser::TForm5 dialog(iniPath());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Имеющиеся плугины "));
    EXPECT_EQ(column(dialog, 1), (QStringList{QStringLiteral("A.EPL"), QStringLiteral("b.epl"),
                                              QStringLiteral("c.Epl"), QStringLiteral("Win.epl")}));
    EXPECT_EQ(column(dialog, 0), (QStringList{QStringLiteral("Menu A"), QStringLiteral("Menu B"),
                                              QStringLiteral("Record copy"), QString()}));
    EXPECT_EQ(column(dialog, 2), QStringList(4, QStringLiteral("0.0.0.0")));
    // "a.epl" differs from "A.EPL" in letter case only: not ticked.
    EXPECT_EQ(ticked(dialog), (QStringList{QStringLiteral("b.epl"), QStringLiteral("c.Epl")}));
}

TEST_F(PluginDialog, ASelectedRowIsDrawnOnTheSelectionColour) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    install("fx_menu_b", QStringLiteral("b.epl"));
    organiser::TForm5 dialog(iniPath());
    // Shown so that the row is laid out and painted before the view is grabbed and measured.
    dialog.show();
    QTreeWidget* list = dialog.ListView1();
    list->setCurrentItem(list->topLevelItem(0));
    const QImage shot = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->topLevelItem(0));
    const QRgb highlight = list->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    int onHighlight = 0;
    for (int x = row.left(); x <= row.right(); ++x)
        onHighlight += shot.pixel(x, row.center().y()) == highlight;
    EXPECT_GT(onHighlight, row.width() / 2);
}

TEST_F(PluginDialog, TheAboutTextAndOptionsFollowTheSelectedRow) {
    install("fx_help", QStringLiteral("help.epl"));
    install("fx_menu_a", QStringLiteral("menu.epl"));
    organiser::TForm5 dialog(iniPath());
    // With no row selected, the options button stays disabled.
    EXPECT_FALSE(dialog.Button3()->isEnabled());
    dialog.ListView1()->setCurrentItem(dialog.ListView1()->topLevelItem(0));
    EXPECT_EQ(dialog.AboutText(), QStringLiteral("Shows the record it gets"));
    ASSERT_TRUE(dialog.Button3()->isEnabled());
    // Drops the log written so far, so the next check sees only what the Button3 click logged.
    takeLog();
    dialog.Button3()->click();
    EXPECT_EQ(takeLog(), (QStringList{QStringLiteral("config Record copy")}));
    dialog.ListView1()->setCurrentItem(dialog.ListView1()->topLevelItem(1));
    EXPECT_TRUE(dialog.AboutText().isEmpty());
    EXPECT_FALSE(dialog.Button3()->isEnabled());
}

TEST_F(PluginDialog, CanLoadHoldsTheTickedNamesInRowOrderAsHexBytes) {
    install("fx_menu_b", QStringLiteral("b.epl"));
    install("fx_menu_a", QStringLiteral("a.epl"));
    install("fx_russian", QStringLiteral("я.epl"));
    // Neither stale entry matches an installed file exactly (B.epl differs from b.epl in case), so
    // the dialog opens with nothing ticked.
    writeCanLoad({QStringLiteral("gone.epl"), QStringLiteral("B.epl")});
    organiser::TForm5 dialog(iniPath());
    tick(dialog, QStringLiteral("я.epl"), true);
    tick(dialog, QStringLiteral("a.epl"), true);
    // The written value replaces the stale entries with just the two ticked names, in row order,
    // as a string of hex bytes in a [Plugins] section with CR LF line ends.
    ASSERT_TRUE(dialog.SaveEnabled());
    const QByteArray ini = folder_.read(QStringLiteral("options/options.ini"));
    EXPECT_TRUE(ini.contains("[Plugins]\r\nCanLoad=612E65706C0D0AFF2E65706C0D0A\r\n")) << ini.constData();

    // Unticking every row still writes the CanLoad key, now with an empty value.
    for (const QString& name : {QStringLiteral("a.epl"), QStringLiteral("я.epl")})
        tick(dialog, name, false);
    ASSERT_TRUE(dialog.SaveEnabled());
    EXPECT_TRUE(folder_.read(QStringLiteral("options/options.ini")).contains("CanLoad=\r\n"));
}

TEST_F(PluginDialog, ClosingTheDialogPutsTheTicksIntoTheMenusAtOnce) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    install("fx_start", QStringLiteral("s.epl"));
    start();
    takeLog();
    // Queued as the answer for the next modal dialog: it ticks two plug-ins, clicks Button1, and
    // hands back whatever result that click left.
    dialogs_.nextModal([](QDialog& shown) {
        auto& dialog = static_cast<organiser::TForm5&>(shown);
        tick(dialog, QStringLiteral("a.epl"), true);
        tick(dialog, QStringLiteral("s.epl"), true);
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return dialog.result();
    });
    run("BN1");
    EXPECT_EQ(dialogs_.lastPrompt().caption, QStringLiteral("Имеющиеся плугины "));
    // Items 2 and 3 of N281 are a separator and the newly ticked plug-in's item, both added as
    // soon as the dialog closes.
    EXPECT_EQ(items("N281").mid(2, 2), (QStringList{QStringLiteral("*-"), QStringLiteral("*Menu A")}));
    // Waited for rather than checked at once, because the sound is only seen as played after some
    // delay.
    EXPECT_TRUE(testing_support::waitUntil([&] { return sound_.played().size() == 1; }));
    // A newly ticked start-up plug-in waits for the next start.
    EXPECT_TRUE(takeCalls().isEmpty());

    // This time the dialog is rejected, yet unticking a.epl still takes its item out of the menu,
    // leaving only the four standard items.
    dialogs_.nextModal([](QDialog& shown) {
        tick(static_cast<organiser::TForm5&>(shown), QStringLiteral("a.epl"), false);
        return int(QDialog::Rejected);
    });
    run("BN1");
    EXPECT_EQ(items("N281"), (QStringList{QStringLiteral("Настройки"), QStringLiteral("Плугины"),
                                          QStringLiteral("-"), QStringLiteral("Выход")}));
    restart();
    // After a restart, the start-up plug-in ticked earlier runs once.
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("execute Start null")});
}

TEST_F(PluginDialog, ANameDifferingInLetterCaseLoadsNothingAndIsDroppedWhenTheDialogCloses) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    writeCanLoad({QStringLiteral("A.epl")});
    start();
    EXPECT_TRUE(pluginItems("N281").isEmpty());
    // With no answer queued, the dialog closes unanswered; the name that matched no file is
    // dropped from CanLoad all the same.
    run("BN1"); // closed unanswered
    EXPECT_TRUE(organiser::ReadCanLoad(iniPath()).isEmpty());
}

TEST_F(PluginDialog, ACanLoadThatCannotBeWrittenIsReported) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    writeCanLoad({QStringLiteral("a.epl")});
    start();
    // A folder where the options file goes: holds for root too.
    QFile::remove(iniPath());
    // A directory now stands at the options file's path, so the write that follows the dialog
    // cannot succeed.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    run("BN1");
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts()[0].contains(QStringLiteral("options.ini")));
    // Error.log is written in CP1251, so it is decoded before the name of the failing step is
    // looked for in it.
    EXPECT_TRUE(records::fromCp1251(folder_.read(QStringLiteral("Error.log")))
                    .contains(QStringLiteral("SaveEnabled")));
}

} // namespace
