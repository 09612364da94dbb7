// The quick view: its frame, the two layouts, closing and moving.
#include "viewer/TForm1.h"

#include "platform/Dialogs.h"
#include "records/Peoples.h"
#include "viewer/Pictures.h"
#include "views/RecordPages.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace viewer {

namespace {

// Label8, the title strip, has this height. It is also the handle by which the borderless window
// is dragged.
constexpr int kTitleHeight = 25;

// The controls that a person shows and an event hides.
constexpr const char* kPersonOnly[] = {"name",       "Patronymic", "Nick",        "Coherent_phrase",
                                       "Label2",     "Bevel2",     "Mark_zodiac", "Year_of",
                                       "DayOfWeekE", "now_Year",   "Sex"};

} // namespace

// The record is matched by comparing records::shortText(rec.RecordIndex) with number as text, so a
// number written with a leading zero or a sign finds nothing. The window frees itself on close,
// which is why TForm20 keeps the returned pointer in a QPointer.
TForm1* TForm1::Open(const QString& group, const QString& number, QWidget* parent) {
    // Returning here skips reading the group file: an empty number cannot equal any record's
    // number text.
    if (number.isEmpty())
        return nullptr;
    records::TPeoples peoples;
    // Otherwise the record would seem to be gone, while its file only could not be read now.
    if (const records::FileResult loaded = peoples.LoadFromFile(group); !loaded) {
        platform::Dialogs::current().error(parent, loaded.message);
        return nullptr;
    }
    records::TPeopleRecord rec;
    for (int p = 0; p < peoples.Count(); ++p) {
        if (!peoples.Get(p, rec) || records::shortText(rec.RecordIndex) != number)
            continue;
        // The layout comes before the fill, so the captions that the layout sets are in place
        // before FillQuickView writes. watchKeys comes after both, so that every child existing by
        // then gets the filter.
        auto* view = new TForm1();
        view->PrepareQuickView(rec);
        view->FillQuickView(rec);
        view->watchKeys();
        // Centred on the primary screen's usable area. Without a primary screen the window keeps
        // its default position.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            view->move(screen->availableGeometry().center() - view->rect().center());
        view->show();
        view->activateWindow();
        return view;
    }
    return nullptr;
}

// Qt::Window makes this a top-level window even when it has a parent. Being frameless, it has no
// system caption, so Label8 stands in for one.
TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quick viewing record"));
    // Each of the closes below, on deactivation or on Esc, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(608, 489);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Label8 = new QLabel(QStringLiteral("  Быстрый просмотр записи"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFixedHeight(kTitleHeight);
    Label8->setStyleSheet(QStringLiteral("color: white; font-weight: bold"));
    Label8->installEventFilter(this);
    layout->addWidget(Label8);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1, 1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 =
        new views::RecordPages(views::CommentPane::Style::QuickView, pictures::QuickViewImage, Panel1);
    panelLayout->addWidget(PageControl1);
    // The layouts set the window's size; the event layout cuts the pages short on purpose.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    PageControl1->setMinimumSize(1, 1);
    PageControl1->setCurrentPage(views::RecordPages::NamePage);

    // The quick view's fields are white edits without a border, and under the birth date the
    // age comes first.
    for (const QString& name : PageControl1->fieldNames()) {
        QLineEdit* field = PageControl1->field(name);
        field->setFrame(false);
        QPalette white = field->palette();
        white.setColor(QPalette::Base, Qt::white);
        field->setPalette(white);
    }
    // The four fields are stacked below the birth date, 26 px apart: now_Year at 335, Mark_zodiac
    // at 361, Year_of at 387 and DayOfWeekE at 413. The tab order follows them from Birthday in
    // that order.
    constexpr int kBirthdayTop = 309;
    constexpr int kRowStep = 26;
    QWidget* previous = PageControl1->field(QStringLiteral("Birthday"));
    int top = kBirthdayTop;
    for (const char* name : {"now_Year", "Mark_zodiac", "Year_of", "DayOfWeekE"}) {
        top += kRowStep;
        QLineEdit* field = PageControl1->field(QString::fromLatin1(name));
        PageControl1->placeField(field->objectName(), top);
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
}

void TForm1::PrepareQuickView(const records::TPeopleRecord& rec) {
    if (rec.RecordKind == records::rkPerson)
        LayoutPerson();
    else if (rec.RecordKind == records::rkEvent)
        LayoutEvent();
}

void TForm1::LayoutPerson() {
    using views::RecordPages;
    if (PageControl1->currentPage() == RecordPages::CommentPage)
        PageControl1->setCurrentPage(RecordPages::NamePage);
    PageControl1->setPageLook(RecordPages::NamePage, QStringLiteral("Имя"), 12);
    // This shows every page from NamePage to CommentPage, including the ones LayoutEvent hides.
    for (int page = RecordPages::NamePage; page <= RecordPages::CommentPage; ++page)
        PageControl1->setTabVisible(page, true);
    PageControl1->setPageLook(RecordPages::CommentPage, QStringLiteral("Комментарий"), 0);
    resize(616, 523);
    for (const auto& [control, caption] : {std::pair{"Label1", "Имя"}, std::pair{"Birthday", "Дата рождения"},
                                           std::pair{"Surname", "Фамилия"}, std::pair{"name", "Имя"}})
        PageControl1->setCaption(QString::fromLatin1(control), QString::fromUtf8(caption));
    for (const char* control : kPersonOnly)
        PageControl1->setControlVisible(QString::fromLatin1(control), true);
    PageControl1->setControlVisible(QStringLiteral("Birthday"), true);
    // 309 matches kBirthdayTop, the position the constructor stacked the age and zodiac fields
    // under.
    PageControl1->placeBirthday(309);
}

void TForm1::LayoutEvent() {
    using views::RecordPages;
    PageControl1->setPageLook(RecordPages::NamePage, QStringLiteral("Событие"), 1);
    // Only the pages before AddressPage stay reachable in the event layout.
    for (int page = RecordPages::AddressPage; page <= RecordPages::CommentPage; ++page)
        PageControl1->setTabVisible(page, false);
    resize(350, 200);
    for (const auto& [control, caption] : {std::pair{"Label1", "Событие"}, std::pair{"Surname", "Название"},
                                           std::pair{"name", "Телефон"}, std::pair{"Birthday", "Дата"}})
        PageControl1->setCaption(QString::fromLatin1(control), QString::fromUtf8(caption));
    for (const char* control : kPersonOnly)
        PageControl1->setControlVisible(QString::fromLatin1(control), false);
    PageControl1->setControlVisible(QStringLiteral("Maiden_name"), false);
    PageControl1->setControlVisible(QStringLiteral("Birthday"), true);
    // The date moves up to 79 so it fits in the 350×200 event window.
    PageControl1->placeBirthday(79);
}

void TForm1::FillQuickView(const records::TPeopleRecord& rec) {
    PageControl1->FillFields(rec);
    // An event keeps the captions and the hidden maiden name of its layout.
    if (rec.RecordKind == records::rkPerson)
        ApplySexLabels(records::shortText(rec.sex));
}

void TForm1::ApplySexLabels(const QString& sex) {
    // Any text other than that exact value, the empty text included, passes true.
    PageControl1->applySexLabels(sex != QStringLiteral("Мужской"));
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Losing activation, for example by a click on another window, closes and so frees the view.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FormDeactivate();
}

void TForm1::FormDeactivate() {
    close();
}

void TForm1::FormKeyDown(int key) {
    if (key == Qt::Key_Escape)
        close();
}

void TForm1::watchKeys() {
    // The window sees every key before the control that has the focus.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // This catches Esc on every watched child and consumes it, so the focused control never
    // receives it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        FormKeyDown(Qt::Key_Escape);
        return true;
    }
    // The title strip moves the borderless window as a caption bar would.
    if (watched == Label8 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // No handle exists before the window is shown; the press is consumed either way.
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace viewer
