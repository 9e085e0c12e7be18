/*
 * Shows and edits the recipes that GoodsRecipes holds: an edit is written there first, then the
 * boxes, lines and footers are filled from it again. Choosing, adding or defaulting a recipe first
 * commits the grid line being typed, so that it lands in the recipe it was typed for. The grid is
 * detached from its recordset before another is attached. While the page fills its own controls
 * m_filling is set, so that the signals this raises are not taken for the user's edits.
 */
#include "catalog/gui/recipes_page.h"

#include "catalog/card/goods_recipes.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "ui/cell_input.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_navigator.h"
#include "workstation/context.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Captions are translated under kForm. kGrid is the grid's object name, the second translation
// scope for its column captions, and the start of the name its errors are reported under.
const QString kForm = QStringLiteral("tovar_form");
const QString kGrid = QStringLiteral("recipe_perech");

struct LineColumn {
    const char* field;
    const char* caption;
};

// The grid's columns in their order; the two keys are the card's own.
constexpr LineColumn kLineColumns[] = {
    {"recipe_list_number", "recipe_list_number"}, {"recipe_number", "recipe_number"}, {"tovar_number", "tovar_number"},
    {"tovar_name", "tovar_name"},                 {"kol", "kol"},                     {"self_cost_percent", "Self Cost Percent"},
    {"comment", "Comment"},
};

// Cells and footers share these formats, so a total is written the way its column is.
constexpr char kKolFormat[] = "0.000";
constexpr char kShareFormat[] = "0.00%";

// Case is ignored, and a null column matches no field, so a lookup that found nothing can be
// passed in directly.
bool isField(const GridColumn* column, const char* field)
{
    return column && column->dataField().compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

} // namespace

// `recipes` is kept by reference and must outlive the page. buildGrid has to run before the outer
// layout is filled, because it creates both m_lines and m_bar.
RecipesPage::RecipesPage(Context& ctx, GoodsRecipes& recipes, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_recipes(recipes)
{
    setObjectName(QStringLiteral("ProductionPage"));
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), kForm); };
    const auto number = [&](const char* name) {
        NumberBoxDesign design;
        design.name = QLatin1String(name);
        design.format = QStringLiteral("0.00");
        return placeNumberBox(this, design);
    };
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(word(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_recipe = new QComboBox(this);
    m_recipe->setObjectName(QStringLiteral("RecipeCombo"));
    m_size = number("size");
    m_selfCost = number("self_cost");
    m_selfCostDol = number("self_cost_dol");
    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("RecipeComment"));
    QPushButton* addNew = button("btnRecipeAddNew", "Add New Recipe");
    QPushButton* active = button("btnRecipeActive", "Set as Default");
    QPushButton* recalc = button("RecalculateSelfCostCommand", "Recalculate Self-Cost");

    auto* form = new QFormLayout;
    auto* recipeRow = new QHBoxLayout;
    recipeRow->addWidget(m_recipe, 1);
    recipeRow->addWidget(addNew);
    recipeRow->addWidget(active);
    form->addRow(word("Recipe"), recipeRow);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_size);
    costRow->addWidget(new QLabel(word("Calculated Self-Cost"), this));
    costRow->addWidget(m_selfCost);
    costRow->addWidget(m_selfCostDol);
    costRow->addWidget(recalc);
    form->addRow(word("Size"), costRow);
    form->addRow(word("Comment"), m_comment);

    buildGrid();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_lines, 1);
    layout->addWidget(m_bar);

    connect(m_recipe, &QComboBox::currentIndexChanged, this, [this](int index) {
        // showRecipes clears and refills the combo, which changes its index; without this check
        // the refill itself would choose recipes and commit lines.
        if (m_filling)
            return;
        // Leaving a recipe writes the line being typed into it.
        commitLine();
        // The combo's entries follow the order of m_recipes.numbers(), so the row index serves as
        // the recipe index.
        guarded(m_ctx, QStringLiteral("RecipeCombo_Click"), [&] { m_recipes.choose(index); });
        showRecipeFields();
        PerechDataRequery();
    });
    connect(addNew, &QPushButton::clicked, this, [this] { btnRecipeAddNew_Click(); });
    connect(active, &QPushButton::clicked, this, [this] { btnRecipeActive_Click(); });
    connect(recalc, &QPushButton::clicked, this, [this] { RecalculateSelfCostCommand_Click(); });
    connect(m_size, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_size, QStringLiteral("size")); });
    connect(m_selfCost, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_selfCost, QStringLiteral("self_cost")); });
    connect(m_selfCostDol, &ORVTextBox::AfterUpdate, this, [this] { recipeFieldEdited(m_selfCostDol, QStringLiteral("self_cost_dol")); });
    // textEdited reports typing but not setText, so showing another recipe's comment does not
    // write it back. The comment is stored at each change of the text, the number boxes only at
    // their AfterUpdate.
    connect(m_comment, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_filling && m_recipes.currentIndex() >= 0)
            guarded(m_ctx, QStringLiteral("RecipeComment_Change"), [&] { m_recipes.setValue(QStringLiteral("description"), text); });
    });
}

// Members are destroyed before QWidget deletes the child widgets. The navigator and the grid
// therefore let go of the recordsets here, while m_clone still exists.
RecipesPage::~RecipesPage()
{
    m_navigator->release();
    m_lines->setDataSource(nullptr);
}

// An edit of a line passes through two handlers: afterColUpdate tells the recipes which field was
// typed, and afterUpdate, for the written row, runs lineWritten.
void RecipesPage::buildGrid()
{
    m_lines = new DataGrid(this);
    m_lines->setObjectName(kGrid);
    m_lines->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_lines->setAllowUpdate(true);
    m_lines->setAllowAddNew(true);
    // The grid's own deletion is off because the Delete key goes through deleteSelectedLines,
    // which asks first and deletes by key.
    m_lines->setAllowDelete(false);
    m_lines->setMultiSelect(MultiSelect::Simple);
    for (const LineColumn& c : kLineColumns) {
        GridColumn* column = m_lines->addColumn(QLatin1String(c.field), TranslateWord(m_ctx, QLatin1String(c.caption), kForm, kGrid));
        if (isField(column, "recipe_list_number") || isField(column, "recipe_number")) {
            column->setVisible(false);
            column->setCanFocus(false);
            column->setLocked(true);
        }
    }
    GridColumn* name = m_lines->columnByField(QStringLiteral("tovar_name"));
    name->setEditorButton(true);
    name->setWidth(260);
    m_lines->columnByField(QStringLiteral("kol"))->setNumberFormat(QLatin1String(kKolFormat));
    m_lines->columnByField(QStringLiteral("self_cost_percent"))->setNumberFormat(QLatin1String(kShareFormat));
    m_lines->setColumnFooters(true);
    m_lines->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, kGrid + QStringLiteral("_Error"), -1, e); });

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("CommandBarsFrame3"));
    m_bar->setLayout(new QHBoxLayout);
    m_bar->layout()->setContentsMargins(0, 0, 0, 0);
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_lines, m_bar);

    // The goods item of a line is chosen in the selector only: an edit of its name opens it.
    connect(m_lines, &DataGrid::beforeColEdit, this, [this](int column, int, bool& cancel) {
        if (column != goodsNameColumn())
            return;
        // Cancelling keeps the name from being edited in the cell. The selector is opened from the
        // event queue, once the grid has finished with this signal, because btnTovarSelect_Click
        // commits the row and replaces the grid's data source.
        cancel = true;
        QMetaObject::invokeMethod(this, [this] { btnTovarSelect_Click(m_lines->row()); }, Qt::QueuedConnection);
    });
    connect(m_lines, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == goodsNameColumn())
            btnTovarSelect_Click(m_lines->row());
        m_lines->setFocus();
    });
    // A line belongs to the current recipe, and one given another goods item starts again with
    // quantity 0.
    connect(m_lines, &DataGrid::afterColUpdate, this, [this](int column) {
        guarded(m_ctx, QStringLiteral("recipe_perech_AfterColUpdate"), [&] {
            const GridColumn* c = m_lines->column(column);
            m_recipes.lineTyped(c ? c->dataField() : QString());
        });
    });
    connect(m_lines, &DataGrid::afterUpdate, this, [this] { lineWritten(); });
    connect(m_lines, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_lines, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Delete)
            deleteSelectedLines(modifiers & Qt::ControlModifier);
    });
    m_lines->installEventFilter(this);
}

int RecipesPage::goodsNameColumn() const { return m_lines->columnByField(QStringLiteral("tovar_name"))->index(); }

// Refills the combo, then the fields and lines. The combo's handler ignores index changes during
// the refill, so both must be refreshed here. For example, numbers 3 and 5 with current index 1
// select the entry for recipe 5.
void RecipesPage::showRecipes()
{
    m_filling = true;
    m_recipe->clear();
    const QList<int> numbers = m_recipes.numbers();
    for (int n : numbers)
        m_recipe->addItem(TranslateWord(m_ctx, QStringLiteral("Recipe No."), kForm) + QLatin1Char(' ') + QString::number(n), n);
    m_recipe->setCurrentIndex(m_recipes.currentIndex());
    m_filling = false;
    setEnabled(m_recipes.loaded());
    showRecipeFields();
    PerechDataRequery();
}

// The flag is a plain bool, not a counter, and is cleared on leaving. A caller with a filling span
// of its own must therefore end it first, as showRecipes does. Null numbers show as 0 and a null
// comment as empty text.
void RecipesPage::showRecipeFields()
{
    m_filling = true;
    const auto show = [&](ORVTextBox* box, const char* column) { box->setValue(NzValue(m_recipes.value(QLatin1String(column)), 0.0).toDouble()); };
    show(m_size, "size");
    show(m_selfCost, "self_cost");
    show(m_selfCostDol, "self_cost_dol");
    // Each recipe shows its own comment.
    m_comment->setText(NzValue(m_recipes.value(QStringLiteral("description")), QString()).toString());
    m_filling = false;
}

// Attaches the grid to the recordset the recipes hold now. To have the lines read anew, readLines
// must come first, as in lineWritten. With no lines the grid stays detached and the clone is
// dropped.
void RecipesPage::PerechDataRequery()
{
    guarded(m_ctx, QStringLiteral("PerechDataRequery"), [&] {
        Recordset* lines = m_recipes.lines();
        // The grid lets go of rows the recipes read anew before it takes the new ones.
        m_lines->setDataSource(nullptr);
        m_clone.reset();
        if (!lines)
            return;
        m_lines->setDataSource(lines);
        // The navigator is handed a bare pointer, so the page keeps the clone alive. A clone has
        // its own position and can be moved without moving the grid's recordset.
        m_clone = lines->clone();
        m_navigator->NavigatorRequery(m_clone.get());
    });
    // The return above leaves only the lambda, so the footers are refreshed even when there are no
    // lines.
    RecipeFootCalc();
}

// Both texts start empty and stay so when nothing is loaded, the list is empty or no recipe is
// current. The footers are then blanked instead of keeping the previous recipe's totals.
void RecipesPage::RecipeFootCalc()
{
    guarded(m_ctx, QStringLiteral("RecipeFootCalc"), [&] {
        QString kol;
        QString share;
        if (m_recipes.loaded() && m_recipes.count() > 0 && m_recipes.currentNumber() > 0) {
            const auto [sumKol, sumShare] = m_recipes.footer();
            kol = formatCellValue(sumKol, QLatin1String(kKolFormat), m_lines->locale());
            share = formatCellValue(sumShare, QLatin1String(kShareFormat), m_lines->locale());
        }
        m_lines->columnByField(QStringLiteral("kol"))->setFooterText(kol);
        m_lines->columnByField(QStringLiteral("self_cost_percent"))->setFooterText(share);
    });
}

// Ends editing in the cell before the row is committed. btnTovarSelect_Click takes false as a
// reason not to open the selector.
bool RecipesPage::commitLine()
{
    m_lines->setEditActive(false);
    return m_lines->commitRow();
}

// A line written: the recipe's self-cost and the footers follow, and the lines are read again
// once the grid has finished with the row, so that the line shows its key and its goods name.
void RecipesPage::lineWritten()
{
    guarded(m_ctx, QStringLiteral("recipe_perech_AfterUpdate"), [&] { m_recipes.recalculate(); });
    showRecipeFields();
    RecipeFootCalc();
    // std::exchange sets the flag and returns its old value. A second line written before the
    // queued read has run finds true and leaves, so several writes share one read.
    if (std::exchange(m_requeryPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the check below, so a read given up here does not block later ones:
            // the line now being typed queues its own when it is written.
            m_requeryPending = false;
            // A line the user has begun meanwhile is not let go of.
            if (m_lines->rowChanged() || m_lines->editActive())
                return;
            // The place is noted before the requery detaches the grid, which would lose it. The
            // test further down admits a row equal to the record count: with 5 lines, rows 0 to 4
            // are lines and row 5 is the empty one for a new line.
            const int row = m_lines->row();
            const int col = m_lines->col();
            guarded(m_ctx, QStringLiteral("PerechDataRequery"), [&] { m_recipes.readLines(); });
            PerechDataRequery();
            if (row >= 0 && row <= m_lines->recordRowCount())
                m_lines->setRowCol(row, col);
        },
        Qt::QueuedConnection);
}

// Keeps the active goods number in step with the line stood on. It becomes 0 on the empty bottom
// row, outside the rows, and on a line with no goods number yet. eventFilter also calls this when
// the grid gains focus, since the row need not change then.
void RecipesPage::rowColChange()
{
    guarded(m_ctx, QStringLiteral("recipe_perech_RowColChange"), [&] {
        const int row = m_lines->row();
        const int goods = row >= 0 && row < m_lines->recordRowCount() ? NzValue(m_lines->fieldValue(row, QStringLiteral("tovar_number")), 0).toInt() : 0;
        m_ctx.state().setActiveTovarNumber(goods > 0 ? goods : 0);
        // A line without its goods item starts with the goods.
        const GridColumn* current = m_lines->col() >= 0 ? m_lines->column(m_lines->col()) : nullptr;
        // The number column is let through so that a goods number can be typed directly. The name
        // column is let through so that a further rowColChange raised by setCol ends here instead
        // of moving again.
        if (goods <= 0 && current && !isField(current, "tovar_number") && !isField(current, "tovar_name"))
            m_lines->setCol(goodsNameColumn());
    });
}

// Writes one box and reads all the fields back, so the boxes show what the recipe now holds,
// including values that followed from the edit. With no current recipe nothing is written.
void RecipesPage::recipeFieldEdited(ORVTextBox* box, const QString& column)
{
    if (m_filling || m_recipes.currentIndex() < 0)
        return;
    guarded(m_ctx, QStringLiteral("AfterUpdate"), [&] { m_recipes.setValue(column, box->Value()); });
    showRecipeFields();
}

void RecipesPage::btnRecipeAddNew_Click()
{
    commitLine();
    guarded(m_ctx, QStringLiteral("btnRecipeAddNew_Click"), [&] { m_recipes.addNew(); });
    showRecipes();
}

void RecipesPage::btnRecipeActive_Click()
{
    commitLine();
    guarded(m_ctx, QStringLiteral("btnRecipeActive_Click"), [&] { m_recipes.setDefault(); });
    showRecipes();
}

// Only the fields and footers are refreshed; the grid keeps its recordset and its place.
void RecipesPage::RecalculateSelfCostCommand_Click()
{
    guarded(m_ctx, QStringLiteral("RecalculateSelfCostCommand_Click"), [&] { m_recipes.recalculate(); });
    showRecipeFields();
    RecipeFootCalc();
}

// Places the recordset, lets pickComponents open the selector, then shows the outcome. Until
// pickComponents is set, the call does nothing.
void RecipesPage::btnTovarSelect_Click(int row)
{
    Recordset* lines = m_recipes.lines();
    if (!lines || !pickComponents)
        return;
    // A line typed with its goods number is written before the selector fills lines.
    if (!commitLine())
        return;
    guarded(m_ctx, QStringLiteral("CallTovarSelector"), [&] {
        // The selector fills the line the lines stand on; past the last one it adds lines.
        int goods = 0;
        if (row >= 0 && row < lines->recordCount()) {
            // Grid rows count from 0 and record positions from 1, so grid row 2 is record 3.
            lines->setAbsolutePosition(row + 1);
            goods = NzValue(lines->value(QStringLiteral("tovar_number")), 0).toInt();
        } else if (!lines->isEmpty()) {
            // Stepping past the last record leaves the recordset at its end, the position that
            // stands for adding lines. An empty recordset has no last record to move to, so it is
            // left as it is.
            lines->moveLast();
            lines->moveNext();
        }
        // The selector opens on the line's goods item.
        m_ctx.state().setActiveTovarNumber(std::max(0, goods));
        pickComponents();
    });
    setActiveGrid(m_ctx, *this, kGrid);
    showRecipeFields();
    PerechDataRequery();
}

// Turns the selected bookmarks into recipe_list_number keys while the recordset is still in place,
// asks, and then deletes by key. The bookmarks are read through a clone, so the grid's own
// position does not move.
void RecipesPage::deleteSelectedLines(bool currentOnly)
{
    Recordset* lines = m_recipes.lines();
    if (!lines)
        return;
    // Ctrl+Delete replaces the selection with the current line. On the empty bottom row nothing is
    // added, the key list stays empty, and the method ends without a question.
    if (currentOnly) {
        m_lines->clearSelBookmarks();
        if (const auto current = m_lines->bookmark(); current && !m_lines->isAddNewRow(m_lines->row()))
            m_lines->addSelBookmark(*current);
    }
    QList<int> numbers;
    RecordsetPtr at = lines->clone();
    for (const DataGrid::Bookmark b : m_lines->selBookmarks()) {
        at->setBookmark(b);
        numbers << NzValue(at->value(QStringLiteral("recipe_list_number")), 0).toInt();
    }
    // A line without a key reads as 0 and is left out: 12, null, 15 gives 12, 0, 15 and then 12,
    // 15.
    numbers.removeAll(0);
    if (numbers.isEmpty())
        return;
    if (ShowMessage(m_ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) == vbCancel)
        return;
    // Pending typing is dropped and the grid detached before the rows go, so it neither writes to
    // nor shows a line being deleted. PerechDataRequery attaches it again.
    m_lines->cancelRow();
    m_lines->setDataSource(nullptr);
    guarded(m_ctx, QStringLiteral("recipe_perech_KeyUp"), [&] { m_recipes.deleteLines(numbers); });
    showRecipeFields();
    PerechDataRequery();
}

// Makes the active goods number follow focus: the line's item inside the grid, the card's item
// outside. Opening a cell editor can also take focus from the grid, so editActive() keeps the
// line's item then. Events are only observed and go on to the base class.
bool RecipesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lines && event->type() == QEvent::FocusIn)
        rowColChange();
    // Away from the lines, the card's goods item is the current one again.
    if (watched == m_lines && event->type() == QEvent::FocusOut && cardItem && !m_lines->editActive())
        m_ctx.state().setActiveTovarNumber(cardItem());
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
