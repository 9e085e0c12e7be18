#pragma once
#include <QDialog>
#include <QPointer>
#include <exception>

#include "catalog/gui/catalog_menus.h"
#include "catalog/selector_apply.h"
#include "db/recordset.h"
#include "ui/gui/heading_sort.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orv {

class Context;
class DataGrid;
class BackgroundFetch;

// The goods item selector "TovarSelector": a modal picker over the goods catalogue for the
// window that opened it (the target). The list is narrowed by the category tree and a name
// filter and shows each item's stock rest at the current department; it is read off the
// window's thread (count first, then the rows; the newest request wins) while the status bar
// counts the rows. Apply hands the selected goods to the target; New Goods Item asks the target
// for a new item named by the filter; Cancel chooses nothing. Every opening starts anew; the
// sort column is kept for the next one, the direction always starts ascending.
class TovarSelector : public QDialog {
    Q_OBJECT
public:
    // `target` is the window served (none: Apply only closes); it must outlive the selector.
    TovarSelector(Context& ctx, GoodsSelectorTarget* target, CatalogMenus menus = {}, QWidget* parent = nullptr);
    ~TovarSelector() override;

    // Reads the list for the selected category and the filter text.
    void DoMySelect();
    void btnApplyFilter_Click();
    void btnShowAll_Click();
    void btnNewTovar_Click();
    void btnApply_Click();
    void btnCancel_Click();
    // A click on the heading of the column (also made at load for the stored sort column).
    void headClick(int column);

    // Whether a read of the list is under way; waits for the reads started to end.
    bool isReading() const;
    void waitForReads();

    QTreeWidget* categoryTree() const { return m_tree; }
    QLineEdit* nameFilter() const { return m_filter; }
    DataGrid* goodsGrid() const { return m_grid; }
    QPushButton* applyButton() const { return m_apply; }
    // The list shown; null until a read has come in.
    Recordset* rows() const { return m_rows.get(); }
    int sortColumn() const { return m_sort.column; }
    bool sortDescending() const { return m_sort.descending; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSequence();
    void startRead(int category, const QString& text);
    void fetchProgress(int fetched);
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    SelectorList selectorList() const;
    void showContextMenu(const QPoint& globalPos);
    // The unload sequence, once: the sort column and the layout are stored.
    void unload();
    void finish(int result);

    Context& m_ctx;
    GoodsSelectorTarget* m_target;
    CatalogMenus m_menus;
    QLabel* m_filterLabel = nullptr;
    QLineEdit* m_filter = nullptr;
    QPushButton* m_applyFilter = nullptr;
    QPushButton* m_showAll = nullptr;
    QPushButton* m_newTovar = nullptr;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    BackgroundFetch* m_reads = nullptr;
    RecordsetPtr m_rows;
    QString m_openerGrid;
    bool m_requested = false;
    // Apply Filter moves the focus to the list once it has rows.
    bool m_focusGridAfterRead = false;
    bool m_firstFetch = true;
    int m_totalCount = 0;
    HeadingSort m_sort;
    bool m_unloaded = false;
    // The control the keyboard was in when the selector opened: it gets the keyboard back.
    QPointer<QWidget> m_opener;
    // The filter starts with the key typed into the opener: its first focus keeps the cursor after it.
    bool m_keepTypedKey = false;
};

} // namespace orv
