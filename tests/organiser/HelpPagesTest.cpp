// The help menu: the about box, the credits, the hot-key page, the manual and the history page,
// the settings files and the maker's addresses.
#include "organiser/help/HotKeysPage.h"
#include "organiser/help/TForm3.h"
#include "organiser/windows/TShowHotKeys.h"
#include "platform/PageView.h"
#include "tests/organiser/MainFormFixture.h"

#include <QFrame>
#include <QLabel>

using namespace testing_support;

namespace {

// The pages and boxes here are modal windows, so their content is read in callbacks scripted on
// the fake dialogs.
class HelpPagesTest : public MainFormTest {
protected:
    // What the page window shows when the next modal window is one: its caption and text.
    struct Shown {
        QString caption;
        QString text;
        QString file;
    };
    // The next modal window is taken to be a TShowHotKeys. Its title, plain text and loaded file
    // go into a fresh record kept in lastShown_, and the window is accepted. Each call scripts one
    // window only, so it must precede each page-opening click.
    void showNextPage() {
        auto shown = std::make_shared<Shown>();
        dialogs_.nextModal([shown](QDialog& dialog) {
            auto& page = static_cast<organiser::TShowHotKeys&>(dialog);
            shown->caption = page.windowTitle();
            shown->text = page.WebBrowser1()->toPlainText();
            shown->file = page.WebBrowser1()->currentFile();
            return int(QDialog::Accepted);
        });
        lastShown_ = shown;
    }
    std::shared_ptr<Shown> lastShown_;
};

// The page as the Windows program wrote it, the line numbers as the page has them.
QByteArray expectedHotKeysPage(const char* trayKey, const char* dirKey) {
    // The expected page is built in cp1251 bytes. "Ctrl" in most lines starts with a Cyrillic С,
    // so those lines join cp1251 "С" to ASCII "trl". The Del, plugin and settings lines use a
    // Latin C.
    const auto cp = [](const char* utf8) { return records::toCp1251(QString::fromUtf8(utf8)); };
    const QByteArray cyrillicC = cp("С");
    QByteArray page;
    page += cp("<html><head><Title>Горячие клавиши</Title></head><body><pre><center><h2>Горячие клавиши в "
               "Tovren Velmora 1.0</h2></center>") +
            "\n\r\r\n";
    page += cp("<b>Перемещение между закладками</b>: 4 и 6 в цифровом блоке клавиатуры.\r\n");
    page += cp("<b>Отправить\\вернуть в(из) трэй(я)</b> : F") + trayKey + "\r\n";
    page += cp("<b>Спрятать\\вернуть панель навигаций </b>: F") + dirKey + "\r\n";
    page += cp("<b>Добавить группу </b>: ") + cyrillicC + "trl + A.\r\n";
    page += cp("<b>Добавить запись </b>: ") + cyrillicC + "trl + Z.\r\n";
    page += cp("<b>Изменить запись </b>: F2.\r\n");
    page += cp("<b>Удалить запись </b>:Ctrl + Del.\r\n");
    page += cp("<b>Сохранить запись в файл </b>: ") + cyrillicC + "trl + S.\r\n";
    page += cp("<b>Добавить запись из файла </b>: ") + cyrillicC + "trl + L\r\n";
    page += cp("<b>Послать E-mail по заданному в записи адресу </b>: ") + cyrillicC + "trl + E\r\n";
    page += cp("<b>Зайти на строничку по адресу заданному в записи </b>: ") + cyrillicC + "trl + W.\r\n";
    page += cp("<b>Печать адреса заданного в записи </b>: ") + cyrillicC + "trl + D\r\n";
    page += cp("<b>Печать списка телефонов заданных в записи </b>: ") + cyrillicC + "trl + T\r\n";
    page += cp("<b>Печать комментария к записи</b>: ") + cyrillicC + "trl + Alt + C\r\n";
    page += cp("<b>Быстрый переход в строку поиска </b>: F3.\r\n");
    page += "<b>" + cp("Плугины") + " </b>: Ctrl + F11.\r\n";
    page += "<b>" + cp("Настройки") + " </b>: Ctrl + F12.\r\n";
    page += "<body></html>\r\n";
    return page;
}

TEST_F(HelpPagesTest, HotKeyPageByteForByte) {
    struct Case {
        QByteArray ini;
        const char* tray;
        const char* dir;
    };
    // The page shows one more than the stored number. With no options.ini the keys are F5 and F6;
    // with TrayKey=6 and DirKey=7 they are F7 and F8.
    const Case cases[] = {
        {QByteArray(), "5", "6"},
        {"[Misc]\r\nTrayKey=6\r\nDirKey=7\r\n", "7", "8"},
    };
    start();
    for (const Case& c : cases) {
        // Each case first removes options.ini, so the case without one reads defaults even after
        // the previous case wrote it.
        QFile::remove(folder_.options() + QStringLiteral("options.ini"));
        if (!c.ini.isEmpty())
            folder_.write(QStringLiteral("options/options.ini"), c.ini);
        showNextPage();
        form().N1BClick();
        // The page is written into the temp folder, and the window is expected to load that same
        // file.
        const QString path = records::TempFolder() + QString::fromLatin1(organiser::HotKeysPageName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), expectedHotKeysPage(c.tray, c.dir));
        EXPECT_EQ(lastShown_->file, path);
        EXPECT_EQ(lastShown_->caption, QStringLiteral("Горячие клавиши в Tovren Velmora 1.0"));
    }
}

TEST_F(HelpPagesTest, WithoutATempFolderTheHotKeyPageIsNotWritten) {
    start();
    // A file where the temp folder would go: no private folder can be made in it.
    const QString blocked = tempBase_.path() + QStringLiteral("/blocked");
    // An ordinary file named "blocked" sits where TMP now points below. A folder "blocked/sub"
    // cannot be created under a file.
    QFile(blocked).open(QIODevice::WriteOnly);
    const QByteArray savedTmp = qgetenv("tmp");
    qputenv("tmp", (blocked + QStringLiteral("/sub")).toLocal8Bit());
    const QString temp = records::TempFolder();
    form().N1BClick();
    // TMP is restored before any check or skip, so later tests see it unchanged.
    qputenv("tmp", savedTmp);
    // If TempFolder still found a usable folder elsewhere, the refusal cannot be produced here,
    // and the test is skipped.
    if (!temp.isEmpty())
        GTEST_SKIP() << "a temp folder could be made elsewhere: " << temp.toStdString();
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Не найдена папка для временных файлов.")});
    // With no temp folder only the error box appears, and no page window is opened.
    for (const RecordedPrompt& prompt : dialogs_.prompts())
        EXPECT_NE(prompt.kind, platform::PromptKind::Modal);
}

TEST_F(HelpPagesTest, ManualAndHistoryOpenFromTheProgramFolder) {
    folder_.write(QStringLiteral("help.html"),
                  cp1251(QStringLiteral("<html><body>Руководство пользователя</body></html>")));
    folder_.write(QStringLiteral("history.html"),
                  cp1251(QStringLiteral("<html><body>Новое в версии</body></html>")));
    start();
    // showNextPage is called again before the second click, since each call scripts one modal
    // window.
    showNextPage();
    form().N70Click();
    EXPECT_EQ(lastShown_->caption, QStringLiteral("Руководство"));
    EXPECT_EQ(lastShown_->file, folder_.file(QStringLiteral("help.html")));
    EXPECT_TRUE(lastShown_->text.contains(QStringLiteral("Руководство пользователя")));
    showNextPage();
    form().N71Click();
    EXPECT_EQ(lastShown_->caption, QStringLiteral("Что нового?"));
    EXPECT_EQ(lastShown_->file, folder_.file(QStringLiteral("history.html")));
    EXPECT_TRUE(lastShown_->text.contains(QStringLiteral("Новое в версии")));
}

TEST_F(HelpPagesTest, TheBuiltManualAndHistoryLieInTheProgramFolder) {
    for (const char* page : {"help.html", "history.html"}) {
        // VELMORA_PROGRAM_DIR is where the build put the program. Both pages must exist there and
        // decode to text naming Velmora.
        QFile file(QStringLiteral(VELMORA_PROGRAM_DIR "/") + QString::fromLatin1(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        EXPECT_TRUE(platform::PageView::decodePage(file.readAll()).contains(QStringLiteral("Velmora")))
            << page;
    }
}

TEST_F(HelpPagesTest, SettingsFilesNameTheLibrariesThatAreThere) {
    // Both libraries are copied into the test's program folder, so the listing reads them from
    // there.
    QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/VelmoraFun.so"),
                folder_.file(QStringLiteral("VelmoraFun.so")));
    QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/Kelvarro.so"),
                folder_.file(QStringLiteral("Kelvarro.so")));
    start();
    form().OptionsShowClick();
    const QString options = folder_.options();
    // Six settings files are listed, then a blank line, then the components, each under a 63-dash
    // rule. The lines are joined with CR LF in the message text.
    const QStringList expected{
        QStringLiteral("Файлы настройки Tovren Velmora"),
        QString(63, QLatin1Char('-')),
        options + QStringLiteral("options.ini"),
        options + QStringLiteral("directory.opt"),
        options + QStringLiteral("treeitems.opt"),
        options + QStringLiteral("customColors.opt"),
        options + QStringLiteral("defaultaddress.opt"),
        options + QStringLiteral("Stickers.sdb"),
        QString(),
        QStringLiteral("Компоненты Tovren Velmora"),
        QString(63, QLatin1Char('-')),
        QStringLiteral("VelmoraFun.so\t\t\t version 1.0.0.1"),
        QStringLiteral("Kelvarro.so\t\t\t version 1.0.0.1"),
    };
    EXPECT_EQ(dialogs_.lastPrompt().text, expected.join(QStringLiteral("\r\n")));
}

TEST_F(HelpPagesTest, AboutBoxClosesOnlyOnceTheProgramHasStarted) {
    start();
    struct Closer {
        const char* what;
        std::function<void(organiser::TForm3&)> act;
    };
    const Closer closers[] = {
        {"Enter", [](organiser::TForm3& box) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Esc", [](organiser::TForm3& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"release over Закрыть",
         [](organiser::TForm3& box) {
             auto* label = box.findChild<QLabel*>(QStringLiteral("Label6"));
             QTest::mousePress(label, Qt::LeftButton);
             // While the button is held on Закрыть, the panel behind it shows a frame.
             EXPECT_NE(box.findChild<QFrame*>(QStringLiteral("Panel1"))->frameShape(), QFrame::NoFrame);
             QTest::mouseRelease(label, Qt::LeftButton);
         }},
        {"press on the banner, release over Закрыть",
         [](organiser::TForm3& box) {
             auto* banner = box.findChild<QLabel*>(QStringLiteral("Image2"));
             auto* label = box.findChild<QLabel*>(QStringLiteral("Label6"));
             // The release point is Label6's centre, mapped into the dialog's coordinates and then
             // into the banner's. The release therefore falls over Закрыть while still being sent
             // to the banner.
             QTest::mousePress(banner, Qt::LeftButton, {}, QPoint(40, 40));
             // The release goes to the control the press began on, wherever the pointer is now.
             QTest::mouseRelease(banner, Qt::LeftButton, {},
                                 banner->mapFrom(&box, label->mapTo(&box, label->rect().center())));
         }},
    };
    for (const bool started : {false, true}) {
        // AppStarted is static, so it is set for each pass and reset at the end. Otherwise later
        // tests would inherit true.
        organiser::TForm3::AppStarted = started;
        for (const Closer& closer : closers) {
            bool closed = false;
            dialogs_.nextModal([&](QDialog& dialog) {
                auto& box = static_cast<organiser::TForm3&>(dialog);
                closer.act(box);
                closed = !box.isVisible();
                // The box's own result is returned whether it closed or not. The flag above
                // records only its visibility right after the action.
                return dialog.result();
            });
            form().N23Click();
            // All four ways close the box once the program has started, and none closes it before.
            EXPECT_EQ(closed, started) << closer.what << " started=" << started;
        }
    }
    organiser::TForm3::AppStarted = false;
}

TEST_F(HelpPagesTest, AboutBoxShowsTheVersionAndNoMailLinkWithoutAnAddress) {
    start();
    organiser::TForm3 box;
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("Label3"))->isHidden());
}

TEST_F(HelpPagesTest, CreditsOpenFromTheHotSpotOnlyAfterTheStart) {
    start();
    organiser::TForm3 box;
    organiser::TForm3::AppStarted = false;
    // Before the start, a press on the hot spot opens nothing and records no prompt.
    box.Label2MouseDown();
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    organiser::TForm3::AppStarted = true;
    QString text;
    dialogs_.nextModal([&](QDialog& credits) {
        text = credits.findChild<QLabel*>(QStringLiteral("CreditsLabel"))->text();
        // One click anywhere in the credits window closes it.
        QTest::mouseClick(&credits, Qt::LeftButton);
        return credits.result();
    });
    box.Label2MouseDown();
    organiser::TForm3::AppStarted = false;
    EXPECT_EQ(text, QStringLiteral("Создатель\n\tVelmora team\n\nBeta testers\n"));
}

TEST_F(HelpPagesTest, EmptyMakerAddressesSaySoInsteadOfOpeningAnything) {
    start();
    form().N69Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Адрес сайта Velmora пока не задан."));
    form().AN1Click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Почтовый адрес Velmora пока не задан."));
    // Neither empty address opens anything through the desktop. Each gives only its message.
    EXPECT_TRUE(desktop_.calls.empty());
}

} // namespace
