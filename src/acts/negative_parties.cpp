/*
 * Rebuilds the lines of an unapproved correction document so that stock left in some parties of a
 * batch covers the shortage in others. It finds the batches with a party below 0 at the document's
 * point, reads each batch's negative and positive parties, lets pair() work out the rest each
 * would have afterwards, and writes one line per party with both figures. The parties' own
 * kol_current is not changed here.
 */
#include "acts/negative_parties.h"

#include <QList>
#include <cmath>

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "workstation/context.h"

namespace orv {

namespace {


// One incoming line: kol is the rest found, after the rest once paired. They go into the new line
// as kol and kol_after.
struct Party {
    int listNumber = 0;
    double kol = 0;
    double after = 0;
};

// The approved incoming lines the batch was fed by at the department (receipts, return reports,
// productions and reverse productions by their own batch; transfers and return reports received
// by the batch they went into), oldest first, negative or positive rests.
QList<Party> partiesOf(Context& ctx, int reestr, bool negative)
{
    // A party with a rest of exactly 0 is in neither list. A transfer counts only through
    // reestr2_number, a return report through either number.
    auto rs = lookup::open(ctx,
                           QStringLiteral("select list.list_number, list.kol_current from list inner join nakl on list.nakl_number=nakl.nakl_number"
                                          " where ((list.reestr_number=?) and (nakl.nakl_type in (?, ?, ?, ?))"
                                          " or (list.reestr2_number=?) and (nakl.nakl_type in (?, ?))) and (nakl.utv<>0) and (list.kol_current %1 0)"
                                          " order by nakl.date_utv, list.list_number")
                               .arg(negative ? QLatin1Char('<') : QLatin1Char('>')),
                           {reestr, code(DocType::PurchaseInvoice), code(DocType::ReturnReport), code(DocType::ProductionAct),
                            code(DocType::ReverseProductionAct), reestr, code(DocType::TransferIssue), code(DocType::ReturnReport)});
    QList<Party> out;
    for (; !rs->eof(); rs->moveNext()) {
        const double kol = nz(rs->value(QStringLiteral("kol_current")));
        // The last value starts equal to kol, so a party the pairing does not reach keeps its
        // rest.
        out.push_back({rs->value(QStringLiteral("list_number")).toInt(), kol, kol});
    }
    return out;
}

// Moves the positive parties' stock onto the negative ones, oldest first.
void pair(QList<Party>& negative, QList<Party>& positive)
{
    double n = 0;
    double s = 0;
    for (const Party& p : negative)
        n += p.kol;
    for (const Party& p : positive)
        s += p.kol;
    // Shortage above the stock: rests of -5 and -3 against 6 become 0 and -2, and the stock is
    // used up. The total is -2 before and after.
    if (std::abs(n) > s) {
        double a = s;
        for (Party& p : negative) {
            if (a <= 0)
                break;
            if (std::abs(p.after) > a) {
                p.after += a;
                a = 0;
            } else {
                a -= std::abs(p.after);
                p.after = 0;
            }
        }
        for (Party& p : positive)
            p.after = 0;
        return;
    }
    // Enough stock: a shortage of 8 against 5 and 6 takes all of the first and 3 of the second,
    // leaving 0 and 3. An exact match leaves 0 everywhere.
    double d = std::abs(n);
    for (Party& p : positive) {
        if (d <= 0)
            break;
        if (p.after > d) {
            p.after -= d;
            d = 0;
        } else {
            d -= p.after;
            p.after = 0;
        }
    }
    for (Party& p : negative)
        p.after = 0;
}

} // namespace

bool NegativePartiesCorrection(Context& ctx, int naklNumber)
{
    return inProcedure("NegativePartiesCorrection", [&] {
        // Checked before the delete below, so an approved document or one of another type keeps
        // its lines.
        if (naklApproved(ctx, naklNumber) || !is(TypeDocument(ctx, naklNumber, 0), DocType::Correction))
            return false;
        const int point = lookup::firstValue(ctx, QStringLiteral("select point1_number from nakl where nakl_number=?"), {naklNumber},
                                             QStringLiteral("point1_number"), 0)
                              .toInt();
        Connection& db = ctx.mainConnection();
        Transaction t(db);
        // The old lines go in the same transaction that brings the new ones, and a second run
        // replaces lines instead of adding to them.
        db.execute(QStringLiteral("delete from list where nakl_number=?"), {naklNumber});
        // %1 is the batch column, %2 the types, %3 the point column. The having clause keeps a
        // batch with at least one party below 0.
        const QString half = QStringLiteral(
            "select reestr.reestr_number, reestr.tovar_number, reestr.cena_rozn, reestr.cena_dol"
            " from (nakl inner join list on nakl.nakl_number=list.nakl_number) inner join reestr on reestr.reestr_number=list.%1"
            " where (nakl.nakl_type in (%2)) and (nakl.utv<>0) and (nakl.%3=?)"
            " group by reestr.reestr_number, reestr.tovar_number, reestr.cena_rozn, reestr.cena_dol having min(list.kol_current)<0");
        const QString ownTypes = QStringLiteral("%1, %2, %3, %4")
                                     .arg(code(DocType::PurchaseInvoice))
                                     .arg(code(DocType::ReturnReport))
                                     .arg(code(DocType::ProductionAct))
                                     .arg(code(DocType::ReverseProductionAct));
        const QString receivedTypes = QStringLiteral("%1, %2").arg(code(DocType::TransferIssue)).arg(code(DocType::ReturnReport));
        // A batch can come from both halves; distinct leaves it once, or its lines would be
        // written twice.
        auto batches = lookup::open(ctx,
                                    QStringLiteral("select distinct reestr_number, tovar_number, cena_rozn, cena_dol from (") +
                                        half.arg(QStringLiteral("reestr_number"), ownTypes, QStringLiteral("point1_number")) + QStringLiteral(" union all ") +
                                        half.arg(QStringLiteral("reestr2_number"), receivedTypes, QStringLiteral("point2_number")) +
                                        QStringLiteral(") united order by reestr_number"),
                                    {point, point});
        for (; !batches->eof(); batches->moveNext()) {
            const int reestr = batches->value(QStringLiteral("reestr_number")).toInt();
            QList<Party> negative = partiesOf(ctx, reestr, true);
            QList<Party> positive = negative.isEmpty() ? QList<Party>{} : partiesOf(ctx, reestr, false);
            // The positive list is also empty when there are no negatives, so one test covers
            // both; such a batch gets no lines.
            if (positive.isEmpty())
                continue;
            pair(negative, positive);
            for (const QList<Party>* side : {&negative, &positive})
                for (const Party& p : *side)
                    db.execute(QStringLiteral("insert into list (nakl_number, tovar_number, reestr_number, list_prih_number, kol, kol_after,"
                                              " cena_rozn, cena_dol) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {naklNumber, batches->value(QStringLiteral("tovar_number")), reestr, p.listNumber, p.kol, p.after,
                                nz(batches->value(QStringLiteral("cena_rozn"))), nz(batches->value(QStringLiteral("cena_dol")))});
        }
        t.commit();
        // True even when no batch could be paired; the document then has no lines.
        return true;
    });
}

} // namespace orv
