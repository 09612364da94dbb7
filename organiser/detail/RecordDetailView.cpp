// The record detail pages (being built: for now an empty page control with the six pages).
#include "organiser/detail/RecordDetailView.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace organiser {

struct RecordDetailView::Ui {
    QTabWidget* pages = nullptr;
    quint8 lastLayoutKind = 0;
    bool wordWrap = false;
};

RecordDetailView::RecordDetailView(QWidget* parent) : QWidget(parent), ui_(new Ui) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ui_->pages = new QTabWidget(this);
    ui_->pages->setObjectName(QStringLiteral("PageControl1"));
    for (const char* caption : {"Имя", "Адрес", "Служба", "Пути связи", "Личное", "Комментарий"})
        ui_->pages->addTab(new QWidget(ui_->pages), QString::fromUtf8(caption));
    layout->addWidget(ui_->pages);
}

RecordDetailView::~RecordDetailView() { delete ui_; }

void RecordDetailView::ShowRecord(const records::TPeopleRecord& rec) { SetRecordLayout(rec.RecordKind); }
void RecordDetailView::ClearRecordView() {}
void RecordDetailView::SetRecordLayout(quint8 kind) { ui_->lastLayoutKind = kind; }
quint8 RecordDetailView::LastLayoutKind() const { return ui_->lastLayoutKind; }
void RecordDetailView::SetFieldsReadOnly(bool) {}
QString RecordDetailView::emailText() const { return {}; }
QString RecordDetailView::wwwText() const { return {}; }
void RecordDetailView::N67Click() {}
void RecordDetailView::N80Click() {}
QTabWidget* RecordDetailView::pageControl() const { return ui_->pages; }
void RecordDetailView::FormKeyDown(int, Qt::KeyboardModifiers) {}
bool RecordDetailView::commentWordWrap() const { return ui_->wordWrap; }
void RecordDetailView::setCommentWordWrap(bool wrap) { ui_->wordWrap = wrap; }

} // namespace organiser
