/*
 * Rereads the rows behind a grid or combo while keeping the user's place, and turns a grid's
 * filter bar into a recordset filter. GridReqv notes row keys rather than bookmarks, opens and
 * prepares a new recordset, binds it and then looks the keys up in it. GridRequery carries a
 * combo's bound text over in the same way. In both, the new recordset is bound before it replaces
 * the caller's pointer, so a failed open leaves the old one in use.
 */
#include "ui/gui/grid_requery.h"

#include "db/query_runner.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "ui/bookmarks.h"

#include <cmath>

namespace orv {

namespace {

constexpr int kNoKey = -1;
constexpr char kNoFilter[] = "0";

// A row key: the first field as a whole number; -1 when it is none.
int keyOf(const std::optional<QVariant>& value)
{
    if (!value)
        return kNoKey;
    bool ok = false;
    const double d = value->toDouble(&ok);
    // Accepts only whole numbers from zero up, which leaves -1 free to mean no key: 12 gives 12,
    // while 12.5, -3 and text that is no number give -1.
    if (!ok || d != std::floor(d) || d < 0)
        return kNoKey;
    return int(d);
}

GridFilterKind filterKindOf(const Recordset& rs, int field, const GridColumn& column)
{
    switch (rs.fieldInfo(field).type) {
    case QMetaType::QString:
        return GridFilterKind::Text;
    case QMetaType::Bool:
        return GridFilterKind::Flag;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort:
        // An integer field shown as a check box filters as a flag, so the column decides here as
        // well as the field type.
        return column.checkBox() ? GridFilterKind::Flag : GridFilterKind::Integer;
    default:
        return GridFilterKind::None;
    }
}

} // namespace

RecordsetPtr GridReqv(Connection& connection, DataGrid& grid, RecordsetPtr& recordset, const QString& sql, const QString& filter,
                      const QString& sort, const QVariantList& params)
{
    const int leftCol = grid.leftCol();
    int firstKey = kNoKey;
    int currentKey = kNoKey;
    try {
        if (recordset && recordset->isOpen() && recordset->recordCount() > 0 && recordset->fieldCount() > 0) {
            const QString keyField = recordset->fieldName(0);
            // The first row is noted only under an unchanged sort, letter case aside; in another
            // order its key would mark an arbitrary place.
            if (sort.compare(recordset->sort(), Qt::CaseInsensitive) == 0)
                if (const auto first = grid.firstRow())
                    firstKey = keyOf(FieldAtBookmark(*recordset, *first, keyField));
            if (!recordset->eof() && !recordset->bof())
                currentKey = keyOf(recordset->value(0));
        }
    } catch (const std::exception&) {
        // Only the place in the list: what cannot be noted is not restored.
    }

    inProcedure("GridReqv", [&] {
        const LockType lock = grid.isEditorGrid() ? LockType::Optimistic : LockType::ReadOnly;
        RecordsetPtr fresh = OpenRecordset(connection, sql, params, lock);
        // An empty filter leaves the new recordset as it was opened, while "0" sets an empty
        // filter explicitly.
        if (!filter.isEmpty())
            fresh->setFilter(filter == QLatin1String(kNoFilter) ? QString() : filter);
        if (!sort.isEmpty())
            fresh->setSort(sort);
        grid.setDataSource(fresh.get());
        recordset = std::move(fresh);
        grid.followRecordset();
        if (leftCol >= 0)
            grid.setLeftCol(leftCol);
        // After a change of sort firstKey is still -1, so the current row noted above is not
        // looked up either.
        if (firstKey >= 0) {
            if (const auto first = ValueToBkm(*recordset, firstKey))
                grid.setFirstRow(*first);
            if (currentKey >= 0)
                if (const auto current = ValueToBkm(*recordset, currentKey)) {
                    recordset->setBookmark(*current);
                    grid.followRecordset();
                }
        }
    });
    return filteredClone(*recordset);
}

RecordsetPtr GridRequery(DataCombo& combo, RecordsetPtr& recordset, const QVariantList& params)
{
    const QString bound = combo.boundText();
    RecordsetPtr fresh = OpenRecordset(recordset->connection().get(), recordset->source(), params, recordset->lockType());
    combo.setRowSource(fresh.get());
    recordset = std::move(fresh);
    combo.setBoundText(bound);
    return recordset->clone();
}

QString GetMyFilter(const DataGrid& grid, const FlagWords& words)
{
    const Recordset* rs = grid.dataSource();
    if (!grid.filterBar() || !rs || !rs->isOpen())
        return {};
    QList<FilterBarText> texts;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const GridColumn& column = *grid.column(c);
        const int field = column.dataField().isEmpty() ? -1 : rs->fieldIndex(column.dataField());
        // A column without a data field, or whose field the recordset lacks, adds nothing to the
        // filter.
        if (field < 0)
            continue;
        texts.push_back({column.dataField(), filterKindOf(*rs, field, column), grid.filterText(c)});
    }
    return filterOfTexts(texts, words);
}

void SelBksCorr(DataGrid& grid)
{
    // Held in a list of its own, because the next call empties the grid's selection.
    const QList<DataGrid::Bookmark> selected = grid.selBookmarks();
    grid.clearSelBookmarks();
    for (const DataGrid::Bookmark b : selected)
        grid.addSelBookmark(b);
    // With nothing selected the current row stays where it is.
    if (!selected.isEmpty())
        grid.setBookmark(selected.last());
}

} // namespace orv
