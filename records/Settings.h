// Every key of options.ini with its section, type and default, and typed access to them.
#pragma once

#include "records/IniFile.h"
#include "records/TColor.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace records {

// Keys, by the type of their value. Sections are spelled as the programs spell them (the file
// does not care about letter case, but new sections are written as spelled here).

struct IntegerKey {
    const char* section;
    const char* name;
    int defaultValue;
};

// An integer whose default is what the window shows when the key is read (a size of the live
// layout): the caller passes it. laidOut is the value as the window is designed, when it has one.
struct LayoutKey {
    const char* section;
    const char* name;
    std::optional<int> laidOut;
};

struct BooleanKey {
    const char* section;
    const char* name;
    bool defaultValue;
};

struct StringKey {
    const char* section;
    const char* name;
    const char* defaultValue;
};

struct ColorKey {
    const char* section;
    const char* name;
    TColor defaultValue;
};

// An integer of which only the low 8 bits are kept (300 reads as 44).
struct ByteKey {
    const char* section;
    const char* name;
    int defaultValue;
};

// A folder: read with exactly one '/' at its end, by default a folder inside ProgramFolder().
struct FolderKey {
    const char* section;
    const char* name;
    const char* defaultSubfolder;
};

// Text of two upper-case hexadecimal digits per byte.
struct BinaryKey {
    const char* section;
    const char* name;
};

namespace keys {

// Velmora: main window sizes (defaults: the live layout).
inline constexpr LayoutKey DirHeight{"Sizes", "DirHeight", 233};
inline constexpr LayoutKey LeftPanelWidth{"Sizes", "LeftPanelWidth", 233};
inline constexpr LayoutKey ListNameWidth{"sizes", "ListNameWidth", 130};
inline constexpr LayoutKey ListCommentWidth{"sizes", "ListCommentWidth", 100};

inline constexpr BooleanKey SaveActive{"Pages", "SaveActive", false};
inline constexpr LayoutKey FocusedPage{"Focused", "Page", std::nullopt};
inline constexpr BooleanKey ToolbarVisible{"Toolbar", "visible", true};
inline constexpr BooleanKey CaptionVisible{"visibles", "caption", true};

inline constexpr BooleanKey SaveState{"Window", "SaveState", true};
inline constexpr BooleanKey SavePos{"Window", "SavePos", true};
inline constexpr BooleanKey SaveSazes{"Window", "SaveSazes", true};
// Written at exit, read by nothing: the placement below restores the window.
inline constexpr LayoutKey WindowState{"Window", "WindowState", std::nullopt};
inline constexpr LayoutKey WindowWidth{"Window", "Width", std::nullopt};
inline constexpr LayoutKey WindowHeight{"Window", "Height", std::nullopt};
inline constexpr LayoutKey WindowLeft{"Window", "left", std::nullopt};
inline constexpr LayoutKey WindowTop{"Window", "top", std::nullopt};

inline constexpr BooleanKey BinShow{"Misc", "BinShow", true};
inline constexpr BooleanKey MessageConfirm{"Misc", "MessageConfirm", true};
// Function key F1 + value, 0..11 as the settings dialog writes them. Read as stored: the hot-key
// code decides what a value outside that range does.
inline constexpr IntegerKey TrayKey{"Misc", "TrayKey", 4};
inline constexpr IntegerKey DirKey{"Misc", "DirKey", 5};
inline constexpr BooleanKey NotShowAllCounts{"Misc", "NotShowAllCounts", true};
inline constexpr BooleanKey QuickEdit{"Misc", "QuickEdit", true};
inline constexpr BooleanKey SaveGroup{"Misc", "SaveGroup", false};
inline constexpr BooleanKey AutoTray{"Misc", "AutoTray", false};
inline constexpr StringKey ActiveGroup{"Misc", "ActiveGroup", ""};
// The last record number given out; the next record gets this + 1.
inline constexpr IntegerKey RecordIncIndex{"Misc", "Record_Inc_Index", 0};
inline constexpr BooleanKey RunJubilaan{"Utils", "RunJubilaan", false};
// The attachments store. Join file names to it with joinPath.
inline constexpr FolderKey ConnectFolder{"Paths", "ConnectFolder", "Connect/"};
inline constexpr BooleanKey WordWrap{"Comment", "WordWrap", false};
inline constexpr ColorKey StickerColor{"Stickers", "Color", 12639424};
inline constexpr ByteKey StickerTransparent{"Stickers", "Transparent", 150};

inline constexpr ColorKey ControlsColor{"Colors", "ControlsColor", clWhite};
inline constexpr StringKey ControlFontName{"Fonts", "ControlFontName", "MS Sans Serif"};
inline constexpr IntegerKey ControlFontSize{"Fonts", "ControlFontSize", 8};
inline constexpr ColorKey ControlFontColor{"Fonts", "ControlFontColor", clWindowText};
inline constexpr BooleanKey FontStyleBold{"Fonts", "FontStyle_Bold", false};
inline constexpr BooleanKey FontStyleItalic{"Fonts", "FontStyle_Italic", false};
inline constexpr BooleanKey FontStyleUnderline{"Fonts", "FontStyle_Underline", false};
inline constexpr BooleanKey FontStyleStrikeOut{"Fonts", "FontStyle_StrikeOut", false};
inline constexpr BooleanKey Flat{"Control", "Flat", true};

// The enabled plug-ins' file names, each followed by CR LF.
inline constexpr BinaryKey CanLoad{"Plugins", "CanLoad"};

// The main window's placement lives in the section named after its window class; its keys and
// their values are the placement code's own.
inline constexpr const char* PlacementSection = "TQK_Main_Form";

// Festivue: the widths of the first three columns of its hit list, keyed "<index>ColWidth".
inline constexpr std::array<LayoutKey, 3> JubilaneColWidth{{
    {"Jubilane", "0ColWidth", 200},
    {"Jubilane", "1ColWidth", 200},
    {"Jubilane", "2ColWidth", 100},
}};
inline constexpr BooleanKey Navigation{"Show", "Navigation", true};
inline constexpr BooleanKey HowMuch{"View", "HowMuch", true};

} // namespace keys

// One row of the table of all keys, for whatever lists or checks them as data.
struct SettingInfo {
    enum class Type { Integer, Boolean, String, Color, Byte, Folder, Binary, Placement, CustomColor };
    QString section; // as spelled; empty: any section
    QString name;
    Type type;
    // The default as the file would hold it; empty when the key has none or it depends on the
    // live layout (then layoutDefault) or on the program folder (Folder).
    QString defaultValue;
    std::optional<int> layoutDefault;
};

// Every key of Velmora and Festivue, Velmora's first, in the order the settings table gives them.
const QList<SettingInfo>& allSettings();

// Typed access to options.ini. Each call opens the file (see IniFile); writes return false and
// give the text to report when they cannot be carried out.
class Settings {
public:
    explicit Settings(QString iniPath);

    // OptionsFolder() + "options.ini".
    static QString defaultIniPath();

    const IniFile& file() const { return file_; }
    const QString& path() const { return file_.path(); }

    int read(const IntegerKey& key) const;
    int read(const LayoutKey& key, int liveValue) const;
    bool read(const BooleanKey& key) const;
    QString read(const StringKey& key) const;
    TColor read(const ColorKey& key) const;
    int read(const ByteKey& key) const; // 0..255
    QString read(const FolderKey& key) const;
    // The folder as the file holds it (a relative path stays relative, no '/' is added); the
    // default folder's full path when the key is missing.
    QString readStored(const FolderKey& key) const;
    QByteArray read(const BinaryKey& key) const;

    bool write(const IntegerKey& key, int value, QString* error = nullptr) const;
    bool write(const LayoutKey& key, int value, QString* error = nullptr) const;
    bool write(const BooleanKey& key, bool value, QString* error = nullptr) const;
    bool write(const StringKey& key, const QString& value, QString* error = nullptr) const;
    bool write(const ColorKey& key, TColor value, QString* error = nullptr) const;
    bool write(const ByteKey& key, int value, QString* error = nullptr) const;
    bool write(const FolderKey& key, const QString& value, QString* error = nullptr) const;
    bool write(const BinaryKey& key, const QByteArray& value, QString* error = nullptr) const;

private:
    IniFile file_;
};

// Keys collected to be written in one change of the file (IniFile::writeChanges), in the order
// they were set; a key set twice is written twice, the later value winning.
class SettingsBatch {
public:
    void set(const IntegerKey& key, int value);
    void set(const LayoutKey& key, int value);
    void set(const BooleanKey& key, bool value);
    void set(const StringKey& key, const QString& value);
    void set(const ColorKey& key, TColor value);
    void set(const FolderKey& key, const QString& value);
    void set(const ByteKey& key, int value);
    // A key of a section whose keys are not in the table (a window placement's), its value in
    // the file's form.
    void set(const QString& section, const QString& key, const QByteArray& value);

    const QList<IniChange>& changes() const { return changes_; }
    // False, with "Unable to write to <path>" in error and the system's words in reason, when the
    // file could not be replaced; then no key was written.
    bool commit(const Settings& settings, QString* error = nullptr, QString* reason = nullptr) const;

private:
    QList<IniChange> changes_;
};

} // namespace records
