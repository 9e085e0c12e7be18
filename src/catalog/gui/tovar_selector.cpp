#include "catalog/gui/tovar_selector.h"

#include "catalog/goods_query.h"
#include "catalog/gui/category_nodes.h"
#include "catalog/gui/goods_columns.h"
#include "commands/gui/ribbon_builders.h"
#include "common/goods/goods_lookups.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "ui/background_fetch.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/heading_sort.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace orv {

namespace {

const QString kFormName = QStringLiteral("TovarSelector");
const QString kGridName = QStringLiteral("tovar_list");
const QString kSortParam = QStringLiteral("TovarSelector!tovar_list.SortingColumn");
constexpr int kDefaultSortColumn = 1;
constexpr int kPercent = 100;
// The window as designed and the narrowest a pane may become, in twips.
constexpr int kDesignWidth = 11735;
constexpr int kDesignHeight = 7095;
constexpr int kNarrowestPane = 1500;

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

TovarSelector::TovarSelector(Context& ctx, GoodsSelectorTarget* target, CatalogMenus menus, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_target(target), m_menus(std::move(menus))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Goods Item Selector"));
    // The opener's grid is the active one again once the selector is gone.
    m_openerGrid = m_ctx.state().ActiveDBGrid;
    m_reads = new BackgroundFetch(this);
    m_reads->setHandlers(
        [this](int count) {
            m_totalCount = count;
            fetchProgress(0);
        },
        [this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });
    buildControls();
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
    m_ctx.ui.setBusy(false);
}

TovarSelector::~TovarSelector()
{
    unload();
    m_grid->setDataSource(nullptr);
}

void TovarSelector::buildControls()
{
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_filterLabel = new QLabel(QStringLiteral("Filter by Name"), this);
    m_filterLabel->setObjectName(QStringLiteral("Label1"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("NameFilter"));
    m_applyFilter = button(this, "btnApplyFilter", "Apply Filter");
    m_showAll = button(this, "btnShowAll", "Show All");
    m_newTovar = button(this, "btnNewTovar", "New Goods Item");
    top->addWidget(m_filterLabel);
    top->addWidget(m_filter, 1);
    top->addWidget(m_applyFilter);
    top->addWidget(m_showAll);
    top->addWidget(m_newTovar);
    layout->addLayout(top);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("kat_tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid = new DataGrid(splitter);
    m_grid->setObjectName(kGridName);
    m_grid->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAlternatingRowStyle(true);
    addGoodsColumns(*m_grid, GoodsGrid::Selector);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({toPixels(this, 3630), toPixels(this, 7665)});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    m_apply = button(this, "btnApply", "Apply", true);
    m_cancel = button(this, "btnCancel", "Cancel");
    bottom->addWidget(m_apply);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { DoMySelect(); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { DoMySelect(); });
    connect(m_filter, &QLineEdit::returnPressed, this, [this] { btnApplyFilter_Click(); });
    connect(m_applyFilter, &QPushButton::clicked, this, [this] { btnApplyFilter_Click(); });
    connect(m_showAll, &QPushButton::clicked, this, [this] { btnShowAll_Click(); });
    connect(m_newTovar, &QPushButton::clicked, this, [this] { btnNewTovar_Click(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnApply_Click(); });
    connect(m_grid, &DataGrid::headClick, this, [this](int column) {
        guarded(m_ctx, QStringLiteral("tovar_list_HeadClick"), [&] { headClick(column); });
    });
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint&) {
        if (pressed == Qt::RightButton)
            showContextMenu(QCursor::pos());
    });
    m_grid->installEventFilter(this);
    m_apply->installEventFilter(this);
    m_filter->installEventFilter(this);
}

void TovarSelector::loadSequence()
{
    m_opener = QApplication::focusWidget();
    TranslateForm(m_ctx, this);
    finishGoodsColumns(m_ctx, *m_grid);
    LoadFormLayout(m_ctx, this);
    fillCategoryTree(m_ctx, *m_tree, kFormName);
    // An empty list that is not read yet; the stored sort column marked, ascending.
    m_requested = true;
    m_sort.reset(*m_grid, GetLocalParam(m_ctx, kSortParam, kDefaultSortColumn).toInt());

    WorkingState& state = m_ctx.state();
    if (m_target && m_target->newTovarKey() > 0) {
        // The user goes on typing the name and presses Enter.
        state.ActiveTovarNumber = 0;
        m_filter->setText(QString(QChar(m_target->newTovarKey())));
        m_filter->setCursorPosition(int(m_filter->text().size()));
        m_keepTypedKey = true;
    } else if (m_target && !m_target->searchText().isEmpty()) {
        m_filter->setText(m_target->searchText());
        m_filter->selectAll();
        DoMySelect();
    } else if (state.ActiveTovarNumber > 0) {
        m_filter->setText(GetTovarName(m_ctx, state.ActiveTovarNumber));
        m_filter->selectAll();
        DoMySelect();
    }
}

void TovarSelector::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ctx.state().ActiveDBGrid = kGridName;
    m_filter->setFocus();
}

bool TovarSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filter && event->type() == QEvent::FocusIn && m_keepTypedKey) {
        // The dialog gives its first focus as if by Tab, which selects the whole filter: the next
        // key would overwrite the one typed into the line. The cursor goes after it instead.
        m_keepTypedKey = false;
        static_cast<QObject*>(m_filter)->event(event);
        m_filter->deselect();
        m_filter->setCursorPosition(int(m_filter->text().size()));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_grid) {
            m_apply->setFocus();
            return true;
        }
        // Enter on Apply presses it: the list's Enter leads there. The buttons are no default
        // buttons, so Enter in the name filter only applies the filter.
        if (enter && watched == m_apply) {
            m_apply->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the list ----

void TovarSelector::DoMySelect()
{
    m_focusGridAfterRead = false;
    m_ctx.ui.setBusy(true);
    const bool started = guarded(m_ctx, QStringLiteral("DoMySelect"), [&] { startRead(KatOfTree(m_ctx, m_tree->currentItem()), m_filter->text()); });
    if (!started)
        m_ctx.ui.setBusy(false);
}

void TovarSelector::startRead(int category, const QString& text)
{
    const SelectorFilter filter{category, text, m_target && m_target->productionItemsOnly()};
    const BoundSql list = orv::selectorList(m_ctx, m_ctx.state().ActivePointNumber, selectorWhere(m_ctx, filter));
    // The list read before is gone; the new one counts once its rows are in.
    m_requested = true;
    m_grid->setDataSource(nullptr);
    m_rows.reset();
    m_totalCount = 0;
    m_ctx.ui.setProgressVisible(true);
    m_ctx.ui.setProgressValue(0);
    const BoundSql count = rowCountOf(list);
    m_reads->start({AddPasswordToConnectionString(&m_ctx.mainConnection()), count.sql, count.params, list.sql, list.params});
}

void TovarSelector::fetchProgress(int fetched)
{
    try {
        WriteStatusBarText(m_ctx, fetchProgressText(m_ctx, kFormName, kGridName, fetched, m_totalCount));
        if (m_totalCount > 0)
            m_ctx.ui.setProgressValue(int(double(fetched) / m_totalCount * kPercent));
    } catch (const std::exception&) {
    }
}

void TovarSelector::fetchComplete(RecordsetPtr rows)
{
    fetchProgress(rows ? rows->recordCount() : 0);
    guarded(m_ctx, QStringLiteral("tovar_list_data_FetchComplete"), [&] {
        m_rows = std::move(rows);
        m_grid->setDataSource(m_rows.get());
        m_sort.apply(*m_grid, m_rows.get());
        m_ctx.ui.setProgressVisible(false);
        WriteStatusBarText(m_ctx, QString());
        WorkingState& state = m_ctx.state();
        if (m_firstFetch) {
            m_firstFetch = false;
            if (state.ActiveTovarNumber > 0 && m_rows->recordCount() > 0) {
                m_rows->moveFirst();
                if (m_rows->find(QStringLiteral("tovar_number=%1").arg(state.ActiveTovarNumber)))
                    m_grid->setBookmark(m_rows->bookmark());
            }
        }
        if (m_focusGridAfterRead && m_rows->recordCount() > 0) {
            // The list takes the keyboard with its current row chosen, so Enter (to Apply) and
            // Apply take the row the user sees marked.
            if (m_grid->row() < 0)
                m_grid->setRow(0);
            if (m_grid->selBookmarks().isEmpty())
                if (const auto current = m_grid->bookmark())
                    m_grid->addSelBookmark(*current);
            m_grid->setFocus();
        }
        m_focusGridAfterRead = false;
    });
    m_ctx.ui.setBusy(false);
}

// A read that failed is told once; the list stays unread, so Apply says so.
void TovarSelector::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    guarded(m_ctx, QStringLiteral("tovar_list_reqv"), [&] { std::rethrow_exception(failure); });
}

void TovarSelector::headClick(int column)
{
    m_sort.click(*m_grid, m_rows.get(), column);
}

bool TovarSelector::isReading() const
{
    return m_reads->isFetching();
}

void TovarSelector::waitForReads()
{
    m_reads->waitForAll();
}

// ---- the buttons ----

void TovarSelector::btnApplyFilter_Click()
{
    DoMySelect();
    m_focusGridAfterRead = true;
}

void TovarSelector::btnShowAll_Click()
{
    m_filter->clear();
    DoMySelect();
}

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

void TovarSelector::reject()
{
    if (!m_unloaded)
        btnCancel_Click();
    else
        QDialog::reject();
}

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

void TovarSelector::btnApply_Click()
{
    ApplyResult result = ApplyResult::StaysOpen;
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        // A target written as one unit keeps nothing of an Apply that failed part way.
        std::optional<Transaction> unit;
        if (m_target && m_target->appliesAsOneUnit())
            unit.emplace(m_ctx.mainConnection());
        result = ApplyGoods(m_ctx, selectorList(), m_target);
        if (unit)
            unit->commit();
    });
    if (result == ApplyResult::Closes)
        finish(QDialog::Accepted);
}

void TovarSelector::showContextMenu(const QPoint& globalPos)
{
    guarded(m_ctx, QStringLiteral("tovar_list_MouseUp"), [&] {
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        m_menus.popup(QStringLiteral("TovarListContext"), MenuCompiler::GridColumnsDrop, args, globalPos);
    });
}

// ---- closing ----

void TovarSelector::closeEvent(QCloseEvent* event)
{
    unload();
    QDialog::closeEvent(event);
}

void TovarSelector::finish(int result)
{
    unload();
    done(result);
    // The keyboard goes back to where the user typed when the selector opened, so the next key
    // (a cell of the line, a shortcut of the window) reaches it without a click.
    if (m_opener && m_opener->isVisible()) {
        m_opener->activateWindow();
        m_opener->setFocus(Qt::OtherFocusReason);
    }
}

void TovarSelector::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The key typed before the selector opened is used up however it closes.
    if (m_target)
        m_target->clearNewTovarKey();
    if (m_reads->isFetching()) {
        m_reads->abandon();
        m_ctx.ui.setProgressVisible(false);
        m_ctx.ui.setBusy(false);
    }
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        m_ctx.state().ActiveDBGrid = m_openerGrid;
        SaveFormLayout(m_ctx, this);
        SetLocalParam(m_ctx, kSortParam, m_sort.column);
    });
}

} // namespace orv
