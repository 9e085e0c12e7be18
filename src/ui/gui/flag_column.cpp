/*
 * Shows flags 1 to 3 with one and the same mark, so the colour chosen here is what tells them
 * apart.
 */
#include "ui/gui/flag_column.h"

#include "platform/grid/grid_column.h"
#include "ui/gui/palette_colors.h"

namespace orv {

namespace {

const QString kFlagMark = QStringLiteral("\u2691");

} // namespace

void showDocumentFlags(GridColumn& column)
{
    column.setValueItems({{0, QString()}, {1, kFlagMark}, {2, kFlagMark}, {3, kFlagMark}});
    column.setTranslateValueItems(true);
    column.setFetchStyle(true);
}

QColor documentFlagColor(const QVariant& flag, const QPalette& palette)
{
    const PaletteColors system(palette);
    // A Null or non-numeric flag converts to 0 and gets the invalid colour of the default branch.
    switch (flag.toInt()) {
    case 1: return toQColor(LikeGreen(system));
    case 2: return toQColor(LikeYellow(system));
    case 3: return toQColor(LikeRed(system));
    default: return {};
    }
}

} // namespace orv
