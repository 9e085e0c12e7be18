/*
 * Builds a drop-down that displays the field "caption" and hands over the field "code", and
 * separately opens the rows for it; the caller joins the two.
 */
#include "ui/gui/code_drop_down.h"

#include "db/query_runner.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/value_lists.h"

namespace orv {

DataDropDown* codeDropDown(QWidget* parent, const QString& heading)
{
    auto* drop = new DataDropDown(parent);
    drop->setListField(QStringLiteral("caption"));
    drop->setDataField(QStringLiteral("code"));
    drop->grid()->addColumn(QStringLiteral("caption"), heading);
    drop->grid()->addColumn(QStringLiteral("code"), QStringLiteral("code"))->setVisible(false);
    return drop;
}

RecordsetPtr codeListRows(Connection& connection, const QList<QPair<int, QString>>& items)
{
    // The SQL and its bound values belong together and are passed on as a pair.
    const SqlStatement list = codeListQuery(items);
    return OpenRecordset(connection, list.sql, list.params);
}

} // namespace orv
