/*
 * Recomputes the price levels of one goods card after a new purchase price, a newly given price,
 * or both. TovarPriceUpdate checks the request, locks the card's row, puts the costs into it and
 * hands it, wrapped in PriceLevels, to the discount or the markup rule. Both rules store the given
 * price first, then adjust the one input that must agree with it (level 1 or the level's percent),
 * and only then derive the calculated levels, so that order has to stay. Everything is set on the
 * same open row and saved by the single update() at the end.
 */
#include "posting/stock/goods_price_update.h"

#include "common/prices/price_rules.h"
#include "db/error.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "posting/frame/locked_rows.h"
#include "posting/frame/record_values.h"
#include "posting/frame/refusal.h"
#include "session/business_date.h"
#include "workstation/context.h"

#include <QLatin1String>
#include <algorithm>

namespace orv {

using namespace posting;

namespace {

constexpr int kPriceLevels = 15;
// Level 1 is derived back from a discounted level at hundredths, whatever its own rounding.
constexpr int kHundredths = 1;

// The price levels of one goods card row, in the currency that leads and its twin.
class PriceLevels {
public:
    PriceLevels(Recordset& card, bool secondLeads, double rate) : m_card(card), m_secondLeads(secondLeads), m_rate(rate) {}

    // Level 1 breaks the naming pattern: it is cena_rozn_sprav, while level 3 is cena_rozn3 and
    // its twin cena_rozn3_dol.
    static QString priceColumn(int level, bool second)
    {
        const QString base = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
        return second ? base + QStringLiteral("_dol") : base;
    }
    static QString column(const char* name, int level) { return QLatin1String(name) + QString::number(level); }

    double leading(int level) const { return number(priceColumn(level, m_secondLeads)); }
    // Sets the level's price in the leading currency; its twin follows by the rate.
    void setLeading(int level, double price)
    {
        m_card.setValue(priceColumn(level, m_secondLeads), price);
        // The rate is the first currency's units for one of the second: at rate 4 a leading second
        // price of 10 gives 40, and a leading first price of 40 gives 10.
        m_card.setValue(priceColumn(level, !m_secondLeads), m_secondLeads ? price * m_rate : price / m_rate);
    }
    // Stores both prices as given, so unlike after setLeading the two need not agree by the rate.
    void setPair(int level, double price, double priceDol)
    {
        m_card.setValue(priceColumn(level, false), price);
        m_card.setValue(priceColumn(level, true), priceDol);
    }

    bool calculated(int level) const { return NzValue(m_card.value(column("discount_calc_on", level)), 0).toDouble() != 0; }
    // Returned raw so that a discount not set can be told from one of 0; percent() reads both as
    // 0.
    QVariant percentValue(int level) const { return m_card.value(column("discount_percent", level)); }
    double percent(int level) const { return number(column("discount_percent", level)); }
    void setPercent(int level, double value) { m_card.setValue(column("discount_percent", level), value); }
    int rounding(int level) const { return NzValue(m_card.value(column("round_to", level)), 0).toInt(); }
    double fixedMarkup(int level, bool second) const
    {
        return number(column("fixed_markup", level) + (second ? QStringLiteral("_dol") : QString()));
    }
    double leadingFixedMarkup(int level) const { return fixedMarkup(level, m_secondLeads); }

private:
    double number(const QString& field) const { return NzValue(m_card.value(field), 0.0).toDouble(); }

    Recordset& m_card;
    const bool m_secondLeads;
    const double m_rate;
};

// Percents are fractions, 0.2 being 20 %. A price of 80 given to calculated level 2 with 0.2 makes
// level 1 80 / 0.8 = 100, and the loop then gets 100 * 0.8 = 80 for level 2 again.
void applyDiscountRule(PriceLevels& levels, const TovarPriceUpdateRequest& r, int level)
{
    if (!r.keepPrices) {
        levels.setPair(level, r.price, r.priceDol);
        // A calculated level given a price tells level 1 back, unless its discount is 100 % or
        // more (or not set).
        const QVariant discount = levels.percentValue(level);
        if (level >= 2 && levels.calculated(level) && !isNullOrEmpty(discount) && discount.toDouble() < 1)
            levels.setLeading(1, RoundPrice(levels.leading(level) / (1 - discount.toDouble()), kHundredths));
    }
    // Starts at 2 because level 1 is the base here. The given level is derived again too, so
    // rounding can move it: 10 at 0.3 makes level 1 14.29, which gives back 10.003 before the
    // level's own rounding.
    for (int n = 2; n <= kPriceLevels; ++n) {
        if (levels.calculated(n))
            levels.setLeading(n, RoundPrice(levels.leading(1) * (1 - levels.percent(n)), levels.rounding(n)));
    }
}

// With cost 100, fixed markup 20 and a given price of 150, the percent becomes 150 / 120 - 1 =
// 0.25, from which the loop gets 120 * 1.25 = 150.
void applyMarkupRule(PriceLevels& levels, const TovarPriceUpdateRequest& r, int level)
{
    const double cost = r.secondCurrencyLeads ? r.lastCenaOptDol : r.lastCenaOpt;
    if (!r.keepPrices) {
        levels.setPair(level, r.price, r.priceDol);
        // A calculated level given a price takes the markup that reproduces it from the cost.
        const double given = r.secondCurrencyLeads ? r.priceDol : r.price;
        const double base = cost + levels.leadingFixedMarkup(level);
        // A negative fixed markup can cancel the cost, so the divisor is tested for 0 apart from
        // the cost.
        if (levels.calculated(level) && cost > 0 && base != 0)
            levels.setPercent(level, given / base - 1);
    }
    if (cost <= 0)
        return;
    // Level 1 is a markup level like the others here, so the loop includes it.
    for (int n = 1; n <= kPriceLevels; ++n) {
        if (levels.calculated(n))
            levels.setLeading(n, RoundPrice((cost + levels.leadingFixedMarkup(n)) * (1 + levels.percent(n)), levels.rounding(n)));
    }
}

} // namespace

void TovarPriceUpdate(Context& ctx, const TovarPriceUpdateRequest& request)
{
    inProcedure("TovarPriceUpdate", [&] {
        const int level = std::max(request.level, 1);
        if (level > kPriceLevels)
            throw errors::invalidArgument(QStringLiteral("A goods card has price levels 1 to %1; level %2 cannot be updated.").arg(kPriceLevels).arg(level));
        // Written as a negated test so that a rate that is not a number is refused too; `rate <=
        // 0` would let it through.
        if (!(request.rate > 0))
            throw errors::invalidArgument(
                QStringLiteral("The exchange rate %1 cannot convert the prices of goods card No. %2: it must be greater than 0.")
                    .arg(request.rate)
                    .arg(request.tovarNumber));
        RecordsetPtr card = openForChange(ctx, QStringLiteral("select * from tovar where tovar_number=?"), {request.tovarNumber});
        if (card->eof()) {
            posting::tell(ctx, Msg::GoodsCardToUpdateNotFound, {request.tovarNumber});
            return;
        }
        setField(*card, "last_edit_date", GetNowFromDataBase(ctx));
        setField(*card, "last_cena_opt", request.lastCenaOpt);
        setField(*card, "last_cena_opt_dol", request.lastCenaOptDol);
        PriceLevels levels(*card, request.secondCurrencyLeads, request.rate);
        if (flagOf(*card, "discount_markup"))
            applyMarkupRule(levels, request, level);
        else
            applyDiscountRule(levels, request, level);
        card->update();
    });
}

} // namespace orv
