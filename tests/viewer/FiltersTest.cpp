// The day row, the kind buttons, the markers, the navigation and the countdown list's button,
// and the settings kept for them.
#include "FestivueFolder.h"
#include "tests/common/WriterlessFifo.h"

#include <QDir>
#include <QFileInfo>
#include <QSplitterHandle>

using namespace testing_support;

namespace {

// Adds to the FestivueFolder fixture two readers of the form's button and marker state, found by
// object name, and the display names of the four hits the fixture's data yields.
class FiltersTest : public FestivueFolder {
protected:
    // The pressed filter buttons of the day row and the past and future pair.
    static QStringList pressed(const QWidget& form) {
        // Names are gathered in a fixed order, ToolButton1 to ToolButton16 and then SpeedButton3
        // and SpeedButton4, so expected lists must be written in that order; an empty list means
        // no filter button is pressed.
        QStringList names;
        for (int n = 1; n <= 16; ++n) {
            const QByteArray name = "ToolButton" + QByteArray::number(n);
            if (child(form, name.constData())->isChecked())
                names << QString::fromLatin1(name);
        }
        for (const char* name : {"SpeedButton3", "SpeedButton4"})
            if (child(form, name)->isChecked())
                names << QString::fromLatin1(name);
        return names;
    }

    // Uses isHidden rather than isVisible, so the answer depends only on each marker's own state
    // and stays the same when the form is started hidden.
    static QStringList visibleMarkers(const QWidget& form) {
        QStringList names;
        for (int n = 1; n <= 16; ++n) {
            // Label5 is never reported, whatever its state.
            if (n == 5)
                continue;
            const QByteArray name = "Label" + QByteArray::number(n);
            if (!child<QLabel>(form, name.constData())->isHidden())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    const QString anna = u8("Анна Смирнова");
    const QString vera = u8("Вера Козлова");
    const QString gleb = u8("Глеб Орлов");
    const QString city = u8("День города");
};

// With today's hit on day 0, ToolButton8 is the pressed one and the list holds only that hit.
TEST_F(FiltersTest, StartShowsTodayWithDayButtonsAndMarkersOfTheDaysWithHits) {
    const auto form = start();
    EXPECT_EQ(pressed(*form), QStringList{"ToolButton8"});
    EXPECT_EQ(hitNames(*form), QStringList{city});
    // Days -3, 0, 1 and 3 have hits.
    QStringList enabled;
    for (int n = 1; n <= 16; ++n) {
        const QByteArray name = "ToolButton" + QByteArray::number(n);
        if (child(*form, name.constData())->isEnabled())
            enabled << QString::fromLatin1(name);
    }
    // Button n stands for day n - 8 here: hits on days -3, 0, 1 and 3 enable ToolButton5, 8, 9 and
    // 11, and ToolButton16 is enabled as well.
    EXPECT_EQ(enabled,
              QStringList({"ToolButton5", "ToolButton8", "ToolButton9", "ToolButton11", "ToolButton16"}));
    // Each marker seen here is numbered one above the day button of its hit: ToolButton5 with
    // Label6, 8 with 9, 9 with 10 and 11 with 12.
    EXPECT_EQ(visibleMarkers(*form), QStringList({"Label6", "Label9", "Label10", "Label12"}));
    EXPECT_TRUE(child(*form, "SpeedButton3")->isEnabled());
    EXPECT_TRUE(child(*form, "SpeedButton4")->isEnabled());
    // The two kind buttons and the countdown button all start pressed.
    for (const char* name : {"SpeedButton5", "SpeedButton6", "SpeedButton7"})
        EXPECT_TRUE(child(*form, name)->isChecked()) << name;
    // The row's picture is the hit's kind.
    const auto* row = child<QTreeWidget>(*form, "ListView1")->topLevelItem(0);
    EXPECT_EQ(row->data(0, viewer::TForm20::ImageIndexRole).toInt(), 1);
    // Columns 1 to 3 hold the hit's text, its group and its record number as text.
    EXPECT_EQ(row->text(1), u8("Сегодня, праздник"));
    EXPECT_EQ(row->text(2), u8("Праздники"));
    EXPECT_EQ(row->text(3), "20");
}

TEST_F(FiltersTest, EachClickLeavesOnlyItsButtonPressedAndShowsItsDays) {
    const auto form = start();
    // Each step names the button to click, the filter buttons expected pressed after it and the
    // hit names then listed. SpeedButton3 gives the past hit (gleb), SpeedButton4 the future ones,
    // and ToolButton16 all four.
    const struct {
        const char* button;
        QStringList pressed;
        QStringList rows;
    } steps[] = {
        {"ToolButton9", {"ToolButton9"}, {anna}},
        {"SpeedButton3", {"SpeedButton3"}, {gleb}},
        {"SpeedButton3", {"SpeedButton3"}, {gleb}}, // the pair's button stays pressed
        {"SpeedButton4", {"SpeedButton4"}, {anna, vera}},
        {"ToolButton5", {"ToolButton5"}, {gleb}},
        {"ToolButton16", {"ToolButton16"}, {anna, vera, gleb, city}},
        {"ToolButton8", {"ToolButton8"}, {city}},
        {"ToolButton8", {"ToolButton8"}, {city}}, // "Сегодня" stays pressed
        {"ToolButton11", {"ToolButton11"}, {vera}},
        {"ToolButton11", {}, {vera}}, // a second click releases it and still shows its day
        {"SpeedButton5", {}, {vera}}, // no filter button pressed: the list stays as it is
    };
    // All steps run on one form, so each starts from the state the previous step left. For
    // example, the second ToolButton11 click finds it pressed, releases it, and vera stays listed.
    for (const auto& step : steps) {
        click(*form, step.button);
        EXPECT_EQ(pressed(*form), step.pressed) << step.button;
        EXPECT_EQ(hitNames(*form), step.rows) << step.button;
    }
}

TEST_F(FiltersTest, KindButtonsTakeRowsAwayAndBringThemBackInScanOrder) {
    const auto form = start();
    // Pressing ToolButton16 first makes all four hits candidates, so only the kind buttons take
    // rows away.
    click(*form, "ToolButton16");
    click(*form, "SpeedButton6");
    EXPECT_EQ(hitNames(*form), QStringList({anna, vera, gleb}));
    // SpeedButton6 takes away the event row, and ShownKinds reports that only the person kind is
    // left.
    EXPECT_EQ(form->ShownKinds(), QSet<int>{viewer::hkPerson});
    click(*form, "SpeedButton5");
    EXPECT_EQ(hitNames(*form), QStringList());
    click(*form, "SpeedButton6");
    EXPECT_EQ(hitNames(*form), QStringList{city});
    // The persons come back ahead of city although city came back first: rows are listed in scan
    // order, not in the order of the clicks.
    click(*form, "SpeedButton5");
    EXPECT_EQ(hitNames(*form), QStringList({anna, vera, gleb, city}));
}

// Today is moved to a day that holds no hit, yet the FindFind counter still reads 4 and
// ToolButton16 stays usable.
TEST_F(FiltersTest, NoHitTodayLeavesTodayPressedButDisabledAndTheListEmpty) {
    setToday(QDate(2026, 6, 20));
    const auto form = start();
    EXPECT_EQ(hitNames(*form), QStringList());
    EXPECT_TRUE(child(*form, "ToolButton8")->isChecked());
    EXPECT_FALSE(child(*form, "ToolButton8")->isEnabled());
    EXPECT_EQ(counter(*form, "FindFind"), "4");
    EXPECT_TRUE(child(*form, "ToolButton16")->isEnabled());
}

TEST_F(FiltersTest, WithoutPastHitsThePastButtonIsDisabled) {
    // Emptying this group removes the only past hit, day -3, so the past button, its day button
    // ToolButton5 and marker Label6 all go. The future button stays enabled.
    writeGroup("Работа", {});
    const auto form = start();
    EXPECT_FALSE(child(*form, "SpeedButton3")->isEnabled());
    EXPECT_TRUE(child(*form, "SpeedButton4")->isEnabled());
    EXPECT_FALSE(child(*form, "ToolButton5")->isEnabled());
    EXPECT_EQ(visibleMarkers(*form), QStringList({"Label9", "Label10", "Label12"}));
}

TEST_F(FiltersTest, HidingTheNavigationListsEverythingAndShowingItBringsTheMarkersBack) {
    const auto form = start();
    auto* navigation = child<QWidget>(*form, "ToolButton18");
    // ToolButton18 hides the navigation. Its ImageIndex property becomes 1, the markers vanish,
    // and the list falls back to all hits with ToolButton16 pressed.
    click(*form, "ToolButton18");
    EXPECT_FALSE(form->navigationShown());
    EXPECT_EQ(navigation->property("ImageIndex").toInt(), 1);
    for (const char* name : {"ToolBar1", "Shape1", "Bevel1"})
        EXPECT_TRUE(child<QWidget>(*form, name)->isHidden()) << name;
    EXPECT_EQ(visibleMarkers(*form), QStringList());
    EXPECT_EQ(pressed(*form), QStringList{"ToolButton16"});
    EXPECT_EQ(hitNames(*form), QStringList({anna, vera, gleb, city}));

    // A scan while it is hidden lights no marker but remembers them.
    writeGroup("Праздники", {});
    // SpeedButton1 scans again after the holiday group is emptied. When the navigation comes back,
    // only Label9, the marker of day 0, is missing from the earlier set.
    click(*form, "SpeedButton1");
    EXPECT_EQ(visibleMarkers(*form), QStringList());
    click(*form, "ToolButton18");
    EXPECT_EQ(navigation->property("ImageIndex").toInt(), 0);
    EXPECT_FALSE(child<QWidget>(*form, "ToolBar1")->isHidden());
    EXPECT_EQ(visibleMarkers(*form), QStringList({"Label6", "Label10", "Label12"}));
    EXPECT_EQ(pressed(*form), QStringList{"ToolButton16"});
}

// Each click acts on ListView2 and Splitter1 together, so neither is ever left showing without the
// other.
TEST_F(FiltersTest, CountdownButtonFlipsTheListAndItsSplitter) {
    const auto form = start();
    auto* list = child<QWidget>(*form, "ListView2");
    auto* splitter = child<QWidget>(*form, "Splitter1");
    click(*form, "SpeedButton7");
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(splitter->isHidden());
    click(*form, "SpeedButton7");
    EXPECT_FALSE(list->isHidden());
    EXPECT_FALSE(splitter->isHidden());
}

TEST_F(FiltersTest, StoredSettingsApplyAtStartAndTheEndWritesThemBack) {
    // The stored widths include a hexadecimal value, 0x40, which becomes 64. Column 1 has no key
    // and keeps 200. Navigation=0 and HowMuch=0 start with the markers hidden and the countdown
    // list off, and BinShow is a key the form does not set.
    writeOptions("[Jubilane]\r\n0ColWidth=150\r\n2ColWidth=0x40\r\n[Show]\r\nNavigation=0\r\n"
                 "[View]\r\nHowMuch=0\r\n[Misc]\r\nBinShow=1\r\n");
    {
        const auto form = start();
        const auto* hits = child<QTreeWidget>(*form, "ListView1");
        EXPECT_EQ(hits->columnWidth(0), 150);
        EXPECT_EQ(hits->columnWidth(1), 200);
        EXPECT_EQ(hits->columnWidth(2), 64);
        EXPECT_FALSE(form->navigationShown());
        EXPECT_EQ(hitNames(*form), QStringList({anna, vera, gleb, city}));
        EXPECT_EQ(visibleMarkers(*form), QStringList());
        EXPECT_TRUE(child<QWidget>(*form, "ListView2")->isHidden());
        EXPECT_FALSE(child(*form, "SpeedButton7")->isChecked());
        // Showing the navigation brings back the markers that the hidden start had remembered.
        click(*form, "ToolButton18");
        EXPECT_EQ(visibleMarkers(*form), QStringList({"Label6", "Label9", "Label10", "Label12"}));
    }
    // Read only after the scope above has destroyed the form, since its settings are written at
    // its end. Navigation is back on because of the click, HowMuch stays off, and BinShow
    // survives.
    const records::Settings settings(folder.options() + QStringLiteral("options.ini"));
    EXPECT_EQ(settings.read(records::keys::JubilaneColWidth[0], 0), 150);
    EXPECT_EQ(settings.read(records::keys::JubilaneColWidth[2], 0), 64);
    EXPECT_TRUE(settings.read(records::keys::Navigation));
    EXPECT_FALSE(settings.read(records::keys::HowMuch));
    EXPECT_TRUE(settings.read(records::keys::BinShow)) << "other keys are kept";
}

TEST_F(FiltersTest, WithoutOptionsTheDefaultsApplyAndTheEndCreatesTheFile) {
    // Destroying the form at once is enough to create the file, with column 1 at 200 and both
    // flags on.
    start().reset();
    const records::Settings settings(folder.options() + QStringLiteral("options.ini"));
    EXPECT_EQ(settings.read(records::keys::JubilaneColWidth[1], 0), 200);
    EXPECT_TRUE(settings.read(records::keys::Navigation));
    EXPECT_TRUE(settings.read(records::keys::HowMuch));
}

// Whatever options.ini held, the end leaves the bytes that writing its keys one by one, in the
// order the window keeps them, would leave.
TEST_F(FiltersTest, TheEndLeavesOptionsAsWritingTheKeysOneByOneWould) {
    const QString path = folder.options() + QStringLiteral("options.ini");
    // Each entry is the content options.ini starts with, or nullptr for no file. Both paths of the
    // loop begin from the same start, so any difference in bytes comes from how the keys were
    // written.
    const char* starts[] = {
        nullptr,
        "",
        "[Misc]\r\nBinShow=1\r\n",
        // Sections and keys in other letter case, another program's keys between, no line end at the end.
        "[jubilane]\r\n1colwidth=90\r\n[Misc]\r\nBinShow=1\r\n[VIEW]\r\nhowmuch=0\r\n[Fonts]"
        "\r\nControlFontSize=9",
        // A key twice, a blank line and a comment, a section the window does not write.
        "; "
        "kept\r\n[Show]\r\nNavigation=0\r\n\r\n[Jubilane]\r\n2ColWidth=7\r\n0ColWidth=5\r\n0ColWidth=6\r\n["
        "Utils]\r\n",
    };
    for (const char* start : starts) {
        SCOPED_TRACE(start ? start : "no file");
        // Removing the file first makes every start, nullptr included, begin from exactly the
        // given bytes.
        const auto writeStart = [&] {
            QFile::remove(path);
            if (start)
                writeOptions(start);
        };
        writeStart();
        std::array<int, 3> widths{};
        bool navigation = false;
        bool countdown = false;
        {
            // Needs this->, because the loop variable named start hides the fixture's start
            // method.
            const auto form = this->start();
            auto* hits = child<QTreeWidget>(*form, "ListView1");
            // The width change and the two clicks make every written value differ from a default,
            // so a key that was skipped would show.
            hits->setColumnWidth(1, 123);
            click(*form, "ToolButton18");
            click(*form, "SpeedButton7");
            for (int n = 0; n < 3; ++n)
                widths[std::size_t(n)] = hits->columnWidth(n);
            // Captured before the scope ends, because the form's end writes exactly these values.
            navigation = form->navigationShown();
            countdown = child(*form, "SpeedButton7")->isChecked();
        }
        const QByteArray written = folder.read(QStringLiteral("options/options.ini"));

        // Puts the same start back before the keys are written one at a time with Settings::write.
        writeStart();
        const records::Settings settings(path);
        for (int n = 0; n < 3; ++n)
            ASSERT_TRUE(
                settings.write(records::keys::JubilaneColWidth[std::size_t(n)], widths[std::size_t(n)]));
        ASSERT_TRUE(settings.write(records::keys::Navigation, navigation));
        // HowMuch takes the countdown button's checked state, just as HowMuch=0 left that button
        // unchecked at start.
        ASSERT_TRUE(settings.write(records::keys::HowMuch, countdown));
        EXPECT_EQ(written, folder.read(QStringLiteral("options/options.ini")));
    }
}

// The keys go in one change of the file: when it cannot be made, none of them is written and the
// user is told.
TEST_F(FiltersTest, AnEndThatCannotWriteLeavesOptionsWholeAndSaysSo) {
    const QByteArray before = "[Jubilane]\r\n0ColWidth=150\r\n[Misc]\r\nBinShow=1\r\n";
    writeOptions(before.constData());
    {
        const auto form = start();
        child<QTreeWidget>(*form, "ListView1")->setColumnWidth(0, 99);
        // The width and navigation changes give the form's end something new to write.
        click(*form, "ToolButton18");
        // Whoever runs the test, a file cannot be written into a folder that is gone.
        ASSERT_TRUE(
            QDir().rename(folder.file(QStringLiteral("options")), folder.file(QStringLiteral("away"))));
    }
    // The moved folder still holds the original bytes, so neither the width of 99 nor the
    // navigation change reached it.
    EXPECT_EQ(folder.read(QStringLiteral("away/options.ini")), before);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("options"))));
    // Exactly one box reports the failure, so the failed write is not retried with a second box.
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.lastPrompt().caption, u8("Ошибка"));
    EXPECT_TRUE(dialogs.lastPrompt().text.startsWith(QStringLiteral("Unable to write to ")));
}

// A hidden start that ends with nothing to remind of shows no window, so nobody could click a
// box: the failure goes to "Error.log" alone, and the options stay as they were.
TEST_F(FiltersTest, AHiddenStartThatEndsLogsAFailedWriteWithoutABox) {
    const QString options = folder.file(QStringLiteral("options/options.ini"));
    QFile::remove(options);
    // A FIFO with no writer takes the place of options.ini, so the form's end cannot write the
    // settings file there.
    ASSERT_TRUE(testing_support::makeFifo(options));
    setToday(QDate(2026, 6, 20)); // nothing falls on it
    {
        // #CLOSEONZERO with #NOSHOW, on a day without hits, makes the program end inside start.
        const auto form = start({QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
        ASSERT_TRUE(form->programEnded());
    }
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    // The log is decoded from CP1251 before the message with the full path is looked for.
    const QString log = records::fromCp1251(folder.read(QStringLiteral("Error.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error Text : Unable to write to ") + options))
        << log.toStdString();
    // The FIFO is still in place: the failed write did not swap in a regular file.
    EXPECT_FALSE(QFileInfo(options).isFile());
}

} // namespace
