#pragma once
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "windowkit/gui/window_shell.h"
#include "ui/gui/child_activation.h"
#include "db/recordset.h"
#include "ui/gui/category_tree.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class Context;
class DataGrid;
class GridNavigator;

// The goods list "tovar_sprav_list": the category tree at the left, the goods of the chosen
// category at the right. It makes the chosen category current, and its current row is the goods
// item the commands act on; categories are created, renamed, moved (dragged in the
// tree) and deleted here, goods dragged onto a category move there, and Delete removes the
// goods selected or the category chosen, whichever of the two panes had the focus last. The
// list is read again on every activation unless the workstation refreshes lists by hand.
class GoodsListWindow : public QWidget {
    Q_OBJECT
public:
    explicit GoodsListWindow(Context& ctx, WindowShell& shell = detachedShell(), QWidget* parent = nullptr);
    ~GoodsListWindow() override;

    // Reads the goods of the chosen category again, keeping the current and first visible row.
    void DoMySelect();
    // A click on the chosen tree node: publishes its category and lists its goods.
    void nodeClicked();
    void Form_Activate();
    void Form_Deactivate();

    // The buttons.
    void btnNewKat_Click();
    void btnEditKat_Click();
    void btnDelete_Click();

    // The commands' ways in: the category of the chosen node (0 for the root or none), a new
    // category under it (no question afterwards), the rename of its caption, the goods
    // selected in selection order, the current item, the deferred reload.
    int selectedCategory() const;
    void addCategoryUnderSelected();
    void editSelectedLabel();
    QList<int> selectedGoods() const;
    std::optional<int> currentGoods() const;
    void setRequeryPending(bool pending) { m_requeryPending = pending; }
    bool requeryPending() const { return m_requeryPending; }
    // Whether Delete can act on what has the focus: always on goods; on a category only when it
    // is not the root, exists and holds neither subcategories nor goods.
    bool deleteEnabled() const;

    // Drops onto a tree node as a drag ends there: goods (from this window's grid) or a
    // category (the node last pressed in the tree).
    void dropGoods(QTreeWidgetItem* target, const QList<int>& goods);
    void dropCategory(QTreeWidgetItem* target);
    // The rename of a category caption ended with that text.
    void labelEdited(QTreeWidgetItem* node, const QString& text);

    // How a new category's name is asked for (an input box by default).
    void setCategoryNameAsker(CategoryNameAsker asker) { m_askName = std::move(asker); }

    QTreeWidget* categoryTree() const { return m_tree; }
    DataGrid* goodsGrid() const { return m_grid; }
    GridNavigator* navigator() const { return m_navigator; }
    Recordset* rows() const { return m_rows.get(); }
    QPushButton* buttonNamed(const QString& name) const;
    bool listHasFocus() const { return m_listHasFocus; }
    QTreeWidgetItem* currentNode() const { return m_currentNode; }
    void setCurrentNode(QTreeWidgetItem* node) { m_currentNode = node; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSequence();
    void fillTree(const QString& keyToSelect);
    void rowChanged();
    void deleteCategory();
    void deleteGoods();
    void startGoodsDrag();
    void startCategoryDrag();
    bool treeDragEvent(QEvent* event);
    bool gridMouseEvent(QEvent* event);
    void setDropHighlight(QTreeWidgetItem* node);
    void chooseNodeAt(const QPoint& at);
    void showTreeMenu(const QPoint& globalPos);
    void showGridMenu(const QPoint& globalPos);
    void updateDeleteButton();
    void unload();

    Context& m_ctx;
    WindowShell& m_shell;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_bottom = nullptr;
    GridNavigator* m_navigator = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_styleClone;
    CategoryNameAsker m_askName;
    QTreeWidgetItem* m_currentNode = nullptr;
    // The node whose goods the grid lists.
    QTreeWidgetItem* m_listedNode = nullptr;
    QTreeWidgetItem* m_dropHighlight = nullptr;
    QTreeWidgetItem* m_editedNode = nullptr;
    QString m_editedText;
    std::optional<QPoint> m_pressAt;
    bool m_pressOnSelection = false;
    bool m_listHasFocus = true;
    bool m_requeryPending = false;
    ChildActivation m_activation;
    bool m_unloaded = false;
};

} // namespace orv
