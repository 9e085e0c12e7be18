/*
 * Shows the goods category tree beside a read-only grid of the agent's categories, and turns the
 * two buttons or a double click on a node into an add or a delete. The grid itself is not edited:
 * both actions call a function that changes the stored rows, then KatAgentRequery opens them
 * afresh. m_rows holds the recordset that the grid reads through a bare pointer, so the two have
 * to be changed in step. The constructor fills only the tree; the grid has no rows until
 * KatAgentRequery is called.
 */
#include "delivery/gui/agent_categories_page.h"

#include "catalog/gui/category_nodes.h"
#include "db/value.h"
#include "delivery/agent_settings.h"
#include "delivery/gui/split_page.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString kForm = QStringLiteral("client_form");

} // namespace

AgentCategoriesPage::AgentCategoriesPage(Context& ctx, EditedClient& client, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_client(client)
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm); };
    auto* treePane = new QWidget(this);
    auto* left = new QVBoxLayout(treePane);
    left->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(treePane);
    m_tree->setObjectName(QStringLiteral("kat_tree"));
    m_tree->setHeaderLabel(word("Category for Selection"));
    left->addWidget(m_tree, 1);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const char* caption, auto click) {
        auto* b = new QPushButton(word(caption), treePane);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, click);
        buttons->addWidget(b);
    };
    add("btnAddKat", "Add Category", [this] { btnAddKat_Click(); });
    add("btnDeleteKat", "Delete Category", [this] { btnDeleteKat_Click(); });
    left->addLayout(buttons);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { btnAddKat_Click(); });

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("kat_list"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    // The keys the rows are found by; the clerk reads the path.
    for (const char* field : {"kat_agent_number", "point_number", "kat_number"}) {
        GridColumn* key = m_grid->addColumn(QLatin1String(field), QLatin1String(field));
        key->setVisible(false);
        key->setCanFocus(false);
    }
    // No field stands behind this column, so its text comes from the fetch function below.
    m_grid->addColumn(QString(), word("Full Path"))->setWidth(360);
    // The path as the tree shows it, from "All Categories" down.
    m_grid->setUnboundFetch([this](int row, int) -> QVariant {
        // Tree nodes are sought by the letter k and the number: category 12 is k12, an empty
        // number k0. When the tree has no such node, the row's own ext_kat_name stands in for the
        // path.
        const QTreeWidgetItem* node = nodeOfKey(*m_tree, QStringLiteral("k%1").arg(NzValue(m_grid->fieldValue(row, QStringLiteral("kat_number")), 0).toInt()));
        return node ? fullPathOf(node) : NzValue(m_grid->fieldValue(row, QStringLiteral("ext_kat_name")), QString()).toString();
    });
    m_splitter = splitPage(this, treePane, m_grid);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { fillCategoryTree(m_ctx, *m_tree, kForm); });
}

// Members are destroyed before QWidget deletes its child widgets, so without this the grid would
// outlive m_rows while still pointing at it.
AgentCategoriesPage::~AgentCategoriesPage() { m_grid->setDataSource(nullptr); }

void AgentCategoriesPage::KatAgentRequery()
{
    guarded(m_ctx, QStringLiteral("KatAgentRequery"), [&] {
        RecordsetPtr fresh = openAgentCategories(m_ctx, m_client.pointNumber());
        // The grid moves to the new recordset while m_rows still holds the old one; the other way
        // round it could be left on freed rows.
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
    });
}

void AgentCategoriesPage::btnAddKat_Click()
{
    guarded(m_ctx, QStringLiteral("btnAddKat_Click"), [&] {
        // A new client is written before its categories.
        if (m_client.pointNumber() <= 0 && !m_client.storeIfNew())
            return;
        const int id = addCategoryToAgent(m_ctx, m_client.pointNumber(), KatOfTree(m_ctx, m_tree->currentItem()));
        KatAgentRequery();
        // An id of 0 or less skips the loop and leaves the current row as the requery set it;
        // otherwise the row with the returned id becomes current.
        for (int row = 0; id > 0 && row < m_grid->recordRowCount(); ++row)
            if (NzValue(m_grid->fieldValue(row, QStringLiteral("kat_agent_number")), 0).toInt() == id)
                m_grid->setRow(row);
    });
}

void AgentCategoriesPage::btnDeleteKat_Click()
{
    guarded(m_ctx, QStringLiteral("btnDeleteKat_Click"), [&] {
        if (!m_rows || m_grid->recordRowCount() == 0 || m_grid->isAddNewRow(m_grid->row()))
            return;
        const int current = m_grid->row();
        if (!deleteAgentCategory(m_ctx, m_client.pointNumber(), NzValue(m_grid->fieldValue(current, QStringLiteral("kat_agent_number")), 0).toInt()))
            return;
        KatAgentRequery();
        // The old index is kept where it still exists. If the last of five rows (index 4) was
        // deleted, min(4, 3) gives the new last row; an empty grid is left without a choice.
        if (m_grid->recordRowCount() > 0)
            m_grid->setRow(std::min(current, m_grid->recordRowCount() - 1));
    });
}

} // namespace orv
