#pragma once

namespace orv {

// The kinds of goods card, as the column tovar.tovar_type stores them. The numbers are stored
// data: never renumber.
enum class GoodsType : int {
    Goods = 0,        // a goods item, also an ingredient of recipes
    Production = 1,   // made by production acts from its recipe
    Job = 2,          // work done: it moves no stock
};

// The stored code of a kind, for SQL parameters and comparisons with a stored value.
constexpr int code(GoodsType type) { return static_cast<int>(type); }

} // namespace orv
