/*
 * Finds the department of a batch, or the batch of a goods item at a department. The two batch
 * searches differ in how they identify the item, by number as text or by name, and then share
 * largestBatch.
 */
#include "common/stock/batch_lookups.h"

#include "common/goods/goods_lookups.h"
#include "common/lookup.h"
#include "db/error.h"

namespace orv {

namespace {

// The first row of the ordering wins: with batch 7 holding 5 and batches 3 and 8 holding 9 each,
// the answer is 3.
int largestBatch(Session& session, int tovarNumber, int pointNumber)
{
    return lookup::firstValue(session,
                              QStringLiteral("select reestr_number from reestr where tovar_number = ? and point_number = ?"
                                             " order by kol desc, reestr_number"),
                              {tovarNumber, pointNumber}, QStringLiteral("reestr_number"), 0)
        .toInt();
}

} // namespace

int GetPointOfReestr(Session& session, int reestrNumber)
{
    return inProcedure("GetPointOfReestr", [&] {
        return lookup::firstValue(session, QStringLiteral("select point_number from reestr where reestr_number = ?"), {reestrNumber},
                                  QStringLiteral("point_number"), 0)
            .toInt();
    });
}

int GetReestrOfTovarNumber(Session& session, const QString& tovarNumber, int pointNumber)
{
    return inProcedure("GetReestrOfTovarNumber", [&] {
        bool ok = false;
        // " 42 " reads as 42, while an empty text or "12.5" fails the conversion and raises.
        const int tovar = tovarNumber.trimmed().toInt(&ok);
        if (!ok)
            throw errors::typeMismatch();
        return largestBatch(session, tovar, pointNumber);
    });
}

int GetReestrOfName(Session& session, const QString& tovarName, int pointNumber)
{
    return inProcedure("GetReestrOfName", [&] {
        const int tovar = GetTovarNumber(session, tovarName);
        // A goods number of 0 means the name was not found, so no batch is searched for.
        return tovar == 0 ? 0 : largestBatch(session, tovar, pointNumber);
    });
}

} // namespace orv
