/*
 * Creates the header row of a production act and journals it. Drawing the number and storing the
 * row share one transaction; the journal entry comes after the commit under its own guard, so the
 * caller gets the act's number whether or not that entry succeeds.
 */
#include "posting/production/production_act_creation.h"

#include "audit/journal.h"
#include "common/documents/doc_numbering.h"
#include "common/settings/document_article.h"
#include "db/error.h"
#include "db/transaction.h"
#include "common/documents/new_rows.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/record_values.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

int CreateProductionAct(Context& ctx, int pointNumber, int naklType, int bundleNaklNumber, int userNumber, const QDateTime& dateUtv)
{
    // Refused before the transaction opens, so no number is drawn; callers can take 0 as "no act".
    if (pointNumber <= 0) {
        ShowMessage(ctx, Msg::NoCurrentDepartment);
        return 0;
    }
    return inProcedure("CreateProductionAct", [&] {
        const double systemRate = current_kurs(ctx);
        // Must be open before GetNewDocNumber runs: an exception before the commit then undoes the
        // drawn number together with the row.
        Transaction unit(ctx.mainConnection());
        RecordsetPtr row = newHeaderRow(ctx);
        Recordset& r = *row;
        // Production and reverse production acts share one series of numbers.
        setField(r, "doc_number", GetNewDocNumber(ctx, code(DocType::ProductionAct), true, pointNumber));
        setField(r, "fiscal_number", 0);
        setField(r, "point1_number", pointNumber);
        setField(r, "point2_number", pointNumber);
        setField(r, "articl_number", ArticleNumberDef(ctx, naklType));
        setField(r, "agent_number", 0);
        setField(r, "date_utv", dateUtv);
        // The business date at midnight, while date_utv keeps the time the caller passed.
        setField(r, "date_nakl", QDateTime(ActiveDate(ctx), QTime(0, 0)));
        setField(r, "rash_prih", 1);
        setField(r, "nakl_type", naklType);
        setField(r, "utv", 0);
        setField(r, "cena_rozn_select", 0);
        setField(r, "kurs", systemRate);
        setField(r, "sys_kurs", systemRate);
        setField(r, "delive_point_number", 0);
        setField(r, "route_list_number", 0);
        setField(r, "bundle_nakl_number", bundleNaklNumber);
        setField(r, "user_number", userNumber);
        setField(r, "osn", QStringLiteral(" "));
        setField(r, "vid_plat", QString(QLatin1String("")));
        setField(r, "delivery_condition", QString(QLatin1String("")));
        r.update();
        unit.commit();
        // Read once the row is stored, and outside the guard, so a journal failure cannot lose it.
        const int created = wholeOf(r, "nakl_number");

        // The act exists from here on: a failed journal entry cannot take it back.
        guarded(ctx, QStringLiteral("CreateProductionAct"), [&] {
            JournalEntry entry;
            entry.operation = QStringLiteral("Production Add New");
            entry.point1 = pointNumber;
            entry.point2 = pointNumber;
            // The entry only points at the row, which stays alive until this procedure returns.
            entry.header = &r;
            WriteSysJrn(ctx, entry);
        });
        return created;
    });
}

} // namespace orv
