#pragma once
#include <QWidget>

#include "db/recordset.h"
#include "delivery/gui/child_grid_setup.h"

class QSplitter;
class QTreeWidget;

namespace orv {

class Context;
class DataGrid;

// The client card's "Goods Category Presentation": the goods category tree and the categories
// the agent may sell with their full paths. Add Category (or a double click on a node) adds the
// selected category with its whole branch, each once; Delete Category deletes the current row.
class AgentCategoriesPage : public QWidget {
    Q_OBJECT
public:
    AgentCategoriesPage(Context& ctx, EditedClient& client, QWidget* parent = nullptr);
    ~AgentCategoriesPage() override;

    void KatAgentRequery();
    void btnAddKat_Click();
    void btnDeleteKat_Click();

    QTreeWidget* tree() const { return m_tree; }
    DataGrid* grid() const { return m_grid; }
    QSplitter* splitter() const { return m_splitter; }

private:
    Context& m_ctx;
    EditedClient& m_client;
    QTreeWidget* m_tree = nullptr;
    DataGrid* m_grid = nullptr;
    QSplitter* m_splitter = nullptr;
    RecordsetPtr m_rows;
};

} // namespace orv
