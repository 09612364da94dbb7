// The group tree's two files: "directory.opt" (every node as a line, one TAB per level) and
// "treeitems.opt" (which nodes are expanded, as lines "TRUE" and "FALSE"). Windows-1251, CR LF.
#pragma once

#include <QByteArray>
#include <QString>

class QTreeWidget;

namespace organiser {

// The recycle bin's node text (and group name).
inline constexpr QStringView BinName = u"Корзина";

// The tree as "directory.opt" holds it, depth-first. Bin nodes are left out: the bin is added
// at start after the file was read, so a bin in the file would come back twice.
QByteArray EncodeGroupTree(const QTreeWidget& tree);

// Replaces the tree's nodes with those of the file. Leading TABs and blanks give a line's depth;
// a line deeper than one level below the line before it is taken one level below it, so no node
// of the file is lost; blank lines name no node.
void DecodeGroupTree(QTreeWidget& tree, const QByteArray& bytes);

// The expanded states in the order the walk visits them (see the .cpp).
QByteArray EncodeTreeState(const QTreeWidget& tree);

// Reads the states back over the same walk; a missing line reads as not expanded.
void ApplyTreeState(QTreeWidget& tree, const QByteArray& bytes);

} // namespace organiser
