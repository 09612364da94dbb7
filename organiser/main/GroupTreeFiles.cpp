// Writing and reading "directory.opt" and "treeitems.opt".
#include "organiser/main/GroupTreeFiles.h"

#include "records/Codec1251.h"

#include <QList>
#include <QTreeWidget>

#include <functional>

namespace organiser {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Decodes from Windows-1251, splits on LF, then chops a CR left at a line's end, so CR LF and
// plain LF files read alike. Only the single empty piece after a final line end is dropped.
QStringList linesOf(const QByteArray& bytes) {
    QStringList lines = records::fromCp1251(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// A pre-order walk: each node, then its children in order, starting from every top-level item in
// turn.
void forEachDepthFirst(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& visit) {
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        visit(node);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i));
}

// The walk that both files of expanded states follow, exactly as the program has always
// written them: for every node in depth-first order, Visit(node); Visit(n) takes one line for
// n, then for each child one more line for n, descending into children that have children.
void walkStates(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem*)>& line) {
    // Example: a root A with a leaf B and a child C, where C holds a leaf D. The outer walk visits
    // A, B, C and D. Visiting A gives A A A C C, B gives B, C gives C C, and D gives D. That makes
    // nine lines in all, so reading the file back has to use this same walk to stay in step.
    const std::function<void(QTreeWidgetItem*)> visitNode = [&](QTreeWidgetItem* n) {
        line(n);
        for (int i = 0; i < n->childCount(); ++i) {
            line(n);
            if (n->child(i)->childCount() > 0)
                visitNode(n->child(i));
        }
    };
    forEachDepthFirst(tree, visitNode);
}

} // namespace

QByteArray EncodeGroupTree(const QTreeWidget& tree) {
    QString text;
    const std::function<void(QTreeWidgetItem*, int)> write = [&](QTreeWidgetItem* node, int depth) {
        // The bin is matched by its text, so a node with that name at any depth is skipped
        // together with its whole subtree.
        if (node->text(0) == BinName)
            return;
        text += QString(depth, QLatin1Char('\t')) + node->text(0) + crlf;
        for (int i = 0; i < node->childCount(); ++i)
            write(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        write(tree.topLevelItem(i), 0);
    return records::toCp1251(text);
}

void DecodeGroupTree(QTreeWidget& tree, const QByteArray& bytes) {
    tree.clear();
    QList<QTreeWidgetItem*> lastAtDepth;
    for (const QString& line : linesOf(bytes)) {
        // Each TAB or blank counts as one level of depth.
        qsizetype depth = 0;
        while (depth < line.size() && (line[depth] == QLatin1Char('\t') || line[depth] == QLatin1Char(' ')))
            ++depth;
        const QString text = line.mid(depth);
        // Blank lines are skipped without touching lastAtDepth, so the line after one still hangs
        // under the same parents.
        if (text.trimmed().isEmpty())
            continue;
        // Example: after "A", the line "\t\t\tB" has depth 3, which is clamped to 1, so B becomes
        // A's child. An indented first line is clamped to 0 and becomes a top-level node.
        depth = qMin(depth, lastAtDepth.size());
        auto* node = depth == 0 ? new QTreeWidgetItem(&tree) : new QTreeWidgetItem(lastAtDepth[depth - 1]);
        node->setText(0, text);
        // Truncating before appending keeps lastAtDepth[d] as the latest node at level d and drops
        // entries from deeper levels.
        lastAtDepth.resize(depth);
        lastAtDepth.append(node);
    }
}

QByteArray EncodeTreeState(const QTreeWidget& tree) {
    QString text;
    walkStates(tree, [&](QTreeWidgetItem* n) {
        // A node without children keeps no state of its own.
        const bool expanded = n->childCount() > 0 && n->isExpanded();
        text += (expanded ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + crlf;
    });
    return records::toCp1251(text);
}

void ApplyTreeState(QTreeWidget& tree, const QByteArray& bytes) {
    const QStringList lines = linesOf(bytes);
    qsizetype next = 0;
    walkStates(tree, [&](QTreeWidgetItem* n) {
        // Any line other than exactly "TRUE" reads as collapsed, and so does a missing line. next
        // still advances, so the lines stay in step with the walk.
        const bool expanded = next < lines.size() && lines[next] == QLatin1String("TRUE");
        ++next;
        // Leaves are left untouched; their lines only use up a position.
        if (n->childCount() > 0)
            n->setExpanded(expanded);
    });
}

} // namespace organiser
