/*
 * Wraps data grids, drop-downs and combos as one GridControl so that callers treat them alike, and
 * converts between pixels and twips by the widget's horizontal resolution. gridControlsOf walks
 * the whole widget tree and builds its entries through the gridControl overloads.
 */
#include "ui/gui/grid_controls.h"

#include "platform/grid/data_combo.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"

#include <cmath>

namespace orv {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

QString GridControl::name() const
{
    return control ? control->objectName() : QString();
}

GridControl gridControl(DataGrid& grid)
{
    return {&grid, &grid, GridKind::Grid};
}

GridControl gridControl(DataDropDown& dropDown)
{
    return {&dropDown, dropDown.grid(), GridKind::DropDown};
}

GridControl gridControl(DataCombo& combo)
{
    return {&combo, combo.grid(), GridKind::Combo};
}

QList<GridControl> gridControlsOf(QWidget* window)
{
    QList<GridControl> out;
    if (!window)
        return out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Combos are tested first, and a list or grid directly inside an entry already counted is
        // skipped, so one control gives one entry.
        if (auto* combo = qobject_cast<DataCombo*>(w))
            out << gridControl(*combo);
        else if (auto* list = qobject_cast<DataDropDown*>(w); list && !qobject_cast<DataCombo*>(list->parentWidget()))
            out << gridControl(*list);
        else if (auto* grid = qobject_cast<DataGrid*>(w); grid && !qobject_cast<DataDropDown*>(grid->parentWidget()))
            out << gridControl(*grid);
    }
    return out;
}

double twipsPerPixel(const QWidget* widget)
{
    // Without a widget or a usable resolution, 96 dpi is assumed: 1440 / 96 = 15 twips per pixel.
    const int dpi = widget ? widget->logicalDpiX() : 0;
    return kTwipsPerInch / (dpi > 0 ? dpi : 96);
}

int toTwips(const QWidget* widget, double pixels)
{
    return int(std::nearbyint(pixels * twipsPerPixel(widget)));
}

int toPixels(const QWidget* widget, double twips)
{
    return int(std::nearbyint(twips / twipsPerPixel(widget)));
}

} // namespace orv
