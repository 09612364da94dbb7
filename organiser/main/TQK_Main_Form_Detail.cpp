// The main window's share of the detail view: the record buttons, the caption bar label and the
// record number in the status bar.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"

#include <QAction>
#include <QLabel>

namespace organiser {

void TQK_Main_Form::ListView1SelectItem() {
    const int row = SelectedRow();
    records::TPeopleRecord rec;
    if (row < 0 || !Peoples_.Get(row, rec)) {
        DeleteButton_->setEnabled(false);
        EditButton_->setEnabled(false);
        EMailButton_->setEnabled(false);
        WWWButton_->setEnabled(false);
        CurrentStateLabel_->setText(NodeText());
        detail_->ClearRecordView();
        ToolButton4_->setEnabled(false);
        statusPanels_[2]->clear();
        return;
    }
    DeleteButton_->setEnabled(true);
    EditButton_->setEnabled(true);
    detail_->ShowRecord(rec);
    CurrentStateLabel_->setText(NodeText() + QStringLiteral(" : ") + records::shortText(rec.nameid));
    UpdateLinkButtons();
    ToolButton4_->setEnabled(true);
    statusPanels_[2]->setText(records::shortText(rec.RecordIndex));
}

void TQK_Main_Form::ResetRecordView() {
    // Nothing to show while the window is not showing (in the tray).
    if (!isVisible())
        return;
    EMailButton_->setEnabled(false);
    WWWButton_->setEnabled(false);
    EditButton_->setEnabled(false);
    DeleteButton_->setEnabled(false);
    CurrentStateLabel_->setText(NodeText());
    detail_->SetRecordLayout(records::rkPerson);
    detail_->ClearRecordView();
}

void TQK_Main_Form::UpdateLinkButtons() {
    EMailButton_->setEnabled(!detail_->emailText().isEmpty());
    WWWButton_->setEnabled(!detail_->wwwText().isEmpty());
}

} // namespace organiser
