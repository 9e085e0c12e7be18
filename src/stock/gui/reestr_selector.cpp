/*
 * Lets the user pick stock batches and hands them to the document window that asked for them.
 * ListPicker supplies the tree, filter and grid, and this class fills in its hooks: openList()
 * sets the starting node and filter, listRead() builds the query from node, check box and filter
 * text, and applyChosen() passes the selection to ApplyGoods. Clicking a tree node or the check
 * box selects anew through DoMySelect(). The columns, colours and tips are the ones shared with
 * the register.
 */
#include "stock/gui/reestr_selector.h"

#include "catalog/selector_apply.h"
#include "common/documents/doc_templates.h"
#include "common/goods/goods_lookups.h"
#include "journal/gui/tree_nodes_view.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "stock/gui/register_grid.h"
#include "stock/register_query.h"
#include "stock/register_tree.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>

namespace orv {

const QString ReestrSelector::kName = QStringLiteral("ReestrSelector");

namespace {

ListPicker::Design design()
{
    ListPicker::Design d;
    d.formName = ReestrSelector::kName;
    d.title = QStringLiteral("Reestr Selector");
    d.treeName = QStringLiteral("ree_tree");
    d.gridName = QStringLiteral("ree_list");
    d.keyField = QStringLiteral("reestr_number");
    // The window and its tree as designed, in twips.
    d.width = 11625;
    d.height = 6495;
    d.treeWidth = 3000;
    // The list takes what the tree leaves of the window: 11625 - 3000 = 8625 twips.
    d.listWidth = d.width - d.treeWidth;
    return d;
}

} // namespace

ReestrSelector::ReestrSelector(Context& ctx, GoodsSelectorTarget* target, WindowShell& shell, QWidget* parent)
    : ListPicker(ctx, design(), shell, parent), m_target(target)
{
    m_top.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_noNull = new QCheckBox(QStringLiteral("Zero balance items"), this);
    m_noNull->setObjectName(QStringLiteral("no_null"));
    m_top.row->addWidget(m_noNull);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_grid->setFetchRowStyle(true);
    addRegisterColumns(m_ctx, *m_grid, true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) { styleRegisterRow(*m_grid, row, style); });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) { styleRegisterCell(*m_grid, row, column, style); });
    // A click on a node lists its batches; the department column then says nothing new.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] {
        if (GridColumn* point = m_grid->columnByField(QStringLiteral("my_point")))
            point->setVisible(false);
        DoMySelect();
    });
    connect(m_noNull, &QCheckBox::clicked, this, [this] { DoMySelect(); });
    m_grid->viewport()->installEventFilter(this);
    // Comes last because the overrides read m_noNull and the tree and grid set up above. It is
    // called here and not in the ListPicker constructor, where virtual calls would not yet reach
    // this class.
    load();
}

ReestrSelector::~ReestrSelector()
{
    // Called while this object is still a ReestrSelector; in the base destructor virtual calls
    // would no longer reach overrides such as closing().
    unload();
}

void ReestrSelector::openList()
{
    // The tree of the current department, built once.
    addTreeNodes(*m_tree, departmentTreeNodes(m_ctx, m_ctx.activePointNumber(), false));
    // If the tree has no node for the current department, nothing is selected here and the list is
    // read with whatever node is current.
    if (QTreeWidgetItem* department = nodeOfKey(*m_tree, departmentKey(m_ctx.activePointNumber()))) {
        m_tree->setCurrentItem(department);
        department->setExpanded(true);
    }
    // A typed key wins over the batch already on the line, and the active batch is reset to 0
    // because a new search begins. Otherwise the batch leads to its goods number and that to the
    // name put in the filter.
    if (m_target && m_target->newTovarKey() > 0) {
        m_ctx.state().setActiveReestrNumber(0);
        startWithTypedKey(m_target->newTovarKey());
    } else if (const int current = openedOn(); current > 0) {
        startWithName(GetTovarName(m_ctx, TovarNumberOfReestr(m_ctx, current)));
    }
}

// The batch the picker was opened on, or 0. With no typed key and current item 12 it gives 12;
// with typed key 5 and the same item it gives 0, as it does without a target.
int ReestrSelector::openedOn() const
{
    return m_target && m_target->newTovarKey() <= 0 ? m_target->currentItem() : 0;
}

// Tips as in the register.
bool ReestrSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::ToolTip) {
        auto* e = static_cast<QHelpEvent*>(event);
        // The event position is relative to the viewport, which is what the grid's row and column
        // lookups are given.
        const QString tip = cellTip(m_grid->rowContaining(e->pos().y()), m_grid->colContaining(e->pos().x()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), tip, m_grid->viewport());
        // Consumed even when there is no tip, so that the viewport does not handle the event as
        // well.
        return true;
    }
    return ListPicker::eventFilter(watched, event);
}

QString ReestrSelector::cellTip(int row, int column) const
{
    return registerCellTip(m_ctx, *m_grid, row, column);
}

// The count and the rows come from one RegisterQuery and share its parameters, so the two
// statements cover the same filter.
ListPicker::ListRead ReestrSelector::listRead()
{
    RegisterScope scope;
    scope.point = m_ctx.activePointNumber();
    scope.category = choiceOfKeys({keyOf(m_tree->currentItem())}).category;
    scope.user = m_ctx.activeUser();
    scope.withZero = m_noNull->isChecked();
    const RegisterQuery list = buildPickerQuery(m_ctx, scope, m_filter->text());
    return {list.countSql(), list.sql, list.params};
}

// ---- the buttons ----

SelectorList ReestrSelector::selectorList() const
{
    SelectorList list;
    list.exists = m_requested;
    list.open = m_rows != nullptr;
    list.stockBatches = true;
    list.filterText = m_filter->text();
    if (!m_rows)
        return list;
    list.rowCount = m_rows->recordCount();
    // Without rows or a current row the list goes back with its state flags and count, but with no
    // current batch and no selected goods.
    if (list.rowCount == 0 || m_grid->row() < 0)
        return list;
    list.currentBatch = m_grid->fieldValue(m_grid->row(), QStringLiteral("reestr_number"));
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        // Selections are kept as bookmarks, so each is turned into a grid row before its fields
        // are read.
        const int row = m_grid->rowOfBookmark(b);
        SelectedGoods item;
        item.reestrNumber = batchOfRow(*m_grid, row);
        const QVariant goods = m_grid->fieldValue(row, QStringLiteral("tovar_number"));
        item.tovarNumber = goods.isNull() ? 0 : goods.toInt();
        item.tovarName = m_grid->fieldValue(row, QStringLiteral("tovar_name")).toString();
        list.selected << item;
    }
    return list;
}

bool ReestrSelector::applyChosen()
{
    // Any result other than Closes gives false, which is how a refused apply leaves the picker
    // open.
    return ApplyGoods(m_ctx, selectorList(), m_target) == ApplyResult::Closes;
}

void ReestrSelector::btnCancel_Click()
{
    // Cleared before finish(), so that code running on the close already finds no active batch.
    m_ctx.state().setActiveReestrNumber(0);
    finish(QDialog::Rejected);
}

// The key typed before the picker opened is used up however it closes.
void ReestrSelector::closing()
{
    if (m_target)
        m_target->clearNewTovarKey();
}

} // namespace orv
