/*
 * Reads price rules from goods cards and rounds prices. The single-card readers pick their column
 * by level and run one query each; ruleValue adds the two switches for the percent and the fixed
 * markup. levelPricing gathers several of these answers for a list of cards with its own SQL, so a
 * change to a switch or a default has to be made in both places. RoundPrice reads no data and
 * leaves the choice of mode to its caller.
 */
#include "common/prices/price_rules.h"

#include "common/lookup.h"
#include "db/decimal_round.h"
#include "db/error.h"
#include "db/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv {

namespace {

// Negative levels pass through unchanged, so levelColumn refuses them, while GetPriceItemCard
// answers 0.
int effectiveLevel(int level)
{
    return level == 0 ? 1 : level;
}

// A level's column name: the name followed by the level number. Only levels 1 to 15 have
// columns; any other level is an error of the caller.
QString levelColumn(const QString& name, int level, const QString& suffix = QString())
{
    // The level becomes part of the SQL text, so the range is checked before a name is built:
    // level 3 with suffix _dol turns fixed_markup into fixed_markup3_dol, and level 16 raises.
    if (level < 1 || level > 15)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Price level %1 does not exist.").arg(level));
    return name + QString::number(level) + suffix;
}

// The value of one rule column of the level when the card's rule and the level's rule are
// both on; 0 otherwise and when there is no card.
double ruleValue(Session& session, int tovar, int level, const QString& column)
{
    const QString on = levelColumn(QStringLiteral("discount_calc_on"), level);
    RecordsetPtr rs = lookup::open(
        session, QStringLiteral("select tovar_number, discount_markup, %1, %2 from tovar where tovar_number = ?").arg(column, on), {tovar});
    if (rs->eof())
        return 0;
    // Either switch at 0 or null turns the rule off, whatever the rule column holds.
    if (NzValue(rs->value(QStringLiteral("discount_markup")), 0).toInt() == 0 || NzValue(rs->value(on), 0).toInt() == 0)
        return 0;
    return NzValue(rs->value(column), 0).toDouble();
}

} // namespace

double GetPriceItemCard(Session& session, int tovarNumber, int priceLevel, bool secondCurrency)
{
    return inProcedure("GetPriceItemCard", [&] {
        const int level = effectiveLevel(priceLevel);
        // Tested before the column is named: levels 6 to 15 have rule columns but no price read
        // here, so they give 0 without a query instead of an error.
        if (level < 1 || level > 5)
            return 0.0;
        QString column = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
        if (secondCurrency)
            column += QStringLiteral("_dol");
        const QString sql = QStringLiteral("select %1 from tovar where tovar_number = ?").arg(column);
        return lookup::firstValue(session, sql, {tovarNumber}, column, 0.0).toDouble();
    });
}

double GetPriceTorgNaz(Session& session, int tovarNumber, int priceLevel)
{
    return inProcedure("GetPriceTorgNaz", [&] {
        const int level = effectiveLevel(priceLevel);
        return ruleValue(session, tovarNumber, level, levelColumn(QStringLiteral("discount_percent"), level));
    });
}

double GetPriceFixedMarkup(Session& session, int tovarNumber, int priceLevel, bool secondCurrency)
{
    return inProcedure("GetPriceFixedMarkup", [&] {
        const int level = effectiveLevel(priceLevel);
        return ruleValue(session, tovarNumber, level,
                         levelColumn(QStringLiteral("fixed_markup"), level, secondCurrency ? QStringLiteral("_dol") : QString()));
    });
}

bool GetDiscountMarkUp(Session& session, int tovarNumber)
{
    return inProcedure("GetDiscountMarkUp", [&] {
        return lookup::firstValue(session, QStringLiteral("select tovar_number, discount_markup from tovar where tovar_number = ?"), {tovarNumber},
                                  QStringLiteral("discount_markup"), 0.0)
                   .toDouble() != 0;
    });
}

// Unlike the percent and the fixed markup, the rounding mode is returned even when the level's
// rule is off.
int GetPriceCenaRound(Session& session, int tovarNumber, int priceLevel)
{
    return inProcedure("GetPriceCenaRound", [&] {
        const QString column = levelColumn(QStringLiteral("round_to"), effectiveLevel(priceLevel));
        const QString sql = QStringLiteral("select tovar_number, %1 from tovar where tovar_number = ?").arg(column);
        return int(lookup::firstValue(session, sql, {tovarNumber}, column, 0.0).toDouble());
    });
}

double RoundPrice(double value, int mode)
{
    return inProcedure("RoundPrice", [&] {
        // c is the number of rounding steps in one unit, so the price is rounded as value * c and
        // scaled back. Mode 5 has c = 0.01: 1250 becomes 12.5, goes up to 13 and gives 1300.
        double c;
        switch (mode) {
        case 0: return value;
        case 2: c = 10; break;
        case 3: c = 1; break;
        case 4: c = 0.1; break;
        case 5: c = 0.01; break;
        default: c = 100; break;   // 1 and every mode without a meaning of its own
        }
        // Mode 0 has returned by now and skips this test. A product too large for a double, such
        // as 1e308 * 100, is infinite and raises here, as does a value that is not a number.
        if (!std::isfinite(value * c + 0.5))
            throw errors::overflow();
        // By the decimal value: 1.005 is the half it was written with, not a hair below it.
        return roundToScale(value, c, Halves::Up);
    });
}

QHash<int, LevelPricing> levelPricing(Session& session, const QList<int>& tovarNumbers, int priceLevel)
{
    return inProcedure("levelPricing", [&] {
        constexpr int kPerRead = 200;
        const int level = effectiveLevel(priceLevel);
        // These names are built before the loop, so a wrong level raises even for an empty list.
        const QString percent = levelColumn(QStringLiteral("discount_percent"), level);
        const QString on = levelColumn(QStringLiteral("discount_calc_on"), level);
        const QString round = levelColumn(QStringLiteral("round_to"), level);
        // Only levels 1 to 5 have a price on the card.
        const bool carded = level >= 1 && level <= 5;
        const QString price = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
        // The constants hold the places of the two price columns for levels 6 to 15, because the
        // row is read by position below.
        const QString prices = carded ? QStringLiteral("%1, %1_dol").arg(price) : QStringLiteral("0, 0");
        QHash<int, LevelPricing> out;
        // Sorted first, since std::unique removes only neighbouring duplicates. A repeated goods
        // number then takes one mark.
        QList<int> unique = tovarNumbers;
        std::sort(unique.begin(), unique.end());
        unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
        // Bounds the number of parameters in a statement: 450 different cards take three reads of
        // 200, 200 and 50.
        for (qsizetype from = 0; from < unique.size(); from += kPerRead) {
            QStringList marks;
            QVariantList values;
            for (const int n : unique.mid(from, kPerRead)) {
                marks << QStringLiteral("?");
                values << n;
            }
            RecordsetPtr rs = lookup::open(session,
                                           QStringLiteral("select tovar_number, kol_in_pak, tara, discount_markup, %1, %2, %3, %4 from tovar where tovar_number in (%5)")
                                               .arg(on, percent, round, prices, marks.join(QLatin1Char(','))),
                                           values);
            for (; !rs->eof(); rs->moveNext()) {
                const auto num = [&](int i) { return NzValue(rs->value(i), 0).toDouble(); };
                LevelPricing p;
                // A null kol_in_pak counts as 1, not as 0 like the columns read through num.
                p.kolInPak = NzValue(rs->value(1), 1.0).toDouble();
                p.tara = num(2) != 0;
                // Positions follow the select list: 3 is discount_markup, 4 discount_calc_onN, 5
                // discount_percentN. The fixed markup is not among the columns read.
                p.markup = num(3) != 0 && num(4) != 0 ? num(5) : 0;
                p.rounding = int(num(6));
                p.cardPrice = num(7);
                p.cardPriceDol = num(8);
                out.insert(rs->value(0).toInt(), p);
            }
        }
        return out;
    });
}

} // namespace orv
