/*
 * Maps a report number and its variant to the layout class, title, setup steps and query it prints
 * with, and makes the layout object. A lookup walks a fixed table from the top, so the first row
 * that fits decides. Layout objects come from a registry of factories keyed by class name; a name
 * without a factory gives a marked stub, which can later be filled with one column per field of
 * the rows. Separately, a variant can narrow its report's SQL: the statement is cut at its
 * top-level unions, parts are dropped or given a condition, and the result is summed where the
 * variant names columns to sum.
 */
#include "reports/built_in_reports.h"

#include <QHash>
#include <QRegularExpression>

#include "db/error.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "reports/forms/printed_forms.h"
#include "reports/registers/register_layouts.h"

namespace orv {

namespace {

using S = SetupStep;

// The usual orders of the steps.
const QList<SetupStep> kLayoutFirst{S::Layout, S::LayoutTag, S::Period, S::Filter, S::Currency};
// The same five steps as kLayoutFirst, but the tag is set after the period, filter and currency
// instead of right after the layout.
const QList<SetupStep> kLayoutThenPeriod{S::Layout, S::Period, S::Filter, S::Currency, S::LayoutTag};
// Holds no layout step; the rows of the table that use it have an empty class name and title.
const QList<SetupStep> kSqlOnly{S::Period, S::Filter, S::Currency};
// Differs from kLayoutFirst in its last step alone: the price currency takes the place of the
// report currency. The price shields and the price list use it, and report 35 appends one more
// step to a copy.
const QList<SetupStep> kPriceLayout{S::Layout, S::LayoutTag, S::Period, S::Filter, S::PriceCurrency};
// The layout is chosen when the period, filter and currency are already set, the reverse of
// kLayoutFirst.
const QList<SetupStep> kLayoutLast{S::Period, S::Filter, S::Currency, S::Layout, S::LayoutTag};

// The variants that print rows of their report's own.
ReportRowsVariant narrowed(QList<ReportRowsVariant::Part> parts, const QString& sort = {})
{
    // The key and sum columns stay empty, which makes variantOfReportSql return the joined parts
    // as they are, without the grouping select. The sort is only carried along here;
    // variantOfReportSql does not add it to the text.
    return {std::move(parts), {}, {}, sort};
}
// The sales of the list whose settlement amount is open, or settled, in the report's currency
// (the open rest's column, followed by a blank, is swapped to its second-currency twin).
const QString kSalesOpen = QStringLiteral("nakl.sum_opl >0.005");
// The exact complement of kSalesOpen: a rest of 0.005 is settled, one of 0.006 is open, so a sale
// with a known rest falls under one of the two and never both. Change the limit in both together.
const QString kSalesSettled = QStringLiteral("nakl.sum_opl <=0.005");

// The filter kinds without agent, location and article.
const report::FilterKinds kDebtKinds = QSet<int>{1, 2, 3, 4};

// The rows in the order builtInSetup tries them. An empty variant list fits any variant, so it
// must come after the rows of the same report that name theirs; placed first, it would hide them.
// The order of different reports among themselves does not matter.
const QList<BuiltInSetup>& table()
{
    // Built on the first call and constant afterwards, so the pointers builtInSetup hands out into
    // it stay valid until the program ends.
    static const QList<BuiltInSetup> rows{
        {8, {2}, QStringLiteral("InventoryListingControl"), QStringLiteral("Inventory Listing (Control Edition)"), kLayoutLast},
        // The sheet of the batches the books hold in stock, none sold beyond it.
        {8, {5}, QStringLiteral("InventoryListingControl"), QStringLiteral("Inventory Listing (Control Edition)"), kLayoutLast, false, {},
         QStringLiteral("InventoryListingInStockQuery"), narrowed({{true, QStringLiteral("rests.rest>0.0000005")}})},
        {8, {}, {}, {}, kSqlOnly},
        {2, {}, QStringLiteral("receipt_report"), QStringLiteral("Receipt Report"), kLayoutFirst},
        {34, {0}, QStringLiteral("PriceShield"), QStringLiteral("Price Shield"), kPriceLayout},
        {34, {}, QStringLiteral("PriceShieldTechno"), QStringLiteral("Price Shield"), kPriceLayout},
        // A document's price tags are one a line; asked for without a document, one an item.
        {35, {0}, QStringLiteral("PriceShield"), QStringLiteral("Price Shield"), kPriceLayout + QList<SetupStep>{S::OneRowPerItem}},
        {35, {}, QStringLiteral("PriceShieldTechno"), QStringLiteral("Price Shield"), kPriceLayout + QList<SetupStep>{S::OneRowPerItem}},
        {22, {}, QStringLiteral("PriceList"), QStringLiteral("Price List"), kPriceLayout},
        {3, {}, QStringLiteral("PI_report"), QStringLiteral("PI Report"), kLayoutThenPeriod},
        {4, {}, QStringLiteral("GTN_report"), QStringLiteral("GTN Report"), kLayoutThenPeriod},
        // The transport waybill names the consignee's codes and licence too.
        {5, {6}, QStringLiteral("TransportNakl"), QStringLiteral("Товаро-транспортная накладная"), kLayoutFirst, false, {},
         QStringLiteral("TransportNaklQuery")},
        {5, {9}, QStringLiteral("SI_Report_1C"), QStringLiteral("SI Report"), kLayoutFirst},
        {5, {13}, QStringLiteral("Torg12"), QStringLiteral("Торг-12"), kLayoutFirst},
        {5, {}, QStringLiteral("SI_report"), QStringLiteral("SI Report"), kLayoutFirst},
        {6, {}, QStringLiteral("CardMove"), QStringLiteral("Inventory Account"), kLayoutFirst},
        {7, {}, QStringLiteral("InventoryReport"), QStringLiteral("Inventory Report"), kLayoutFirst, true},
        {11, {}, QStringLiteral("revaluation_report"), QStringLiteral("Revaluation"), kLayoutFirst, false, {}, QStringLiteral("RevaluationReportQuery")},
        {13, {}, QStringLiteral("GTN_List"), QStringLiteral("GTN_List"), kLayoutFirst},
        {14, {0, 1}, QStringLiteral("PI_List"), QStringLiteral("PI_List"), kLayoutFirst},
        // A row a payment of the period against a purchase invoice.
        {14, {2}, QStringLiteral("ReestrNaklOpl"), QStringLiteral("ReestrNaklOpl"), kLayoutFirst, false, {}, QStringLiteral("PurchasePaymentsQuery")},
        {14, {3}, QStringLiteral("ReestrNaklOplExpire"), QStringLiteral("ReestrNaklOplExpire"), kLayoutFirst},
        {14, {}, {}, {}, kSqlOnly},
        {15, {0, 1, 3}, QStringLiteral("SI_List"), QStringLiteral("SI List"), kLayoutFirst},
        {15, {4}, QStringLiteral("SI_List_Control"), QStringLiteral("SI List"), kLayoutFirst},
        // The sales with payments not paid in full, paid in full, and not paid in full by client.
        {15, {5}, QStringLiteral("SI_List_Control"), QStringLiteral("SI List"), kLayoutFirst, false, {}, QStringLiteral("SalesNotPaidQuery"),
         narrowed({{true, kSalesOpen}})},
        {15, {6}, QStringLiteral("SI_List_Control"), QStringLiteral("SI List"), kLayoutFirst, false, {}, QStringLiteral("SalesPaidQuery"),
         narrowed({{true, kSalesSettled}})},
        {15, {7}, QStringLiteral("SI_List_Control"), QStringLiteral("SI List"), kLayoutFirst, false, {}, QStringLiteral("SalesNotPaidByClientQuery"),
         narrowed({{true, kSalesOpen}}, QStringLiteral("client_name, date_utv, doc_number"))},
        {15, {}, {}, {}, kSqlOnly},
        {17, {0, 1, 2}, QStringLiteral("sattlements_by_supplier"), QStringLiteral("Settlements by Supplier"),
         {S::Period, S::Filter, S::Currency, S::VzrCurrency, S::Layout, S::LayoutTag}},
        {17, {}, {}, {}, {S::Period, S::Filter, S::Currency, S::VzrCurrency}},
        {20, {}, {}, {}, {S::Filter, S::Currency}},
        {24, {1}, QStringLiteral("CashReportByDate"), QStringLiteral("CashReportByDate"), kLayoutLast, true},
        {24, {2}, QStringLiteral("CashReport"), QStringLiteral("Cash Report"), kLayoutLast, true},
        // The full cash report of the receipts only and of the payments only: the report's first
        // part is every cash document at its own cash point, its second a transfer received.
        {24, {3}, QStringLiteral("CashReport"), QStringLiteral("Cash Report"), kLayoutLast, true, {}, QStringLiteral("CashReceiptsQuery"),
         narrowed({{true, QStringLiteral("nakl.rash_prih<>0")}, {true, {}}})},
        {24, {4}, QStringLiteral("CashReport"), QStringLiteral("Cash Report"), kLayoutLast, true, {}, QStringLiteral("CashPaymentsQuery"),
         narrowed({{true, QStringLiteral("nakl.rash_prih=0")}, {false, {}}})},
        {24, {5}, QStringLiteral("CashReportBrief"), QStringLiteral("Cash Report by Date"), kLayoutLast, true},
        {24, {}, {}, {}, kSqlOnly, true},
        {26, {}, QStringLiteral("PayInSlip"), QStringLiteral("Pay-in Slip"), kLayoutFirst},
        {27, {}, QStringLiteral("PayOutSlip"), QStringLiteral("Pay Out Slip"), kLayoutFirst},
        {28, {}, QStringLiteral("cash_transfer_slip"), QStringLiteral("Cash Transfer Slip"), kLayoutFirst},
        {31, {}, QStringLiteral("Invoice"), QStringLiteral("Invoice"), kLayoutFirst},
        {36, {}, QStringLiteral("PlatPoruch"), QStringLiteral("Pay Order"), kLayoutFirst},
        {38, {1, 2}, QStringLiteral("ClientDebtList"), QStringLiteral("Client Debt List"), kLayoutLast, false, kDebtKinds},
        {38, {3}, QStringLiteral("ClientDebtList"), QStringLiteral("Client Debt List"), kLayoutLast},
        {38, {0, 4, 5}, QStringLiteral("ClientDebtListSrok"), QStringLiteral("Client Debt List"), kLayoutLast, false, kDebtKinds},
        // The debts by document: one row a document, its settlement amount in the report's
        // currency, as the partner balances count it.
        {38, {6}, QStringLiteral("ClientDebtListExt"), QStringLiteral("Client Debt List Extended"),
         {S::Period, S::Currency, S::VzrCurrency, S::Filter, S::Layout, S::LayoutTag}, false, {}, QStringLiteral("ClientDebtListExtQuery")},
        {38, {}, {}, {}, {S::Period, S::Currency}},
        {40, {1}, QStringLiteral("BarCode3x2"), QStringLiteral("Bar Code"), kLayoutFirst},
        {40, {0, 2, 3}, QStringLiteral("BarCodeReport"), QStringLiteral("Bar Code Report"), kLayoutFirst},
        {40, {}, {}, {}, {}},
        {53, {1}, QStringLiteral("BarCode3x2"), QStringLiteral("Bar Code"), kLayoutFirst},
        {53, {0}, QStringLiteral("BarCodeReport"), QStringLiteral("Bar Code Report"), kLayoutFirst},
        {53, {}, {}, {}, {}},
        {41, {}, QStringLiteral("ShopSlip80"), QStringLiteral("Shop Slip 80mm"), kLayoutFirst},
        {42, {}, QStringLiteral("RouteListReport"), QStringLiteral("Route List Report"), kLayoutFirst},
        // The goods of a waybill without the split by location read the rows summed over the
        // departments.
        {43, {0}, QStringLiteral("RouteListTovarReport"), QStringLiteral("Route List Goods Report"), kLayoutFirst, false, {},
         QStringLiteral("RouteListTovarQuery"),
         ReportRowsVariant{{},
                           {QStringLiteral("route_list_number"), QStringLiteral("comment"), QStringLiteral("osn"), QStringLiteral("date_utv"),
                            QStringLiteral("kat_name"), QStringLiteral("tovar_number"), QStringLiteral("tovar_name"), QStringLiteral("izmer_name"),
                            QStringLiteral("kol_in_pak")},
                           {QStringLiteral("Sum-kol"), QStringLiteral("Sum-kol_pak")},
                           QStringLiteral("route_list_number, kat_name, tovar_name, tovar_number")}},
        {43, {}, QStringLiteral("RouteListTovarReport"), QStringLiteral("Route List Goods Report"), kLayoutFirst},
        {45, {}, QStringLiteral("RouteReport"), QStringLiteral("Route Report"), kLayoutFirst},
        {46, {}, QStringLiteral("RouteOplReport"), QStringLiteral("RouteOplReport"),
         {S::Layout, S::LayoutTag, S::PeriodDayEarlier, S::Filter, S::Currency}},
        {48, {}, QStringLiteral("RoutePointAgentReport"), QStringLiteral("Route Points for Agent List"),
         {S::Layout, S::LayoutTag, S::PeriodDayEarlier, S::Filter, S::Currency}},
        {49, {}, QStringLiteral("ExpiredCertificate"), QStringLiteral("Expired Certificates"), kLayoutFirst},
        {52, {}, QStringLiteral("SatelliteGoodsItems"), QStringLiteral("Accompanying Goods Items"), {S::Layout, S::LayoutTag, S::Period, S::Filter}},
        {51, {}, QStringLiteral("ObSaldVed"), QStringLiteral("Rotating-Balance Statements"), kLayoutFirst},
        // The documents printed in the plain document layout, each from rows of its own.
        {10, {}, QStringLiteral("CorrectionAct"), QStringLiteral("Correction Act"), kLayoutFirst, false, {}, QStringLiteral("CorrectionActReportQuery")},
        {16, {}, QStringLiteral("FiscalInvoice"), QStringLiteral("Fiscal Invoice"), kLayoutFirst, false, {}, QStringLiteral("FiscalInvoiceReportQuery")},
        {54, {}, QStringLiteral("ProductionAct"), QStringLiteral("Production Act"), kLayoutFirst, false, {}, QStringLiteral("ProductionActReportQuery")},
        {55, {}, QStringLiteral("ProductionAct"), QStringLiteral("Reverse Production Act"), kLayoutFirst, false, {},
         QStringLiteral("ProductionActReportQuery")},
        {56, {}, QStringLiteral("TransferQuery"), QStringLiteral("Transfer Query"), kLayoutFirst, false, {}, QStringLiteral("TransferQueryReportQuery")},
        {57, {}, QStringLiteral("PurchaseOrder"), QStringLiteral("Purchase Order"), kLayoutFirst, false, {}, QStringLiteral("PurchaseOrderReportQuery")},
        {58, {}, QStringLiteral("CalculationCard"), QStringLiteral("Calculation Card"), kLayoutFirst, false, {}, QStringLiteral("CalculationCardQuery")},
        {59, {}, QStringLiteral("IssueReport"), QStringLiteral("Issue Report"), kLayoutFirst, false, {}, QStringLiteral("IssueReportQuery")},
        {60, {}, QStringLiteral("IssueReport"), QStringLiteral("Issue Report"), kLayoutFirst, false, {}, QStringLiteral("IssueReportQuery")},
        {61, {}, QStringLiteral("DiscountCard"), QStringLiteral("Discount Card"), kLayoutFirst},
    };
    return rows;
}

// The one registry of layout factories, shared by registerBuiltInLayout, which writes to it, and
// makeBuiltInLayout, which reads it. It is returned by reference, since an insertion into a copy
// would be lost.
QHash<QString, LayoutFactory>& factories()
{
    // The initialiser runs on the first call only, so the register layouts are in place before any
    // other factory is added, whoever calls first.
    static QHash<QString, LayoutFactory> f = [] {
        QHash<QString, LayoutFactory> built;
        for (auto& [name, make] : registerLayouts())
            built.insert(name, std::move(make));
        return built;
    }();
    return f;
}

// A dynamic property marks the stub on the report object itself, so isStubLayout needs neither the
// class name nor the registry.
const char* const kStubProperty = "orvStubLayout";

// The statement cut at each "union" (with its "all") that stands outside brackets, quotes and
// parentheses: the parts, and before each part after the first the words that joined it.
struct UnionParts {
    // There is one more part than there are joins: joins.at(i - 1) stands before parts.at(i), and
    // a statement without a union is a single part with no joins. Parts and joins laid alternately
    // give back the statement character for character.
    QStringList parts;
    QStringList joins;
};

// For "select a from x union all select b from y" the keyword runs from 16 to 21 and the match
// after it adds 4, so the join is "union all" (16 to 25), and the parts are "select a from x " and
// " select b from y". The blanks around the join stay with the parts, which lets them be put
// together again without adding any.
UnionParts unionParts(const QString& sql)
{
    // The word boundary keeps a longer word that starts with "all" from being taken for the
    // keyword.
    static const QRegularExpression all(QStringLiteral(R"(\s+all\b)"), QRegularExpression::CaseInsensitiveOption);
    UnionParts out;
    int from = 0;
    for (const report::KeywordPlace& p : report::keywordPlaces(sql, QStringLiteral("union"))) {
        // A union at a depth other than 0 belongs to a subquery and stays inside its part.
        if (p.depth != 0 || p.start < from)
            continue;
        // The match is anchored right behind the keyword, so an "all" further on is not picked up.
        // Without a match the captured length is 0 and the join is the bare "union".
        const int end = p.end + int(all.match(sql, p.end, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).capturedLength());
        out.parts << sql.mid(from, p.start - from);
        out.joins << sql.mid(p.start, end - p.start);
        from = end;
    }
    out.parts << sql.mid(from);
    return out;
}

// The column name as a bracketed name, which the dialect step quotes for the engine.
QString bracketed(const QString& column)
{
    return QLatin1Char('[') + column + QLatin1Char(']');
}

} // namespace

// Builds the variant's SQL from the report's. Parts are matched by position, so a change in the
// number or order of the unions in a report's SQL has to be followed in the variants of the table.
// For report 24, variant 3 puts its condition into the first part and keeps the second as it is,
// while variant 4 drops the second and is left with a single select.
QString variantOfReportSql(const QString& reportSql, const ReportRowsVariant& variant)
{
    const UnionParts report = unionParts(reportSql);
    // Fewer parts than the report has are accepted, more are an error: a condition meant for a
    // part that does not exist would otherwise be lost without notice.
    if (variant.parts.size() > report.parts.size())
        throw Error(ErrorNumber::Unspecified, QStringLiteral("The report's SQL has %1 parts, the variant names %2.")
                                                  .arg(report.parts.size())
                                                  .arg(variant.parts.size()));
    QString sql;
    for (int i = 0; i < report.parts.size(); ++i) {
        // A part beyond those the variant lists gets the defaults of Part.
        const ReportRowsVariant::Part part = i < variant.parts.size() ? variant.parts.at(i) : ReportRowsVariant::Part{};
        if (!part.kept)
            continue;
        QString text = report.parts.at(i);
        if (!part.condition.isEmpty()) {
            // The condition goes directly behind the last WHERE found in the part: "where a=1"
            // becomes "where nakl.rash_prih<>0 and a=1". What followed the WHERE is not put in
            // parentheses, so it has to be a condition that an "and" in front can extend, without
            // an "or" at its top level.
            const QList<int> ends = report::whereEnds(text);
            if (ends.isEmpty())
                throw Error(ErrorNumber::Unspecified, QStringLiteral("Part %1 of the report's SQL has no WHERE for the condition %2.")
                                                          .arg(i + 1)
                                                          .arg(part.condition));
            text.insert(ends.last(), QLatin1Char(' ') + part.condition + QStringLiteral(" and"));
        }
        // The first part kept takes no join, whichever its position. A later one brings the words
        // that stood directly before it, so dropping B from "A union B union all C" gives "A union
        // all C".
        if (!sql.isEmpty())
            sql += report.joins.at(i - 1);
        sql += text;
    }
    // Without sum columns the key columns are not looked at.
    if (variant.sumColumns.isEmpty())
        return sql.trimmed();
    QStringList keys;
    for (const QString& c : variant.keyColumns)
        keys << bracketed(c);
    // The keys are both selected and grouped by, as SQL asks of columns outside an aggregate. At
    // least one is needed, or the "group by" would end with nothing after it.
    QStringList columns = keys;
    for (const QString& c : variant.sumColumns)
        columns << QStringLiteral("sum(%1) as %1").arg(bracketed(c));
    // The three texts are filled in by one call on purpose: chained calls would take a percent
    // sign followed by a digit inside the report's own SQL, such as in a LIKE pattern, for a place
    // to fill.
    return QStringLiteral("select %1 from (%2) ReportRows group by %3").arg(columns.join(QStringLiteral(", ")), sql.trimmed(), keys.join(QStringLiteral(", ")));
}

// The first row that fits wins: report 8 with variant 5 gets the in-stock sheet, with variant 7
// the row without a layout. Null means that no row fits, either because the report is not in the
// table or because its rows all name other variants. The caller does not own the row.
const BuiltInSetup* builtInSetup(int report, int variant)
{
    for (const BuiltInSetup& row : table())
        if (row.report == report && (row.variants.isEmpty() || row.variants.contains(variant)))
            return &row;
    return nullptr;
}

void registerBuiltInLayout(const QString& className, LayoutFactory factory)
{
    // An insertion under a name already present replaces its factory, so the last registration
    // counts.
    factories().insert(className, std::move(factory));
}

// Gives the caller a new report on each call that reaches the stub, or whatever the registered
// factory makes. The title is used for the stub alone; a factory is called without it.
std::unique_ptr<report::Report> makeBuiltInLayout(const QString& className, const QString& title)
{
    // The comma expression registers the printed forms once, before the first lookup.
    // registerPrintedForms must not call this function in turn, since entering the initialisation
    // of a static again while it runs is undefined.
    static const bool formsKnown = (registerPrintedForms(), true);
    (void)formsKnown;
    if (const auto it = factories().constFind(className); it != factories().constEnd())
        return (*it)();
    auto r = std::make_unique<report::Report>(className);
    // fillStubLayout reads the tag back as the caption of the heading.
    r->setTag(title);
    r->setDocumentName(title);
    r->setProperty(kStubProperty, true);
    return r;
}

bool isStubLayout(const report::Report& report)
{
    // A report without the property returns an invalid QVariant, which reads as false.
    return report.property(kStubProperty).toBool();
}

// Lays out a plain table: the title and the column names on each page header, one field per column
// in the detail. It adds its sections without looking for existing ones, so it is meant for a stub
// that has not been filled yet.
void fillStubLayout(report::Report& r, const QStringList& columns)
{
    using namespace report;
    constexpr double kRow = 300;
    ReportSection& header = r.addSection(SectionType::PageHeader, QStringLiteral("PageHeader"));
    // Leaves room for the title, from 0 to 450, and the captions, from 550 to 850.
    header.setHeight(900);
    Label& title = header.add<Label>(QStringLiteral("lblTitle"));
    title.setCaption(r.tag());
    title.setWidth(r.printWidth());
    title.setHeight(450);
    title.font()->setBold(true);
    title.font()->setSize(14);
    ReportSection& detail = r.addSection(SectionType::Detail, QStringLiteral("Detail"));
    detail.setHeight(kRow);
    detail.add<DataControl>(QStringLiteral("DataControl1"));
    // The columns share the print width equally: four on a width of 10000 get 2500 each and start
    // at 0, 2500, 5000 and 7500. An empty list would divide by zero, hence the full width, which
    // the loop then never uses.
    const double width = columns.isEmpty() ? r.printWidth() : r.printWidth() / columns.size();
    for (int i = 0; i < columns.size(); ++i) {
        Label& caption = header.add<Label>(QStringLiteral("lbl") + QString::number(i + 1));
        caption.setCaption(columns.at(i));
        caption.setLeft(i * width);
        caption.setTop(550);
        caption.setWidth(width);
        caption.setHeight(kRow);
        caption.font()->setBold(true);
        Field& field = detail.add<Field>(QStringLiteral("fld") + QString::number(i + 1));
        field.setDataField(columns.at(i));
        field.setLeft(i * width);
        field.setWidth(width);
        field.setHeight(kRow);
        // With wrapping, a value wider than its equal share continues on further lines and the
        // field grows with it.
        field.setCanGrow(true);
        field.setWordWrap(true);
    }
}

} // namespace orv
