#pragma once
#include <QList>
#include <QString>

namespace orv {

class Session;

// One component of a recipe.
struct RecipeComponent {
    int tovarNumber = 0;
    QString tovarName;
    int tovarType = 0;       // 1: a production item, itself made by a recipe
    double kol = 0;          // the quantity that `size` of the product takes
    double costShare = 0;    // self_cost_percent: the component's share of the product's cost, as a fraction
};

// How a product is made: `size` of it from the components' quantities.
struct Recipe {
    int number = 0;          // 0: the product has no recipe to use
    int tovarNumber = 0;
    double size = 0;
    QString productName;
    QList<RecipeComponent> components;   // in the order they were entered

    bool found() const { return number > 0; }
};

// The recipe a goods item is made by: the one `recipeNumber` names when it is above 0 (and is a
// recipe of that goods item), else the active recipe with the lowest number, else, when none is
// active, the recipe with the highest number. Components are read whatever their quantities;
// the callers decide what they accept. A failed read raises.
Recipe ChosenRecipe(Session& session, int tovarNumber, int recipeNumber);

// The products being made one inside the other while components are worked out: a recipe that
// contains its own product, directly or through the recipes of its components, would otherwise
// be followed without end.
class RecipeChain {
public:
    bool contains(int tovarNumber) const { return m_path.contains(tovarNumber); }

    // The product is being made for as long as the scope lives.
    class Scope {
    public:
        Scope(RecipeChain& chain, int tovarNumber) : m_chain(chain) { m_chain.m_path.push_back(tovarNumber); }
        ~Scope() { m_chain.m_path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RecipeChain& m_chain;
    };

private:
    QList<int> m_path;
};

} // namespace orv
