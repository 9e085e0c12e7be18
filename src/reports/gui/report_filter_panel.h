#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "catalog/selector_apply.h"
#include "clients/client_pick.h"
#include "db/recordset.h"
#include "reports/gui/report_filter_host.h"
#include "reports/report_filter_store.h"

class QFrame;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace orv {

class Context;
class DataDropDown;
class DataGrid;

// The report wizard's filter: the working filter the report engine reads at every run, edited
// in a grid (kind, pattern, include or exclude), and the report's saved filters beside it with
// the buttons that make, save and delete them. Choosing a saved filter makes it the working one.
// The value cell's "..." button picks the value by the row's kind: a category from the tree (as
// the path pattern of it and every category below it), goods items and clients from their
// pickers, which hand their choice back a row each; the other kinds open the cell's list.
class ReportFilterPanel : public QWidget {
    Q_OBJECT
public:
    // Asks for a template name (prompt, title, proposed text); none on Cancel.
    using AskName = std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& proposed)>;

    // `host` opens the pickers and the grid's menu; it outlives the panel.
    ReportFilterPanel(Context& ctx, ReportFilterHost& host, QWidget* parent = nullptr);
    ~ReportFilterPanel() override;

    void setAskName(AskName ask) { m_ask = std::move(ask); }
    // The report whose saved filters are listed and the filter kinds it offers; the working
    // filter is not touched.
    void setReport(int report, const QList<int>& kinds);
    // Writes an edit still pending in the filter grid.
    void commitPending();
    // Reads the working filter again.
    void requeryFilter();

    void newTemplate();
    void saveTemplate();
    void saveTemplateAs();
    void deleteTemplate();
    // The saved filter of the template list's row becomes the working filter.
    void makeTemplateCurrent();
    // Deletes the selected rows of the filter grid after message 2 (the current row alone with
    // `currentOnly`); nothing without a selected row.
    void deleteFilterRows(bool currentOnly);

    // The value cell's "..." button, by the current row's kind.
    void btnTovarSelect_Click();
    // Shows the category tree over the grid, or hides it when it is shown.
    void TreeDrop();
    // The selected category's path pattern into the current row (message 6 on the root).
    void btnTreeOk_Click();
    void btnTreeCancel_Click();
    QFrame* categoryPanel() const { return m_treePanel; }
    QTreeWidget* categoryTree() const { return m_tree; }
    // What the pickers write into: rows of the working filter.
    GoodsSelectorTarget* goodsTarget() const { return m_goodsTarget.get(); }
    ClientFilterTarget* clientTarget() const { return m_clientTarget.get(); }
    // A new included row of the kind and value, committed through the grid; false when refused.
    bool addFilterRow(FilterKind kind, const QString& value);
    // Writes the kind and value into the current row (a new one on the add-new row), included.
    bool writeFilterRow(FilterKind kind, const QString& value);
    // The Field Value of the current row; Null without one.
    QVariant currentValue() const;

    // The filter kinds the report offers in the grid's kind list.
    const QList<int>& offeredKinds() const { return m_kinds; }
    DataGrid* filterGrid() const { return m_filter; }
    DataGrid* templateGrid() const { return m_templates; }
    Recordset* filterRows() const { return m_filterRows.get(); }
    Recordset* templateRows() const { return m_templateRows.get(); }

private:
    void requeryTemplates(int selectNumber = 0);
    void showFilterMenu(const QPoint& at);
    void fillValueList();
    int currentTemplateNumber() const;
    int currentKind() const;
    QVariant currentField(const QString& field) const;
    int valueColumn() const;
    QString word(const char* base, const char* control = "") const;

    Context& m_ctx;
    ReportFilterHost& m_host;
    AskName m_ask;
    int m_report = 0;
    QList<int> m_kinds;
    DataGrid* m_filter;
    DataGrid* m_templates;
    DataDropDown* m_kindDrop;
    DataDropDown* m_valueDrop;
    DataDropDown* m_inclDrop;
    RecordsetPtr m_filterRows;
    RecordsetPtr m_templateRows;
    RecordsetPtr m_kindList;
    RecordsetPtr m_valueList;
    RecordsetPtr m_inclList;
    int m_valueListKind = -2;
    QFrame* m_treePanel;
    QTreeWidget* m_tree;
    std::unique_ptr<GoodsSelectorTarget> m_goodsTarget;
    std::unique_ptr<ClientFilterTarget> m_clientTarget;
    bool m_quiet = false;
};

} // namespace orv
