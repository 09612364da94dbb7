// The group tree file "directory.opt" as every reader but the tree itself sees it: its lines
// and the group names they give.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace records {

// The tree node (and group file) that holds deleted records; scans leave it out.
inline constexpr QStringView RecycleBinName = u"Корзина";

// "directory.opt" in the options folder.
QString GroupTreePath();

// The lines of the Windows-1251 text file at path, split at CR LF, LF or CR; a terminator at the
// end gives no empty last line. Nothing when the file does not exist or cannot be read.
std::optional<QStringList> ReadTextLines(const QString& path);

// The name a line of the tree file gives: the line without the blanks, TABs and other
// characters below code 32 at either end. Depth is ignored, so sections read like groups.
QString GroupNameOfLine(const QString& line);

} // namespace records
