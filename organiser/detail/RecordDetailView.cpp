// Velmora's record detail view: the kind layouts as a table, the count-down text of counters,
// the key filters, select-all on double click, the keypad page keys and the copy commands.
#include "organiser/detail/RecordDetailView.h"

#include "organiser/CounterStateText.h"
#include "organiser/FieldKeyRule.h"
#include "organiser/ImageList.h"
#include "organiser/KeyFilter.h"
#include "platform/Dialogs.h"
#include "records/Codec1251.h"
#include "views/CommentPane.h"
#include "views/RecordPages.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <vector>

namespace organiser {

namespace {

using views::RecordPages;

// The caption and picture a layout gives one page's tab.
struct PageLook {
    int page;
    const char* caption;
    int picture;
};

// What one kind's layout changes; everything it does not name keeps the state an earlier
// layout left.
struct LayoutRow {
    int kind;
    // The earlier layout runs whole first; the row's own entries then override it. For rkPicture
    // the text layout shows the toolbar and the picture row then hides it.
    int layoutFirst;       // a layout run before this one, -1 for none
    // Only when true, and only if the comment page is active as the layout starts, is the name
    // page made current.
    bool leaveCommentPage; // first: an active comment page gives way to the name page
    quint8 visibleTabs;    // one bit per page
    std::vector<PageLook> looks;
    std::vector<std::pair<const char*, const char*>> captions; // control, caption
    std::vector<const char*> hidden;
    std::vector<const char*> shown;
    // The top coordinate handed to placeBirthday.
    int birthdayTop; // -1: Birthday stays where it is
    // nullopt leaves the comment pane's toolbar as the last layout that set it left it.
    std::optional<bool> toolBar2Visible;
};

// The low six bits set, one for each of pages 0 to 5.
constexpr quint8 kAllTabs = 0x3F;
constexpr quint8 kNameTab = 1 << RecordPages::NamePage;
constexpr quint8 kCommentTab = 1 << RecordPages::CommentPage;

// Built once, on the first call. Applying a row sets only what it names, so the result depends on
// the previous layout.
const std::vector<LayoutRow>& layouts() {
    static const std::vector<LayoutRow> rows = {
        {.kind = records::rkPerson,
         .layoutFirst = -1,
         .leaveCommentPage = true,
         .visibleTabs = kAllTabs,
         .looks = {{RecordPages::NamePage, "Имя", images::Person},
                   {RecordPages::CommentPage, "Комментарий", images::Comment}},
         .captions =
             {{"Label1", "Имя"}, {"Surname", "Фамилия"}, {"name", "Имя"}, {"Birthday", "Дата рождения"}},
         .hidden = {},
         .shown = {"Label1", "name", "Patronymic", "Nick", "Coherent_phrase", "Label2", "Bevel2", "Birthday",
                   "Mark_zodiac", "Year_of", "DayOfWeekE", "now_Year", "Sex"},
         .birthdayTop = 309,
         .toolBar2Visible = true},
        {.kind = records::rkText,
         .layoutFirst = -1,
         .leaveCommentPage = false,
         .visibleTabs = kCommentTab,
         .looks = {{RecordPages::CommentPage, "Текст", images::Text}},
         .captions = {},
         .hidden = {},
         .shown = {},
         .birthdayTop = -1,
         .toolBar2Visible = true},
        {.kind = records::rkPhone,
         .layoutFirst = -1,
         .leaveCommentPage = false,
         .visibleTabs = kNameTab,
         .looks = {{RecordPages::NamePage, "Телефон", images::Phone}},
         .captions = {{"Label1", "Телефон"}, {"Surname", "Название"}, {"name", "Телефон"}},
         .hidden = {"Patronymic", "Nick", "Maiden_name", "Coherent_phrase", "Label2", "Bevel2", "Birthday",
                    "Mark_zodiac", "Year_of", "DayOfWeekE", "now_Year", "Sex"},
         .shown = {"Label1", "name"},
         .birthdayTop = -1,
         .toolBar2Visible = std::nullopt},
        {.kind = records::rkPicture,
         .layoutFirst = records::rkText,
         .leaveCommentPage = false,
         .visibleTabs = kCommentTab,
         .looks = {{RecordPages::CommentPage, "Изображение", images::Picture}},
         .captions = {},
         .hidden = {},
         .shown = {},
         .birthdayTop = -1,
         .toolBar2Visible = false},
        {.kind = records::rkEvent,
         .layoutFirst = -1,
         .leaveCommentPage = false,
         .visibleTabs = kNameTab,
         .looks = {{RecordPages::NamePage, "Событие", images::Event}},
         .captions = {{"Label1", "Событие"}, {"Surname", "Название"}, {"Birthday", "Дата"}},
         .hidden = {"name", "Patronymic", "Nick", "Maiden_name", "Coherent_phrase", "Label2", "Bevel2",
                    "Mark_zodiac", "Year_of", "DayOfWeekE", "now_Year", "Sex"},
         .shown = {"Label1", "Birthday"},
         .birthdayTop = 79,
         .toolBar2Visible = std::nullopt},
        {.kind = records::rkCounter,
         .layoutFirst = -1,
         .leaveCommentPage = false,
         .visibleTabs = kNameTab,
         .looks = {{RecordPages::NamePage, "Дата", images::Counter}},
         .captions = {{"Surname", "Осталось"}},
         .hidden = {"Label1", "name", "Patronymic", "Nick", "Maiden_name", "Coherent_phrase", "Label2",
                    "Bevel2", "Birthday", "Mark_zodiac", "Year_of", "DayOfWeekE", "now_Year", "Sex"},
         .shown = {},
         .birthdayTop = -1,
         .toolBar2Visible = std::nullopt},
    };
    return rows;
}

// Linear search; nullptr for a kind without a row.
const LayoutRow* layoutOf(int kind) {
    for (const LayoutRow& row : layouts()) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// The person pages' sex-dependent row, by the whole sex text.
struct SexRow {
    const char* sex;
    bool female;
};

// Matched against the whole sex text, so any other text matches neither row.
constexpr SexRow kSexRows[] = {{"Женский", true}, {"Мужской", false}};

// A field's objectName and the member handler its key filter calls.
struct FilteredField {
    const char* field;
    void (RecordDetailView::*handler)(QChar&);
};

// Fields sharing a handler share its rule: the three telephone fields take Phone, city_code and
// Icq take Digits, E_mail and www take Latin.
constexpr FilteredField kFilteredFields[] = {
    {"House_Telephon", &RecordDetailView::House_TelephonKeyPress},
    {"misc_Telephon", &RecordDetailView::House_TelephonKeyPress},
    {"mibile", &RecordDetailView::House_TelephonKeyPress},
    {"city_code", &RecordDetailView::city_codeKeyPress},
    {"Icq", &RecordDetailView::city_codeKeyPress},
    {"E_mail", &RecordDetailView::E_mailKeyPress},
    {"www", &RecordDetailView::E_mailKeyPress},
};

// The name page's fields that SetFieldsReadOnly switches; pages 1 to 3 are switched whole.
constexpr const char* kSwitchedNameFields[] = {"name", "Surname",     "Patronymic",
                                               "Nick", "Maiden_name", "Coherent_phrase"};

// The fields whose double click selects their whole text: all but those of the service page.
bool selectsAllOnDoubleClick(const RecordPages& pages, const QString& name) {
    // A name the pages do not know gives false, as does any name listed on the service page.
    return pages.field(name) && !pages.fieldNamesOf(RecordPages::ServicePage).contains(name);
}

} // namespace

// lastLayoutKind starts at rkPerson because the pages start in that layout, so a first
// SetRecordLayout(rkPerson) applies nothing.
struct RecordDetailView::Ui {
    RecordPages* pages = nullptr;
    quint8 lastLayoutKind = records::rkPerson;

    void applyLayout(const LayoutRow& row);
    void refuse(QChar& key, FieldKeyRule rule, QWidget* parent);
};

// Recursion through layoutFirst needs that kind to have a row, since the pointer is dereferenced
// without a check.
void RecordDetailView::Ui::applyLayout(const LayoutRow& row) {
    if (row.layoutFirst >= 0)
        applyLayout(*layoutOf(row.layoutFirst));
    // Read before any tab changes, because showing or hiding tabs can move the active page.
    const bool leaveCommentPage = row.leaveCommentPage && pages->currentPage() == RecordPages::CommentPage;
    // Tabs are shown before others are hidden, and before the name page is chosen: the pages
    // never let a page whose tab is hidden be the active one.
    for (int page = 0; page < RecordPages::PageCount; ++page) {
        if (row.visibleTabs & (1 << page))
            pages->setTabVisible(page, true);
    }
    if (leaveCommentPage)
        pages->setCurrentPage(RecordPages::NamePage);
    // Hidden only after the name page may have become current, so the comment page is not made
    // current from a hidden tab.
    for (int page = 0; page < RecordPages::PageCount; ++page) {
        if (!(row.visibleTabs & (1 << page)))
            pages->setTabVisible(page, false);
    }
    for (const PageLook& look : row.looks)
        pages->setPageLook(look.page, QString::fromUtf8(look.caption), look.picture);
    for (const auto& [control, caption] : row.captions)
        pages->setCaption(QString::fromLatin1(control), QString::fromUtf8(caption));
    for (const char* control : row.hidden)
        pages->setControlVisible(QString::fromLatin1(control), false);
    for (const char* control : row.shown)
        pages->setControlVisible(QString::fromLatin1(control), true);
    // Only layouts with birthdayTop of 0 or more move Birthday: 309 for a person, 79 for an event.
    if (row.birthdayTop >= 0)
        pages->placeBirthday(row.birthdayTop);
    if (row.toolBar2Visible)
        pages->commentPane()->setToolBarVisible(*row.toolBar2Visible);
}

// phoneKind is always false here. An empty refusal lets the character through unchanged. Otherwise
// the key becomes null before the box opens, and KeyFilter then drops the whole event.
void RecordDetailView::Ui::refuse(QChar& key, FieldKeyRule rule, QWidget* parent) {
    const QString refusal = FieldKeyRuleRefusal(rule, key, false);
    if (refusal.isEmpty())
        return;
    key = QChar();
    platform::Dialogs::current().messageDlg(parent, refusal, platform::MessageIcon::Information,
                                            {platform::DialogButton::Ok});
}

RecordDetailView::RecordDetailView(QWidget* parent) : QWidget(parent), ui_(new Ui) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ui_->pages = new RecordPages(views::CommentPane::Style::Organiser, ImageList1, this);
    layout->addWidget(ui_->pages);

    // Installed before this view's own filter. Qt runs the filter installed last first, so double
    // clicks are seen here before KeyFilter; key presses are not consumed here and still reach
    // KeyFilter.
    for (const FilteredField& filtered : kFilteredFields) {
        KeyFilter::install(ui_->pages->field(QString::fromLatin1(filtered.field)),
                           [this, handler = filtered.handler](QChar& key) { (this->*handler)(key); });
    }
    for (const QString& name : ui_->pages->fieldNames())
        ui_->pages->field(name)->installEventFilter(this);
    // Only the pages before the comment page get the filter; their mouse releases feed
    // TabSheet1MouseUp.
    for (int page = 0; page < RecordPages::CommentPage; ++page)
        ui_->pages->page(page)->installEventFilter(this);
    // Mouse events of a list widget arrive at its viewport, not the list itself.
    ui_->pages->childrens()->viewport()->installEventFilter(this);

    // Fields start read-only until an editing mode switches them.
    SetFieldsReadOnly(true);
}

RecordDetailView::~RecordDetailView() {
    delete ui_;
}

views::RecordPages* RecordDetailView::pages() const {
    return ui_->pages;
}
views::CommentPane* RecordDetailView::commentPane() const {
    return ui_->pages->commentPane();
}
QTabWidget* RecordDetailView::pageControl() const {
    return ui_->pages->pageControl();
}

// Layout first, so the fields are filled with the kind's captions already in place. Sex labels and
// the counter's text come after FillFields, so they replace what filling wrote.
void RecordDetailView::ShowRecord(const records::TPeopleRecord& rec) {
    SetRecordLayout(rec.RecordKind);
    ui_->pages->FillFields(rec);
    if (rec.RecordKind == records::rkPerson)
        ApplySexLabels(records::shortText(rec.sex));
    if (rec.RecordKind == records::rkCounter)
        ui_->pages->field(QStringLiteral("Surname"))->setText(CounterStateText(rec));
}

void RecordDetailView::ClearRecordView() {
    ui_->pages->ClearFields();
}

// An unknown kind changes no control but is still recorded. For example, phone, then 99, then
// phone again applies the phone layout a second time, on top of the phone state.
void RecordDetailView::SetRecordLayout(quint8 kind) {
    if (kind == ui_->lastLayoutKind)
        return;
    if (const LayoutRow* row = layoutOf(kind))
        ui_->applyLayout(*row);
    ui_->lastLayoutKind = kind;
}

quint8 RecordDetailView::LastLayoutKind() const {
    return ui_->lastLayoutKind;
}

// The six name fields plus every field of the address, service and contact pages. Fields not in
// this list keep whatever read-only state they have.
void RecordDetailView::SetFieldsReadOnly(bool readOnly) {
    QStringList names;
    for (const char* name : kSwitchedNameFields)
        names << QString::fromLatin1(name);
    for (int page : {RecordPages::AddressPage, RecordPages::ServicePage, RecordPages::ContactPage})
        names << ui_->pages->fieldNamesOf(page);
    for (const QString& name : names)
        ui_->pages->field(name)->setReadOnly(readOnly);
    ui_->pages->commentPane()->setReadOnly(readOnly);
}

void RecordDetailView::ApplySexLabels(const QString& sex) {
    for (const SexRow& row : kSexRows) {
        if (sex == QString::fromUtf8(row.sex))
            ui_->pages->applySexLabels(row.female);
    }
}

QString RecordDetailView::emailText() const {
    return ui_->pages->field(QStringLiteral("E_mail"))->text();
}
QString RecordDetailView::wwwText() const {
    return ui_->pages->field(QStringLiteral("www"))->text();
}

namespace {

// Select all, copy the selection, then put the cursor at the start.
void copyWholeText(QLineEdit* field) {
    field->setSelection(0, int(field->text().size()));
    // Set even when empty: copying an empty field leaves the empty text on the clipboard.
    QGuiApplication::clipboard()->setText(field->selectedText());
    field->setCursorPosition(0);
}

} // namespace

void RecordDetailView::N67Click() {
    copyWholeText(ui_->pages->field(QStringLiteral("E_mail")));
}
void RecordDetailView::N80Click() {
    copyWholeText(ui_->pages->field(QStringLiteral("www")));
}

void RecordDetailView::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only the keypad's 4 and 6 act; the main row's digits and every other key return at once.
    if (!modifiers.testFlag(Qt::KeypadModifier) || (key != Qt::Key_4 && key != Qt::Key_6))
        return;
    const int step = key == Qt::Key_4 ? -1 : 1;
    // Wraps in both directions. With pages 0 to 5, keypad 4 on page 0 gives (0 - 1 + 6) % 6 = 5.
    const int target = (ui_->pages->currentPage() + step + RecordPages::PageCount) % RecordPages::PageCount;
    // A hidden target tab leaves the page unchanged; hidden pages are not skipped over.
    if (ui_->pages->isTabVisible(target))
        ui_->pages->setCurrentPage(target);
}

bool RecordDetailView::commentWordWrap() const {
    return ui_->pages->commentPane()->wordWrap();
}
void RecordDetailView::setCommentWordWrap(bool wrap) {
    ui_->pages->commentPane()->setWordWrap(wrap);
}

void RecordDetailView::House_TelephonKeyPress(QChar& key) {
    ui_->refuse(key, FieldKeyRule::Phone, window());
}
void RecordDetailView::city_codeKeyPress(QChar& key) {
    ui_->refuse(key, FieldKeyRule::Digits, window());
}
void RecordDetailView::E_mailKeyPress(QChar& key) {
    ui_->refuse(key, FieldKeyRule::Latin, window());
}

void RecordDetailView::SurnameDblClick(QLineEdit* field) {
    field->selectAll();
}

// A release emits the signal for every watched object and is still passed on. A double click on a
// qualifying line edit is consumed, so its own word selection does not run.
bool RecordDetailView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        emit TabSheet1MouseUp();
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && selectsAllOnDoubleClick(*ui_->pages, field->objectName())) {
            SurnameDblClick(field);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace organiser
