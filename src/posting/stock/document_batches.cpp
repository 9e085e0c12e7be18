/*
 * Reads the batches named by a document's lines in one query and then hands them out by number. A
 * read fills one recordset and an index of bookmarks into it; lookups move that shared recordset
 * to the wanted row. A batch outside the set is fetched singly and kept until the next read.
 */
#include "posting/stock/document_batches.h"

#include "common/lookup.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"

namespace orv {

using namespace posting;

SqlStatement DocumentBatches::statement(Session& session, int naklNumber, Lock lock, Sides sides)
{
    // Each batch with whether its goods item asks for serial numbers (the issue of its lines
    // looks), read with it.
    QString sql = QStringLiteral("select reestr.*, (select tovar.serial_number_check from tovar where tovar.tovar_number=reestr.tovar_number) as %1"
                                 " from reestr where reestr_number in (select reestr_number from list where nakl_number=?)")
                      .arg(batchSerialCheckField());
    // One value per placeholder: document 15 binds {15}, or {15, 15} when the receiving side is
    // added.
    QVariantList params{naklNumber};
    if (sides == Sides::IssuingAndReceiving) {
        sql += QStringLiteral(" or reestr_number in (select reestr2_number from list where nakl_number=?)");
        params << naklNumber;
    }
    sql += QStringLiteral(" order by reestr_number");
    return lock == Lock::ForChange ? forChange(session, sql, params) : SqlStatement{sql, params};
}

void DocumentBatches::read(Session& session, int naklNumber, Lock lock, Sides sides)
{
    // Remembered so that find opens a batch outside the set in the same lock mode.
    m_lock = lock;
    m_at.clear();
    m_single.clear();
    const SqlStatement read = statement(session, naklNumber, lock, sides);
    m_rows = lookup::open(session, read.sql, read.params, lock == Lock::ForChange ? LockType::Optimistic : LockType::ReadOnly);
    if (sides == Sides::IssuingAndReceiving)
        m_rows->setUpdateTable(QStringLiteral("reestr"), {QStringLiteral("reestr_number")});
    for (m_rows->moveFirst(); !m_rows->eof(); m_rows->moveNext())
        m_at.insert(wholeOf(*m_rows, "reestr_number"), m_rows->bookmark());
}

const QString& batchSerialCheckField()
{
    static const QString name = QStringLiteral("orv_serial_check");
    return name;
}

// The pointer is to the shared recordset, so the next call that finds a batch moves it to another
// row; finish with one batch before asking for the next. Null means the batch is not in the set.
Recordset* DocumentBatches::among(int reestrNumber)
{
    const auto at = m_at.constFind(reestrNumber);
    if (at == m_at.constEnd())
        return nullptr;
    m_rows->setBookmark(*at);
    return m_rows.get();
}

Recordset& DocumentBatches::find(Session& session, int reestrNumber)
{
    if (Recordset* row = among(reestrNumber))
        return *row;
    // The first request creates an empty entry and fills it below; later ones reuse it. This row
    // lacks the batchSerialCheckField column, and the recordset is at its end when no such batch
    // exists.
    RecordsetPtr& single = m_single[reestrNumber];
    if (!single) {
        const QString sql = QStringLiteral("select * from reestr where reestr_number=?");
        single = m_lock == Lock::ForChange ? openForChange(session, sql, {reestrNumber}) : lookup::open(session, sql, {reestrNumber});
    }
    return *single;
}

} // namespace orv
