/*
 * Gathers the reads at the start of a posting into two batches on the main connection.
 * openPostingHeader comes first, as the second batch is built from the department and partner
 * numbers in the header row it returns.
 */
#include "posting/frame/posting_header.h"

#include "common/documents/period_lock.h"
#include "common/lookup.h"
#include "common/partners/document_points.h"
#include "db/round_trips.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/posting_settings.h"
#include "posting/frame/record_values.h"
#include "session/reads_ahead.h"
#include "workstation/session.h"

namespace orv {

using namespace posting;

namespace {
const QString kHeaderSql = QStringLiteral("select * from nakl where nakl_number=?");
} // namespace

RecordsetPtr openPostingHeader(Session& session, int naklNumber, const std::vector<SqlStatement>& also)
{
    // One statement object serves both the read-ahead and the open below, so text, parameters and
    // lock clause are the same in both.
    const SqlStatement header = forChange(session, kHeaderSql, {naklNumber});
    std::vector<SqlStatement> reads{header, periodLockRead(naklNumber)};
    reads.insert(reads.end(), also.begin(), also.end());
    readAhead(session.mainConnection(), reads);
    return lookup::open(session, header.sql, header.params, LockType::Optimistic);
}

void readChecksAhead(Session& session, const Recordset& header, int userNumber, const std::vector<SqlStatement>& held,
                     const std::vector<SqlStatement>& also)
{
    const int department = wholeOf(header, "point1_number");
    std::vector<SqlStatement> reads = postingSettingsReads(session, userNumber, department);
    reads.push_back(documentPointsRead(department, wholeOf(header, "point2_number")));
    reads.insert(reads.end(), also.begin(), also.end());
    // The date window's business day and the postings' stamps read the clock, which stands
    // still within the transaction.
    std::vector<SqlStatement> kept;
    // The clock read joins the kept list ahead of the caller's held reads, apart from those taken
    // before any write.
    addServerClockRead(session, kept);
    kept.insert(kept.end(), held.begin(), held.end());
    readAhead(session.mainConnection(), reads, kept);
}

} // namespace orv
