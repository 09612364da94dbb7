// The settings dialog on fixture options.ini files, and the look it gives the detail fields.
#include "organiser/detail/RecordDetailView.h"
#include "organiser/settings/TForm6.h"
#include "organiser/stickers/TForm12.h"
#include "organiser/stickers/TStickers.h"
#include "tests/common/ForeignSticker.h"
#include "tests/organiser/MainFormFixture.h"
#include "views/CommentPane.h"
#include "views/RecordPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>

using namespace testing_support;
using organiser::TForm6;

namespace {

// Every key of the dialog with values other than the defaults, a system colour, a relative
// store folder, Festivue's sections, custom colours and keys the dialog does not own.
const QByteArray kFullFile = "[Sizes]\r\n"
                             "DirHeight=200\r\n"
                             "[Window]\r\n"
                             "SavePos=0\r\n"
                             "SaveState=1\r\n"
                             "SaveSazes=0\r\n"
                             "WindowState=0\r\n"
                             "\r\n"
                             "[Misc]\r\n"
                             "BinShow=1\r\n"
                             "MessageConfirm=0\r\n"
                             "TrayKey=11\r\n"
                             "DirKey=0\r\n"
                             "NotShowAllCounts=0\r\n"
                             "QuickEdit=0\r\n"
                             "SaveGroup=1\r\n"
                             "AutoTray=1\r\n"
                             "Record_Inc_Index=41\r\n"
                             "[Pages]\r\n"
                             "SaveActive=1\r\n"
                             "[Utils]\r\n"
                             "RunJubilaan=0\r\n"
                             "[Paths]\r\n"
                             "ConnectFolder=Connect\r\n"
                             "[Colors]\r\n"
                             "ControlsColor=-2147483643\r\n"
                             "[Fonts]\r\n"
                             "ControlFontName=DejaVu Sans\r\n"
                             "ControlFontSize=11\r\n"
                             "ControlFontColor=255\r\n"
                             "FontStyle_Bold=1\r\n"
                             "FontStyle_Italic=0\r\n"
                             "FontStyle_Underline=1\r\n"
                             "FontStyle_StrikeOut=0\r\n"
                             "[Control]\r\n"
                             "Flat=0\r\n"
                             "[Jubilane]\r\n"
                             "0ColWidth=180\r\n"
                             "[Show]\r\n"
                             "Navigation=1\r\n"
                             "[View]\r\n"
                             "HowMuch=0\r\n"
                             "[Stickers]\r\n"
                             "Color=12639424\r\n"
                             "Transparent=0\r\n"
                             "ColorA=00FF00\r\n"
                             "ColorB=C0DCC0\r\n";

// Drops the custom-colour lines, "ColorA=" to "ColorP=", so two files can be compared apart from
// what the colour dialog stores. "Color=12639424" stays because its sixth character is '='.
// "ControlsColor=" stays because it does not start with "Color". The kept lines keep their '\r',
// and the empty piece after the final '\n' also gains a '\n'. Both sides of a comparison go
// through the same change, so the result is unaffected.
QByteArray withoutColourLines(const QByteArray& file) {
    QByteArray rest;
    for (const QByteArray& line : file.split('\n')) {
        const bool colourLine =
            line.size() > 6 && line.startsWith("Color") && line[5] >= 'A' && line[5] <= 'P' && line[6] == '=';
        if (!colourLine)
            rest += line + '\n';
    }
    return rest;
}

// The main-form fixture plus helpers that reach options.ini inside the fixture folder and drive
// the settings dialog through the recorded modal handler.
class SettingsDialogTest : public MainFormTest {
protected:
    // The same file as iniFile() and writeIni(). It is given as an absolute path because the error
    // text and QFile::exists need one.
    QString iniPath() const { return folder_.options() + QStringLiteral("options.ini"); }
    QByteArray iniFile() const { return folder_.read(QStringLiteral("options/options.ini")); }
    void writeIni(const QByteArray& bytes) { folder_.write(QStringLiteral("options/options.ini"), bytes); }

    // Opens the dialog, lets work change it, and closes it with the result work gives.
    void runDialog(const std::function<int(TForm6&)>& work) {
        // The handler captures work by reference. The modal run it answers must therefore happen
        // inside OptionsMenuClick, before this function returns. The cast assumes the next modal
        // dialog is the settings dialog.
        dialogs_.nextModal([&](QDialog& dialog) { return work(static_cast<TForm6&>(dialog)); });
        form().OptionsMenuClick();
    }
    // Finds a dialog control by object name. A missing control is reported with its name and a
    // null pointer is returned.
    template <typename T> static T* control(TForm6& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A line edit of the detail view's record pages, found by field name. The appearance tests
    // read its palette, font and frame.
    QLineEdit* field(const char* name) {
        return form().DetailView()->pages()->field(QString::fromLatin1(name));
    }
};

// kFullFile holds non-default values, CRLF endings, a blank line, a system colour number and keys
// the dialog does not own. An unchanged OK must write all of them back exactly.
TEST_F(SettingsDialogTest, OkWithNothingChangedLeavesAFullFileByteForByte) {
    writeIni(kFullFile);
    start();
    runDialog([](TForm6&) { return QDialog::Accepted; });
    EXPECT_EQ(iniFile(), kFullFile);
    EXPECT_TRUE(errorTexts().isEmpty());
}

// TrayKey 20 and the [Jubilane] key must survive. Missing keys must be added.
TEST_F(SettingsDialogTest, OkOnAFileMissingHalfTheKeysAddsThemInTheirOrder) {
    writeIni("[Misc]\r\n"
             "TrayKey=20\r\n"
             "Record_Inc_Index=41\r\n"
             "\r\n"
             "[Fonts]\r\n"
             "ControlFontName=Arial\r\n"
             "[Jubilane]\r\n"
             "0ColWidth=180\r\n");
    start();
    runDialog([](TForm6& dialog) {
        // TrayKey 20 names no function key: none is selected.
        EXPECT_EQ(control<QComboBox>(dialog, "ComboBox1")->currentIndex(), -1);
        return QDialog::Accepted;
    });
    // Missing keys go to the end of their own section, ahead of its blank line. Sections absent
    // from the file follow the existing ones in a fixed order. The default store folder is written
    // as an absolute path under the program folder with a trailing slash.
    const QByteArray expected = "[Misc]\r\n"
                                "TrayKey=20\r\n"
                                "Record_Inc_Index=41\r\n"
                                "BinShow=1\r\n"
                                "MessageConfirm=1\r\n"
                                "DirKey=5\r\n"
                                "NotShowAllCounts=1\r\n"
                                "QuickEdit=1\r\n"
                                "SaveGroup=0\r\n"
                                "AutoTray=0\r\n"
                                "\r\n"
                                "[Fonts]\r\n"
                                "ControlFontName=Arial\r\n"
                                "ControlFontSize=8\r\n"
                                "ControlFontColor=-2147483640\r\n"
                                "FontStyle_Bold=0\r\n"
                                "FontStyle_Italic=0\r\n"
                                "FontStyle_Underline=0\r\n"
                                "FontStyle_StrikeOut=0\r\n"
                                "[Jubilane]\r\n"
                                "0ColWidth=180\r\n"
                                "[Colors]\r\n"
                                "ControlsColor=16777215\r\n"
                                "[Control]\r\n"
                                "Flat=1\r\n"
                                "[Window]\r\n"
                                "SavePos=1\r\n"
                                "SaveState=1\r\n"
                                "SaveSazes=1\r\n"
                                "[Pages]\r\n"
                                "SaveActive=0\r\n"
                                "[Utils]\r\n"
                                "RunJubilaan=0\r\n"
                                "[Paths]\r\n"
                                "ConnectFolder=" +
                                folder_.path().toUtf8() + "Connect/\r\n";
    EXPECT_EQ(iniFile(), expected);
}

TEST_F(SettingsDialogTest, OkOnAMissingFileWritesTheDefaults) {
    start();
    // Starting the form alone does not create options.ini. Only OK writes it here.
    ASSERT_FALSE(QFile::exists(iniPath()));
    runDialog([](TForm6&) { return QDialog::Accepted; });
    // The values are read back through Settings, so this checks the written keys rather than the
    // file layout.
    const records::Settings s = settings();
    const records::IniFile& ini = s.file();
    EXPECT_EQ(ini.readString(QStringLiteral("Colors"), QStringLiteral("ControlsColor"), {}),
              QStringLiteral("16777215"));
    EXPECT_EQ(ini.readString(QStringLiteral("Fonts"), QStringLiteral("ControlFontName"), {}),
              QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(ini.readString(QStringLiteral("Misc"), QStringLiteral("TrayKey"), {}), QStringLiteral("4"));
    EXPECT_EQ(ini.readString(QStringLiteral("Misc"), QStringLiteral("QuickEdit"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Paths"), QStringLiteral("ConnectFolder"), {}),
              folder_.path() + QStringLiteral("Connect/"));
}

TEST_F(SettingsDialogTest, OpeningTheDialogShowsTheStoredValues) {
    writeIni(kFullFile);
    start();
    runDialog([](TForm6& dialog) {
        // The function-key combos show the stored number as a list index. TrayKey 11 shows "F12",
        // and DirKey 0 shows "F1".
        EXPECT_EQ(control<QComboBox>(dialog, "ComboBox1")->currentText(), QStringLiteral("F12"));
        EXPECT_EQ(control<QComboBox>(dialog, "ComboBox2")->currentText(), QStringLiteral("F1"));
        // QuickEdit is shown inverted in a hidden box.
        QCheckBox* quickEdit = control<QCheckBox>(dialog, "CheckBox7");
        EXPECT_TRUE(quickEdit->isChecked());
        EXPECT_TRUE(quickEdit->isHidden());
        // SaveSazes=0 in the file shows as an unticked box, and the test expects it disabled as
        // well.
        QCheckBox* sizes = control<QCheckBox>(dialog, "CheckBox3");
        EXPECT_FALSE(sizes->isEnabled());
        EXPECT_FALSE(sizes->isChecked());
        // The relative store folder is shown as stored, not expanded to a full path.
        EXPECT_EQ(control<QLineEdit>(dialog, "Edit1")->text(), QStringLiteral("Connect"));
        EXPECT_EQ(dialog.SampleFont().name, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(dialog.SampleFont().color, 255);
        EXPECT_TRUE(dialog.SampleFont().underline);
        // Any mouse button on the label beside the viewer's box toggles it.
        QCheckBox* viewer = control<QCheckBox>(dialog, "CheckBox5");
        // RunJubilaan=0 leaves the box unticked. A right press ticks it, and a left press unticks
        // it again.
        QTest::mousePress(control<QLabel>(dialog, "Label1"), Qt::RightButton);
        EXPECT_TRUE(viewer->isChecked());
        QTest::mousePress(control<QLabel>(dialog, "Label1"), Qt::LeftButton);
        EXPECT_FALSE(viewer->isChecked());
        // Rejected, so nothing from this dialog run is applied.
        return QDialog::Rejected;
    });
}

TEST_F(SettingsDialogTest, CancelAfterAColourChoiceChangesOnlyTheCustomColourLines) {
    writeIni(kFullFile);
    start();
    // The field colour is remembered so that Cancel can be shown to leave it unchanged.
    const QPalette before = field("Surname")->palette();
    platform::CustomColours custom;
    custom[0] = QColor(0x11, 0x22, 0x33);
    // The colour dialog answers red and carries custom colour 0 as 0x11, 0x22, 0x33.
    dialogs_.nextColour(QColor(Qt::red), custom);
    runDialog([](TForm6& dialog) {
        dialog.Shape1MouseDown();
        return QDialog::Rejected;
    });
    // Cancel still rewrites the file, but only the custom-colour lines may differ. ColorA is
    // stored blue first, as "332211".
    EXPECT_NE(iniFile(), kFullFile);
    EXPECT_EQ(withoutColourLines(iniFile()), withoutColourLines(kFullFile));
    EXPECT_TRUE(iniFile().contains("ColorA=332211"));
    EXPECT_EQ(field("Surname")->palette().color(QPalette::Base), before.color(QPalette::Base));
}

TEST_F(SettingsDialogTest, TheStickerLookChangesAtOnceWhateverButtonCloses) {
    writeIni(kFullFile);
    start();
    int refreshes = 0;
    // Counts each StickerLookChanged signal, so the test can check that each real change signals
    // once and that merely opening the dialog does not.
    QObject::connect(&form(), &organiser::TQK_Main_Form::StickerLookChanged, [&] { ++refreshes; });
    // Opening shows a stored 0 on a bar from 1 to 255 without moving anything.
    runDialog([](TForm6&) { return QDialog::Rejected; });
    EXPECT_EQ(form().StickerAlpha(), 0);
    EXPECT_EQ(refreshes, 0);

    dialogs_.nextColour(QColor(0x10, 0x20, 0x30));
    runDialog([](TForm6& dialog) {
        // The bar change and the sticker colour choice each signal once, giving 2 refreshes. Both
        // stay in effect even though the dialog is rejected.
        control<QScrollBar>(dialog, "ScrollBar1")->setValue(77);
        dialog.Shape8MouseDown();
        return QDialog::Rejected;
    });
    EXPECT_EQ(form().StickerAlpha(), 77);
    // QColor(0x10, 0x20, 0x30) is held with red in the low byte, so it reads as 0x302010.
    EXPECT_EQ(form().StickerColor(), 0x302010);
    EXPECT_EQ(refreshes, 2);
    // The rejected dialog writes no sticker key. Only custom-colour lines may differ.
    EXPECT_EQ(withoutColourLines(iniFile()), withoutColourLines(kFullFile));
}

TEST_F(SettingsDialogTest, OpenStickersTakeTheNewLookWhileTheDialogIsStillOpen) {
    // Two stickers come from the sticker file, so the test can check that every open sticker
    // follows the dialog.
    folder_.write(QStringLiteral("options/Stickers.sdb"),
                  foreignSticker(QStringLiteral("Первая"), QStringLiteral("a"), 0) +
                      foreignSticker(QStringLiteral("Вторая"), QStringLiteral("b"), 0));
    start();
    organiser::TStickers& stickers = *form().StickerList();
    ASSERT_EQ(stickers.Count(), 2);
    // Each sticker's window colour and its opacity scaled to 0–255 and rounded, in list order.
    const auto looks = [&] {
        QList<std::pair<QColor, int>> seen;
        for (int i = 0; i < stickers.Count(); ++i)
            seen << std::pair{stickers.Window(i)->palette().color(QPalette::Window),
                              qRound(stickers.Window(i)->windowOpacity() * 255)};
        return seen;
    };
    const QColor chosen(0x10, 0x20, 0x30);
    dialogs_.nextColour(chosen);
    runDialog([&](TForm6& dialog) {
        dialog.Shape8MouseDown();
        // The colour reaches both stickers while the dialog is still open. Their opacity stays at
        // 150 until the bar moves.
        EXPECT_EQ(looks(), (QList<std::pair<QColor, int>>{{chosen, 150}, {chosen, 150}}));
        control<QScrollBar>(dialog, "ScrollBar1")->setValue(77);
        EXPECT_EQ(looks(), (QList<std::pair<QColor, int>>{{chosen, 77}, {chosen, 77}}));
        return QDialog::Rejected;
    });
    // Rejecting the dialog does not undo the look the stickers already took.
    EXPECT_EQ(looks(), (QList<std::pair<QColor, int>>{{chosen, 77}, {chosen, 77}}));
}

TEST_F(SettingsDialogTest, BrowseGivesTheFolderWithoutATrailingSlash) {
    start();
    const QString chosen = folder_.path() + QStringLiteral("Store");
    QDir().mkpath(chosen);
    // The folder dialog answers with a trailing slash. The edit is expected to show the path
    // without it.
    dialogs_.nextFileName(chosen + QStringLiteral("/"));
    runDialog([&](TForm6& dialog) {
        dialog.Button3Click();
        EXPECT_EQ(control<QLineEdit>(dialog, "Edit1")->text(), chosen);
        return QDialog::Accepted;
    });
    // The second recorded prompt is the folder browse, with this caption.
    EXPECT_EQ(dialogs_.prompts().at(1).caption, QStringLiteral("Хранилище"));
    // After OK the stored folder ends with exactly one slash.
    EXPECT_EQ(form().StoreFolder(), chosen + QStringLiteral("/"));
}

// A relative store folder means the one in the program folder, as the attachments take it,
// whatever folder the process is in.
TEST_F(SettingsDialogTest, BrowseStartsAtARelativeStoreFolderOfTheProgramFolder) {
    start();
    // A "Connect" folder exists both in the program folder and in the other current folder. The
    // browse start shows which one the relative name was resolved against.
    QDir().mkpath(folder_.path() + QStringLiteral("Connect"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    for (const char* name : {"Connect", "OnlyElsewhere"})
        QDir(elsewhere.path()).mkpath(QString::fromLatin1(name));
    const QString before = QDir::currentPath();
    // Moves the process into the other folder for the loop. The original folder is restored at the
    // end.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const std::pair<const char*, QString> cases[] = {
        {"Connect", folder_.path() + QStringLiteral("Connect")},
        {"OnlyElsewhere", QString()},
    };
    // "Connect" must start in the program folder's copy. "OnlyElsewhere" exists only in the
    // current folder, so it gives an empty start directory.
    for (const auto& [stored, start] : cases) {
        runDialog([&](TForm6& dialog) {
            control<QLineEdit>(dialog, "Edit1")->setText(QString::fromLatin1(stored));
            dialog.Button3Click();
            return QDialog::Rejected;
        });
        EXPECT_EQ(dialogs_.lastPrompt().caption, QStringLiteral("Хранилище"));
        EXPECT_EQ(dialogs_.lastPrompt().directory, start) << stored;
    }
    // Puts the process back in its original folder so later tests resolve paths as before.
    QDir::setCurrent(before);
}

TEST_F(SettingsDialogTest, OkAppliesEveryKeyAndPlaysTheSoundOnce) {
    writeIni(kFullFile);
    start();
    // The comment mail file is remembered to check that changing the store folder does not move
    // it.
    const QString mailFile = form().CommentMailFile();
    ASSERT_TRUE(node(QStringLiteral("Корзина")));
    dialogs_.nextColour(QColor(0x40, 0x50, 0x60));
    runDialog([](TForm6& dialog) {
        dialog.Shape1MouseDown();
        control<QCheckBox>(dialog, "CheckBox10")->setChecked(false); // bin
        control<QCheckBox>(dialog, "CheckBox6")->setChecked(true);   // confirmations
        control<QCheckBox>(dialog, "CheckBox9")->setChecked(false);  // auto tray
        control<QCheckBox>(dialog, "CheckBox11")->setChecked(true);  // flat
        control<QLineEdit>(dialog, "Edit1")->setText(QStringLiteral("/srv/store"));
        return QDialog::Accepted;
    });
    // The sound is awaited rather than checked at once. Later checks then confirm it played
    // exactly once.
    EXPECT_TRUE(waitUntil([&] { return sound_.played().size() == 1; }));
    // Unticking the bin box removes the bin node from the group tree.
    EXPECT_EQ(node(QStringLiteral("Корзина")), nullptr);
    EXPECT_TRUE(form().ConfirmOn());
    EXPECT_FALSE(form().AutoTrayOn());
    // The typed folder gains a trailing slash.
    EXPECT_EQ(form().StoreFolder(), QStringLiteral("/srv/store/"));
    EXPECT_EQ(form().CommentMailFile(), mailFile);
    // The stored QuickEdit (0) comes back unchanged and leaves the fields open for typing.
    EXPECT_FALSE(field("Surname")->isReadOnly());

    const QColor chosen(0x40, 0x50, 0x60);
    views::RecordPages* pages = form().DetailView()->pages();
    for (const QString& name : pages->fieldNames()) {
        QLineEdit* edit = pages->field(name);
        EXPECT_EQ(edit->palette().color(QPalette::Base), chosen) << name.toStdString();
        // ControlFontColor=255 from the file is pure red, since red is the low byte. The chosen
        // field colour replaces ControlsColor.
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red)) << name.toStdString();
        EXPECT_EQ(edit->font().family(), QFont(QStringLiteral("DejaVu Sans")).family());
        EXPECT_TRUE(edit->font().bold());
        EXPECT_TRUE(edit->font().underline());
        EXPECT_FALSE(edit->hasFrame());
        // Flat fields lose their frame but keep a height of 21.
        EXPECT_EQ(edit->height(), 21);
    }
    // A flat field draws its own thin line and still fills with the chosen colour.
    QLineEdit* surname = field("Surname");
    // A pixel 4 pixels in from the right edge, at mid height, must show the chosen fill. The line
    // drawn by the flat field must not cover it.
    EXPECT_EQ(surname->grab().toImage().pixelColor(surname->width() - 4, surname->height() / 2), chosen);
    views::CommentPane* comment = form().DetailView()->commentPane();
    EXPECT_EQ(comment->comment()->palette().color(QPalette::Base), chosen);
    EXPECT_TRUE(comment->comment()->font().bold());
    // The buttons above the comment are not fields: they keep the window's font.
    EXPECT_EQ(comment->toolBar()->font(), form().font());
    // The children list is styled like the fields, with its size 11 coming from the file.
    EXPECT_EQ(pages->childrens()->palette().color(QPalette::Base), chosen);
    EXPECT_EQ(pages->childrens()->font().pointSize(), 11);
    // Waits a little longer so that a second, late sound would be counted.
    QTest::qWait(50);
    EXPECT_EQ(sound_.played().size(), 1);
}

// OK gives every detail field the colour, the font colour and the flatness as they stand,
// whichever of them the user changed and in whatever order, the fields already styled or not.
TEST_F(SettingsDialogTest, FieldsTakeColourFontColourAndFlatnessAtOnceInAnyOrder) {
    // One dialog run. Each unset member leaves that setting as it was, so later checks must carry
    // the earlier values forward.
    struct Step {
        const char* what;
        std::optional<QColor> colour;
        std::optional<QColor> fontColour;
        std::optional<bool> flat;
    };
    const QColor yellow(0xFF, 0xF0, 0x80), cyan(0x80, 0xF0, 0xFF), pink(0xFF, 0xC0, 0xE0);
    const QColor red(0xE0, 0, 0), blue(0, 0, 0xE0), green(0, 0x90, 0);
    const Step steps[] = {
        {"colour on flat fields", yellow, {}, {}},
        {"font colour", {}, red, {}},
        {"sunken", {}, {}, false},
        {"colour on sunken fields", cyan, {}, {}},
        {"font colour on sunken fields", {}, blue, {}},
        {"flat again", {}, {}, true},
        {"all three at once", pink, green, false},
    };
    start();
    // The starting look: white fill, the fields' current text colour, and flat fields.
    QColor colour(Qt::white);
    QColor fontColour = field("Surname")->palette().color(QPalette::Text);
    bool flat = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Both colour answers are queued in the same order the handler uses them: the field colour
        // before the font colour.
        if (step.colour)
            dialogs_.nextColour(*step.colour);
        if (step.fontColour)
            dialogs_.nextColour(*step.fontColour);
        runDialog([&](TForm6& dialog) {
            if (step.colour)
                dialog.Shape1MouseDown();
            if (step.fontColour)
                dialog.Button2Click();
            if (step.flat)
                control<QCheckBox>(dialog, "CheckBox11")->setChecked(*step.flat);
            return QDialog::Accepted;
        });
        // The expected look after this step is the previous one with only this step's changes
        // applied.
        colour = step.colour.value_or(colour);
        fontColour = step.fontColour.value_or(fontColour);
        flat = step.flat.value_or(flat);

        views::RecordPages* pages = form().DetailView()->pages();
        for (const QString& name : pages->fieldNames()) {
            QLineEdit* edit = pages->field(name);
            EXPECT_EQ(edit->palette().color(QPalette::Base), colour) << name.toStdString();
            EXPECT_EQ(edit->palette().color(QPalette::Text), fontColour) << name.toStdString();
            EXPECT_EQ(edit->hasFrame(), !flat) << name.toStdString();
        }
        // What the field draws: its fill, and its text in the font colour.
        QLineEdit* surname = field("Surname");
        // Wide capital letters make sure the field draws enough text pixels for the scan below.
        surname->setText(QStringLiteral("ШШШШ"));
        const QImage drawn = surname->grab().toImage();
        // 6 pixels in from the right edge, at mid height, is past the text, so the field's fill
        // shows there.
        EXPECT_EQ(drawn.pixelColor(surname->width() - 6, surname->height() / 2), colour);
        bool textInFontColour = false;
        // Only the left half is scanned, where the text sits. A tolerance of 40 per channel allows
        // for smoothed glyph edges.
        for (int y = 0; y < drawn.height() && !textInFontColour; ++y)
            for (int x = 0; x < drawn.width() / 2 && !textInFontColour; ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                textInFontColour = std::abs(pixel.red() - fontColour.red()) < 40 &&
                                   std::abs(pixel.green() - fontColour.green()) < 40 &&
                                   std::abs(pixel.blue() - fontColour.blue()) < 40;
            }
        EXPECT_TRUE(textInFontColour);
        // Cleared so the next step starts with an empty field.
        surname->clear();
        // The comment pane follows the field colour in every step.
        EXPECT_EQ(form().DetailView()->commentPane()->comment()->palette().color(QPalette::Base), colour);
    }
}

TEST_F(SettingsDialogTest, AFailedWriteChangesNoKeyAndEndsTheCommand) {
    writeIni(kFullFile);
    start();
    const QString options = folder_.options();
    const QString aside = folder_.path() + QStringLiteral("options-aside");
    runDialog([&](TForm6& dialog) {
        control<QCheckBox>(dialog, "CheckBox10")->setChecked(false);
        // The options folder goes away and a file takes its name: nothing can be written there.
        EXPECT_TRUE(QDir().rename(options, aside));
        folder_.write(QStringLiteral("options"), "not a folder");
        return QDialog::Accepted;
    });
    QFile::remove(folder_.path() + QStringLiteral("options"));
    ASSERT_TRUE(QDir().rename(aside, options));
    // The failed write leaves the original bytes.
    EXPECT_EQ(iniFile(), kFullFile);
    // The failure is reported once, naming the full options.ini path.
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Unable to write to ") + iniPath()});
    // The bin stays because none of the unticked settings were applied after the write failed.
    EXPECT_TRUE(node(QStringLiteral("Корзина")));
}

TEST_F(SettingsDialogTest, LoadAppearanceAtStartSetsSunkenFieldsWhenNotFlat) {
    writeIni(kFullFile);
    start();
    QLineEdit* surname = field("Surname");
    // Flat=0 in the file gives sunken, framed fields at start, before any dialog. The height of 21
    // and the size 11 font are also applied at start.
    EXPECT_TRUE(surname->hasFrame());
    EXPECT_EQ(surname->height(), 21);
    EXPECT_EQ(surname->font().pointSize(), 11);
}

} // namespace
