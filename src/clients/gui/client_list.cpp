/*
 * Builds the client list window by describing its query, columns and commands as data and leaving
 * the window's work to the CardList base. Row drawing comes in through the two style overrides: a
 * row is first judged closed or by its balance, and the day-limit cell can then be blanked. The
 * row colours live in a class of their own because the client selector paints its rows by the same
 * rule. A right click on the grid opens the client context menu.
 */
#include "clients/gui/client_list.h"

#include "clients/client_deletion.h"
#include "clients/client_queries.h"
#include "windowkit/gui/ribbon_builders.h"
#include "db/value.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/palette_colors.h"
#include "workstation/context.h"

#include <QCursor>

namespace orv {

namespace {

CardList::Design clientListDesign()
{
    using C = CardList::Column;
    const QString standard = QStringLiteral("Standard");
    CardList::Design d;
    d.windowName = QStringLiteral("cli_list");
    d.caption = QStringLiteral("Client List");
    d.gridName = QStringLiteral("list_client");
    d.keyField = QStringLiteral("point_number");
    d.query = clientListQuery;
    // Order matters here: the constructor reaches the role column by its index 11, and
    // defaultSortColumn 1 means name_point. A column inserted before either one shifts these
    // numbers.
    d.columns = {C{QStringLiteral("point_number"), QStringLiteral("point_number")},
                 C{QStringLiteral("name_point"), QStringLiteral("Client Name")},
                 C{QStringLiteral("cli_group_name"), QStringLiteral("cli_group_name")},
                 C{QStringLiteral("address"), QStringLiteral("address")},
                 C{QStringLiteral("contact_person"), QStringLiteral("Contact Person")},
                 C{QStringLiteral("telefon"), QStringLiteral("telefon")},
                 C{QStringLiteral("email"), QStringLiteral("email")},
                 C{QStringLiteral("saldo"), QStringLiteral("saldo"), standard},
                 C{QStringLiteral("saldo_u_e"), QStringLiteral("saldo_u_e"), standard},
                 C{QStringLiteral("DayZad"), QStringLiteral("DayZad")},
                 C{QStringLiteral("closed"), QStringLiteral("closed"), {}, true},
                 C{QStringLiteral("special"), QStringLiteral("Special Info")},
                 C{QStringLiteral("licence_number"), QStringLiteral("Licence No.")},
                 C{QStringLiteral("licence_end_date"), QStringLiteral("Licence End Date")},
                 C{QStringLiteral("point_comment"), QStringLiteral("Comment")},
                 C{QStringLiteral("card_number"), QStringLiteral("Discount Card Number")},
                 C{QStringLiteral("contract_start_date"), QStringLiteral("Contract Start Date")},
                 C{QStringLiteral("contract_end_date"), QStringLiteral("Contract End Date")}};
    d.defaultSortColumn = 1;
    d.publish = [](Context& c, int key) { c.state().setActiveClientNumber(key); };
    d.newCommand = Cmd::NewClient;
    d.extraButtons = {{QStringLiteral("btnSettlement"), QStringLiteral("Settlement"), Cmd::ClientSettlements}};
    d.deleteOne = [](Context& ctx, int key) { DeleteContractor(ctx, key); };
    return d;
}

// Null counts as off and any non-zero number as on, so flags stored as 1 or as -1 both read as
// set.
bool flagOn(const QVariant& v) { return NzValue(v, 0).toDouble() != 0; }

} // namespace

ClientRowColours::ClientRowColours(const QPalette& palette)
{
    // The colours are worked out once from the palette given here, so a later palette change does
    // not reach them. The closed colour is fixed; the other two are derived against the window
    // text colour.
    const PaletteColors system(palette);
    m_closed = QColor(88, 126, 184);
    m_positive = toQColor(LikeColor(system, winRgb(0, 0, 255), int(SysColorIndex::WindowText)));
    m_negative = toQColor(LikeColor(system, winRgb(255, 0, 0), int(SysColorIndex::WindowText)));
}

void ClientRowColours::apply(const DataGrid& grid, int row, CellStyle& style) const
{
    // Closed wins over the balance: a closed client with a saldo of -50 gets the closed colour and
    // no bold.
    if (flagOn(grid.fieldValue(row, QStringLiteral("closed")))) {
        style.foreColor = m_closed;
        return;
    }
    const double saldo = NzValue(grid.fieldValue(row, QStringLiteral("saldo")), 0).toDouble();
    // A null balance was turned into 0 above, so it keeps the default look just as a settled one
    // does.
    if (saldo == 0)
        return;
    style.foreColor = saldo > 0 ? m_positive : m_negative;
    style.font.setBold(true);
}

ClientList::ClientList(Context& ctx, WindowShell& shell, QWidget* parent)
    : CardList(ctx, clientListDesign(), shell, parent), m_colours(palette())
{
    // Index 11 is the "special" column of the design above. Its values combine as a sum, 1 for
    // driver plus 2 for agent giving 3 for both, and 0 shows as blank.
    if (GridColumn* special = grid()->column(11)) {
        special->addValueItem(0, QString());
        special->addValueItem(1, QStringLiteral("Driver"));
        special->addValueItem(2, QStringLiteral("Commercial Agent"));
        special->addValueItem(3, QStringLiteral("Driver, Commercial Agent"));
        special->setTranslateValueItems(true);
    }
    connect(grid(), &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint&) {
        if (pressed != Qt::RightButton)
            return;
        guarded(m_ctx, QStringLiteral("list_client_MouseUp"), [&] {
            MenuCompiler::BuildArgs args;
            args.grid = grid();
            // The menu opens at the global cursor position, so the point passed by the grid is
            // left unused.
            m_shell.popup(QStringLiteral("ClientContext"), MenuCompiler::CreateClientContext, args, QCursor::pos());
        });
    });
}

void ClientList::styleRow(int row, CellStyle& style) { m_colours.apply(*grid(), row, style); }

// Hides the value by painting it in the cell's own background, or the palette's base colour when
// none is set; the value itself stays in the row. DayZadOn is not a shown column, so the list
// query has to supply it. A null there hides the limit too.
void ClientList::styleCell(int row, const QString& field, CellStyle& style)
{
    // The day limit is not seen where it is not in force.
    if (field.compare(QLatin1String("DayZad"), Qt::CaseInsensitive) == 0 && !flagOn(grid()->fieldValue(row, QStringLiteral("DayZadOn"))))
        style.foreColor = style.backColor.isValid() ? style.backColor : palette().color(QPalette::Base);
}

} // namespace orv
