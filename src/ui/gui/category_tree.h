#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "db/recordset.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;
class Session;

// The category and firm-structure trees of the goods and stock windows. A node's key (first
// column, Qt::UserRole) tells what it stands for: "a..." the root (parent number 0), "k12" the
// category 12, "k12>3" the category 12 under the department 3 ("a" and "k" in either case). A
// node's full path is the texts from the top node down joined by "\". Names taken from a path
// reach the database only as bound values.

// The department a firm-structure path names: its second level, or when that is a department
// group, its third; 0 for none. The path is trimmed in place. Raises, naming PointOfTree.
int PointOfTree(Session& session, QString& path);
// The department group a path's second level names; 0 for none. Raises, naming
// GroupPointOfTree.
int GroupPointOfTree(Session& session, QString& path);
// The key of the first node, in the tree's order, whose full path equals the text (exact) or
// matches it as a list pattern (anywhere, or as typed when it holds a "*"); letter case ignored.
// "" for none.
QString FindInTree(const QTreeWidget& tree, const QString& text, bool exact);
// The category a node stands for, when that category still exists; 0 for any other node.
// Raises, naming KatOfTree.
int KatOfTree(Session& session, const QTreeWidgetItem* node);
bool KeyExist(const QTreeWidget& tree, const QString& key);
QTreeWidgetItem* nodeOfKey(const QTreeWidget& tree, const QString& key);
QString keyOf(const QTreeWidgetItem* node);
QString fullPathOf(const QTreeWidgetItem* node);
// A right-click on the tree opens its menu over the node already chosen: the press neither
// moves the choice to the node under the mouse nor acts on it.
void keepChoiceOnRightClick(QTreeWidget& tree);

// What AddNewKat asks: the prompt; none when the user cancels.
using CategoryNameAsker = std::function<std::optional<QString>(const QString& prompt)>;
// Adds a category, named by the user, under the selected node (a top-level one under the root)
// and its node; the new number, or 0 when nothing was added (the franchise service keeps the
// categories, or the question was cancelled or left empty). Raises, naming AddNewKat.
int AddNewKat(Context& ctx, QTreeWidget& tree, const CategoryNameAsker& ask);
// Adds the whole sub-tree of categories below the parent node, siblings in name order; true
// when a child was added directly below it. `rows` holds the categories read once (read when
// empty) for the calls that follow. Raises, naming AddTreePath.
bool AddTreePath(Session& session, QTreeWidget& tree, const QString& parentKey, RecordsetPtr& rows);
// The key of a stock record's category node under its department ("k<category>><department>");
// "" when there is no such record. Raises, naming ReestrNode.
QString ReestrNode(Session& session, int reestrNumber);

} // namespace orv
