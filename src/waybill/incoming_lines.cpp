/*
 * Opens, fills, recalculates and deletes the goods lines of an incoming document. A typed code
 * goes through findLineCode() to applyLineCode(), which fills the row from the goods card; later
 * edits go through recalculateLine(), which derives the dependent quantities and prices. Two rates
 * are in play: purchase prices convert at the document's rate, sale prices at the current one. The
 * caller builds the IncomingHeader first, because its price level and rate steer these
 * calculations.
 */
#include "waybill/incoming_lines.h"

#include "common/goods/barcodes.h"
#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/prices/price_rules.h"
#include "common/stock/batch_lookups.h"
#include "common/stock/stock_rests.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/named_sql.h"
#include "workstation/context.h"

#include <cmath>

namespace orv {

namespace {

constexpr int kHighestPriceLevel = 15;
// Stored in tovar_code_number when the goods were found by article, so the line refers to no row
// of tovar_code.
constexpr int kCodeByArticle = -1;

// The runtime's number for a division by zero: a rate of 0 cannot convert a price.
constexpr int kDivisionByZero = 11;

Error rateIsZero()
{
    return Error(kDivisionByZero, QStringLiteral("Division by zero: the exchange rate is 0."));
}

// Tells which price of a pair leads: when true, the _dol price is the source and the other is
// multiplied out of it; otherwise the _dol price is obtained by division.
bool secondCurrencyMode(const Session& session)
{
    return session.valP() != 0;
}

// The card's sale price column of a level; level 0 and 1 are the first price.
QString salePriceColumn(int level, bool secondCurrency)
{
    // Level 3 in the second currency gives cena_rozn3_dol; level 0 without it gives
    // cena_rozn_sprav.
    QString column = level <= 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
    if (secondCurrency)
        column += QStringLiteral("_dol");
    return column;
}

// A LIKE pattern matching texts that begin with the text itself.
FoundCode firstBarcode(Session& session, const QString& prefix, CodeMatch match)
{
    // The params list goes in empty and comes back with the values to bind, so the condition must
    // be built before the query is opened. If several barcodes begin with the prefix, the lowest
    // tovar_code_number wins.
    QVariantList params;
    const QString begins = barcodeBeginsWith(session.mainConnection().engine(), QStringLiteral("tovar_bar_code"), prefix, params);
    auto rs = lookup::open(session, QStringLiteral("select tovar_code_number, tovar_number from tovar_code where %1 order by tovar_code_number").arg(begins),
                           params);
    FoundCode out;
    if (rs->eof())
        return out;
    out.match = match;
    out.tovarCodeNumber = int(nz(rs->value(QStringLiteral("tovar_code_number"))));
    out.tovarNumber = int(nz(rs->value(QStringLiteral("tovar_number"))));
    return out;
}

// Loose units are what full packs leave over: 27 units in 2 packs of 12 give 3. kol, kol_pak and
// kol_in_pak must already hold their new values. A row that does not show loose units gets 0.
void setLooseUnits(LineRow& row)
{
    if (row.looseUnitsShown())
        row.setValue(QStringLiteral("kol_add"), nz(row.value(QStringLiteral("kol"))) -
                                                    nz(row.value(QStringLiteral("kol_pak"))) * nz(row.value(QStringLiteral("kol_in_pak"))));
    else
        row.setValue(QStringLiteral("kol_add"), 0.0);
}

// Sale prices from a purchase price, by the document markup or the card's rule of the level.
struct SaleRule {
    // While this is false, callers leave the sale prices as they are.
    bool applies = false;
    // A fraction: 0.25 raises the price by a quarter.
    double markup = 0;
    // Added to the purchase price before the markup multiplies it, so it is marked up too.
    double fixed = 0;
    int rounding = 0;
};

// A positive document markup wins over the card and brings no fixed amount. Otherwise the card's
// markup for the level counts, provided it is positive and GetDiscountMarkUp agrees. The card's
// rounding is used with either markup, but only for levels 0 to 15; any other level leaves
// rounding at 0.
SaleRule saleRule(Session& session, const IncomingHeader& header, double docMarkUp, int tovarNumber, bool secondCurrency)
{
    SaleRule rule;
    const int level = header.priceLevel;
    const bool cardLevel = level >= 0 && level <= kHighestPriceLevel;
    if (docMarkUp > 0) {
        rule.applies = true;
        rule.markup = docMarkUp;
    } else if (cardLevel) {
        rule.markup = GetPriceTorgNaz(session, tovarNumber, level);
        rule.applies = rule.markup > 0 && GetDiscountMarkUp(session, tovarNumber);
        // The fixed amount in the currency of the price it is added to.
        if (rule.applies)
            rule.fixed = GetPriceFixedMarkup(session, tovarNumber, level, secondCurrency);
    }
    if (rule.applies && cardLevel)
        rule.rounding = GetPriceCenaRound(session, tovarNumber, level);
    return rule;
}

} // namespace

QVariant RecordsetLineRow::value(const QString& field) const
{
    return m_rows.value(field);
}

void RecordsetLineRow::setValue(const QString& field, const QVariant& value)
{
    m_rows.setValue(field, value);
}

IncomingHeader incomingHeaderOf(Context& ctx, const std::function<QVariant(const QString& field)>& h)
{
    IncomingHeader out;
    out.naklNumber = int(nz(h(QStringLiteral("nakl_number"))));
    out.naklType = int(nz(h(QStringLiteral("nakl_type"))));
    out.pointNumber = int(nz(h(QStringLiteral("point1_number"))));
    out.priceLevel = int(nz(h(QStringLiteral("cena_rozn_select"))));
    // A document without a positive rate of its own works at the current rate, so later code need
    // not look at kurs again.
    out.rate = effectiveRate(ctx, h(QStringLiteral("kurs")));
    return out;
}

RecordsetPtr openIncomingLines(Context& ctx, int naklNumber)
{
    return inProcedure("PerechDataRequery", [&] {
        // The condition and order are appended to the stored text, so that text must name the
        // table or alias list and must not end in a where or order by clause of its own.
        const QString text = GetSql(ctx, QStringLiteral("NaklPrihodPerechQuery"));
        if (text.isEmpty())
            throw Error(ErrorNumber::ItemNotFound, QStringLiteral("The named query NaklPrihodPerechQuery is missing."));
        auto lines = OpenRecordset(ctx.mainConnection(), text + QStringLiteral(" where (list.nakl_number = ?) order by list.list_number"),
                                   {naklNumber}, LockType::Optimistic);
        // Edits are written to list alone, matched by list_number, whatever else the named query
        // joins in.
        lines->setUpdateTable(QStringLiteral("list"), {QStringLiteral("list_number")});
        return lines;
    });
}

void PrihRecordFill(Context& ctx, const IncomingHeader& header, int tovarNumber, LineRow& row)
{
    inProcedure("PrihRecordFill", [&] {
        auto card = lookup::open(ctx, QStringLiteral("select * from tovar where tovar_number = ?"), {tovarNumber});
        // Goods with no card leave the row as it was.
        if (card->eof())
            return;
        row.setValue(QStringLiteral("tovar_number"), tovarNumber);
        row.setValue(QStringLiteral("nakl_number"), header.naklNumber);
        row.setValue(QStringLiteral("kol_in_pak"), nz(card->value(QStringLiteral("kol_in_pak"))));
        // A line of an incoming document names no batch: goods taken a whole batch at a time
        // propose the rest of no batch, which is nothing.
        const bool wholeBatch = nz(card->value(QStringLiteral("all_kol"))) != 0;
        // The order matters from here: the pack size is already set, the quantity follows, then
        // full packs and last the loose units. A quantity of 27 with 12 in a pack gives
        // floor(2.25) = 2 packs; a pack size of 0 gives 0 packs instead of a division by zero.
        row.setValue(QStringLiteral("kol"), wholeBatch ? 0.0 : KolDefault(ctx, tovarNumber, 0));
        const double inPack = nz(row.value(QStringLiteral("kol_in_pak")));
        row.setValue(QStringLiteral("kol_pak"), inPack > 0 ? std::floor(nz(row.value(QStringLiteral("kol"))) / inPack) : 0.0);
        setLooseUnits(row);
        row.setValue(QStringLiteral("tara"), nz(card->value(QStringLiteral("tara"))));
        // Turns null prices into 0 and keeps those already entered. This settles the purchase
        // prices; the two sale prices are overwritten further down.
        for (const char* price : {"cena_rozn", "cena_dol", "cena_zak", "cena_zak_dol"}) {
            const QString f = QLatin1String(price);
            if (nz(row.value(f)) == 0)
                row.setValue(f, 0.0);
        }

        // A negative level is treated as 0. Level 0 takes the price of a batch found for these
        // goods at the document's point and falls back to the card's first price when there is
        // none. A level above 15 leaves both prices at 0.
        const int level = std::max(0, header.priceLevel);
        double price = 0;
        double priceDol = 0;
        const int batch = level == 0 ? GetReestrOfTovarNumber(ctx, QString::number(tovarNumber), header.pointNumber) : 0;
        if (level == 0 && batch > 0) {
            price = ree_cena_rozn(ctx, batch, 0);
            priceDol = ree_cena_dol(ctx, batch, 0);
        } else if (level <= kHighestPriceLevel) {
            price = nz(card->value(salePriceColumn(level, false)));
            priceDol = nz(card->value(salePriceColumn(level, true)));
        }
        // Sale prices use the current rate, not header.rate. At a rate of 40, a second-currency
        // price of 2.5 gives 100, and in the other mode 100 gives 2.5. Only the division needs the
        // test for zero.
        const double rate = current_kurs(ctx);
        if (secondCurrencyMode(ctx)) {
            row.setValue(QStringLiteral("cena_dol"), priceDol);
            row.setValue(QStringLiteral("cena_rozn"), rate * priceDol);
        } else {
            if (rate == 0)
                throw rateIsZero();
            row.setValue(QStringLiteral("cena_rozn"), price);
            row.setValue(QStringLiteral("cena_dol"), price / rate);
        }
        row.setValue(QStringLiteral("volume"), nz(card->value(QStringLiteral("objem"))));
        row.setValue(QStringLiteral("weight"), nz(card->value(QStringLiteral("ves"))));
        row.setValue(QStringLiteral("reestr_number"), 0);
    });
}

// Tries the exact article first, then a weighed barcode, then an ordinary one, so a text that is
// both an article and a barcode counts as the article. Among equal articles the lowest
// tovar_number is taken. Blank input gives an empty result.
FoundCode findLineCode(Session& session, const QString& typedCode)
{
    const QString code = typedCode.trimmed();
    if (code.isEmpty())
        return {};
    auto article = lookup::open(session, QStringLiteral("select tovar_number from tovar where articul = ? order by tovar_number"), {code});
    if (!article->eof()) {
        FoundCode out;
        out.match = CodeMatch::Article;
        out.tovarCodeNumber = kCodeByArticle;
        out.tovarNumber = int(nz(article->value(QStringLiteral("tovar_number"))));
        return out;
    }
    if (isWeighedBarcode(code)) {
        // A code of the weighed form never falls through to the ordinary barcode search, even when
        // it cannot be read or its goods are unknown.
        const std::optional<WeighedBarcode> weighed = readWeighedBarcode(code);
        if (!weighed)
            return {};
        FoundCode out = firstBarcode(session, weighed->goodsBarcode, CodeMatch::WeightBarcode);
        // A weighed barcode that yields no kilograms gives weight 0.
        if (out.found())
            out.weight = weighed->kilograms.value_or(0);
        return out;
    }
    FoundCode out = firstBarcode(session, code, CodeMatch::Barcode);
    if (!out.found())
        out.match = CodeMatch::NotFound;
    return out;
}

void applyLineCode(Context& ctx, const IncomingHeader& header, const FoundCode& code, LineRow& row)
{
    if (!code.found())
        return;
    // Set before the card is applied, because PrihRecordFill() returns early when there is no card
    // and never sets tovar_code_number.
    row.setValue(QStringLiteral("nakl_number"), header.naklNumber);
    row.setValue(QStringLiteral("tovar_code_number"), code.tovarCodeNumber);
    row.setValue(QStringLiteral("tovar_number"), code.tovarNumber);
    PrihRecordFill(ctx, header, code.tovarNumber, row);
    // Must follow PrihRecordFill(), which writes its own proposed quantity into kol and would
    // overwrite the weight.
    if (code.match == CodeMatch::WeightBarcode)
        row.setValue(QStringLiteral("kol"), code.weight);
}

bool isLineNumberField(const QString& field)
{
    static const QStringList numbers{QStringLiteral("kol_in_pak"), QStringLiteral("kol_pak"), QStringLiteral("kol_add"),
                                     QStringLiteral("kol"),        QStringLiteral("cena_zak"), QStringLiteral("cena_zak_dol"),
                                     QStringLiteral("cena_rozn"),  QStringLiteral("cena_dol")};
    return numbers.contains(field, Qt::CaseInsensitive);
}

// Treats the changed field as the source and derives the others from it, one branch per call. A
// field without a branch changes nothing further. The row must already hold the new value.
void recalculateLine(Context& ctx, const IncomingHeader& header, double docMarkUp, const QString& changed, LineRow& row)
{
    const QString field = changed.toLower();
    auto num = [&](const char* f) { return nz(row.value(QLatin1String(f))); };
    auto set = [&](const char* f, double v) { row.setValue(QLatin1String(f), v); };

    // A cleared number becomes 0 before anything is derived from it.
    if (isLineNumberField(field) && row.value(field).isNull())
        row.setValue(field, 0.0);
    const double rate = header.rate;
    const int tovar = int(num("tovar_number"));

    if (field == QLatin1String("kol")) {
        if (num("kol_in_pak") > 0)
            set("kol_pak", std::floor(num("kol") / num("kol_in_pak")));
        // Runs after the full packs are updated: 30 units at 12 in a pack make 2 packs and 6
        // loose.
        setLooseUnits(row);
    } else if (field == QLatin1String("cena_zak")) {
        if (rate == 0)
            throw rateIsZero();
        set("cena_zak_dol", num("cena_zak") / rate);
        // The sale price follows the purchase price only if a rule applies. A purchase price of 10
        // with a fixed amount of 2 and a markup of 0.25 gives (10 + 2) * 1.25 = 15, which is then
        // rounded; cena_dol is divided out of the rounded price.
        const SaleRule rule = saleRule(ctx, header, docMarkUp, tovar, false);
        if (rule.applies) {
            const double kurs = current_kurs(ctx);
            if (kurs == 0)
                throw rateIsZero();
            set("cena_rozn", RoundPrice((num("cena_zak") + rule.fixed) * (rule.markup + 1), rule.rounding));
            set("cena_dol", num("cena_rozn") / kurs);
        }
    } else if (field == QLatin1String("cena_zak_dol")) {
        set("cena_zak", num("cena_zak_dol") * rate);
        // The same rule worked in the second currency, with the fixed amount in that currency too.
        // Here cena_dol is the rounded price and cena_rozn is multiplied out of it.
        const SaleRule rule = saleRule(ctx, header, docMarkUp, tovar, true);
        if (rule.applies) {
            set("cena_dol", RoundPrice((num("cena_zak_dol") + rule.fixed) * (rule.markup + 1), rule.rounding));
            set("cena_rozn", num("cena_dol") * current_kurs(ctx));
        }
    } else if (field == QLatin1String("cena_rozn")) {
        // A sale price entered by hand is only converted; neither markup nor rounding touches it.
        const double kurs = current_kurs(ctx);
        if (kurs == 0)
            throw rateIsZero();
        set("cena_dol", num("cena_rozn") / kurs);
    } else if (field == QLatin1String("cena_dol")) {
        set("cena_rozn", num("cena_dol") * current_kurs(ctx));
    } else if (field == QLatin1String("kol_add")) {
        // A negative count of loose units is reset to 0 before the total is formed: 2 packs of 12
        // and 3 loose make 27.
        if (num("kol_add") <= 0)
            set("kol_add", 0);
        set("kol", num("kol_pak") * num("kol_in_pak") + num("kol_add"));
    } else if (field == QLatin1String("kol_pak") || field == QLatin1String("kol_in_pak")) {
        // Without loose units, kol is replaced only when both numbers are positive, so setting
        // either to 0 keeps the quantity. With loose units shown, the total below always replaces
        // it.
        if (num("kol_in_pak") > 0 && num("kol_pak") > 0)
            set("kol", num("kol_pak") * num("kol_in_pak"));
        if (row.looseUnitsShown())
            set("kol", num("kol_pak") * num("kol_in_pak") + num("kol_add"));
        else
            set("kol_add", 0);
    }
}

// A null, zero or negative stored rate gives way to the current rate.
double effectiveRate(Context& ctx, const QVariant& storedRate)
{
    const double rate = nz(storedRate);
    return rate > 0 ? rate : current_kurs(ctx);
}

void convertPurchasePrices(Context& ctx, Recordset& lines, double rate)
{
    inProcedure("nakl_prihod.kurs_AfterUpdate", [&] {
        // Tested before the transaction begins, so a zero rate raises with no line changed. It
        // applies in both modes, since rounding in second-currency mode divides by the rate as
        // well.
        if (rate == 0)
            throw rateIsZero();
        const bool round = setting::read(ctx, setting::RoundPricesOnRate);
        const bool second = secondCurrencyMode(ctx);
        // The loop moves through a clone rather than through `lines` itself.
        auto walk = lines.clone();
        Transaction t(ctx.mainConnection());
        if (walk->recordCount() > 0)
            walk->moveFirst();
        for (; !walk->eof(); walk->moveNext()) {
            double zak = nz(walk->value(QStringLiteral("cena_zak")));
            double zakDol = nz(walk->value(QStringLiteral("cena_zak_dol")));
            // The leading price is kept and the other recomputed. With rounding on, the computed
            // price is rounded and the leading one derived back from it, so it may shift: at rate
            // 3, a cena_zak of 100 gives 33.33 and then becomes 99.99.
            if (second) {
                zak = rate * zakDol;
                if (round) {
                    zak = roundCents(zak);
                    zakDol = zak / rate;
                }
            } else {
                zakDol = zak / rate;
                if (round) {
                    zakDol = roundCents(zakDol);
                    zak = zakDol * rate;
                }
            }
            walk->setValue(QStringLiteral("cena_zak"), zak);
            walk->setValue(QStringLiteral("cena_zak_dol"), zakDol);
            walk->update();
        }
        // Reached only after every line is updated; an update that raises leaves the loop before
        // the commit, so the new rate is not committed for some lines only.
        t.commit();
    });
}

// Deletes all the given lines under one commit. An empty list deletes nothing, and a repeated
// number finds no row the second time.
void deleteLines(Session& session, const QList<int>& listNumbers)
{
    Transaction t(session.mainConnection());
    for (const int n : listNumbers)
        session.mainConnection().execute(QStringLiteral("delete from list where list_number = ?"), {n});
    t.commit();
}

} // namespace orv
