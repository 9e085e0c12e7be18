/*
 * Supplies the goods-specific parts of ListPicker: the columns, the category tree, the list query
 * and the handling of Apply, New Goods Item and Cancel. The target decides how the list opens and
 * whether only production items are listed; the code here tests it for null before calling it.
 * Apply gathers the filter text, current row and selected rows into a SelectorList and passes that
 * to ApplyGoods.
 */
#include "catalog/gui/tovar_selector.h"

#include "catalog/goods_query.h"
#include "catalog/gui/category_nodes.h"
#include "catalog/gui/goods_columns.h"
#include "common/goods/goods_lookups.h"
#include "db/transaction.h"
#include "platform/grid/data_grid.h"
#include "session/guarded.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

namespace orv {

namespace {

ListPicker::Design design()
{
    ListPicker::Design d;
    d.formName = QStringLiteral("TovarSelector");
    d.title = QStringLiteral("Goods Item Selector");
    d.treeName = QStringLiteral("kat_tree");
    d.gridName = QStringLiteral("tovar_list");
    d.keyField = QStringLiteral("tovar_number");
    // The window and its panes as designed, in twips.
    d.width = 11735;
    d.height = 7095;
    d.treeWidth = 3630;
    d.listWidth = 7665;
    return d;
}

} // namespace

TovarSelector::TovarSelector(Context& ctx, GoodsSelectorTarget* target, WindowShell& shell, QWidget* parent)
    : ListPicker(ctx, design(), shell, parent), m_target(target)
{
    m_newTovar = pickerButton(this, "btnNewTovar", "New Goods Item");
    m_top.row->addWidget(m_newTovar);
    addGoodsColumns(*m_grid, GoodsGrid::Selector);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { DoMySelect(); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { DoMySelect(); });
    connect(m_newTovar, &QPushButton::clicked, this, [this] { btnNewTovar_Click(); });
    // Virtual calls reach this class's overrides only while its own part of the object exists.
    // Loading therefore starts here, after the columns and button are in place, and unload() runs
    // in this destructor, not later in the base.
    load();
}

TovarSelector::~TovarSelector()
{
    unload();
}

void TovarSelector::finishColumns()
{
    finishGoodsColumns(m_ctx, *m_grid);
}

// The first start that applies wins: a typed key, then a search text, then the name of the current
// item. With key 17 and a search text, only the key is used. With none of them the filter is left
// alone.
void TovarSelector::openList()
{
    fillCategoryTree(m_ctx, *m_tree, objectName());
    if (m_target && m_target->newTovarKey() > 0) {
        m_ctx.state().setActiveTovarNumber(0);
        startWithTypedKey(m_target->newTovarKey());
    } else if (m_target && !m_target->searchText().isEmpty()) {
        startWithName(m_target->searchText());
    } else if (const int current = openedOn(); current > 0) {
        startWithName(GetTovarName(m_ctx, current));
    }
}

// Returns 0 when there is no target or a typed key is pending, so the key outranks the current
// item.
int TovarSelector::openedOn() const
{
    return m_target && m_target->newTovarKey() <= 0 ? m_target->currentItem() : 0;
}

// The count is derived from the list statement, so both carry the same filter and one set of
// parameters serves both.
ListPicker::ListRead TovarSelector::listRead()
{
    const SelectorFilter filter{KatOfTree(m_ctx, m_tree->currentItem()), m_filter->text(), m_target && m_target->productionItemsOnly()};
    const SqlStatement list = orv::selectorList(m_ctx, m_ctx.activePointNumber(), selectorWhere(m_ctx, filter));
    return {rowCountOf(list).sql, list.sql, list.params};
}

// ---- the buttons ----

void TovarSelector::btnNewTovar_Click()
{
    RequestNewGoods(m_ctx, m_target, m_filter->text());
    finish(QDialog::Rejected);
}

void TovarSelector::btnCancel_Click()
{
    CancelSelector(m_ctx, m_target);
    finish(QDialog::Rejected);
}

// Until rows have arrived, only the two flags and the filter text are filled in. currentTovar
// stays unset when the grid has no bookmark.
SelectorList TovarSelector::selectorList() const
{
    SelectorList list;
    list.exists = m_requested;
    list.open = m_rows != nullptr;
    list.filterText = m_filter->text();
    if (!m_rows)
        return list;
    list.rowCount = m_rows->recordCount();
    if (m_grid->bookmark())
        list.currentTovar = m_grid->fieldValue(m_grid->row(), QStringLiteral("tovar_number"));
    // Read through a copy, so the grid keeps its place.
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        list.selected.push_back({clone->value(QStringLiteral("tovar_number")).toInt(), clone->value(QStringLiteral("tovar_name")).toString()});
    }
    return list;
}

bool TovarSelector::applyChosen()
{
    // A target written as one unit keeps nothing of an Apply that failed part way.
    std::optional<Transaction> unit;
    if (m_target && m_target->appliesAsOneUnit())
        unit.emplace(m_ctx.mainConnection());
    // An exception skips the commit, and the transaction is destroyed uncommitted. Any result that
    // is returned, Closes or not, is committed.
    const ApplyResult result = ApplyGoods(m_ctx, selectorList(), m_target);
    if (unit)
        unit->commit();
    return result == ApplyResult::Closes;
}

// The key typed before the selector opened is used up however it closes.
void TovarSelector::closing()
{
    if (m_target)
        m_target->clearNewTovarKey();
}

} // namespace orv
