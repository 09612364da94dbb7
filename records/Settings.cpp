// The table of options.ini keys and the typed readers and writers over IniFile.
#include "records/Settings.h"

#include "records/CustomColors.h"
#include "records/Folders.h"

#include <QDir>

#include <utility>

namespace records {

namespace {

// Section and key names are plain ASCII literals, so they are converted as Latin-1, one byte per
// character; the text defaults of StringKey and FolderKey go through fromUtf8 instead.
QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// Each row overload fills SettingInfo with the default as the file would hold it: an integer
// default becomes its decimal text, so DirKey's 5 becomes "5".
SettingInfo row(const IntegerKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Integer, QString::number(k.defaultValue), {}};
}
// A layout key has no text default: laidOut is copied into layoutDefault, and stays nullopt for
// keys such as WindowState that have no designed value.
SettingInfo row(const LayoutKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Integer, {}, k.laidOut};
}
SettingInfo row(const BooleanKey& k) {
    // Booleans are listed as "1" or "0".
    return {text(k.section), text(k.name), SettingInfo::Type::Boolean, k.defaultValue ? "1" : "0", {}};
}
SettingInfo row(const StringKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::String, QString::fromUtf8(k.defaultValue), {}};
}
SettingInfo row(const ColorKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Color, QString::number(k.defaultValue), {}};
}
SettingInfo row(const ByteKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Byte, QString::number(k.defaultValue), {}};
}
// A folder's default depends on ProgramFolder(), so the row leaves it empty.
SettingInfo row(const FolderKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Folder, {}, {}};
}
SettingInfo row(const BinaryKey& k) {
    return {text(k.section), text(k.name), SettingInfo::Type::Binary, {}, {}};
}

// The rows run in this order: the named Velmora keys, then the seven placement keys, then the
// custom colours, then Festivue's three column widths, Navigation and HowMuch. allSettings()
// promises this order.
QList<SettingInfo> buildTable() {
    using namespace keys;
    QList<SettingInfo> table = {
        row(DirHeight),
        row(LeftPanelWidth),
        row(ListNameWidth),
        row(ListCommentWidth),
        row(SaveActive),
        row(FocusedPage),
        row(ToolbarVisible),
        row(CaptionVisible),
        row(SaveState),
        row(SavePos),
        row(SaveSazes),
        row(WindowState),
        row(WindowWidth),
        row(WindowHeight),
        row(WindowLeft),
        row(WindowTop),
        row(BinShow),
        row(MessageConfirm),
        row(TrayKey),
        row(DirKey),
        row(NotShowAllCounts),
        row(QuickEdit),
        row(SaveGroup),
        row(AutoTray),
        row(ActiveGroup),
        row(RecordIncIndex),
        row(RunJubilaan),
        row(ConnectFolder),
        row(WordWrap),
        row(StickerColor),
        row(StickerTransparent),
        row(ControlsColor),
        row(ControlFontName),
        row(ControlFontSize),
        row(ControlFontColor),
        row(FontStyleBold),
        row(FontStyleItalic),
        row(FontStyleUnderline),
        row(FontStyleStrikeOut),
        row(Flat),
        row(CanLoad),
    };
    // The placement keys carry no default, because their values belong to the placement code.
    for (const char* name :
         {"FormVersion", "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible"})
        table.append({text(PlacementSection), text(name), SettingInfo::Type::Placement, {}, {}});
    // The custom colour rows have an empty section, meaning any section, and one name per index
    // from 0 to kCount-1.
    for (int i = 0; i < CustomColors::kCount; ++i)
        table.append({{}, CustomColors::keyName(i), SettingInfo::Type::CustomColor, {}, {}});
    for (const LayoutKey& k : JubilaneColWidth)
        table.append(row(k));
    table.append(row(Navigation));
    table.append(row(HowMuch));
    return table;
}

} // namespace

const QList<SettingInfo>& allSettings() {
    // A function-local static is built once, on the first call, and C++ makes that construction
    // thread-safe; every later call returns the same list.
    static const QList<SettingInfo> table = buildTable();
    return table;
}

Settings::Settings(QString iniPath) : file_(std::move(iniPath)) {}

QString Settings::defaultIniPath() {
    // The file name is appended directly, with no separator added.
    return OptionsFolder() + QStringLiteral("options.ini");
}

int Settings::read(const IntegerKey& key) const {
    // key.defaultValue is the fallback passed to readInteger.
    return file_.readInteger(text(key.section), text(key.name), key.defaultValue);
}

int Settings::read(const LayoutKey& key, int liveValue) const {
    // The caller's liveValue is the fallback here, not laidOut, so a missing key keeps the window
    // as it currently stands.
    return file_.readInteger(text(key.section), text(key.name), liveValue);
}

bool Settings::read(const BooleanKey& key) const {
    return file_.readBool(text(key.section), text(key.name), key.defaultValue);
}

QString Settings::read(const StringKey& key) const {
    return file_.readString(text(key.section), text(key.name), QString::fromUtf8(key.defaultValue));
}

TColor Settings::read(const ColorKey& key) const {
    return file_.readInteger(text(key.section), text(key.name), key.defaultValue);
}

int Settings::read(const ByteKey& key) const {
    // Only the low 8 bits are kept: 300 reads as 44, and -1 reads as 255.
    return file_.readInteger(text(key.section), text(key.name), key.defaultValue) & 0xFF;
}

QString Settings::read(const FolderKey& key) const {
    // Surrounding spaces are trimmed first. An empty value becomes ProgramFolder() plus the
    // default subfolder, and a relative value is joined to ProgramFolder().
    QString folder = file_.readString(text(key.section), text(key.name), QString()).trimmed();
    // An empty value would put the files at the root or wherever the process happens to be.
    if (folder.isEmpty())
        folder = ProgramFolder() + QString::fromUtf8(key.defaultSubfolder);
    else if (QDir::isRelativePath(folder))
        folder = joinPath(ProgramFolder(), folder);
    // Trailing slashes are stripped, and then exactly one is added back. For example, "/data//"
    // becomes "/data" and then "/data/". The size check stops a lone "/" from being emptied.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString Settings::readStored(const FolderKey& key) const {
    // Unlike read, this does no trimming or joining, so the value comes back exactly as stored.
    return file_.readString(text(key.section), text(key.name),
                            ProgramFolder() + QString::fromUtf8(key.defaultSubfolder));
}

QByteArray Settings::read(const BinaryKey& key) const {
    return file_.readBinary(text(key.section), text(key.name));
}

// Each write goes straight to IniFile on its own, and on failure the text to report lands in
// error.
bool Settings::write(const IntegerKey& key, int value, QString* error) const {
    return file_.writeInteger(text(key.section), text(key.name), value, error);
}

bool Settings::write(const LayoutKey& key, int value, QString* error) const {
    return file_.writeInteger(text(key.section), text(key.name), value, error);
}

bool Settings::write(const BooleanKey& key, bool value, QString* error) const {
    return file_.writeBool(text(key.section), text(key.name), value, error);
}

bool Settings::write(const StringKey& key, const QString& value, QString* error) const {
    return file_.writeString(text(key.section), text(key.name), value, error);
}

bool Settings::write(const ColorKey& key, TColor value, QString* error) const {
    // A colour is stored as a plain integer.
    return file_.writeInteger(text(key.section), text(key.name), value, error);
}

bool Settings::write(const ByteKey& key, int value, QString* error) const {
    // The value is written as given; the 0..255 limit applies only when the key is read.
    return file_.writeInteger(text(key.section), text(key.name), value, error);
}

bool Settings::write(const FolderKey& key, const QString& value, QString* error) const {
    return file_.writeString(text(key.section), text(key.name), value, error);
}

bool Settings::write(const BinaryKey& key, const QByteArray& value, QString* error) const {
    return file_.writeBinary(text(key.section), text(key.name), value, error);
}

void SettingsBatch::set(const IntegerKey& key, int value) {
    // set only appends an encoded change, and nothing touches the file until commit.
    changes_.append({text(key.section), text(key.name), IniFile::encodeInteger(value)});
}

void SettingsBatch::set(const LayoutKey& key, int value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeInteger(value)});
}

void SettingsBatch::set(const BooleanKey& key, bool value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeBool(value)});
}

void SettingsBatch::set(const StringKey& key, const QString& value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeString(value)});
}

void SettingsBatch::set(const ColorKey& key, TColor value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeInteger(value)});
}

void SettingsBatch::set(const FolderKey& key, const QString& value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeString(value)});
}

void SettingsBatch::set(const ByteKey& key, int value) {
    changes_.append({text(key.section), text(key.name), IniFile::encodeInteger(value)});
}

void SettingsBatch::set(const QString& section, const QString& key, const QByteArray& value) {
    // The value is taken already in the file's form, so it is not encoded again.
    changes_.append({section, key, value});
}

bool SettingsBatch::commit(const Settings& settings, QString* error, QString* reason) const {
    // The whole list goes to writeChanges as one change. The batch is not emptied, so committing
    // it again writes the same changes again.
    return settings.file().writeChanges(changes_, error, reason);
}

} // namespace records
