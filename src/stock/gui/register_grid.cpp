/*
 * Defines the look that the stock register and the stock picker share. addRegisterColumns() sets
 * up the columns once from a table, and the grid's style callbacks and tooltip handler then call
 * the other functions per row or cell. These find columns by field name and not by position, so
 * the table can be reordered without touching them. Failures in styling and tips are kept inside
 * BestEffort, because they affect only the display.
 */
#include "stock/gui/register_grid.h"

#include "common/settings/batch_attributes.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "stock/register_rows.h"
#include "ui/gui/grid_input.h"
#include "workstation/context.h"
#include "db/best_effort.h"

namespace orv {

namespace {

// How addRegisterColumns() sets up a column. Hidden columns stay in the grid because their values
// are still read, as batchOfRow() does with reestr_number; Number and Standard differ only in the
// number format.
enum class Shown { Plain, Hidden, Number, Standard, YesNo };

struct ColumnRow {
    const char* field;
    const char* caption;
    Shown shown;
};

// Columns are added in this order. The first text is the data field that the lookups use, the
// second the caption before any translation. Changing a field name here also means changing the
// places that compare or read it, such as "tovar_name", "comment" and "kol_rezerv".
constexpr ColumnRow kColumns[] = {
    {"reestr_number", "reestr_number", Shown::Hidden},
    {"my_point", "my_point", Shown::Plain},
    {"e_kat_name", "kat_name", Shown::Plain},
    {"tovar_name", "tovar_name", Shown::Plain},
    {"articul", "Articul", Shown::Plain},
    {"izmer_name", "izmer_name", Shown::Plain},
    {"client_name", "client_name", Shown::Plain},
    {"kol", "kol", Shown::Number},
    {"tovar_type", "tovar_type", Shown::Plain},
    {"tara", "tara", Shown::YesNo},
    {"cena_rozn", "cena_rozn", Shown::Standard},
    {"cena_dol", "cena_dol", Shown::Standard},
    {"comment", "comment", Shown::Plain},
    {"point_number", "point_number", Shown::Hidden},
    {"kol_min", "kol_min", Shown::Plain},
    {"kol_rezerv", "kol_rezerv", Shown::Plain},
    {"produced_by", "Produced by", Shown::Plain},
};

constexpr int kReserveAttributes = 8;
constexpr int kPriceLevels = 5;

// Field names are compared without regard to case, so "Tovar_Name" matches "tovar_name".
bool sameField(const QString& field, const char* name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// Display-only steps (BestEffort): the look of the register's columns.
void addRegisterColumns(Context& ctx, DataGrid& grid, bool priceLevels)
{
    RezOn1_8 attributes;
    // If the settings cannot be read, the columns are still built, from the attributes object as
    // it was constructed.
    BestEffort([&] { attributes = GetRezOn1_8(ctx); });
    for (const ColumnRow& row : kColumns) {
        GridColumn* c = grid.addColumn(QString::fromLatin1(row.field), QString::fromLatin1(row.caption));
        c->setLocked(true);
        switch (row.shown) {
        case Shown::Hidden: c->setVisible(false); break;
        case Shown::Number: c->setNumberFormat(QStringLiteral("General Number")); break;
        case Shown::Standard: c->setNumberFormat(QStringLiteral("Standard")); break;
        case Shown::YesNo:
            c->showYesNo();
            break;
        case Shown::Plain: break;
        }
        // Marks the name column as one with styles of its own per cell; styleRegisterCell() acts
        // on this same field.
        if (sameField(c->dataField(), "tovar_name"))
            c->setFetchStyle(true);
        // The reserve attributes stand after the comment.
        if (sameField(c->dataField(), "comment")) {
            // Adds rezerv1 to rezerv8, each captioned with its name from the settings or, when
            // that is empty, with its field name. Switched-off attributes are added too but
            // hidden, so the number of columns does not depend on the settings.
            for (int n = 1; n <= kReserveAttributes; ++n) {
                const QString field = QStringLiteral("rezerv%1").arg(n);
                const QString name = attributes.rezName(n);
                GridColumn* r = grid.addColumn(field, name.isEmpty() ? field : name);
                r->setLocked(true);
                r->setVisible(attributes.rezOn(n));
            }
        }
    }
    if (!priceLevels)
        return;
    // The price columns are captioned with their field names: the window's translation gives
    // them the price level names (and the second currency's sign).
    for (int level = 1; level <= kPriceLevels; ++level) {
        // Level 1 has a field name of its own: it gives cena_rozn_sprav and cena_rozn_sprav_dol,
        // while level 2 gives cena_rozn2 and cena_rozn2_dol. Five levels with two currencies make
        // ten columns.
        const QString field = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
        for (const QString& f : {field, field + QStringLiteral("_dol")}) {
            GridColumn* c = grid.addColumn(f, f);
            c->setLocked(true);
            c->setNumberFormat(QStringLiteral("Standard"));
        }
    }
}

// A null key gives 0, so callers can treat 0 as "no batch" without looking at the field
// themselves.
int batchOfRow(const DataGrid& grid, int row)
{
    const QVariant key = grid.fieldValue(row, QStringLiteral("reestr_number"));
    return key.isNull() ? 0 : key.toInt();
}

void styleRegisterRow(const DataGrid& grid, int row, CellStyle& style)
{
    BestEffort([&] {
        // Only the text colour is touched, and a plain quantity leaves the style as the grid
        // passed it in.
        switch (quantityLook(grid.fieldValue(row, QStringLiteral("kol")))) {
        case QuantityLook::Empty: style.foreColor = kEmptyColour; break;
        case QuantityLook::Negative: style.foreColor = kNegativeColour; break;
        case QuantityLook::Plain: break;
        }
    });
}

void styleRegisterCell(const DataGrid& grid, int row, int column, CellStyle& style)
{
    BestEffort([&] {
        // Called for cells of other columns too, so the field is checked first and those cells are
        // left alone.
        if (sameField(grid.column(column)->dataField(), "tovar_name"))
            TovarRowStyle(grid, row, style);
    });
}

QString registerCellTip(Context& ctx, const DataGrid& grid, int row, int column)
{
    QString tip;
    BestEffort([&] {
        // The mouse may be over empty space, where the row or column lies outside the grid; the
        // tip then stays empty.
        if (row < 0 || row >= grid.recordRowCount() || column < 0 || column >= grid.columnCount())
            return;
        const QString field = grid.column(column)->dataField();
        if (sameField(field, "kol_rezerv")) {
            const QVariant reserved = grid.fieldValue(row, field);
            // The reservations are looked up only when the row itself shows a reserved quantity
            // above 0, which spares the lookup for all other rows.
            if (!reserved.isNull() && reserved.toDouble() > 0)
                tip = reservationTip(ctx, batchOfRow(grid, row));
        } else if (sameField(field, "tovar_name")) {
            tip = grid.fieldValue(row, field).toString();
        }
    });
    return tip;
}

} // namespace orv
