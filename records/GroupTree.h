// The group tree file "directory.opt" as every reader but the tree itself sees it: its lines
// and the group names they give.
#pragma once

#include "records/FileRead.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace records {

// The tree node (and group file) that holds deleted records; scans leave it out.
inline constexpr QStringView RecycleBinName = u"Корзина";

// "directory.opt" in the options folder.
QString GroupTreePath();

struct TextFileLines : ReadStatus {
    QStringList lines;
};

// The lines of the Windows-1251 text file at path, split at CR LF, LF or CR; a terminator at the
// end gives no empty last line. No lines when the file is missing or could not be read whole;
// the outcome tells the two apart.
TextFileLines ReadTextLines(const QString& path);

// The name a line of the tree file gives: the line without the blanks, TABs and other
// characters below code 32 at either end. Depth is ignored, so sections read like groups.
QString GroupNameOfLine(const QString& line);

} // namespace records
