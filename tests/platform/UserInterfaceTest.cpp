// Qt's own texts come in Russian whatever the user's locale: calendars, the colour dialog, the
// fields' context menu.
#include "platform/UserInterface.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFileIconProvider>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// True as soon as one character belongs to the Cyrillic script. Text that is only digits, spaces
// or Latin gives false.
bool hasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

TEST(UserInterface, CalendarsShowRussianMonthsAndDays) {
    // Called with an empty argument. The test expects the default locale to be Russian afterwards.
    platform::PrepareUserInterface(QString());
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    QCalendarWidget calendar;
    // A December date, so the month button must read "декабрь" in any letter case.
    calendar.setSelectedDate(QDate(2024, 12, 5));
    calendar.show();
    auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text().toLower(), QStringLiteral("декабрь"));
    // Day 1 is Monday, whose short Russian name is "пн". The check below expects the week to start
    // on Monday too.
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("пн"));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
}

TEST(UserInterface, TheColourDialogAndTheFieldMenuSpeakRussian) {
    platform::PrepareUserInterface(QString());
    QColorDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Выбор цвета"));
    // "OK" is the same word in Russian.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        // Buttons without text, and "OK", are not checked.
        if (!button->text().isEmpty() && button->text() != QLatin1String("OK")) {
            EXPECT_TRUE(hasCyrillic(button->text())) << button->text().toStdString();
        }
    }

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    // An empty menu would let the loop below pass without checking anything.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(hasCyrillic(text)) << text.toStdString();
}

TEST(UserInterface, TheFileDialogsNameAFolderInRussian) {
    platform::PrepareUserInterface(QString());
    QFileIconProvider provider;
    // The temporary directory must be described as a folder, and the root as a drive.
    EXPECT_EQ(provider.type(QFileInfo(QDir::tempPath())), QStringLiteral("Папка"));
    EXPECT_EQ(provider.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Диск"));
}

} // namespace

namespace {

// The test programs make their application as the programs do, with the Russian system locale.
TEST(UserInterface, TheFileDialogsDatesAndSizesAreRussian) {
    EXPECT_EQ(QLocale::system().language(), QLocale::Russian);
    // The short Russian date form is day.month.year with dots.
    EXPECT_EQ(QLocale::system().toString(QDate(2026, 12, 17), QLocale::ShortFormat), QStringLiteral("17.12.2026"));
    // 4120 / 1024 ≈ 4.02. The Russian locale writes a comma as the decimal separator, hence "4,02"
    // before the unit.
    EXPECT_TRUE(QLocale::system().formattedDataSize(4120).startsWith(QStringLiteral("4,02")));
}

TEST(UserInterface, TheBorrowedLocaleGoesBackToTheUsers) {
    // The value and whether the variable is set are kept apart, because set-to-empty and unset
    // both read as an empty value.
    const QByteArray before = qgetenv("LC_ALL");
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    {
        platform::RussianSystemLocale russian;
        EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("ru_RU.UTF-8"));
        // Restoring must bring back the exact earlier state, unset included.
        russian.restore();
        EXPECT_EQ(qEnvironmentVariableIsSet("LC_ALL"), wasSet);
        EXPECT_EQ(qgetenv("LC_ALL"), before);
    }
    // The destructor running after an explicit restore must leave the user's value as it is.
    EXPECT_EQ(qgetenv("LC_ALL"), before);
}

} // namespace
