#pragma once
#include <QString>
#include <QVariantList>

namespace orv {

class Context;

// Whose batches the stock register lists: the department (0 for none), else the department
// group (0 for none), the category the goods themselves are in (0 for any; its sub-categories are
// not included), always only at departments the user has a rights row for; batches of zero
// quantity only when asked.
struct RegisterScope {
    int point = 0;
    int group = 0;
    int category = 0;
    int user = 0;
    bool withZero = false;
};

// The register's statement with its bound values: one row per batch, reestr_number first, with
// the department as my_point, the supplier as client_name, the category's path and a blank as
// e_kat_name, the goods item's look and the batch's reserved quantity. The rows come unordered:
// the grid sorts them.
struct RegisterQuery {
    QString sql;
    QVariantList params;

    // The number of batches the statement lists, as ree_count.
    QString countSql() const;
};

RegisterQuery buildRegisterQuery(const RegisterScope& scope);

// The stock picker's statement: the register's columns and the goods item's price levels. A
// name filter (as typed, blanks counted) is looked for anywhere in the goods name or the
// article, its "%", "_" and "\" matching themselves; with it a category takes in the
// categories below it (by their stored paths), without it only itself. Raises when the
// category's path cannot be read.
RegisterQuery buildPickerQuery(Context& ctx, const RegisterScope& scope, const QString& nameFilter);

} // namespace orv
