#include "common/documents/doc_totals.h"
#include "common/documents/doc_totals_read.h"
#include "db/decimal_round.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "schema/document_type.h"
#include "workstation/session.h"

#include <cstdlib>

namespace orv {

namespace {

const QString kBottomLineSql = QStringLiteral(
    "select nakl.nakl_type, nakl.utv, nakl.nakl_rash, nakl.nakl_rash_dol, "
    "sum(list.cena_zak*list.kol) as sum_opt, sum(list.cena_zak_dol*list.kol) as sum_opt_dol, "
    "sum(list.cena_rozn*list.kol) as sum_rozn, sum(list.cena_dol*list.kol) as sum_dol, "
    "sum(case when list.tara<>0 then list.cena_rozn*list.kol else 0 end) as sum_tara, "
    "sum(case when list.tara<>0 then list.cena_dol*list.kol else 0 end) as sum_tara_dol, "
    "sum(list.kol*list.weight) as sum_weight, sum(list.kol*list.volume) as sum_volume, sum(list.kol) as sum_kol, "
    "sum(list.sum_skid*list.kol) as s_skid, sum(list.sum_skid_dol*list.kol) as s_skid_dol, sum(list.kol_pak) as sum_kol_pak, "
    "sum(list.new_rest*list.cena_rozn) as sum_rest, sum(list.new_rest*list.cena_dol) as sum_rest_dol "
    "from nakl left join list on nakl.nakl_number=list.nakl_number where nakl.nakl_number=? "
    "group by nakl.nakl_type, nakl.utv, nakl.nakl_rash, nakl.nakl_rash_dol");

// A sum read without the noise of the doubles it adds up (10.70 + 0.10 + 0.20 is 11), so that
// every total that is stored, compared, printed or put in words is the same figure.
double number(const Recordset& rs, const char* column)
{
    return roundNoise(NzValue(rs.value(QString::fromLatin1(column)), 0.0).toDouble());
}

// A sum over the document's lines: `expression` is summed; a Reverse Production Act counts a
// line once per stock movement of non-zero direction.
double lineSum(Session& session, int naklNumber, const QString& expression, bool reverseProduction, const QString& tareCondition)
{
    QString sql = QStringLiteral("select sum(%1) as total from list ").arg(expression);
    if (reverseProduction)
        sql += QStringLiteral("inner join jrn on list.list_number=jrn.list_number where (list.nakl_number=?)and(jrn.rash_prih<>0)");
    else
        sql += QStringLiteral("where (list.nakl_number=?)");
    sql += tareCondition;
    return roundNoise(lookup::firstValue(session, sql, {naklNumber}, QStringLiteral("total"), 0.0).toDouble());
}

QString tare(bool withoutTare) { return withoutTare ? QStringLiteral("and(list.tara=0)") : QString(); }

double countingSum(Session& session, const char* procedure, int naklNumber, const char* expression, bool withoutTare)
{
    return inProcedure(procedure, [&] { return lineSum(session, naklNumber, QString::fromLatin1(expression), false, tare(withoutTare)); });
}

} // namespace

double discountPercentShown(const DocBottomLine& totals)
{
    return roundTo(100 * totals.perc_skid, 2);
}

bool typeAddsExpenses(int typeCode)
{
    return is(typeCode, DocType::SalesInvoice) || is(typeCode, DocType::TransferIssue) || is(typeCode, DocType::ReturnToVendor);
}

DocBottomLine GetDocBottomLine(Session& session, int naklNumber, int secondCurrencyMode, Connection* connection)
{
    return inProcedure("GetDocBottomLine", [&] {
        DocBottomLine r;
        RecordsetPtr rs = OpenRecordset(connection ? *connection : session.mainConnection(), kBottomLineSql, {naklNumber});
        if (rs->eof())
            return r;
        r.nakl_number = naklNumber;
        r.nakl_type = NzValue(rs->value(QStringLiteral("nakl_type")), 0).toInt();
        r.nakl_rash = number(*rs, "nakl_rash");
        r.nakl_rash_dol = number(*rs, "nakl_rash_dol");
        r.utv = NzValue(rs->value(QStringLiteral("utv")), false).toBool();
        r.sum_opt = number(*rs, "sum_opt");
        r.sum_opt_dol = number(*rs, "sum_opt_dol");
        r.sum_rozn = number(*rs, "sum_rozn");
        r.sum_dol = number(*rs, "sum_dol");
        r.sum_tara = number(*rs, "sum_tara");
        r.sum_tara_dol = number(*rs, "sum_tara_dol");
        r.sum_weight = number(*rs, "sum_weight");
        r.sum_volume = number(*rs, "sum_volume");
        r.sum_kol = number(*rs, "sum_kol");
        r.s_skid = number(*rs, "s_skid");
        r.s_skid_dol = number(*rs, "s_skid_dol");
        r.sum_kol_pak = number(*rs, "sum_kol_pak");
        r.sum_rest = number(*rs, "sum_rest");
        r.sum_rest_dol = number(*rs, "sum_rest_dol");
        if (typeAddsExpenses(r.nakl_type)) {
            r.sum_rozn = roundNoise(r.sum_rozn + r.nakl_rash);
            r.sum_dol = roundNoise(r.sum_dol + r.nakl_rash_dol);
        }
        if (secondCurrencyMode == -1) {
            if (r.s_skid_dol + r.sum_dol > 0)
                r.perc_skid = r.s_skid_dol / (r.s_skid_dol + r.sum_dol);
        } else if (r.s_skid + r.sum_rozn > 0) {
            r.perc_skid = r.s_skid / (r.s_skid + r.sum_rozn);
        }
        return r;
    });
}

DocBottomLine StoreDocBottomLine(Session& session, int naklNumber, int secondCurrencyMode)
{
    return inProcedure("StoreDocBottomLine", [&] {
        const DocBottomLine t = GetDocBottomLine(session, naklNumber, secondCurrencyMode);
        if (t.nakl_number == 0)
            return t;
        session.mainConnection().execute(QStringLiteral("update nakl set sum_opt=?, sum_opt_dol=?, sum_rozn=?, sum_dol=?, sum_tara=?,"
                                                        " sum_tara_dol=?, sum_weight=?, sum_volume=? where nakl_number=?"),
                                         {t.sum_opt, t.sum_opt_dol, t.sum_rozn, t.sum_dol, t.sum_tara, t.sum_tara_dol, t.sum_weight, t.sum_volume,
                                          naklNumber});
        return t;
    });
}

double SumNakl(Session& session, int naklNumber, bool retail, int secondCurrency, bool withoutTare)
{
    return inProcedure("SumNakl", [&]() -> double {
        const int key = std::abs(2 * (retail ? -1 : 0) + secondCurrency);
        QString column;
        switch (key) {
        case 0: column = QStringLiteral("list.cena_zak"); break;
        case 1: column = QStringLiteral("list.cena_zak_dol"); break;
        case 2: column = QStringLiteral("list.cena_rozn"); break;
        case 3: column = QStringLiteral("list.cena_dol"); break;
        default: throw errors::invalidProcedureCall();
        }
        RecordsetPtr header =
            lookup::open(session, QStringLiteral("select nakl_type, nakl_rash, nakl_rash_dol from nakl where nakl_number=?"), {naklNumber});
        if (header->eof())
            return 0;
        const int type = NzValue(header->value(QStringLiteral("nakl_type")), 0).toInt();
        double expenses = 0;
        if (retail && typeAddsExpenses(type))
            expenses = number(*header, secondCurrency != 0 ? "nakl_rash_dol" : "nakl_rash");
        return roundNoise(expenses + lineSum(session, naklNumber, column + QStringLiteral(" * list.kol"), is(type, DocType::ReverseProductionAct),
                                  tare(withoutTare)));
    });
}

SqlStatement retailTotalsRead(int naklNumber)
{
    // Each sum is the one its own total function runs, so the figures are the same to the bit.
    return {QStringLiteral("select nakl_type, nakl_rash, nakl_rash_dol,"
                           " (select sum(list.cena_rozn * list.kol) from list where (list.nakl_number=?)) as sum_rozn,"
                           " (select sum(list.cena_dol * list.kol) from list where (list.nakl_number=?)) as sum_dol,"
                           " (select sum(list.volume*list.kol) from list where (list.nakl_number=?)) as sum_volume,"
                           " (select sum(list.weight*list.kol) from list where (list.nakl_number=?)) as sum_weight"
                           " from nakl where nakl_number=?"),
            {naklNumber, naklNumber, naklNumber, naklNumber, naklNumber}};
}

DocRetailTotals retailTotalsOf(Session& session, int naklNumber)
{
    return inProcedure("SumNakl", [&] {
        const SqlStatement read = retailTotalsRead(naklNumber);
        RecordsetPtr rs = lookup::open(session, read.sql, read.params);
        DocRetailTotals totals;
        if (rs->eof())
            return totals;
        const bool expenses = typeAddsExpenses(NzValue(rs->value(QStringLiteral("nakl_type")), 0).toInt());
        totals.sumRozn = roundNoise((expenses ? number(*rs, "nakl_rash") : 0) + number(*rs, "sum_rozn"));
        totals.sumDol = roundNoise((expenses ? number(*rs, "nakl_rash_dol") : 0) + number(*rs, "sum_dol"));
        totals.volume = number(*rs, "sum_volume");
        totals.weight = number(*rs, "sum_weight");
        return totals;
    });
}

double SumNaklKol(Session& session, int naklNumber, bool withoutTare)
{
    return inProcedure("SumNaklKol", [&] {
        const int type = TypeDocument(session, naklNumber);
        return lineSum(session, naklNumber, QStringLiteral("list.kol"), is(type, DocType::ReverseProductionAct), tare(withoutTare));
    });
}

double SumNaklVes(Session& session, int naklNumber, bool withoutTare)
{
    return countingSum(session, "SumNaklVes", naklNumber, "list.weight*list.kol", withoutTare);
}

double SumNaklObjem(Session& session, int naklNumber, bool withoutTare)
{
    return countingSum(session, "SumNaklObjem", naklNumber, "list.volume*list.kol", withoutTare);
}

double SumNaklKolPak(Session& session, int naklNumber, bool withoutTare)
{
    return countingSum(session, "SumNaklKolPak", naklNumber, "list.kol_pak", withoutTare);
}

double SumAkt(Session& session, int naklNumber, int secondCurrency)
{
    return inProcedure("SumAkt", [&]() -> double {
        const bool dol = secondCurrency != 0;
        QString expression;
        switch (DocType(TypeDocument(session, naklNumber))) {
        case DocType::Revaluation:
        case DocType::CurrencyRevaluation:
            expression = dol ? QStringLiteral("(cena_dol_after-cena_dol)*kol") : QStringLiteral("(cena_rozn_after-cena_rozn)*kol");
            break;
        case DocType::Correction: expression = dol ? QStringLiteral("cena_dol*(kol_after-kol)") : QStringLiteral("cena_rozn*(kol_after-kol)"); break;
        case DocType::PurchaseRevaluation:
            expression = dol ? QStringLiteral("(cena_opt_dol_after-cena_opt_dol)*kol") : QStringLiteral("(cena_opt_after-cena_opt)*kol");
            break;
        default: return 0;
        }
        return lineSum(session, naklNumber, expression, false, QString());
    });
}

} // namespace orv
