// The desktop stickers of the run: every sticker made or loaded, in the order of creation, with
// its window. Closing a sticker marks its entry; entries are never removed while the program runs.
#pragma once

#include "organiser/stickers/TStickerObject.h"
#include "records/StickerFile.h"
#include "records/TColor.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace organiser {

class TStickers {
public:
    TStickers();
    // Takes the windows down; the entries keep their state (closing a window closes no sticker).
    ~TStickers();
    TStickers(const TStickers&) = delete;
    TStickers& operator=(const TStickers&) = delete;

    // The colour and opacity (0..255) of new windows and of RefreshAll.
    void SetLook(records::TColor color, int alpha);

    // Shows the sticker's window, where "StickersPos.opt" last put a sticker of that caption, and
    // appends the entry.
    void Add(const records::TStickerRec& rec);
    // Empties the list; windows are not touched.
    void Clear();
    // Marks the entry closed and takes its window down.
    void CloseSticker(int index);
    // Marks the entry closed and leaves its window to fade.
    void MarkClosed(int index);
    int Count() const { return int(entries_.size()); }
    bool Get(int index, records::TStickerRec& rec) const;
    QString Name(int index) const { return names_.value(index); }
    bool Contains(const QString& name) const { return names_.contains(name); }
    TForm12* Window(int index) const;

    enum class LoadResult { Loaded, Missing, Unreadable };
    // Loads base + ".sdb", shows its stickers and deletes "StickersPos.opt". A file that cannot
    // be read is left alone, and so is it at the next save.
    LoadResult LoadFromFile(const QString& baseName, QString* error);
    // Writes the open stickers to base + ".sdb" (every sticker closed: an empty file; none at
    // all: the file deleted) and their windows' positions to "StickersPos.opt". False, with the
    // reason, when a file could not be written or deleted; the old one is then kept. A file that
    // could not be read is kept as it is: false too while stickers made since stand open, the
    // reason naming the file and them.
    bool SaveToFile(const QString& baseName, QString* error);
    // What the user is told of the sticker at index when it cannot be kept, the file having
    // been unreadable; empty when it can be kept.
    QString NotKeptNotice(const QString& baseName, int index) const;

    // Gives the windows of the stickers that are not closed the colour and opacity of now.
    void RefreshAll();

private:
    // "Не удалось прочитать файл наклеек" with the file and the reason of its load.
    QString UnreadFileText(const QString& path) const;

    QStringList names_;
    std::vector<std::unique_ptr<TStickerObject>> entries_;
    records::TColor color_ = 0;
    int alpha_ = 255;
    // Set while the file could not be read, to the reason: the file is then kept as it is.
    std::optional<QString> unreadReason_;
};

} // namespace organiser
