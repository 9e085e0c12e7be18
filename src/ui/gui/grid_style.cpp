/*
 * Gives a grid its look from the workstation context, the system palette and the grid's kind.
 * GridInit applies what the kinds share, then branches: a plain grid is styled further by whether
 * it is an editor, while drop-downs and combos share one branch. styleColumns goes over the
 * columns the grid has at that moment, so they must exist before the call. Fonts are set before
 * the row height, which builds on the font's row height. A picture path that is set but cannot be
 * read raises an error and ends the styling there.
 */
#include "ui/gui/grid_style.h"

#include "db/error.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "ui/grid_look.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "workstation/context.h"

#include <QPixmap>

namespace orv {

namespace {

constexpr int kEvenRowLightness = 230;
constexpr double kRowHeightExtraTwips = 30;
constexpr char kGoodsNameField[] = "tovar_name";
constexpr char kStandardFormat[] = "Standard";

QFont withStored(QFont font, const StoredFont& stored)
{
    if (!stored.name.isEmpty())
        font.setFamily(stored.name);
    // Bold, italic and size are optional: a stored false turns bold off, while an absent value
    // keeps what the font had.
    if (stored.bold)
        font.setBold(*stored.bold);
    if (stored.italic)
        font.setItalic(*stored.italic);
    if (stored.size)
        font.setPointSizeF(*stored.size);
    return font;
}

QPixmap pictureAt(const QString& path)
{
    QPixmap picture;
    // QPixmap::load reports failure only through its result, so it is turned into an error that
    // names the path.
    if (!picture.load(path))
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("The grid picture %1 cannot be read.").arg(path));
    return picture;
}

// A standard or plain decimal format takes the workstation's; a percentage keeps its own.
bool takesWorkstationFormat(const QString& format)
{
    // "standard" and "0.00" match; "0.00%" does not, nor does "#,##0.00", which lacks the "0."
    // start.
    return format.compare(QLatin1String(kStandardFormat), Qt::CaseInsensitive) == 0 ||
           (format.startsWith(QLatin1String("0.")) && !format.endsWith(QLatin1Char('%')));
}

void styleColumns(DataGrid& grid, const GridLook& look, const QString& numberFormat, bool dividers, const QColor& highlight)
{
    for (int c = 0; c < grid.columnCount(); ++c) {
        GridColumn* column = grid.column(c);
        column->setButtonHeader(true);
        // Off for combos, whose column dividers keep the style they had.
        if (dividers) {
            column->setDividerStyle(DividerStyle::CustomColor);
            column->setDividerColor(highlight);
        }
        // The goods column is recognised by its data field, in any letter case, wherever it stands
        // in the grid.
        if (column->dataField().compare(QLatin1String(kGoodsNameField), Qt::CaseInsensitive) == 0)
            column->setFetchStyle(look.goodsFetchStyle);
        if (takesWorkstationFormat(column->numberFormat()) && !numberFormat.isEmpty())
            column->setNumberFormat(numberFormat);
    }
}

} // namespace

void GridInit(Context& ctx, const GridControl& control)
{
    inProcedure("GridInit", [&] {
        DataGrid& grid = *control.grid;
        const PaletteColors system(grid.palette());
        const QColor highlight = toQColor(system.sysColor(int(SysColorIndex::Highlight)));
        const GridLook look = readGridLook(ctx);
        if (control.kind != GridKind::Combo)
            grid.setFrameShape(QFrame::NoFrame);
        grid.setDeadAreaColor(toQColor(system.sysColor(int(SysColorIndex::AppWorkspace))));
        // A null pixmap means that no path is set, and the heading background is then left alone.
        if (const QPixmap heading = HeadingPicture(ctx); !heading.isNull())
            grid.setHeadingBackground(heading);
        if (!ctx.gridPictures().FooterPicturePath.isEmpty())
            grid.setFooterBackground(pictureAt(ctx.gridPictures().FooterPicturePath));
        grid.setHeadLines(look.headLines);
        grid.setEvenRowColor(toQColor(EvenRowColor(system, kEvenRowLightness)));
        grid.setHeadingFont(withStored(grid.headingFont(), look.headFont));
        grid.setAlternatingRowStyle(look.alternatingRows);
        grid.setFont(withStored(grid.font(), look.cellFont));
        const QString numberFormat = ctx.newValueFormat();

        // The whole && condition is tested before the ?, so editorRowLines counts only for editor
        // grids of kind Grid; list grids, drop-downs and combos take listRowLines.
        const bool lines = control.kind == GridKind::Grid && grid.isEditorGrid() ? look.editorRowLines : look.listRowLines;
        switch (control.kind) {
        case GridKind::Grid:
            styleColumns(grid, look, numberFormat, true, highlight);
            grid.setExpandColor(toQColor(LikeCyan(system)));
            grid.setFooterFont(withStored(grid.footerFont(), look.headFont));
            grid.setSelectedFont(withStored(grid.selectedFont(), look.cellFont));
            grid.setTabMovesBetweenColumns(true);
            grid.setFetchRowStyle(true);
            if (grid.isEditorGrid()) {
                grid.setRowDividerStyle(lines ? DividerStyle::LightGrayLine : DividerStyle::None);
                // An editor grid ignores the emptyRows setting. When it is not stored, a list grid
                // shows empty rows, while a drop-down or combo does not.
                grid.setEmptyRows(false);
                grid.setDirectionAfterEnter(look.enterMovesToNextColumn ? EnterDirection::NextColumn : EnterDirection::NextRow);
            } else {
                grid.setRowDividerStyle(lines ? DividerStyle::CustomColor : DividerStyle::None);
                grid.setEmptyRows(look.emptyRows.value_or(true));
            }
            break;
        case GridKind::DropDown:
        case GridKind::Combo:
            styleColumns(grid, look, numberFormat, control.kind == GridKind::DropDown, highlight);
            grid.setFetchRowStyle(true);
            grid.setSelectedFont(withStored(grid.selectedFont(), look.cellFont));
            grid.setRowDividerStyle(lines ? DividerStyle::CustomColor : DividerStyle::None);
            if (lines)
                grid.setRowDividerColor(highlight);
            grid.setEmptyRows(look.emptyRows.value_or(false));
            // The cast gives null for a control that is not a DataCombo, so the edit font is set
            // only where there is one.
            if (auto* combo = qobject_cast<DataCombo*>(control.control))
                combo->setEditFont(withStored(combo->editFont(), look.cellFont));
            break;
        }
        grid.setRowHeight(0);
        // The extra is given in twips, 1440 to the inch, so that it follows the screen's
        // resolution: 30 twips are 2 pixels at 96 dpi.
        grid.setRowHeight(grid.fontRowHeight() + toPixels(&grid, kRowHeightExtraTwips));
    });
}

QPixmap HeadingPicture(Context& ctx)
{
    // An unset path gives a null pixmap rather than an error, so a caller has to check isNull()
    // before using the result.
    return ctx.gridPictures().HeaderPicturePath.isEmpty() ? QPixmap() : pictureAt(ctx.gridPictures().HeaderPicturePath);
}

} // namespace orv
