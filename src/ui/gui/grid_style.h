#pragma once
#include <QPixmap>

namespace orv {

class Context;
struct GridControl;

// Gives a grid, drop-down or combo the look of the workstation parameters: heading lines and
// fonts, cell fonts, alternating rows in a tint of the highlight colour, row lines by grid kind,
// empty rows, the scheme's heading and footer pictures, the number format of the workstation
// for standard and plain decimal columns, the goods names' own style, Enter's direction in
// editor grids and a row height from the cell font. Raises (naming GridInit) at the first
// step that fails; the steps before it stay done.
void GridInit(Context& ctx, const GridControl& control);

// The scheme's heading picture (HeaderPicturePath); null when none is set. Raises when the file
// set cannot be read.
QPixmap HeadingPicture(Context& ctx);

} // namespace orv
