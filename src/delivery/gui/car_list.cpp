/*
 * Builds the car grid on the base class's in-grid list and adds what is particular to cars:
 * translated captions, correction of the weights and deletion. The base constructor receives the
 * query and the column fields with their widths, so the columns exist when the body sets captions
 * and connects the grid's signals. The Delete key and an outside call of DeleteRow() end in the
 * same deletion.
 */
#include "delivery/gui/car_list.h"

#include "delivery/delivery_lists.h"
#include "delivery/cars.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"

#include <utility>

namespace orv {

namespace {

const QString kForm = QStringLiteral("car_list");

} // namespace

CarList::CarList(Context& ctx, QWidget* parent)
    : InGridList(ctx,
                 {kForm,
                  TranslateWord(ctx, QStringLiteral("Car List"), kForm),
                  QStringLiteral("list_car"),
                  carListSql(),
                  {{QStringLiteral("car_number"), 11},
                   {QStringLiteral("reg_number"), 20},
                   {QStringLiteral("model"), 30},
                   {QStringLiteral("tara"), 12},
                   {QStringLiteral("netto"), 12}},
                  1,
                  true},
                 parent)
{
    // A field without a column in the grid is skipped, so this list may name more fields than the
    // grid shows.
    for (const auto& [field, caption] : {std::pair{"car_number", "car_number"}, {"reg_number", "Registration Number"}, {"model", "Mark"},
                                         {"tara", "Tare Weight"}, {"netto", "Net Weight"}})
        if (GridColumn* column = grid()->columnByField(QLatin1String(field)))
            column->setCaption(TranslateWord(ctx, QLatin1String(caption), kForm));
    // The weights are corrected before the row is written, so none is ever stored below 0.
    connect(grid(), &DataGrid::beforeUpdate, this, [this](bool&) {
        guarded(m_ctx, QStringLiteral("list_car_BeforeUpdate"), [&] {
            // Both corrected values go back into the current row, so the write that follows picks
            // them up.
            for (const QString& field : {QStringLiteral("tara"), QStringLiteral("netto")})
                rows()->setValue(field, storedCarWeight(rows()->value(field)));
        });
    });
    connect(grid(), &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            DeleteRow();
    });
}

void CarList::DeleteRow()
{
    // The base class supplies the keys of the selected rows; this lambda only carries out the
    // deletion.
    deleteSelectedRows([&](const QList<int>& keys) { deleteCars(m_ctx, keys); });
}

} // namespace orv
