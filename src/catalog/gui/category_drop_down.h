#pragma once
#include <QFrame>
#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;

// The goods card's drop-down category tree: every category under the root "All Categories",
// read anew on every opening. OK (or a double click or Enter on a category) chooses the
// category, Cancel closes; OK on the root says a category must be chosen (6). A category is
// renamed by editing its caption (the catalogue right and the franchise lock are checked first)
// and added under the selected one with "New Category" (45 asks whether to go to it).
class CategoryDropDown : public QFrame {
    Q_OBJECT
public:
    CategoryDropDown(Context& ctx, const QString& formName, QWidget* parent = nullptr);

    // Reads the tree and selects the category (the root for 0).
    void open(int katNumber);
    QTreeWidget* tree() const { return m_tree; }
    // Asks the name of a new category; none when the user cancels.
    std::function<std::optional<QString>(const QString& prompt)> askName;

    void btnTreeOk_Click();
    void btnNewKat_Click();
    // Starts renaming the selected category.
    void editSelectedLabel();

    // What the category commands of the ribbon and the context menu need of the tree.
    // The category of the selected node (0 for the root or none).
    int selectedCategory() const;
    // Asks a name and adds a category under the selected node, without going to it.
    void addCategoryUnderSelected();
    std::optional<QString> selectedNodeText() const;
    QString selectedParentKey() const;
    // Reads the tree anew and selects the node of the key (the root when it is gone).
    void rebuildCategories(const QString& keyToSelect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A category was chosen: its number and its full path as the tree shows it.
    void chosen(int katNumber, const QString& path);
    void closed();
    // The right mouse button was released over the tree, at that point of the screen.
    void contextMenuAsked(const QPoint& globalPos);

private:
    void labelEdited(QTreeWidgetItem* node);

    Context& m_ctx;
    QString m_form;
    QTreeWidget* m_tree = nullptr;
    QTreeWidgetItem* m_edited = nullptr;
    QString m_editedText;
};

} // namespace orv
