#include "journal/gui/tree_nodes_view.h"

#include "ui/gui/category_tree.h"

#include <QHash>
#include <QIcon>
#include <QStyle>
#include <QTreeWidget>

namespace orv {

namespace {

QStyle::StandardPixmap pictureOf(const QString& key)
{
    if (key == kFirmKey)
        return QStyle::SP_ComputerIcon;
    const QChar kind = key.isEmpty() ? QChar() : key.at(0).toLower();
    if (kind == QLatin1Char('g'))
        return QStyle::SP_DirIcon;
    if (kind == QLatin1Char('k'))
        return QStyle::SP_FileDialogListView;
    return QStyle::SP_FileIcon;
}

} // namespace

void addTreeNodes(QTreeWidget& tree, const QList<JournalTreeNode>& nodes)
{
    const QStyle* look = tree.style();
    // One icon of each picture for every node that shows it: each icon the style makes is a
    // picture of its own, decoded again where it is first painted.
    QHash<int, QIcon> pictures;
    const auto pictureFor = [&](QStyle::StandardPixmap p) -> const QIcon& {
        auto it = pictures.find(p);
        if (it == pictures.end())
            it = pictures.insert(p, look->standardIcon(p));
        return *it;
    };
    QHash<QString, QTreeWidgetItem*> byKey;
    for (const JournalTreeNode& n : nodes) {
        QTreeWidgetItem* parent = n.parentKey.isEmpty() ? nullptr : byKey.value(n.parentKey, nullptr);
        if (!parent && !n.parentKey.isEmpty())
            parent = nodeOfKey(tree, n.parentKey);
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        node->setText(0, n.text);
        node->setData(0, Qt::UserRole, n.key);
        node->setIcon(0, pictureFor(pictureOf(n.key)));
        byKey.insert(n.key, node);
    }
}

} // namespace orv
