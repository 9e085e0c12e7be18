/*
 * Works out the rows offered for a line's price cell, with one fill function for each of four
 * kinds of document. Each fill adds to the caller's PriceChoices in a fixed order: earlier prices
 * from a named history query, then a batch price where the document has one, then the levels of
 * the goods card. The fills never clear that structure, so a fresh list needs an empty one passed
 * in. Both currencies take the same path and differ in the query name, the column names and the
 * batch label.
 */
#include "waybill/price_history.h"

#include <QDateTime>
#include <QVariantList>

#include "common/lookup.h"
#include "common/prices/batch_prices.h"
#include "common/stock/batch_lookups.h"
#include "db/error.h"
#include "db/value.h"
#include "db/value_text.h"
#include "lang/translate.h"
#include "session/business_date.h"
#include "session/named_sql.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The window and grid names here serve as the context under which labels are translated; they take
// no part in the price queries.
const QString kIncomingWindow = QStringLiteral("nakl_prihod");
const QString kOutgoingWindow = QStringLiteral("nakl_rashod");
const QString kGridName = QStringLiteral("perech");
const QString kBatchPriceWord = QStringLiteral("Sale Price from Inventory Register");
const QString kBatchPriceWordSecond = QStringLiteral("Sale Price from Inventory Register USD");
// The goods card must have a column for each level in both currencies, since levelColumns names
// them all in the select.
constexpr int kPriceLevels = 15;
// A production act prices its products at the card's first five levels.
constexpr int kProductionPriceLevels = 5;

bool secondCurrency(PriceCell cell) { return cell == PriceCell::PurchaseSecond || cell == PriceCell::SaleSecond; }

// The card's price level n (1 to 15) column in the first or second currency.
QString levelColumn(int n, bool second)
{
    // Level 1 breaks the numbering pattern: levelColumn(1, false) is cena_rozn_sprav, while
    // levelColumn(3, true) is cena_rozn3_dol.
    const QString name = n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n);
    return second ? name + QStringLiteral("_dol") : name;
}

// Two levels in the first currency give "tovar.cena_rozn_sprav, tovar.cena_rozn2". The table
// prefix keeps the names unambiguous when the list is used in the join with reestr.
QString levelColumns(bool second, int levels = kPriceLevels)
{
    QStringList columns;
    for (int n = 1; n <= levels; ++n)
        columns << QStringLiteral("tovar.") + levelColumn(n, second);
    return columns.join(QStringLiteral(", "));
}


// A Null price goes through nz first, so it is listed as zero rather than as an empty text.
QString priceText(Context& ctx, const QVariant& price) { return variantText(QVariant(nz(price)), ctx.systemLocale()); }

// Day, month and four-digit year joined by the regional date separator (a slash where the
// regional short date has none).
QString dayMonthYear(Context& ctx, const QVariant& date)
{
    // A history row without a date is still listed, with an empty comment.
    if (date.isNull())
        return {};
    // An aggregate's date comes as its stored text on the file database.
    QDate day = date.toDateTime().date();
    // Only the first ten characters count, so "2024-03-05 14:30:00" gives 5 March 2024. Text that
    // is not such a date leaves the day invalid, and an invalid QDate formats as empty text.
    if (date.typeId() == QMetaType::QString) {
        const QString text = date.toString();
        day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    }
    const QString shortFormat = ctx.systemLocale().dateFormat(QLocale::ShortFormat);
    QChar separator = QLatin1Char('/');
    // The first character that is neither a letter nor a space is taken: "dd.MM.yyyy" gives a dot
    // and "M/d/yy" a slash. The order and padding of the regional format are not followed.
    for (const QChar c : shortFormat)
        if (!c.isLetter() && !c.isSpace()) {
            separator = c;
            break;
        }
    return day.toString(QStringLiteral("dd%1MM%1yyyy").arg(separator));
}

// Raises on an empty text, so that a query that cannot be found is reported by its name instead of
// ending up as a broken "select * from ()".
QString namedQuery(Context& ctx, const QString& name)
{
    const QString text = GetSql(ctx, name);
    if (text.isEmpty())
        throw errors::itemNotFound(name);
    return text;
}

// Leaves historyRows alone; appendHistory does the counting for the rows it adds.
void append(PriceChoices& into, const QString& price, const QString& comment) { into.rows.append({price, comment}); }

// The earlier prices of a named history query, filtered by the bound conditions, newest first.
void appendHistory(Context& ctx, const QString& queryName, const QString& conditions, const QVariantList& params, const QString& dateColumn,
                   PriceChoices& into)
{
    // The named query becomes a derived table, so the conditions and the sort can use its output
    // columns; it has to yield cena and the date column. The quotes are needed for "min-date_utv",
    // which would otherwise read as a subtraction. Prices of the same date come highest first.
    const QString sql = QStringLiteral("select * from (%1) price_history where %2 order by \"%3\" desc, cena desc")
                            .arg(namedQuery(ctx, queryName), conditions, dateColumn);
    auto rows = lookup::open(ctx, sql, params);
    for (; !rows->eof(); rows->moveNext()) {
        append(into, priceText(ctx, rows->value(QStringLiteral("cena"))), dayMonthYear(ctx, rows->value(dateColumn)));
        // Counted row by row, so the number still matches the rows if a later read raises. It
        // marks the leading rows of the list, which is why history has to be appended before
        // anything else.
        ++into.historyRows;
    }
}

// The sale prices of goods that came from this partner to this department (incoming), or went
// from this department to this partner, with no date limit.
void appendSaleHistory(Context& ctx, const PriceChoiceRequest& r, bool incoming, PriceChoices& into)
{
    // The parameters are bound by position and must keep the order of the question marks. The
    // direction is passed as 1 or 0.
    appendHistory(ctx, secondCurrency(r.cell) ? QStringLiteral("cena_dol_hist_query") : QStringLiteral("cena_rozn_hist_query"),
                  QStringLiteral("(tovar_number=?) and (point1_number=?) and (point2_number=?) and (incoming=?)"),
                  {r.tovarNumber, r.pointNumber, r.partnerNumber, incoming ? 1 : 0}, QStringLiteral("min-date_utv"), into);
}

// The card's first levels (all fifteen unless fewer are asked), labelled with the level names
// under the window.
void appendLevels(Context& ctx, const QString& window, const Recordset& card, bool second, PriceChoices& into, int levels = kPriceLevels)
{
    // One column name serves twice, as the field read from the record and as the word translated
    // for the label. The record must therefore hold at least as many levels as are asked for here.
    for (int n = 1; n <= levels; ++n) {
        const QString column = levelColumn(n, second);
        append(into, priceText(ctx, card.value(column)), TranslateWord(ctx, column, window, kGridName));
    }
}

// The purchase prices the goods item came in at at the department, from the first day of the
// document view on, whatever its time of day.
void appendPurchaseHistory(Context& ctx, const PriceChoiceRequest& r, PriceChoices& into)
{
    const QDateTime since(StartDocumentView(ctx).date(), QTime(0, 0));
    // There is no partner condition, so purchases from different partners are listed together. The
    // date column here is plain date_utv, unlike in the sale queries.
    appendHistory(ctx, secondCurrency(r.cell) ? QStringLiteral("cena_zak_dol_hist_query") : QStringLiteral("cena_zak_hist_query"),
                  QStringLiteral("(tovar_number=?) and (point1_number=?) and (date_utv>=?)"), {r.tovarNumber, r.pointNumber, since},
                  QStringLiteral("date_utv"), into);
}

// The incoming and order fills treat a cell that fails this test as a sale cell, so a value added
// to PriceCell would take their sale path.
bool purchaseCell(PriceCell cell) { return cell == PriceCell::Purchase || cell == PriceCell::PurchaseSecond; }

// The card's fifteen levels of a goods item; a goods item without a card raises.
void appendCardLevels(Context& ctx, const QString& window, int tovarNumber, bool second, PriceChoices& into, int levels = kPriceLevels)
{
    // The same level count goes to the select and to appendLevels below; if they differed, a label
    // could ask for a column that was not read.
    auto card = lookup::open(ctx, QStringLiteral("select %1 from tovar where tovar_number=?").arg(levelColumns(second, levels)), {tovarNumber});
    if (card->eof())
        throw errors::itemNotFound(QStringLiteral("tovar %1").arg(tovarNumber));
    appendLevels(ctx, window, *card, second, into, levels);
}

} // namespace

// The whole name has to match: "Cena_Zak" gives Purchase, "cena_zak2" gives none.
std::optional<PriceCell> priceCellOf(const QString& field)
{
    const struct {
        const char* field;
        PriceCell cell;
    } cells[] = {{"cena_zak", PriceCell::Purchase}, {"cena_zak_dol", PriceCell::PurchaseSecond}, {"cena_rozn", PriceCell::Sale}, {"cena_dol", PriceCell::SaleSecond}};
    for (const auto& c : cells)
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return c.cell;
    return std::nullopt;
}

void fillIncomingPriceChoices(Context& ctx, const PriceChoiceRequest& r, PriceChoices& into)
{
    // A return inside the lambda ends the whole fill, as nothing follows the inProcedure call.
    inProcedure("cena_list_DropDownOpen", [&] {
        if (r.tovarNumber <= 0)
            return;
        const bool second = secondCurrency(r.cell);
        // A purchase cell stops after its history; the batch price and card levels below are sale
        // prices.
        if (purchaseCell(r.cell)) {
            appendPurchaseHistory(ctx, r, into);
            return;
        }
        appendSaleHistory(ctx, r, true, into);
        // The batch is looked up by goods item and department; the request's own reestrNumber is
        // not used here. A result of 0 or less just leaves the batch row out, and the levels still
        // follow.
        const int batch = GetReestrOfTovarNumber(ctx, QString::number(r.tovarNumber), r.pointNumber);
        if (batch > 0)
            append(into, priceText(ctx, second ? ree_cena_dol(ctx, batch, 0) : ree_cena_rozn(ctx, batch, 0)),
                   TranslateWord(ctx, second ? kBatchPriceWordSecond : kBatchPriceWord, kIncomingWindow, kGridName));
        appendCardLevels(ctx, kIncomingWindow, r.tovarNumber, second, into);
    });
}

void fillOutgoingPriceChoices(Context& ctx, const PriceChoiceRequest& r, PriceChoices& into)
{
    inProcedure("cena_list_DropDownOpen", [&] {
        // Unlike the incoming fill, this one answers sale cells alone, so the purchase history is
        // never read here.
        if (r.tovarNumber <= 0 || (r.cell != PriceCell::Sale && r.cell != PriceCell::SaleSecond))
            return;
        const bool second = secondCurrency(r.cell);
        appendSaleHistory(ctx, r, false, into);
        // One read brings both the batch price and the levels. The alias gives the price one name
        // in either currency. The levels belong to the batch's goods item, while the history above
        // was filtered by the request's tovarNumber.
        auto batch = lookup::open(ctx,
                                  QStringLiteral("select reestr.%1 as batch_price, %2 from tovar inner join reestr on tovar.tovar_number=reestr.tovar_number"
                                                 " where reestr.reestr_number=?")
                                      .arg(second ? QStringLiteral("cena_dol") : QStringLiteral("cena_rozn"), levelColumns(second)),
                                  {r.reestrNumber});
        // The inner join also yields no row when the batch exists but its goods item has no card,
        // so that case raises here too. The history rows are already in the list by then.
        if (batch->eof())
            throw errors::itemNotFound(QStringLiteral("reestr %1").arg(r.reestrNumber));
        append(into, priceText(ctx, batch->value(QStringLiteral("batch_price"))),
               TranslateWord(ctx, second ? kBatchPriceWordSecond : kBatchPriceWord, kOutgoingWindow, kGridName));
        appendLevels(ctx, kOutgoingWindow, *batch, second, into);
    });
}

void fillOrderPriceChoices(Context& ctx, const PriceChoiceRequest& r, bool incoming, const QString& window, PriceChoices& into)
{
    inProcedure("cena_list_DropDownOpen", [&] {
        if (r.tovarNumber <= 0)
            return;
        if (purchaseCell(r.cell)) {
            appendPurchaseHistory(ctx, r, into);
            return;
        }
        // The caller's direction picks the sales to list. No batch price follows, so the card
        // levels come straight after the history.
        appendSaleHistory(ctx, r, incoming, into);
        appendCardLevels(ctx, window, r.tovarNumber, secondCurrency(r.cell), into);
    });
}

void fillProductionPriceChoices(Context& ctx, const PriceChoiceRequest& r, const QString& window, PriceChoices& into)
{
    inProcedure("cena_list_DropDownOpen", [&] {
        if (r.tovarNumber <= 0 || (r.cell != PriceCell::Sale && r.cell != PriceCell::SaleSecond))
            return;
        const bool second = secondCurrency(r.cell);
        // Uses the sale queries without the incoming condition, so rows are matched by goods item
        // and the two departments whatever their direction flag. The act's second department
        // travels in partnerNumber.
        appendHistory(ctx, second ? QStringLiteral("cena_dol_hist_query") : QStringLiteral("cena_rozn_hist_query"),
                      QStringLiteral("(tovar_number=?) and (point1_number=?) and (point2_number=?)"), {r.tovarNumber, r.pointNumber, r.partnerNumber},
                      QStringLiteral("min-date_utv"), into);
        appendCardLevels(ctx, window, r.tovarNumber, second, into, kProductionPriceLevels);
    });
}

} // namespace orv
