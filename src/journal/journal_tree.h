#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// One node of the journal's department tree. The key tells what the node stands for: "f" the
// firm (the root), "g<n>" the department group n, "a<n>" the department n.
struct JournalTreeNode {
    QString key;
    QString text;
    QString parentKey;   // "" for the root
};

// The tree as the user may see it: the firm named by the global firm name at the root; under
// it every department group in name order, each with the user's own departments of that group
// in name order (a group none of whose departments the user may see is still there, empty);
// then the user's departments of no group (or of a group that is not one) in name order. Only
// departments the user has a rights row for appear. The root comes first and every node after
// its parent. Raises when the rows cannot be read.
QList<JournalTreeNode> journalTreeNodes(Context& ctx, int user);

// The department and group a node chooses: the root neither; a group only itself; a department
// itself and the group it hangs under (0 under the root).
struct JournalTreeChoice {
    int point = 0;
    int group = 0;
};
JournalTreeChoice choiceOfNode(const QString& key, const QString& parentKey);

QString departmentKey(int point);
QString groupKey(int group);
inline const QString kFirmKey = QStringLiteral("f");

} // namespace orv
