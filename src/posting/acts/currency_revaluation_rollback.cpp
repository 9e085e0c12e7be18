/*
 * Undoes a currency revaluation made of several acts and debt corrections. rollBack() finds the
 * sibling acts by document number and posting date, has undoDebtCorrections() remove the marked
 * corrections, then rolls back and deletes the acts one by one, and writes the former rate last.
 * Any refusal stops the sequence before the rate is written, and what was already deleted is left
 * to the caller's transaction.
 */
#include "posting/acts/currency_revaluation_rollback.h"

#include "common/lookup.h"
#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/acts/revaluation_act.h"
#include "posting/frame/posting_entry.h"
#include "posting/frame/price_compare.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "posting/settlements/cash_order.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/rights.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

namespace {

// The debt corrections of the revaluation: each rolled back (the cash roll-back shows its own
// refusal) and deleted with its mark, before any act.
bool undoDebtCorrections(Context& ctx, const QString& docNumber, const QDateTime& date)
{
    // Type, posting date and mark must all match, so a client debt correction entered on its own
    // is left alone. The mark is compared with the trimmed document number.
    RecordsetPtr corrections = lookup::open(ctx,
                                            QStringLiteral("select nakl.nakl_number from nakl inner join nakl_prop on nakl_prop.nakl_number=nakl.nakl_number"
                                                           " where nakl.nakl_type=? and nakl.date_utv=? and nakl_prop.property_name=?"
                                                           " and nakl_prop.property_value=? order by nakl.nakl_number"),
                                            {code(DocType::ClientDebtCorrection), date, kCurrencyRevaluationProperty, docNumber});
    Connection& connection = ctx.mainConnection();
    for (; !corrections->eof(); corrections->moveNext()) {
        const int correction = wholeOf(*corrections, "nakl_number");
        // The roll-back needs the document still in place, so both deletes wait for it to succeed.
        if (!CashOrderOtk(ctx, correction))
            return false;
        connection.execute(QStringLiteral("delete from nakl_prop where nakl_number=?"), {correction});
        connection.execute(QStringLiteral("delete from nakl where nakl_number=?"), {correction});
    }
    return true;
}

bool rollBack(Context& ctx, int naklNumber)
{
    RecordsetPtr given = lookup::open(ctx, QStringLiteral("select doc_number, date_utv from nakl where nakl_number=?"), {naklNumber});
    if (given->eof())
        return false;
    // Trimmed to match trim(doc_number) in the search for the acts below.
    const QString docNumber = textOf(*given, "doc_number").trimmed();
    QDateTime date = dateOf(*given, "date_utv");
    // An act without a posting date makes the search run for today at midnight.
    if (!date.isValid())
        date = QDateTime(ctx.now().date(), QTime(0, 0));

    RecordsetPtr acts = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_type=? and trim(doc_number)=? and date_utv=? order by nakl_number"),
                                     {code(DocType::CurrencyRevaluation), docNumber, date});
    if (acts->eof())
        return refuse(ctx, Msg::CurrencyRevaluationNotFound, {docNumber});
    // Checking the first act is enough, as the query gave all of them the same date.
    if (!DateIsAccess(ctx, dateOf(*acts, "date_utv"), ctx.activeUser()))
        return refuse(ctx, Msg::DateOutsideUserWindow, {fieldOf(*acts, "date_utv"), ctx.activeUser()});
    // Read while the acts still exist; the loop below deletes them.
    const double formerRate = amountOf(*acts, "sys_kurs");
    if (!undoDebtCorrections(ctx, docNumber, date))
        return false;

    const double rateNow = current_kurs(ctx);
    Connection& connection = ctx.mainConnection();
    for (acts->moveFirst(); !acts->eof(); acts->moveNext()) {
        const int act = wholeOf(*acts, "nakl_number");
        // kurs is the rate the revaluation brought in, sys_kurs the one before it. For acts with
        // kurs 41 and sys_kurs 40, a present rate of 41 passes and 40 is written back at the end;
        // a present rate of 42 is refused.
        if (!sameAmount(ctx, amountOf(*acts, "kurs"), rateNow))
            return refuse(ctx, Msg::CurrencyRevaluationNotLatest, {amountOf(*acts, "kurs"), rateNow});
        // The act's roll-back shows its own refusal.
        if (!AktPerOtk(ctx, act, true))
            return false;
        // Lines and header go only after the act's roll-back has succeeded, since it works from
        // the act's number.
        connection.execute(QStringLiteral("delete from list where nakl_number=?"), {act});
        connection.execute(QStringLiteral("delete from nakl where nakl_number=?"), {act});
    }
    setting::write(ctx, setting::CurrentRate, formerRate);
    return true;
}

} // namespace

bool AktKursOtk(Context& ctx, int naklNumber)
{
    return postingEntry(ctx, QStringLiteral("AktKursOtk"), false, [&] { return rollBack(ctx, naklNumber); });
}

} // namespace orv
