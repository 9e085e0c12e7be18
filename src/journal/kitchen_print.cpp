/*
 * Finds the transfer queries still to be printed and prints them one at a time under a claim kept
 * in the document's own row. The claim time doubles as the owner's mark: release and stamping both
 * match on it, so a workstation changes only a claim that still carries its own time.
 */
#include "journal/kitchen_print.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "schema/document_type.h"
#include "workstation/context.h"

#include <QDateTime>

namespace orv {

namespace {

// Whole seconds, so a time reads back as it was written on either engine.
QDateTime wholeSeconds(QDateTime t)
{
    // 12:00:05.730 becomes 12:00:05. The claim is later compared for equality, which a fraction
    // lost in storage would break.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

// Gives the claim back.
void release(Connection& db, int document, const QDateTime& claim)
{
    try {
        db.execute(QStringLiteral("update nakl set print_claim=null where nakl_number=? and print_claim=?"), {document, claim});
    } catch (const std::exception&) {
        // The print date stays empty and the claim lapses by itself: nothing more to tell than
        // the failure of the print.
    }
}

} // namespace

QList<int> unprintedTransferQueries(Context& ctx, const JournalQuery& journal)
{
    QVariantList params = journal.params;
    // Goes last because its "?" comes after those inside the journal's statement.
    params << code(DocType::TransferQueryReceipt);
    RecordsetPtr rows = lookup::open(ctx, QStringLiteral("select nakl_number from (") + journal.sql +
                                              QStringLiteral(") dd where print_date is null and nakl_type=? order by nakl_number"),
                                     params);
    QList<int> out;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        out << rows->value(0).toInt();
    return out;
}

KitchenCycle printTransferQueries(Context& ctx, const QList<int>& documents, const TransferQueryPrinter& print)
{
    Connection& db = ctx.mainConnection();
    KitchenCycle cycle;
    for (const int document : documents) {
        // Taken anew for each document, so time spent printing earlier ones does not shorten this
        // claim.
        const QDateTime claim = wholeSeconds(ctx.now());
        // At 12:10:00 the limit is 12:08:00: a claim of 12:07:59 can be taken over, one of
        // 12:08:00 still holds.
        const QDateTime lapsed = claim.addSecs(-60 * kKitchenClaimMinutes);
        // Test and claim are one statement, and its row count tells whether the claim was won. The
        // print date is tested again because the list may have aged.
        if (db.execute(QStringLiteral("update nakl set print_claim=? where nakl_number=? and print_date is null"
                                      " and (print_claim is null or print_claim<?)"),
                       {claim, document, lapsed}) != 1)
            continue;
        bool printed = false;
        try {
            printed = print(document);
        } catch (...) {
            // release() swallows its own database error, so the print's exception is the one
            // raised.
            release(db, document, claim);
            throw;
        }
        if (!printed) {
            release(db, document, claim);
            cycle.stopped = true;
            return cycle;
        }
        // Stamp and end of claim go in one update, so the document is at no moment both unstamped
        // and unclaimed.
        db.execute(QStringLiteral("update nakl set print_date=?, print_claim=null where nakl_number=? and print_claim=?"),
                   {wholeSeconds(ctx.now()), document, claim});
        ++cycle.printed;
    }
    return cycle;
}

} // namespace orv
