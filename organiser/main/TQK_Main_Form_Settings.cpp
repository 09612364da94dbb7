// The main window's share of: settings dialog and appearance.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/settings/TForm6.h"
#include "platform/ColorConvert.h"
#include "views/CommentPane.h"
#include "views/RecordPages.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

namespace organiser {

namespace keys = records::keys;

namespace {

constexpr int kFieldHeight = 21;

// A style sheet, set or cleared, gives the field back the palette it had before its first sheet:
// the colours are set again after every change of the sheet, and a flat field's sheet, which
// paints the field itself, is built from them. So colour, font colour and flatness each hold
// whichever of them changes and in whatever order.
void ApplyFieldLook(QLineEdit* edit, const QPalette& palette, bool flat) {
    edit->setStyleSheet(QString());
    edit->setPalette(palette);
    edit->setFrame(!flat);
    // Flat: a thin line of its own in place of the sunken frame.
    if (flat)
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid %1; background-color: %2; color: %3; }")
                .arg(palette.color(QPalette::Mid).name(), palette.color(QPalette::Base).name(),
                     palette.color(QPalette::Text).name()));
}

// The labelled edits keep their flatness (a flat one has no frame of its own).
void SetLook(QWidget* widget, const QPalette& palette) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        ApplyFieldLook(edit, palette, !edit->hasFrame());
    else
        widget->setPalette(palette);
}

} // namespace

void TQK_Main_Form::BuildSettingsCommands() {
    connect(TakeCommand(QStringLiteral("OptionsMenu")), &QAction::triggered, this,
            [this] { OptionsMenuClick(); });
}

void TQK_Main_Form::OptionsMenuClick() {
    static const QString procName = QStringLiteral("OptionsMenuClick");
    TForm6::Host host;
    host.stickerColor = StickerColor_;
    host.stickerAlpha = StickerAlpha_;
    host.stickerLookChanged = [this](records::TColor color, int alpha) {
        StickerColor_ = color;
        StickerAlpha_ = alpha;
        emit StickerLookChanged();
    };
    host.showError = [this](const QString& text, const QString& name) { ShowError(text, name); };
    TForm6 dialog(IniPath_, std::move(host), this);
    if (platform::Dialogs::current().execModal(dialog) != QDialog::Accepted)
        return;
    PlayOpenSound();
    QString error;
    if (!dialog.FormDestroy(&error)) {
        ShowError(error, procName);
        return;
    }
    LoadAppearance();
    const records::Settings settings(IniPath_);
    ShowRecycleBin(settings.read(keys::BinShow));
    ConfirmOn_ = settings.read(keys::MessageConfirm);
    LoadTrayKey();
    LoadDirKey();
    UpdateCountMode();
    detail_->SetFieldsReadOnly(settings.read(keys::QuickEdit));
    AutoTrayOn_ = settings.read(keys::AutoTray);
    // CommentMailFile stays in the store folder of the start until the next start.
    StoreFolder_ = settings.read(keys::ConnectFolder);
}

void TQK_Main_Form::LoadAppearance() {
    const records::Settings settings(IniPath_);
    SetControlsColor(settings.read(keys::ControlsColor));
    SetControlsFont(ReadControlFont(settings));
    SetControlsFlat(settings.read(keys::Flat));
}

// The controls the colour and the font reach: the labelled edits, the comment text, the children.
void TQK_Main_Form::ForEachDetailControl(const std::function<void(QWidget*)>& apply) {
    views::RecordPages* pages = detail_->pages();
    for (const QString& name : pages->fieldNames())
        apply(pages->field(name));
    // The comment's text control, not the pane: its tool bar keeps the look of the window.
    apply(detail_->commentPane()->comment());
    apply(pages->childrens());
}

void TQK_Main_Form::SetControlsColor(records::TColor color) {
    ForEachDetailControl([color](QWidget* widget) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, platform::toQColor(color, palette));
        SetLook(widget, palette);
    });
}

void TQK_Main_Form::SetControlsFont(const ControlFont& font) {
    ForEachDetailControl([&font](QWidget* widget) {
        widget->setFont(font.font());
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Text, platform::toQColor(font.color, palette));
        SetLook(widget, palette);
    });
}

void TQK_Main_Form::SetControlsFlat(bool flat) {
    views::RecordPages* pages = detail_->pages();
    for (const QString& name : pages->fieldNames()) {
        QLineEdit* edit = pages->field(name);
        ApplyFieldLook(edit, edit->palette(), flat);
        edit->resize(edit->width(), kFieldHeight);
    }
}

} // namespace organiser
