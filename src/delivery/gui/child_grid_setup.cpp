/*
 * Creates and configures the grids and drop-down lists that the delivery pages and cards share, so
 * that they behave alike wherever they stand. Each maker returns a widget owned by the parent it
 * is given; the recordset is attached by the caller afterwards. selectedNumbers then turns a
 * grid's selection back into record numbers for the delete operations.
 */
#include "delivery/gui/child_grid_setup.h"

#include "db/best_effort.h"
#include "db/value.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "workstation/context.h"

namespace orv {

DataGrid* makeChildRowsGrid(Context& ctx, QWidget* parent, const QString& name)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    grid->setAllowUpdate(true);
    grid->setAllowAddNew(true);
    grid->setAllowDelete(false);
    grid->setMultiSelect(MultiSelect::Simple);
    // The handler outlives this call: it keeps a copy of the name but only a reference to the
    // context, so the context must outlive the grid.
    grid->setErrorHandler([&ctx, name](const std::exception& e) { ReportError(ctx, name + QStringLiteral("_Error"), -1, e); });
    return grid;
}

DataGrid* makeWaybillGrid(QWidget* parent, const QString& name, const QList<WaybillColumn>& columns, const std::function<QString(const char*)>& word,
                          std::function<void()> deleteChosen)
{
    auto* grid = new DataGrid(parent);
    grid->setObjectName(name);
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    grid->setMultiSelect(MultiSelect::Extended);
    grid->setColumnFooters(true);
    for (const WaybillColumn& c : columns) {
        GridColumn* column = grid->addColumn(QLatin1String(c.field), word(c.caption));
        if (c.money)
            column->setNumberFormat(QStringLiteral("Standard"));
        if (QLatin1String(c.field) == QLatin1String("utv"))
            column->setCheckBox(true);
    }
    grid->setFetchRowStyle(true);
    grid->setRowStyleCallback([grid](int row, CellStyle& style) {
        // Display-only: an unapproved row in bold.
        BestEffort([&] {
            // A null flag counts as 0, so such a row is bold as well.
            if (NzValue(grid->fieldValue(row, QStringLiteral("utv")), 0).toInt() == 0)
                style.font.setBold(true);
        });
    });
    // With the grid as context object, the connection ends when the grid is destroyed, and the
    // moved-in callback goes with it.
    QObject::connect(grid, &DataGrid::keyUp, grid, [deleteChosen = std::move(deleteChosen)](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteChosen();
    });
    return grid;
}

QList<int> selectedNumbers(const DataGrid& grid, const Recordset& rows, const QString& field)
{
    QList<int> out;
    // Bookmarks are followed on a clone, which leaves the current row of `rows` where it is.
    RecordsetPtr clone = rows.clone();
    for (const DataGrid::Bookmark b : grid.selBookmarks()) {
        clone->setBookmark(b);
        // A null number comes out as 0 and stays in the list.
        out << NzValue(clone->value(field), 0).toInt();
    }
    return out;
}

DataDropDown* makeListDropDown(QWidget* parent, const QString& name, const QString& valueField, const QList<QPair<QString, QString>>& shown)
{
    auto* drop = new DataDropDown(parent);
    drop->setObjectName(name);
    drop->setListField(valueField);
    for (const auto& [field, caption] : shown)
        drop->grid()->addColumn(field, caption);
    return drop;
}

} // namespace orv
