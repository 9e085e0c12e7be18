#include "common/documents/period_lock.h"

#include "common/lookup.h"
#include "db/error.h"
#include "db/value.h"
#include "session/global_params.h"

namespace orv {

SqlStatement periodLockRead(int naklNumber)
{
    // The document and its department's check point in one read. Should a department carry
    // more than one mark by mistake, the latest check point decides, which locks the most.
    return {QStringLiteral("select d.date_utv as doc_date, c.nakl_number as cp_number, c.date_utv as cp_date"
                           " from nakl d inner join nakl c on c.point1_number = d.point1_number and c.check_point = 2"
                           " where d.nakl_number = ?"
                           " order by c.date_utv desc, c.nakl_number desc"),
            {naklNumber}};
}

bool BeforeCheckPoint(Session& session, int naklNumber)
{
    return inProcedure("BeforeCheckPoint", [&] {
        const SqlStatement read = periodLockRead(naklNumber);
        RecordsetPtr rs = lookup::open(session, read.sql, read.params);
        if (rs->eof())
            return false;
        const QVariant docDate = rs->value(QStringLiteral("doc_date"));
        const QVariant cpDate = rs->value(QStringLiteral("cp_date"));
        const QDateTime d = isNullOrEmpty(docDate) ? serialToDate(0) : docDate.toDateTime();
        const QDateTime c = isNullOrEmpty(cpDate) ? serialToDate(0) : cpDate.toDateTime();
        if (d < c)
            return true;
        return d == c && naklNumber <= NzValue(rs->value(QStringLiteral("cp_number")), 0).toInt();
    });
}

} // namespace orv
