// The counter record dialog.
#include "organiser/editor/TForm10.h"

#include "organiser/editor/DateTimePicker.h"
#include "organiser/editor/LabeledEdit.h"
#include "organiser/editor/TForm11.h"

#include "platform/Dialogs.h"
#include "records/Dates.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace organiser {

namespace {

// kTargetTimeOfDay is a fraction of a day, as in TDateTime. It is scaled to milliseconds and
// rounded; a fraction of 0.5 would give 43,200,000 ms, or 12:00.
QTime targetTime() {
    constexpr double kMsecsPerDay = 24.0 * 60 * 60 * 1000;
    return QTime::fromMSecsSinceStartOfDay(
        static_cast<int>(std::llround(TForm10::kTargetTimeOfDay * kMsecsPerDay)));
}

// The captions of required fields are drawn red through the palette's WindowText role.
void makeRed(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
}

} // namespace

TForm10::TForm10(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Добавление подсчитываемой записи"));

    auto* banner = new QLabel(QStringLiteral("Подсчитываемые записи - это записи которые будут сообщать Вам\n"
                                             "сколько времени осталось до.... \n"
                                             "В этом типе записи все поля ОБЯЗАТЕЛЬНЫ!"),
                              this);
    banner->setObjectName(QStringLiteral("Label1"));
    banner->setAutoFillBackground(true);
    QPalette white = banner->palette();
    white.setColor(QPalette::Window, Qt::white);
    banner->setPalette(white);
    banner->setMargin(8);
    // The banner is never cut: the dialog grows to its text in the font at hand.
    constexpr int kDesignedWidth = 440;
    constexpr int kDesignedBannerHeight = 64;
    const QSize bannerText = banner->sizeHint();
    // With a banner hint of 480 by 80, the width becomes 480 and lower becomes 16, so the banner
    // is 480 by 80 and everything under it moves down 16.
    const int width = std::max(kDesignedWidth, bannerText.width());
    const int lower = std::max(0, bannerText.height() - kDesignedBannerHeight);
    banner->setGeometry(0, 0, width, kDesignedBannerHeight + lower);

    constexpr int kFieldLeft = 150;
    auto* dateLabel = new QLabel(QStringLiteral("Подсчитывать до:"), this);
    dateLabel->setObjectName(QStringLiteral("Label2"));
    dateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dateLabel->setGeometry(8, 80, kFieldLeft - 14, 22);
    makeRed(dateLabel);
    DateTimePicker1_ = new DateTimePicker(QStringLiteral("DateTimePicker1"), this);
    DateTimePicker1_->setGeometry(kFieldLeft, 80, 130, 22);

    auto* title = new LabeledEdit(QStringLiteral("LabeledEdit2"), QStringLiteral("Название"), this);
    title->place(kFieldLeft, 114, 270, kFieldLeft - 14);
    makeRed(title->EditLabel());
    LabeledEdit2_ = title;

    auto* builtIn = new QToolButton(this);
    builtIn->setObjectName(QStringLiteral("RxSpeedButton1"));
    builtIn->setText(QStringLiteral("Встроенные подсчёты"));
    builtIn->setAutoRaise(true);
    builtIn->setPopupMode(QToolButton::InstantPopup);
    builtIn->setGeometry(12, 152, 200, 26);
    auto* menu = new QMenu(builtIn);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* birth = menu->addAction(QStringLiteral("Подсчёт рождения ребёнка"));
    birth->setObjectName(QStringLiteral("N1"));
    builtIn->setMenu(menu);
    connect(birth, &QAction::triggered, this, &TForm10::N1Click);

    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    ok->setGeometry(224, 198, 100, 28);
    auto* cancel =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    cancel->setGeometry(332, 198, 100, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only direct children move, which leaves the menu under the tool button alone. Every control
    // below the banner shifts down by lower. The push buttons also shift right by the extra width:
    // 40 pixels when the width is 480.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == banner)
            continue;
        // The buttons keep to the right edge.
        const int right = qobject_cast<QPushButton*>(child) ? width - kDesignedWidth : 0;
        child->move(child->pos() + QPoint(right, lower));
    }
    // The designed height of 236 grows by the same amount the controls moved.
    setFixedSize(width, 236 + lower);

    // This runs after every child exists, because FormCreate writes into the picker.
    FormCreate();
}

void TForm10::FormCreate() {
    // The picker starts at today's date at the target time of day. Later date changes keep that
    // time.
    DateTimePicker1_->setValue(QDateTime(records::clock().today(), targetTime()));
}

// The target moment goes into Birthday. SuprugDate is stamped with the current moment, and
// SuprugOk and RecordColor are cleared.
void TForm10::CounterToRecord(records::TPeopleRecord& rec) const {
    rec.RecordKind = records::rkCounter;
    rec.Birthday = DateTimePicker1_->value();
    records::setShortText(rec.nameid, LabeledEdit2_->text());
    rec.SuprugOk = 0;
    rec.SuprugDate = records::toTDateTime(records::clock().now());
    rec.RecordColor = 0;
}

// An invalid date leaves the picker as it was. A valid one replaces only the date, so the time set
// by FormCreate stays.
void TForm10::CounterFromRecord(const records::TPeopleRecord& rec) {
    const QDate target = records::dateOf(rec.Birthday);
    if (target.isValid())
        DateTimePicker1_->setDateKeepingTime(target);
    LabeledEdit2_->setText(records::shortText(rec.nameid));
}

// The date's parts are shifted by one year up, three months down and seven days down, and passed
// as they come, even when zero or negative. For example, 10.05.2023 gives the parts (2024, 2, 3),
// which is 3 February 2024.
QDate TForm10::DueDate(const QDate& lastPeriod) {
    return records::EncodeRolledDate(lastPeriod.year() + 1, lastPeriod.month() - 3, lastPeriod.day() - 7);
}

// Only the title is checked, because the picker always holds a date.
bool TForm10::FormCloseQuery() const {
    return !LabeledEdit2_->text().isEmpty();
}

// Cancel always closes. OK, whether clicked or triggered by Enter on the default button, closes
// only when FormCloseQuery allows it; otherwise the dialog stays open as it was.
void TForm10::done(int result) {
    if (result != QDialog::Rejected && !FormCloseQuery())
        return;
    QDialog::done(result);
}

// The calendar runs modally through the platform's dialog runner. If it is cancelled or the due
// date is invalid, both fields stay unchanged. Otherwise the due date goes into the picker,
// keeping its time of day, and the title is filled in.
void TForm10::N1Click() {
    TForm11 calendar(this);
    if (platform::Dialogs::current().execModal(calendar) != QDialog::Accepted)
        return;
    const QDate due = DueDate(calendar.date());
    if (!due.isValid())
        return;
    DateTimePicker1_->setDateKeepingTime(due);
    LabeledEdit2_->setText(QStringLiteral("Малыш родиться через"));
}

} // namespace organiser
