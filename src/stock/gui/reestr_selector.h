#pragma once
#include <QDialog>
#include <QString>
#include <exception>

#include "db/recordset.h"
#include "ui/gui/heading_sort.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orv {

class ListReader;
class Context;
class DataGrid;
class GoodsSelectorTarget;
struct SelectorList;

// The stock picker "ReestrSelector": the batches of the current department, narrowed by a
// category of its tree and a name or article the user types (bound, its wildcards matching
// themselves), read off the window's thread with progress in the status bar. Apply turns the
// selected batches into lines of the document window that opened it (its target), the first
// into the line the user was on unless that line holds the batch already; an approved document
// takes nothing and the picker stays open. Opened from a line holding a batch, the filter shows
// its goods name and the list that batch; opened by a key typed into the goods-name cell, the
// filter starts with that key.
class ReestrSelector : public QDialog {
    Q_OBJECT
public:
    static const QString kName;

    // `target` is the window served (none: Apply only closes); it must outlive the picker.
    ReestrSelector(Context& ctx, GoodsSelectorTarget* target, QWidget* parent = nullptr);
    ~ReestrSelector() override;

    void DoMySelect();
    void btnApplyFilter_Click();
    void btnShowAll_Click();
    void btnApply_Click();
    void btnCancel_Click();
    // A click on the heading of the column: ascending, the same column again descending.
    void headClick(int column);

    bool isReading() const;
    void waitForReads();

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* nameFilter() const { return m_filter; }
    QCheckBox* zeroBalance() const { return m_noNull; }
    DataGrid* list() const { return m_grid; }
    Recordset* rows() const { return m_rows.get(); }
    int sortColumn() const { return m_sort.column; }
    bool sortDescending() const { return m_sort.descending; }
    // The tip the list shows over a cell; "" for none.
    QString cellTip(int row, int column) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSequence();
    void fetchComplete(RecordsetPtr rows);
    void fetchFailed(std::exception_ptr failure);
    SelectorList selectorList() const;
    void finish(int result);
    void unload();

    Context& m_ctx;
    GoodsSelectorTarget* m_target;
    QString m_openerGrid;
    QLineEdit* m_filter = nullptr;
    QPushButton* m_applyFilter = nullptr;
    QPushButton* m_showAll = nullptr;
    QCheckBox* m_noNull = nullptr;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
    ListReader* m_reads = nullptr;
    RecordsetPtr m_rows;
    HeadingSort m_sort;
    bool m_requested = false;
    bool m_firstFetch = true;
    bool m_focusGridAfterRead = false;
    bool m_unloaded = false;
};

} // namespace orv
