/*
 * Builds the columns of the catalogue's two goods grids from caption and field tables, then adds
 * the behaviour that has to wait for the window's translation. addGoodsColumns comes first: it
 * appends the shared table and then the one belonging to the grid's kind, so table order is the
 * order in which columns are added. finishGoodsColumns works on those columns afterwards and
 * installs a style callback that holds the grid by reference, so the callback must not outlive the
 * grid.
 */
#include "catalog/gui/goods_columns.h"

#include "db/best_effort.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_input.h"

namespace orv {

namespace {

struct GoodsColumn {
    const char* caption;
    const char* field;
};

constexpr GoodsColumn kShared[] = {
    {"tovar_number", "tovar_number"},
    {"kat_name", "e_kat_name"},
    {"Articul", "articul"},
    {"tovar_name", "tovar_name"},
    {"izmer_name", "izmer_name"},
    {"tara", "tara"},
    {"tovar_type", "tovar_type"},
    {"cena_rozn_sprav", "cena_rozn_sprav"},
    {"cena_rozn_sprav_dol", "cena_rozn_sprav_dol"},
    {"cena_rozn2", "cena_rozn2"},
    {"cena_rozn2_dol", "cena_rozn2_dol"},
    {"cena_rozn3", "cena_rozn3"},
    {"cena_rozn3_dol", "cena_rozn3_dol"},
    {"cena_rozn4", "cena_rozn4"},
    {"cena_rozn4_dol", "cena_rozn4_dol"},
    {"cena_rozn5", "cena_rozn5"},
    {"cena_rozn5_dol", "cena_rozn5_dol"},
    {"tov_closed", "tov_closed"},
    {"Weight", "ves"},
    {"Volume", "objem"},
    {"kol_in_pak", "kol_in_pak"},
};

constexpr GoodsColumn kSelectorOwn[] = {
    {"Default Quantity", "kol_default"},
    {"kol", "sum_kol"},
    {"Produced by", "produced_by"},
};

constexpr GoodsColumn kGoodsListOwn[] = {
    {"Certificate No.", "certificate"},
    {"Certificate Date", "cert_end_date"},
    {"Produced by", "produced_by"},
    {"UKTZED", "UKTZED_code"},
};

// The comparison is case-sensitive, so the names must match the spelling of the field side of
// kShared.
bool isFlag(const QString& field)
{
    return field == QLatin1String("tara") || field == QLatin1String("tov_closed");
}

// The array's size is deduced from the argument, so a table can grow without a count to keep in
// step.
template <size_t N>
void add(DataGrid& grid, const GoodsColumn (&columns)[N])
{
    for (const GoodsColumn& c : columns) {
        const QString field = QLatin1String(c.field);
        GridColumn* column = grid.addColumn(field, QLatin1String(c.caption));
        // The flag test comes first, then the price prefix: "cena_rozn2_dol" starts with
        // "cena_rozn" and gets the number format, while "ves" meets neither test and keeps the
        // grid's default display.
        if (isFlag(field))
            column->setCheckBox(true);
        else if (field.startsWith(QLatin1String("cena_rozn")))
            column->setNumberFormat(QStringLiteral("Standard"));
    }
}

} // namespace

void addGoodsColumns(DataGrid& grid, GoodsGrid kind)
{
    add(grid, kShared);
    if (kind == GoodsGrid::Selector)
        add(grid, kSelectorOwn);
    else
        add(grid, kGoodsListOwn);
}

void finishGoodsColumns(Context& ctx, DataGrid& grid)
{
    AddTovarTypeToGrid(ctx, grid);
    grid.setCellStyleCallback([&grid](int row, int column, CellStyle& style) {
        // Display-only: a row whose style cannot be read keeps the grid's.
        BestEffort([&] {
            // Matched by data field, not by position, so the style follows the name column if the
            // table is rearranged.
            if (grid.column(column)->dataField().compare(QLatin1String("tovar_name"), Qt::CaseInsensitive) == 0)
                TovarRowStyle(grid, row, style);
        });
    });
}

} // namespace orv
