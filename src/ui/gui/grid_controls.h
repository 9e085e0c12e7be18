#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace orv {

class DataCombo;
class DataDropDown;
class DataGrid;

// The three kinds of grid a window holds; they are styled and laid out alike, each by its own
// rules.
enum class GridKind { Grid, DropDown, Combo };

// A grid of a window: the control, its list grid (the control itself for a data grid) and its
// kind.
struct GridControl {
    QWidget* control = nullptr;
    DataGrid* grid = nullptr;
    GridKind kind = GridKind::Grid;
    QString name() const;
};

GridControl gridControl(DataGrid& grid);
GridControl gridControl(DataDropDown& dropDown);
GridControl gridControl(DataCombo& combo);
// The grid controls of a window, in its control order (the lists inside drop-downs and combos
// count with their control).
QList<GridControl> gridControlsOf(QWidget* window);

// Twips (1/1440 inch) per pixel of the widget's screen.
double twipsPerPixel(const QWidget* widget);
int toTwips(const QWidget* widget, double pixels);
int toPixels(const QWidget* widget, double twips);

} // namespace orv
