// The sticker list, its file and its windows.
#include "organiser/stickers/TStickers.h"

#include "organiser/stickers/StickerPositions.h"
#include "organiser/stickers/TForm12.h"
#include "records/AtomicFile.h"
#include "records/FileRead.h"

#include <QFile>
#include <QFileInfo>

namespace organiser {

namespace {

// The most characters of a sticker's text kept before "..." is added.
constexpr qsizetype RecognisableLength = 30;

// A sticker as the user knows it on the desktop: the beginning of its text on one line, or its
// caption when it shows no text.
QString Recognisable(const records::TStickerRec& rec) {
    // A sticker with no text is named by its caption instead. If both are empty, the result is
    // just the two quote marks.
    QString text = records::shortText(rec.StickerText).simplified();
    if (text.isEmpty())
        text = records::shortText(rec.StickerCaption).simplified();
    // For example, a 40-character text is cut to 30. Spaces and punctuation at the cut are then
    // chopped until a letter or digit ends it. If none of the 30 is a letter or digit, only "..."
    // remains.
    if (text.size() > RecognisableLength) {
        text.truncate(RecognisableLength);
        // "ужину,..." reads as a stray comma: the cut ends on a letter or a digit.
        while (!text.isEmpty() && !text.back().isLetterOrNumber())
            text.chop(1);
        text += QStringLiteral("...");
    }
    return QStringLiteral("«") + text + QStringLiteral("»");
}

} // namespace

TStickers::TStickers() = default;

// The entries hold the windows only through QPointer, so the live windows are deleted here. A
// window that is already gone gives null, and deleting null does nothing.
TStickers::~TStickers() {
    for (const std::unique_ptr<TStickerObject>& entry : entries_)
        delete entry->Window.data();
}

void TStickers::SetLook(records::TColor color, int alpha) {
    color_ = color;
    // Only the low byte is kept, so 256 becomes 0 and -1 becomes 255.
    alpha_ = alpha & 0xFF;
}

void TStickers::Add(const records::TStickerRec& rec) {
    auto entry = std::make_unique<TStickerObject>();
    entry->Rec = rec;
    const QString caption = records::shortText(rec.StickerCaption);
    // The window is given the index its entry will have, which is the size of the list before the
    // push_back below.
    auto* window = new TForm12(*this, int(entries_.size()));
    window->FormCreate(color_, alpha_);
    window->SetContent(rec);
    window->setWindowTitle(caption);
    // The saved corner is looked up by caption, so stickers sharing a caption share one saved
    // position. Without one, the window keeps its default place.
    if (const std::optional<QPoint> corner = ReadStickerPosition(caption))
        window->move(*corner);
    entry->Window = window;
    // names_ is filled in step with entries_, so Name(i) and the entry at i belong to the same
    // sticker.
    names_ << records::shortText(rec.StickerName);
    entries_.push_back(std::move(entry));
    window->show();
    window->raise();
}

void TStickers::Clear() {
    names_.clear();
    entries_.clear();
}

void TStickers::MarkClosed(int index) {
    // An index out of range is ignored.
    if (index >= 0 && index < Count())
        entries_[size_t(index)]->Rec.Closed = 1;
}

void TStickers::CloseSticker(int index) {
    if (index < 0 || index >= Count())
        return;
    TStickerObject& entry = *entries_[size_t(index)];
    entry.Rec.Closed = 1;
    // Window is cleared first, so Window(index) gives null from now on. deleteLater waits until
    // control returns to the event loop before deleting the window.
    if (TForm12* window = entry.Window) {
        entry.Window = nullptr;
        window->hide();
        window->deleteLater();
    }
}

bool TStickers::Get(int index, records::TStickerRec& rec) const {
    if (index < 0 || index >= Count())
        return false;
    rec = entries_[size_t(index)]->Rec;
    return true;
}

TForm12* TStickers::Window(int index) const {
    return index >= 0 && index < Count() ? entries_[size_t(index)]->Window.data() : nullptr;
}

TStickers::LoadResult TStickers::LoadFromFile(const QString& baseName, QString* error) {
    // A failed load therefore leaves an empty list. Resetting the reason lets a later good load
    // save again.
    Clear();
    unreadReason_.reset();
    const records::FileRead file = records::readWholeFile(records::stickerFilePath(baseName));
    // A missing file is not an error: no reason is kept, so the next save creates the file.
    if (file.outcome == records::ReadOutcome::Missing)
        return LoadResult::Missing;
    if (file.unreadable()) {
        if (error)
            *error = file.reason;
        unreadReason_ = file.reason;
        return LoadResult::Unreadable;
    }
    for (records::TStickerRec rec : records::parseStickers(file.bytes)) {
        // Every loaded sticker starts open, whatever Closed flag it was stored with.
        rec.Closed = 0;
        Add(rec);
    }
    // The positions file has already placed the windows above; the next save writes it anew.
    QFile::remove(StickerPositionsPath());
    return LoadResult::Loaded;
}

// Nothing of a file that could not be read is in the list, so writing the list over it would
// lose it: it is kept as it is, and the stickers still open, all made in this run, are named as
// not kept.
bool TStickers::SaveToFile(const QString& baseName, QString* error) {
    const QString path = records::stickerFilePath(baseName);
    if (unreadReason_) {
        QStringList notKept;
        for (const std::unique_ptr<TStickerObject>& entry : entries_)
            if (!entry->Rec.Closed)
                notKept << Recognisable(entry->Rec);
        // Every sticker of this run is closed, so nothing is lost; the unread file is left
        // untouched and true is returned.
        if (notKept.isEmpty())
            return true;
        if (error)
            *error = UnreadFileText(path) + QStringLiteral(", поэтому не сохранены наклейки: ") +
                     notKept.join(QStringLiteral(", ")) + QLatin1Char('.');
        return false;
    }
    // Closed stickers are still written to the file. Only open ones with a live window get a
    // position, keyed by caption.
    QList<std::pair<QString, QPoint>> positions;
    QList<records::TStickerRec> recs;
    for (const std::unique_ptr<TStickerObject>& entry : entries_) {
        recs << entry->Rec;
        if (!entry->Rec.Closed && entry->Window)
            positions.append({records::shortText(entry->Rec.StickerCaption), entry->Window->pos()});
    }
    bool saved = true;
    if (entries_.empty()) {
        QFile file(path);
        // A file that is already absent counts as saved.
        if (file.exists() && !file.remove()) {
            if (error)
                *error = file.errorString();
            saved = false;
        }
    } else {
        saved = records::writeFileAtomically(path, records::stickerBytes(recs), error);
    }
    QString positionError;
    // Positions are written even when the sticker file failed. The first failure's reason is the
    // one reported.
    if (!WriteStickerPositions(positions, &positionError) && saved) {
        if (error)
            *error = positionError;
        saved = false;
    }
    return saved;
}

QString TStickers::NotKeptNotice(const QString& baseName, int index) const {
    // The result is empty when the file was read, or for an index out of range.
    if (!unreadReason_ || index < 0 || index >= Count())
        return {};
    return UnreadFileText(records::stickerFilePath(baseName)) + QStringLiteral(", поэтому наклейка ") +
           Recognisable(entries_[size_t(index)]->Rec) + QStringLiteral(" не сохранится при выходе.");
}

QString TStickers::UnreadFileText(const QString& path) const {
    return QStringLiteral("Не удалось прочитать файл наклеек ") + path + QStringLiteral(" (") +
           unreadReason_.value_or(QString()) + QLatin1Char(')');
}

void TStickers::RefreshAll() {
    // Closed stickers, and windows already gone, are skipped.
    for (const std::unique_ptr<TStickerObject>& entry : entries_)
        if (!entry->Rec.Closed && entry->Window)
            entry->Window->WMStickerRefresh(color_, alpha_);
}

} // namespace organiser
