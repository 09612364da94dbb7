// At 80 % of its design (an 800-pixel screen) the main window shows all six detail tabs at once,
// on several rows, each one reachable by a click.
#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "views/RecordPages.h"
#include "views/TabRows.h"

#include <QScrollArea>
#include <QTabWidget>

using testing_support::RecordCommandsTest;

namespace {

using DetailTabs = RecordCommandsTest;

TEST_F(DetailTabs, AllSixTabsAreInSightAndReachableAtEightyPercent) {
    // start() must come before form(); the size check fixes the scaled layout that the later
    // positions depend on.
    start();
    ASSERT_EQ(form().size(), QSize(720, 512));
    // Opens the group and selects row 0, so the detail view has a record to show; the short wait
    // lets the layout settle.
    openAndSelect(QStringLiteral("Друзья"), 0);
    QTest::qWait(20);
    views::RecordPages* pages = form().DetailView()->pages();
    views::TabRows* tabs = pages->tabRows();
    ASSERT_NE(tabs, nullptr);
    auto* scroll = form().findChild<QScrollArea*>(QStringLiteral("DetailScrollArea"));
    // The scroll area's viewport in global coordinates; a tab fully inside it can be seen without
    // scrolling.
    const QRect inSight(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
    // For each page: the tab is visible, lies wholly in sight, carries the page caption, and
    // clicking it selects that page and checks the tab.
    for (int page = 0; page < views::RecordPages::PageCount; ++page) {
        QToolButton* tab = tabs->button(page);
        ASSERT_NE(tab, nullptr);
        EXPECT_TRUE(tab->isVisible()) << page;
        const QRect rect(tab->mapToGlobal(QPoint(0, 0)), tab->size());
        EXPECT_TRUE(inSight.contains(rect)) << page;
        EXPECT_EQ(tab->text(), pages->pageCaption(page));
        QTest::mouseClick(tab, Qt::LeftButton);
        EXPECT_EQ(pages->pageControl()->currentIndex(), page);
        EXPECT_TRUE(tab->isChecked());
    }
    // The tabs take more than one row there.
    EXPECT_GT(tabs->button(views::RecordPages::CommentPage)->y(),
              tabs->button(views::RecordPages::NamePage)->y());
}

// The group is written before start(), so the form finds the text record when it loads.
TEST_F(DetailTabs, ATextRecordShowsOnlyItsOneTab) {
    writeGroup(QStringLiteral("Старое"),
               {record(QStringLiteral("Заметка"), QStringLiteral("2"), records::rkText)});
    start();
    openAndSelect(QStringLiteral("Старое"), 0);
    views::RecordPages* pages = form().DetailView()->pages();
    // Only the comment page's tab stays visible for a text record; every other tab is hidden.
    for (int page = 0; page < views::RecordPages::PageCount; ++page)
        EXPECT_EQ(pages->tabRows()->button(page)->isVisible(), page == views::RecordPages::CommentPage)
            << page;
    EXPECT_EQ(pages->tabRows()->button(views::RecordPages::CommentPage)->text(), QStringLiteral("Текст"));
}

} // namespace
