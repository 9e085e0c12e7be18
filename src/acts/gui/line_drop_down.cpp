/*
 * Keeps a line column's drop-down list filled and ordered. Opening the list runs the caller's
 * fill, which reads rows in the order sort() gives and hands them back through show(), where they
 * stay until the next fill or release(). A heading click or a preset changes m_sort, and that text
 * carries the order from one set of rows to the next.
 */
#include "acts/gui/line_drop_down.h"

#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/grid_columns.h"
#include "ui/sort_text.h"
#include "waybill/outgoing_line_edits.h"
#include "waybill/outgoing_lines.h"
#include "workstation/context.h"

namespace orv {

LineDropDown::LineDropDown(Context& ctx, QWidget* parent, const QString& windowName, const char* name, const char* listField,
                           std::span<const Column> columns, std::function<void()> fill, FirstColumn first)
    : m_ctx(ctx), m_list(new DataDropDown(parent)), m_first(first)
{
    const QString listName = QLatin1String(name);
    m_list->setObjectName(listName);
    m_list->setListField(QLatin1String(listField));
    for (const Column& c : columns) {
        GridColumn* column = m_list->grid()->addColumn(QLatin1String(c.field), TranslateWord(ctx, QLatin1String(c.caption), windowName, listName));
        if (c.standard)
            column->setNumberFormat(QStringLiteral("Standard"));
    }
    // Both lambdas hold this, with parent as the receiver, so the object must live as long as
    // parent can get these signals.
    QObject::connect(m_list, &DataDropDown::aboutToDrop, parent,
                     [this, listName, fill = std::move(fill)] { guarded(m_ctx, listName + QStringLiteral("_DropDownOpen"), fill); });
    QObject::connect(m_list->grid(), &DataGrid::headClick, parent, [this](int column) { headClick(column); });
}

LineDropDown::~LineDropDown() { m_list->setDataSource(nullptr); }

void LineDropDown::show(RecordsetPtr rows)
{
    // The list moves to the new rows before m_rows drops the old ones, so it is not left pointing
    // at a freed recordset.
    m_list->setDataSource(rows.get());
    m_rows = std::move(rows);
}

namespace {

RecordsetPtr openParties(Context& ctx, int reestrNumber, PartyRests rests, const QString& sort)
{
    // Any passes true and false, NotZero false and false, Holding false and true.
    return openPartyList(ctx, reestrNumber, rests == PartyRests::Any, sort, rests == PartyRests::Holding);
}

} // namespace

void LineDropDown::showParties(int reestrNumber, PartyRests rests) { show(openParties(m_ctx, reestrNumber, rests, sort())); }

void LineDropDown::release()
{
    m_list->setDataSource(nullptr);
    m_rows.reset();
}

QString LineDropDown::sortField(int column) const
{
    const DataGrid& list = *m_list->grid();
    // With KeepsOrder and four columns, 1 to 3 sort while -1, 0 and 4 give an empty field.
    const int first = m_first == FirstColumn::Sorts ? 0 : 1;
    if (column < first || column >= list.columnCount())
        return {};
    return list.column(column)->dataField();
}

void LineDropDown::presetSort(int column)
{
    guarded(m_ctx, m_list->objectName() + QStringLiteral("_HeadClick"), [&] {
        const QString field = sortField(column);
        m_sort = field.isEmpty() ? QString() : sortTextOf(field, false);
        if (m_rows)
            m_rows->setSort(m_sort);
        ListHeadClick(*m_list->grid(), field.isEmpty() ? -1 : column, false);
    });
}

void LineDropDown::headClick(int column)
{
    guarded(m_ctx, m_list->objectName() + QStringLiteral("_HeadClick"), [&] {
        DataGrid& list = *m_list->grid();
        const QString field = sortField(column);
        if (field.isEmpty())
            return;
        bool descending = false;
        if (m_rows) {
            descending = SortReverse(*m_rows, field);
            // The new order is copied back from the rows, because the next fill opens another
            // recordset and has only m_sort to go by.
            m_sort = m_rows->sort();
        } else {
            descending = m_sort.trimmed() == field;
            m_sort = sortTextOf(field, descending);
        }
        ListHeadClick(list, column, descending);
    });
}

void checkTypedParty(Context& ctx, Recordset& lines, PartyRests rests)
{
    // A null batch reads as 0. No order is asked for, as the rows only serve the check.
    const RecordsetPtr parties = openParties(ctx, int(lines.value(QStringLiteral("reestr_number")).toDouble()), rests, QString());
    checkTypedIncomingLine(ctx, lines, lines.value(QStringLiteral("list_prih_number")).toString(), parties.get());
}

} // namespace orv
