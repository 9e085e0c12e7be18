/*
 * Runs the stock register: a tree whose chosen node sets the scope of a list of batches, with the
 * receipts of a batch dropping down under its row. nodeClicked publishes the department and group
 * to the context, DoMySelect builds the query and starts the read, and fetchComplete or
 * fetchFailed ends it, clears the busy state and emits rowsRead. m_loading keeps row changes from
 * being published between LoadData and the end of a read. The current batch and goods go to the
 * shared working state for other commands. unload stores the node, sorting, box and layout once.
 */
#include "stock/gui/stock_register_window.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/goods/category_editing.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "common/settings/batch_attributes.h"
#include "db/connection.h"
#include "journal/gui/tree_nodes_view.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_footer.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "session/users.h"
#include "stock/gui/register_grid.h"
#include "stock/register_rows.h"
#include "stock/register_tree.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/browse_list.h"
#include "ui/gui/list_reader.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "common/documents/line_drag.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"
#include "db/best_effort.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

// One name serves as object name, as key for layout, sorting and translation, and in the
// comparison with the active form, so these uses must stay in step.
const QString StockRegisterWindow::kName = QStringLiteral("main_form");

namespace {

const QString kGridName = QStringLiteral("ree_list");
const QString kReceiptName = QStringLiteral("ReceiptGrid");
const QString kTreeName = QStringLiteral("ree_tree");
constexpr int kDefaultSortingColumn = 1;
constexpr int kReserveAttributes = 8;

// The window as designed, in twips: its size, the tree's width, the least size it is laid out
// at, and how much narrower and lower than the list the receipts drop down.
constexpr int kDesignWidth = 11735;
constexpr int kDesignHeight = 7095;
constexpr int kTreeWidth = 3000;
constexpr int kMinWidth = 7600;
constexpr int kMinHeight = 4000;
constexpr int kReceiptsNarrower = 600;

constexpr const char* kReceiptColumns[] = {"list_number", "nakl_number", "doc_number", "Supplier",    "date_utv",
                                           "kol",         "kol_current", "cena_zak",   "cena_zak_dol", "cena_opt",
                                           "cena_opt_dol", "cena_rozn",  "cena_dol",   "osn",          "serial_number"};

QString word(Context& ctx, const char* text, const QString& field = kGridName)
{
    return TranslateWord(ctx, QString::fromLatin1(text), StockRegisterWindow::kName, field);
}

// The keys from a node up to the root, the node's own first.
QList<QString> keysUp(const QTreeWidgetItem* node)
{
    // A null node gives an empty list; selectedCategory counts on that when the tree has no
    // current node.
    QList<QString> keys;
    for (; node; node = node->parent())
        keys << keyOf(node);
    return keys;
}

} // namespace

// ---- building ----

StockRegisterWindow::StockRegisterWindow(Context& ctx, StockRegisterServices services, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_services(std::move(services))
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Inventory Reestr"));
    // Closing hides the window without destroying it. The close and the later destructor both call
    // unload, which is why unload guards itself with a flag.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    setMinimumSize(toPixels(this, kMinWidth) / 2, toPixels(this, kMinHeight) / 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* top = new QWidget(this);
    buildTop(top);
    layout->addWidget(top);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("imgSplitter"));
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(kTreeName);
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu's commands act on the node the list shows.
    keepChoiceOnRightClick(*m_tree);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const BrowseListPane client = addBrowseListPane(split);
    m_grid = client.grid;
    m_frame = client.frame;
    // Adding both panes explicitly fixes their order, tree at index 0 and list at index 1. The
    // stretch factor and the sizes below go by that order, so that extra width goes to the list.
    split->addWidget(m_tree);
    split->addWidget(client.client);
    split->setStretchFactor(1, 1);
    // With 15 twips to the pixel, the designed 3000 give a tree of 200 pixels and the list takes
    // the rest. The lower bound of 1 keeps the list's size positive in a window narrower than the
    // tree.
    const int treeWidth = toPixels(this, kTreeWidth);
    split->setSizes({treeWidth, std::max(1, width() - treeWidth)});
    buildList();

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { nodeClicked(node); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showTreeMenu(at); });
    // itemChanged comes for changes of flags and data too, not just for typed text. The editable
    // flag, set by editSelectedLabel alone, marks the node whose label is being edited, and other
    // changes are ignored.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node, int) {
        // The edited label: renamed, or back to the name it had.
        if (!node || !(node->flags() & Qt::ItemIsEditable))
            return;
        // Clearing the flag and putting the text back are item changes themselves; without the
        // blocker they would call this handler again.
        const QSignalBlocker quiet(m_tree);
        node->setFlags(node->flags() & ~Qt::ItemIsEditable);
        const QString typed = node->text(0);
        // editSelectedLabel stored the name under this role before the editor opened, because by
        // now the node's text is the typed one.
        const QString before = node->data(0, Qt::UserRole + 1).toString();
        if (!renameSelectedCategory(typed))
            node->setText(0, before);
    });

    // The reader is made outside the guarded step below since the destructor uses it without a
    // test. The navigator is made inside that step and may be missing after a failure, so unload
    // tests it.
    m_reader = new ListReader(m_ctx, *m_grid, kName, kGridName, this);
    m_reader->setHandlers([this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        AddTovarTypeToGrid(m_ctx, *m_grid);
        TranslateForm(m_ctx, this);
        {
            const QSignalBlocker quiet(m_noNull);
            m_noNull->setChecked(setting::read(m_ctx, setting::StockRegisterWithoutZeros));
        }
        m_navigator = new GridNavigator(m_ctx, this);
        startNavigator(m_ctx, *m_navigator, *m_grid, m_frame, kName, kDefaultSortingColumn);
        m_navigator->sortingExtension = QStringLiteral("tovar_name");
        m_navigator->sortEnable = true;
    });
}

// The order matters. unload runs first, while the tree, sorting and rows it stores from are still
// there; then the reader is abandoned and waited for, so that no read ends in a window half
// destroyed; the rows go last.
StockRegisterWindow::~StockRegisterWindow()
{
    unload();
    m_reader->abandon();
    m_reader->waitForAll();
    // Letting the rows go moves the grids' current row: nothing of that reaches the working
    // state or the commands' state from a window that is going (the main window may be too).
    m_grid->disconnect(this);
    m_receipts->disconnect(this);
    releaseRows();
}

// The recent paths with "Go", and the zero-balance box, over the tree and the list.
void StockRegisterWindow::buildTop(QWidget* top)
{
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 2, 4, 0);
    auto* label = new QLabel(QStringLiteral("Path"), top);
    label->setObjectName(QStringLiteral("Label2"));
    m_paths = new QComboBox(top);
    m_paths->setObjectName(QStringLiteral("list_combo"));
    m_paths->setEditable(true);
    // Typed text is not added to the list on Enter. Entries come from nodeClicked, so the list
    // holds the paths of nodes that were really opened.
    m_paths->setInsertPolicy(QComboBox::NoInsert);
    m_go = new QToolButton(top);
    m_go->setObjectName(QStringLiteral("Toolbar1"));
    m_go->setText(QStringLiteral("Go"));
    m_go->setAutoRaise(true);
    m_go->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_go->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_noNull = new QCheckBox(QStringLiteral("Zero balance items"), top);
    m_noNull->setObjectName(QStringLiteral("no_null"));
    row->addWidget(label);
    row->addWidget(m_paths, 1);
    row->addWidget(m_go);
    row->addWidget(m_noNull);
    // Go searches with exact off, as the text may be typed by hand; a choice from the list
    // searches with exact on, as its entries are full paths.
    connect(m_go, &QToolButton::clicked, this, [this] { goToPath(false); });
    connect(m_paths, &QComboBox::activated, this, [this] { goToPath(true); });
    // setChecked does not emit clicked, so restoring the stored state at start-up causes no
    // requery. The tree is rebuilt along with the list because fillTree passes the box's state on
    // as well.
    connect(m_noNull, &QCheckBox::clicked, this, [this] {
        if (const auto key = selectedNodeKey())
            DataRequery(*key);
    });
}

void StockRegisterWindow::buildList()
{
    setUpBrowseGrid(*m_grid, kGridName);
    m_grid->setAlternatingRowStyle(true);
    addRegisterColumns(m_ctx, *m_grid, false);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) { styleRegisterRow(*m_grid, row, style); });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) { styleRegisterCell(*m_grid, row, column, style); });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::selChange, this, [this] { guarded(m_ctx, QStringLiteral("ree_list_SelChange"), [&] { SelBksCorr(*m_grid); }); });
    // While a read runs, the grid still shows the previous rows, which are about to be replaced,
    // so a double click does nothing then.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (!isFetching() && m_rows && m_rows->recordCount() > 0)
            m_services.shell->doActiveMenu(Cmd::CardMove);
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showListMenu(at); });
    // Mouse and tip events of a scroll area arrive at its viewport, so the filter sits there and
    // eventFilter compares against the viewport, not the grid.
    m_grid->viewport()->installEventFilter(this);

    m_receipts = addDetailGrid(this, kReceiptName, QStringLiteral("Receipts"));
    m_receipts->setFetchRowStyle(true);
    // The field name doubles as the heading, except for serial_number. The number format goes by
    // the cena_ prefix: cena_zak gets it, kol does not.
    for (const char* field : kReceiptColumns) {
        GridColumn* c = m_receipts->addColumn(QString::fromLatin1(field), QString::fromLatin1(QLatin1String(field) == QLatin1String("serial_number") ? "Serial Number" : field));
        const QString f = c->dataField();
        if (f.startsWith(QLatin1String("cena_")))
            c->setNumberFormat(QStringLiteral("Standard"));
    }
    m_receipts->setRowStyleCallback([this](int row, CellStyle& style) { styleReceipt(row, style); });
    // The document of the current receipt becomes the active one. Without a current row no cell is
    // read, and that case and an empty number both publish 0.
    connect(m_receipts, &DataGrid::rowColChange, this, [this] {
        BestEffort([&] {
            const QVariant n = m_receipts->row() >= 0 ? m_receipts->fieldValue(m_receipts->row(), QStringLiteral("nakl_number")) : QVariant();
            m_ctx.state().setActiveDocNumber(n.isNull() ? 0 : n.toInt());
        });
    });
    connect(m_receipts, &QAbstractItemView::doubleClicked, this, [this] {
        guarded(m_ctx, QStringLiteral("ReceiptGrid_DblClick"), [&] {
            if (m_receiptRows && m_receiptRows->recordCount() > 0)
                m_services.shell->doActiveMenu(Cmd::Edit);
        });
    });
    // The link opens and closes the receipts grid under a row. The query runs in childOpening, so
    // the receipts are read anew each time a row is opened.
    m_link = new ChildGridLink(*m_grid, *m_receipts);
    fitDetailGrid(*m_link, this, kReceiptsNarrower);
    connect(m_link, &ChildGridLink::childOpening, this, [this](int row, bool& cancel) { openReceipts(row, cancel); });
    connect(m_link, &ChildGridLink::childClosed, this, [this] { closeReceipts(); });
}

// ---- the row and cell rules ----

int StockRegisterWindow::batchAt(int row) const
{
    return batchOfRow(*m_grid, row);
}

void StockRegisterWindow::styleReceipt(int row, CellStyle& style) const
{
    BestEffort([&] {
        const PaletteColors system(m_receipts->palette());
        // receiptLook decides from the two quantities alone, and Plain leaves the colour the row
        // already has. The green is worked out from the grid's palette, so it follows the colour
        // scheme, while the other two are fixed colours.
        switch (receiptLook(m_receipts->fieldValue(row, QStringLiteral("kol")), m_receipts->fieldValue(row, QStringLiteral("kol_current")))) {
        case ReceiptLook::UsedUp: style.foreColor = kEmptyColour; break;
        case ReceiptLook::Negative: style.foreColor = kNegativeColour; break;
        case ReceiptLook::PartlyUsed: style.foreColor = toQColor(LikeGreen(system)); break;
        case ReceiptLook::Plain: break;
        }
    });
}

QString StockRegisterWindow::cellTip(int row, int column) const
{
    return registerCellTip(m_ctx, *m_grid, row, column);
}

// ---- the tree ----

void StockRegisterWindow::LoadData()
{
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        // Raised before the tree is rebuilt, so that row changes on the way publish nothing; the
        // end of the read lowers it.
        m_loading = true;
        // The node of this run, else the one kept from the last.
        const auto key = selectedNodeKey();
        // The stored key may be empty or name a node that is gone; DataRequery copes with both.
        DataRequery(key ? *key : setting::read(m_ctx, setting::StockRegisterNode));
    });
}

void StockRegisterWindow::fillTree()
{
    // Clearing destroys the nodes and the current choice with them. Pointers to nodes taken
    // earlier are invalid from here on, so callers keep the key of a node and look it up again
    // afterwards.
    m_tree->clear();
    guarded(m_ctx, QStringLiteral("FillPointTree"), [&] {
        m_ctx.ui.setBusy(true);
        m_ctx.ui.setProgressVisible(true);
        addTreeNodes(*m_tree, registerTreeNodes(m_ctx, m_ctx.activeUser(), m_noNull->isChecked(), [this](int done, int all) {
                         WriteStatusBarText(m_ctx, treeProgressText(m_ctx, done, all));
                         // 50 of 200 gives 25. The division is done in double, since in whole
                         // numbers it would stay 0 until the last step, and a total of 0 is
                         // skipped because nothing can be divided by it.
                         if (all > 0)
                             m_ctx.ui.setProgressValue(int(double(done) / all * 100));
                         // The panes are painted at once rather than by running the event
                         // loop: at start-up this runs before the main window is settled.
                         if (auto* main = qobject_cast<QMainWindow*>(window()))
                             main->statusBar()->repaint();
                     }));
    });
    // These resets stand outside the guarded step, so the progress pane and the busy state are
    // cleared after a failure too.
    m_ctx.ui.setProgressVisible(false);
    WriteStatusBarText(m_ctx, QString());
    m_ctx.ui.setBusy(false);
}

void StockRegisterWindow::DataRequery(const QString& key)
{
    guarded(m_ctx, QStringLiteral("DataRequery"), [&] {
        fillTree();
        // The tree holds only departments the user may see: a key that is gone, or names a
        // department the user no longer may, starts at the firm.
        QTreeWidgetItem* node = key.isEmpty() ? nullptr : nodeOfKey(*m_tree, key);
        if (!node)
            node = nodeOfKey(*m_tree, kFirmKey);
        if (!node)
            return;
        const RegisterChoice choice = choiceOfKeys(keysUp(node));
        // A point of 0 means that no department lies on the path. The root is opened here because
        // selectNode opens only the nodes above the chosen one, which would leave the firm itself
        // folded.
        if (choice.point == 0)
            if (QTreeWidgetItem* root = nodeOfKey(*m_tree, kFirmKey))
                root->setExpanded(true);
        selectNode(node);
        // Making a node current from code does not emit itemClicked, so the click's work is called
        // directly; this is what starts the read of the list.
        nodeClicked(node);
    });
}

void StockRegisterWindow::selectNode(QTreeWidgetItem* node)
{
    m_tree->setCurrentItem(node);
    for (QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        up->setExpanded(true);
}

void StockRegisterWindow::nodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    guarded(m_ctx, QStringLiteral("ree_tree_NodeClick"), [&] {
        const QString path = fullPathOf(node);
        int at = -1;
        // Case is ignored, so clicking a node again, or one whose path differs only in case,
        // reuses the first matching entry and the list does not grow.
        for (int i = 0; i < m_paths->count() && at < 0; ++i)
            if (m_paths->itemText(i).compare(path, Qt::CaseInsensitive) == 0)
                at = i;
        if (at < 0) {
            m_paths->addItem(path);
            at = m_paths->count() - 1;
        }
        // Setting the index from code does not emit activated, so this does not lead back into
        // goToPath.
        m_paths->setCurrentIndex(at);
        const RegisterChoice choice = choiceOfKeys(keysUp(node));
        // Both must be set before DoMySelect, which reads them back from the context. The category
        // takes another way: DoMySelect derives it from the tree's current node, so the clicked
        // node has to be current by now.
        m_ctx.setActivePointNumber(choice.point);
        m_ctx.setActiveCliGroupNumber(choice.group);
        DoMySelect();
    });
}

void StockRegisterWindow::goToPath(bool exact)
{
    guarded(m_ctx, exact ? QStringLiteral("list_combo_Click") : QStringLiteral("Toolbar1_ButtonClick"), [&] {
        const QString key = FindInTree(*m_tree, m_paths->currentText(), exact);
        if (key.isEmpty())
            return;
        // The key was found in this same tree, so it should have a node; a null would do no harm,
        // as both calls below accept it.
        QTreeWidgetItem* node = nodeOfKey(*m_tree, key);
        selectNode(node);
        nodeClicked(node);
    });
}

void StockRegisterWindow::showBatchNode(int reestrNumber)
{
    // The tree is searched as it stands, without the rebuild and the fall back to the firm that
    // DataRequery makes. This method is not guarded, so the error for a batch without a node
    // reaches the caller.
    const QString key = ReestrNode(m_ctx, reestrNumber);
    QTreeWidgetItem* node = key.isEmpty() ? nullptr : nodeOfKey(*m_tree, key);
    if (!node)
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The batch %1 has no node in the tree.").arg(reestrNumber));
    selectNode(node);
    nodeClicked(node);
}

std::optional<QString> StockRegisterWindow::selectedNodeKey() const
{
    if (QTreeWidgetItem* node = m_tree->currentItem())
        return keyOf(node);
    return std::nullopt;
}

int StockRegisterWindow::selectedCategory() const
{
    // Callers take 0 to mean that the current node belongs to no category, and then neither rename
    // nor edit.
    return choiceOfKeys(keysUp(m_tree->currentItem())).category;
}

bool StockRegisterWindow::renameSelectedCategory(const QString& name)
{
    // False is also the result when the step fails; the itemChanged handler answers it by putting
    // the old label back.
    return guarded(m_ctx, QStringLiteral("ree_tree_AfterLabelEdit"), false, [&] {
        const int category = selectedCategory();
        if (name.isEmpty() || category == 0 || !mayChangeCategories(m_ctx))
            return false;
        return renameCategory(m_ctx, category, name);
    });
}

void StockRegisterWindow::editSelectedLabel()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || selectedCategory() == 0)
        return;
    // Storing the old name and setting the flag both emit itemChanged. Unblocked, the handler
    // would take the flag for a finished edit and clear it before the editor opened. The old name
    // is stored first, while the node's text is still unedited.
    const QSignalBlocker quiet(m_tree);
    node->setData(0, Qt::UserRole + 1, node->text(0));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_tree->editItem(node, 0);
}

void StockRegisterWindow::addCategoryUnderSelected()
{
    guarded(m_ctx, QStringLiteral("AddNewKat"), [&] {
        if (!mayChangeCategories(m_ctx))
            return;
        AddNewKat(m_ctx, *m_tree, [this](const QString& prompt) -> std::optional<QString> {
            bool ok = false;
            const QString name = QInputDialog::getText(this, windowTitle(), prompt, QLineEdit::Normal, QString(), &ok);
            // A cancelled box gives no value, while OK on an empty line gives an empty name, so
            // AddNewKat can tell the two apart.
            return ok ? std::optional<QString>(name) : std::nullopt;
        });
    });
}

// ---- the query and the fetch ----

int StockRegisterWindow::batchCount() const
{
    return m_reader->count();
}

bool StockRegisterWindow::isFetching() const
{
    return m_reader->isFetching();
}

void StockRegisterWindow::waitForFetches()
{
    m_reader->waitForAll();
}

void StockRegisterWindow::DoMySelect()
{
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        RegisterScope scope;
        scope.point = m_ctx.activePointNumber();
        scope.group = m_ctx.activeCliGroupNumber();
        scope.category = selectedCategory();
        scope.user = m_ctx.activeUser();
        // A checked box asks for zero balances too. fillTree hands on the same state, so tree and
        // list are built on one choice.
        scope.withZero = m_noNull->isChecked();
        const RegisterQuery query = buildRegisterQuery(scope);
        // The busy state outlives this call: the read goes on after it returns, and fetchComplete
        // or fetchFailed takes the state back.
        m_ctx.ui.setBusy(true);
        m_query = query;
        // The rows now shown are passed along, null on the first read, and stay in the grid until
        // fetchComplete replaces them. The reader is given a connection string rather than the
        // main connection itself.
        m_reader->start(m_rows.get(), AddPasswordToConnectionString(&m_ctx.mainConnection()), query.countSql(), query.sql, query.params);
    });
}

void StockRegisterWindow::fetchComplete(RecordsetPtr rows)
{
    const bool done = guarded(m_ctx, QStringLiteral("ree_list_data_FetchComplete"), [&] {
        // The order counts: the new rows are bound first, the navigator is then given their clone,
        // and only after that can the position be restored. The totals come last because they are
        // read from the new m_rows.
        bindReadRows(*m_grid, *m_link, std::move(rows), m_rows, m_clone);
        m_navigator->NavigatorRequery(m_clone.get());
        m_reader->restorePosition(*m_rows, *m_navigator, false);
        showTotals();
    });
    m_ctx.ui.setProgressVisible(false);
    WriteStatusBarText(m_ctx, QString());
    if (done && isActiveForm())
        setActiveGrid(m_ctx, *this, kGridName);
    // Lowered just before the call below. After a LoadData, the row changes caused by binding and
    // positioning pass silently, and the row finally reached is published once.
    m_loading = false;
    rowColChange();
    m_ctx.ui.setBusy(false);
    menuUpdate();
    emit rowsRead();
}

// A read that failed is told once; the grid keeps the rows it showed.
void StockRegisterWindow::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    WriteStatusBarText(m_ctx, QString());
    m_loading = false;
    m_ctx.ui.setBusy(false);
    // Throwing the stored failure again inside a guarded step gives it the same handling as an
    // error raised on the spot. The busy state and m_loading are reset before that, and rowsRead
    // is emitted afterwards as on success, so a listener learns that the read has ended.
    guarded(m_ctx, QStringLiteral("ree_list_reqv"), [&] { std::rethrow_exception(failure); });
    emit rowsRead();
}

void StockRegisterWindow::showTotals()
{
    if (!showTotalsFooter(m_ctx, *m_grid))
        return;
    // The footer sums the rows the filter bar leaves, read on a clone of its own.
    RecordsetPtr inView = m_rows->clone();
    inView->setFilter(m_rows->filter());
    const RegisterTotals totals = registerTotals(*inView);
    const QString format = m_ctx.newValueFormat();
    const auto footer = [&](const char* field, const QString& text) { setFooterText(*m_grid, field, text); };
    footer("cena_rozn", formatCellValue(totals.sumRozn, format));
    footer("cena_dol", formatCellValue(totals.sumDol, format));
    footer("kol", formatCellValue(totals.kol, format));
    footer("tovar_name", word(m_ctx, "Goods Total:") + QLatin1Char(' ') + QString::number(totals.rows));
}

void StockRegisterWindow::releaseRows()
{
    // The drop-down is closed and both grids are unbound before the recordsets are let go, so no
    // grid is left showing rows that no longer exist.
    m_link->close();
    m_grid->setDataSource(nullptr);
    m_receipts->setDataSource(nullptr);
    m_rows.reset();
    m_clone.reset();
    m_receiptRows.reset();
    m_receiptClone.reset();
}

// ---- the grid's events ----

bool StockRegisterWindow::isActiveForm() const
{
    return m_ctx.ui.activeFormName().compare(kName, Qt::CaseInsensitive) == 0;
}

// The workspace's current window, whether or not the main window has the keyboard (a box or
// another program may have it); a window on its own asks the commands' view of the active form.
bool StockRegisterWindow::isCurrentWindow() const
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
        return sub->mdiArea()->currentSubWindow() == sub;
    return isActiveForm();
}

void StockRegisterWindow::menuUpdate()
{
    m_services.shell->menuUpdate();
}

void StockRegisterWindow::rowColChange()
{
    if (m_loading)
        return;
    // The list read again behind another window (after a save there) leaves that window's
    // current goods and batch alone; they are this window's again when it is activated.
    if (!isCurrentWindow())
        return;
    publishCurrentRow();
    menuUpdate();
}

int StockRegisterWindow::currentBatch() const
{
    // The answer is 0 before the first read, in an empty list and without a current row.
    // publishCurrentRow passes that 0 on, so the batch published earlier does not linger in the
    // working state.
    const int row = m_grid->row();
    if (!m_rows || m_grid->recordRowCount() == 0 || row < 0)
        return 0;
    return batchAt(row);
}

int StockRegisterWindow::currentGoods() const
{
    const int row = m_grid->row();
    if (!m_rows || m_grid->recordRowCount() == 0 || row < 0)
        return 0;
    const QVariant goods = m_grid->fieldValue(row, QStringLiteral("tovar_number"));
    return goods.isNull() ? 0 : goods.toInt();
}

void StockRegisterWindow::publishCurrentRow()
{
    BestEffort([&] {
        m_ctx.state().setActiveReestrNumber(currentBatch());
        m_ctx.state().setActiveTovarNumber(currentGoods());
    });
}

QList<int> StockRegisterWindow::selectedBatches() const
{
    // The selected rows count first, and the current row stands in when none is selected. Rows
    // without a batch are dropped at the end: 12, 0, 15 becomes 12, 15, and a selection holding
    // only such rows gives an empty list, not the current row.
    QList<int> out;
    if (!m_rows || m_grid->recordRowCount() == 0)
        return out;
    for (const DataGrid::Bookmark b : m_grid->selBookmarks())
        out << batchAt(m_grid->rowOfBookmark(b));
    if (out.isEmpty() && m_grid->row() >= 0)
        out << batchAt(m_grid->row());
    out.removeAll(0);
    return out;
}

QMimeData* StockRegisterWindow::dragData() const
{
    const QList<int> batches = selectedBatches();
    // Null tells startDrag that there is nothing to drag; otherwise the caller takes over the new
    // object.
    if (batches.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QLatin1String(LineDrag::mimeType), LineDrag{DragSources::StockRegister, batches}.encode());
    return data;
}

void StockRegisterWindow::startDrag()
{
    guarded(m_ctx, QStringLiteral("ree_list_DragCell"), [&] {
        QMimeData* data = dragData();
        if (!data)
            return;
        // The drag takes ownership of the data, and Qt disposes of the drag object after exec, so
        // neither is deleted here.
        auto* drag = new QDrag(m_grid);
        drag->setMimeData(data);
        drag->setPixmap(windowIcon().pixmap(32));
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    });
}

// Pressing a row already selected keeps the selection for the drag that may follow; a release
// without a drag then makes that row the only one selected. Tips name the reservations of a
// batch and show a goods name in full.
bool StockRegisterWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Each press starts afresh. The point stays empty for another button, before the first
            // read and outside the records, and without it neither a drag nor the reselection on
            // release can happen.
            m_pressAt.reset();
            if (e->button() != Qt::LeftButton || !m_rows)
                break;
            const int row = m_grid->rowContaining(e->position().toPoint().y());
            const auto pressed = row >= 0 && row < m_grid->recordRowCount() ? m_grid->rowBookmark(row) : std::nullopt;
            if (!pressed)
                break;
            m_pressAt = e->position().toPoint();
            // Returning true withholds the press from the grid, which would otherwise change the
            // selection before a drag could take it along. A press with a modifier key, or with
            // fewer than two rows selected, goes to the grid as usual.
            if (e->modifiers() == Qt::NoModifier && m_grid->selBookmarks().contains(*pressed) && m_grid->selBookmarks().size() > 1)
                return true;
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both directions since the press. With a start distance of
            // 10, a move of 6 across and 5 down makes 11 and starts the drag.
            if (m_pressAt && (e->buttons() & Qt::LeftButton) &&
                (e->position().toPoint() - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                // Forgotten before the drag, because startDrag returns only when the drag is over;
                // a later move or release must not act on the old press.
                m_pressAt.reset();
                startDrag();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_pressAt && e->button() == Qt::LeftButton) {
                // The row is looked up from the point of the press, not of the release, and so
                // before that point is forgotten.
                const int row = m_grid->rowContaining(m_pressAt->y());
                m_pressAt.reset();
                const auto pressed = row >= 0 ? m_grid->rowBookmark(row) : std::nullopt;
                if (pressed && m_grid->selBookmarks().contains(*pressed) && m_grid->selBookmarks().size() > 1) {
                    m_grid->clearSelBookmarks();
                    m_grid->setBookmark(*pressed);
                    m_grid->addSelBookmark(*pressed);
                    return true;
                }
            }
            break;
        }
        case QEvent::ToolTip: {
            auto* e = static_cast<QHelpEvent*>(event);
            // The event is consumed even when the tip is empty, so the grid shows none of its own
            // and an old tip is hidden.
            const QString tip = cellTip(m_grid->rowContaining(e->pos().y()), m_grid->colContaining(e->pos().x()));
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(e->globalPos(), tip, m_grid->viewport());
            return true;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the receipts of a batch ----

void StockRegisterWindow::openReceipts(int row, bool&)
{
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("ree_list_ReceiptsOpen"), [&] {
        const StockStatement receipts = receiptsOfBatch(m_ctx, batchAt(row));
        // Rows and clone are kept as members because the receipts grid goes on reading them after
        // this call; the next opening replaces them.
        m_receiptClone = GridReqv(m_ctx.mainConnection(), *m_receipts, m_receiptRows, receipts.sql, QString(), QString(), receipts.params);
        setActiveGrid(m_ctx, *this, kReceiptName);
    });
    dressDetailGrid(m_ctx, this, *m_receipts, kName);
    // Outside the guarded step, so a failed query does not leave the program busy. The opening
    // itself is not cancelled in that case.
    m_ctx.ui.setBusy(false);
}

void StockRegisterWindow::closeReceipts()
{
    // Only the columns are saved here; the receipt rows stay until the next opening or
    // releaseRows.
    guarded(m_ctx, QStringLiteral("ree_list_ReceiptsClose"), [&] { SaveGridColumns(m_ctx, this, gridControl(*m_receipts), QString()); });
}

// ---- the menus ----

void StockRegisterWindow::showListMenu(const QPoint& position)
{
    guarded(m_ctx, QStringLiteral("ree_list_MouseUp"), [&] {
        ribbon::CommandBars* bars = m_services.shell->commandBars();
        if (!bars)
            return;
        m_grid->setFocus();
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        // The menu's table ends with the grid's columns itself.
        popupBuiltMenu(m_ctx, *bars, m_services.shell->builders(), QStringLiteral("NewAnyDocumentDrop"), MenuCompiler::CreateReeListContext, args,
                       false, m_grid->viewport()->mapToGlobal(position));
    });
}

void StockRegisterWindow::showTreeMenu(const QPoint& position)
{
    guarded(m_ctx, QStringLiteral("ree_tree_MouseUp"), [&] {
        ribbon::CommandBars* bars = m_services.shell->commandBars();
        if (!bars)
            return;
        // For a scroll area the requested position is in viewport coordinates, so the viewport has
        // to map it; mapping by the tree itself would be off by its frame.
        popupBuiltMenu(m_ctx, *bars, m_services.shell->builders(), QStringLiteral("CategoryContext"), MenuCompiler::CreateReeCategoryContext, {},
                       false, m_tree->viewport()->mapToGlobal(position));
    });
}

// ---- the window's life ----

void StockRegisterWindow::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        setActiveGrid(m_ctx, *this, kGridName);
        if (!m_loading)
            publishCurrentRow();
        // During a LoadData the node and the rows are not settled yet; the end of the read
        // publishes the current row instead.
        if (m_loading)
            return;
        QTreeWidgetItem* node = m_tree->currentItem();
        if (!node)
            return;
        // Without manual refresh, each activation rebuilds the tree and reads the list again, and
        // nodeClicked publishes the department and group on the way. With manual refresh the rows
        // stay as they are, and only those two values are published.
        if (!RefreshManual(m_ctx)) {
            DataRequery(keyOf(node));
            return;
        }
        // Other windows see this window's department and group again.
        const RegisterChoice choice = choiceOfKeys(keysUp(node));
        m_ctx.setActivePointNumber(choice.point);
        m_ctx.setActiveCliGroupNumber(choice.group);
    });
    menuUpdate();
}

void StockRegisterWindow::Form_Deactivate()
{
    // Opening the receipts makes their grid the active one in place of the list, so both are
    // withdrawn, whichever was active last.
    withdrawActiveGrid(m_ctx, *this, kGridName);
    withdrawActiveGrid(m_ctx, *this, kReceiptName);
}

void StockRegisterWindow::unload()
{
    if (m_unloaded)
        return;
    // Raised before the work, so a second call does nothing even if a step below fails.
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        if (const auto key = selectedNodeKey())
            setting::write(m_ctx, setting::StockRegisterNode, *key);
        // The sorting has to be stored before the navigator is released further down. The test
        // covers a window whose loading failed before the navigator was made.
        if (m_navigator)
            storeNavigatorSort(m_ctx, *m_navigator, kName, kGridName);
        setting::write(m_ctx, setting::StockRegisterWithoutZeros, m_noNull->isChecked());
        if (m_navigator)
            m_navigator->release();
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
    });
}

void StockRegisterWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void StockRegisterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout is loaded on the first show only, so later shows keep the size and place the user
    // has given the window since.
    if (!m_layoutLoaded) {
        // The window's place is known only once it sits in its frame.
        m_layoutLoaded = true;
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, this); });
    }
}

} // namespace orv
