#pragma once
#include "catalog/selector_apply.h"
#include "db/recordset.h"

#include <QList>
#include <QVariant>

namespace orv {

class Context;

// The recipes of a production item as the goods card edits them (tables recipe and recipe_list):
// which recipe is current, the default one, the recipe's own fields and its component lines.
// Creating a recipe, choosing the default one and the component lines are written at once; the
// current recipe's size, self-cost and comment when the card saves (`write`) or another recipe
// becomes current.
class GoodsRecipes {
public:
    explicit GoodsRecipes(Context& ctx);

    // Loads the recipes of the item when it is a production item (type 1), nothing otherwise.
    // The recipe current before stays current (found by number), else the default one, else
    // the one with the highest number; an item without recipes gets its first one, written at
    // once (default, size 1, from the business date).
    void load(int tovarNumber, int tovarType);
    void clear();
    bool loaded() const { return m_recipes != nullptr; }

    int count() const;
    // The recipes' numbers in order, and the current one's place among them (-1: none).
    QList<int> numbers() const;
    int currentIndex() const;
    int currentNumber() const;
    // Another recipe becomes current; its component lines are read.
    void choose(int index);

    // A field of the current recipe (size, self_cost, self_cost_dol, description), as edited.
    QVariant value(const QString& column) const;
    void setValue(const QString& column, const QVariant& value);

    // A new recipe, default and current, written at once; its number.
    int create();
    // The current recipe stops being the default one and a new, empty default recipe is added.
    void addNew();
    // The current recipe becomes the only default one.
    void setDefault();
    // Writes the current recipe's pending edits (the card's save, inside its transaction).
    void write();

    // The component lines of the current recipe, with the components' names (recipe_list_number,
    // recipe_number, tovar_number, tovar_name, kol, self_cost_percent, comment); none before
    // a recipe is current.
    Recordset* lines() const { return m_lines.get(); }
    void readLines();
    // A cell of the line the lines stand on typed by the user: the line belongs to the current
    // recipe, and a line given another goods item starts again with quantity 0. Written at once.
    void setLineValue(const QString& column, const QVariant& value);
    // The rule of a typed cell (`column` the field typed into) on the line the lines stand on,
    // not yet written: the line is written when the user leaves it.
    void lineTyped(const QString& column);
    // Deletes the lines of those numbers, then reads the lines and the self-cost again.
    void deleteLines(const QList<int>& lineNumbers);
    // The sums of the written lines' quantities and cost shares (a share is a fraction).
    QPair<double, double> footer() const;
    // The current recipe's self-cost in both currencies from its written components and its size.
    void recalculate();

private:
    void findCurrent(int keep);

    Context& m_ctx;
    int m_tovar = 0;
    RecordsetPtr m_recipes;
    RecordsetPtr m_lines;
};

// The component lines of the current recipe as the goods selector fills them: the first chosen
// item goes into the line the lines stand on unless it holds that item already, every further
// one into a new line, each with quantity 0.
class RecipeLinesTarget : public GoodsSelectorTarget {
public:
    explicit RecipeLinesTarget(GoodsRecipes& recipes) : m_recipes(recipes) {}

    ApplyWords applyWords() const override { return ApplyWords::Order; }
    bool refusesGoods() override { return !m_recipes.lines(); }
    QVariant currentRowValue() const override;
    void addRow() override;
    void fillRow(const SelectedGoods& item) override;
    void commitRow() override;
    void setGridVisible(bool) override {}
    void refetch() override;

private:
    GoodsRecipes& m_recipes;
    bool m_adding = false;
};

} // namespace orv
