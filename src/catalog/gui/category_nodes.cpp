#include "catalog/gui/category_nodes.h"

#include "lang/translate.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace orv {

namespace {

const QString kRootKey = QStringLiteral("a0");

QIcon folderIcon()
{
    QStyle* style = QApplication::style();
    QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    return icon;
}

} // namespace

void decorateCategoryNodes(QTreeWidgetItem* node)
{
    if (!node)
        return;
    static const QIcon icon = folderIcon();
    node->setIcon(0, icon);
    for (int i = 0; i < node->childCount(); ++i)
        decorateCategoryNodes(node->child(i));
}

QTreeWidgetItem* fillCategoryTree(Context& ctx, QTreeWidget& tree, const QString& formName)
{
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {TranslateWord(ctx, QStringLiteral("All Categories"), formName, tree.objectName())});
    root->setData(0, Qt::UserRole, kRootKey);
    root->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    tree.setCurrentItem(root);
    root->setExpanded(true);
    RecordsetPtr rows;
    try {
        AddTreePath(ctx, tree, kRootKey, rows);
    } catch (...) {
        for (int i = 0; i < root->childCount(); ++i)
            decorateCategoryNodes(root->child(i));
        throw;
    }
    for (int i = 0; i < root->childCount(); ++i)
        decorateCategoryNodes(root->child(i));
    return root;
}

QTreeWidgetItem* selectNodeOrRoot(QTreeWidget& tree, const QString& key)
{
    QTreeWidgetItem* node = nodeOfKey(tree, key);
    if (!node)
        node = nodeOfKey(tree, kRootKey);
    if (node) {
        tree.setCurrentItem(node);
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
    }
    return node;
}

QString startLabelEdit(QTreeWidget& tree, QTreeWidgetItem* node)
{
    {
        const QSignalBlocker quiet(&tree);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    tree.editItem(node, 0);
    return node->text(0);
}

void endLabelEdit(QTreeWidget& tree, QTreeWidgetItem* node, bool keep, const QString& before)
{
    const QSignalBlocker quiet(&tree);
    node->setFlags(node->flags() & ~Qt::ItemIsEditable);
    if (!keep)
        node->setText(0, before);
}

} // namespace orv
