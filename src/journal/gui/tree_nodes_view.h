#pragma once
#include <QList>

#include "journal/journal_tree.h"

class QTreeWidget;

namespace orv {

// Adds the nodes to the tree in their order (each after its parent), the key in the first
// column's Qt::UserRole, with the picture of its kind: the firm, a department group, a
// department, a goods category.
void addTreeNodes(QTreeWidget& tree, const QList<JournalTreeNode>& nodes);

} // namespace orv
