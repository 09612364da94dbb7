// The settings dialog and the font keys of the detail fields.
#include "organiser/settings/TForm6.h"

#include "organiser/ChooseColour.h"
#include "organiser/editor/ColorSwatch.h"
#include "platform/ColorConvert.h"
#include "platform/Dialogs.h"
#include "records/CustomColors.h"
#include "records/Folders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

namespace organiser {

namespace keys = records::keys;

namespace {

// Each function-key list holds F1..F12, so list index 0 is F1 and index 11 is F12; listPosition
// relies on this count.
constexpr int kFunctionKeys = 12;

// A label that reports a press of any mouse button.
class PressLabel : public QLabel {
public:
    PressLabel(const QString& text, QWidget* parent, std::function<void()> pressed)
        : QLabel(text, parent), pressed_(std::move(pressed)) {}

protected:
    // Accepting the press keeps it from reaching the page under the label, and every button (left,
    // right or middle) runs the callback.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        pressed_();
    }

private:
    std::function<void()> pressed_;
};

// Each box has a fixed height of 17. With a width of 17 and an empty caption, only the box itself
// shows, and a separate label can stand beside it.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, int x, int y, int width = 330) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, width, 17);
    return box;
}

// The items are added in key order, so a list index equals the stored key value with no mapping
// between them.
QComboBox* functionKeyList(QWidget* parent, const char* name, int x, int y) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (int i = 1; i <= kFunctionKeys; ++i)
        list->addItem(QStringLiteral("F%1").arg(i));
    list->setGeometry(x, y, 73, 21);
    return list;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    // The label is sized to its text on one line; callers that need wrapping set their own
    // geometry afterwards.
    l->adjustSize();
    return l;
}

QToolButton* flatButton(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    // Auto-raise draws the button flat until the mouse is over it.
    b->setAutoRaise(true);
    b->setGeometry(x, y, width, 22);
    return b;
}

// The list position of a stored key; none for a value the list does not hold.
int listPosition(int stored) {
    // Stored 0 gives 0 (F1) and 11 gives 11 (F12); 12 or -1 give -1, which the combo box shows as
    // no selection.
    return stored >= 0 && stored < kFunctionKeys ? stored : -1;
}

} // namespace

QFont ControlFont::font() const {
    QFont f(name);
    // A stored size of 0 or less is drawn at 1 point, because a point size must be positive; the
    // size field itself keeps the stored value, so it is written back unchanged.
    f.setPointSize(qMax(1, size));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

// The four flags are read in the same order that WriteFontStyle writes them.
void ReadFontStyle(const records::Settings& settings, ControlFont& font) {
    font.bold = settings.read(keys::FontStyleBold);
    font.italic = settings.read(keys::FontStyleItalic);
    font.underline = settings.read(keys::FontStyleUnderline);
    font.strikeOut = settings.read(keys::FontStyleStrikeOut);
}

void WriteFontStyle(records::SettingsBatch& batch, const ControlFont& font) {
    batch.set(keys::FontStyleBold, font.bold);
    batch.set(keys::FontStyleItalic, font.italic);
    batch.set(keys::FontStyleUnderline, font.underline);
    batch.set(keys::FontStyleStrikeOut, font.strikeOut);
}

// The font starts from the struct's defaults, and each field is then replaced by what the settings
// return.
ControlFont ReadControlFont(const records::Settings& settings) {
    ControlFont font;
    font.name = settings.read(keys::ControlFontName);
    font.size = settings.read(keys::ControlFontSize);
    font.color = settings.read(keys::ControlFontColor);
    ReadFontStyle(settings, font);
    return font;
}

TForm6::TForm6(const QString& iniPath, Host host, QWidget* parent)
    : QDialog(parent), settings_(iniPath), host_(std::move(host)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Настройки"));
    // The size fits the layout: the page area starts at x 128, is 434 wide and ends at 562, and is
    // 388 high, ending at y 396.
    setFixedSize(570, 404);
    BuildPages();
    FormCreate();
}

void TForm6::BuildPages() {
    PageControl1_ = new QStackedWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setGeometry(128, 8, 434, 388);

    pageButtons_ = new QButtonGroup(this);
    pageButtons_->setExclusive(true);
    const char* pageCaptions[] = {"Параметры", "Цвет и Вид", "Хранилище", "Наклейки"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        button->setText(QString::fromUtf8(pageCaptions[i]));
        button->setCheckable(true);
        button->setGeometry(8, 8 + i * 40, 112, 34);
        // Button ids 0..3 match the order in which the pages are added to the stack, so a button's
        // id is its page index.
        pageButtons_->addButton(button, i);
    }
    // The stack shows its first added page at the start, so the first button is checked to match
    // it.
    pageButtons_->button(0)->setChecked(true);
    connect(pageButtons_, &QButtonGroup::idClicked, PageControl1_, &QStackedWidget::setCurrentIndex);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(8, 332, 112, 25);
    // As the default button, OK is pressed by Enter. Its accept() sets the result that FormDestroy
    // checks before writing anything.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setGeometry(8, 364, 112, 25);
    // Reject leaves the result at Rejected, and FormDestroy then writes no key.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Page 1.
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("TabSheet1"));
    auto* window = new QGroupBox(QStringLiteral("Окно"), page1);
    window->setObjectName(QStringLiteral("GroupBox1"));
    window->setGeometry(8, 4, 418, 88);
    SavePos_ = checkBox(window, "CheckBox1", "Сохранять позицию", 12, 20);
    SaveState_ = checkBox(window, "CheckBox2", "Сохранять состояние", 12, 42);
    SaveSazes_ = checkBox(window, "CheckBox3", "Сохранять размеры", 12, 64);
    // The box stays disabled, but its key is still read and written back, so the stored value
    // survives.
    SaveSazes_->setEnabled(false);
    SaveActive_ = checkBox(page1, "CheckBox4", "Сохранять активную закладку", 20, 102);
    RunJubilaan_ = checkBox(page1, "CheckBox5", "", 20, 126, 17);
    // The label carries the Festivue box's text and toggles the captionless box beside it.
    Label1_ =
        new PressLabel(QStringLiteral("При загрузке программы проверять праздничные дни утилитой Festivue"),
                       page1, [this] { Label1MouseDown(); });
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    // 380 by 32 lets the long caption wrap onto two lines to the right of the box.
    Label1_->setGeometry(40, 124, 380, 32);
    MessageConfirm_ = checkBox(page1, "CheckBox6", "Запрашивать подтверждение действия", 20, 162);
    QuickEdit_ = checkBox(page1, "CheckBox7", "Быстрое редактирование некоторых полей", 20, 186);
    // The box is hidden at the same spot as SaveGroup_, yet its inverted key is still read and
    // written.
    QuickEdit_->hide();
    SaveGroup_ = checkBox(page1, "CheckBox8", "Сохранять активную группу", 20, 186);
    AutoTray_ = checkBox(page1, "CheckBox9", "Авто минимизация в Tray", 20, 210);
    BinShow_ = checkBox(page1, "CheckBox10", "Использовать корзину", 20, 234);
    label(page1, "Label2", "В Tray", 20, 270);
    TrayKey_ = functionKeyList(page1, "ComboBox1", 80, 266);
    label(page1, "Label3", "Каталог", 20, 300);
    DirKey_ = functionKeyList(page1, "ComboBox2", 80, 296);
    PageControl1_->addWidget(page1);

    // Page 2.
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("TabSheet2"));
    auto* controls = new QGroupBox(QStringLiteral("Контролы"), page2);
    controls->setObjectName(QStringLiteral("GroupBox2"));
    controls->setGeometry(8, 4, 418, 150);
    label(controls, "Label4", "Цвет фона", 12, 26);
    Shape1_ = new ColorSwatch(QStringLiteral("Shape1"), controls);
    Shape1_->setGeometry(100, 22, 41, 21);
    connect(Shape1_, &ColorSwatch::pressed, this, [this] { Shape1MouseDown(); });
    FontSample_ = label(controls, "Label5", "Шрифт", 12, 58);
    // Without a filled background, only the sample's text and font change, over the group box's
    // own background.
    FontSample_->setAutoFillBackground(false);
    connect(flatButton(controls, "Button1", "Шрифт", 230, 54, 75), &QToolButton::clicked, this,
            [this] { Button1Click(); });
    connect(flatButton(controls, "Button2", "Цвет", 312, 54, 75), &QToolButton::clicked, this,
            [this] { Button2Click(); });
    Flat_ = checkBox(controls, "CheckBox11", "Плоские", 12, 118, 200);
    // The checked state goes to the key as it is, with no inversion, unlike QuickEdit_.
    NotShowAllCounts_ = checkBox(page2, "CheckBox12", "Показывать общее колличество записей", 20, 166);
    PageControl1_->addWidget(page2);

    // Page 3.
    auto* page3 = new QWidget;
    page3->setObjectName(QStringLiteral("TabSheet3"));
    auto* storeText = label(page3, "Label6",
                            "Хранилище - это каталог, в котором будут храниться присоединённые файлы.", 8, 8);
    storeText->setWordWrap(true);
    // This replaces the one-line size that label() set, so the text wraps across the page.
    storeText->setGeometry(8, 8, 418, 34);
    ConnectFolder_ = new QLineEdit(page3);
    ConnectFolder_->setObjectName(QStringLiteral("Edit1"));
    ConnectFolder_->setGeometry(8, 48, 330, 21);
    connect(flatButton(page3, "Button3", "Обзор", 346, 47, 75), &QToolButton::clicked, this,
            [this] { Button3Click(); });
    PageControl1_->addWidget(page3);

    // Page 4.
    auto* page4 = new QWidget;
    page4->setObjectName(QStringLiteral("TabSheet4"));
    label(page4, "Label7", "Цвет оботка", 8, 12);
    Shape8_ = new ColorSwatch(QStringLiteral("Shape8"), page4);
    Shape8_->setGeometry(110, 8, 41, 21);
    connect(Shape8_, &ColorSwatch::pressed, this, [this] { Shape8MouseDown(); });
    label(page4, "Label8", "Прозрачность", 8, 44);
    ScrollBar1_ = new QScrollBar(Qt::Horizontal, page4);
    ScrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    // Moving the bar can never give 0. A stored value outside 1..255 is shown at the nearest end
    // of the range.
    ScrollBar1_->setRange(1, 255);
    ScrollBar1_->setGeometry(110, 42, 300, 17);
    // Every change of the bar, including each step of a drag, reaches ScrollBar1Change and so the
    // open stickers.
    connect(ScrollBar1_, &QScrollBar::valueChanged, this,
            [this](int position) { ScrollBar1Change(position); });
    PageControl1_->addWidget(page4);
}

void TForm6::FormCreate() {
    // Filling the dialog only reads the settings; nothing is written until FormDestroy.
    const records::Settings& s = settings_;
    Shape1_->setColor(s.read(keys::ControlsColor));
    // The sample keeps the stored values exactly, even where font() has to adjust them for
    // drawing.
    sample_ = ReadControlFont(s);
    ShowSample();
    Flat_->setChecked(s.read(keys::Flat));
    SavePos_->setChecked(s.read(keys::SavePos));
    SaveState_->setChecked(s.read(keys::SaveState));
    SaveSazes_->setChecked(s.read(keys::SaveSazes));
    SaveActive_->setChecked(s.read(keys::SaveActive));
    RunJubilaan_->setChecked(s.read(keys::RunJubilaan));
    BinShow_->setChecked(s.read(keys::BinShow));
    MessageConfirm_->setChecked(s.read(keys::MessageConfirm));
    storedTrayKey_ = s.read(keys::TrayKey);
    // The raw values are kept because the lists cannot show an out-of-range key; for example, a
    // stored 15 shows as no selection and is written back as 15.
    storedDirKey_ = s.read(keys::DirKey);
    TrayKey_->setCurrentIndex(listPosition(storedTrayKey_));
    DirKey_->setCurrentIndex(listPosition(storedDirKey_));
    NotShowAllCounts_->setChecked(s.read(keys::NotShowAllCounts));
    // The box is checked when the key is false; KeysToWrite inverts it again, so an untouched box
    // writes the key back unchanged.
    QuickEdit_->setChecked(!s.read(keys::QuickEdit));
    SaveGroup_->setChecked(s.read(keys::SaveGroup));
    AutoTray_->setChecked(s.read(keys::AutoTray));
    ConnectFolder_->setText(s.readStored(keys::ConnectFolder));
    // The sticker colour and opacity come from the host rather than the settings file.
    Shape8_->setColor(host_.stickerColor);
    // Showing the stored opacity is no move of the bar: it changes nothing (a stored 0 stays 0).
    const QSignalBlocker quiet(ScrollBar1_);
    // The blocker lasts until the end of FormCreate. A stored 0 shows the bar at 1, while
    // host_.stickerAlpha stays 0 and stickerLookChanged is not called.
    ScrollBar1_->setValue(host_.stickerAlpha);
}

void TForm6::ShowSample() {
    FontSample_->setFont(sample_.font());
    QPalette palette = FontSample_->palette();
    // The stored colour, which may be negative, is turned into a drawing colour against the
    // label's palette, and only the text colour is changed.
    palette.setColor(QPalette::WindowText, platform::toQColor(sample_.color, palette));
    FontSample_->setPalette(palette);
    // The label is resized to fit the new font, since the font's size and weight change the width
    // of the text.
    FontSample_->adjustSize();
}

// The batch is built from the widgets and from sample_ alone, so the font keys get the stored size
// and not the drawn one. The sticker colour and opacity are never part of it.
records::SettingsBatch TForm6::KeysToWrite() const {
    records::SettingsBatch batch;
    batch.set(keys::ControlsColor, Shape1_->color());
    batch.set(keys::ControlFontName, sample_.name);
    batch.set(keys::ControlFontSize, sample_.size);
    batch.set(keys::ControlFontColor, sample_.color);
    WriteFontStyle(batch, sample_);
    batch.set(keys::Flat, Flat_->isChecked());
    batch.set(keys::SavePos, SavePos_->isChecked());
    batch.set(keys::SaveState, SaveState_->isChecked());
    batch.set(keys::SaveSazes, SaveSazes_->isChecked());
    batch.set(keys::SaveActive, SaveActive_->isChecked());
    batch.set(keys::RunJubilaan, RunJubilaan_->isChecked());
    batch.set(keys::BinShow, BinShow_->isChecked());
    batch.set(keys::MessageConfirm, MessageConfirm_->isChecked());
    // No key selected (a stored value outside F1..F12): the stored value goes back unchanged.
    batch.set(keys::TrayKey, TrayKey_->currentIndex() >= 0 ? TrayKey_->currentIndex() : storedTrayKey_);
    batch.set(keys::DirKey, DirKey_->currentIndex() >= 0 ? DirKey_->currentIndex() : storedDirKey_);
    batch.set(keys::NotShowAllCounts, NotShowAllCounts_->isChecked());
    // The key is the inverse of the box, matching the inversion in FormCreate.
    batch.set(keys::QuickEdit, !QuickEdit_->isChecked());
    batch.set(keys::SaveGroup, SaveGroup_->isChecked());
    batch.set(keys::AutoTray, AutoTray_->isChecked());
    // The folder text is written as typed, whether it is relative or absolute.
    batch.set(keys::ConnectFolder, ConnectFolder_->text());
    return batch;
}

bool TForm6::FormDestroy(QString* error) const {
    // The result is Accepted only after OK's accept(); Cancel, Escape or closing the window all
    // write nothing and report success.
    if (result() != QDialog::Accepted)
        return true;
    return KeysToWrite().commit(settings_, error);
}

void TForm6::Shape1MouseDown() {
    QString storeError;
    // The swatch's custom colours are kept beside the options file. A cancelled choice leaves the
    // swatch as it was, and the choice is only saved if the dialog ends with OK.
    if (const auto colour = ChooseColour(this, Shape1_->color(), settings_.path(), &storeError))
        Shape1_->setColor(*colour);
    // A store error can come whether or not a colour was chosen, so it is checked separately, and
    // it is reported only when a handler is set.
    if (!storeError.isEmpty() && host_.showError)
        host_.showError(storeError, QStringLiteral("Shape1MouseDown"));
}

void TForm6::Button1Click() {
    platform::FontRequest request;
    request.font = sample_.font();
    // Only the family, size, bold and italic are taken back from the dialog; underline and
    // strikeout keep their stored values.
    request.effects = false;
    const std::optional<QFont> chosen = platform::Dialogs::current().chooseFont(this, request);
    if (!chosen)
        return;
    sample_.name = chosen->family();
    // pointSize() is -1 for a font sized in pixels, and then the stored size is kept.
    if (chosen->pointSize() > 0)
        sample_.size = chosen->pointSize();
    sample_.bold = chosen->bold();
    sample_.italic = chosen->italic();
    ShowSample();
}

void TForm6::Button2Click() {
    QString storeError;
    if (const auto colour =
            ChooseColour(this, sample_.color, records::CustomColors::fontDialogFile(), &storeError)) {
        sample_.color = *colour;
        ShowSample();
    }
    if (!storeError.isEmpty() && host_.showError)
        host_.showError(storeError, QStringLiteral("Button2Click"));
}

void TForm6::Button3Click() {
    platform::FileRequest request;
    request.caption = QStringLiteral("Хранилище");
    // A relative store folder lies in the program folder, where the attachments go, whatever
    // folder the process happens to be in.
    const QString current = ConnectFolder_->text();
    const QString stored = QDir(records::ProgramFolder()).absoluteFilePath(current);
    // An empty field would resolve to the program folder itself, so it is excluded and
    // request.directory stays unset; a missing folder is excluded too.
    if (!current.isEmpty() && QDir(stored).exists())
        request.directory = stored;
    QString folder = platform::Dialogs::current().folderName(this, request);
    // An empty name means the browser was cancelled, and the field keeps its text.
    if (folder.isEmpty())
        return;
    // Trailing slashes are trimmed, so "/home/a//" becomes "/home/a", while a single "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // The chosen path is stored as the dialog returned it and is not made relative to the program
    // folder.
    ConnectFolder_->setText(folder);
}

void TForm6::Shape8MouseDown() {
    QString storeError;
    if (const auto colour = ChooseColour(this, Shape8_->color(), settings_.path(), &storeError)) {
        Shape8_->setColor(*colour);
        // The colour takes effect on the open stickers at once and lives only in host_. Cancel
        // does not undo it, since KeysToWrite holds no sticker keys.
        host_.stickerColor = *colour;
        if (host_.stickerLookChanged)
            host_.stickerLookChanged(host_.stickerColor, host_.stickerAlpha);
    }
    if (!storeError.isEmpty() && host_.showError)
        host_.showError(storeError, QStringLiteral("Shape8MouseDown"));
}

void TForm6::ScrollBar1Change(int position) {
    // The position is always within 1..255 here, since the bar's range clamps it.
    host_.stickerAlpha = position;
    if (host_.stickerLookChanged)
        host_.stickerLookChanged(host_.stickerColor, host_.stickerAlpha);
}

void TForm6::Label1MouseDown() {
    // toggle() flips the box just as a click on the box would.
    RunJubilaan_->toggle();
}

} // namespace organiser
