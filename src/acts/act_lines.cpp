/*
 * Holds the line rules of the four act types: which columns show, how a line is filled, how linked
 * cells stay in step and how sums are formed. findActCode turns typed text into a batch number,
 * AktPerCenaFill copies that batch into the line, and PartyFill takes quantity and purchase prices
 * from another row of list. actCellEdited, actPricesFromLevel and actPricesByPercent then change
 * the "after" values that the value change and footer functions read. Fills and edits work on the
 * current row of the recordset passed in and only set fields; storing the row is left to the
 * caller. The document type picks the branch nearly everywhere.
 */
#include "acts/act_lines.h"

#include "common/documents/doc_templates.h"
#include "common/documents/doc_totals.h"
#include "common/goods/barcodes.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/price_rules.h"
#include "common/settings/currency.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/named_sql.h"
#include "waybill/outgoing_line_edits.h"
#include "workstation/context.h"

namespace orv {

namespace {

// Takes the place of tovar_code_number in ActCodeMatch when the goods were found by article, where
// no barcode row was involved.
constexpr int kFoundByArticle = -1;


bool isType(int naklType, DocType t) { return is(naklType, t); }

// Columns whose state the type decides, one row per type group.
struct TypeColumns {
    int column;
    ActColumnState revaluation;   // types 4 and 6
    ActColumnState correction;    // type 5
    ActColumnState purchase;      // type 14
};

using S = ActColumnState;
// The states follow what each type changes: 4 and 6 show the sale prices after, 5 the counted
// quantity after and the difference, 14 the purchase prices after. The matching "before" columns
// are locked, so that they can be compared but not typed over. A column without a row here is
// Unchanged for each type.
constexpr TypeColumns kTypeColumns[] = {
    {ActColumn::Kol, S::Locked, S::Locked, S::Locked},
    {ActColumn::KolAfter, S::Hidden, S::Shown, S::Hidden},
    {ActColumn::Difference, S::Hidden, S::Shown, S::Unchanged},
    {ActColumn::Party, S::Hidden, S::Shown, S::Shown},
    {ActColumn::CenaRozn, S::Locked, S::Locked, S::Hidden},
    {ActColumn::CenaDol, S::Locked, S::Locked, S::Hidden},
    {ActColumn::CenaRoznAfter, S::Shown, S::Hidden, S::Hidden},
    {ActColumn::CenaDolAfter, S::Shown, S::Hidden, S::Hidden},
    {ActColumn::CenaOpt, S::Hidden, S::Hidden, S::Locked},
    {ActColumn::CenaOptDol, S::Hidden, S::Hidden, S::Locked},
    {ActColumn::CenaOptAfter, S::Hidden, S::Hidden, S::Shown},
    {ActColumn::CenaOptDolAfter, S::Hidden, S::Hidden, S::Shown},
};

// The price typed into one column and the column of its twin in the other currency.
struct Twin {
    const char* field;
    const char* twin;
    bool home;   // the typed price is in the home currency (the twin = price / rate)
};
// Each pair is entered twice, once per direction, so that either currency can be typed. At a rate
// of 4, 100 typed into cena_rozn_after gives 25 in cena_dol_after, and 25 typed there gives 100
// back.
constexpr Twin kTwins[] = {
    {"cena_rozn_after", "cena_dol_after", true},
    {"cena_dol_after", "cena_rozn_after", false},
    {"cena_opt_after", "cena_opt_dol_after", true},
    {"cena_opt_dol_after", "cena_opt_after", false},
};

// Field names are compared without regard to case, so Kol_After finds kol_after.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// An empty or zero cell is written back as 0.
double normalised(Recordset& lines, const QString& field)
{
    // Writing the 0 back turns a cleared cell from null into a number. actLineValueChange gives no
    // result for a null, so without this a cleared cell would leave the line without a value
    // change instead of counting as 0.
    const double v = nz(lines.value(field));
    if (v == 0)
        lines.setValue(field, 0.0);
    return v;
}

} // namespace

const std::array<LineColumnDef, ActColumn::Count>& actLineColumns()
{
    // Built once, on the first call, and shared by later callers through the reference. The array
    // is sized by ActColumn::Count: one entry too many does not compile, but one too few does and
    // leaves an empty definition at the end. The difference column is bound to new_rest, the field
    // that the fills and actCellEdited write; the bar code and the two Summa columns name no
    // field.
    static const std::array<LineColumnDef, ActColumn::Count> columns{{
        {"list_number", "list_number", "", false},
        {"nakl_number", "nakl_number", "", false},
        {"Bar Code / Articul", "", "", false},
        {"tovar_name", "tovar_name", "", false},
        {"list_prih_number", "list_prih_number", "", false},
        {"izmer_name", "izmer_name", "", false},
        {"kol", "kol", "", false},
        {"kol_after", "kol_after", "", false},
        {"difference", "new_rest", "", false},
        {"cena_rozn", "cena_rozn", "Standard", false},
        {"cena_dol", "cena_dol", "Standard", false},
        {"cena_rozn_after", "cena_rozn_after", "Standard", false},
        {"cena_dol_after", "cena_dol_after", "Standard", false},
        {"cena_opt", "cena_opt", "Standard", false},
        {"cena_opt_dol", "cena_opt_dol", "Standard", false},
        {"cena_opt_after", "cena_opt_after", "Standard", false},
        {"cena_opt_dol_after", "cena_opt_dol_after", "Standard", false},
        {"tovar_number", "tovar_number", "", false},
        {"Summa", "", "Standard", false},
        {"Summa_dol", "", "Standard", false},
        {"reestr_number", "reestr_number", "", false},
        {"tovar_code_number", "tovar_code_number", "", false},
    }};
    return columns;
}

// The same four types are tested one by one in actColumnState, actCaptionWord and
// actLineValueChange. A type added here alone would get Unchanged columns, an empty caption word
// and no value change.
bool isActType(int naklType)
{
    return isType(naklType, DocType::Revaluation) || isType(naklType, DocType::Correction) ||
           isType(naklType, DocType::CurrencyRevaluation) || isType(naklType, DocType::PurchaseRevaluation);
}

ActColumnState actColumnState(int naklType, int column)
{
    // The first row for the column decides. If the type is none of the four, the loop runs on and
    // ends in Unchanged, the same answer as for a column that is not in the table.
    for (const TypeColumns& row : kTypeColumns) {
        if (row.column != column)
            continue;
        if (isType(naklType, DocType::Revaluation) || isType(naklType, DocType::CurrencyRevaluation))
            return row.revaluation;
        if (isType(naklType, DocType::Correction))
            return row.correction;
        if (isType(naklType, DocType::PurchaseRevaluation))
            return row.purchase;
    }
    return ActColumnState::Unchanged;
}

QString actCaptionWord(int naklType)
{
    if (isType(naklType, DocType::Revaluation))
        return QStringLiteral("Revaluation No.");
    if (isType(naklType, DocType::Correction))
        return QStringLiteral("Correction No.");
    if (isType(naklType, DocType::CurrencyRevaluation))
        return QStringLiteral("Currency Revaluation No.");
    if (isType(naklType, DocType::PurchaseRevaluation))
        return QStringLiteral("Purchase Revaluation No.");
    return QString();
}

RecordsetPtr openActLines(Context& ctx, int naklNumber)
{
    return inProcedure("PerechDataRequery", [&] {
        // The condition and the order are appended to this text as they stand, so the stored query
        // must not end in a where or order by clause of its own and must expose the lines table
        // under the name list.
        const QString text = GetSql(ctx, QStringLiteral("AktPerPerechQuery"));
        if (text.isEmpty())
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query AktPerPerechQuery is missing."));
        auto lines = OpenRecordset(ctx.mainConnection(), text + QStringLiteral(" where (list.nakl_number = ?) order by list.list_number"),
                                   {naklNumber}, LockType::Optimistic);
        // Names list as the table that edits are written to, with list_number identifying the row;
        // the query therefore has to deliver list_number.
        lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
        return lines;
    });
}

std::optional<double> actLineValueChange(int naklType, const ActLineValues& l, bool dol)
{
    // A null in any of the three values gives no result rather than 0, so an unfilled line can be
    // told from one whose value did not change.
    const auto diffTimes = [](const QVariant& after, const QVariant& before, const QVariant& factor) -> std::optional<double> {
        if (after.isNull() || before.isNull() || factor.isNull())
            return std::nullopt;
        return (after.toDouble() - before.toDouble()) * factor.toDouble();
    };
    // The change is the price difference times the quantity: 10 pieces going from 5 to 6 give 10.
    // The currency flag only selects the price pair, the quantity is the same for both.
    if (isType(naklType, DocType::Revaluation) || isType(naklType, DocType::CurrencyRevaluation))
        return dol ? diffTimes(l.cenaDolAfter, l.cenaDol, l.kol) : diffTimes(l.cenaRoznAfter, l.cenaRozn, l.kol);
    // Here the quantity changes and the price stays: 10 on record, 8 counted, at a price of 5
    // gives (8 - 10) * 5 = -10. A shortage is negative, a surplus positive.
    if (isType(naklType, DocType::Correction))
        return dol ? diffTimes(l.kolAfter, l.kol, l.cenaDol) : diffTimes(l.kolAfter, l.kol, l.cenaRozn);
    if (isType(naklType, DocType::PurchaseRevaluation))
        return dol ? diffTimes(l.cenaOptDolAfter, l.cenaOptDol, l.kol) : diffTimes(l.cenaOptAfter, l.cenaOpt, l.kol);
    return std::nullopt;
}

std::optional<ActCodeMatch> findActCode(Session& session, int pointNumber, const QString& typed)
{
    return inProcedure("perech_BeforeColUpdate", [&]() -> std::optional<ActCodeMatch> {
        const QString code = typed.trimmed();
        if (code.isEmpty())
            return std::nullopt;
        // The article is tried first and must match exactly, so a text that is both an article and
        // a barcode is taken as the article. If several batches at the point carry the goods, the
        // ordering makes the one with the lowest reestr_number win.
        auto byArticle = lookup::open(session,
                                      QStringLiteral("select tovar.tovar_number, reestr.reestr_number from tovar inner join reestr"
                                                     " on tovar.tovar_number=reestr.tovar_number where (reestr.point_number=?) and (tovar.articul=?)"
                                                     " order by reestr.reestr_number"),
                                      {pointNumber, code});
        if (!byArticle->eof())
            return ActCodeMatch{int(nz(byArticle->value(QStringLiteral("reestr_number")))), int(nz(byArticle->value(QStringLiteral("tovar_number")))),
                                kFoundByArticle, std::nullopt};
        QString prefix = code;
        std::optional<double> weight;
        // A weighed barcode carries the weight besides the goods, so only its goods part is
        // searched for. One that cannot be read ends the search as not found, instead of being
        // looked up as an ordinary barcode.
        if (isWeighedBarcode(code)) {
            const std::optional<WeighedBarcode> weighed = readWeighedBarcode(code);
            if (!weighed)
                return std::nullopt;
            prefix = weighed->goodsBarcode;
            // A weighed code without a readable weight returns 0, while an ordinary barcode leaves
            // the weight unset; the caller can tell the two apart.
            weight = weighed->kilograms.value_or(0);
        }
        // The point number goes in first because its placeholder stands before the barcode
        // condition in the query text. Placeholders are filled by position, so the order of this
        // list and of the conditions must change together.
        QVariantList params{pointNumber};
        const QString begins = barcodeBeginsWith(session.mainConnection().engine(), QStringLiteral("tovar_code.tovar_bar_code"), prefix, params);
        auto byBarcode = lookup::open(session,
                                      QStringLiteral("select tovar_code.tovar_code_number, reestr.reestr_number from tovar_code inner join reestr"
                                                     " on tovar_code.tovar_number=reestr.tovar_number where (reestr.point_number=?)"
                                                     " and %1 order by tovar_code.tovar_code_number, reestr.reestr_number")
                                          .arg(begins),
                                      params);
        // The search is by the beginning of the barcode, so several rows can match; the first by
        // tovar_code_number, then by reestr_number, is used.
        if (byBarcode->eof())
            return std::nullopt;
        const int reestr = int(nz(byBarcode->value(QStringLiteral("reestr_number"))));
        return ActCodeMatch{reestr, TovarNumberOfReestr(session, reestr), int(nz(byBarcode->value(QStringLiteral("tovar_code_number")))), weight};
    });
}

void AktPerCenaFill(Session& session, int naklType, Recordset& lines, int reestrNumber)
{
    inProcedure("AktPerCenaFill", [&] {
        // With no batch number, or one that reestr does not hold, the line is left as it was:
        // nothing is set before both checks have passed.
        if (reestrNumber <= 0)
            return;
        auto batch = lookup::open(session, QStringLiteral("select tovar_number, kol, cena_rozn, cena_dol from reestr where reestr_number=?"), {reestrNumber});
        if (batch->eof())
            return;
        const double p = nz(batch->value(QStringLiteral("cena_rozn")));
        const double pd = nz(batch->value(QStringLiteral("cena_dol")));
        const double kol = nz(batch->value(QStringLiteral("kol")));
        lines.setValue(QStringLiteral("tovar_number"), TovarNumberOfReestr(session, reestrNumber));
        lines.setValue(QStringLiteral("cena_rozn"), p);
        lines.setValue(QStringLiteral("cena_dol"), pd);
        lines.setValue(QStringLiteral("kol"), kol);
        // Both branches keep new_rest equal to kol less kol_after where they set it. With 10 in
        // stock, a line outside type 4 starts with kol_after 0 and new_rest 10, as if nothing had
        // been counted yet.
        if (isType(naklType, DocType::Revaluation)) {
            lines.setValue(QStringLiteral("kol_after"), kol);
        } else {
            lines.setValue(QStringLiteral("kol_after"), 0.0);
            lines.setValue(QStringLiteral("new_rest"), kol);
        }
        // The new prices start equal to the old ones, so a revaluation line has a value change of
        // 0 until a price is edited.
        lines.setValue(QStringLiteral("cena_rozn_after"), p);
        lines.setValue(QStringLiteral("cena_dol_after"), pd);
        // The batch gives no purchase prices, so these are cleared to 0 rather than left from an
        // earlier choice. PartyFill sets them; calling this function after it would wipe them
        // again.
        for (const char* f : {"cena_opt", "cena_opt_dol", "cena_opt_after", "cena_opt_dol_after"})
            lines.setValue(QLatin1String(f), 0.0);
    });
}

void PartyFill(Session& session, Recordset& lines, int listPrihNumber)
{
    inProcedure("PartyFill", [&] {
        if (listPrihNumber <= 0)
            return;
        auto party = lookup::open(session, QStringLiteral("select kol_current, cena_opt, cena_opt_dol from list where list_number=?"), {listPrihNumber});
        if (party->eof())
            return;
        const double rest = nz(party->value(QStringLiteral("kol_current")));
        const double opt = nz(party->value(QStringLiteral("cena_opt")));
        const double optDol = nz(party->value(QStringLiteral("cena_opt_dol")));
        // Replaces the quantity that AktPerCenaFill took from the whole batch with what is left of
        // this one party. Quantity and purchase prices start the same before and after, so the
        // line shows no difference until it is edited. The sale prices are not touched.
        lines.setValue(QStringLiteral("kol"), rest);
        lines.setValue(QStringLiteral("kol_after"), rest);
        lines.setValue(QStringLiteral("new_rest"), 0.0);
        lines.setValue(QStringLiteral("cena_opt"), opt);
        lines.setValue(QStringLiteral("cena_opt_dol"), optDol);
        lines.setValue(QStringLiteral("cena_opt_after"), opt);
        lines.setValue(QStringLiteral("cena_opt_dol_after"), optDol);
    });
}

bool actCellEdited(Context& ctx, Recordset& lines, const QString& field)
{
    return inProcedure("perech_AfterColUpdate", [&] {
        // The first match returns, so the twin set below is not converted back in its turn and the
        // typed price keeps its exact value.
        for (const Twin& t : kTwins) {
            if (!same(field, t.field))
                continue;
            // Runs before the rate check, so a cleared price is already stored as 0 even when the
            // function then returns false.
            const double price = normalised(lines, field);
            const double rate = current_kurs(ctx);
            // A rate of 0 or less gives no twin: the typed price stays, the user is told why.
            if (rate <= 0) {
                ShowMessage(ctx, Msg::CurrentRateNotPositive, {QString::number(rate)});
                return false;
            }
            lines.setValue(QLatin1String(t.twin), t.home ? price / rate : price * rate);
            return true;
        }
        // kol_after and new_rest are two views of one count, and whichever is typed sets the
        // other. With kol 10, a count of 7 gives new_rest 3, and a difference of 3 gives 7 back; a
        // surplus count of 12 gives -2. The sign is opposite to that of the value change, which is
        // after less before.
        if (same(field, "kol_after")) {
            const double after = normalised(lines, field);
            lines.setValue(QStringLiteral("new_rest"), nz(lines.value(QStringLiteral("kol"))) - after);
        } else if (same(field, "new_rest")) {
            const double diff = normalised(lines, field);
            lines.setValue(QStringLiteral("kol_after"), nz(lines.value(QStringLiteral("kol"))) - diff);
        }
        // Also the answer for a field with no linked cell: false is returned only when the rate
        // prevented a twin price.
        return true;
    });
}

bool actPricesFromLevel(Context& ctx, Recordset& lines, int priceLevel)
{
    return inProcedure("CenaRoznSelect", [&] {
        const double rate = current_kurs(ctx);
        // Checked before anything is read or set, because one branch divides by the rate. On false
        // the line keeps its earlier prices.
        if (rate <= 0) {
            ShowMessage(ctx, Msg::CurrentRateNotPositive, {QString::number(rate)});
            return false;
        }
        const int batch = int(nz(lines.value(QStringLiteral("reestr_number"))));
        double rozn = 0;
        double dol = 0;
        // The setting decides which currency leads. The level's price is read in that currency and
        // the other one is derived: with dollars leading, 25 at a rate of 4 gives 100. Reading
        // both from the batch could yield a pair that does not agree with the current rate.
        if (Val_P(ctx) != 0) {
            dol = ree_cena_dol(ctx, batch, priceLevel);
            rozn = dol * rate;
        } else {
            rozn = ree_cena_rozn(ctx, batch, priceLevel);
            dol = rozn / rate;
        }
        lines.setValue(QStringLiteral("cena_rozn_after"), rozn);
        lines.setValue(QStringLiteral("cena_dol_after"), dol);
        return true;
    });
}

bool actPricesByPercent(Context& ctx, Recordset& lines, double percent, int roundTo)
{
    return inProcedure("MakeRevDiscountMarkup", [&] {
        const double rate = current_kurs(ctx);
        if (rate <= 0) {
            ShowMessage(ctx, Msg::CurrentRateNotPositive, {QString::number(rate)});
            return false;
        }
        // The percentage is signed: 10 gives a factor of 1.1, -10 gives 0.9, and -100 brings the
        // price to 0.
        const double factor = percent / 100 + 1;
        if (ctx.valP() != 0) {
            // Works from the price before the act, not from cena_dol_after, so applying a
            // percentage twice does not compound. Only the leading currency is rounded; the other
            // is derived from the rounded price and is not rounded itself.
            const double dol = RoundPrice(nz(lines.value(QStringLiteral("cena_dol"))) * factor, roundTo);
            lines.setValue(QStringLiteral("cena_dol_after"), dol);
            lines.setValue(QStringLiteral("cena_rozn_after"), dol * rate);
        } else {
            // The same with the home currency leading: 200 raised by 10 percent is 220, and if
            // rounding leaves that as it is, a rate of 4 makes the twin 55.
            const double rozn = RoundPrice(nz(lines.value(QStringLiteral("cena_rozn"))) * factor, roundTo);
            lines.setValue(QStringLiteral("cena_rozn_after"), rozn);
            lines.setValue(QStringLiteral("cena_dol_after"), rozn / rate);
        }
        return true;
    });
}

ActSums actHeaderSums(Session& session, int naklNumber, int naklType)
{
    // The sums are returned together with the header fields they belong in, and nothing is written
    // here. A purchase revaluation has its own pair of fields, so its sums do not land in the sale
    // price totals. The 0 and 1 passed to SumAkt follow the order of the two field names.
    const bool purchase = isType(naklType, DocType::PurchaseRevaluation);
    return {purchase ? QStringLiteral("sum_opt") : QStringLiteral("sum_rozn"), purchase ? QStringLiteral("sum_opt_dol") : QStringLiteral("sum_dol"),
            SumAkt(session, naklNumber, 0), SumAkt(session, naklNumber, 1)};
}

ActFooters actDocumentFooters(Session& session, int naklNumber, int naklType, const QVariant& sumRozn, const QVariant& sumDol)
{
    return inProcedure("FooterCalc", [&] {
        ActFooters f;
        // The act's value change is taken from the sums the caller passes in and is not added up
        // again from the lines; an empty sum counts as 0.
        f.summa = nz(sumRozn);
        f.summaDol = nz(sumDol);
        // Adding up in the database gives the stored lines, so edits not yet saved do not show in
        // these figures. A product with a null in it is left out of its sum, which has the same
        // effect as counting it as 0.
        auto r = lookup::open(session,
                              QStringLiteral("select sum(kol) as sum_kol, sum(kol_after) as sum_kol_after, sum(kol*cena_rozn) as sum_rozn,"
                                             " sum(kol*cena_dol) as sum_dol, sum(kol_after*cena_rozn_after) as sum_rozn_after,"
                                             " sum(kol_after*cena_dol_after) as sum_dol_after, sum(new_rest) as sum_diff from list where nakl_number=?"),
                              {naklNumber});
        if (r->eof())
            return f;
        // An act without lines still returns one row, with null in each sum; nz turns those into
        // zeros.
        const auto v = [&](const char* field) { return nz(r->value(QLatin1String(field))); };
        f.kol = v("sum_kol");
        f.kolAfter = v("sum_kol_after");
        f.difference = v("sum_diff");
        f.after = v("sum_rozn_after");
        f.afterDol = v("sum_dol_after");
        // A correction uses its kol_after sums for the before pair as well. actSelectionFooters
        // does the same, and the two must be changed together or the footer would change its
        // meaning when lines are selected.
        const bool correction = isType(naklType, DocType::Correction);
        f.before = correction ? f.after : v("sum_rozn");
        f.beforeDol = correction ? f.afterDol : v("sum_dol");
        return f;
    });
}

ActFooters actSelectionFooters(int naklType, const QList<ActLineValues>& lines)
{
    ActFooters f;
    // Marks the figures as those of selected lines; an empty selection returns zeros with this
    // flag set.
    f.selection = true;
    const bool correction = isType(naklType, DocType::Correction);
    double beforeRozn = 0, beforeDol = 0;
    for (const ActLineValues& l : lines) {
        // Nulls count as 0 here, so a half-filled line still adds what it has, unlike in
        // actLineValueChange, which gives no value for it.
        const double kol = nz(l.kol), after = nz(l.kolAfter);
        f.kol += kol;
        f.kolAfter += after;
        // The difference as the line holds it, as the whole act's footer sums it.
        f.difference += nz(l.newRest);
        beforeRozn += kol * nz(l.cenaRozn);
        beforeDol += kol * nz(l.cenaDol);
        f.after += after * nz(l.cenaRoznAfter);
        f.afterDol += after * nz(l.cenaDolAfter);
        if (correction) {
            // As the act's own sum: the counted quantity's change at the batch's price.
            f.summa += nz(l.cenaRozn) * (after - kol);
            f.summaDol += nz(l.cenaDol) * (after - kol);
        } else {
            // The quantity on record times the price change, as in actLineValueChange for types 4
            // and 6: two lines of 10 pieces, one going from 5 to 6 and one from 5 to 4, add 10 and
            // -10 and leave 0.
            f.summa += kol * (nz(l.cenaRoznAfter) - nz(l.cenaRozn));
            f.summaDol += kol * (nz(l.cenaDolAfter) - nz(l.cenaDol));
        }
    }
    f.before = correction ? f.after : beforeRozn;
    f.beforeDol = correction ? f.afterDol : beforeDol;
    return f;
}

} // namespace orv
