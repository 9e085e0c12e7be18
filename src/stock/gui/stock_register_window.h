#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "db/recordset.h"
#include "stock/register_query.h"
#include "ui/gui/browse_list.h"

class QCheckBox;
class QMimeData;
class QComboBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class ListReader;
class ChildGridLink;
class Context;
class DataGrid;
class GridNavigator;
struct CellStyle;

// What the stock register asks of the program around it: what every browsing window asks (its
// commands: CardMove opens the batch's card, Edit the receipt's document).
using StockRegisterServices = BrowseWindowServices;

// The stock register, "main_form": the firm-structure tree on the left (firm, department groups,
// the user's departments and the goods categories that hold stock there), and the batches of the
// chosen node on the right, read off the window's thread with progress in the status bar, the
// newest read winning. A node's department, group and category come from its key. Batches are
// coloured by quantity, show their reservations as tips, drop down their receipts, total in the
// footer and are dragged as lines into an open document. The node, the sort and the
// zero-balance choice are kept between runs.
class StockRegisterWindow : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    StockRegisterWindow(Context& ctx, StockRegisterServices services, QWidget* parent = nullptr);
    ~StockRegisterWindow() override;

    // The first load: rebuilds the tree and selects the node kept from the last run.
    void LoadData();
    // Rebuilds the tree, selects the node of the key (the firm when it is gone or names a
    // department the user may not see) and reads its batches.
    void DataRequery(const QString& key);
    // Reads the batches of the selected node.
    void DoMySelect();
    // A click on a node: the path joins the recent paths, the node's department and group
    // become the current ones, and its batches are read.
    void nodeClicked(QTreeWidgetItem* node);
    // Selects the node whose path the recent-paths box holds (exactly when chosen from the list,
    // anywhere in a path by "Go") and shows it as after a click.
    void goToPath(bool exact);
    // Selects the node of the batch's category under its department and shows it.
    void showBatchNode(int reestrNumber);
    void Form_Activate();
    void Form_Deactivate();
    // Renames the category of the selected node, after the catalogue's checks; false when
    // the name stays as it was.
    bool renameSelectedCategory(const QString& name);
    // Starts the editing of the selected category's name; other nodes are not edited.
    void editSelectedLabel();
    // Asks for a name and adds a category under the selected node.
    void addCategoryUnderSelected();
    void unload();

    std::optional<QString> selectedNodeKey() const;
    int selectedCategory() const;
    // The batches of the selected rows in selection order (the current one when none is selected).
    QList<int> selectedBatches() const;
    // The batch of the current row and its goods item, 0 for none.
    int currentBatch() const;
    int currentGoods() const;
    // What a drag of the selected rows carries to a document's lines; null without rows.
    QMimeData* dragData() const;
    bool isFetching() const;
    void waitForFetches();
    int batchCount() const;
    const std::optional<RegisterQuery>& lastQuery() const { return m_query; }

    QTreeWidget* tree() const { return m_tree; }
    QComboBox* pathBox() const { return m_paths; }
    QToolButton* goButton() const { return m_go; }
    QCheckBox* zeroBalance() const { return m_noNull; }
    DataGrid* list() const { return m_grid; }
    DataGrid* receiptGrid() const { return m_receipts; }
    ChildGridLink* receiptsLink() const { return m_link; }
    GridNavigator* navigator() const { return m_navigator; }
    Recordset* rows() const { return m_rows.get(); }
    Recordset* receiptRows() const { return m_receiptRows.get(); }
    // The tip the grid shows over a cell; "" for none.
    QString cellTip(int row, int column) const;

signals:
    // A read of the batches has come in (or failed): the rows are whole again.
    void rowsRead();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTop(QWidget* top);
    void buildList();
    void buildColumns();
    void fillTree();
    void selectNode(QTreeWidgetItem* node);
    void styleRow(int row, CellStyle& style) const;
    void styleCell(int row, int column, CellStyle& style) const;
    void styleReceipt(int row, CellStyle& style) const;
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    void showTotals();
    void rowColChange();
    // Makes the current row's batch and goods the working state's.
    void publishCurrentRow();
    void openReceipts(int row, bool& cancel);
    void closeReceipts();
    void startDrag();
    void showListMenu(const QPoint& position);
    void showTreeMenu(const QPoint& position);
    void releaseRows();
    bool isActiveForm() const;
    bool isCurrentWindow() const;
    void menuUpdate();
    int batchAt(int row) const;

    Context& m_ctx;
    StockRegisterServices m_services;
    std::optional<RegisterQuery> m_query;

    QComboBox* m_paths = nullptr;
    QToolButton* m_go = nullptr;
    QCheckBox* m_noNull = nullptr;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QWidget* m_frame = nullptr;
    DataGrid* m_receipts = nullptr;
    ChildGridLink* m_link = nullptr;
    GridNavigator* m_navigator = nullptr;
    ListReader* m_reader = nullptr;

    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
    RecordsetPtr m_receiptRows;
    RecordsetPtr m_receiptClone;

    std::optional<QPoint> m_pressAt;
    bool m_loading = true;
    bool m_layoutLoaded = false;
    bool m_unloaded = false;
};

} // namespace orv
