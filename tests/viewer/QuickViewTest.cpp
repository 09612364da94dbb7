// The quick view: which record it finds, its two layouts, and how it closes.
#include "FestivueFolder.h"

#include "viewer/TForm1.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace testing_support;

namespace {

class QuickViewTest : public FestivueFolder {
protected:
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static QList<viewer::TForm1*> openViews() {
        QList<viewer::TForm1*> views;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<viewer::TForm1*>(window); view && view->isVisible())
                views << view;
        return views;
    }
};

TEST_F(QuickViewTest, FindsTheRecordByItsNumberAndTakesTheLayoutOfItsKind) {
    const struct {
        const char* group;
        const char* number;
        QSize size;
    } cases[] = {{"Друзья", "12", {616, 523}}, {"Праздники", "20", {350, 200}}};
    for (const auto& c : cases) {
        QPointer<viewer::TForm1> view = viewer::TForm1::Open(u8(c.group), QString::fromLatin1(c.number));
        ASSERT_NE(view, nullptr) << c.number;
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(view->windowTitle(), "Quick viewing record");
        EXPECT_EQ(view->size(), c.size) << c.number;
        view->close();
        flushDeletes();
        EXPECT_TRUE(view.isNull()) << "freed when it closes";
    }
}

TEST_F(QuickViewTest, ShowsNothingForANumberTheGroupDoesNotHold) {
    const char* numbers[] = {"", "99", "012", " 12"};
    for (const char* number : numbers)
        EXPECT_EQ(viewer::TForm1::Open(u8("Друзья"), QString::fromLatin1(number)), nullptr) << number;
    EXPECT_EQ(viewer::TForm1::Open(u8("Нет такой"), QStringLiteral("12")), nullptr);
    EXPECT_TRUE(openViews().isEmpty());
}

TEST_F(QuickViewTest, DoubleClickOnAHitOpensItAndAHitWithoutNumberShowsNothing) {
    const auto form = start({});
    click(*form, "ToolButton16");
    auto* list = child<QTreeWidget>(*form, "ListView1");
    list->setCurrentItem(list->topLevelItem(2)); // Глеб Орлов: no record number
    form->N1Click();
    EXPECT_TRUE(openViews().isEmpty());
    list->setCurrentItem(list->topLevelItem(0));
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    ASSERT_EQ(openViews().size(), 1);
    form->close();
    flushDeletes();
    EXPECT_TRUE(openViews().isEmpty()) << "closing Festivue closes its quick view";
}

TEST_F(QuickViewTest, EscapeAndTheLossOfActivationCloseIt) {
    const auto form = start({});
    QPointer<viewer::TForm1> view = viewer::TForm1::Open(u8("Друзья"), QStringLiteral("12"));
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(view.isNull());

    view = viewer::TForm1::Open(u8("Друзья"), QStringLiteral("12"));
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    QTRY_VERIFY(view && view->isActiveWindow());
    form->activateWindow();
    QTRY_VERIFY(view.isNull());
}

} // namespace
