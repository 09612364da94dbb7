// The masked input box: measured from its font as the classic input box is, '*' for every
// typed character, and the one the dialog layer shows for masked requests.
#include "platform/PasswordBox.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// x is the average width of the 52 Latin letters and y is the font height. Layout values are
// dialog units scaled by x/4 across and y/8 down; for example, a width of 180 units with x = 7 is
// 315 pixels.
TEST(PasswordBox, ItsMeasuresFollowTheFontAndItShowsStars) {
    platform::PasswordBox box(QStringLiteral("Вход"), QStringLiteral("Введите пароль"), QStringLiteral("abc"));
    const QFontMetrics metrics(box.font());
    const int x = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int y = metrics.height();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Вход"));
    EXPECT_EQ(box.width(), 180 * x / 4);
    EXPECT_EQ(box.label()->pos(), QPoint(8 * x / 4, 8 * y / 8));
    EXPECT_LE(box.label()->width(), 164 * x / 4);
    // The edit sits 6 pixels below the label's bottom and is as wide as the label's limit.
    EXPECT_EQ(box.edit()->geometry(),
              QRect(8 * x / 4, box.label()->geometry().bottom() + 6, 164 * x / 4, box.edit()->height()));
    EXPECT_EQ(box.edit()->maxLength(), 255);
    const QRect ok = box.okButton()->geometry();
    EXPECT_EQ(ok, QRect(38 * x / 4, box.edit()->geometry().bottom() + 16, 50 * x / 4, 14 * y / 8));
    EXPECT_EQ(box.cancelButton()->geometry(), ok.translated(92 * x / 4 - 38 * x / 4, 0));
    EXPECT_EQ(box.cancelButton()->text(), QStringLiteral("Отмена"));
    EXPECT_TRUE(box.okButton()->isDefault());
    // The height is the OK button's bottom plus one, plus a 13-pixel margin.
    EXPECT_EQ(box.height(), ok.bottom() + 1 + 13);
    box.show();
    // The initial text is selected and masked once the box is shown.
    EXPECT_EQ(box.edit()->selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(box.edit()->displayText(), QStringLiteral("***"));
}

// The real layer, answered by typing into whatever box it shows.
class RealDialogs : public platform::QtDialogs {
public:
    using platform::QtDialogs::showInputBox;
};

TEST(PasswordBox, MaskedRequestsOfTheLayerGetIt) {
    RealDialogs dialogs;
    QString seen;
    QTimer poll;
    // showInputBox blocks until the box is answered while still running events, so this timer
    // finds the visible PasswordBox every 20 ms and types into it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<platform::PasswordBox*>(window);
            if (!box || !box->isVisible())
                continue;
            // Stopped first, so that a later tick does not type into the box again.
            poll.stop();
            QTest::keyClicks(box->edit(), QStringLiteral("tajna"));
            // Read before OK, while the box still holds what was typed.
            seen = box->edit()->displayText();
            box->okButton()->click();
        }
    });
    poll.start(20);
    const std::optional<QString> typed = dialogs.showInputBox(
        nullptr, {QStringLiteral("Вход"), QStringLiteral("Введите пароль"), QString(), true});
    EXPECT_EQ(typed, QStringLiteral("tajna"));
    EXPECT_EQ(seen, QStringLiteral("*****"));
}

} // namespace
