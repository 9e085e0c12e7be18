/*
 * Carries a client's discount terms or a goods item's price rule over from a text of fields parted
 * by ";", and a plain code for a goods item, into the row the caller's recordset stands on. The
 * first field names the kind of text, and fieldsOfKind turns away any other kind without an error.
 * Numbers and flags are read into plain values before the first field of the row is set, so a
 * malformed text raises while the row is still unchanged. The price rule then goes on from the
 * saved row to one price update request per level.
 */
#include "documents/clipboard/clipboard_pastes.h"

#include "common/lookup.h"
#include "common/settings/currency.h"
#include "common/text/leading_number.h"
#include "db/error.h"
#include "db/transaction.h"
#include "db/value.h"
#include "session/global_params.h"
#include "workstation/context.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <optional>

namespace orv {

namespace {

Error malformed(const QString& what) { return Error(ErrorNumber::TypeMismatch, what); }

constexpr int kLastDiscountType = 16;

// A number of a discount text, read as the copy wrote it: with the workstation's decimal
// separator (a text with a point, as older copies and other workstations write, reads too); an
// empty field is 0.
double discountNumber(const QLocale& locale, const QString& field, int position)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return 0;
    QLocale own = locale;
    // Without this option a locale that groups digits with a point would read "1.234" as 1234.
    // Rejecting it makes the first reading fail, and the C locale below reads 1.234.
    own.setNumberOptions(own.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    double d = own.toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        throw malformed(QStringLiteral("The discount text holds no number in field %1.").arg(position));
    return d;
}

// One step in the order its three fields have in the text; it becomes one row of discount_rules.
struct DiscountStep {
    double salesSum;
    double percent;
    int period;
};

// A truth field of a price-rule text: True or False in any letter case, or a number (not 0 is
// true); nothing else.
std::optional<bool> truthValue(const QString& field)
{
    const QString t = field.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // "-1" and "2" are true and "0" is false. An empty field is no number, so it answers none and
    // not false.
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return d != 0;
}

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 2.5 gives 2 and 3.5 gives 4. The range is tested before the cast because converting a
// double that does not fit an int is undefined.
int wholeValue(double d)
{
    const double r = std::nearbyint(d);
    if (!std::isfinite(r) || std::fabs(r) > 2147483647.0)
        throw errors::overflow();
    return int(r);
}

// Level 1 has a column name of its own; levels 2 to 15 are cena_rozn2 to cena_rozn15. Callers add
// "_dol" for the second price column.
QString levelPrice(int n) { return n == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(n); }

// The kind and the method, then 15 levels of 7 fields: 2 + 15 * 7 = 107.
constexpr int kPriceRuleFields = 107;

// Whether the recordset stands on a row that a paste can change.
bool onRow(const Recordset* rs)
{
    // Null is allowed and counts as no row, so the pastes can pass on what they were given and
    // return quietly.
    return rs && rs->isOpen() && !rs->isEmpty() && !rs->eof() && !rs->bof();
}

// The fields of a copied text whose first field names `kind` (letter case ignored); none for an
// empty text or a text of another kind.
std::optional<QStringList> fieldsOfKind(const QString& text, const char* kind)
{
    if (text.isEmpty())
        return std::nullopt;
    // split answers at least one element even when there is no ";", so reading element 0 is always
    // possible.
    QStringList f = text.split(QLatin1Char(';'));
    if (f.at(0).compare(QLatin1String(kind), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return f;
}

} // namespace

// Looks at the first field only. A text accepted here can still raise in PasteDiscountCopy when
// its later fields are malformed.
bool isDiscountCopyText(const QString& text)
{
    return fieldsOfKind(text, "DiscountCopy").has_value();
}

// steps is taken by reference: a null one is opened here when the type needs steps and stays with
// the caller afterwards.
void PasteDiscountCopy(Context& ctx, Recordset* client, RecordsetPtr& steps, const QString& text)
{
    const std::optional<QStringList> fields = fieldsOfKind(text, "DiscountCopy");
    const QLocale locale = ctx.systemLocale();
    if (!fields || !onRow(client))
        return;
    inProcedure("PasteDiscountCopy", [&] {
        const QStringList& f = *fields;
        const int last = int(f.size()) - 1;   // the walk reads positions 1 to last - 1

        // The whole text is read before anything is written.
        std::optional<double> activated;
        std::optional<int> type;
        double cardPercent = 0;
        QList<DiscountStep> newSteps;
        if (last - 1 >= 1)
            activated = discountNumber(locale, f.at(1), 1);
        if (last - 1 >= 2) {
            type = wholeValue(discountNumber(locale, f.at(2), 2));
            // Fixed, variable, or one of the fifteen price levels.
            if (*type < 0 || *type > kLastDiscountType)
                throw malformed(QStringLiteral("The discount text names the unknown discount type %1.").arg(*type));
            if (*type == 0) {
                // last is at least 3 in this branch, so field 3 exists, though it may be empty and
                // then reads as 0.
                cardPercent = discountNumber(locale, f.at(3), 3);
            } else {
                // Whole steps of three fields follow the type, the text ending after the last one
                // (the empty field after a closing ";" is no field of a step).
                int end = last;
                // "DiscountCopy;1;1;1000;5;30;" splits into 7 fields, so last is 6 and empty, end
                // becomes 5, and (5 - 2) % 3 is 0: one step from fields 3 to 5. With
                // "DiscountCopy;1;1;" end becomes 2 and there are no steps, which later clears the
                // old ones.
                if (end >= 3 && f.at(end).isEmpty())
                    --end;
                if ((end - 2) % 3 != 0)
                    throw malformed(QStringLiteral("The discount text ends inside a step."));
                for (int i = 3; i + 2 <= end; i += 3)
                    newSteps.push_back(
                        {discountNumber(locale, f.at(i), i), discountNumber(locale, f.at(i + 1), i + 1), wholeValue(discountNumber(locale, f.at(i + 2), i + 2))});
            }
        }

        if (activated)
            client->setValue(QStringLiteral("card_activated"), *activated != 0 ? 1 : 0);
        // A text that stops before the type, such as "DiscountCopy;1;", reaches only the
        // activation; type and steps are left alone.
        if (!type)
            return;
        client->setValue(QStringLiteral("discount_type"), *type);
        if (*type == 0) {
            client->setValue(QStringLiteral("discount_card_percent"), cardPercent);
            client->update();
            client->resync();
            return;
        }
        const QVariant pointNumber = client->value(QStringLiteral("point_number"));
        if (!steps)
            steps = lookup::open(ctx, QStringLiteral("select * from discount_rules where point_number=?"), {pointNumber}, LockType::Optimistic);
        // The old steps go and the new ones come as one unit.
        Transaction t(ctx.mainConnection());
        // Every row of the recordset is deleted, so a recordset passed in must hold only this
        // client's steps. Each pass goes back to the first row because the row it stood on has
        // just been deleted.
        while (steps->recordCount() > 0) {
            steps->moveFirst();
            steps->deleteCurrent();
        }
        for (const DiscountStep& s : newSteps) {
            steps->addNew();
            steps->setValue(QStringLiteral("point_number"), pointNumber);
            steps->setValue(QStringLiteral("sales_sum"), s.salesSum);
            steps->setValue(QStringLiteral("discount_percent"), s.percent);
            steps->setValue(QStringLiteral("sales_period"), s.period);
            steps->update();
        }
        t.commit();
    });
}

// Tells two failures apart: a text of another kind answers none, while a price-rule text with
// missing or unreadable fields raises.
std::optional<PriceRuleText> readPriceRule(const QString& text)
{
    const std::optional<QStringList> fields = fieldsOfKind(text, "PriceRuleCopy");
    if (!fields)
        return std::nullopt;
    const QStringList& f = *fields;
    // Extra fields are accepted, and have to be: the closing ";" of writePriceRule makes the split
    // give 108.
    if (f.size() < kPriceRuleFields)
        throw malformed(QStringLiteral("The price-rule text has %1 fields where %2 are needed.").arg(f.size()).arg(kPriceRuleFields));
    PriceRuleText rule;
    rule.method = wholeValue(leadingNumber(f.at(1)));
    for (int n = 1; n <= 15; ++n) {
        // Level 1 takes fields 2 to 8 and level 15 takes fields 100 to 106, the last one the size
        // check above guarantees.
        const int base = 2 + 7 * (n - 1);
        const std::optional<bool> on = truthValue(f.at(base + 3));
        if (!on)
            throw malformed(QStringLiteral("The price-rule text holds no truth value in field %1.").arg(base + 3));
        PriceRuleLevel& level = rule.levels.at(n - 1);
        level.price = leadingNumber(f.at(base));
        level.priceDol = leadingNumber(f.at(base + 1));
        level.percent = leadingNumber(f.at(base + 2));
        level.calcOn = *on;
        level.roundTo = wholeValue(leadingNumber(f.at(base + 4)));
        level.fixedMarkup = leadingNumber(f.at(base + 5));
        level.fixedMarkupDol = leadingNumber(f.at(base + 6));
    }
    return rule;
}

QString writePriceRule(const PriceRuleText& rule)
{
    // The shortest text that reads back to the same value, with "." whatever the locale.
    const auto number = [](double d) { return QLocale::c().toString(d, 'g', QLocale::FloatingPointShortest); };
    QString text = QStringLiteral("PriceRuleCopy;") + QString::number(rule.method) + QLatin1Char(';');
    for (const PriceRuleLevel& l : rule.levels) {
        // The order must match the offsets base to base + 6 in readPriceRule. A field added or
        // moved here has to change there too, together with kPriceRuleFields.
        const QStringList fields{number(l.price),   number(l.priceDol),       number(l.percent),
                                 l.calcOn ? QStringLiteral("True") : QStringLiteral("False"),
                                 QString::number(l.roundTo), number(l.fixedMarkup), number(l.fixedMarkupDol)};
        for (const QString& field : fields)
            text += field + QLatin1Char(';');
    }
    return text;
}

void PastePriceRule(Context& ctx, Recordset* goods, const QString& text, bool rulesOnly, const TovarPriceUpdateFn& priceUpdate)
{
    if (!onRow(goods))
        return;
    inProcedure("PastePriceRule", [&] {
        const std::optional<PriceRuleText> rule = readPriceRule(text);
        if (!rule)
            return;
        // The column keeps only whether a method is set: a method of 2 in the text is stored as 1.
        goods->setValue(QStringLiteral("discount_markup"), rule->method != 0 ? 1 : 0);
        for (int n = 1; n <= 15; ++n) {
            const PriceRuleLevel& l = rule->levels.at(n - 1);
            goods->setValue(QStringLiteral("discount_percent%1").arg(n), l.percent);
            goods->setValue(QStringLiteral("discount_calc_on%1").arg(n), l.calcOn ? 1 : 0);
            goods->setValue(QStringLiteral("round_to%1").arg(n), l.roundTo);
            goods->setValue(QStringLiteral("fixed_markup%1").arg(n), l.fixedMarkup);
            goods->setValue(QStringLiteral("fixed_markup%1_dol").arg(n), l.fixedMarkupDol);
            if (!rulesOnly) {
                goods->setValue(levelPrice(n), l.price);
                goods->setValue(levelPrice(n) + QStringLiteral("_dol"), l.priceDol);
            }
        }
        goods->update();
        goods->resync();

        if (!priceUpdate)
            return;
        // Filled from the goods row after the resync, not from the text. With rulesOnly the prices
        // sent are therefore the goods item's own, and keepPrices says so.
        TovarPriceUpdateRequest request;
        request.tovarNumber = NzValue(goods->value(QStringLiteral("tovar_number")), 0).toInt();
        request.secondCurrencyLeads = Val_P(ctx) != 0;
        request.lastCenaOpt = NzValue(goods->value(QStringLiteral("last_cena_opt")), 0.0).toDouble();
        request.lastCenaOptDol = NzValue(goods->value(QStringLiteral("last_cena_opt_dol")), 0.0).toDouble();
        request.keepPrices = rulesOnly;
        request.rate = current_kurs(ctx);
        // All fifteen requests are built before the first callback runs, so whatever the callback
        // does to the goods row cannot alter the later ones. Only the level and its two prices
        // differ between them.
        QList<TovarPriceUpdateRequest> requests;
        for (int n = 1; n <= 15; ++n) {
            request.level = n;
            request.price = NzValue(goods->value(levelPrice(n)), 0.0).toDouble();
            request.priceDol = NzValue(goods->value(levelPrice(n) + QStringLiteral("_dol")), 0.0).toDouble();
            requests << request;
        }
        for (const TovarPriceUpdateRequest& r : requests)
            priceUpdate(ctx, r);
    });
}

void PasteUktzed(Recordset* goods, const QString& code)
{
    // An empty code is ignored, so this paste cannot clear a code already stored.
    if (code.isEmpty() || !onRow(goods))
        return;
    inProcedure("PasteUktzed", [&] {
        // Tested before the field is set, so the row stays as it was when this raises; exactly 255
        // characters still pass.
        if (code.size() > 255)
            throw errors::statementFailed(QStringLiteral("The UKTZED code is longer than 255 characters."));
        goods->setValue(QStringLiteral("UKTZED_code"), code);
        goods->update();
        goods->resync();
    });
}

} // namespace orv
