// The record editor: its controls, the record mapping, layouts, display name, validation and aids.
#include "organiser/editor/TForm2.h"

#include "organiser/ChooseColour.h"
#include "organiser/FieldKeyRule.h"
#include "organiser/ImageList.h"
#include "organiser/KeyFilter.h"
#include "organiser/editor/AttachmentFile.h"
#include "organiser/editor/ColorSwatch.h"
#include "organiser/editor/CommentMemo.h"
#include "organiser/editor/CountryList.h"
#include "organiser/editor/DateTimePicker.h"
#include "organiser/editor/DefaultAddress.h"
#include "organiser/editor/DisplayName.h"
#include "organiser/editor/EditorLayout.h"
#include "organiser/editor/FocusRing.h"
#include "organiser/editor/LabeledEdit.h"

#include "outside/DateTexts.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Picture.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/ErrorLog.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/IntFields.h"
#include "records/Settings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <optional>

namespace organiser {

// The number of the record being edited. RecordToForm sets it from the loaded record's
// RecordIndex, or from the next free index when that text holds no integer. FormToRecord writes it
// back as decimal text, and Button6Click then replaces that text with a fresh index.
int CurrentRecordNumber = 0;

namespace {

using platform::DialogButton;
using platform::Dialogs;
using platform::MessageIcon;

// These texts are both the sex combo's choices and the stored values. ApplySexLabels compares only
// against kMale, so any other stored text, an empty one included, counts as female.
const QString kMale = QStringLiteral("Мужской");
const QString kFemale = QStringLiteral("Женский");
const QString kMissingData = QStringLiteral("Вы не ввели обязательные данные!");
const QString kStoreQuestion = QStringLiteral("Хотите чтоб файл был перемещён в хранилище?");
// Each filter is written as caption|patterns pairs, with several patterns of one entry split by
// ';'. N1Click offers all of these kinds, and ToolButton12Click offers only the pictures.
const QString kOpenFilter =
    QStringLiteral("Текстовые файлы|*.txt|Картинки|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
                   "HTML файлы|*.htm;*.html|Acrobat файлы|*.pdf|Word файлы|*.doc|"
                   "Excel файлы|*.xls");
const QString kPictureFilter = QStringLiteral("Картинки|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf");

// The dialog has a fixed size. The page control sits below the banner, 4 pixels in from each side:
// 712 − 8 = 704 wide from y = 57 + 4 = 61. Its height of 478 ends at 539, above the buttons at
// 548.
constexpr int kClientWidth = 712;
constexpr int kClientHeight = 584;
constexpr int kBannerHeight = 57;
// Fields of the pages: captions right-aligned before the edits' common left edge.
constexpr int kFieldLeft = 150;
// caption() spans x = 150 − 6 − 136 = 8 to 144, which leaves 6 pixels before the fields.
// labeledEdit passes the same width to place(), so both kinds of caption line up.
constexpr int kCaptionWidth = 136;
// The vertical step between rows: on the name page the rows stand at 36, 64, 92 and so on, each 28
// below the one before.
constexpr int kRow = 28;

// Fields required by OK and by "Добавить ", per kind.
struct RequiredFields {
    // Object names looked up with control(). Each must name a QLineEdit or a QComboBox, because
    // textOf gives an empty text for any other widget, and such a field would always count as
    // missing.
    QStringList onOk;
    QStringList onAdd;
};

// Indexed by the kind combo's index, in the order of its items: person, text note, phone, picture,
// event. RequiredFilled treats any index outside the five as having nothing required.
const std::array<RequiredFields, 5>& requiredFields() {
    static const std::array<RequiredFields, 5> table = {{
        {{QStringLiteral("name"), QStringLiteral("Surname")},
         {QStringLiteral("name"), QStringLiteral("Surname")}},
        // A text note's title is its name in the list: OK asks for it as "Добавить " does.
        {{QStringLiteral("recordname")}, {QStringLiteral("recordname")}},
        {{QStringLiteral("Surname"), QStringLiteral("name")},
         {QStringLiteral("Surname"), QStringLiteral("name")}},
        {{QStringLiteral("recordname")}, {QStringLiteral("recordname")}},
        // OK takes an event as it is; an added event needs its title, the one red field it shows.
        {{}, {QStringLiteral("Surname")}},
    }};
    return table;
}

// The default address fields in file order.
const QStringList kDefaultAddressFields = {
    QStringLiteral("country"), QStringLiteral("area"),           QStringLiteral("index"),
    QStringLiteral("city"),    QStringLiteral("street"),         QStringLiteral("Number_house"),
    QStringLiteral("Acase"),   QStringLiteral("Apartment_room"), QStringLiteral("User_box"),
};

// Tidying when a field is left: trim, or trim and capitalise a person's names.
enum class ExitTidy { None, Trim, TrimAndCapitalise };

// Looked up by object name when a field loses focus. FieldExit capitalises only while the kind is
// a person, so on other kinds the capitalised fields are only trimmed.
ExitTidy exitTidyOf(const QString& field) {
    static const QStringList capitalised = {
        QStringLiteral("name"),        QStringLiteral("Surname"), QStringLiteral("Patronymic"),
        QStringLiteral("Maiden_name"), QStringLiteral("city"),    QStringLiteral("area"),
        QStringLiteral("street"),
    };
    if (capitalised.contains(field))
        return ExitTidy::TrimAndCapitalise;
    if (field == u"Nick" || field == u"Coherent_phrase")
        return ExitTidy::Trim;
    return ExitTidy::None;
}

// Blanks and control characters off both ends.
QString trimControls(const QString& text) {
    // Every character whose code is at or below the space counts, from both ends, while inner ones
    // stay. "\t Анна \r\n" gives "Анна", and a text of blanks alone gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

// A line edit gives its text, and a combo gives its current or typed text. A null pointer or any
// other widget gives an empty text, so RequiredFilled counts such a field as missing.
QString textOf(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

// For a combo this sets the typed text rather than picking an entry of its list. Null and other
// widgets are left alone.
void setTextOf(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(text);
}

// Only WindowText in the widget's own palette changes, which is what colours a label's text. It
// serves the red required captions and the length counter.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A bold label at a fixed spot, sized to its text. Every control of this form is placed by
// absolute geometry, not by a layout manager.
QLabel* heading(const QString& objectName, const QString& text, QWidget* parent, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A sunken horizontal line, 2 pixels high and 664 wide from x = 16, drawn under a heading.
QFrame* rule(const QString& objectName, QWidget* parent, int top) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(16, top, 664, 2);
    return frame;
}

QComboBox* combo(const QString& objectName, QWidget* parent, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(editable);
    // With NoInsert, text the user types is never added to the list, so the choices stay those the
    // code loaded.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    return box;
}

// A combo that takes typed text selects its first choice by itself as the choices come in; a
// new record starts with nothing chosen.
void startEmpty(QComboBox* box) {
    // Call this after addItems. It clears both the picked index and the typed text, so
    // FormToRecord reads an empty currentText until the user chooses.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

// A caption for a control that is no labelled edit.
QLabel* caption(const QString& objectName, const QString& text, QWidget* parent, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption is right-aligned and vertically centred in a 22-pixel row, so its text ends 6
    // pixels before the control at kFieldLeft.
    label->setGeometry(kFieldLeft - 6 - kCaptionWidth, top, kCaptionWidth, 22);
    return label;
}

LabeledEdit* labeledEdit(QWidget* page, const char* name, const char* caption, int top, int width) {
    auto* field = new LabeledEdit(QString::fromLatin1(name), QString::fromUtf8(caption), page);
    // The object name is Latin-1 and the caption UTF-8. The edit's left edge is kFieldLeft, and
    // the caption takes kCaptionWidth to its left.
    field->place(kFieldLeft, top, width, kCaptionWidth);
    return field;
}

QPushButton* button(const QString& objectName, const QString& text, QWidget* parent, const QRect& geometry) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    pushButton->setGeometry(geometry);
    // With auto-default off, focusing one of these buttons does not make it the dialog's default,
    // so Enter in a field still goes to OK (BitBtn1).
    pushButton->setAutoDefault(false);
    return pushButton;
}

// Zero texts are the integers whose texts StrToIntOrZero reads as 0 on purpose, not by refusal.
bool isZeroText(const QString& text) {
    // Leading blanks, one sign, and a '$' or "0x" prefix are skipped; what remains must be
    // non-empty and all '0'. " -0x00" becomes "0x00" and then "00", a zero text. "0x" leaves
    // nothing, so it is not one.
    QString rest = text;
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    if (rest.startsWith(u'+') || rest.startsWith(u'-'))
        rest.remove(0, 1);
    if (rest.startsWith(u'$'))
        rest.remove(0, 1);
    else if (rest.size() > 1 && rest.at(0) == u'0' && (rest.at(1) == u'x' || rest.at(1) == u'X'))
        rest.remove(0, 2);
    return !rest.isEmpty() && rest.count(u'0') == rest.size();
}

// The record number a RecordIndex text holds, or nothing when it holds no integer.
std::optional<int> recordNumberOf(const QString& text) {
    // A zero from StrToIntOrZero is ambiguous. It is kept only when the text is a zero text, so
    // "0" yields 0, while "abc" or an empty text yields nothing.
    const int number = records::StrToIntOrZero(text);
    if (number != 0 || isZeroText(text))
        return number;
    return std::nullopt;
}

// Keys that the dialog takes before any field sees them.
bool isDialogKey(const QKeyEvent& event) {
    // FieldKeyDown returns at once on these keys, so they never steer the focus ring. Return,
    // Enter and Escape count only when bare or carrying the keypad flag; Ctrl+Enter is handled by
    // FormKeyDown, which runs first.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
    default:
        return false;
    }
}

// The desktop's icon of that name, else the glyph drawn as an icon.
QIcon toolIcon(const char* themeName, const char16_t* glyph) {
    // The glyph pixmap is always drawn, but it is used only as the fallback when the current icon
    // theme has no icon of that name.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x30, 0x40, 0x60));
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf16(glyph));
    painter.end();
    return QIcon::fromTheme(QString::fromLatin1(themeName), QIcon(pixmap));
}

// The values index kSlots in editFocusedField, so the order here must match that table entry for
// entry.
enum EditOperation { CopyText, CutText, PasteText, DeleteText, UndoText };

} // namespace

// Holds the pointers the handlers need. The widgets are children of the dialog and Qt deletes them
// with it, so the struct owns none of them.
struct TForm2::Ui {
    // Banner.
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    ColorSwatch* Shape1 = nullptr;
    QTabWidget* PageControl1 = nullptr;

    // Page "Имя".
    QLabel* Label1 = nullptr;
    LabeledEdit* Surname = nullptr;
    LabeledEdit* name = nullptr;
    LabeledEdit* Patronymic = nullptr;
    LabeledEdit* Nick = nullptr;
    LabeledEdit* Maiden_name = nullptr;
    LabeledEdit* Coherent_phrase = nullptr;
    QComboBox* sex = nullptr;
    DateTimePicker* Birthday = nullptr;
    QLabel* BirthdayLabel = nullptr;
    QComboBox* ComboBox2 = nullptr;
    // The display name. UpdateNameId rebuilds it from the name fields whenever they change, and
    // typing into it switches the scheme to "Прочие".
    QLineEdit* nameid = nullptr;

    // Page "Адрес".
    QComboBox* country = nullptr;
    LabeledEdit* area = nullptr;
    LabeledEdit* index = nullptr;
    LabeledEdit* city = nullptr;
    LabeledEdit* street = nullptr;
    LabeledEdit* Number_house = nullptr;
    LabeledEdit* Acase = nullptr;
    LabeledEdit* Apartment_room = nullptr;
    LabeledEdit* User_box = nullptr;
    QPushButton* Button1 = nullptr;

    // Page "Служба".
    LabeledEdit* organization = nullptr;
    LabeledEdit* post = nullptr;
    LabeledEdit* Otdel = nullptr;
    LabeledEdit* work_apartment_room = nullptr;
    LabeledEdit* org_telephon = nullptr;
    LabeledEdit* fax = nullptr;
    QComboBox* work_country = nullptr;
    LabeledEdit* work_area = nullptr;
    LabeledEdit* work_index = nullptr;
    LabeledEdit* work_city = nullptr;
    LabeledEdit* work_street = nullptr;

    // Page "Пути связи".
    LabeledEdit* E_mail = nullptr;
    LabeledEdit* www = nullptr;
    LabeledEdit* Icq = nullptr;
    LabeledEdit* House_Telephon = nullptr;
    LabeledEdit* misc_Telephon = nullptr;
    LabeledEdit* city_code = nullptr;
    LabeledEdit* mibile = nullptr;
    LabeledEdit* pager = nullptr;
    LabeledEdit* pager_telephon = nullptr;

    // Page "Личное".
    QCheckBox* SuprugOk = nullptr;
    LabeledEdit* Suprug = nullptr;
    QLabel* Label16 = nullptr;
    DateTimePicker* SuprugDate = nullptr;
    QListWidget* childrens = nullptr;

    // Page "Комментарий".
    CommentMemo* comment = nullptr;
    QFrame* Panel3 = nullptr;
    // The picture preview inside Panel3, shown at the picture's own size by showPicturePreview.
    QLabel* Image2 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label20 = nullptr;
    LabeledEdit* recordname = nullptr;

    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button6 = nullptr;

    // The fields whose keys the form previews, and the pages by index.
    QList<QWidget*> keyed;
    // Filled by the build functions in tab order, from 0 for "Имя" to 5 for "Комментарий";
    // SetLayout steps tabs by the same indices.
    std::array<QWidget*, 6> pages{};
};

// nextRecordIndex_ supplies the RecordIndex text for each record that Button6Click adds. It also
// supplies the number used when a loaded record's own index holds no integer.
TForm2::TForm2(records::TPeoples& peoples, std::function<QString()> nextRecordIndex, QString storeFolder,
               QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui>()), peoples_(peoples),
      nextRecordIndex_(std::move(nextRecordIndex)), storeFolder_(std::move(storeFolder)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Добавление\\Изменение записи"));
    setFixedSize(kClientWidth, kClientHeight);

    buildBanner();
    ui_->PageControl1 = new QTabWidget(this);
    ui_->PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // 704 × 478 at (4, 61): just below the 57-pixel banner and ending above the bottom row of
    // buttons.
    ui_->PageControl1->setGeometry(4, kBannerHeight + 4, kClientWidth - 8, 478);
    buildNamePage();
    buildAddressPage();
    buildServicePage();
    buildContactPage();
    buildPersonalPage();
    buildCommentPage();
    buildButtons();
    // connectHandlers finds the page buttons by object name, and watchKeys walks every child
    // widget. Both must therefore run after all pages and buttons exist.
    connectHandlers();
    // Event filters go only on widgets present at this point; a control created later is neither
    // watched nor listed in keyed.
    watchKeys();
    // FormCreate comes last because it sets values on widgets from every page and calls SetLayout,
    // which looks controls up by name.
    FormCreate();
}

TForm2::~TForm2() = default;

// ---------------------------------------------------------------------------------------------
// Building the form

void TForm2::buildBanner() {
    auto* panel = new QWidget(this);
    ui_->Panel1 = panel;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(0, 0, kClientWidth, kBannerHeight);
    // A plain QWidget paints no background unless auto-fill is on; without it the white Window
    // colour would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);

    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(ImageList1(images::Person).pixmap(32, 32));
    image->setGeometry(12, 12, 32, 32);

    heading(QStringLiteral("Label8"), QStringLiteral("Внесите известные параметры!"), panel, 56, 8);
    auto* required = new QLabel(QStringLiteral(" Обязательные являются : Имя, Фамилия \\ Название! "), panel);
    required->setObjectName(QStringLiteral("Label9"));
    required->move(56, 30);
    required->adjustSize();

    auto* typeLabel = new QLabel(QStringLiteral("Тип"), panel);
    typeLabel->setObjectName(QStringLiteral("Label11"));
    typeLabel->setGeometry(430, 17, 26, 22);
    // The item order must follow the records' kind numbering, because kind() returns the index and
    // FormCreate and RecordToForm set the index directly from rkPerson and RecordKind.
    ui_->ComboBox1 = combo(QStringLiteral("ComboBox1"), panel, false);
    ui_->ComboBox1->addItems({QStringLiteral("Запись о человеке"), QStringLiteral("Строковая запись"),
                              QStringLiteral("Телефон"), QStringLiteral("Картинка"),
                              QStringLiteral("Событие")});
    ui_->ComboBox1->setGeometry(460, 16, 190, 24);

    // Clicking the swatch runs Shape1MouseDown. RecordToForm and FormToRecord carry its colour as
    // RecordColor.
    ui_->Shape1 = new ColorSwatch(QStringLiteral("Shape1"), panel);
    ui_->Shape1->setGeometry(666, 14, 30, 28);
}

void TForm2::buildNamePage() {
    // Each page is created without a parent; addTab reparents it into the tab widget, which then
    // owns it.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    ui_->pages[0] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::Person), QStringLiteral("Имя"));

    ui_->Label1 = heading(QStringLiteral("Label1"), QStringLiteral("Имя"), page, 16, 8);
    ui_->Surname = labeledEdit(page, "Surname", "Фамилия", 36, 230);
    ui_->name = labeledEdit(page, "name", "Имя", 36 + kRow, 230);
    ui_->Patronymic = labeledEdit(page, "Patronymic", "Отчество", 36 + 2 * kRow, 230);
    ui_->Nick = labeledEdit(page, "Nick", "Псевдоним", 36 + 3 * kRow, 230);
    ui_->Maiden_name = labeledEdit(page, "Maiden_name", "Девичья фамилия", 36 + 4 * kRow, 230);
    ui_->Coherent_phrase = labeledEdit(page, "Coherent_phrase", "Связная фраза", 36 + 5 * kRow, 520);
    // Only these two captions turn red here, as the fields required for a person. SetLayout may
    // later change their texts per kind.
    for (QLabel* required : {ui_->Surname->EditLabel(), ui_->name->EditLabel()})
        setTextColour(required, Qt::red);

    caption(QStringLiteral("SexLabel"), QStringLiteral("Пол"), page, 36 + 6 * kRow);
    ui_->sex = combo(QStringLiteral("sex"), page, false);
    ui_->sex->addItems({kMale, kFemale});
    ui_->sex->setGeometry(kFieldLeft, 36 + 6 * kRow, 130, 22);

    heading(QStringLiteral("Label2"), QStringLiteral("Дата рождения"), page, 16, 270);
    rule(QStringLiteral("Bevel2"), page, 290);
    // SetLayout moves this picker vertically and retitles its caption for each kind, keeping its x
    // position.
    ui_->Birthday = new DateTimePicker(QStringLiteral("Birthday"), page);
    ui_->Birthday->setGeometry(kFieldLeft, 306, 130, 22);
    ui_->BirthdayLabel = new QLabel(QStringLiteral("Дата рождения"), page);
    ui_->BirthdayLabel->setObjectName(QStringLiteral("BirthdayLabel"));
    ui_->BirthdayLabel->move(24, 310);
    ui_->BirthdayLabel->adjustSize();

    auto* group = new QGroupBox(QStringLiteral("Показывать"), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(420, 28, 262, 96);
    ui_->ComboBox2 = combo(QStringLiteral("ComboBox2"), group, false);
    // The combo's index is the scheme passed to BuildDisplayName, so the captions must come in the
    // order of the dn* values, such as dnFullName and dnOther.
    ui_->ComboBox2->addItems(DisplayNameSchemeCaptions());
    ui_->ComboBox2->setGeometry(12, 26, 238, 24);
    ui_->nameid = new QLineEdit(group);
    ui_->nameid->setObjectName(QStringLiteral("nameid"));
    ui_->nameid->setGeometry(12, 60, 238, 22);
}

void TForm2::buildAddressPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    ui_->pages[1] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::Address), QStringLiteral("Адрес"));

    heading(QStringLiteral("Label6"), QStringLiteral("Адрес"), page, 16, 8);
    caption(QStringLiteral("countryLabel"), QStringLiteral("Страна, регион"), page, 36);
    ui_->country = combo(QStringLiteral("country"), page, true);
    ui_->country->addItems(CountryList());
    // The country list loads before the combo is emptied, because adding items to an editable
    // combo selects the first one.
    startEmpty(ui_->country);
    ui_->country->setGeometry(kFieldLeft, 36, 250, 22);
    ui_->area = labeledEdit(page, "area", "Область, край", 36 + 1 * kRow, 250);
    ui_->index = labeledEdit(page, "index", "Индекс", 36 + 2 * kRow, 100);
    ui_->city = labeledEdit(page, "city", "Город", 36 + 3 * kRow, 250);
    ui_->street = labeledEdit(page, "street", "Улица", 36 + 4 * kRow, 250);
    ui_->Number_house = labeledEdit(page, "Number_house", "Номер дома", 36 + 5 * kRow, 80);
    ui_->Acase = labeledEdit(page, "Acase", "Корпус", 36 + 6 * kRow, 50);
    ui_->Apartment_room = labeledEdit(page, "Apartment_room", "Квартира, комната", 36 + 7 * kRow, 80);
    ui_->User_box = labeledEdit(page, "User_box", "а\\я", 36 + 8 * kRow, 100);

    // This button is not kept in Ui; connectHandlers finds it by its name "Button2".
    button(QStringLiteral("Button2"), QStringLiteral("Сохранить по умолчанию"), page,
           QRect(450, 36, 220, 28));
    // Enabled only while the default address file exists. FormCreate checks this at start, and
    // Button2Click enables the button after a successful save.
    ui_->Button1 = button(QStringLiteral("Button1"), QStringLiteral("Загрузить по умолчанию"), page,
                          QRect(450, 70, 220, 28));
}

void TForm2::buildServicePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet6"));
    ui_->pages[2] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::Service), QStringLiteral("Служба"));

    heading(QStringLiteral("Label18"), QStringLiteral("Работа"), page, 16, 8);
    ui_->organization = labeledEdit(page, "organization", "Организация", 36, 300);
    ui_->post = labeledEdit(page, "post", "Должность", 36 + kRow, 300);
    ui_->Otdel = labeledEdit(page, "Otdel", "Отдел", 36 + 2 * kRow, 160);
    ui_->work_apartment_room = labeledEdit(page, "work_apartment_room", "Кабинет", 36 + 3 * kRow, 80);
    ui_->org_telephon = labeledEdit(page, "org_telephon", "Телефон", 36 + 4 * kRow, 200);
    ui_->fax = labeledEdit(page, "fax", "Факс", 36 + 5 * kRow, 200);

    heading(QStringLiteral("Label19"), QStringLiteral("Рабочий адрес"), page, 16, 214);
    caption(QStringLiteral("work_countryLabel"), QStringLiteral("Страна"), page, 242);
    ui_->work_country = combo(QStringLiteral("work_country"), page, true);
    ui_->work_country->addItems(WorkCountryList());
    startEmpty(ui_->work_country);
    ui_->work_country->setGeometry(kFieldLeft, 242, 250, 22);
    ui_->work_area = labeledEdit(page, "work_area", "Область\\Регион", 242 + kRow, 250);
    ui_->work_index = labeledEdit(page, "work_index", "Индекс", 242 + 2 * kRow, 100);
    ui_->work_city = labeledEdit(page, "work_city", "Город", 242 + 3 * kRow, 250);
    ui_->work_street = labeledEdit(page, "work_street", "Улица", 242 + 4 * kRow, 250);
}

void TForm2::buildContactPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    ui_->pages[3] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::ContactWays), QStringLiteral("Пути связи"));

    heading(QStringLiteral("Label3"), QStringLiteral("Internet"), page, 16, 8);
    ui_->E_mail = labeledEdit(page, "E_mail", "E-Mail", 36, 400);
    ui_->www = labeledEdit(page, "www", "WWW", 36 + kRow, 400);
    ui_->Icq = labeledEdit(page, "Icq", "ICQ", 36 + 2 * kRow, 120);

    heading(QStringLiteral("Label4"), QStringLiteral("Телефоны"), page, 16, 130);
    ui_->House_Telephon = labeledEdit(page, "House_Telephon", "Домашний телефон", 158, 250);
    ui_->misc_Telephon = labeledEdit(page, "misc_Telephon", "Прочий телефон", 158 + kRow, 250);
    ui_->city_code = labeledEdit(page, "city_code", "Код города", 158 + 2 * kRow, 80);
    ui_->mibile = labeledEdit(page, "mibile", "Мобильный", 158 + 3 * kRow, 250);
    ui_->pager = labeledEdit(page, "pager", "Пейджер", 158 + 4 * kRow, 200);
    ui_->pager_telephon = labeledEdit(page, "pager_telephon", "Телефон оператора", 158 + 5 * kRow, 250);
    // The pager heading and its rule are built but stay hidden; the pager fields sit under the
    // phone heading.
    heading(QStringLiteral("Label5"), QStringLiteral("Пейджер"), page, 16, 330)->hide();
    rule(QStringLiteral("Bevel5"), page, 350)->hide();
}

void TForm2::buildPersonalPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    ui_->pages[4] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::Personal), QStringLiteral("Личное"));

    heading(QStringLiteral("Label17"), QStringLiteral("Семейное положение"), page, 16, 8);
    ui_->SuprugOk = new QCheckBox(QStringLiteral("Женат"), page);
    ui_->SuprugOk->setObjectName(QStringLiteral("SuprugOk"));
    ui_->SuprugOk->setGeometry(kFieldLeft, 36, 200, 22);
    // Built like the other labelled edits but without labeledEdit, so it is placed here by hand
    // with the same left edge and caption width.
    ui_->Suprug = new LabeledEdit(QStringLiteral("Suprug"), QStringLiteral("Супруга"), page);
    ui_->Suprug->place(kFieldLeft, 36 + kRow, 250, kCaptionWidth);
    ui_->Label16 = caption(QStringLiteral("Label16"), QStringLiteral("Дата свадьбы"), page, 36 + 2 * kRow);
    ui_->SuprugDate = new DateTimePicker(QStringLiteral("SuprugDate"), page);
    ui_->SuprugDate->setGeometry(kFieldLeft, 36 + 2 * kRow, 130, 22);

    caption(QStringLiteral("Label15"), QStringLiteral("Дети"), page, 140);
    ui_->childrens = new QListWidget(page);
    ui_->childrens->setObjectName(QStringLiteral("childrens"));
    ui_->childrens->setGeometry(kFieldLeft, 140, 300, 180);
    // The three child buttons are found by object name in connectHandlers, so their names must
    // stay unique in the form.
    button(QStringLiteral("Button3"), QStringLiteral("Добавить"), page, QRect(470, 140, 110, 28));
    button(QStringLiteral("Button4"), QStringLiteral("Изменить"), page, QRect(470, 174, 110, 28));
    button(QStringLiteral("Button5"), QStringLiteral("Удалить"), page, QRect(470, 208, 110, 28));
}

void TForm2::buildCommentPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    ui_->pages[5] = page;
    ui_->PageControl1->addTab(page, ImageList1(images::Comment), QStringLiteral("Комментарий"));

    heading(QStringLiteral("Label7"), QStringLiteral("Примечание"), page, 16, 8);
    rule(QStringLiteral("Bevel7"), page, 26);

    auto* bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(16, 30, 520, 30);
    bar->setIconSize(QSize(16, 16));
    struct Tool {
        const char* name;
        const char* hint;
        QIcon icon;
    };
    // widgetForAction returns the button only after addAction has created it. Taking away focus
    // lets the field being edited keep the focus, which editFocusedField then reads from
    // QApplication::focusWidget.
    const auto addTool = [&](const Tool& tool) {
        QAction* action = bar->addAction(tool.icon, QString::fromUtf8(tool.hint));
        auto* toolButton = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        toolButton->setObjectName(QString::fromLatin1(tool.name));
        toolButton->setFocusPolicy(Qt::NoFocus);
        return action;
    };
    const QAction* copy = addTool({"ToolButton1", "Копировать", toolIcon("edit-copy", u"❐")});
    const QAction* cut = addTool({"ToolButton2", "Вырезать", toolIcon("edit-cut", u"✂")});
    const QAction* paste = addTool({"ToolButton3", "Вставить", toolIcon("edit-paste", u"⇩")});
    const QAction* erase = addTool({"ToolButton4", "Удалить", toolIcon("edit-delete", u"✕")});
    bar->addSeparator();
    const QAction* undo =
        addTool({"ToolButton6", "Отменить последние действие", toolIcon("edit-undo", u"↶")});
    bar->addSeparator();
    const QAction* open = addTool({"ToolButton8", "Открыть файл",
                                   QIcon::fromTheme(QStringLiteral("document-open"),
                                                    style()->standardIcon(QStyle::SP_DialogOpenButton))});
    bar->addSeparator();
    // With MenuButtonPopup, the main part of the button triggers N1Click (attach an existing
    // file), and its arrow opens the menu with both choices.
    QAction* attach = addTool({"ToolButton10", "Присоединить файл",
                               QIcon::fromTheme(QStringLiteral("mail-attachment"),
                                                style()->standardIcon(QStyle::SP_FileLinkIcon))});
    const QAction* change =
        addTool({"ToolButton11", "Изменить подключённый файл", toolIcon("document-edit", u"✎")});

    // The menu is parented to the dialog rather than the bar, so the dialog deletes it.
    auto* attachMenu = new QMenu(this);
    attachMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* existing = attachMenu->addAction(QStringLiteral("Присоединить существующий файл"));
    existing->setObjectName(QStringLiteral("N1"));
    QAction* created = attachMenu->addAction(QStringLiteral("Создать присоеденённый файл"));
    created->setObjectName(QStringLiteral("N2"));
    attach->setMenu(attachMenu);
    qobject_cast<QToolButton*>(bar->widgetForAction(attach))->setPopupMode(QToolButton::MenuButtonPopup);

    connect(copy, &QAction::triggered, this, [this] { editFocusedField(CopyText); });
    connect(cut, &QAction::triggered, this, [this] { editFocusedField(CutText); });
    connect(paste, &QAction::triggered, this, [this] { editFocusedField(PasteText); });
    connect(erase, &QAction::triggered, this, [this] { editFocusedField(DeleteText); });
    connect(undo, &QAction::triggered, this, [this] { editFocusedField(UndoText); });
    connect(open, &QAction::triggered, this, &TForm2::ToolButton8Click);
    // Both the button's main part and the menu's first entry lead to N1Click.
    connect(attach, &QAction::triggered, this, &TForm2::N1Click);
    connect(existing, &QAction::triggered, this, &TForm2::N1Click);
    connect(created, &QAction::triggered, this, &TForm2::N2Click);
    // The "change" action, ToolButton11, opens the attached file through ToolButton10Click.
    connect(change, &QAction::triggered, this, &TForm2::ToolButton10Click);

    // The title of text and picture records. It starts hidden and appears only when a layout's
    // shown list names it; FormToRecord copies it into name and nameid for those kinds.
    ui_->recordname = new LabeledEdit(QStringLiteral("recordname"), QStringLiteral("Название записи"), page);
    ui_->recordname->place(kFieldLeft, 64, 300, kCaptionWidth);
    setTextColour(ui_->recordname->EditLabel(), Qt::red);
    ui_->recordname->hide();

    // Panel3 covers exactly the memo's rectangle, so which of the two is seen depends on what the
    // current layout shows and hides.
    const QRect memoPlace(16, 94, 668, 282);
    // The memo is capped at kCommentCapacity; commentChange turns the counter red once the length
    // reaches that cap.
    ui_->comment = new CommentMemo(QStringLiteral("comment"), records::kCommentCapacity, page);
    ui_->comment->setGeometry(memoPlace);
    ui_->Panel3 = new QFrame(page);
    ui_->Panel3->setObjectName(QStringLiteral("Panel3"));
    ui_->Panel3->setFrameShape(QFrame::StyledPanel);
    ui_->Panel3->setGeometry(memoPlace);
    ui_->Panel3->setToolTip(QStringLiteral("Выбрать картинку"));
    // Mouse presses on the panel reach eventFilter, which opens the picture chooser
    // (ToolButton12Click) and consumes the press.
    ui_->Panel3->installEventFilter(this);
    ui_->Image2 = new QLabel(ui_->Panel3);
    ui_->Image2->setObjectName(QStringLiteral("Image2"));
    // Clicks on the picture pass through to Panel3, so the whole panel stays one click target.
    ui_->Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui_->Image2->move(0, 0);
    ui_->Panel3->hide();

    auto* limit = new QLabel(QStringLiteral("Примечание: длина  макс. 2048 символов!"), page);
    limit->setObjectName(QStringLiteral("Label10"));
    limit->move(16, 382);
    limit->adjustSize();
    ui_->Label14 = new QLabel(QStringLiteral("Длина : 0"), page);
    ui_->Label14->setObjectName(QStringLiteral("Label14"));
    ui_->Label14->setGeometry(540, 382, 144, 18);

    // Shows the caption of an attached file, taken from the comment text. ToolButton10Click treats
    // an empty text here as "no file attached".
    ui_->Label20 = new QLabel(page);
    ui_->Label20->setObjectName(QStringLiteral("Label20"));
    ui_->Label20->setFrameShape(QFrame::Box);
    ui_->Label20->setGeometry(16, 404, 668, 38);
    ui_->Label20->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(ui_->Label20, QColor(0x80, 0, 0));
}

void TForm2::buildButtons() {
    ui_->BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this, QRect(372, 548, 104, 28));
    // The only default button: Enter in any field presses OK, and page buttons never take that
    // role.
    ui_->BitBtn1->setDefault(true);
    ui_->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    auto* cancel =
        button(QStringLiteral("BitBtn2"), QStringLiteral("Отмена"), this, QRect(484, 548, 104, 28));
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The button is disabled while an existing record is edited, and re-enabled by
    // AllowAddWhileEditing.
    ui_->Button6 =
        button(QStringLiteral("Button6"), QStringLiteral("Добавить "), this, QRect(596, 548, 104, 28));
    // accept() goes through done(), which keeps the dialog open until FormCloseQuery passes;
    // reject() closes without any check.
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::connectHandlers() {
    // Change handlers run for every change of a field's text, typed or set by code.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(ui_->name), static_cast<QLineEdit*>(ui_->Surname),
          static_cast<QLineEdit*>(ui_->Patronymic), static_cast<QLineEdit*>(ui_->recordname),
          static_cast<QLineEdit*>(ui_->Nick), static_cast<QLineEdit*>(ui_->Coherent_phrase),
          static_cast<QLineEdit*>(ui_->post)})
        connect(field, &QLineEdit::textChanged, this, &TForm2::UpdateNameId);
    // Any change of nameid, typed or set by code, is compared with what the scheme builds; a
    // mismatch switches the scheme to dnOther.
    connect(ui_->nameid, &QLineEdit::textChanged, this, &TForm2::nameidChange);
    connect(ui_->comment, &QPlainTextEdit::textChanged, this, &TForm2::commentChange);

    // Choice handlers run only for the user's picks.
    connect(ui_->ComboBox1, &QComboBox::activated, this, [this](int index) { SetLayout(index); });
    // Only the user's pick of a scheme rebuilds the name. Code that sets the index, as
    // RecordToForm does, keeps the stored name.
    connect(ui_->ComboBox2, &QComboBox::activated, this, &TForm2::UpdateNameId);
    // A pick relabels the spouse fields and shows or hides the maiden name for the chosen sex.
    connect(ui_->sex, &QComboBox::activated, this, [this] { ApplySexLabels(ui_->sex->currentText()); });
    // clicked carries the new checked state, which shows or hides the spouse's name, the wedding
    // date and its caption.
    connect(ui_->SuprugOk, &QCheckBox::clicked, this, &TForm2::ShowSpouseFields);

    // The button is looked up by object name, so renaming one leaves its handler unconnected.
    const auto onClick = [this](const char* name, void (TForm2::*handler)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    onClick("Button1", &TForm2::Button1Click);
    onClick("Button2", &TForm2::Button2Click);
    onClick("Button3", &TForm2::Button3Click);
    onClick("Button4", &TForm2::Button4Click);
    onClick("Button5", &TForm2::Button5Click);
    onClick("Button6", &TForm2::Button6Click);
    connect(ui_->Shape1, &ColorSwatch::pressed, this, &TForm2::Shape1MouseDown);

    // Refused characters are dropped and explained (the KeyPress handlers of the fields).
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        // The rule depends only on the object name. Edits without a rule get no filter, and those
        // with one check every typed character.
        const FieldKeyRule rule = FieldKeyRuleOf(field->objectName());
        if (rule == FieldKeyRule::None)
            continue;
        KeyFilter::install(field, [this, rule](QChar& key) {
            // Phone records relax or change the rule, so the current kind is read at each key
            // press, not at set-up.
            const QString refusal = FieldKeyRuleRefusal(rule, key, kind() == records::rkPhone);
            if (refusal.isEmpty())
                return;
            // Clearing the character drops it from the field, and the message then explains why,
            // once for each refused key.
            key = QChar();
            Dialogs::current().messageDlg(this, refusal, MessageIcon::Information, {DialogButton::Ok});
        });
    }
}

void TForm2::watchKeys() {
    // The form sees every key before the focused control. Only the controls themselves are
    // watched, not their containers, so a key passed up to a parent is not seen twice.
    for (QWidget* widget : findChildren<QWidget*>()) {
        // Containers, labels and frames are skipped; only widgets that take input or focus get the
        // filter.
        const bool control = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QListWidget*>(widget) ||
                             qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTabBar*>(widget);
        // Inner editors of combos and pickers (unnamed, or named "qt_...") pass their keys on to
        // the control that owns them.
        const QString name = widget->objectName();
        const bool inner = name.isEmpty() || name.startsWith(QLatin1String("qt_"));
        // The tab bar is kept even though its name may be Qt's own, so F1/F2 and Ctrl+Enter also
        // work while the tabs have focus.
        if (!control || (inner && !qobject_cast<QTabBar*>(widget)))
            continue;
        // The form itself is the filter: eventFilter sees each key and focus loss before the
        // control does.
        widget->installEventFilter(this);
        ui_->keyed << widget;
    }
}

void TForm2::FormCreate() {
    // The birth date starts at now; ClearFields later sets only its date to today, keeping the
    // time.
    ui_->Birthday->setValue(records::clock().now());
    // The load button is usable only when a default address has been saved to this path.
    ui_->Button1->setEnabled(QFileInfo::exists(DefaultAddress::path()));
    // setCurrentIndex fires no activated signal, so SetLayout is called explicitly just below.
    ui_->ComboBox1->setCurrentIndex(records::rkPerson);
    // A new record starts with the full-name scheme, so typing a name fills nameid.
    ui_->ComboBox2->setCurrentIndex(dnFullName);
    ShowSpouseFields(false);
    SetLayout(records::rkPerson);
    // Sets the counter to the memo's length, 0 for a new record, and clears the attachment
    // caption.
    commentChange();
}

// ---------------------------------------------------------------------------------------------
// Public operations

QComboBox* TForm2::KindCombo() const {
    // Lets the opener choose or read the kind before the dialog is shown; SetLayout is not run by
    // this accessor.
    return ui_->ComboBox1;
}

QTabWidget* TForm2::PageControl() const {
    return ui_->PageControl1;
}

QWidget* TForm2::FirstField() const {
    // No current page exists when no tab is present, and then no field is returned.
    QWidget* page = ui_->PageControl1->currentWidget();
    if (!page)
        return nullptr;
    // The focus chain runs through the page's fields in the order Tab takes them.
    for (QWidget* widget = page->nextInFocusChain(); widget != page && page->isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        // Only input widgets count; buttons, check boxes and labels in the chain are passed over.
        const bool entry = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                           qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                           qobject_cast<QListWidget*>(widget);
        // An inner editor of a combo or a picker belongs to its control, which comes first.
        const bool inner = qobject_cast<QComboBox*>(widget->parentWidget()) ||
                           qobject_cast<QAbstractSpinBox*>(widget->parentWidget());
        // A field must be shown within the page, enabled and reachable by Tab; the first such in
        // focus order wins.
        if (entry && !inner && widget->isVisibleTo(page) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    // Nothing on the page qualifies, for example when every field is hidden by the layout.
    return nullptr;
}

// Whoever opened the editor has chosen its kind and page by now: the user types the record at
// once, and a first key never lands in the kind combo, where it would switch the kind.
void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus goes to the first field of whatever page is current when the dialog appears, not
    // to the kind combo.
    if (QWidget* field = FirstField())
        field->setFocus(Qt::OtherFocusReason);
}

// −1 when a loaded record's kind is beyond rkEvent; FormToRecord then writes loadedKind_ back
// unchanged.
int TForm2::kind() const {
    return ui_->ComboBox1->currentIndex();
}

// findChild searches the whole tree and returns null when no widget has the name. SetLayout
// dereferences its result, so every name a layout lists must exist.
QWidget* TForm2::control(const QString& objectName) const {
    return findChild<QWidget*>(objectName);
}

void TForm2::SetLayout(int kind) {
    // A kind without a layout leaves the form as it is: pages, captions and visibility all stay.
    const EditorLayout* layout = EditorLayoutOf(kind);
    if (!layout)
        return;
    QTabWidget* pages = ui_->PageControl1;
    // The last shown tab's index, used only when exactly one tab is shown.
    int onlyShown = -1;
    int shownCount = 0;
    for (int i = 0; i < 6; ++i) {
        // The six flags map one to one onto the page indices built in the constructor.
        pages->setTabVisible(i, layout->tabsShown[static_cast<std::size_t>(i)]);
        if (layout->tabsShown[static_cast<std::size_t>(i)]) {
            onlyShown = i;
            ++shownCount;
        }
    }
    // The first page and the comment page are the only tabs whose caption and icon change with the
    // kind.
    if (layout->nameTab) {
        pages->setTabText(0, layout->nameTab->caption);
        pages->setTabIcon(0, ImageList1(layout->nameTab->icon));
    }
    if (layout->commentTab) {
        pages->setTabText(5, layout->commentTab->caption);
        pages->setTabIcon(5, ImageList1(layout->commentTab->icon));
    }
    if (layout->heading) {
        ui_->Label1->setText(*layout->heading);
        ui_->Label1->adjustSize();
    }
    if (layout->surnameLabel)
        ui_->Surname->EditLabel()->setText(*layout->surnameLabel);
    if (layout->nameLabel)
        ui_->name->EditLabel()->setText(*layout->nameLabel);
    // Shown names are applied before hidden ones, so a name on both lists ends up hidden.
    for (const QString& name : layout->shown)
        control(name)->setVisible(true);
    for (const QString& name : layout->hidden)
        control(name)->setVisible(false);
    if (layout->birthday) {
        const DatePlacement& place = *layout->birthday;
        // Only the vertical position moves; the picker keeps its x at kFieldLeft.
        ui_->Birthday->move(ui_->Birthday->x(), place.pickerTop);
        ui_->BirthdayLabel->setText(place.caption);
        ui_->BirthdayLabel->move(place.labelLeft, place.labelTop);
        ui_->BirthdayLabel->adjustSize();
        // A red caption marks the date as important for that kind; otherwise it goes back to
        // black.
        setTextColour(ui_->BirthdayLabel, place.red ? Qt::red : Qt::black);
    }
    // Person layouts reset the labels to the male wording and open the first page; RecordToForm
    // later applies the stored sex.
    if (layout->personDefaults) {
        ApplySexLabels(kMale);
        pages->setCurrentIndex(0);
    }
    // With a single page shown, that page becomes current, overriding the first page chosen above.
    if (shownCount == 1)
        pages->setCurrentIndex(onlyShown);
}

void TForm2::RecordToForm(const records::TPeopleRecord& rec) {
    using records::IntToStrOrEmpty;
    using records::shortText;
    Ui& ui = *ui_;

    // Kept so that FormToRecord can write the stored scheme back when the combo shows none.
    loadedShowAs_ = rec.ShowAs;
    // A scheme beyond dnOther leaves the combo empty (−1) rather than showing a wrong choice.
    ui.ComboBox2->setCurrentIndex(rec.ShowAs <= dnOther ? rec.ShowAs : -1);
    // Called first, so the kind combo and "Добавить " are disabled before any field is filled.
    SetEditingExistingRecord();

    ui.work_country->setEditText(shortText(rec.work_country));
    ui.work_area->setText(shortText(rec.work_area));
    ui.work_index->setText(IntToStrOrEmpty(rec.work_index));
    ui.work_city->setText(shortText(rec.work_city));
    ui.work_street->setText(shortText(rec.work_street));
    ui.work_apartment_room->setText(IntToStrOrEmpty(rec.work_apartment_room));
    ui.org_telephon->setText(shortText(rec.org_telephon));
    ui.fax->setText(shortText(rec.fax));
    ui.organization->setText(shortText(rec.organization));
    ui.Otdel->setText(shortText(rec.Otdel));
    ui.Suprug->setText(shortText(rec.Suprug));
    ui.childrens->clear();
    QString children = shortText(rec.childrens);
    // Line ends are normalised to '\n' first, whether CRLF or a lone CR. "Ann\r\nBob\r\n" becomes
    // "Ann\nBob\n", which splits into "Ann", "Bob" and "".
    children.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = children.split(u'\n');
    // The empty piece after a final '\n' is dropped, as is the single piece of an empty text, so
    // an empty text gives no children.
    if (children.isEmpty() || children.endsWith(u'\n'))
        lines.removeLast();
    ui.childrens->addItems(lines);
    ui.SuprugOk->setChecked(rec.SuprugOk != 0);
    // setChecked does not emit clicked, so the spouse fields are shown or hidden here by hand.
    ShowSpouseFields(ui.SuprugOk->isChecked());
    ui.SuprugDate->setValue(rec.SuprugDate);

    loadedKind_ = rec.RecordKind;
    // Kinds beyond rkEvent leave the combo empty; loadedKind_ keeps the real value for saving.
    ui.ComboBox1->setCurrentIndex(rec.RecordKind <= records::rkEvent ? rec.RecordKind : -1);
    // setCurrentIndex fires no activated, so the layout is applied explicitly, before the name
    // fields are filled.
    SetLayout(rec.RecordKind);

    // Text and picture records keep their title in nameid, so it fills recordname here.
    ui.recordname->setText(shortText(rec.nameid));
    ui.name->setText(shortText(rec.name));
    ui.Surname->setText(shortText(rec.Surname));
    ui.Patronymic->setText(shortText(rec.Patronymic));
    ui.Nick->setText(shortText(rec.Nick));
    ui.Maiden_name->setText(shortText(rec.Maiden_name));
    ui.Coherent_phrase->setText(shortText(rec.Coherent_phrase));
    ui.Birthday->setValue(rec.Birthday);
    ui.post->setText(shortText(rec.post));
    // This also picks the sex combo's entry. Any stored text but kMale selects the female entry
    // and shows the maiden name.
    ApplySexLabels(shortText(rec.sex));

    ui.country->setEditText(shortText(rec.country));
    ui.area->setText(shortText(rec.area));
    ui.index->setText(IntToStrOrEmpty(rec.index));
    ui.city->setText(shortText(rec.city));
    ui.street->setText(shortText(rec.street));
    ui.Number_house->setText(IntToStrOrEmpty(rec.Number_house));
    ui.Acase->setText(shortText(rec.Acase));
    ui.Apartment_room->setText(IntToStrOrEmpty(rec.Apartment_room));
    ui.User_box->setText(shortText(rec.User_box));
    ui.E_mail->setText(shortText(rec.E_mail));
    ui.www->setText(shortText(rec.www));
    ui.Icq->setText(IntToStrOrEmpty(rec.Icq));
    ui.House_Telephon->setText(shortText(rec.House_Telephon));

    // A record whose RecordIndex holds no integer takes the next free number; nextRecordIndex_ is
    // called only in that case.
    const std::optional<int> number = recordNumberOf(shortText(rec.RecordIndex));
    CurrentRecordNumber = number ? *number : records::StrToIntOrZero(nextRecordIndex_());

    ui.misc_Telephon->setText(shortText(rec.misc_Telephon));
    ui.city_code->setText(shortText(rec.city_code));
    ui.mibile->setText(shortText(rec.mibile));
    ui.pager->setText(shortText(rec.pager));
    ui.pager_telephon->setText(shortText(rec.pager_telephon));
    // The comment is the stored comment text; picture records hold their file's reference there
    // too.
    ui.comment->setText(records::commentText(rec));

    // The stored display name replaces whatever the change handlers built on the way; when it is
    // not what the stored scheme gives, the scheme turns to "Прочие".
    ui.nameid->setText(shortText(rec.nameid));
    // Compares the stored name with what the current scheme builds; if they differ, the scheme
    // switches to "Прочие".
    nameidChange();
    commentChange();
    // The swatch shows the record's colour, which FormToRecord reads back unchanged unless the
    // user picks another.
    ui.Shape1->setColor(rec.RecordColor);

    // A picture record previews the file referenced by its comment; a missing or unreadable file
    // leaves the preview empty.
    if (rec.RecordKind == records::rkPicture)
        showPicturePreview(records::AttachedFilePath(records::commentText(rec)));
}

void TForm2::FormToRecord(records::TPeopleRecord& rec) const {
    using records::setShortText;
    using records::StrToIntOrZero;
    const Ui& ui = *ui_;
    // Read once: −1 means the loaded kind was out of range, and the kind-dependent branches below
    // then do nothing.
    const int comboKind = kind();

    // A combo showing no scheme writes back the scheme loaded with the record.
    rec.ShowAs = static_cast<std::uint8_t>(ui.ComboBox2->currentIndex() >= 0 ? ui.ComboBox2->currentIndex()
                                                                             : loadedShowAs_);

    setShortText(rec.Otdel, ui.Otdel->text());
    setShortText(rec.post, ui.post->text());
    setShortText(rec.work_country, ui.work_country->currentText());
    setShortText(rec.work_area, ui.work_area->text());
    rec.work_index = StrToIntOrZero(ui.work_index->text());
    setShortText(rec.work_city, ui.work_city->text());
    setShortText(rec.work_street, ui.work_street->text());
    rec.work_apartment_room = static_cast<std::uint16_t>(StrToIntOrZero(ui.work_apartment_room->text()));
    setShortText(rec.org_telephon, ui.org_telephon->text());
    setShortText(rec.fax, ui.fax->text());
    setShortText(rec.organization, ui.organization->text());
    setShortText(rec.Suprug, ui.Suprug->text());
    QString children;
    // Each child ends with CRLF, the last one included; RecordToForm drops the empty piece this
    // leaves when it reads them back.
    for (int i = 0; i < ui.childrens->count(); ++i)
        children += ui.childrens->item(i)->text() + QStringLiteral("\r\n");
    setShortText(rec.childrens, children);
    rec.SuprugOk = ui.SuprugOk->isChecked() ? 1 : 0;
    rec.SuprugDate = ui.SuprugDate->value();

    // A phone record's list name is its Surname field, whatever nameid shows.
    setShortText(rec.nameid, comboKind == records::rkPhone ? ui.Surname->text() : ui.nameid->text());

    setShortText(rec.name, ui.name->text());
    setShortText(rec.Surname, ui.Surname->text());
    setShortText(rec.Patronymic, ui.Patronymic->text());
    setShortText(rec.Nick, ui.Nick->text());
    setShortText(rec.Maiden_name, ui.Maiden_name->text());
    setShortText(rec.Coherent_phrase, ui.Coherent_phrase->text());
    rec.Birthday = ui.Birthday->value();
    setShortText(rec.sex, ui.sex->currentText());
    setShortText(rec.country, ui.country->currentText());
    setShortText(rec.area, ui.area->text());
    rec.index = StrToIntOrZero(ui.index->text());
    setShortText(rec.city, ui.city->text());
    setShortText(rec.street, ui.street->text());
    rec.Number_house = static_cast<std::uint16_t>(StrToIntOrZero(ui.Number_house->text()));
    setShortText(rec.Acase, ui.Acase->text());
    rec.Apartment_room = static_cast<std::uint16_t>(StrToIntOrZero(ui.Apartment_room->text()));
    setShortText(rec.User_box, ui.User_box->text());
    setShortText(rec.E_mail, ui.E_mail->text());
    setShortText(rec.www, ui.www->text());
    rec.Icq = StrToIntOrZero(ui.Icq->text());
    setShortText(rec.House_Telephon, ui.House_Telephon->text());
    // The number from RecordToForm, as decimal text. Button6Click overwrites it for a record being
    // added.
    setShortText(rec.RecordIndex, QString::number(CurrentRecordNumber));
    setShortText(rec.misc_Telephon, ui.misc_Telephon->text());
    setShortText(rec.city_code, ui.city_code->text());
    setShortText(rec.mibile, ui.mibile->text());
    setShortText(rec.pager, ui.pager->text());
    setShortText(rec.pager_telephon, ui.pager_telephon->text());

    outside::writeCommentToPeople(ui.comment->text(), rec);

    // The kind written is the combo's, or the loaded one when the combo shows none.
    rec.RecordKind = static_cast<std::uint8_t>(comboKind >= 0 ? comboKind : loadedKind_);

    // Text and picture records take their name and list name from recordname, and their date is
    // the moment of saving, replacing the birth date read above.
    if (comboKind == records::rkText || comboKind == records::rkPicture) {
        setShortText(rec.name, ui.recordname->text());
        setShortText(rec.nameid, ui.recordname->text());
        rec.Birthday = records::toTDateTime(records::clock().now());
    }
    // The colour is written last, after every text field.
    rec.RecordColor = ui.Shape1->color();
}

void TForm2::ClearFields() {
    Ui& ui = *ui_;
    // Every labelled edit is emptied, which also fires UpdateNameId through textChanged; nameid
    // itself is not in the list.
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui.Suprug),
                             static_cast<QLineEdit*>(ui.name),
                             static_cast<QLineEdit*>(ui.Surname),
                             static_cast<QLineEdit*>(ui.Patronymic),
                             static_cast<QLineEdit*>(ui.Nick),
                             static_cast<QLineEdit*>(ui.Maiden_name),
                             static_cast<QLineEdit*>(ui.Coherent_phrase),
                             static_cast<QLineEdit*>(ui.post),
                             static_cast<QLineEdit*>(ui.area),
                             static_cast<QLineEdit*>(ui.index),
                             static_cast<QLineEdit*>(ui.city),
                             static_cast<QLineEdit*>(ui.street),
                             static_cast<QLineEdit*>(ui.Number_house),
                             static_cast<QLineEdit*>(ui.Acase),
                             static_cast<QLineEdit*>(ui.Apartment_room),
                             static_cast<QLineEdit*>(ui.User_box),
                             static_cast<QLineEdit*>(ui.E_mail),
                             static_cast<QLineEdit*>(ui.www),
                             static_cast<QLineEdit*>(ui.Icq),
                             static_cast<QLineEdit*>(ui.House_Telephon),
                             static_cast<QLineEdit*>(ui.misc_Telephon),
                             static_cast<QLineEdit*>(ui.city_code),
                             static_cast<QLineEdit*>(ui.mibile),
                             static_cast<QLineEdit*>(ui.pager),
                             static_cast<QLineEdit*>(ui.pager_telephon),
                             static_cast<QLineEdit*>(ui.organization),
                             static_cast<QLineEdit*>(ui.Otdel),
                             static_cast<QLineEdit*>(ui.work_apartment_room),
                             static_cast<QLineEdit*>(ui.org_telephon),
                             static_cast<QLineEdit*>(ui.fax),
                             static_cast<QLineEdit*>(ui.work_area),
                             static_cast<QLineEdit*>(ui.work_index),
                             static_cast<QLineEdit*>(ui.work_city),
                             static_cast<QLineEdit*>(ui.work_street),
                             static_cast<QLineEdit*>(ui.recordname)})
        field->clear();
    // The kind, the display scheme, the colour and the wedding date are left as they are for the
    // next entry.
    ui.comment->setText(QString());
    // Nothing selected; the lists of choices stay for the next entry.
    for (QComboBox* box : {ui.sex, ui.country, ui.work_country}) {
        // A −1 index clears the choice, and editable combos also lose their typed text.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    }
    ui.childrens->clear();
    // The preview is cleared and shrunk to nothing, as showPicturePreview does when no picture
    // loads.
    ui.Image2->clear();
    ui.Image2->resize(0, 0);
    ui.SuprugOk->setChecked(false);
    ShowSpouseFields(false);
    // Hidden although no sex is chosen; ApplySexLabels shows it again when female is picked.
    ui.Maiden_name->hide();
    // Only the date becomes today; the picker's time of day stays.
    ui.Birthday->setDateKeepingTime(records::clock().today());
}

void TForm2::SetEditingExistingRecord() {
    // While this holds, Button6Click does nothing, and the kind cannot be changed.
    editingExisting_ = true;
    ui_->ComboBox1->setEnabled(false);
    ui_->Button6->setEnabled(false);
}

bool TForm2::EditingExistingRecord() const {
    return editingExisting_;
}

void TForm2::AllowAddWhileEditing() {
    // "Добавить " works again, but the kind combo stays disabled.
    editingExisting_ = false;
    ui_->Button6->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Display name, sex and spouse

void TForm2::UpdateNameId() {
    // Without a built name for the current scheme, nameid keeps its text. A set text fires
    // nameidChange, which builds the same name, finds a match and keeps the scheme.
    const std::optional<QString> built = BuildDisplayName(
        ui_->ComboBox2->currentIndex(), {ui_->Surname->text(), ui_->name->text(), ui_->Patronymic->text(),
                                         ui_->Nick->text(), ui_->post->text(), ui_->Coherent_phrase->text()});
    if (built)
        ui_->nameid->setText(*built);
}

void TForm2::nameidChange() {
    const std::optional<QString> built = BuildDisplayName(
        ui_->ComboBox2->currentIndex(), {ui_->Surname->text(), ui_->name->text(), ui_->Patronymic->text(),
                                         ui_->Nick->text(), ui_->post->text(), ui_->Coherent_phrase->text()});
    // Nothing built compares as empty, so with such a scheme any non-empty nameid switches to
    // dnOther.
    if (built.value_or(QString()) != ui_->nameid->text())
        ui_->ComboBox2->setCurrentIndex(dnOther);
}

void TForm2::ApplySexLabels(const QString& sex) {
    const bool male = sex == kMale;
    // Index 0 is kMale and index 1 kFemale, following their order in buildNamePage.
    ui_->sex->setCurrentIndex(male ? 0 : 1);
    ui_->Suprug->EditLabel()->setText(male ? QStringLiteral("Супруга") : QStringLiteral("Супруг"));
    ui_->SuprugOk->setText(male ? QStringLiteral("Женат") : QStringLiteral("Замужем"));
    // Only a woman may have a maiden name, so the field is shown only for the female entry.
    ui_->Maiden_name->setVisible(!male);
}

void TForm2::ShowSpouseFields(bool shown) {
    // The check box itself always stays visible; only the spouse's name, the date and its caption
    // follow it.
    ui_->Suprug->setVisible(shown);
    ui_->SuprugDate->setVisible(shown);
    ui_->Label16->setVisible(shown);
}

// ---------------------------------------------------------------------------------------------
// Required fields, OK and "Добавить "

bool TForm2::RequiredFilled(bool forAdd) const {
    const int current = kind();
    // An empty kind or one beyond the table requires nothing, and OK and "Добавить " go through.
    if (current < 0 || current >= static_cast<int>(requiredFields().size()))
        return true;
    const RequiredFields& required = requiredFields()[static_cast<std::size_t>(current)];
    // An event's OK list is empty, so OK always passes for events, while adding one needs Surname.
    for (const QString& name : forAdd ? required.onAdd : required.onOk) {
        if (textOf(control(name)).isEmpty())
            return false;
    }
    return true;
}

bool TForm2::FormCloseQuery() {
    // Only the OK list is checked; "Добавить " runs RequiredFilled(true) itself in Button6Click.
    if (RequiredFilled(false))
        return true;
    Dialogs::current().error(this, kMissingData);
    return false;
}

void TForm2::done(int result) {
    // Any result but Rejected must pass the check; a failed check leaves the dialog open with the
    // entered data.
    if (result != QDialog::Rejected && !FormCloseQuery())
        return;
    QDialog::done(result);
}

void TForm2::Button6Click() {
    // Disabled while an existing record is edited, so an edit can never be added as a second
    // record.
    if (editingExisting_)
        return;
    if (!RequiredFilled(true)) {
        Dialogs::current().error(this, kMissingData);
        return;
    }
    // The record starts empty, and FormToRecord fills every field it maps.
    records::TPeopleRecord rec = records::emptyRecord();
    FormToRecord(rec);
    // The number FormToRecord wrote is replaced by a freshly issued index, so each added record
    // gets its own.
    records::setShortText(rec.RecordIndex, nextRecordIndex_());
    peoples_.Add(rec);
    // The dialog stays open and empties for the next entry; the kind, scheme and colour stay.
    ClearFields();
}

// ---------------------------------------------------------------------------------------------
// Children

void TForm2::Button3Click() {
    QString child;
    // The child's name is added only when the user confirms the query.
    if (Dialogs::current().inputQuery(this, QStringLiteral("Добавление ребёнка"),
                                      QStringLiteral("Введите имя ребёнка"), child))
        ui_->childrens->addItem(child);
}

void TForm2::Button4Click() {
    QListWidgetItem* item = ui_->childrens->currentItem();
    // Only a selected current item is edited, so a current item whose selection was cleared is
    // ignored.
    if (!item || !item->isSelected())
        return;
    QString child = item->text();
    if (Dialogs::current().inputQuery(this, QStringLiteral("Изменение ребёнка"),
                                      QStringLiteral("Введите новое имя ребёнка"), child))
        item->setText(child);
}

void TForm2::Button5Click() {
    QListWidgetItem* item = ui_->childrens->currentItem();
    if (!item || !item->isSelected())
        return;
    // The item is deleted only on OK; deleting a QListWidgetItem also removes it from the list.
    if (Dialogs::current().confirm(this, QStringLiteral("Вы действительно хотите удалить \n\r") +
                                             item->text()) == DialogButton::Ok)
        delete item;
}

// ---------------------------------------------------------------------------------------------
// Default address

void TForm2::Button2Click() {
    QStringList lines;
    // The nine fields are written in file order; Button1Click reads them back by the same order.
    for (const QString& name : kDefaultAddressFields)
        lines << textOf(control(name));
    QString error;
    // On failure the error is shown and logged, and the load button keeps its state.
    if (!DefaultAddress::write(DefaultAddress::path(), lines, &error)) {
        reportFailure(QStringLiteral("Cannot create file \"%1\". %2").arg(DefaultAddress::path(), error),
                      "Button2Click");
        return;
    }
    // A saved default can be loaded from now on.
    ui_->Button1->setEnabled(true);
}

void TForm2::Button1Click() {
    const QString path = DefaultAddress::path();
    // The file may have been removed since FormCreate enabled the button, so its existence is
    // checked again.
    if (!QFileInfo::exists(path)) {
        Dialogs::current().messageDlg(this, QStringLiteral("Не заданно по умолчанию!"),
                                      MessageIcon::Information, {DialogButton::Ok});
        return;
    }
    const QStringList lines = DefaultAddress::read(path);
    // Lines go to the fields by position; a combo gets its typed text.
    for (int i = 0; i < DefaultAddress::kLineCount; ++i)
        setTextOf(control(kDefaultAddressFields.at(i)), lines.at(i));
}

// ---------------------------------------------------------------------------------------------
// Comment page

void TForm2::commentChange() {
    const int length = ui_->comment->length();
    // The counter reads, for example, "Длина : 120" for a 120-character comment.
    ui_->Label14->setText(QStringLiteral("Длина : ") + QString::number(length));
    // Red marks a comment that has reached the memo's capacity exactly.
    setTextColour(ui_->Label14, length == records::kCommentCapacity ? Qt::red : Qt::black);
    // The caption breaks its line the old way, LF then CR; drawn as it stands the CR would open
    // the second line with a blank.
    QString caption = AttachmentFile::Caption(ui_->comment->text());
    caption.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    ui_->Label20->setText(caption);
}

void TForm2::editFocusedField(int operation) {
    // The edits share the slots of these operations; deleting the selection differs.
    static constexpr const char* kSlots[] = {"copy", "cut", "paste", nullptr, "undo"};
    // The toolbar buttons take no focus, so this is still the field the user was editing.
    QWidget* focused = QApplication::focusWidget();
    auto* edit = qobject_cast<QLineEdit*>(focused);
    auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    // Deleting differs: a line edit deletes its selection or the character after the cursor, while
    // a memo removes only its selection. Copy, cut, paste and undo are called by slot name on
    // either kind; other widgets are ignored.
    if (operation == DeleteText && edit)
        edit->del();
    else if (operation == DeleteText && memo)
        memo->textCursor().removeSelectedText();
    else if (edit || memo)
        QMetaObject::invokeMethod(focused, kSlots[operation]);
}

void TForm2::ToolButton8Click() {
    platform::FileRequest request;
    // Only text files are offered; the file's text replaces the whole comment.
    request.filter = QStringLiteral("TextFiles | *.txt");
    request.directory = records::ProgramFolder();
    const QString path = Dialogs::current().openFileName(this, request);
    if (path.isEmpty())
        return;
    const records::FileRead file = records::readWholeFile(path);
    // A file that could not be read leaves the comment unchanged, with no message.
    if (file.outcome != records::ReadOutcome::Read)
        return;
    ui_->comment->setText(records::decodeTextFile(file.bytes));
}

void TForm2::ToolButton10Click() {
    // An empty caption means the comment refers to no file.
    if (ui_->Label20->text().isEmpty()) {
        Dialogs::current().showMessage(this, QStringLiteral("Файл не подключён!"));
        return;
    }
    // The file is opened by the desktop's handler, from the path stored in the comment.
    platform::Desktop::current().openDocument(
        records::AttachedFileLocation(records::AttachedFilePath(ui_->comment->text())));
}

// ---------------------------------------------------------------------------------------------
// Attachments

void TForm2::N2Click() {
    const DialogButton answer =
        Dialogs::current().messageDlg(this, QStringLiteral("Вы хотите создать файл в хранилище?"),
                                      MessageIcon::Question, {DialogButton::Yes, DialogButton::No});
    // Any answer but Yes, a closed box included, creates the file anywhere through a save dialog.
    if (answer == DialogButton::Yes)
        createAttachmentInStore();
    else
        createAttachmentAnywhere();
}

void TForm2::createAttachmentInStore() {
    QString name;
    // Asks again after each refused name; the previous name stays in the query, and Cancel ends
    // the loop.
    for (;;) {
        if (!Dialogs::current().inputQuery(this, QStringLiteral("Создание файла в хранилище."),
                                           QStringLiteral("Введите имя файла"), name))
            return;
        // A name typed without ".txt" gets it added before it is checked.
        name = AttachmentFile::EnsureTxtExtension(name);
        // Only a plain file name: nothing typed here may reach outside the store.
        const QString path = AttachmentFile::StoreFilePath(storeFolder_, name);
        // An empty path means the name does not stay inside the store.
        if (path.isEmpty()) {
            Dialogs::current().error(this, QStringLiteral("Недопустимое имя файла!"));
            continue;
        }
        // An existing file is never overwritten; the user is asked for another name.
        if (QFileInfo::exists(path)) {
            Dialogs::current().error(this, QStringLiteral("Файл с таким именем уже существует в хранилище!"));
            continue;
        }
        // The store folder is created on first use.
        if (!QFileInfo(storeFolder_).isDir())
            records::MakePath(storeFolder_);
        // Attached only when the empty file was created; otherwise the failure has already been
        // shown and logged.
        if (createEmptyFile(path, "N2Click"))
            attachFile(path);
        return;
    }
}

void TForm2::createAttachmentAnywhere() {
    platform::FileRequest request;
    request.filter = QStringLiteral("Текстовые файлы|*.txt|Все файлы|*.*");
    request.defaultSuffix = QStringLiteral("txt");
    request.directory = records::ProgramFolder();
    request.fileName = QStringLiteral("BigCommentFile.txt");
    request.overwriteQuestion = QStringLiteral("Файл существует! Заменить новым?");
    // The save dialog asks before replacing a file, and a confirmed existing file becomes an empty
    // one.
    const QString path = Dialogs::current().saveFileName(this, request);
    if (!path.isEmpty() && createEmptyFile(path, "N2Click"))
        attachFile(path);
}

bool TForm2::createEmptyFile(const QString& path, const char* procName) {
    QString error;
    // An empty byte array gives a file of zero length.
    if (records::writeFileAtomically(path, QByteArray(), &error))
        return true;
    reportFailure(QStringLiteral("Cannot create file \"%1\". %2").arg(path, error), procName);
    return false;
}

void TForm2::attachFile(const QString& path) {
    // The comment becomes the file's reference, replacing what was typed, and the file opens for
    // editing.
    ui_->comment->setText(AttachmentFile::CommentFor(path));
    platform::Desktop::current().openDocument(path);
}

void TForm2::N1Click() {
    platform::FileRequest request;
    request.filter = kOpenFilter;
    request.defaultSuffix = QStringLiteral("txt");
    request.directory = records::ProgramFolder();
    const QString path = Dialogs::current().openFileName(this, request);
    if (path.isEmpty())
        return;
    // Whether moved or not, the comment refers to wherever the file ends up.
    ui_->comment->setText(AttachmentFile::CommentFor(offerMoveIntoStore(path, "N1Click")));
}

void TForm2::ToolButton12Click() {
    platform::FileRequest request;
    request.filter = kPictureFilter;
    request.directory = records::ProgramFolder();
    const QString path = Dialogs::current().openFileName(this, request);
    if (path.isEmpty())
        return;
    // The preview shows the same path the comment stores, the store copy when the move succeeded.
    const QString attached = offerMoveIntoStore(path, "ToolButton12Click");
    ui_->comment->setText(AttachmentFile::CommentFor(attached));
    showPicturePreview(attached);
}

QString TForm2::offerMoveIntoStore(const QString& path, const char* procName) {
    // Any answer but Yes keeps the file where it is.
    if (Dialogs::current().messageDlg(this, kStoreQuestion, MessageIcon::Question,
                                      {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return path;
    QString error;
    const std::optional<QString> moved = AttachmentFile::MoveIntoStore(path, storeFolder_, &error, this);
    // A failure with no error text is silent, and a failure with text is shown and logged; either
    // way the original path is returned.
    if (moved)
        return *moved;
    // The file stays where it was, and the record points at it there.
    if (!error.isEmpty())
        reportFailure(error, procName);
    return path;
}

void TForm2::showPicturePreview(const QString& path) {
    // An empty path or a file that fails to load leaves no preview.
    const QImage picture =
        path.isEmpty() ? QImage() : platform::Picture::load(records::AttachedFileLocation(path));
    if (picture.isNull()) {
        ui_->Image2->clear();
        ui_->Image2->resize(0, 0);
        return;
    }
    ui_->Image2->setPixmap(QPixmap::fromImage(picture));
    // The label takes the picture's natural size without scaling; Panel3 clips anything larger.
    ui_->Image2->resize(picture.size());
}

// ---------------------------------------------------------------------------------------------
// Colour swatch

void TForm2::Shape1MouseDown() {
    QString error;
    // Cancelling the colour dialog gives no colour and changes nothing.
    const std::optional<records::TColor> colour =
        ChooseColour(this, ui_->Shape1->color(), records::Settings::defaultIniPath(), &error);
    if (!colour)
        return;
    // The colour applies even when an error is reported just below.
    ui_->Shape1->setColor(*colour);
    if (!error.isEmpty())
        reportFailure(error, "Shape1MouseDown");
}

// ---------------------------------------------------------------------------------------------
// Keys and leaving fields

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Panel3 is filtered only for mouse presses, which open the picture chooser and are consumed;
    // other events pass through.
    if (widget == ui_->Panel3) {
        if (event->type() == QEvent::MouseButtonPress) {
            ToolButton12Click();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (widget && event->type() == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        // Form keys come first; when one is consumed, the field never sees it.
        if (FormKeyDown(key))
            return true;
        FieldKeyDown(widget, key);
    } else if (widget && event->type() == QEvent::FocusOut) {
        // Leaving the field for another one of the form, not the form losing the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup, such as a combo's list, leaves the field
        // untidied.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FieldExit(widget);
    }
    // The event always continues to the control, so typing and focus work as usual.
    return QDialog::eventFilter(watched, event);
}

bool TForm2::FormKeyDown(QKeyEvent& event) {
    constexpr int kPages = 6;
    QTabWidget* pages = ui_->PageControl1;
    if (event.key() == Qt::Key_F1 || event.key() == Qt::Key_F2) {
        // Pages are stepped by index, shown tabs or not.
        const int step = event.key() == Qt::Key_F1 ? kPages - 1 : 1;
        // Indices step modulo 6, so F1 goes back by adding 5: from page 0, F1 goes to 5 and F2 to
        // 1; from page 5, F2 wraps to 0.
        const int target = (pages->currentIndex() + step) % kPages;
        pages->setCurrentIndex(target);
        // Returning false lets the key continue to FieldKeyDown and to the field itself.
        return false;
    }
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        event.modifiers().testFlag(Qt::ControlModifier)) {
        // Ctrl+Enter presses OK, which runs the same required-field check as a click.
        ui_->BitBtn1->click();
        return true;
    }
    return false;
}

void TForm2::FieldKeyDown(QWidget* field, QKeyEvent& event) {
    if (isDialogKey(event))
        return;
    const QString name = field->objectName();
    // Typing in nameid, except moving with Up or Down, switches the scheme to "Прочие" before the
    // text changes.
    if (field == ui_->nameid && event.key() != Qt::Key_Up && event.key() != Qt::Key_Down)
        ui_->ComboBox2->setCurrentIndex(dnOther);
    // The next field depends on the key, the kind and whether the sex is male, since layouts and
    // the maiden name change which fields exist.
    const QString target = FocusRingTarget(name, event.key(), {kind(), ui_->sex->currentText() == kMale});
    if (target.isEmpty())
        return;
    // An empty target or an unknown name leaves the focus where it is.
    QWidget* next = control(target);
    // A field hidden by the layout or lying on another page cannot take the focus.
    if (next && next->isVisible() && next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
}

void TForm2::FieldExit(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    const ExitTidy tidy = exitTidyOf(field->objectName());
    if (!edit || tidy == ExitTidy::None)
        return;
    QString text = trimControls(edit->text());
    // Capitalisation happens only on person records: "  пЕТРОВ " becomes "Петров".
    if (tidy == ExitTidy::TrimAndCapitalise && kind() == records::rkPerson && !text.isEmpty())
        text = text.left(1).toUpper() + text.mid(1).toLower();
    // setText only when the text differs, since setText resets the cursor and the undo history and
    // fires the name handlers.
    if (text != edit->text())
        edit->setText(text);
}

// ---------------------------------------------------------------------------------------------

void TForm2::reportFailure(const QString& text, const char* procName) {
    Dialogs::current().error(this, text);
    // The error is both shown and logged with the name of the procedure that hit it.
    records::WriteErrorLog(text, QString::fromLatin1(procName));
}

} // namespace organiser
