#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "journal/journal_tree.h"

namespace orv {

class Context;

// The firm-structure tree of the stock register: the journal's tree of firm, department groups
// and the user's departments, with the goods categories under each department. A category node
// ("k<category>><department>") is there when the category holds a counted batch at that
// department (quantity not 0, or any batch when zero balances are shown) or a category below it
// does; siblings come in name order. A category whose chain of parents does not end at the top
// is never shown. Raises when the rows cannot be read.
// `progress` hears, after each department, how many of the firm's departments are done and
// how many there are (those the user may not see count too: the last call says all are done).
using TreeProgress = std::function<void(int done, int all)>;
QList<JournalTreeNode> registerTreeNodes(Context& ctx, int user, bool withZero, const TreeProgress& progress = {});

// The status text while the tree is built: "Building Firm Structure:" and the departments done,
// then "All Records:" and all of them.
QString treeProgressText(Context& ctx, int done, int all);

// The same for one department alone, its node at the top (the picker's tree): no firm, no
// group, no test of rights. Empty when the department does not exist.
QList<JournalTreeNode> departmentTreeNodes(Context& ctx, int point, bool withZero);

QString categoryNodeKey(int category, int point);

// The department, group and category a node of the tree chooses, read from the keys from the
// node up to the root (the node's own key first): the root none; a group itself; a department
// itself and its group; a category itself, the department it hangs under and that one's group.
// Names on the path play no part.
struct RegisterChoice {
    int point = 0;
    int group = 0;
    int category = 0;
};
RegisterChoice choiceOfKeys(const QList<QString>& keysUp);

} // namespace orv
