#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class ORVTextBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace orv {

class Context;
class GoodsRecipes;

// The goods card's "Production Details" page: the recipes of a production item (the current
// one, its size, self-cost and comment, new and default recipes) and the current recipe's
// component lines with their footer. Components are chosen with the goods selector, which the
// card opens (`pickComponents`); the Delete key deletes the selected lines after a question.
class RecipesPage : public QWidget {
    Q_OBJECT
public:
    RecipesPage(Context& ctx, GoodsRecipes& recipes, QWidget* parent = nullptr);

    // Opens the goods selector for the line the recipe's lines stand on.
    std::function<void()> pickComponents;

    // Shows the recipes as loaded.
    void showRecipes();
    QComboBox* recipeList() const { return m_recipe; }
    QTableWidget* lineTable() const { return m_lines; }
    QLabel* footer() const { return m_footer; }
    // The "..." button at the right end of the goods name being stood on; hidden elsewhere.
    QToolButton* pickButton() const { return m_pick; }

    void btnRecipeAddNew_Click();
    void btnRecipeActive_Click();
    void RecalculateSelfCostCommand_Click();
    // Opens the selector for that row of the table (the last, empty row adds lines).
    void btnTovarSelect_Click(int row);
    void deleteSelectedLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRecipeFields();
    void showLines();
    void lineEdited(int row, int column);
    void recipeFieldEdited(ORVTextBox* box, const QString& column);
    void placePickButton();

    Context& m_ctx;
    GoodsRecipes& m_recipes;
    bool m_filling = false;
    QComboBox* m_recipe = nullptr;
    ORVTextBox* m_size = nullptr;
    ORVTextBox* m_selfCost = nullptr;
    ORVTextBox* m_selfCostDol = nullptr;
    QLineEdit* m_comment = nullptr;
    QTableWidget* m_lines = nullptr;
    QLabel* m_footer = nullptr;
    QToolButton* m_pick = nullptr;
};

} // namespace orv
