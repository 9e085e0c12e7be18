/*
 * Shows the category tree beside the goods of the chosen category and keeps the context's active
 * category and active goods number in step with both. The constructor builds the controls and then
 * loads; after that, a chosen node runs through nodeClicked, DoMySelect and rowChanged, which
 * publish the category, reload the grid and publish the current item. m_listHasFocus remembers
 * whether grid or tree had the focus last and so decides what a delete acts on. Mouse and drag
 * events reach the window through its event filter, where grid and tree share one stored press
 * position. Edits to the catalogue end in a reload, because node pointers and bookmarks do not
 * carry over to a new filling.
 */
#include "catalog/gui/goods_list_window.h"

#include "common/goods/category_editing.h"
#include "catalog/goods_deletion.h"
#include "catalog/goods_query.h"
#include "catalog/gui/category_nodes.h"
#include "ui/gui/child_activation.h"
#include "catalog/gui/goods_columns.h"
#include "windowkit/gui/ribbon_builders.h"
#include "common/goods/category_tree.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "session/users.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/bookmarks.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "common/documents/line_drag.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// Besides naming the window, this marks the goods rows dragged out of it: the tree accepts a line
// drag only when its source window equals this name.
const QString kFormName = QStringLiteral("tovar_sprav_list");
const QString kGridName = QStringLiteral("list_tov");
const QString kTreeName = QStringLiteral("kat_tree");
// The root can be neither deleted nor dragged. Other nodes are looked up by "k" and the category
// number, so category 12 has the key "k12".
const QString kRootKey = QStringLiteral("a0");
const QString kSortParams = QStringLiteral("tovar_sprav_list!list_tov");
// A category dragged in the tree: its node's key.
constexpr char kCategoryMime[] = "application/x-orv-category";
// A column number, not a field name, so it depends on the order in which addGoodsColumns adds the
// columns.
constexpr int kDefaultSortColumn = 4;
// A twip is 1/1440 inch, so 1500 is slightly more than an inch; toPixels turns it into pixels for
// this widget.
constexpr int kNarrowestPane = 1500;   // twips

struct ButtonDef {
    const char* name;
    const char* caption;
};
constexpr ButtonDef kButtons[] = {
    {"btnNewKat", "New Category"}, {"btnEditKat", "Edit Category"}, {"btnNew", "Add New Item"}, {"btnCopy", "Create as Copy"},
    {"btnEdit", "Edit"},           {"btnDelete", "Delete"},
};

} // namespace

GoodsListWindow::GoodsListWindow(Context& ctx, WindowShell& shell, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_shell(shell)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Goods List"));
    // Cancelling gives no value at all, while confirming an empty box gives an empty string, so
    // the caller can tell the two apart.
    m_askName = [this](const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(), prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    // The controls must exist before the load, which finds buttons by name and fills the tree and
    // the grid.
    buildControls();
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
    m_ctx.ui.setBusy(false);
}

// unload does nothing here if the window was already closed. The grid is a child that QWidget
// deletes only after this class's members are gone, so it has to let go of its rows first.
GoodsListWindow::~GoodsListWindow()
{
    unload();
    m_grid->setDataSource(nullptr);
}

// Gives null for an unknown name, and the callers use the result unchecked: a name changed in
// kButtons must be changed at each lookup too.
QPushButton* GoodsListWindow::buttonNamed(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void GoodsListWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(kTreeName);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAcceptDrops(true);
    m_tree->viewport()->setAcceptDrops(true);
    auto* right = new QWidget(splitter);
    right->setMinimumWidth(toPixels(this, kNarrowestPane));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new DataGrid(right);
    m_grid->setObjectName(kGridName);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAlternatingRowStyle(true);
    addGoodsColumns(*m_grid, GoodsGrid::GoodsList);
    m_frame = new QWidget(right);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_frame->setLayout(new QHBoxLayout);
    m_frame->layout()->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_frame);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    // The grid pane takes the extra width when the window grows, while the tree keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({toPixels(this, 3630), toPixels(this, 7665)});
    layout->addWidget(splitter, 1);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* buttons = new QHBoxLayout(m_bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const ButtonDef& def : kButtons) {
        auto* b = new QPushButton(QLatin1String(def.caption), m_bottom);
        b->setObjectName(QLatin1String(def.name));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), m_bottom);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(closeButton);
    layout->addWidget(m_bottom);

    // Finds each button by its object name, so it can run only after the loop above and the Close
    // button have set those names.
    const auto on = [this](const char* name, auto&& handler) {
        connect(buttonNamed(QLatin1String(name)), &QPushButton::clicked, this, std::forward<decltype(handler)>(handler));
    };
    on("btnNewKat", [this] { btnNewKat_Click(); });
    on("btnEditKat", [this] { btnEditKat_Click(); });
    on("btnNew", [this] { m_shell.run(Cmd::NewGoodsItem); });
    on("btnCopy", [this] { m_shell.run(Cmd::CreateAsCopy); });
    on("btnEdit", [this] { m_shell.run(Cmd::Edit); });
    on("btnDelete", [this] { btnDelete_Click(); });
    on("btnClose", [this] {
        // Inside an MDI area the parent is the frame around this widget; closing the frame takes
        // both away together.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        m_currentNode = node;
        guarded(m_ctx, QStringLiteral("kat_tree_NodeClick"), [&] { nodeClicked(); });
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { updateDeleteButton(); });
    // itemChanged is raised for other changes to a node too, such as its background, so only the
    // node whose caption is being edited counts as a rename.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (node == m_editedNode)
            labelEdited(node, node->text(0));
    });
    // The window's handler runs before the navigator's: a press on a row of a several-row
    // selection keeps the selection for a drag.
    m_grid->watchPart(m_grid->viewport(), this);
    m_grid->watchPart(m_grid, this);
    // Both need the filter: focus changes arrive at the tree itself, mouse and drag events at its
    // viewport.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowChanged(); });
    // Once the view has taken the click: the last row selected becomes the current one.
    connect(
        m_grid, &DataGrid::selChange, this, [this] { guarded(m_ctx, QStringLiteral("list_tov_SelChange"), [&] { SelBksCorr(*m_grid); }); },
        Qt::QueuedConnection);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { m_shell.run(Cmd::Edit); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            btnDelete_Click();
    });
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint&) {
        if (pressed == Qt::RightButton)
            showGridMenu(QCursor::pos());
    });
}

// The order matters. Columns are finished after translation, and the navigator has to exist before
// nodeClicked, because DoMySelect calls it without a check. A catalogue that comes from the
// franchise leaves both category buttons off.
void GoodsListWindow::loadSequence()
{
    TranslateForm(m_ctx, this);
    finishGoodsColumns(m_ctx, *m_grid);
    const bool franchise = catalogueFromFranchise(m_ctx);
    buttonNamed(QStringLiteral("btnNewKat"))->setEnabled(!franchise);
    buttonNamed(QStringLiteral("btnEditKat"))->setEnabled(!franchise);
    m_grid->setEmptyRows(setting::read(m_ctx, setting::EmptyRows.withDefault(false)));
    fillTree(kRootKey);
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_grid, m_frame);
    m_navigator->restoreSorting(kSortParams, kDefaultSortColumn);
    nodeClicked();
}

void GoodsListWindow::fillTree(const QString& keyToSelect)
{
    // The old pointer belongs to the previous filling; clearing it keeps chooseNodeAt from taking
    // a new node for the one already listed.
    m_listedNode = nullptr;
    fillCategoryTree(m_ctx, *m_tree, kFormName);
    m_currentNode = selectNodeOrRoot(*m_tree, keyToSelect);
}

// The category is published before the reload. m_listedNode is set last and records whose goods
// the grid holds, which can differ from m_currentNode once a mouse press has moved that one.
void GoodsListWindow::nodeClicked()
{
    m_ctx.setActiveKatNumber(selectedCategory());
    DoMySelect();
    m_currentNode = m_tree->currentItem();
    m_listedNode = m_currentNode;
}

// The right button marks the node it lands on as the chosen one: the menu that opens acts on
// the category the user sees chosen, so that category is the one listed and published.
void GoodsListWindow::chooseNodeAt(const QPoint& at)
{
    QTreeWidgetItem* node = m_tree->itemAt(at);
    // Empty space, or the node already listed, needs no reload; the menu simply opens on the
    // present state.
    if (!node || node == m_listedNode)
        return;
    // Setting the current item from code does not raise itemClicked, so the click's work is done
    // by hand below.
    m_tree->setCurrentItem(node);
    m_currentNode = node;
    guarded(m_ctx, QStringLiteral("kat_tree_NodeClick"), [&] { nodeClicked(); });
}

int GoodsListWindow::selectedCategory() const
{
    return KatOfTree(m_ctx, m_tree->currentItem());
}

// Reloads the goods of the tree's current category and tries to keep the user's place. It is the
// common end of a node change, a deletion, a move of goods and a return to the window.
void GoodsListWindow::DoMySelect()
{
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        // The current and the first visible item, found again once the list is sorted anew.
        std::optional<QVariant> currentKey;
        // Goods numbers are kept instead of bookmarks, because bookmarks belong to the rows about
        // to be replaced. On the first load there are no rows and both keys stay empty.
        std::optional<QVariant> firstKey;
        if (m_rows && m_rows->recordCount() > 0) {
            if (const auto current = currentGoods())
                currentKey = *current;
            if (const auto first = m_grid->firstRow())
                firstKey = FieldAtBookmark(*m_rows, *first, QStringLiteral("tovar_number"));
        }
        const SqlStatement list = goodsListQuery(m_ctx, KatOfTree(m_ctx, m_tree->currentItem()));
        // Read before GridReqv fills m_rows anew, so that the user's sort order carries over to
        // the new rows.
        const QString sort = m_rows ? m_rows->sort() : QString();
        // The clone is held in a member because the navigator receives only a raw pointer to it.
        m_styleClone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, list.sql, GetMyFilter(*m_grid), sort, list.params);
        m_navigator->NavigatorRequery(m_styleClone.get());
        try {
            // With item 120 at the top and item 135 current, the view is set to start at 120 and
            // then 135 is made current. If 135 is not found in the new list, only the top row is
            // restored.
            const std::optional<Recordset::Bookmark> first = firstKey ? ValueToBkm(*m_rows, *firstKey) : std::nullopt;
            if (first)
                m_grid->setFirstRow(*first);
            if (const std::optional<Recordset::Bookmark> current = currentKey ? ValueToBkm(*m_rows, *currentKey) : std::nullopt) {
                m_grid->setBookmark(*current);
                // Making a row current can scroll the grid, so the top row is put back a second
                // time.
                if (first)
                    m_grid->setFirstRow(*first);
            }
        } catch (const std::exception&) {
            // Only the place in the list: what cannot be found again stays where the reload put it.
        }
        // Called directly so that the context is right even when the reload raises no row change,
        // for instance when the new list is empty.
        rowChanged();
    });
    m_ctx.ui.setBusy(false);
}

// Publishes 0 when there is no current item. The register number is reset as well, so it cannot
// stay behind from another choice.
void GoodsListWindow::rowChanged()
{
    WorkingState& state = m_ctx.state();
    state.setActiveReestrNumber(0);
    state.setActiveTovarNumber(currentGoods().value_or(0));
}

// Has no value before the first load, on an empty list and when the grid has no current row.
std::optional<int> GoodsListWindow::currentGoods() const
{
    if (!m_rows || m_rows->recordCount() == 0 || !m_grid->bookmark())
        return std::nullopt;
    return m_grid->fieldValue(m_grid->row(), QStringLiteral("tovar_number")).toInt();
}

QList<int> GoodsListWindow::selectedGoods() const
{
    QList<int> keys;
    if (!m_rows)
        return keys;
    // A clone walks the bookmarks so that the cursor of the grid's own rows, and with it the
    // current item, stays where it is.
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        keys << clone->value(QStringLiteral("tovar_number")).toInt();
    }
    return keys;
}

// ---- activation and closing ----

void GoodsListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    // Activating again straight after the callback costs no second query, because the first pass
    // clears m_requeryPending.
    Form_Activate();
}

void GoodsListWindow::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        m_navigator->RestoreFirstRow();
        // Leaving the window sets the flag, so coming back reloads what may have changed
        // meanwhile, unless the workstation refreshes by hand. The flag is dropped either way.
        if (m_requeryPending && !RefreshManual(m_ctx))
            DoMySelect();
        m_requeryPending = false;
        m_grid->setFocus();
        // Set here as well as in the event filter, since setFocus raises no FocusIn when the grid
        // already has the focus.
        m_listHasFocus = true;
        setActiveGrid(m_ctx, *this, kGridName);
    });
}

void GoodsListWindow::Form_Deactivate()
{
    m_requeryPending = true;
    withdrawActiveGrid(m_ctx, *this, kGridName);
}

void GoodsListWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

// Reached from both closeEvent and the destructor; the flag lets the work run once. The sorting is
// stored before the navigator is released, because the navigator is what stores it.
void GoodsListWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        // The load may have stopped before the navigator was made.
        if (m_navigator)
            m_navigator->storeSorting(kSortParams);
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
        if (m_navigator)
            m_navigator->release();
    });
}

// ---- categories ----

void GoodsListWindow::btnNewKat_Click()
{
    guarded(m_ctx, QStringLiteral("btnNewKat_Click"), [&] {
        if (!TovarListIsAccess(m_ctx, m_ctx.activeUser())) {
            ShowMessage(m_ctx, Msg::NoRightToEditGoods);
            return;
        }
        const int number = AddNewKat(m_ctx, *m_tree, m_askName);
        // A number of 0 or less means that no category was added, so there is no node to decorate
        // or to go to.
        if (number <= 0)
            return;
        // Done before the question, so the new node looks like the others even if the user chooses
        // to stay.
        decorateCategoryNodes(nodeOfKey(*m_tree, QStringLiteral("k%1").arg(number)));
        if (ShowMessage(m_ctx, Msg::GoToNewCategoryQuestion, {}, vbOKCancel) == vbCancel)
            return;
        // Selecting from code raises no itemClicked, so nodeClicked follows to list the new
        // category. Cancelling the question skips both and leaves the present list alone.
        m_currentNode = selectNodeOrRoot(*m_tree, QStringLiteral("k%1").arg(number));
        nodeClicked();
    });
}

void GoodsListWindow::addCategoryUnderSelected()
{
    const int number = AddNewKat(m_ctx, *m_tree, m_askName);
    if (number > 0)
        decorateCategoryNodes(nodeOfKey(*m_tree, QStringLiteral("k%1").arg(number)));
}

void GoodsListWindow::btnEditKat_Click()
{
    guarded(m_ctx, QStringLiteral("btnEditKat_Click"), [&] {
        if (!TovarListIsAccess(m_ctx, m_ctx.activeUser())) {
            ShowMessage(m_ctx, Msg::NoRightToEditGoods);
            return;
        }
        editSelectedLabel();
    });
}

// Only starts the edit. The end arrives later through itemChanged, which calls labelEdited; the
// node and its old caption are kept for that moment.
void GoodsListWindow::editSelectedLabel()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    m_editedNode = node;
    m_editedText = startLabelEdit(*m_tree, node);
}

void GoodsListWindow::labelEdited(QTreeWidgetItem* node, const QString& text)
{
    // Stays false on a refusal, a failed rename or an exception, so that the old caption comes
    // back.
    bool keep = false;
    guarded(m_ctx, QStringLiteral("kat_tree_AfterLabelEdit"), [&] {
        if (catalogueFromFranchise(m_ctx))
            return;
        if (!TovarListIsAccess(m_ctx, m_ctx.activeUser())) {
            ShowMessage(m_ctx, Msg::NoRightToEditGoods);
            return;
        }
        keep = renameCategory(m_ctx, KatOfTree(m_ctx, node), text);
    });
    // The caption is editable only while an edit is under way.
    endLabelEdit(*m_tree, node, keep || node != m_editedNode, m_editedText);
    m_editedNode = nullptr;
}

// ---- deletion ----

bool GoodsListWindow::deleteEnabled() const
{
    // On the goods side the command stays on even for an empty list; deleteGoods copes with that
    // case itself.
    if (m_listHasFocus)
        return true;
    try {
        QTreeWidgetItem* node = m_tree->currentItem();
        // The root and a category with subcategories cannot be deleted from here, so the button
        // goes off for both.
        if (!node || keyOf(node) == kRootKey)
            return false;
        return !KatHaveChild(m_ctx, KatOfTree(m_ctx, node));
    } catch (const std::exception&) {
        return false;   // a state that cannot be learnt leaves the command off; deleting checks again
    }
}

void GoodsListWindow::updateDeleteButton()
{
    buttonNamed(QStringLiteral("btnDelete"))->setEnabled(deleteEnabled());
}

// Serves the button and the Delete key in the grid, so the right to edit is checked here for both.
void GoodsListWindow::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        if (!TovarListIsAccess(m_ctx, m_ctx.activeUser())) {
            ShowMessage(m_ctx, Msg::NoRightToEditGoods);
            return;
        }
        // Clicking the button moves the focus to it, but the flag changes only when the grid or
        // the tree gains the focus, so it still names the side the user last worked in.
        if (m_listHasFocus)
            deleteGoods();
        else
            deleteCategory();
    });
}

void GoodsListWindow::deleteCategory()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    if (ShowMessage(m_ctx, Msg::DeleteCategoryQuestion, {node->text(0)}, vbOKCancel) == vbCancel)
        return;
    // Less than 1 means nothing was deleted, so the tree stays as it is.
    if (KatDelete(m_ctx, KatOfTree(m_ctx, node)) < 1)
        return;
    // The parent's key has to be read before fillTree replaces the nodes. A top-level node has no
    // parent and leads back to the root.
    const QString parentKey = keyOf(node->parent());
    fillTree(parentKey.isEmpty() ? kRootKey : parentKey);
    nodeClicked();
}

void GoodsListWindow::deleteGoods()
{
    // An empty list has nothing to delete: nothing happens and nothing is said.
    if (!m_rows || m_rows->recordCount() == 0)
        return;
    // With nothing selected, the current row is selected and stands for the choice.
    if (m_grid->selBookmarks().isEmpty())
        if (const auto current = m_grid->bookmark())
            m_grid->addSelBookmark(*current);
    const QList<int> goods = selectedGoods();
    if (goods.isEmpty()) {
        ShowMessage(m_ctx, Msg::NoGoodsChosen);
        return;
    }
    const MessageId question = goods.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion;
    if (ShowMessage(m_ctx, question, {}, vbOKCancel) == vbCancel) {
        m_grid->setFocus();
        return;
    }
    // Each item on its own: a refusal or a failure is told for that item, the others go on.
    for (const int tovar : goods)
        guarded(m_ctx, QStringLiteral("DeleteGoodsItem"), [&] { DeleteGoodsItem(m_ctx, tovar); });
    // The selection's bookmarks may point at rows that are now gone, so they are dropped before
    // the reload.
    m_grid->clearSelBookmarks();
    DoMySelect();
    m_grid->setFocus();
}

// ---- dragging and dropping ----

void GoodsListWindow::dropGoods(QTreeWidgetItem* target, const QList<int>& goods)
{
    guarded(m_ctx, QStringLiteral("kat_tree_DragDrop"), [&] {
        if (!target || catalogueFromFranchise(m_ctx))
            return;
        if (m_currentNode && target->text(0) == m_currentNode->text(0))
            return;
        const int category = KatOfTree(m_ctx, target);
        // A number of 0 or less names no category that goods could be moved into.
        if (category <= 0 || !mayChangeCategories(m_ctx))
            return;
        moveGoods(m_ctx, goods, category);
        // The moved goods leave the category listed here, so their bookmarks must not outlast the
        // reload.
        m_grid->clearSelBookmarks();
        DoMySelect();
    });
}

void GoodsListWindow::dropCategory(QTreeWidgetItem* target)
{
    guarded(m_ctx, QStringLiteral("kat_tree_DragDrop"), [&] {
        // The dragged category is m_currentNode, which the mouse press set before the drag began.
        // The root stays in its place.
        if (!target || !m_currentNode || keyOf(m_currentNode) == kRootKey || catalogueFromFranchise(m_ctx))
            return;
        if (target->text(0) == m_currentNode->text(0) || !mayChangeCategories(m_ctx))
            return;
        // The key is taken first because fillTree replaces the nodes and m_currentNode; it then
        // selects the moved category at its new place.
        const QString moved = keyOf(m_currentNode);
        if (!moveCategory(m_ctx, KatOfTree(m_ctx, m_currentNode), KatOfTree(m_ctx, target)))
            return;
        fillTree(moved);
        nodeClicked();
    });
}

void GoodsListWindow::startGoodsDrag()
{
    const QList<int> goods = selectedGoods();
    if (goods.isEmpty())
        return;
    auto* data = new QMimeData;
    // The window's name travels with the goods numbers, which is how treeDragEvent recognises rows
    // from this list.
    data->setData(QLatin1String(LineDrag::mimeType), LineDrag{kFormName, goods}.encode());
    auto* drag = new QDrag(m_grid);
    drag->setMimeData(data);
    drag->setPixmap(windowIcon().pixmap(32));
    // Returns only when the drag is over, so a drop on the tree has already run dropGoods by then.
    // The highlight is cleared afterwards for drags that were cancelled or ended elsewhere. The
    // drag owns its mime data, and Qt disposes of the drag.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    setDropHighlight(nullptr);
}

void GoodsListWindow::startCategoryDrag()
{
    if (!m_currentNode || keyOf(m_currentNode) == kRootKey)
        return;
    auto* data = new QMimeData;
    // The drop looks only for this format and does not read the key back: the node moved is the
    // one in m_currentNode.
    data->setData(QLatin1String(kCategoryMime), keyOf(m_currentNode).toUtf8());
    auto* drag = new QDrag(m_tree);
    drag->setMimeData(data);
    drag->setPixmap(m_currentNode->icon(0).pixmap(16));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    setDropHighlight(nullptr);
}

void GoodsListWindow::setDropHighlight(QTreeWidgetItem* node)
{
    if (node == m_dropHighlight)
        return;
    // Changing a background raises itemChanged, which is also the signal that ends a caption edit,
    // so the tree is kept quiet meanwhile.
    const QSignalBlocker quiet(m_tree);
    if (m_dropHighlight)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = node;
    if (node)
        node->setBackground(0, palette().brush(QPalette::Highlight).color().lighter(160));
}

// True means the event is used up and the tree's built-in drag handling does not see it. That
// includes drags of foreign data, which are refused here.
bool GoodsListWindow::treeDragEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = e->mimeData();
        const std::optional<LineDrag> goods =
            data->hasFormat(QLatin1String(LineDrag::mimeType)) ? LineDrag::decode(data->data(QLatin1String(LineDrag::mimeType))) : std::nullopt;
        const bool ours = (goods && goods->sourceWindow == kFormName) || data->hasFormat(QLatin1String(kCategoryMime));
        if (!ours) {
            e->ignore();
            return true;
        }
        setDropHighlight(m_tree->itemAt(e->position().toPoint()));
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        setDropHighlight(nullptr);
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        QTreeWidgetItem* target = m_tree->itemAt(e->position().toPoint());
        const QMimeData* data = e->mimeData();
        // Cleared before the drop takes effect, because dropCategory can refill the tree and leave
        // m_dropHighlight pointing at a node of the old filling.
        setDropHighlight(nullptr);
        e->acceptProposedAction();
        if (data->hasFormat(QLatin1String(kCategoryMime))) {
            dropCategory(target);
        } else if (const auto goods = LineDrag::decode(data->data(QLatin1String(LineDrag::mimeType)));
                   goods && goods->sourceWindow == kFormName) {
            dropGoods(target, goods->keys);
        }
        return true;
    }
    default:
        return false;
    }
}

// A press on a row of a several-row selection keeps the selection: a move from there drags the
// rows, a release without a move selects only that row.
bool GoodsListWindow::gridMouseEvent(QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint at = e->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (e->button() != Qt::LeftButton)
            return false;
        m_pressAt = at;
        m_pressOnSelection = false;
        // With five rows selected, a plain press on one of them is swallowed, so the grid does not
        // reduce the selection and a drag can take all five. A press with Ctrl or Shift, or
        // outside the selection, goes to the grid as usual.
        if (e->modifiers() == Qt::NoModifier && m_grid->selBookmarks().size() > 1) {
            const int row = m_grid->rowContaining(at.y());
            m_pressOnSelection = row >= 0 && m_grid->isSelected(row);
        }
        return m_pressOnSelection;
    case QEvent::MouseMove:
        // The distance counts both directions together: from (100, 50) to (106, 55) is 6 + 5 = 11,
        // enough for Qt's default threshold of 10. Smaller movements still count as a click.
        if (!m_pressAt || !(e->buttons() & Qt::LeftButton) ||
            (at - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Both are reset before the drag, since exec does not return until it ends; one press thus
        // starts one drag, and a later release does not change the selection.
        m_pressAt.reset();
        m_pressOnSelection = false;
        startGoodsDrag();
        return true;
    case QEvent::MouseButtonRelease:
        m_pressAt.reset();
        if (!m_pressOnSelection)
            return false;
        m_pressOnSelection = false;
        // Makes up for the swallowed press: without a drag it was an ordinary click, so the
        // clicked row becomes current and the only one selected. Below the last row nothing
        // changes.
        if (const int row = m_grid->rowContaining(at.y()); row >= 0) {
            m_grid->clearSelBookmarks();
            m_grid->setRow(row);
            if (const auto b = m_grid->rowBookmark(row))
                m_grid->addSelBookmark(*b);
        }
        return true;
    default:
        return false;
    }
}

bool GoodsListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid and the tree themselves move the flag, and the Delete button is then worked
    // out anew for that side.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_grid)
            m_listHasFocus = true;
        else if (watched == m_tree)
            m_listHasFocus = false;
        updateDeleteButton();
    }
    if (watched == m_grid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return gridMouseEvent(event);
        default:
            break;
        }
    }
    if (watched == m_tree->viewport()) {
        if (treeDragEvent(event))
            return true;
        // Only a mouse event is one (the viewport hears every kind).
        const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                           event->type() == QEvent::MouseButtonRelease;
        // The cast is valid only for mouse events. Other kinds leave the pointer null and enter
        // the switch as QEvent::None, which falls to the default branch.
        auto* e = mouse ? static_cast<QMouseEvent*>(event) : nullptr;
        switch (mouse ? event->type() : QEvent::None) {
        case QEvent::MouseButtonPress:
            // itemClicked comes only with the release, so the node is noted at the press; a drag
            // started in between then carries the node under the mouse.
            if (QTreeWidgetItem* node = m_tree->itemAt(e->position().toPoint()))
                m_currentNode = node;
            m_pressAt = e->position().toPoint();
            break;
        case QEvent::MouseMove:
            // Only the left button alone starts a category drag; with a second button held down
            // nothing happens.
            if (m_pressAt && e->buttons() == Qt::LeftButton &&
                (e->position().toPoint() - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                m_pressAt.reset();
                startCategoryDrag();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_pressAt.reset();
            if (e->button() == Qt::RightButton) {
                // The node is chosen and its goods are listed before the menu opens, so the menu's
                // commands find that category published.
                chooseNodeAt(e->position().toPoint());
                showTreeMenu(e->globalPosition().toPoint());
            }
            break;
        default:
            break;
        }
    }
    // Clicks not used up above still reach the tree, which selects nodes and raises itemClicked by
    // itself.
    return QWidget::eventFilter(watched, event);
}

// ---- context menus ----

void GoodsListWindow::showTreeMenu(const QPoint& globalPos)
{
    guarded(m_ctx, QStringLiteral("kat_tree_MouseUp"), [&] {
        m_shell.popup(QStringLiteral("CategoryContext"), MenuCompiler::CreateCategoryContext, {}, globalPos);
    });
}

// The grid is handed to the menu's builder, whereas the category menu gets empty arguments and
// depends on the category that chooseNodeAt has made active.
void GoodsListWindow::showGridMenu(const QPoint& globalPos)
{
    guarded(m_ctx, QStringLiteral("list_tov_MouseUp"), [&] {
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        m_shell.popup(QStringLiteral("TovarListContext"), MenuCompiler::CreateTovarListContext, args, globalPos);
    });
}

} // namespace orv
