#pragma once
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

namespace orv {

class Context;
class DataGrid;
struct AccountCardRequest;

// The templates of complex transactions "ComplexTransList": number, name, author and comment of
// each. New and Edit (also a double click) open the template card; Delete removes the current
// template and its lines after a question. Read again whenever the list becomes active.
class ComplexTransList : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    ComplexTransList(Context& ctx, AccountCardRequest& request, QWidget* parent = nullptr);
    ~ComplexTransList() override;

    void InitDataSource();
    void btnNew_Click();
    void btnEdit_Click();
    void btnDelete_Click();

    DataGrid* grid() const { return m_grid; }
    // The template of the current row; 0 when the list is empty.
    int currentTemplate() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AccountCardRequest& m_request;
    DataGrid* m_grid = nullptr;
    RecordsetPtr m_rows;
};

} // namespace orv
