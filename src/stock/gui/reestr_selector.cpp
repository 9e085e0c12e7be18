#include "stock/gui/reestr_selector.h"

#include "catalog/selector_apply.h"
#include "common/documents/doc_templates.h"
#include "common/goods/goods_lookups.h"
#include "db/connection.h"
#include "journal/gui/tree_nodes_view.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "stock/gui/register_grid.h"
#include "stock/register_query.h"
#include "stock/register_tree.h"
#include "ui/gui/list_reader.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/heading_sort.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

const QString ReestrSelector::kName = QStringLiteral("ReestrSelector");

namespace {

const QString kGridName = QStringLiteral("ree_list");
const QString kSortParam = QStringLiteral("ReestrSelector!ree_list.SortingColumn");
constexpr int kDefaultSortColumn = 1;
// The window as designed and the narrowest a pane may become, in twips.
constexpr int kDesignWidth = 11625;
constexpr int kDesignHeight = 6495;
constexpr int kNarrowestPane = 1500;
constexpr int kTreeWidth = 3000;

QPushButton* button(QWidget* parent, const char* name, const char* caption, bool bold = false)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

} // namespace

ReestrSelector::ReestrSelector(Context& ctx, GoodsSelectorTarget* target, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_target(target)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Reestr Selector"));
    // The opener's grid is the active one again once the picker is gone.
    m_openerGrid = m_ctx.state().ActiveDBGrid;
    buildControls();
    m_reads = new ListReader(m_ctx, *m_grid, kName, kGridName, this);
    m_reads->setHandlers([this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
    m_ctx.ui.setBusy(false);
}

ReestrSelector::~ReestrSelector()
{
    unload();
    m_grid->setDataSource(nullptr);
}

void ReestrSelector::buildControls()
{
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Filter by Name"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("NameFilter"));
    m_applyFilter = button(this, "btnApplyFilter", "Apply Filter");
    m_showAll = button(this, "btnShowAll", "Show All");
    m_noNull = new QCheckBox(QStringLiteral("Zero balance items"), this);
    m_noNull->setObjectName(QStringLiteral("no_null"));
    top->addWidget(label);
    top->addWidget(m_filter, 1);
    top->addWidget(m_applyFilter);
    top->addWidget(m_showAll);
    top->addWidget(m_noNull);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("ree_tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid = new DataGrid(splitter);
    m_grid->setObjectName(kGridName);
    m_grid->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_grid->setAlternatingRowStyle(true);
    m_grid->setFetchRowStyle(true);
    addRegisterColumns(m_ctx, *m_grid, true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) { styleRegisterRow(*m_grid, row, style); });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) { styleRegisterCell(*m_grid, row, column, style); });
    splitter->addWidget(m_tree);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({toPixels(this, kTreeWidth), toPixels(this, kDesignWidth - kTreeWidth)});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    m_apply = button(this, "btnApply", "Apply", true);
    m_cancel = button(this, "btnCancel", "Cancel");
    bottom->addWidget(m_apply);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // A click on a node lists its batches; the department column then says nothing new.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] {
        if (GridColumn* point = m_grid->columnByField(QStringLiteral("my_point")))
            point->setVisible(false);
        DoMySelect();
    });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { btnApplyFilter_Click(); });
    connect(m_applyFilter, &QPushButton::clicked, this, [this] { btnApplyFilter_Click(); });
    connect(m_showAll, &QPushButton::clicked, this, [this] { btnShowAll_Click(); });
    connect(m_noNull, &QCheckBox::clicked, this, [this] { DoMySelect(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnApply_Click(); });
    connect(m_grid, &DataGrid::headClick, this, [this](int column) {
        guarded(m_ctx, QStringLiteral("ree_list_HeadClick"), [&] { headClick(column); });
    });
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
}

void ReestrSelector::loadSequence()
{
    TranslateForm(m_ctx, this);
    LoadFormLayout(m_ctx, this);
    // An empty list that is not read yet; the stored sort column marked, ascending.
    m_requested = true;
    m_sort.reset(*m_grid, GetLocalParam(m_ctx, kSortParam, kDefaultSortColumn).toInt());
    // The tree of the current department, built once.
    WorkingState& state = m_ctx.state();
    addTreeNodes(*m_tree, departmentTreeNodes(m_ctx, state.ActivePointNumber, false));
    if (QTreeWidgetItem* department = nodeOfKey(*m_tree, departmentKey(state.ActivePointNumber))) {
        m_tree->setCurrentItem(department);
        department->setExpanded(true);
    }
    if (m_target && m_target->newTovarKey() > 0) {
        // The user goes on typing the name and presses Enter.
        state.ActiveReestrNumber = 0;
        m_filter->setText(QString(QChar(m_target->newTovarKey())));
        m_filter->setCursorPosition(int(m_filter->text().size()));
    } else if (state.ActiveReestrNumber > 0) {
        m_filter->setText(GetTovarName(m_ctx, TovarNumberOfReestr(m_ctx, state.ActiveReestrNumber)));
        m_filter->selectAll();
        DoMySelect();
    }
}

void ReestrSelector::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ctx.state().ActiveDBGrid = kGridName;
    m_filter->setFocus();
}

// Enter in the list goes to Apply, so a second Enter presses it; tips as in the register.
bool ReestrSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_apply->setFocus();
            return true;
        }
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::ToolTip) {
        auto* e = static_cast<QHelpEvent*>(event);
        const QString tip = cellTip(m_grid->rowContaining(e->pos().y()), m_grid->colContaining(e->pos().x()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(e->globalPos(), tip, m_grid->viewport());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString ReestrSelector::cellTip(int row, int column) const
{
    return registerCellTip(m_ctx, *m_grid, row, column);
}

// ---- the list ----

void ReestrSelector::DoMySelect()
{
    m_focusGridAfterRead = false;
    m_ctx.ui.setBusy(true);
    const bool started = guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        RegisterScope scope;
        scope.point = m_ctx.state().ActivePointNumber;
        scope.category = choiceOfKeys({keyOf(m_tree->currentItem())}).category;
        scope.user = m_ctx.activeUser();
        scope.withZero = m_noNull->isChecked();
        const RegisterQuery list = buildPickerQuery(m_ctx, scope, m_filter->text());
        m_requested = true;
        m_reads->start(nullptr, m_ctx.mainConnection().connectionString(), list.countSql(), list.sql, list.params);
    });
    if (!started)
        m_ctx.ui.setBusy(false);
}

void ReestrSelector::fetchComplete(RecordsetPtr rows)
{
    guarded(m_ctx, QStringLiteral("ree_list_data_FetchComplete"), [&] {
        m_rows = std::move(rows);
        m_grid->setDataSource(m_rows.get());
        m_sort.apply(*m_grid, m_rows.get());
        m_ctx.ui.setProgressVisible(false);
        WriteStatusBarText(m_ctx, QString());
        const int batch = m_ctx.state().ActiveReestrNumber;
        if (m_firstFetch) {
            m_firstFetch = false;
            if (batch > 0 && m_rows->recordCount() > 0) {
                m_rows->moveFirst();
                if (m_rows->find(QStringLiteral("reestr_number=%1").arg(batch)))
                    m_grid->setBookmark(m_rows->bookmark());
            }
        }
        if (m_focusGridAfterRead && m_rows->recordCount() > 0)
            m_grid->setFocus();
        m_focusGridAfterRead = false;
    });
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
}

// A read that failed is told once; the list stays unread, so Apply says so.
void ReestrSelector::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    WriteStatusBarText(m_ctx, QString());
    guarded(m_ctx, QStringLiteral("ree_list_reqv"), [&] { std::rethrow_exception(failure); });
}

void ReestrSelector::headClick(int column)
{
    m_sort.click(*m_grid, m_rows.get(), column);
}

bool ReestrSelector::isReading() const
{
    return m_reads->isFetching();
}

void ReestrSelector::waitForReads()
{
    m_reads->waitForAll();
}

// ---- the buttons ----

void ReestrSelector::btnApplyFilter_Click()
{
    DoMySelect();
    m_focusGridAfterRead = true;
}

void ReestrSelector::btnShowAll_Click()
{
    m_filter->clear();
    DoMySelect();
}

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
    if (list.rowCount == 0 || m_grid->row() < 0)
        return list;
    list.currentBatch = m_grid->fieldValue(m_grid->row(), QStringLiteral("reestr_number"));
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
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

void ReestrSelector::btnApply_Click()
{
    ApplyResult result = ApplyResult::StaysOpen;
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] { result = ApplyGoods(m_ctx, selectorList(), m_target); });
    if (result == ApplyResult::Closes)
        finish(QDialog::Accepted);
}

void ReestrSelector::btnCancel_Click()
{
    m_ctx.state().ActiveReestrNumber = 0;
    finish(QDialog::Rejected);
}

void ReestrSelector::reject()
{
    btnCancel_Click();
}

// ---- closing ----

void ReestrSelector::closeEvent(QCloseEvent* event)
{
    unload();
    QDialog::closeEvent(event);
}

void ReestrSelector::finish(int result)
{
    unload();
    done(result);
}

void ReestrSelector::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The key typed before the picker opened is used up however it closes.
    if (m_target)
        m_target->clearNewTovarKey();
    if (m_reads->isFetching()) {
        m_reads->abandon();
        m_ctx.ui.setProgressVisible(false);
        m_ctx.ui.setBusy(false);
        WriteStatusBarText(m_ctx, QString());
    }
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        SaveFormLayout(m_ctx, this);
        SetLocalParam(m_ctx, kSortParam, m_sort.column);
    });
    m_ctx.state().ActiveDBGrid = m_openerGrid;
}

} // namespace orv
