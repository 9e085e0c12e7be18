#pragma once
#include <QString>

#include "db/statement.h"

namespace orv {

class Context;

// The goods catalogue's list queries. Their text is the named SQL "TovarListQuery" (one row per
// goods item, tovar_number first); the goods windows complete it with their condition. What a
// user typed always travels as a bound value, never as SQL text.

// What the goods item selector narrows its list by: the category chosen in its tree (0 for the
// root), the name filter as typed, and whether only production items may be chosen (the lines
// of a production act).
struct SelectorFilter {
    int category = 0;
    QString text;
    bool productionOnly = false;
};

// The selector's where clause (" where ...", or "" for every item). A filter text (not trimmed:
// blanks count) is looked for anywhere in the name or the article, its "%", "_" and "\"
// matching themselves; with a category chosen, only in that category and the categories below
// it (by their stored paths). Without a filter text a chosen category lists its own items only.
// The production switch adds tovar_type 1. Raises when the category's path cannot be read.
SqlStatement selectorWhere(Context& ctx, const SelectorFilter& filter);

// The selector's list: the catalogue with each item's stock rest as sum_kol (the sum of its
// batches at the department, at every department for 0 or less; Null when that sum is 0 or the
// item has no batch), narrowed by the where clause. Raises when TovarListQuery is missing.
SqlStatement selectorList(Context& ctx, int pointNumber, const SqlStatement& where);
// The number of rows of a list, in column tovar_count.
SqlStatement rowCountOf(const SqlStatement& list);

// The goods list's rows: every item (category 0) or the items directly in the category.
SqlStatement goodsListQuery(Context& ctx, int category);

} // namespace orv
