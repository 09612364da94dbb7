// The record pages: the field table (page, caption, place and text of every labelled edit), the
// headings, and the operations layouts are made of.
#include "views/RecordPages.h"

#include "outside/DateTexts.h"
#include "records/IntFields.h"
#include "views/ChildrenDelegate.h"
#include "views/TabRows.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace views {

namespace {

using records::TPeopleRecord;

// The geometry shared by every page, in pixels. A caption spans x 8 to 155 and its field starts at
// 170. Fields are at least 120 wide and end 12 short of the sheet's right edge.
constexpr int kFieldLeft = 170;
constexpr int kCaptionGap = 15; // between a caption's right edge and its field
constexpr int kCaptionLeft = 8;
constexpr int kFieldHeight = 21;
constexpr int kRightMargin = 12;
constexpr int kMinFieldWidth = 120;
constexpr int kPersonPicture = 12; // the children list draws the person's picture

// text computes what the row's edit shows for a record. alwaysReadOnly goes straight to
// setReadOnly, and hiddenAsDesigned hides both the edit and its caption when the page is built.
struct FieldRow {
    const char* name;
    const char* caption;
    int page;
    int top;
    bool alwaysReadOnly;
    bool hiddenAsDesigned;
    QString (*text)(const TPeopleRecord&);
};

// Each member pointer gives its own instantiation, so a row holds a plain function pointer. The
// captureless lambdas in the table convert to the same pointer type.
template <auto Member> QString textOf(const TPeopleRecord& rec) {
    return records::shortText(rec.*Member);
}

// Page by page in tab order; what each field shows of a record.
const FieldRow kFields[] = {
    {"Surname", "Фамилия", 0, 40, false, false, textOf<&TPeopleRecord::Surname>},
    {"name", "Имя", 0, 66, false, false, textOf<&TPeopleRecord::name>},
    {"Patronymic", "Отчество", 0, 92, false, false, textOf<&TPeopleRecord::Patronymic>},
    {"Nick", "Псевдоним", 0, 118, false, false, textOf<&TPeopleRecord::Nick>},
    {"Maiden_name", "Девичья фамилия", 0, 144, false, true, textOf<&TPeopleRecord::Maiden_name>},
    {"Coherent_phrase", "Связная фраза", 0, 170, false, false, textOf<&TPeopleRecord::Coherent_phrase>},
    {"Birthday", "Дата рождения", 0, 309, true, false,
     [](const TPeopleRecord& r) {
         // The first argument of dateToCoolStr is false only for records of kind rkEvent. For
         // every other kind it is true.
         return outside::dateToCoolStr(r.RecordKind != records::rkEvent, r.Birthday);
     }},
    {"Mark_zodiac", "Знак зодиака", 0, 335, true, false, outside::getMarkKelvarro},
    {"Year_of", "Родился в год", 0, 361, true, false, outside::getMarkOfYear},
    {"DayOfWeekE", "День недели", 0, 387, true, false, outside::getDayOfWeek},
    {"now_Year", "Лет", 0, 413, true, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(outside::getYear(r)); }},
    {"Sex", "Пол", 0, 196, true, false, textOf<&TPeopleRecord::sex>},

    {"country", "Страна, регион", 1, 40, false, false, textOf<&TPeopleRecord::country>},
    {"area", "Область, край", 1, 66, false, false, textOf<&TPeopleRecord::area>},
    {"index", "Индекс", 1, 92, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.index); }},
    {"city", "Город", 1, 118, false, false, textOf<&TPeopleRecord::city>},
    {"street", "Улица", 1, 144, false, false, textOf<&TPeopleRecord::street>},
    {"Number_house", "Номер дома", 1, 170, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.Number_house); }},
    {"Acase", "Корпус", 1, 196, false, false, textOf<&TPeopleRecord::Acase>},
    {"Apartment_room", "Квартира, комната", 1, 222, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.Apartment_room); }},
    {"User_box", "а\\я", 1, 248, false, false, textOf<&TPeopleRecord::User_box>},

    {"organization", "Организация", 2, 40, false, false, textOf<&TPeopleRecord::organization>},
    {"Post", "Должность", 2, 66, false, false, textOf<&TPeopleRecord::post>},
    {"Otdel", "Отдел", 2, 92, false, false, textOf<&TPeopleRecord::Otdel>},
    {"work_apartment_room", "Кабинет", 2, 118, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.work_apartment_room); }},
    {"org_telephon", "Телефон", 2, 144, false, false, textOf<&TPeopleRecord::org_telephon>},
    {"fax", "Факс", 2, 170, false, false, textOf<&TPeopleRecord::fax>},
    {"work_country", "Страна", 2, 238, false, false, textOf<&TPeopleRecord::work_country>},
    {"work_area", "Область\\Регион", 2, 264, false, false, textOf<&TPeopleRecord::work_area>},
    {"work_index", "Индекс", 2, 290, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.work_index); }},
    {"work_city", "Город", 2, 316, false, false, textOf<&TPeopleRecord::work_city>},
    {"work_street", "Улица", 2, 342, false, false, textOf<&TPeopleRecord::work_street>},

    {"E_mail", "E-Mail", 3, 40, false, false, textOf<&TPeopleRecord::E_mail>},
    {"www", "WWW", 3, 66, false, false, textOf<&TPeopleRecord::www>},
    {"Icq", "ICQ", 3, 92, false, false,
     [](const TPeopleRecord& r) { return records::IntToStrOrEmpty(r.Icq); }},
    {"House_Telephon", "Домашний телефон", 3, 160, false, false, textOf<&TPeopleRecord::House_Telephon>},
    {"misc_Telephon", "Прочий телефон", 3, 186, false, false, textOf<&TPeopleRecord::misc_Telephon>},
    {"city_code", "Код города", 3, 212, false, false, textOf<&TPeopleRecord::city_code>},
    {"mibile", "Мобильный", 3, 238, false, false, textOf<&TPeopleRecord::mibile>},
    {"pager", "Пейджер", 3, 306, false, false, textOf<&TPeopleRecord::pager>},
    {"pager_telephon", "Телефон оператора", 3, 332, false, false, textOf<&TPeopleRecord::pager_telephon>},

    {"SuprugOk", "Семейное положение", 4, 40, true, false,
     [](const TPeopleRecord& r) {
         // The string shown is computed from whether SuprugOk is non-zero together with the
         // record's sex text.
         return outside::convertSuprugOk(r.SuprugOk != 0, records::shortText(r.sex));
     }},
    {"SuprugDate", "Дата свадьбы", 4, 66, true, true,
     [](const TPeopleRecord& r) { return outside::dateToCoolStr(true, r.SuprugDate); }},
    {"Suprug", "Супруга", 4, 92, true, true, textOf<&TPeopleRecord::Suprug>},
};

// A bold blue heading that is placed on a page at kCaptionLeft and the given top.
struct HeadingRow {
    const char* name;
    const char* text;
    int page;
    int top;
};

// Names are unique among the headings, fields, Bevel2 and childrens, because all of them share the
// controls lookup.
const HeadingRow kHeadings[] = {
    {"Label1", "Имя", 0, 8},
    {"Label2", "Дата рождения", 0, 280},
    {"Label6", "Адрес", 1, 8},
    {"Label7", "Работа", 2, 8},
    {"Label9", "Рабочий адрес", 2, 206},
    {"Label3", "Internet", 3, 8},
    {"Label4", "Телефоны", 3, 128},
    {"Label5", "Пейджер", 3, 274},
    {"Label17", "Семейное положение", 4, 8},
    {"Label15", "Дети", 4, 128},
};

// Bevel2: the rule beside Label2, over the date fields.
constexpr int kBevel2Top = 290;
// The top of the childrens list on the personal page.
constexpr int kChildrensTop = 152;

// picture is the index handed to the image list for the tab icon.
struct PageRow {
    const char* name;
    const char* caption;
    int picture;
};

// Rows are in tab-index order. The array size is fixed by PageCount, so a table with more rows
// than pages does not compile.
constexpr std::array<PageRow, RecordPages::PageCount> kPages{{
    {"TabSheet1", "Имя", 12},
    {"TabSheet2", "Адрес", 4},
    {"TabSheet6", "Служба", 18},
    {"TabSheet3", "Пути связи", 24},
    {"TabSheet4", "Личное", 38},
    {"TabSheet5", "Комментарий", 3},
}};

// The lines of a text whose lines end in CR LF; a last CR LF opens no further line.
QStringList crlfLines(const QString& text) {
    // Empty text gives no lines at all, where a split would give one empty line.
    if (text.isEmpty())
        return {};
    // For example "a\r\nb\r\n" splits into "a", "b" and an empty string, and the last step drops
    // the empty string.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Only one trailing empty entry is dropped. "a\r\n\r\n" keeps "a" and one empty line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// fields and captions are keyed by row name. controls also holds the headings, Bevel2 and
// childrens, and is what setControlVisible and control look names up in. These hashes only point
// at widgets that Qt parents own.
struct RecordPages::Ui {
    ImageList images;
    QTabWidget* pages = nullptr;
    TabRows* tabs = nullptr;
    std::array<QWidget*, PageCount> sheets{};
    std::array<int, PageCount> pictures{};
    CommentPane* comment = nullptr;
    QListWidget* childrens = nullptr;
    QFrame* bevel2 = nullptr;
    QHash<QString, QLineEdit*> fields;
    QHash<QString, QLabel*> captions;
    QHash<QString, QLabel*> headings;
    QHash<QString, QWidget*> controls;
    QStringList fieldOrder;
};

RecordPages::RecordPages(CommentPane::Style commentStyle, ImageList images, QWidget* parent)
    : QWidget(parent), ui_(new Ui) {
    ui_->images = std::move(images);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ui_->pages = new QTabWidget(this);
    ui_->pages->setObjectName(QStringLiteral("PageControl1"));
    layout->setSpacing(2);
    layout->addWidget(ui_->pages, 1);

    for (int index = 0; index < PageCount; ++index) {
        auto* sheet = new QWidget(ui_->pages);
        sheet->setObjectName(QString::fromLatin1(kPages[index].name));
        // The filter lets eventFilter refit a sheet's widths whenever the sheet is resized.
        sheet->installEventFilter(this);
        ui_->sheets[index] = sheet;
        ui_->pages->addTab(sheet, QString());
        // ui_->tabs is still null here, so setPageLook skips the refresh until TabRows exists.
        setPageLook(index, QString::fromUtf8(kPages[index].caption), kPages[index].picture);
    }
    // The pages before CommentPage get fields and headings. The comment page gets only the
    // CommentPane below.
    for (int index = 0; index < CommentPage; ++index)
        buildPage(index);

    ui_->comment = new CommentPane(commentStyle, ui_->sheets[CommentPage]);
    auto* commentLayout = new QVBoxLayout(ui_->sheets[CommentPage]);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    commentLayout->addWidget(ui_->comment);

    // Flat tabs on as many rows as the width needs: every page stays reachable at once.
    ui_->tabs = new TabRows(ui_->pages, this);
    // Inserted at index 0, the tab rows sit above the tab widget in the layout.
    layout->insertWidget(0, ui_->tabs);

    // The minimum width is 170 + 120 + 12 = 302, so a field never needs to be narrower than
    // kMinFieldWidth.
    setMinimumSize(kFieldLeft + kMinFieldWidth + kRightMargin, 470);
    // Any change of page, including one made by setCurrentPage, is checked so that the current
    // page stays visible.
    connect(ui_->pages, &QTabWidget::currentChanged, this, [this] { keepVisibleTabActive(); });
}

// The widgets are freed by their Qt parents. Only the Ui struct itself is owned here.
RecordPages::~RecordPages() {
    delete ui_;
}

// Order matters: Bevel2 and childrens are created before fitWidths, which sizes them for their
// pages.
void RecordPages::buildPage(int index) {
    QWidget* sheet = ui_->sheets[index];
    for (const HeadingRow& row : kHeadings) {
        if (row.page != index)
            continue;
        auto* heading = new QLabel(QString::fromUtf8(row.text), sheet);
        heading->setObjectName(QString::fromLatin1(row.name));
        // Headings are bold and drawn in blue through the WindowText palette role.
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        QPalette palette = heading->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        heading->setPalette(palette);
        heading->move(kCaptionLeft, row.top);
        heading->adjustSize();
        ui_->headings.insert(heading->objectName(), heading);
        ui_->controls.insert(heading->objectName(), heading);
    }
    for (const FieldRow& row : kFields) {
        if (row.page != index)
            continue;
        const QString name = QString::fromLatin1(row.name);
        auto* edit = new QLineEdit(sheet);
        edit->setObjectName(name);
        // The field starts at the minimum width, and fitWidths at the end of buildPage widens it
        // to the sheet.
        edit->setGeometry(kFieldLeft, row.top, kMinFieldWidth, kFieldHeight);
        edit->setReadOnly(row.alwaysReadOnly);
        auto* label = new QLabel(QString::fromUtf8(row.caption), sheet);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption is right-aligned in 170 - 15 - 8 = 147 pixels, so its text ends 15 pixels
        // before the field.
        label->setGeometry(kCaptionLeft, row.top, kFieldLeft - kCaptionGap - kCaptionLeft, kFieldHeight);
        label->setBuddy(edit);
        if (row.hiddenAsDesigned) {
            edit->hide();
            label->hide();
        }
        ui_->fields.insert(name, edit);
        ui_->captions.insert(name, label);
        // controls takes the edit, not the caption. setControlVisible reaches the caption
        // separately through fieldCaption.
        ui_->controls.insert(name, edit);
        // Pages are built in ascending order and kFields is scanned in table order within each
        // page. fieldOrder therefore groups names page by page.
        ui_->fieldOrder << name;
    }
    if (index == NamePage) {
        ui_->bevel2 = new QFrame(sheet);
        ui_->bevel2->setObjectName(QStringLiteral("Bevel2"));
        ui_->bevel2->setFrameShape(QFrame::HLine);
        ui_->bevel2->setFrameShadow(QFrame::Sunken);
        ui_->controls.insert(ui_->bevel2->objectName(), ui_->bevel2);
    }
    if (index == PersonalPage) {
        ui_->childrens = new QListWidget(sheet);
        ui_->childrens->setObjectName(QStringLiteral("childrens"));
        ui_->childrens->setItemDelegate(
            new ChildrenDelegate(ui_->images ? ui_->images(kPersonPicture) : QIcon(), ui_->childrens));
        ui_->childrens->setUniformItemSizes(true);
        ui_->controls.insert(ui_->childrens->objectName(), ui_->childrens);
    }
    fitWidths(index);
}

// For a sheet 500 wide, right is 488 and fields get max(120, 488 - 170) = 318. For a sheet 250
// wide, 238 - 170 = 68, so the minimum of 120 is used.
void RecordPages::fitWidths(int pageIndex) {
    QWidget* sheet = ui_->sheets[pageIndex];
    const int right = sheet->width() - kRightMargin;
    const int fieldWidth = std::max(kMinFieldWidth, right - kFieldLeft);
    for (const FieldRow& row : kFields) {
        if (row.page == pageIndex)
            ui_->fields.value(QString::fromLatin1(row.name))->resize(fieldWidth, kFieldHeight);
    }
    if (pageIndex == NamePage) {
        const QLabel* label2 = ui_->headings.value(QStringLiteral("Label2"));
        // The rule starts 8 pixels after Label2's text and runs to the right margin. It is at
        // least 10 wide, sits at y 289 and is 2 high.
        const int left = label2->x() + label2->sizeHint().width() + 8;
        ui_->bevel2->setGeometry(left, kBevel2Top - 1, std::max(10, right - left), 2);
    }
    if (pageIndex == PersonalPage)
        ui_->childrens->setGeometry(
            kFieldLeft, kChildrensTop, fieldWidth,
            std::max(3 * ChildrenDelegate::LineHeight, sheet->height() - kChildrensTop - 8));
}

// The comment sheet is skipped because its layout sizes the CommentPane. The event is still passed
// to the base class, so the sheet handles it as usual.
bool RecordPages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (int index = 0; index < CommentPage; ++index) {
            if (watched == ui_->sheets[index])
                fitWidths(index);
        }
    }
    return QWidget::eventFilter(watched, event);
}

TabRows* RecordPages::tabRows() const {
    return ui_->tabs;
}

QTabWidget* RecordPages::pageControl() const {
    return ui_->pages;
}
QWidget* RecordPages::page(int index) const {
    // An index outside the pages gives null.
    return index >= 0 && index < PageCount ? ui_->sheets[index] : nullptr;
}
CommentPane* RecordPages::commentPane() const {
    return ui_->comment;
}
QListWidget* RecordPages::childrens() const {
    return ui_->childrens;
}
QLineEdit* RecordPages::field(const QString& name) const {
    return ui_->fields.value(name);
}
QLabel* RecordPages::fieldCaption(const QString& name) const {
    return ui_->captions.value(name);
}
QStringList RecordPages::fieldNames() const {
    return ui_->fieldOrder;
}

// The names come from the table, so hidden fields are included. A page without fields, such as the
// comment page, gives an empty list.
QStringList RecordPages::fieldNamesOf(int page) const {
    QStringList names;
    for (const FieldRow& row : kFields) {
        if (row.page == page)
            names << QString::fromLatin1(row.name);
    }
    return names;
}

// Visibility of Maiden_name and the sex-dependent captions is left as it is. applySexLabels sets
// those.
void RecordPages::FillFields(const TPeopleRecord& rec) {
    for (const FieldRow& row : kFields)
        ui_->fields.value(QString::fromLatin1(row.name))->setText(row.text(rec));
    ui_->childrens->clear();
    // The childrens text becomes one list item per CR LF line.
    ui_->childrens->addItems(crlfLines(records::shortText(rec.childrens)));
    ShowSpouseFields(rec.SuprugOk != 0);
    ui_->comment->ShowComment(records::commentText(rec));
}

void RecordPages::ClearFields() {
    // Suprug and SuprugDate keep their text. ShowSpouseFields(false) below hides them, and
    // FillFields overwrites them on the next record.
    for (const FieldRow& row : kFields) {
        const QString name = QString::fromLatin1(row.name);
        if (name != QLatin1String("Suprug") && name != QLatin1String("SuprugDate"))
            ui_->fields.value(name)->clear();
    }
    ui_->childrens->clear();
    ShowSpouseFields(false);
    setControlVisible(QStringLiteral("Maiden_name"), false);
    ui_->comment->Clear();
}

void RecordPages::ShowSpouseFields(bool married) {
    setControlVisible(QStringLiteral("SuprugDate"), married);
    setControlVisible(QStringLiteral("Suprug"), married);
}

// This sets the Year_of and Suprug captions and shows Maiden_name only for female.
void RecordPages::applySexLabels(bool female) {
    setCaption(QStringLiteral("Year_of"),
               female ? QStringLiteral("Родилась в год") : QStringLiteral("Родился в год"));
    setControlVisible(QStringLiteral("Maiden_name"), female);
    setCaption(QStringLiteral("Suprug"), female ? QStringLiteral("Супруг") : QStringLiteral("Супруга"));
}

QWidget* RecordPages::control(const QString& name) const {
    return ui_->controls.value(name);
}

// This works for fields together with their captions, and for headings, Bevel2 and childrens. An
// unknown name does nothing.
void RecordPages::setControlVisible(const QString& name, bool visible) {
    if (QWidget* widget = control(name))
        widget->setVisible(visible);
    if (QLabel* label = fieldCaption(name))
        label->setVisible(visible);
}

bool RecordPages::isControlVisible(const QString& name) const {
    const QWidget* widget = control(name);
    // isHidden is true only after an explicit hide. A control on a page that is not current
    // therefore still counts as visible.
    return widget && !widget->isHidden();
}

// Field captions are looked up first, then headings. Headings are resized to their new text
// because only their position is fixed. An unknown name does nothing.
void RecordPages::setCaption(const QString& name, const QString& caption) {
    if (QLabel* label = fieldCaption(name)) {
        label->setText(caption);
    } else if (QLabel* heading = ui_->headings.value(name)) {
        heading->setText(caption);
        heading->adjustSize();
    }
}

QString RecordPages::caption(const QString& name) const {
    if (const QLabel* label = fieldCaption(name))
        return label->text();
    if (const QLabel* heading = ui_->headings.value(name))
        return heading->text();
    return QString();
}

void RecordPages::setTabVisible(int page, bool visible) {
    if (page < 0 || page >= PageCount)
        return;
    // The check is made before hiding, while the current index still names the page about to
    // vanish. The first visible page is then made current.
    const bool hidesActive = !visible && ui_->pages->currentIndex() == page;
    ui_->pages->setTabVisible(page, visible);
    if (hidesActive)
        activateFirstVisibleTab();
    // The tab rows are rebuilt so that the hidden or shown tab appears in them.
    ui_->tabs->refresh();
}

bool RecordPages::isTabVisible(int page) const {
    return ui_->pages->isTabVisible(page);
}

// This runs on every currentChanged. If the new page is hidden, the first visible page takes its
// place.
void RecordPages::keepVisibleTabActive() {
    if (!ui_->pages->isTabVisible(ui_->pages->currentIndex()))
        activateFirstVisibleTab();
}

// When no page is visible, the current index is left unchanged.
void RecordPages::activateFirstVisibleTab() {
    for (int index = 0; index < PageCount; ++index) {
        if (ui_->pages->isTabVisible(index)) {
            ui_->pages->setCurrentIndex(index);
            return;
        }
    }
}

// The picture index is stored so that pagePicture returns it later. An out-of-range page is
// ignored.
void RecordPages::setPageLook(int page, const QString& caption, int picture) {
    if (page < 0 || page >= PageCount)
        return;
    ui_->pages->setTabText(page, caption);
    ui_->pages->setTabIcon(page, ui_->images ? ui_->images(picture) : QIcon());
    ui_->pictures[page] = picture;
    if (ui_->tabs)
        ui_->tabs->refresh();
}

QString RecordPages::pageCaption(int page) const {
    return ui_->pages->tabText(page);
}
int RecordPages::pagePicture(int page) const {
    // The result is -1 for a page outside the range.
    return page >= 0 && page < PageCount ? ui_->pictures[page] : -1;
}

void RecordPages::placeBirthday(int top) {
    placeField(QStringLiteral("Birthday"), top);
}

// The edit and caption move together to the new top and keep their x positions. An unknown name
// does nothing.
void RecordPages::placeField(const QString& name, int top) {
    QLineEdit* edit = ui_->fields.value(name);
    QLabel* caption = ui_->captions.value(name);
    if (!edit || !caption)
        return;
    edit->move(kFieldLeft, top);
    caption->move(kCaptionLeft, top);
}

// This is the Birthday field's current y, as set by the table or by placeBirthday.
int RecordPages::birthdayTop() const {
    return ui_->fields.value(QStringLiteral("Birthday"))->y();
}

int RecordPages::currentPage() const {
    return ui_->pages->currentIndex();
}
// A hidden page chosen here is redirected by keepVisibleTabActive through the currentChanged
// connection.
void RecordPages::setCurrentPage(int page) {
    ui_->pages->setCurrentIndex(page);
}

} // namespace views
