// The settings dialog "Настройки": four pages of options.ini keys, written in one go on OK.
#pragma once

#include "records/Settings.h"
#include "records/TColor.h"

#include <QDialog>
#include <QFont>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QStackedWidget;

namespace organiser {

class ColorSwatch;

// The detail fields' font as options.ini keeps it: the name, size and colour stay as stored
// (a system colour stays negative) unless the user picks others.
struct ControlFont {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;
    records::TColor color = records::clWindowText;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The QFont to draw with (the colour is not part of it).
    QFont font() const;
};

// The four style keys of [Fonts].
void ReadFontStyle(const records::Settings& settings, ControlFont& font);
void WriteFontStyle(records::SettingsBatch& batch, const ControlFont& font);

// The keys the dialog shows, read with their defaults.
ControlFont ReadControlFont(const records::Settings& settings);

class TForm6 : public QDialog {
    Q_OBJECT
public:
    // What the dialog changes at once in the main window: the stickers' colour and opacity.
    struct Host {
        records::TColor stickerColor = 0;
        int stickerAlpha = 0;
        std::function<void(records::TColor color, int alpha)> stickerLookChanged;
        // Reports a failure of a dialog's own (the custom colours' file) by the handler's name.
        std::function<void(const QString& text, const QString& procName)> showError;
    };

    TForm6(const QString& iniPath, Host host, QWidget* parent = nullptr);

    // Writes every key of the dialog in its order, in one change of options.ini, when the dialog
    // closed with OK; nothing otherwise. False, with the text to report, when the file could not
    // be written, and then no key changed.
    bool FormDestroy(QString* error) const;

    // The keys as the dialog would write them, in their order.
    records::SettingsBatch KeysToWrite() const;

    // Handlers, as the controls call them.
    // The background swatch ("Цвет фона"): the detail fields' colour chosen.
    void Shape1MouseDown();
    // "Шрифт": the detail fields' font chosen on the sample.
    void Button1Click();
    // "Цвет": the detail fields' font colour chosen on the sample.
    void Button2Click();
    // "Обзор": the store folder chosen in a folder browser.
    void Button3Click();
    // The sticker swatch: the stickers' colour, given to the open stickers at once.
    void Shape8MouseDown();
    // The opacity bar: the stickers' opacity, given to the open stickers at once.
    void ScrollBar1Change(int position);
    // Any mouse button on the label beside the Festivue box toggles the box.
    void Label1MouseDown();

    const ControlFont& SampleFont() const { return sample_; }

private:
    void FormCreate();
    void BuildPages();
    void ShowSample();

    records::Settings settings_;
    Host host_;
    ControlFont sample_;
    int storedTrayKey_ = 0;
    int storedDirKey_ = 0;

    QButtonGroup* pageButtons_ = nullptr;
    QStackedWidget* PageControl1_ = nullptr;
    QCheckBox* SavePos_ = nullptr;
    QCheckBox* SaveState_ = nullptr;
    QCheckBox* SaveSazes_ = nullptr;
    QCheckBox* SaveActive_ = nullptr;
    QCheckBox* RunJubilaan_ = nullptr;
    QLabel* Label1_ = nullptr;
    QCheckBox* MessageConfirm_ = nullptr;
    QCheckBox* QuickEdit_ = nullptr;
    QCheckBox* SaveGroup_ = nullptr;
    QCheckBox* AutoTray_ = nullptr;
    QCheckBox* BinShow_ = nullptr;
    QComboBox* TrayKey_ = nullptr;
    QComboBox* DirKey_ = nullptr;
    ColorSwatch* Shape1_ = nullptr;
    QLabel* FontSample_ = nullptr;
    QCheckBox* Flat_ = nullptr;
    QCheckBox* NotShowAllCounts_ = nullptr;
    QLineEdit* ConnectFolder_ = nullptr;
    ColorSwatch* Shape8_ = nullptr;
    QScrollBar* ScrollBar1_ = nullptr;
};

} // namespace organiser
