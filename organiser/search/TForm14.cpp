// The phone lookup.
#include "organiser/search/TForm14.h"

#include "organiser/ImageList.h"
#include "organiser/main/TQK_Main_Form.h"
#include "organiser/search/ListGrid.h"
#include "records/FileRead.h"
#include "records/MiscFunctions.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <new>

namespace organiser::search {

TForm14::TForm14(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Найти телефон"));
    setFixedSize(560, 420);

    auto* heading =
        new QLabel(QStringLiteral("Поиск номера телефона!\nБудет вестись поиск телефонов в записях типа "
                                  "\"Телефон\" и \"Человек\""),
                   this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(12, 8, 536, 36);

    auto* box = new QGroupBox(QStringLiteral("Искомый номер телефона"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(12, 50, 340, 56);
    Edit1_ = new QLineEdit(box);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setGeometry(10, 22, 320, 24);

    auto* search = new QPushButton(QStringLiteral("Поиск"), this);
    search->setObjectName(QStringLiteral("Button1"));
    search->setGeometry(368, 60, 86, 28);
    search->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Button2"));
    close->setGeometry(462, 60, 86, 28);

    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setGeometry(12, 114, 536, 14);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setValue(0);

    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setGeometry(12, 136, 536, 272);
    ListView1_->setColumnCount(3);
    ListView1_->setHeaderLabels(
        {QStringLiteral("Название"), QStringLiteral("Тип записи"), QStringLiteral("Номер телефона")});
    ListView1_->setColumnWidth(0, 250);
    ListView1_->setColumnWidth(1, 150);
    ListView1_->setColumnWidth(2, 130);
    ListView1_->setRootIsDecorated(false);
    ListView1_->setSortingEnabled(false);
    ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1_->setAllColumnsShowFocus(true);
    ShowGridLines(ListView1_);

    connect(Edit1_, &QLineEdit::textChanged, this, &TForm14::Edit1Change);
    connect(search, &QPushButton::clicked, this, &TForm14::Button1Click);
    connect(close, &QPushButton::clicked, this, &TForm14::Button2Click);
    FormCreate();
}

void TForm14::FormCreate() {
    QueryEdited_ = false;
}

void TForm14::Edit1Change() {
    QueryEdited_ = true;
}

void TForm14::Button2Click() {
    close();
}

void TForm14::AddHit(const QString& name, const QString& kind, const QString& number) {
    auto* row = new QTreeWidgetItem(QStringList{name, kind, number});
    row->setIcon(0, ImageList1(images::ContactWays));
    ListView1_->addTopLevelItem(row);
}

void TForm14::Button1Click() {
    // A blank or all-space query does nothing, and the previous results stay listed.
    if (Edit1_->text().trimmed().isEmpty())
        return;
    ListView1_->clear();
    ProgressBar1_->setValue(0);
    // Only an edited query is normalised again; an unedited one reuses keys_ from the last search.
    // The edit may now show the rewritten form, and taking its digits again would give another
    // number: "(+7)(8) 9123456789" would become "789123456789".
    if (QueryEdited_) {
        const QString digits = records::DigitsOnly(Edit1_->text());
        Edit1_->setText(digits);
        // Nothing numeric was typed. The edit is already emptied, and setText set the flag again,
        // so it is reset here.
        if (digits.isEmpty()) {
            QueryEdited_ = false;
            return;
        }
        // A leading 8 on more than seven digits is treated as a prefix. For "8 912 345-67-89" the
        // digits are "89123456789" and rest is "9123456789", so the keys are "+79123456789" and
        // "89123456789". Short numbers such as "8123" are searched as typed, with both keys the
        // same.
        if (digits.startsWith(u'8') && digits.size() > 7) {
            const QString rest = digits.mid(1);
            Edit1_->setText(QStringLiteral("(+7)(8) ") + rest);
            keys_ = PhoneKeys(QStringLiteral("+7") + rest, QStringLiteral("8") + rest);
        } else {
            keys_ = PhoneKeys(digits, digits);
        }
    }
    // Paints the rewritten query and the emptied list now, before the lookup blocks the window.
    repaint();
    // Reset after the setText calls above, because each one fires textChanged and marks the query
    // as edited again.
    QueryEdited_ = false;

    const GroupNames groups = ReadGroupNames(TreeLines::PhoneLookup);
    if (groups.failed()) {
        if (TQK_Main_Form* main = TQK_Main_Form::instance())
            main->ShowError(groups.error, QStringLiteral("Button1Click"));
        return;
    }
    // The disk count is at least 1, so the scaling below never divides by zero.
    const qint64 total = std::max<qint64>(RecordsOnDisk(groups.names), 1);
    // A fixed 0..1000 scale keeps record counts beyond int range out of the bar. For example, 250
    // done of 1000 total shows 250.
    ProgressBar1_->setRange(0, 1000);
    QElapsedTimer sincePaint;
    sincePaint.start();
    std::vector<PhoneHit> hits;
    try {
        hits = LookupPhones(groups.names, keys_, [this, total, &sincePaint](qint64 done, qint64) {
            // Painted at most every few milliseconds: the lookup does not let events run.
            if (sincePaint.elapsed() < 30)
                return;
            // Clamped because records counted on disk before the scan can be fewer than the lookup
            // reports done.
            ProgressBar1_->setValue(int(std::min(done, total) * 1000 / total));
            ProgressBar1_->repaint();
            sincePaint.start();
        });
    } catch (const std::bad_alloc&) {
        // The results could not be made, which no group is to blame for.
        if (TQK_Main_Form* main = TQK_Main_Form::instance())
            main->ShowError(records::notEnoughMemory(), QStringLiteral("Button1Click"));
        return;
    }
    // The bar is set full explicitly, because the callback may have skipped the last steps inside
    // its 30 ms window.
    ProgressBar1_->setValue(1000);
    ProgressBar1_->repaint();
    for (const PhoneHit& hit : hits)
        AddHit(hit.name, hit.kind, hit.number);
}

} // namespace organiser::search
