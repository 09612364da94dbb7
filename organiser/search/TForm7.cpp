// The search dialog.
#include "organiser/search/TForm7.h"

#include "organiser/editor/CountryList.h"
#include "organiser/editor/DateTimePicker.h"
#include "organiser/editor/DefaultAddress.h"
#include "organiser/editor/LabeledEdit.h"
#include "organiser/editor/TForm2.h"
#include "organiser/export/ExportFiles.h"
#include "organiser/main/TQK_Main_Form.h"
#include "organiser/search/GroupScan.h"
#include "organiser/search/ListGrid.h"
#include "organiser/search/RecordLookup.h"
#include "platform/Dialogs.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <new>

namespace organiser::search {

namespace {

using platform::DialogButton;
using platform::Dialogs;

const QString kMale = QStringLiteral("Мужской");
const QString kFemale = QStringLiteral("Женский");

// Where a result row keeps its record's number and its position at search time.
constexpr int NumberRole = Qt::UserRole;
// Keeps the record's index in its group at search time. This value, the record number and the name
// are passed to FindSearchRecord to find the record again after its file has changed.
constexpr int PositionRole = Qt::UserRole + 1;
// The position is also written as text into this fourth column, which is hidden.
constexpr int kPositionColumn = 3;

// The progress is painted at most this often, and at the end.
constexpr qint64 kPaintIntervalMs = 30;

// With autoDefault off, a button does not become the dialog's default when it gets focus. Enter in
// a criterion field therefore does not press it.
QPushButton* button(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(geometry);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

// The page is created without a parent; addTab gives it the tab widget as owner.
QWidget* addPage(QTabWidget* tabs, const char* name, const char* title) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromUtf8(name));
    tabs->addTab(page, QString::fromUtf8(title));
    return page;
}

// The text a criterion control holds.
QString controlText(const QWidget* control) {
    // Any other widget, or a null one when findChild finds no control of that name, yields an
    // empty criterion.
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

} // namespace

// The pages are built before the buttons and the progress panel. The three calls at the end need
// the controls to exist: they hide the maiden name and set the spouse label, enable the date-part
// boxes by DateC, and enable "Загрузить по умолчанию" by whether the default address file exists.
TForm7::TForm7(TQK_Main_Form& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Поиск записей"));
    setFixedSize(571, 583);

    buildBanner();
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setGeometry(8, 64, 555, 460);
    buildNamePage();
    buildAddressPage();
    buildServicePage();
    buildContactPage();
    buildPersonalPage();
    buildResultPage();

    QPushButton* search = button(this, "Button2", "Поиск", QRect(8, 540, 90, 28));
    QPushButton* close = button(this, "Button3", "Закрыть", QRect(104, 540, 90, 28));
    QPushButton* clear = button(this, "Button5", "Очистить", QRect(200, 540, 90, 28));
    connect(search, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(close, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(clear, &QPushButton::clicked, this, &TForm7::Button5Click);

    // The progress panel sits over the lower right corner and is shown only while RunSearch works.
    Panel1_ = new QWidget(this);
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setGeometry(300, 536, 263, 36);
    label(Panel1_, QStringLiteral("Поиск..."), QRect(4, 0, 120, 16));
    ProgressBar1_ = new QProgressBar(Panel1_);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setGeometry(4, 18, 255, 14);
    ProgressBar1_->setTextVisible(false);
    Panel1_->hide();

    ApplySexLabels(kMale);
    DateCClick();
    FormActivate();
}

void TForm7::buildBanner() {
    auto* banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("BannerPanel"));
    banner->setGeometry(0, 0, 571, 56);
    // Without auto-fill the white Window colour set in the palette would not be painted.
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, Qt::white);
    banner->setPalette(palette);
    QLabel* title =
        label(banner, QStringLiteral("Поиск записей содержащихся в вашей базе."), QRect(16, 8, 540, 18));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(banner, QStringLiteral("Установите критерии поиска и нажмите Поиск."), QRect(32, 30, 520, 18));
}

LabeledEdit* TForm7::edit(QWidget* page, const char* name, const char* caption, int top, int left,
                          int width) {
    auto* e = new LabeledEdit(QString::fromUtf8(name), QString::fromUtf8(caption), page);
    // The label takes the space left of the field less 10 pixels. With the default left of 150,
    // the label is 140 wide, like the hand-made labels on the pages.
    e->place(left, top, width, left - 10);
    return e;
}

QComboBox* TForm7::countryCombo(QWidget* page, const char* name, const char* caption, int top,
                                const QStringList& items) {
    label(page, QString::fromUtf8(caption), QRect(4, top, 140, 22))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* combo = new QComboBox(page);
    combo->setObjectName(QString::fromUtf8(name));
    // The text is free, but NoInsert keeps typed countries out of the list.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    // The box starts blank rather than on the first country, so an untouched box contributes an
    // empty criterion.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    combo->setGeometry(150, top, 250, 22);
    return combo;
}

void TForm7::buildNamePage() {
    QWidget* page = addPage(PageControl1_, "TabSheet1", "Имя");
    edit(page, "Surname", "Фамилия", 16);
    edit(page, "name", "Имя", 44);
    edit(page, "Patronymic", "Отчество", 72);
    edit(page, "Nick", "Псевдоним", 100);
    Maiden_name_ = edit(page, "Maiden_name", "Девичья фамилия", 128);
    edit(page, "Coherent_phrase", "Связная фраза", 156, 150, 380);

    label(page, QStringLiteral("Пол"), QRect(4, 184, 140, 22))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sex_ = new QComboBox(page);
    sex_->setObjectName(QStringLiteral("sex"));
    // The order matters: ApplySexLabels selects index 0 for kMale and 1 for anything else.
    sex_->addItems({kMale, kFemale});
    sex_->setGeometry(150, 184, 120, 22);
    connect(sex_, &QComboBox::currentTextChanged, this, &TForm7::sexChange);

    label(page, QStringLiteral("Дата рождения"), QRect(4, 212, 140, 22))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Birthday_ = new DateTimePicker(QStringLiteral("Birthday"), page);
    Birthday_->setGeometry(150, 212, 120, 22);
    // Both pickers start at today: the birth date takes part in every search, so today decides
    // what an otherwise empty search lists.
    Birthday_->setValue(QDateTime(records::clock().today(), QTime(0, 0)));

    auto* parts = new QGroupBox(page);
    parts->setObjectName(QStringLiteral("GroupBox1"));
    parts->setGeometry(150, 240, 380, 80);
    CheckBox1_ = new QCheckBox(QStringLiteral("По году"), parts);
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1_->setGeometry(10, 8, 120, 20);
    // Year and month are checked by default and day is not. DateCClick enables these boxes only
    // when the full-date match is off.
    CheckBox1_->setChecked(true);
    CheckBox2_ = new QCheckBox(QStringLiteral("По месяцу"), parts);
    CheckBox2_->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2_->setGeometry(140, 8, 120, 20);
    CheckBox2_->setChecked(true);
    CheckBox3_ = new QCheckBox(QStringLiteral("По дню"), parts);
    CheckBox3_->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3_->setGeometry(270, 8, 120, 20);
    DateC_ = new QCheckBox(QStringLiteral("Поиск по полному совпадению даты"), parts);
    DateC_->setObjectName(QStringLiteral("DateC"));
    DateC_->setGeometry(10, 44, 380, 20);
    DateC_->setChecked(true);
    connect(DateC_, &QCheckBox::clicked, this, &TForm7::DateCClick);

    edit(page, "NameId", "Заголовок", 336, 150, 380);
}

void TForm7::buildAddressPage() {
    QWidget* page = addPage(PageControl1_, "TabSheet2", "Адрес");
    // The address country box is kept so ClearFields can empty it. The work country box below is
    // not kept and is never cleared.
    country_ = countryCombo(page, "country", "Страна, регион", 16, CountryList());
    edit(page, "area", "Область, край", 44);
    edit(page, "index", "Индекс", 72, 150, 100);
    edit(page, "city", "Город", 100);
    edit(page, "street", "Улица", 128);
    edit(page, "Number_house", "Номер дома", 156, 150, 60);
    edit(page, "Acase", "Корпус", 184, 150, 60);
    edit(page, "Apartment_room", "Квартира, комната", 212, 150, 60);
    edit(page, "User_box", "а\\я", 240, 150, 100);
    // Enabled only while the default address file exists; see FormActivate.
    Button1_ = button(page, "Button1", "Загрузить по умолчанию", QRect(150, 280, 200, 28));
    connect(Button1_, &QPushButton::clicked, this, &TForm7::Button1Click);
}

void TForm7::buildServicePage() {
    QWidget* page = addPage(PageControl1_, "TabSheet3", "Служба");
    edit(page, "organization", "Организация", 16);
    edit(page, "post", "Должность", 44);
    edit(page, "Otdel", "Отдел", 72);
    edit(page, "work_apartment_room", "Кабинет", 100, 150, 60);
    edit(page, "org_telephon", "Телефон", 128);
    edit(page, "fax", "Факс", 156);
    countryCombo(page, "work_country", "Страна", 196, WorkCountryList());
    edit(page, "work_area", "Область\\Регион", 224);
    edit(page, "work_index", "Индекс", 252, 150, 100);
    edit(page, "work_city", "Город", 280);
    edit(page, "work_street", "Улица", 308);
}

void TForm7::buildContactPage() {
    QWidget* page = addPage(PageControl1_, "TabSheet4", "Пути связи");
    edit(page, "E_mail", "E-Mail", 16);
    edit(page, "www", "WWW", 44);
    edit(page, "House_Telephon", "Домашний телефон", 72);
    edit(page, "misc_Telephon", "Прочий телефон", 100);
    edit(page, "city_code", "Код города", 128, 150, 100);
    edit(page, "mibile", "Мобильный", 156);
    edit(page, "Icq", "ICQ", 184, 150, 120);
    edit(page, "pager", "Пейджер", 212);
    edit(page, "pager_telephon", "Телефон оператора", 240);
}

void TForm7::buildPersonalPage() {
    QWidget* page = addPage(PageControl1_, "TabSheet5", "Личное");
    Suprug_ = edit(page, "Suprug", "Супруга", 16);
    label(page, QStringLiteral("Дата свадьбы"), QRect(4, 44, 140, 22))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SuprugDate_ = new DateTimePicker(QStringLiteral("SuprugDate"), page);
    SuprugDate_->setGeometry(150, 44, 120, 22);
    SuprugDate_->setValue(QDateTime(records::clock().today(), QTime(0, 0)));
}

void TForm7::buildResultPage() {
    QWidget* page = addPage(PageControl1_, "TabSheet6", "Результат поиска");
    ListView1_ = new QTreeWidget(page);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setGeometry(4, 4, 541, 380);
    // Four columns: name, group, count of matches, and the hidden position.
    ListView1_->setColumnCount(4);
    ListView1_->setHeaderLabels(
        {QStringLiteral("Имя\\Название"), QStringLiteral("Группа"), QStringLiteral("Совпадений"), QString()});
    ListView1_->setColumnWidth(0, 300);
    ListView1_->setColumnWidth(1, 200);
    ListView1_->setColumnWidth(2, 100);
    ListView1_->hideColumn(kPositionColumn);
    ListView1_->setRootIsDecorated(false);
    // With single selection, selectedRow's first selected item is the only one.
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1_->setAllColumnsShowFocus(true);
    ShowGridLines(ListView1_);
    connect(ListView1_, &QTreeWidget::itemSelectionChanged, this, &TForm7::ListView1SelectItem);

    PopupMenu1_ = new QMenu(ListView1_);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const char* caption) {
        QAction* action = PopupMenu1_->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };
    N1_ = item("N1", "Показать");
    PopupMenu1_->addSeparator();
    N3_ = item("N3", "Изменить");
    N4_ = item("N4", "Удалить");
    PopupMenu1_->addSeparator();
    N6_ = item("N6", "Сохранить в файл");
    connect(N1_, &QAction::triggered, this, &TForm7::Button4Click);
    connect(N3_, &QAction::triggered, this, &TForm7::N3Click);
    connect(N4_, &QAction::triggered, this, &TForm7::N4Click);
    connect(N6_, &QAction::triggered, this, &TForm7::N6Click);
    ListView1_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The items are enabled or disabled just before each popup, so a right click with no row
    // selected shows them all disabled.
    connect(ListView1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1Popup();
        PopupMenu1_->popup(ListView1_->viewport()->mapToGlobal(pos));
    });

    // Stays disabled until ListView1SelectItem sees a selected row.
    Button4_ = button(page, "Button4", "Перейти", QRect(4, 392, 100, 28));
    Button4_->setEnabled(false);
    connect(Button4_, &QPushButton::clicked, this, &TForm7::Button4Click);
}

// --- opening and the criteria

void TForm7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is kept between openings, so the default address file is checked again each time
    // it is shown.
    FormActivate();
}

void TForm7::FormActivate() {
    Button1_->setEnabled(QFileInfo::exists(DefaultAddress::path()));
}

void TForm7::keyPressEvent(QKeyEvent* event) {
    // Keys FormKeyDown does not take, such as Enter or the arrows, get QDialog's usual handling.
    if (!FormKeyDown(event->key()))
        QDialog::keyPressEvent(event);
}

bool TForm7::FormKeyDown(int key) {
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

void TForm7::Button1Click() {
    // Checked again on click, because the file may have been removed since the dialog was shown.
    if (!QFileInfo::exists(DefaultAddress::path())) {
        Dialogs::current().messageDlg(this, QStringLiteral("Не заданно по умолчанию!"),
                                      platform::MessageIcon::Information, {DialogButton::Ok});
        return;
    }
    // lines.value(i) gives an empty string for a missing line, so a short file empties the
    // remaining address fields. The fields array has nine names, and kLineCount must not exceed
    // that.
    const QStringList lines = DefaultAddress::read(DefaultAddress::path());
    static const char* const fields[] = {"country",      "area",  "index",          "city",    "street",
                                         "Number_house", "Acase", "Apartment_room", "User_box"};
    for (int i = 0; i < DefaultAddress::kLineCount; ++i) {
        QWidget* control = findChild<QWidget*>(QString::fromUtf8(fields[i]));
        // The country control is a combo box and gets edit text; the other names are looked up as
        // line edits.
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setText(lines.value(i));
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(lines.value(i));
    }
}

void TForm7::Button2Click() {
    RunSearch();
}

void TForm7::Button3Click() {
    close();
}

void TForm7::Button5Click() {
    ClearFields();
}

void TForm7::sexChange() {
    ApplySexLabels(sex_->currentText());
}

void TForm7::ApplySexLabels(const QString& sex) {
    const bool male = sex == kMale;
    // Blocked so that setting the index does not fire currentTextChanged and call sexChange again.
    const QSignalBlocker block(sex_);
    // Any text other than kMale is treated as female.
    sex_->setCurrentIndex(male ? 0 : 1);
    Suprug_->EditLabel()->setText(male ? QStringLiteral("Супруга") : QStringLiteral("Супруг"));
    // The maiden name is shown only for a female person.
    Maiden_name_->setVisible(!male);
}

void TForm7::DateCClick() {
    // The year, month and day boxes are usable only when the full-date match is off. Their checked
    // state is kept while disabled and still goes into Criteria.
    const bool parts = !DateC_->isChecked();
    CheckBox1_->setEnabled(parts);
    CheckBox2_->setEnabled(parts);
    CheckBox3_->setEnabled(parts);
}

void TForm7::ClearFields() {
    // Only these names are cleared. The other service-page fields, the spouse, the title, the work
    // country, the sex, both dates and the date checkboxes keep their values.
    static const char* const cleared[] = {
        "name",           "Surname",        "Patronymic", "Nick",   "Maiden_name", "Coherent_phrase",
        "post",           "area",           "index",      "city",   "street",      "Number_house",
        "Acase",          "Apartment_room", "User_box",   "E_mail", "www",         "Icq",
        "House_Telephon", "misc_Telephon",  "city_code",  "mibile", "pager",       "pager_telephon"};
    for (const char* name : cleared)
        if (auto* line = findChild<QLineEdit*>(QString::fromUtf8(name)))
            line->clear();
    Maiden_name_->hide();
    // The countries go with the text: the box stays a plain text box from now on.
    country_->clear();
    country_->clearEditText();
}

// criteria.texts is indexed like SearchFields(), and each text is read from the control that field
// names. The two date fields are skipped there; their values come from the pickers below.
SearchCriteria TForm7::Criteria() const {
    SearchCriteria criteria;
    const auto& fields = SearchFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].type != FieldType::BirthDate && fields[i].type != FieldType::WeddingDate)
            criteria.texts[i] = controlText(findChild<QWidget*>(QString::fromUtf8(fields[i].control)));
    criteria.birthday = Birthday_->date();
    criteria.weddingDate = SuprugDate_->date();
    criteria.fullDate = DateC_->isChecked();
    criteria.byYear = CheckBox1_->isChecked();
    criteria.byMonth = CheckBox2_->isChecked();
    criteria.byDay = CheckBox3_->isChecked();
    return criteria;
}

// --- the search

void TForm7::ClearResults() {
    ListView1_->clear();
    Button4_->setEnabled(false);
}

GroupNames TForm7::LoadGroupList() const {
    return ReadGroupNames(TreeLines::Search);
}

void TForm7::ShowProgress(qint64 maximum) {
    // The maximum is at least 1, so StepProgress never divides by zero.
    progressMaximum_ = std::max<qint64>(maximum, 1);
    ProgressBar1_->setRange(0, 1000);
    ProgressBar1_->setValue(0);
    Panel1_->show();
    Panel1_->repaint();
    // Restarted, so the first step within 30 ms of showing is not painted.
    sincePaint_.start();
}

void TForm7::StepProgress(qint64 position) {
    // The final position is painted regardless of the timer. With a maximum of 200 and a position
    // of 50, the bar shows 250 of 1000.
    const bool atEnd = position >= progressMaximum_;
    if (!atEnd && sincePaint_.elapsed() < kPaintIntervalMs)
        return;
    // Clamped because the count taken from disk beforehand can be smaller than the records the
    // search reports.
    ProgressBar1_->setValue(int(std::min<qint64>(position, progressMaximum_) * 1000 / progressMaximum_));
    // repaint paints at once, without waiting for the event loop.
    Panel1_->repaint();
    sincePaint_.start();
}

void TForm7::RunSearch() {
    // The old results go first, so a failed or aborted search leaves the list empty.
    ClearResults();
    const GroupNames groups = LoadGroupList();
    if (groups.failed()) {
        main_.ShowError(groups.error, QStringLiteral("Button2Click"));
        return;
    }
    ShowProgress(RecordsOnDisk(groups.names));
    const RecordMatcher matcher(Criteria());
    std::vector<SearchHit> hits;
    try {
        hits = SearchGroups(groups.names, matcher, [this](qint64 done, qint64) { StepProgress(done); });
    } catch (const std::bad_alloc&) {
        // The results could not be made: no group is to blame, and a part of them is no answer.
        Panel1_->hide();
        main_.ShowError(records::notEnoughMemory(), QStringLiteral("Button2Click"));
        return;
    }
    // Forces the last paint and a full bar, whatever the timer says.
    StepProgress(progressMaximum_);

    // All rows are built first and added in one call.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(hits.size()));
    for (const SearchHit& hit : hits) {
        auto* row = new QTreeWidgetItem(
            QStringList{hit.name, hit.group, QString::number(hit.count), QString::number(hit.position)});
        row->setData(0, NumberRole, hit.number);
        row->setData(0, PositionRole, hit.position);
        rows << row;
    }
    ListView1_->addTopLevelItems(rows);
    Panel1_->hide();
    // Index 5 is the sixth page, "Результат поиска", added last in the constructor.
    PageControl1_->setCurrentIndex(5);
}

// --- the result rows

std::optional<int> TForm7::LoadRowRecord(const QTreeWidgetItem* row, records::TPeoples& peoples,
                                         const QString& procName) const {
    // The group name comes from column 1. The record is then found by its stored position, number
    // and name in the file as it is now.
    if (!main_.LoadGroupFile(peoples, row->text(1), procName))
        return std::nullopt;
    return FindSearchRecord(peoples, row->data(0, PositionRole).toInt(), row->data(0, NumberRole).toString(),
                            row->text(0));
}

QTreeWidgetItem* TForm7::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListView1_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void TForm7::ListView1SelectItem() {
    Button4_->setEnabled(selectedRow() != nullptr);
}

void TForm7::PopupMenu1Popup() {
    const bool row = selectedRow() != nullptr;
    for (QAction* action : {N1_, N3_, N4_, N6_})
        action->setEnabled(row);
}

void TForm7::RefreshMainIfSameGroup(const QString& group) {
    if (group == main_.CurrentGroup())
        main_.ReloadOpenGroup();
}

void TForm7::Button4Click() {
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString name = row->text(0);
    const QString number = row->data(0, NumberRole).toString();
    // Both checks are needed: the selection must succeed, and the group open afterwards must
    // really be the row's group.
    if (!main_.SelectGroupByName(row->text(1)) || main_.CurrentGroup() != row->text(1)) {
        ShowRecordGone(this);
        return;
    }
    // Found in the main form's loaded records, because the main window's row is selected by that
    // index.
    const int found = FindSearchRecord(main_.Peoples(), row->data(0, PositionRole).toInt(), number, name);
    if (found < 0) {
        ShowRecordGone(this);
        return;
    }
    main_.SelectRow(found);
    // The dialog closes only when the record was found and selected.
    close();
}

void TForm7::N3Click() {
    static const QString procName = QStringLiteral("N3Click");
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString group = row->text(1);
    const QString number = row->data(0, NumberRole).toString();
    records::TPeoples peoples;
    const std::optional<int> found = LoadRowRecord(row, peoples, procName);
    if (!found)
        return;
    records::TPeopleRecord rec;
    // A negative index means the record is no longer in its group file.
    if (*found < 0 || !peoples.Get(*found, rec)) {
        ShowRecordGone(this);
        return;
    }

    // "Добавить " adds to the open group, which is saved below whatever the editor's answer.
    TForm2 editor(
        main_.Peoples(), [this] { return main_.NextRecordIndex(); }, main_.StoreFolder(), this);
    editor.RecordToForm(rec);
    // Adding is offered only when some group is open in the main window.
    if (!main_.CurrentGroup().isEmpty())
        editor.AllowAddWhileEditing();
    const bool ok = Dialogs::current().execModal(editor) == QDialog::Accepted;

    // The open group is saved before the row's file is read again. When the row's group is the
    // open one, records added in the editor are then in the file that is read and written back.
    if (!SaveOpenGroupFirst(main_, procName))
        return;
    if (ok) {
        // The file may have changed while the editor was open: the record is found again there.
        if (!main_.LoadGroupFile(peoples, group, procName)) {
            main_.ReloadOpenGroup();
            return;
        }
        // The search starts from the position found before the editor opened.
        const int again = FindSearchRecord(peoples, *found, number, row->text(0));
        if (again < 0 || !peoples.Get(again, rec)) {
            main_.ReloadOpenGroup();
            ShowRecordGone(this);
            return;
        }
        editor.FormToRecord(rec);
        peoples.Put(again, rec);
        // The row shows the new name, number and position only when the file was saved.
        if (ReportFileResult(main_, peoples.SaveToFile(group), procName)) {
            row->setText(0, records::shortText(rec.nameid));
            row->setData(0, NumberRole, records::shortText(rec.RecordIndex));
            row->setData(0, PositionRole, again);
        }
    }
    // Reached whether the editor was accepted or not, so the main window shows any additions and
    // the edit.
    main_.ReloadOpenGroup();
}

void TForm7::N4Click() {
    static const QString procName = QStringLiteral("N4Click");
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // Asked whatever the setting for confirmations says: the record does not go to the bin.
    if (Dialogs::current().confirm(this, QStringLiteral("Вы действительно хотите удалить запись?")) !=
        DialogButton::Ok)
        return;
    const QString group = row->text(1);
    // When the record's group is the open one, it is saved first. Its unsaved changes are then in
    // the file that is read, edited and written back here.
    if (group == main_.CurrentGroup() && !SaveOpenGroupFirst(main_, procName))
        return;
    records::TPeoples peoples;
    const std::optional<int> found = LoadRowRecord(row, peoples, procName);
    if (!found)
        return;
    if (*found < 0) {
        ShowRecordGone(this);
        return;
    }
    peoples.Delete(*found);
    if (!ReportFileResult(main_, peoples.SaveToFile(group), procName))
        return;
    // The main window reloads only when it shows the group just written.
    RefreshMainIfSameGroup(group);
    // The row is removed only after the file is saved. Button4 is then updated explicitly, because
    // the selection went with the row.
    delete row;
    ListView1SelectItem();
}

void TForm7::N6Click() {
    static const QString procName = QStringLiteral("N6Click");
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    records::TPeoples peoples;
    const std::optional<int> found = LoadRowRecord(row, peoples, procName);
    if (!found)
        return;
    records::TPeopleRecord rec;
    if (*found < 0 || !peoples.Get(*found, rec)) {
        ShowRecordGone(this);
        return;
    }

    platform::FileRequest request;
    request.filter = QStringLiteral("People file|*.peo");
    request.defaultSuffix = QStringLiteral("peo");
    // A display name may hold '/', which would name a folder here.
    request.fileName = records::shortText(rec.nameid).remove(u'/') + QStringLiteral(".peo");
    main_.ConfirmOverwrite(request);
    const QString target = Dialogs::current().saveFileName(this, request);
    // An empty name means the save dialog was cancelled.
    if (target.isEmpty())
        return;

    // The attachment is copied into the target's folder first. If that fails, the record file is
    // not written.
    if (!CopyRecordAttachment(rec, QFileInfo(target).absolutePath(), this,
                              [&](const QString& reason) { main_.ShowError(reason, procName); }))
        return;
    // Only the one record at its index is written, as a single-record file.
    ReportFileResult(main_, peoples.SavePeopleToFile(*found, target), procName);
}

} // namespace organiser::search
