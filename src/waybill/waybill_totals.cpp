/*
 * Computes the totals of an incoming waybill as plain numbers, for the header grid's rows and the
 * line grid's footers. The document's figures come from stored header fields and the bottom-line
 * record, and both paths share expenses() so that their landed cost agrees. Footers over selected
 * lines are summed from the lines instead, with the overheads brought in by a factor.
 */
#include "waybill/waybill_totals.h"

#include "common/documents/doc_totals.h"
#include "db/value.h"

namespace orv {

namespace {

struct Expenses {
    double home = 0;
    double second = 0;
};

// Purchase total plus both overheads, per currency: 1000, 50 and 30 give 1080. A Null field counts
// as 0.
Expenses expenses(const HeaderReader& h)
{
    return {nz(h(QStringLiteral("sum_opt"))) + nz(h(QStringLiteral("nakl_rash"))) + nz(h(QStringLiteral("nakl_rash_me"))),
            nz(h(QStringLiteral("sum_opt_dol"))) + nz(h(QStringLiteral("nakl_rash_dol"))) + nz(h(QStringLiteral("nakl_rash_me_dol")))};
}

} // namespace

QList<TotalsRow> incomingTotalsRows(const HeaderReader& h, const DocBottomLine& b)
{
    const Expenses e = expenses(h);
    auto field = [&](const char* f) { return nz(h(QLatin1String(f))); };
    // The list order is the order of writing. Profit is the sale total less expenses, so 1500
    // against 1080 gives 420, and it goes negative when expenses are higher.
    return {
        {QStringLiteral("Total in purch. prices"), field("sum_opt"), true},
        {QStringLiteral("Total in purch. prices USD"), field("sum_opt_dol"), true},
        {QStringLiteral("Supplier overheads"), field("nakl_rash"), false},
        {QStringLiteral("Supplier overheads USD"), field("nakl_rash_dol"), false},
        {QStringLiteral("Our overheads"), field("nakl_rash_me"), false},
        {QStringLiteral("Our overheads USD"), field("nakl_rash_me_dol"), false},
        {QStringLiteral("Total Tare Received"), b.sum_tara, false},
        {QStringLiteral("Total Tare Received USD"), b.sum_tara_dol, false},
        {QStringLiteral("Total Expenses"), e.home, true},
        {QStringLiteral("Total Expenses USD"), e.second, true},
        {QStringLiteral("Anticipated profit"), field("sum_rozn") - e.home, true},
        {QStringLiteral("Anticipated profit USD"), field("sum_dol") - e.second, true},
        {QStringLiteral("Total in Sale Prices"), field("sum_rozn"), true},
        {QStringLiteral("Total in Sale Prices USD"), field("sum_dol"), true},
        {QStringLiteral("Total Quantity"), b.sum_kol, false},
        {QStringLiteral("Total Weight"), field("sum_weight"), false},
        {QStringLiteral("Total Volume"), field("sum_volume"), false},
    };
}

void writeTotalsRows(const QList<TotalsRow>& rows, const std::function<void(const TotalsRow&)>& setter)
{
    for (const TotalsRow& r : rows)
        setter(r);
}

IncomingFooters selectionFooters(const QList<FooterLine>& lines, double kn)
{
    IncomingFooters f;
    f.selection = true;
    for (const FooterLine& l : lines) {
        // With a factor of 1.1, 10 pieces bought at 5 and sold at 8 add 80 to the sale sum, 50 to
        // summaZak and 55 to summaOpt.
        f.summaRozn += l.kol * l.cenaRozn;
        f.summaDol += l.kol * l.cenaDol;
        f.kol += l.kol;
        f.kolPak += l.kolPak;
        f.summaOpt += kn * l.kol * l.cenaZak;
        f.summaOptDol += kn * l.kol * l.cenaZakDol;
        f.summaZak += l.kol * l.cenaZak;
        f.summaZakDol += l.kol * l.cenaZakDol;
    }
    // The markup is a fraction: 80 / 55 - 1 is about 0.45. An empty selection has a cost of 0 and
    // so gets no markup, which also avoids dividing by zero.
    if (f.summaOpt > 0)
        f.profit = f.summaRozn / f.summaOpt - 1;
    return f;
}

IncomingFooters documentFooters(const HeaderReader& h, const DocBottomLine& b)
{
    const Expenses e = expenses(h);
    IncomingFooters f;
    f.summaZak = nz(h(QStringLiteral("sum_opt")));
    f.summaZakDol = nz(h(QStringLiteral("sum_opt_dol")));
    // Landed cost here is the purchase total plus the stored overheads, with no factor.
    f.summaOpt = e.home;
    f.summaOptDol = e.second;
    f.summaRozn = nz(h(QStringLiteral("sum_rozn")));
    f.summaDol = nz(h(QStringLiteral("sum_dol")));
    f.kol = b.sum_kol;
    f.kolPak = b.sum_kol_pak;
    // The field defaults to true for selections, so it has to be cleared here.
    f.kolAsMoney = false;
    // The markup over the landed cost; overheads that bring that cost to 0 or below leave none.
    if (f.summaZak > 0 && e.home > 0)
        f.profit = f.summaRozn / e.home - 1;
    return f;
}

} // namespace orv
