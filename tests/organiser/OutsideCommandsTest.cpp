// Festivue from the menu, the outside libraries (the real ones and broken stand-ins in a
// temporary program folder) and the computed dates.
#include "organiser/outside/ComputedDates.h"
#include "organiser/windows/TShowHotKeys.h"
#include "outside/OutsideLibraries.h"
#include "platform/PageView.h"
#include "platform/SharedLibrary.h"
#include "tests/organiser/MainFormFixture.h"

#include <QDate>
#include <QMenuBar>

using namespace testing_support;
using platform::PromptKind;

namespace {

class OutsideCommandsTest : public MainFormTest {
protected:
    void copyLibrary(const QString& builtName, const QString& asName) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/") + builtName, folder_.file(asName)));
    }
    // Opens the group "Друзья" holding a person, an event and another person.
    void openGroup() {
        records::TPeopleRecord anna = record(QStringLiteral("Анна {Б}"), QStringLiteral("1"));
        records::setShortText(anna.Surname, QStringLiteral("Белова"));
        anna.Birthday = records::toTDateTime(QDate(1990, 4, 1));
        records::TPeopleRecord party =
            record(QStringLiteral("Вечеринка"), QStringLiteral("2"), records::rkEvent);
        party.Birthday = records::toTDateTime(QDate(2026, 7, 1));
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
        writeGroup(QStringLiteral("Друзья"),
                   {anna, party, record(QStringLiteral("Борис"), QStringLiteral("3"))});
        start();
        clickNode(QStringLiteral("Друзья"));
    }
    void selectRecord(const QString& nameid) {
        for (int row = 0; row < form().Peoples().Count(); ++row) {
            records::TPeopleRecord rec;
            if (form().Peoples().Get(row, rec) && records::shortText(rec.nameid) == nameid)
                form().SelectRow(row);
        }
        ASSERT_GE(form().SelectedRow(), 0) << nameid.toStdString();
    }
    QString errorLog() const { return records::fromCp1251(folder_.read(QStringLiteral("Error.log"))); }
    static bool mapped(const QString& path) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(path));
    }
};

TEST(ComputedDates, EasterAndGoodFridayOfTheYears) {
    struct Case {
        int year;
        const char* easter;
        const char* goodFriday;
    };
    const Case cases[] = {
        {2018, "1.4.2018", "30.3.2018"},
        {2024, "31.3.2024", "29.3.2024"},
        {2025, "20.4.2025", "18.4.2025"},
        {2056, "2.4.2056", "31.3.2056"},
        // Past 2099 the full Gregorian rule holds: a Sunday, not the Saturday 27.3.
        {2100, "28.3.2100", "26.3.2100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(organiser::EasterDate(c.year), QString::fromLatin1(c.easter)) << c.year;
        EXPECT_EQ(organiser::GoodFridayDate(c.year), QString::fromLatin1(c.goodFriday)) << c.year;
        EXPECT_EQ(organiser::EasterSunday(c.year).dayOfWeek(), Qt::Sunday) << c.year;
    }
    EXPECT_EQ(organiser::EasterDate(2024, false), QStringLiteral("3.31.2024"));
    // The 256th day from the 1st of December: 13 August, 12 in a leap year.
    EXPECT_EQ(organiser::SysadminDay(2023), QDate(2023, 8, 13));
    EXPECT_EQ(organiser::SysadminDay(2024), QDate(2024, 8, 12));
}

TEST_F(OutsideCommandsTest, DatesMenuShowsThisYearsDates) {
    records::FixedClock in2023(QDateTime(QDate(2023, 3, 1), QTime(9, 0)));
    records::setClock(&in2023);
    start();
    const QStringList top = [&] {
        QStringList captions;
        for (QAction* action : form().menuBar()->actions())
            captions << action->text();
        return captions;
    }();
    EXPECT_EQ(top.indexOf(QStringLiteral("Даты")), top.indexOf(QStringLiteral("Функции")) + 1);
    form().ShowDay1Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Дата пасхи: 9.4.2023"));
    form().N91Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Дата страстной пятницы: 7.4.2023"));
    form().Sysadmin1Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("День Системного Администратора:13.08.2023"));
}

TEST_F(OutsideCommandsTest, FestivueStartsFromTheProgramFolderOrTheBoxSaysItIsMissing) {
    start();
    form().RunHolidayViewer();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Festivue не найден!"));
    EXPECT_EQ(dialogs_.lastPrompt().icon, platform::MessageIcon::Error);
    EXPECT_EQ(dialogs_.lastPrompt().buttons, QList<platform::DialogButton>{platform::DialogButton::Ok});
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("Error.log"))));
    EXPECT_TRUE(desktop_.calls.empty());

    folder_.write(QStringLiteral("Festivue"), "#!/bin/sh\n");
    form().findChild<QAction*>(QStringLiteral("N45"))->trigger();
    ASSERT_EQ(desktop_.calls.size(), 1u);
    EXPECT_EQ(desktop_.calls[0].action, FakeDesktop::Action::StartProgram);
    EXPECT_EQ(desktop_.calls[0].target, folder_.file(QStringLiteral("Festivue")));
    EXPECT_TRUE(desktop_.calls[0].arguments.isEmpty());
}

TEST_F(OutsideCommandsTest, BrokenOrMissingLibrariesAreReportedAndFreed) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QString message;
    };
    const Case cases[] = {
        {"missing", [] {}, QStringLiteral("Ненайдена библиотека Brevant.so")},
        {"not a library", [this] { folder_.write(QStringLiteral("Brevant.so"), "not an ELF file"); },
         QStringLiteral("Ошибка загрузки библиотеки Brevant.so")},
        {"no export", [this] { copyLibrary(QStringLiteral("Kelvarro.so"), QStringLiteral("Brevant.so")); },
         QStringLiteral("Ошибка библиотеки Brevant.so")},
    };
    start();
    for (const Case& c : cases) {
        QFile::remove(folder_.file(QStringLiteral("Brevant.so")));
        QFile::remove(folder_.file(QStringLiteral("Error.log")));
        dialogs_.clearPrompts();
        c.prepare();
        form().findChild<QAction*>(QStringLiteral("N111"))->trigger();
        EXPECT_EQ(errorTexts(), QStringList{c.message}) << c.what;
        EXPECT_TRUE(errorLog().contains(c.message)) << c.what;
        EXPECT_TRUE(errorLog().contains(QStringLiteral("N111Click"))) << c.what;
        EXPECT_FALSE(mapped(folder_.file(QStringLiteral("Brevant.so")))) << c.what;
    }
}

TEST_F(OutsideCommandsTest, UpdateCheckShowsTheInstalledVersion) {
    copyLibrary(QStringLiteral("Brevant.so"), QStringLiteral("Brevant.so"));
    copyLibrary(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    start();
    form().N111Click();
    EXPECT_EQ(dialogs_.lastPrompt().caption, QStringLiteral("Проверить обновление"));
    EXPECT_TRUE(
        dialogs_.lastPrompt().text.startsWith(QStringLiteral("Установлена версия Tovren Velmora 1.0.0.1.")));
    EXPECT_TRUE(desktop_.calls.empty());
    EXPECT_FALSE(mapped(folder_.file(QStringLiteral("Brevant.so"))));
}

TEST_F(OutsideCommandsTest, ZodiacPageIsShownThenDeleted) {
    copyLibrary(QStringLiteral("Kelvarro.so"), QStringLiteral("Kelvarro.so"));
    openGroup();
    selectRecord(QStringLiteral("Анна {Б}"));
    QString caption, text, file;
    dialogs_.nextModal([&](QDialog& dialog) {
        auto& page = static_cast<organiser::TShowHotKeys&>(dialog);
        caption = page.windowTitle();
        text = page.WebBrowser1()->toPlainText();
        file = page.WebBrowser1()->currentFile();
        EXPECT_TRUE(QFile::exists(file));
        return int(QDialog::Accepted);
    });
    form().findChild<QAction*>(QStringLiteral("N110"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Информация о знаке зодиака на: Анна {Б}"));
    EXPECT_EQ(file, records::TempFolder() + QStringLiteral("kel.html"));
    EXPECT_TRUE(text.contains(QStringLiteral("Овен"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(OutsideCommandsTest, ZodiacPageOfAnUnknownSignSaysSoAndShowsItsTextAsText) {
    auto library = platform::SharedLibrary::load(QStringLiteral(VELMORA_PROGRAM_DIR "/Kelvarro.so"));
    ASSERT_TRUE(library);
    const auto showZnak = library->function<ShowZnakFunction>("ShowZnak");
    ASSERT_TRUE(showZnak);
    showZnak(records::toCp1251(QStringLiteral("Змееносец <b>")).constData());
    const QString page = records::TempFolder() + QStringLiteral("kel.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = platform::PageView::decodePage(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Знак зодиака неизвестен")));
    EXPECT_TRUE(text.contains(QStringLiteral("Змееносец &lt;b&gt;")));
    QFile::remove(page);
}

TEST_F(OutsideCommandsTest, WordExportOfTheGroupWritesTheDocumentAndOpensIt) {
    copyLibrary(QStringLiteral("TovrenExpWord.so"), QStringLiteral("TovrenExpWord.so"));
    openGroup();
    const QString path = folder_.file(QStringLiteral("Друзья.rtf"));

    // Cancel writes nothing.
    form().findChild<QAction*>(QStringLiteral("Word1"))->trigger();
    EXPECT_EQ(dialogs_.lastPrompt().kind, PromptKind::SaveFile);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(desktop_.calls.empty());

    dialogs_.nextFileName(path);
    form().Word1Click();
    const QByteArray doc = folder_.read(QStringLiteral("Друзья.rtf"));
    EXPECT_TRUE(doc.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    const auto rtf = [](const QString& text) {
        QByteArray out;
        for (unsigned char c : records::toCp1251(text))
            out += c >= 128 ? QByteArray("\\'") + QByteArray::number(c, 16).rightJustified(2, '0')
                            : QByteArray(1, char(c));
        return out;
    };
    const qsizetype anna = doc.indexOf(rtf(QStringLiteral("Анна \\{Б\\}")));
    const qsizetype boris = doc.indexOf(rtf(QStringLiteral("Борис")));
    ASSERT_GE(anna, 0);
    ASSERT_GE(boris, 0);
    EXPECT_LT(anna, boris);
    EXPECT_FALSE(doc.contains(rtf(QStringLiteral("Вечеринка"))));
    EXPECT_EQ(desktop_.targets(FakeDesktop::Action::OpenDocument), QStringList{path});

    // The events only; a document the desktop cannot open is reported with its path and stays.
    desktop_.answer = platform::DesktopResult::Failed;
    const QString events = folder_.file(QStringLiteral("События.rtf"));
    dialogs_.nextFileName(events);
    form().Word2Click();
    EXPECT_TRUE(folder_.read(QStringLiteral("События.rtf")).contains(rtf(QStringLiteral("Вечеринка"))));
    EXPECT_FALSE(folder_.read(QStringLiteral("События.rtf")).contains(rtf(QStringLiteral("Борис"))));
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Не удалось открыть документ ") + events);
    EXPECT_FALSE(mapped(folder_.file(QStringLiteral("TovrenExpWord.so"))));
}

TEST_F(OutsideCommandsTest, WordExportOfOneRecordAsksBeforeOverwriting) {
    copyLibrary(QStringLiteral("TovrenExpWord.so"), QStringLiteral("TovrenExpWord.so"));
    openGroup();
    selectRecord(QStringLiteral("Вечеринка"));
    const QString path = folder_.file(QStringLiteral("party.rtf"));
    folder_.write(QStringLiteral("party.rtf"), "old");
    dialogs_.nextFileName(path);
    dialogs_.nextAnswer(platform::DialogButton::Ok);
    form().findChild<QAction*>(QStringLiteral("Word5"))->trigger();
    bool asked = false;
    for (const RecordedPrompt& prompt : dialogs_.prompts())
        asked = asked || prompt.text == QStringLiteral("Файл существует! Заменить новым?");
    EXPECT_TRUE(asked);
    const QByteArray doc = folder_.read(QStringLiteral("party.rtf"));
    EXPECT_TRUE(doc.contains("01.07.2026"));
    EXPECT_EQ(desktop_.targets(FakeDesktop::Action::OpenDocument), QStringList{path});
}

} // namespace
