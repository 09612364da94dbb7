// The tool bar's pictures share one size, and a disabled button draws its picture greyed.
#include "tests/organiser/MainFormFixture.h"

#include <QToolBar>
#include <QToolButton>

using testing_support::MainFormTest;

namespace {

using ToolBarLook = MainFormTest;

// Returns false at the first visible pixel whose red, green and blue differ; fully transparent
// pixels are skipped whatever their colour, and an empty image counts as grey.
bool isGrey(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)))
                return false;
        }
    return true;
}

// Checks every button on the tool bar, separators skipped, at the bar's own icon size, in both the
// normal and the disabled mode.
TEST_F(ToolBarLook, PicturesShareOneSizeAndGreyWhenDisabled) {
    start();
    auto* bar = form().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(bar, nullptr);
    const QSize size = bar->iconSize();
    int checked = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        const QString name = bar->widgetForAction(action)->objectName();
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        const QImage normal = icon.pixmap(size, QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(size, QIcon::Disabled).toImage();
        EXPECT_EQ(normal.size(), size) << name.toStdString();
        EXPECT_EQ(disabled.size(), size) << name.toStdString();
        // The disabled picture must be a different image, not just the normal one again.
        EXPECT_NE(normal, disabled) << name.toStdString();
        EXPECT_TRUE(isGrey(disabled)) << name.toStdString();
        ++checked;
    }
    // At least ten buttons must have been checked, so an empty or icon-less bar cannot pass.
    EXPECT_GE(checked, 10);
}

} // namespace
