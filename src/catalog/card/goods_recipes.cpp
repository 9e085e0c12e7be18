/*
 * Keeps two recordsets in step: the recipes of one production item and the component lines of
 * whichever recipe the first one stands on. Loading opens the recipes, picks the current row and
 * reads its lines; when the current recipe changes, the lines have to be read again. A change of a
 * line is written to the table first and the self-cost is derived afterwards, and that result
 * stays in the recipe row's edit buffer until the row is written. The selector target at the end
 * drives the same lines, row by row, for goods chosen elsewhere.
 */
#include "catalog/card/goods_recipes.h"

#include <QDateTime>

#include "common/goods/recipe_cost.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "session/business_date.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

namespace {

const QString kLinesQuery = QStringLiteral("RecipePerechQuery");

// Null counts as 0, which matters for sums over no rows and for a recipe whose size is empty.
double real(const QVariant& v) { return NzValue(v, 0.0).toDouble(); }

// A new recipe has no end yet: its end date is day 0 of the date serials, never Null.
const QDateTime kNoEndDate(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

GoodsRecipes::GoodsRecipes(Context& ctx) : m_ctx(ctx) {}

void GoodsRecipes::clear()
{
    m_recipes.reset();
    m_lines.reset();
    m_tovar = 0;
}

void GoodsRecipes::load(int tovarNumber, int tovarType)
{
    inProcedure("RecipeDataRequery", [&] {
        // The number to keep is read before clear(), which drops the recordset and sets m_tovar to
        // 0. Reloading item 12 while recipe 7 is current gives 7; loading a different item gives
        // 0, so the active flag decides.
        const int keep = tovarNumber == m_tovar ? currentNumber() : 0;
        clear();
        // For the other goods types the object stays cleared: loaded() is false, count() is 0 and
        // m_tovar is 0.
        if (tovarType != 1)
            return;
        m_tovar = tovarNumber;
        m_recipes = lookup::open(m_ctx, QStringLiteral("select * from recipe where tovar_number = ? order by recipe_number"), {tovarNumber},
                                 LockType::Optimistic);
        if (m_recipes->isEmpty())
            create();
        else
            findCurrent(keep);
        readLines();
    });
}

void GoodsRecipes::findCurrent(int keep)
{
    // With a number to keep only that number is compared, not the active flag. When no row
    // matches, the walk ends past the last row and moveLast() puts it back on a real one, the
    // highest number because the query sorts by recipe_number. The recordset must not be empty
    // here; load() creates a recipe in that case instead.
    for (m_recipes->moveFirst(); !m_recipes->eof(); m_recipes->moveNext())
        if (keep > 0 ? NzValue(m_recipes->value(QStringLiteral("recipe_number")), 0).toInt() == keep
                     : NzValue(m_recipes->value(QStringLiteral("active")), false).toBool())
            return;
    m_recipes->moveLast();
}

int GoodsRecipes::count() const { return m_recipes ? m_recipes->recordCount() : 0; }

QList<int> GoodsRecipes::numbers() const
{
    QList<int> out;
    if (!m_recipes)
        return out;
    // The walk runs on a clone so that m_recipes keeps its position, and with it the current
    // recipe and its pending edits.
    RecordsetPtr all = m_recipes->clone();
    for (all->moveFirst(); !all->eof(); all->moveNext())
        out << NzValue(all->value(QStringLiteral("recipe_number")), 0).toInt();
    return out;
}

int GoodsRecipes::currentIndex() const
{
    if (!m_recipes || m_recipes->isEmpty() || m_recipes->eof() || m_recipes->bof())
        return -1;
    // absolutePosition() counts from 1 and the index from 0, so the first recipe gives 0. choose()
    // adds the 1 back.
    return m_recipes->absolutePosition() - 1;
}

int GoodsRecipes::currentNumber() const
{
    return currentIndex() < 0 ? 0 : NzValue(m_recipes->value(QStringLiteral("recipe_number")), 0).toInt();
}

void GoodsRecipes::choose(int index)
{
    // Choosing the recipe that is already current does nothing, so its lines are not read again
    // and keep their position.
    if (!m_recipes || index < 0 || index >= count() || index == currentIndex())
        return;
    // Leaving a recipe writes its pending edits, as leaving any edited row does.
    m_recipes->setAbsolutePosition(index + 1);
    readLines();
}

QVariant GoodsRecipes::value(const QString& column) const { return currentIndex() < 0 ? QVariant() : m_recipes->value(column); }

void GoodsRecipes::setValue(const QString& column, const QVariant& value)
{
    if (currentIndex() < 0)
        throw errors::objectClosed();
    // An emptied comment is stored as an empty text, never as Null.
    if (column.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
        m_recipes->setValue(column, NzValue(value, QString()).toString().isNull() ? QStringLiteral("") : NzValue(value, QString()).toString());
    else
        m_recipes->setValue(column, value);
}

int GoodsRecipes::create()
{
    if (!m_recipes)
        return 0;
    return inProcedure("CreateNewRecipe", [&] {
        m_recipes->addNew();
        m_recipes->setValue(QStringLiteral("tovar_number"), m_tovar);
        m_recipes->setValue(QStringLiteral("start_date"), ActiveDate(m_ctx).startOfDay());
        m_recipes->setValue(QStringLiteral("end_date"), kNoEndDate);
        m_recipes->setValue(QStringLiteral("active"), true);
        m_recipes->setValue(QStringLiteral("size"), 1.0);
        m_recipes->setValue(QStringLiteral("description"), QStringLiteral(""));
        m_recipes->update();
        // recipe_number is not set above, so it is known only once the stored row is read back.
        // readLines() and the returned number both depend on it.
        m_recipes->resync();
        readLines();
        return currentNumber();
    });
}

void GoodsRecipes::addNew()
{
    if (count() == 0)
        return;
    // The flags are cleared directly in the table, behind the open recordset, so load() has to
    // read the rows again before create() adds the one row with active set. The guard above
    // ensures that an item is loaded and m_tovar is valid.
    m_ctx.mainConnection().execute(QStringLiteral("update recipe set active = 0 where tovar_number = ?"), {m_tovar});
    load(m_tovar, 1);
    create();
}

void GoodsRecipes::setDefault()
{
    if (count() == 0)
        return;
    m_ctx.mainConnection().execute(QStringLiteral("update recipe set active = 0 where tovar_number = ?"), {m_tovar});
    // The reload keeps the same recipe current by its number, because m_tovar is unchanged. The
    // flag set next therefore lands on the recipe the user chose, although every row was just
    // cleared.
    load(m_tovar, 1);
    m_recipes->setValue(QStringLiteral("active"), true);
    m_recipes->update();
    m_recipes->resync();
}

void GoodsRecipes::write()
{
    // Without a current recipe or pending edits nothing is written, so a save may call this for
    // any goods type.
    if (currentIndex() >= 0 && m_recipes->editMode() != EditMode::None)
        m_recipes->update();
}

void GoodsRecipes::readLines()
{
    inProcedure("PerechDataRequery", [&] {
        m_lines.reset();
        const int recipe = currentNumber();
        if (recipe <= 0)
            return;
        const QString text = GetSql(m_ctx, kLinesQuery);
        if (text.isEmpty())
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query %1 is missing.").arg(kLinesQuery));
        // The condition and the sort order are appended to the stored text, so the named query
        // must end where a where clause can follow, with none of its own at that level.
        m_lines = OpenRecordset(m_ctx.mainConnection(), text + QStringLiteral(" where (recipe_list.recipe_number = ?) order by recipe_list.recipe_list_number"),
                                {recipe}, LockType::Optimistic);
        // The rows also carry component names from elsewhere; updates go to recipe_list alone,
        // found by its key.
        m_lines->setUpdateTable(QStringLiteral("recipe_list"), {QStringLiteral("recipe_list_number")});
    });
}

void GoodsRecipes::setLineValue(const QString& column, const QVariant& value)
{
    if (!m_lines || m_lines->eof() || m_lines->bof())
        throw errors::objectClosed();
    m_lines->setValue(column, value);
    // The rule runs after the typed value is in the row and before the row is written, so a new
    // goods item and its quantity of 0 are stored together. The self-cost comes last because it is
    // taken from written lines.
    lineTyped(column);
    m_lines->update();
    recalculate();
}

void GoodsRecipes::lineTyped(const QString& column)
{
    if (!m_lines || m_lines->eof() || m_lines->bof())
        throw errors::objectClosed();
    // The number is set only when it differs, which covers a freshly added line whose
    // recipe_number is still Null (read as 0).
    if (NzValue(m_lines->value(QStringLiteral("recipe_number")), 0).toInt() != currentNumber())
        m_lines->setValue(QStringLiteral("recipe_number"), currentNumber());
    if (column.compare(QLatin1String("tovar_number"), Qt::CaseInsensitive) == 0)
        m_lines->setValue(QStringLiteral("kol"), 0.0);
}

void GoodsRecipes::deleteLines(const QList<int>& lineNumbers)
{
    for (int number : lineNumbers)
        m_ctx.mainConnection().execute(QStringLiteral("delete from recipe_list where recipe_list_number = ?"), {number});
    // The deletes bypass the open recordset, so it is read again before the cost is derived.
    readLines();
    recalculate();
}

QPair<double, double> GoodsRecipes::footer() const
{
    const int recipe = currentNumber();
    if (recipe <= 0)
        return {0, 0};
    // The sums come from the table, so a line typed but not yet written is not counted. A recipe
    // without lines gives Null sums, returned as 0 and 0.
    RecordsetPtr sums = lookup::open(m_ctx,
                                     QStringLiteral("select sum(kol) as sum_kol, sum(self_cost_percent) as sum_share from recipe_list "
                                                    "where recipe_number = ?"),
                                     {recipe});
    return {real(sums->value(0)), real(sums->value(1))};
}

void GoodsRecipes::recalculate()
{
    if (currentIndex() < 0)
        return;
    const double size = real(value(QStringLiteral("size")));
    // Both costs go only into the recipe's edit buffer; write() or a move to another recipe stores
    // them. The size is taken as edited, so a size typed but not saved already counts.
    setValue(QStringLiteral("self_cost"), RecipeUnitCost(m_ctx, currentNumber(), false, size));
    setValue(QStringLiteral("self_cost_dol"), RecipeUnitCost(m_ctx, currentNumber(), true, size));
}

QVariant RecipeLinesTarget::currentRowValue() const
{
    Recordset* lines = m_recipes.lines();
    if (!lines || lines->isEmpty() || lines->eof() || lines->bof())
        return {};
    return lines->value(QStringLiteral("tovar_number"));
}

// Only notes the wish for a new line; fillRow() adds the row, so no empty line is left if no item
// follows.
void RecipeLinesTarget::addRow() { m_adding = true; }

void RecipeLinesTarget::fillRow(const SelectedGoods& item)
{
    Recordset* lines = m_recipes.lines();
    if (!lines)
        throw errors::objectClosed();
    // A new line is also added when there is no line to stand on, as in an empty recipe. The flag
    // is reset below, so the next item overwrites the current line unless addRow() is called
    // again.
    if (m_adding || lines->isEmpty() || lines->eof() || lines->bof())
        lines->addNew();
    m_adding = false;
    lines->setValue(QStringLiteral("tovar_number"), item.tovarNumber);
    lines->setValue(QStringLiteral("recipe_number"), m_recipes.currentNumber());
    lines->setValue(QStringLiteral("kol"), 0.0);
}

// Expects fillRow() to have run before, which raises when there are no lines.
void RecipeLinesTarget::commitRow() { m_recipes.lines()->update(); }

void RecipeLinesTarget::refetch()
{
    m_recipes.readLines();
    m_recipes.recalculate();
}

} // namespace orv
