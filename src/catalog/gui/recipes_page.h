#pragma once
#include <QWidget>
#include <functional>

#include "db/recordset.h"

class QComboBox;
class ORVTextBox;
class QLineEdit;

namespace orv {

class Context;
class DataGrid;
class GoodsRecipes;
class GridNavigator;

// The goods card's "Production Details" page: the recipes of a production item (the current
// one, its size, self-cost and comment, new and default recipes) and the current recipe's
// component lines in a data grid with its navigator bar under it and the sums of the written
// lines in its footers. A line is written when the user leaves it (or the card saves); the
// recipe's self-cost follows each written line. The goods item of a line is chosen with the
// goods selector, which the card opens (`pickComponents`): typing into the goods name or its
// "..." button opens it. The Delete key deletes the selected lines after a question.
class RecipesPage : public QWidget {
    Q_OBJECT
public:
    RecipesPage(Context& ctx, GoodsRecipes& recipes, QWidget* parent = nullptr);
    ~RecipesPage() override;

    // Opens the goods selector for the line the recipe's lines stand on.
    std::function<void()> pickComponents;
    // The goods item the card shows: the current one again once the lines lose the keyboard.
    std::function<int()> cardItem;

    // Shows the recipes as loaded.
    void showRecipes();
    QComboBox* recipeList() const { return m_recipe; }
    DataGrid* lineGrid() const { return m_lines; }
    GridNavigator* navigator() const { return m_navigator; }
    // Writes the line being typed (the card's save); false when it was refused or failed.
    bool commitLine();

    void btnRecipeAddNew_Click();
    void btnRecipeActive_Click();
    void RecalculateSelfCostCommand_Click();
    // Opens the selector for that row of the grid (the new-line row adds lines).
    void btnTovarSelect_Click(int row);
    // The selected lines (with `currentOnly` the current line alone), after a question.
    void deleteSelectedLines(bool currentOnly);
    // Reads the current recipe's lines into the grid anew, with the footers.
    void PerechDataRequery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void showRecipeFields();
    void RecipeFootCalc();
    void lineWritten();
    void rowColChange();
    void recipeFieldEdited(ORVTextBox* box, const QString& column);
    int goodsNameColumn() const;

    Context& m_ctx;
    GoodsRecipes& m_recipes;
    bool m_filling = false;
    bool m_requeryPending = false;
    QComboBox* m_recipe = nullptr;
    ORVTextBox* m_size = nullptr;
    ORVTextBox* m_selfCost = nullptr;
    ORVTextBox* m_selfCostDol = nullptr;
    QLineEdit* m_comment = nullptr;
    DataGrid* m_lines = nullptr;
    QWidget* m_bar = nullptr;
    GridNavigator* m_navigator = nullptr;
    // The navigator's clone of the lines the grid shows.
    RecordsetPtr m_clone;
};

} // namespace orv
