#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;

// The category tree of the goods windows: the root "a0" captioned "All Categories" (translated
// for the window's form and its tree) and every category below it as AddTreePath adds them,
// folders shown open when selected. Builds the tree anew, selects and expands the root and
// answers it. Raises when the categories cannot be read; the nodes added until then remain.
QTreeWidgetItem* fillCategoryTree(Context& ctx, QTreeWidget& tree, const QString& formName);

// Selects the node of the key when the tree has it, the root otherwise; answers the node selected.
QTreeWidgetItem* selectNodeOrRoot(QTreeWidget& tree, const QString& key);

// Gives a category node (and those below it) the folder pictures.
void decorateCategoryNodes(QTreeWidgetItem* node);

// Starts the user's edit of a node's caption; answers the caption it had.
QString startLabelEdit(QTreeWidget& tree, QTreeWidgetItem* node);
// Ends it: the caption is no longer editable and, unless kept, shows `before` again.
void endLabelEdit(QTreeWidget& tree, QTreeWidgetItem* node, bool keep, const QString& before);

} // namespace orv
