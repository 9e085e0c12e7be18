#include "posting/frame/document_deletion.h"

#include "audit/journal.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "schema/document_type.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// What belongs to a document besides its header, by the column that names it.
struct Dependent {
    const char* table;
    const char* column;
};
constexpr Dependent kDependents[] = {
    {"PriceShields", "nakl_number"},
    {"list", "nakl_number"},
    {"nakl_prop", "nakl_number"},
    {"order_ext", "order_ext_number"},
    // The key of the shop's file it was imported from: the file may come again once it is gone.
    {"import_key", "nakl_number"},
};

bool deletionAllowed(Context& ctx, const Recordset& header)
{
    if (is(wholeOf(header, "nakl_type"), DocType::Revaluation) && wholeOf(header, "bundle_nakl_number") > 0)
        return true;
    return GetRight(ctx, ctx.activeUser(), wholeOf(header, "point1_number"), wholeOf(header, "nakl_type"), QStringLiteral("Delete"),
                    wholeOf(header, "point2_number"));
}

// Deletes the unapproved document whose header row the caller has locked: its dependent rows,
// the journal entry, then the header (which must still be unapproved).
void deleteLockedDocument(Context& ctx, Recordset& header, int naklNumber)
{
    Connection& connection = ctx.mainConnection();
    for (const Dependent& d : kDependents)
        connection.execute(QStringLiteral("delete from %1 where %2=?").arg(QLatin1String(d.table), QLatin1String(d.column)), {naklNumber});
    JournalEntry entry;
    entry.operation = QStringLiteral("Document Delete");
    entry.point1 = wholeOf(header, "point1_number");
    entry.point2 = wholeOf(header, "point2_number");
    entry.header = &header;
    WriteSysJrn(ctx, entry);
    if (connection.execute(QStringLiteral("delete from nakl where nakl_number=? and (utv=0 or utv is null)"), {naklNumber}) != 1)
        throw errors::rowConflict();
}

} // namespace

bool DeleteDocument(Context& ctx, int naklNumber)
{
    return guarded(ctx, QStringLiteral("DeleteDocument"), false, [&] { return deleteDocumentRaising(ctx, naklNumber); });
}

bool deleteDocumentRaising(Context& ctx, int naklNumber)
{
    return inProcedure("DeleteDocument", [&] {
        if (naklApproved(ctx, naklNumber))
            return false;
        Connection& connection = ctx.mainConnection();
        MessageId refusal{};
        QVariantList params;
        {
            Transaction step(connection);
            RecordsetPtr header = openForChange(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber});
            if (header->eof()) {
                refusal = Msg::DocumentToDeleteNotFound;
                params = {naklNumber};
            } else if (flagOf(*header, "utv")) {
                // Approved by another workstation between the first look and the lock.
                return false;
            } else if (!deletionAllowed(ctx, *header)) {
                refusal = Msg::NoRightToDelete;
                params = {GetNameOfPoint(ctx, wholeOf(*header, "point1_number")),
                          TranslateWord(ctx, TypeDocumentName(wholeOf(*header, "nakl_type")), QString(), QString())};
            } else {
                deleteLockedDocument(ctx, *header, naklNumber);
                step.commit();
                return true;
            }
        }
        // Told once the document's row is no longer locked: another workstation does not wait
        // on it while the user reads.
        return refuse(ctx, refusal, params);
    });
}

bool dropEmptyDocument(Context& ctx, int naklNumber)
{
    return inProcedure("dropEmptyDocument", [&] {
        if (naklNumber <= 0)
            return false;
        Connection& connection = ctx.mainConnection();
        Transaction step(connection);
        RecordsetPtr header = openForChange(ctx, QStringLiteral("select * from nakl where nakl_number=?"), {naklNumber});
        if (header->eof() || flagOf(*header, "utv"))
            return false;
        // Anything of its own, or anything that names it, keeps it.
        const auto any = [&](const char* sql) { return connection.scalar(QLatin1String(sql), {naklNumber, naklNumber}).toInt() > 0; };
        if (any("select count(*) from list where nakl_number=? or nakl_number=?") ||
            any("select count(*) from jrn_opl where nakl1_number=? or nakl2_number=?") ||
            any("select count(*) from nakl where bundle_nakl_number=? and nakl_number<>?"))
            return false;
        deleteLockedDocument(ctx, *header, naklNumber);
        step.commit();
        return true;
    });
}

} // namespace orv
