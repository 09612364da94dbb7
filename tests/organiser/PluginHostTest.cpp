// The plug-in host in the main window: what loads, what runs at start-up, where the items go,
// when they are enabled and what a click hands over.
#include "tests/organiser/PluginHostFixture.h"

#include "organiser/plugins/TPlugins.h"
#include "tests/common/ProcessMaps.h"

#include <QTreeWidget>

using testing_support::PluginHostTest;

namespace {

using PluginHost = PluginHostTest;

// The file menu with no plug-in items: the stock items, one separator and the exit item.
const QStringList FileMenu{QStringLiteral("Настройки"), QStringLiteral("Плугины"), QStringLiteral("-"),
                           QStringLiteral("Выход")};

// With the plug-in folder removed and CanLoad naming a file that is not there, no menu gains a
// plug-in item or a plug-in separator.
TEST_F(PluginHost, WithoutPluginsNoMenuGetsAnItemOrSeparator) {
    // The fixture's SetUp creates this folder, so the test deletes it before starting.
    QDir(folder_.path() + QStringLiteral("plugins")).removeRecursively();
    writeCanLoad({QStringLiteral("missing.epl")});
    start();
    EXPECT_EQ(items("N281"), FileMenu);
    EXPECT_TRUE(pluginItems("N13").isEmpty());
    EXPECT_TRUE(pluginItems("N22").isEmpty());
    EXPECT_EQ(items("N22").count(QStringLiteral("*-")), 0);
    EXPECT_EQ(items("N13").count(QStringLiteral("*-")), 0);
}

// Five plug-ins of different kinds go into three menus. Items follow the CanLoad order, and each
// menu that gets any gains one plug-in separator ahead of them.
TEST_F(PluginHost, FileItemsStandAfterPluginsAndTheOtherMenusGetOneSeparatorEach) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    install("fx_menu_b", QStringLiteral("b.epl"));
    install("fx_func", QStringLiteral("func.epl"));
    install("fx_help", QStringLiteral("help.epl"));
    install("fx_form", QStringLiteral("form.epl"));
    writeCanLoad({QStringLiteral("b.epl"), QStringLiteral("func.epl"), QStringLiteral("a.epl"),
                  QStringLiteral("help.epl"), QStringLiteral("form.epl")});
    start();
    // In the file menu the plug-in separator and items come right after "Плугины" and before the
    // stock separator and exit item. "Menu B" precedes "Menu A" because CanLoad lists b.epl first,
    // although a.epl was installed first.
    EXPECT_EQ(items("N281"),
              (QStringList{QStringLiteral("Настройки"), QStringLiteral("Плугины"), QStringLiteral("*-"),
                           QStringLiteral("*Menu B"), QStringLiteral("*Menu A"), QStringLiteral("-"),
                           QStringLiteral("Выход")}));
    const QStringList functions = items("N13");
    // Only the tail of the functions and help menus is checked: the plug-in separator followed by
    // that menu's plug-in items.
    EXPECT_EQ(functions.mid(functions.size() - 3),
              (QStringList{QStringLiteral("*-"), QStringLiteral("*Group list"), QStringLiteral("*Form")}));
    const QStringList help = items("N22");
    EXPECT_EQ(help.mid(help.size() - 2), (QStringList{QStringLiteral("*-"), QStringLiteral("*Record copy")}));
    // Only the fixture with a picture has one.
    EXPECT_FALSE(pluginItem("N281", QStringLiteral("Menu A"))->icon().isNull());
    EXPECT_TRUE(pluginItem("N281", QStringLiteral("Menu B"))->icon().isNull());
}

// ReadPluginImage is called straight on each file without starting the window; only fx_menu_a
// yields a picture.
TEST_F(PluginHost, AnImageSizeOfNothingOrBeyondAnyPictureGivesNoPicture) {
    const struct {
        const char* fixture;
        bool picture;
    } cases[] = {{"fx_menu_a", true}, {"fx_icon_huge", false}, {"fx_icon_empty", false}};
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.fixture) + QStringLiteral(".epl");
        install(c.fixture, name);
        // The file is read through PluginFolder(), so this relies on that folder being the one
        // install copies into.
        EXPECT_EQ(!organiser::ReadPluginImage(organiser::PluginFolder() + name).isNull(), c.picture)
            << c.fixture;
    }
}

// One fixture copied under two names loads twice. Both items keep the same title, and each click
// reaches its own copy.
TEST_F(PluginHost, TwoPluginsWithOneTitleGetAnItemEach) {
    install("fx_menu_a", QStringLiteral("one.epl"));
    install("fx_menu_a", QStringLiteral("two.epl"));
    writeCanLoad({QStringLiteral("one.epl"), QStringLiteral("two.epl")});
    start();
    const QList<QAction*> found = pluginItems("N281");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->text(), found[1]->text());
    // Start-up logs "info" lines, which are cleared here so only the two clicks are compared.
    takeLog();
    found[0]->trigger();
    found[1]->trigger();
    EXPECT_EQ(takeCalls(),
              (QStringList{QStringLiteral("execute Menu A null"), QStringLiteral("execute Menu A null")}));
}

// Every plug-in listed is asked for its info in CanLoad order. Of these, only "Start form" and
// "Start" are executed at start-up, each once, in that order, after all the info calls.
TEST_F(PluginHost, StartUpPluginsRunOnceInCanLoadOrder) {
    install("fx_start_form", QStringLiteral("sf.epl"));
    install("fx_start", QStringLiteral("s.epl"));
    install("fx_start_list", QStringLiteral("sl.epl"));
    install("fx_third", QStringLiteral("third.epl"));
    writeCanLoad({QStringLiteral("sf.epl"), QStringLiteral("sl.epl"), QStringLiteral("s.epl"),
                  QStringLiteral("third.epl")});
    start();
    EXPECT_EQ(takeLog(),
              (QStringList{QStringLiteral("info Start form"), QStringLiteral("info Start list"),
                           QStringLiteral("info Start"), QStringLiteral("info Third"),
                           QStringLiteral("execute Start form null"), QStringLiteral("execute Start null")}));
    // Three plug-ins land in the start-up list and one in the third list. None reaches the menu
    // list, so the file menu stays stock.
    ASSERT_EQ(form().PluginHost()->AutoStartList.size(), 3u);
    ASSERT_EQ(form().PluginHost()->ThirdList.size(), 1u);
    EXPECT_TRUE(form().PluginHost()->MenuList.empty());
    EXPECT_EQ(items("N281"), FileMenu);
}

// Fixtures with bad kinds, places or call types, with or without exports, one whose info call
// throws, and a non-library file. All load without any error shown.
TEST_F(PluginHost, ValuesOutOfRangeAndMissingExportsAreSkippedQuietly) {
    install("fx_bad_kind", QStringLiteral("kind.epl"));
    install("fx_bad_place", QStringLiteral("place.epl"));
    install("fx_far_place", QStringLiteral("far.epl"));
    install("fx_bad_call", QStringLiteral("call.epl"));
    install("fx_no_execute", QStringLiteral("noexec.epl"));
    install("fx_no_info", QStringLiteral("noinfo.epl"));
    install("fx_info_throws", QStringLiteral("infothrows.epl"));
    folder_.write(QStringLiteral("plugins/garbage.epl"), "not a library");
    writeCanLoad({QStringLiteral("kind.epl"), QStringLiteral("place.epl"), QStringLiteral("far.epl"),
                  QStringLiteral("call.epl"), QStringLiteral("noexec.epl"), QStringLiteral("noinfo.epl"),
                  QStringLiteral("infothrows.epl"), QStringLiteral("garbage.epl")});
    start();
    organiser::TPlugins& host = *form().PluginHost();
    // Although four are kept, only two items appear below, so the two with odd places get no
    // file-menu item.
    ASSERT_EQ(host.MenuList.size(), 4u); // place, far, call, noexec; the kind above 2 is not kept
    EXPECT_EQ(items("N281"),
              (QStringList{QStringLiteral("Настройки"), QStringLiteral("Плугины"), QStringLiteral("*-"),
                           QStringLiteral("*Bad call"), QStringLiteral("*No execute"), QStringLiteral("-"),
                           QStringLiteral("Выход")}));
    // Drops the start-up log so that only the two clicks count.
    takeLog();
    pluginItem("N281", QStringLiteral("Bad call"))->trigger();
    pluginItem("N281", QStringLiteral("No execute"))->trigger();
    // Neither click logs an execute call or shows an error text.
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(errorTexts().isEmpty());
}

// Each CanLoad line here is either a path, a dot entry, empty, a route through the parent folder,
// or a case variant. None of them loads anything, though a.epl sits in a subfolder and b.epl is
// installed.
TEST_F(PluginHost, LinesThatLeaveThePluginFolderAreSkipped) {
    QDir(folder_.path()).mkpath(QStringLiteral("plugins/sub"));
    install("fx_menu_a", QStringLiteral("sub/a.epl"));
    install("fx_menu_b", QStringLiteral("b.epl"));
    writeCanLoad({QStringLiteral("sub/a.epl"), QStringLiteral("sub\\a.epl"), QStringLiteral("."),
                  QStringLiteral(".."), QStringLiteral(""), QStringLiteral("../plugins/b.epl"),
                  QStringLiteral("B.epl")});
    start();
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_TRUE(form().PluginHost()->MenuList.empty());
}

// The cut falls at 1023 bytes. The filler line takes bytes 0–999 with its line end, "a.epl" takes
// 1000–1006, and the eleven y's 1007–1019. That leaves "b.epl" at 1020–1024, across the cut, so
// only Menu A loads.
TEST_F(PluginHost, ACutCanLoadValueUsesOnlyTheNamesInItsFirst1023Bytes) {
    install("fx_menu_a", QStringLiteral("a.epl"));
    install("fx_menu_b", QStringLiteral("b.epl"));
    // Names of 1000 bytes with their line end, then "a.epl" whole inside the cut, then "b.epl"
    // across it.
    const QString filler = QString(998, QLatin1Char('x'));
    writeCanLoad({filler, QStringLiteral("a.epl"), QString(11, QLatin1Char('y')), QStringLiteral("b.epl")});
    start();
    ASSERT_EQ(form().PluginHost()->MenuList.size(), 1u);
    EXPECT_EQ(form().PluginHost()->MenuList[0]->Info.PluginTitle, QStringLiteral("Menu A"));
}

// The fixture's title comes back as "Проверка", an unset about text reads as empty, and the kept
// file name is the full path in the plug-in folder.
TEST_F(PluginHost, TitlesAreDecodedFromWindows1251AndAnUnsetAboutReadsEmpty) {
    install("fx_russian", QStringLiteral("ru.epl"));
    writeCanLoad({QStringLiteral("ru.epl")});
    start();
    ASSERT_EQ(form().PluginHost()->MenuList.size(), 1u);
    const organiser::TPluginStr& info = form().PluginHost()->MenuList[0]->Info;
    EXPECT_EQ(info.PluginTitle, QStringLiteral("Проверка"));
    EXPECT_TRUE(info.PluginAbout.isEmpty());
    EXPECT_EQ(info.PluginFile, folder_.path() + QStringLiteral("plugins/ru.epl"));
    EXPECT_NE(pluginItem("N281", QStringLiteral("Проверка")), nullptr);
}

// Three items of different call types; their enabled state is read after each selection change.
TEST_F(PluginHost, ItemsAreEnabledByWhatTheirCallTypeNeeds) {
    install("fx_func", QStringLiteral("func.epl"));
    install("fx_help", QStringLiteral("help.epl"));
    install("fx_form", QStringLiteral("form.epl"));
    writeCanLoad({QStringLiteral("func.epl"), QStringLiteral("help.epl"), QStringLiteral("form.epl")});
    start();
    // Emits aboutToShow on both menus, as opening them would, then reads the three items' enabled
    // flags.
    const auto states = [&] {
        openMenu("N13");
        openMenu("N22");
        return std::tuple{pluginItem("N13", QStringLiteral("Group list"))->isEnabled(),
                          pluginItem("N22", QStringLiteral("Record copy"))->isEnabled(),
                          pluginItem("N13", QStringLiteral("Form"))->isEnabled()};
    };
    // With the root node current, neither the group-list item nor the record-copy item is enabled;
    // the form item is.
    tree().setCurrentItem(node(QStringLiteral("Книга")));
    EXPECT_EQ(states(), std::tuple(false, false, true));
    // A group without a selected row enables the group-list item; selecting row 1 enables the
    // record-copy item too.
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(-1);
    EXPECT_EQ(states(), std::tuple(true, false, true));
    form().SelectRow(1);
    EXPECT_EQ(states(), std::tuple(true, true, true));
    // The state follows the selection without the menu being opened.
    tree().setCurrentItem(node(QStringLiteral("Архив")));
    EXPECT_FALSE(pluginItem("N13", QStringLiteral("Group list"))->isEnabled());
}

// A record-copy plug-in gets the selected record, but its edits are not kept. A group-list plug-in
// gets the whole group, and the record it adds is saved.
TEST_F(PluginHost, AGroupListPluginsChangesAreSavedAndARecordCopysAreDropped) {
    install("fx_func", QStringLiteral("func.epl"));
    install("fx_help", QStringLiteral("help.epl"));
    writeCanLoad({QStringLiteral("func.epl"), QStringLiteral("help.epl")});
    start();
    openAndSelect(QStringLiteral("Друзья"), 1);
    takeLog();
    pluginItem("N22", QStringLiteral("Record copy"))->trigger();
    // Row 1 of "Друзья" is "Петров", and the group's names are unchanged after the call.
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("execute Record copy nameid=Петров")});
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")),
              (QStringList{QStringLiteral("Иванов"), QStringLiteral("Петров"), QStringLiteral("Сидоров")}));

    pluginItem("N13", QStringLiteral("Group list"))->trigger();
    // The group-list plug-in sees three records; afterwards the group holds its added record and
    // the list counts four.
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("execute Group list count=3")});
    EXPECT_TRUE(groupNames(QStringLiteral("Друзья")).contains(QStringLiteral("Added by plug-in")));
    EXPECT_EQ(form().Peoples().Count(), 4);
}

// Calling the item handler directly, bypassing the disabled menu item, with no row selected still
// makes no call.
TEST_F(PluginHost, ARecordCopyPluginNeverRunsWithoutASelectedRecord) {
    install("fx_help", QStringLiteral("help.epl"));
    writeCanLoad({QStringLiteral("help.epl")});
    start();
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(-1);
    takeLog();
    // Index 0 is the only plug-in loaded here, the record-copy one.
    form().PluginItemClick(0);
    EXPECT_TRUE(takeCalls().isEmpty());
}

// One plug-in throws at start-up and one on a click. Each exception is written to the error
// report, and each library is unloaded afterwards.
TEST_F(PluginHost, AnExceptionOfAPluginsOwnTypeIsReportedAndTheLibraryFreed) {
    install("fx_throws", QStringLiteral("throws.epl"));
    install("fx_start_throws", QStringLiteral("start_throws.epl"));
    install("fx_start", QStringLiteral("start.epl"));
    writeCanLoad(
        {QStringLiteral("start_throws.epl"), QStringLiteral("start.epl"), QStringLiteral("throws.epl")});
    start();
    // The start-up plug-in after the one that threw still ran.
    EXPECT_TRUE(takeCalls().contains(QStringLiteral("execute Start null")));
    pluginItem("N281", QStringLiteral("Throws"))->trigger();
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("execute Throws null")});
    // isMapped checks whether the file is still mapped into the test process; after a throw
    // neither library is.
    EXPECT_FALSE(testing_support::isMapped(folder_.path() + QStringLiteral("plugins/throws.epl")));
    EXPECT_FALSE(testing_support::isMapped(folder_.path() + QStringLiteral("plugins/start_throws.epl")));
    // The report file is read as Windows-1251 text and must name the fixture's failure twice, once
    // per throw.
    const QString report = records::fromCp1251(folder_.read(QStringLiteral("Errors/15.06.2026.txt")));
    EXPECT_EQ(report.count(QStringLiteral("fixture failure")), 2) << report.toStdString();
    // The window goes on working.
    openAndSelect(QStringLiteral("Друзья"), 2);
    pluginItem("N281", QStringLiteral("Throws"))->trigger();
    EXPECT_EQ(takeCalls(), QStringList{QStringLiteral("execute Throws null")});
}

} // namespace
