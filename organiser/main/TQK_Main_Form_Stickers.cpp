// The main window's share of the desktop stickers: the "Наклейки" menu, the tray menu's notes,
// loading them at the deferred start and saving them at the close.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/stickers/TForm13.h"
#include "organiser/stickers/TStickers.h"
#include "records/Folders.h"
#include "records/StickerFile.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <exception>

namespace organiser {

namespace {

const QString NoProcName;
constexpr int ClipboardTextLength = 255;
constexpr quint32 ClipboardNameBound = 999999; // names "clb0" to "clb999998"

QString StickersBase() {
    return records::OptionsFolder() + QStringLiteral("Stickers");
}

// A new sticker that the close cannot keep, the file having been unreadable, is said so at once,
// while the user still has its text before them.
void TellIfNotKept(TQK_Main_Form& form, const TStickers& stickers, const QString& procName) {
    const QString notice = stickers.NotKeptNotice(StickersBase(), stickers.Count() - 1);
    if (!notice.isEmpty())
        form.ShowError(notice, procName);
}

} // namespace

void TQK_Main_Form::BuildStickerCommands() {
    ClipboardNameSeed_ = QRandomGenerator::system()->generate64();
    connect(TakeCommand(QStringLiteral("N98")), &QAction::triggered, this, [this] { N98Click(); });
    connect(TakeCommand(QStringLiteral("N97")), &QAction::triggered, this, [this] { N97Click(); });
    if (auto* menu = findChild<QMenu*>(QStringLiteral("N96")))
        connect(menu, &QMenu::aboutToShow, this, [this] { N96Click(); });
    // The settings dialog changes the look while it is still open; open stickers follow at once.
    connect(this, &TQK_Main_Form::StickerLookChanged, this, &TQK_Main_Form::RefreshStickers);
}

void TQK_Main_Form::LoadStickers() {
    StickerList_ = std::make_unique<TStickers>();
    StickerList_->SetLook(StickerColor_, StickerAlpha_);
    QString error;
    if (StickerList_->LoadFromFile(StickersBase(), &error) == TStickers::LoadResult::Unreadable)
        ShowError(records::stickerFilePath(StickersBase()) + QStringLiteral(": ") + error,
                  QStringLiteral("LoadStickers"));
}

// A close before the deferred start never read the file: it stays as it is.
void TQK_Main_Form::SaveStickers() {
    if (!StickerList_)
        return;
    QString error;
    if (!StickerList_->SaveToFile(StickersBase(), &error))
        ShowError(error, QStringLiteral("SaveStickers"));
}

void TQK_Main_Form::RefreshStickers() {
    if (!StickerList_)
        return;
    StickerList_->SetLook(StickerColor_, StickerAlpha_);
    StickerList_->RefreshAll();
}

void TQK_Main_Form::N96Click() {
    QAction* N97 = findChild<QAction*>(QStringLiteral("N97"));
    records::TPeopleRecord rec;
    const int row = SelectedRow();
    const bool textRecord =
        row >= 0 && !IsSection(SelectedNode()) && Peoples_.Get(row, rec) && rec.RecordKind == records::rkText;
    EnableCommand(N97, textRecord);
}

void TQK_Main_Form::N98Click() {
    if (!StickerList_)
        return;
    TForm13 dialog(this);
    if (platform::Dialogs::current().execModal(dialog) != QDialog::Accepted)
        return;
    const QString title = dialog.Edit1()->text();
    const QString text = dialog.Memo1Text();
    if (title.isEmpty()) {
        ShowError(QStringLiteral("Вы не ввели название!"), NoProcName);
        return;
    }
    if (text.isEmpty()) {
        ShowError(QStringLiteral("Вы не ввели содержимое!"), NoProcName);
        return;
    }
    StickerList_->Add(records::makeSticker(title, text));
    TellIfNotKept(*this, *StickerList_, QStringLiteral("N98Click"));
}

void TQK_Main_Form::N97Click() {
    N96Click();
    records::TPeopleRecord rec;
    if (!StickerList_ || !findChild<QAction*>(QStringLiteral("N97"))->isEnabled() ||
        !Peoples_.Get(SelectedRow(), rec))
        return;
    StickerList_->Add(records::makeSticker(records::shortText(rec.nameid), records::commentText(rec)));
    TellIfNotKept(*this, *StickerList_, QStringLiteral("N97Click"));
}

void TQK_Main_Form::N106Click() {
    if (!StickerList_)
        return;
    try {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QString text = clipboard ? clipboard->text().left(ClipboardTextLength) : QString();
        // A name that is taken would stack the new sticker on the other's position.
        QRandomGenerator names(ClipboardNameSeed_);
        QString name;
        do
            name = QStringLiteral("clb") + QString::number(names.bounded(ClipboardNameBound));
        while (StickerList_->Contains(name));
        ClipboardNameSeed_ = names.generate64();
        StickerList_->Add(records::makeSticker(name, text));
    } catch (const std::exception&) {
        ShowError(QStringLiteral("Ошибка: Недопустимые данные буфера обмена."), NoProcName);
        return;
    }
    TellIfNotKept(*this, *StickerList_, QStringLiteral("N106Click"));
}

} // namespace organiser
