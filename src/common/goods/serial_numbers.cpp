/*
 * Reads the serial number settings of goods and the serial numbers of document lines. The two
 * single lookups leave the default for Null and a missing row to lookup::firstValue, while the
 * read for a whole document walks its own recordset and applies the default for Null itself. No
 * state is kept between calls.
 */
#include "common/goods/serial_numbers.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"

namespace orv {

bool GetCheckSerial(Session& session, int tovarNumber)
{
    return inProcedure("GetCheckSerial", [&] {
        return lookup::firstValue(session, QStringLiteral("select serial_number_check from tovar where tovar_number=?"), {tovarNumber},
                                  QStringLiteral("serial_number_check"), false)
            .toBool();
    });
}

QHash<int, bool> serialChecksOfDocumentBatches(Session& session, int naklNumber)
{
    // Runs under the name of the single lookup, so a failure here is reported as GetCheckSerial
    // too.
    return inProcedure("GetCheckSerial", [&] {
        QHash<int, bool> checks;
        RecordsetPtr rows = lookup::open(session,
                                         QStringLiteral("select tovar_number, serial_number_check from tovar where tovar_number in"
                                                        " (select reestr.tovar_number from reestr inner join list on reestr.reestr_number=list.reestr_number"
                                                        " where list.nakl_number=?)"),
                                         {naklNumber});
        // The goods are chosen with "in", so an item named by several lines still comes once. A
        // Null flag is stored as false, which keeps an item that was read distinct from an item
        // that has no key.
        for (; !rows->eof(); rows->moveNext())
            checks.insert(rows->value(QStringLiteral("tovar_number")).toInt(), NzValue(rows->value(QStringLiteral("serial_number_check")), false).toBool());
        return checks;
    });
}

QString GetSerialNumber(Session& session, int listNumber)
{
    return inProcedure("GetSerialNumber", [&] {
        return lookup::firstValue(session, QStringLiteral("select serial_number from list where list_number=?"), {listNumber},
                                  QStringLiteral("serial_number"), QString())
            .toString();
    });
}

} // namespace orv
