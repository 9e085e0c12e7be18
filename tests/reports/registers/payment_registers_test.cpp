/*
 * Runs register reports 14 and 48 over books made by the fixture and compares the text they print,
 * cell by cell, with rows worked out by hand. Each test first adds what its report needs (a credit
 * term, a further payment, routes), then runs the report. The document that comes back is
 * flattened into "|"-joined lines by detailRows, paymentLines or controlTexts. The cases of a test
 * share one database, so a payment posted for one case is still there for the next, and their
 * order matters. Read a document before the next run, which clears the recorded output.
 */
#include <gtest/gtest.h>

#include "reports/registers/inventory_books.h"
#include "reports/report_filter_store.h"

namespace orv::test {
namespace {

class PaymentRegisterRun : public ReportRunOn<InventoryBooks> {
protected:
    // Covers D1 from midnight to D3 at 23:59:59, so documents of both end days are in. When no
    // document is shown, runReport records a failure and answers null, hence the null check after
    // each call.
    const report::ReportDocument* run(int number, int variant) { return runReport(number, variant, d1, d3); }
};

// The purchase invoices to pay: Partner's credit term is 7 days. Receipt No. 1 of D1 (80) has
// 30 left after the payment order of D3; the three receipts of D2 are unpaid. Once the rest of
// No. 1 is paid it is not printed, and the numbering and the total go without it.
TEST_P(PaymentRegisterRun, PurchaseInvoicesToPayWithTheirDueDates)
{
    db().execute(QStringLiteral("update point set DayZad=7, DayZadOn=1 where point_number=?"), {m_partner});
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    const QString d2Due = day(d2) + QLatin1Char('|') + day(d2.addDays(7));
    // These rows start with "|" because the printed position is not known yet: it depends on
    // whether receipt No. 1 is listed above them. The last cell repeats the invoice sum, since
    // nothing has been paid on them.
    const QStringList unpaid{QStringLiteral("|2|Partner|20.00|") + d2Due + QStringLiteral("|20.00"),
                             QStringLiteral("|3|Partner|12.00|") + d2Due + QStringLiteral("|12.00"),
                             QStringLiteral("|4|Partner|4.00|") + d2Due + QStringLiteral("|4.00")};
    // Takes the rows by value, so the shared unpaid list stays unnumbered for the next use.
    // Receipt No. 2 becomes "2|2|Partner..." when No. 1 is listed and "1|2|Partner..." when it is
    // not.
    auto numbered = [](QStringList rows, int first) {
        for (QString& r : rows)
            r.prepend(QString::number(first++));
        return rows;
    };
    struct Case {
        const char* what;
        bool payTheRest;
        QStringList rows;
        QString total;
    };
    // The totals add up the last column: 30 + 20 + 12 + 4 = 66, and 36 without the 30. The paying
    // case has to stay last, because its payment is not undone.
    const QList<Case> cases{
        {"part paid and unpaid invoices", false,
         numbered(QStringList{QStringLiteral("|1|Partner|80.00|") + day(d1) + QLatin1Char('|') + day(d1.addDays(7)) + QStringLiteral("|30.00")} + unpaid, 1),
         QStringLiteral("66.00")},
        {"the paid invoice is left out", true, numbered(unpaid, 1), QStringLiteral("36.00")},
    };
    // The order here is the order of the cells in the expected rows. A control that prints nothing
    // in a row gives an empty cell, not an error.
    const QStringList controls{QStringLiteral("pos_number"), QStringLiteral("Field3"), QStringLiteral("client_name"), QStringLiteral("Field7"),
                               QStringLiteral("Field4"),     QStringLiteral("Field8"), QStringLiteral("SumOpl")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.payTheRest) {
            // Exactly what is left of receipt No. 1 (80 - 50); a larger sum would go on to the
            // receipts of D2 and change their rows.
            ASSERT_TRUE(cash(DocType::PaymentOrder, m_department, m_partner, 30, 0, d3, QTime(12, 0)));
        }
        const report::ReportDocument* doc = run(14, 3);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(inventoryLines(detailRows(*doc, controls)), inventoryLines(c.rows));
        EXPECT_EQ(controlTexts(*doc, {QStringLiteral("Field9")}).value(QStringLiteral("Field9")), c.total);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The lines of the supplier, invoice and payment sections in print order, each its section's
// short name and the texts of its controls.
QStringList paymentLines(const report::ReportDocument& doc)
{
    // Listed controls are both the filter for what is read and the order of the cells: an invoice
    // line is address, number, sum and date.
    const QMap<QString, QStringList> sections{
        {QStringLiteral("GroupHeader2"), {QStringLiteral("client_name")}},
        {QStringLiteral("GroupHeader3"), {QStringLiteral("delive_address"), QStringLiteral("Field3"), QStringLiteral("Field7"), QStringLiteral("Field4")}},
        {QStringLiteral("Detail"), {QStringLiteral("pos_number"), QStringLiteral("Field10"), QStringLiteral("Field9"), QStringLiteral("Field8")}}};
    const QMap<QString, QString> shortName{{QStringLiteral("GroupHeader2"), QStringLiteral("client")},
                                           {QStringLiteral("GroupHeader3"), QStringLiteral("invoice")},
                                           {QStringLiteral("Detail"), QStringLiteral("payment")}};
    QStringList out;
    for (const report::ReportPage& page : doc.pages) {
        QString section;
        double top = -1;
        QMap<QString, QString> cells;
        // Writes out the line gathered so far. An empty section means none has been started on
        // this page; without that check, the first item of each page would put out a blank line.
        auto flush = [&] {
            if (section.isEmpty())
                return;
            QStringList texts;
            for (const QString& c : sections.value(section))
                texts << cells.value(c);
            out << shortName.value(section) + QLatin1Char(' ') + texts.join(QLatin1Char('|'));
        };
        for (const report::DisplayItem& item : page.items) {
            // An unlisted section yields an empty list, so its items are dropped too. Filtering
            // comes before the position check, so a label at another height cannot split a line.
            if (!sections.value(item.section).contains(item.control))
                continue;
            // Both tests are needed: successive payments share the section and differ only in
            // height. The heights are compared exactly, so the listed controls of one line must
            // have the same top.
            if (item.section != section || item.rect.top() != top) {
                flush();
                section = item.section;
                top = item.rect.top();
                cells.clear();
            }
            cells.insert(item.control, item.text);
        }
        // No further item follows the last line of a page to push it out.
        flush();
    }
    return out;
}

// The payments of the period against purchase invoices, under the supplier and the invoice
// they paid, numbered over the report. The payment order of D3 (50) paid receipt No. 1 (80);
// a second one of 40 pays the 30 left of it and 10 of receipt No. 2 (20, the oldest of D2).
// A period that ends before the payments lists none, though the invoices are in it.
TEST_P(PaymentRegisterRun, PaymentsAgainstPurchaseInvoices)
{
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    // Must come before the second payment is posted, as it renames every payment order there is.
    db().execute(QStringLiteral("update nakl set doc_number='PO-1' where nakl_type=?"), {code(DocType::PaymentOrder)});
    struct Case {
        const char* what;
        bool secondPayment;
        QDate end;
        QStringList lines;
    };
    const QString client = QStringLiteral("client Partner");
    const QString firstInvoice = QStringLiteral("invoice Store|1|80.00|") + day(d1);
    // PO-2 prints twice, since its 40 is split: 30 closes receipt No. 1 and 10 goes to No. 2. The
    // numbers 2 and 3 show that counting does not restart under a new invoice.
    const QList<Case> cases{
        {"one payment", false, d3, {client, firstInvoice, QStringLiteral("payment 1|PO-1|50.00|") + day(d3)}},
        {"a payment over two invoices", true, d3,
         {client, firstInvoice, QStringLiteral("payment 1|PO-1|50.00|") + day(d3), QStringLiteral("payment 2|PO-2|30.00|") + day(d3),
          QStringLiteral("invoice Store|2|20.00|") + day(d2), QStringLiteral("payment 3|PO-2|10.00|") + day(d3)}},
        {"no payment in the period", true, d2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases want the second payment but it may be posted only once; the third case finds
        // PO-2 and skips this.
        if (c.secondPayment && !db().scalar(QStringLiteral("select count(*) from nakl where doc_number='PO-2'")).toInt()) {
            ASSERT_TRUE(cash(DocType::PaymentOrder, m_department, m_partner, 40, 0, d3, QTime(12, 0)));
            db().execute(QStringLiteral("update nakl set doc_number='PO-2' where nakl_type=? and doc_number<>'PO-1'"), {code(DocType::PaymentOrder)});
        }
        const report::ReportDocument* doc = runReport(14, 2, d1, c.end);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(inventoryLines(paymentLines(*doc)), inventoryLines(c.lines));
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

// The clients of the agent's routes, route by route under the agent, the route's name and day;
// the numbering runs over the whole report. Route rows are written as the delivery windows
// leave them.
TEST_P(PaymentRegisterRun, ClientsOfTheCommercialAgentsRouteByRoute)
{
    const int agent = partner(QStringLiteral("Agent Smith"));
    db().execute(QStringLiteral("update point set licence_number='L-1', contract_number='C-7' where point_number=?"), {m_alpha});
    auto route = [&](const char* name, int dayOfRoute) {
        const int r = insert(QStringLiteral("route"), QStringLiteral("route_number"), {{QStringLiteral("comment"), QString::fromLatin1(name)}});
        insert(QStringLiteral("route_agent"), QStringLiteral("route_agent_number"),
               {{QStringLiteral("route_number"), r}, {QStringLiteral("point_number"), agent}, {QStringLiteral("day_of_route"), dayOfRoute}});
        return r;
    };
    auto stop = [&](int r, int client, const char* address, int order) {
        const int point = insert(QStringLiteral("delive_point"), QStringLiteral("delive_point_number"),
                                 {{QStringLiteral("point_number"), client}, {QStringLiteral("delive_address"), QString::fromLatin1(address)}});
        insert(QStringLiteral("route_point"), QStringLiteral("route_point_number"),
               {{QStringLiteral("route_number"), r}, {QStringLiteral("delive_point_number"), point}, {QStringLiteral("sort_number"), order}});
    };
    const int north = route("North", 1);
    const int south = route("South", 3);
    // Beta is inserted first but has sort number 2, so the expected "1|Alpha", "2|Beta" holds only
    // if the report follows sort_number and not the order of insertion.
    stop(north, m_beta, "2 Mill Road", 2);
    stop(north, m_alpha, "1 High Street", 1);
    stop(south, m_beta, "9 Quay", 1);

    struct Case {
        const char* what;
        QString client;
        QStringList heads;
        QStringList rows;
    };
    // Beta has a stop on both routes, so both heads remain under the filter, while its rows move
    // up from 2 and 3 to 1 and 2. Its last two cells are blank because only Alpha was given a
    // licence and a contract.
    const QList<Case> cases{
        {"every client", {}, {QStringLiteral("Agent Smith|North|1"), QStringLiteral("Agent Smith|South|3")},
         {QStringLiteral("1|Alpha|1 High Street|L-1|C-7"), QStringLiteral("2|Beta|2 Mill Road||"), QStringLiteral("3|Beta|9 Quay||")}},
        {"one client in the filter", QStringLiteral("Beta"), {QStringLiteral("Agent Smith|North|1"), QStringLiteral("Agent Smith|South|3")},
         {QStringLiteral("1|Beta|2 Mill Road||"), QStringLiteral("2|Beta|9 Quay||")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportFilterStore store(ctx().local(LocalDatabase::Filter));
        // Clears the filter left by the case before; an empty client then means no filter at all.
        store.emptyCurrent();
        if (!c.client.isEmpty())
            store.addCurrent({int(FilterKind::Client), c.client, 0});
        const report::ReportDocument* doc = run(48, 0);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(inventoryLines(detailRows(*doc, {QStringLiteral("pos_number"), QStringLiteral("client_name"), QStringLiteral("delive_address"),
                                                   QStringLiteral("Field7"), QStringLiteral("Field4")})),
                  inventoryLines(c.rows));
        QStringList heads;
        // Heads are put together by position: the first agent, route and day on a page form one
        // head, so a page must print all three for each.
        for (const report::ReportPage& page : doc->pages) {
            const QList<const report::DisplayItem*> agents = page.findAll(QStringLiteral("Field1"));
            const QList<const report::DisplayItem*> routes = page.findAll(QStringLiteral("Field5"));
            const QList<const report::DisplayItem*> days = page.findAll(QStringLiteral("Field6"));
            for (int i = 0; i < agents.size(); ++i)
                heads << agents.at(i)->text + QLatin1Char('|') + routes.value(i)->text + QLatin1Char('|') + days.value(i)->text;
        }
        EXPECT_EQ(inventoryLines(heads), inventoryLines(c.heads));
        // controlTexts holds only controls that were printed, so an empty map means txtPage
        // appears on no page.
        EXPECT_TRUE(controlTexts(*doc, {QStringLiteral("txtPage")}).isEmpty());
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.value(0).text.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(PaymentRegisterRun);

} // namespace
} // namespace orv::test
