/*
 * Posts cash documents of three types, prints their slips and compares the text of named controls,
 * the reviewed pages and the word positions in the PDF with literal expectations. Most tests go
 * through cash(), which stores and posts a document, and then print report 26, 27 or 28 filtered
 * by its nakl_number. Two tests build the form directly and feed it hand-made rows, so that a
 * column or an amount can be missing. The printed document numbers come from a counter kept on the
 * fixture object, so the order of cash() calls within a test matters.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/flow_controls.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "reports/forms/cash_slip_forms.h"
#include "reports/forms/gui/printed_forms_fixture.h"
#include "reports/reviewed_page.h"

namespace orv::test {
namespace {

// GoogleTest builds a new fixture object for each test, so the numbering starts over and the first
// document of a test is C-1.
class CashSlipFormsTest : public PrintedFormsTest {
protected:
    // A cash document approved by the cash posting: a pay-in from the partner, a pay-out to
    // it, or a transfer from the store to the kiosk.
    int cash(DocType type, double sum, double sumDol, bool secondCurrency)
    {
        // Both amounts are stored whatever the currency, so a slip that takes the wrong one shows
        // a different figure: sum_rozn 455 with sum_dol 45.5 and r_dol 1 must print 45.50. The
        // counter goes up before use and then stays at the number just given.
        QVariantMap v{{QStringLiteral("sum_rozn"), sum}, {QStringLiteral("sum_dol"), sumDol}, {QStringLiteral("r_dol"), secondCurrency ? 1 : 0},
                      {QStringLiteral("kurs"), 10.0},  {QStringLiteral("doc_number"), QStringLiteral("C-%1").arg(++m_numbers)},
                      {QStringLiteral("osn"), QStringLiteral("Invoice A-1")}, {QStringLiteral("agent_number"), m_agent}};
        // The other two types pass no second point here, yet their slips are expected to name
        // Partner as the other party.
        if (type == DocType::CashTransferIssue)
            v.insert(QStringLiteral("point2_number"), m_kiosk);
        // The returned id is the nakl_number by which the tests filter the print.
        const int doc = document(type, v);
        ui().clear();
        // This is an EXPECT because a GoogleTest ASSERT needs a function that returns void. After
        // a failed posting the id is still returned, and the caller goes on to print the unposted
        // document.
        const bool ok = RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); });
        EXPECT_TRUE(ok) << said();
        return doc;
    }
    // How many documents cash() has made in this test; the latest one is numbered C- followed by
    // this value.
    int m_numbers = 0;
};

TEST_P(CashSlipFormsTest, EachSlipPrintsItsAmountInItsDocumentsCurrencyWithOneCurrencyName)
{
    // left and right are the two parties by their place on the slip. Which control each is read
    // from depends on the document type.
    struct Case {
        const char* what;
        DocType type;
        int report;
        double sum, sumDol;
        bool secondCurrency;
        QString moneyName;   // the global parameter; empty: missing
        QString title, left, right, figure, name, words;
    };
    // 100.125 is exact in binary, so 10012.5 cents is a true tie and not a rounding accident of
    // the literal. Report 26 must give 10012, the even neighbour, while 27 and 28 must give 10013.
    // The figure and the words have to agree in each case.
    const Case cases[] = {
        {"a pay-in in the national currency", DocType::PayInSlip, 26, 1500.07, 150.007, false, "", "Paying-in Slip No.", "Partner", "Store",
         "1,500.07", "rub.", "One Thousand Five Hundred rub. 07 kop."},
        {"a whole amount prints 00", DocType::PayInSlip, 26, 200, 20, false, "", "Paying-in Slip No.", "Partner", "Store", "200.00", "rub.",
         "Two Hundred rub. 00 kop."},
        // The figure is the amount its words say: both to the even cent.
        {"a pay-in takes an exact half of a cent to the even neighbour", DocType::PayInSlip, 26, 100.125, 10, false, "", "Paying-in Slip No.",
         "Partner", "Store", "100.12", "rub.", "One Hundred rub. 12 kop."},
        {"a pay-out takes it up", DocType::PaymentOrder, 27, 100.125, 10, false, "", "Paying-out Slip No.", "Store", "Partner", "100.13", "rub.",
         "One Hundred rub. 13 kop."},
        {"a transfer takes it up too", DocType::CashTransferIssue, 28, 100.125, 10, false, "", "Cash Transfer Slip No.", "Store", "Kiosk",
         "100.13", "rub.", "One Hundred rub. 13 kop."},
        {"a document in the second currency, whatever the national name", DocType::PayInSlip, 26, 455, 45.5, true, "грн.",
         "Paying-in Slip No.", "Partner", "Store", "45.50", "USD", "Forty Five USD 50 cent"},
        {"the national name set prints beside the figure and in the words", DocType::PaymentOrder, 27, 75, 7.5, false, "грн.",
         "Paying-out Slip No.", "Store", "Partner", "75.00", "грн.", "Seventy Five грн. 00 kop."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each puts the parameter into the state it needs.
        // Without the delete, a case with an empty name placed after one that sets a name would
        // print that earlier name.
        if (c.moneyName.isEmpty())
            db().execute(QStringLiteral("delete from orv_par where lower(param_name)='money_name'"));
        else
            setParam(QStringLiteral("money_name"), 0, c.moneyName);
        const int doc = cash(c.type, c.sum, c.sumDol, c.secondCurrency);
        const report::ReportDocument& slip = print(c.report, QStringLiteral("nakl_number=%1").arg(doc));
        // A wrong page count ends the whole test, not just this case, because ASSERT returns from
        // the test body.
        ASSERT_EQ(slip.pages.size(), 1);
        EXPECT_EQ(textOf(slip, QStringLiteral("label43")).toStdString(), c.title.toStdString());
        // cash() has already moved the counter on, so it now holds this document's number.
        EXPECT_EQ(textOf(slip, QStringLiteral("plat_number")), QStringLiteral("C-%1").arg(m_numbers));
        // The point controls swap sides between the forms. On the transfer slip point1_number is
        // on the left; on the other two the left side is point2_number. A pay-out therefore shows
        // Store in point2_number and Partner in point1_number.
        const bool transfer = c.type == DocType::CashTransferIssue;
        EXPECT_EQ(textOf(slip, QString::fromLatin1(transfer ? "point1_number" : "point2_number")).toStdString(), c.left.toStdString());
        EXPECT_EQ(textOf(slip, QString::fromLatin1(transfer ? "point2_number" : "point1_number")).toStdString(), c.right.toStdString());
        EXPECT_EQ(textOf(slip, QStringLiteral("sum_all")).toStdString(), c.figure.toStdString());
        EXPECT_EQ(textOf(slip, QStringLiteral("money_name")).toStdString(), c.name.toStdString());
        EXPECT_EQ(textOf(slip, QStringLiteral("summa_str")).toStdString(), c.words.toStdString());
        EXPECT_EQ(textOf(slip, QStringLiteral("field7")), QStringLiteral("Invoice A-1"));
        // cash() stores the agent for a transfer as well, but the transfer slip must not print it.
        EXPECT_EQ(textOf(slip, QStringLiteral("Field8")), transfer ? QString() : QStringLiteral("Agent Smith"));
        EXPECT_EQ(textOf(slip, QStringLiteral("articl_name")), QStringLiteral("Goods"));
    }
}

TEST_P(CashSlipFormsTest, APayOutSlipPrintsWithAFieldEmptyWhenItsColumnIsMissing)
{
    // The form is run without a stored document, on one row that lacks the agent and cash point
    // columns. sum_dol is absent too, which does not matter here because r_dol 0 selects sum_rozn.
    std::unique_ptr<BuiltInForm> form = forms::makeCashSlipForm(forms::CashSlip::PayOut);
    form->setUp({ctx(), 0, false});
    form->dataControl()->setRows(std::make_shared<report::TableRows>(QStringList{"doc_number", "r_dol", "sum_rozn", "client_name"},
                                                                     QList<QVariantList>{{QStringLiteral("9"), 0, 12.5, QStringLiteral("Partner")}}));
    // The C locale fixes the decimal point and the thousands separator, so the expected texts do
    // not depend on the machine. The form's handlers are added before execute() so that they take
    // part in the run.
    report::ReportRun run(*form, QLocale::c());
    run.addHandlers(*form);
    const report::ReportDocument slip = run.execute();
    EXPECT_EQ(textOf(slip, QStringLiteral("plat_number")), QStringLiteral("9"));
    EXPECT_EQ(textOf(slip, QStringLiteral("sum_all")), QStringLiteral("12.50"));
    // The receiver on the right; the cash point on the left and the agent have no column.
    EXPECT_EQ(textOf(slip, QStringLiteral("point1_number")), QStringLiteral("Partner"));
    EXPECT_EQ(textOf(slip, QStringLiteral("point2_number")), QString());
    EXPECT_EQ(textOf(slip, QStringLiteral("Field8")), QString());
}

// A slip whose amount cannot be read says nothing of it rather than "zero": without an amount
// no figure and no words print; an amount that is no number ends the run.
TEST_P(CashSlipFormsTest, ASlipWithoutAReadableAmountPrintsNoWordsOfZero)
{
    for (const forms::CashSlip kind : {forms::CashSlip::PayIn, forms::CashSlip::PayOut, forms::CashSlip::Transfer}) {
        SCOPED_TRACE(int(kind));
        // Each amount gets its own form and run, so the run that throws cannot affect another. The
        // document is returned by value and outlives both of them.
        const auto run = [&](const QVariant& amount) {
            std::unique_ptr<BuiltInForm> form = forms::makeCashSlipForm(kind);
            form->setUp({ctx(), 0, false});
            form->dataControl()->setRows(std::make_shared<report::TableRows>(QStringList{"doc_number", "r_dol", "sum_rozn"},
                                                                             QList<QVariantList>{{QStringLiteral("9"), 0, amount}}));
            report::ReportRun r(*form, QLocale::c());
            r.addHandlers(*form);
            return r.execute();
        };
        // An invalid QVariant plays the part of a null amount. The document number is still
        // checked, which shows that the run printed its row and only the amount was left out.
        const report::ReportDocument none = run(QVariant());
        EXPECT_EQ(textOf(none, QStringLiteral("plat_number")), QStringLiteral("9"));
        EXPECT_EQ(textOf(none, QStringLiteral("sum_all")), QString());
        EXPECT_EQ(textOf(none, QStringLiteral("summa_str")), QString());
        EXPECT_THROW(run(QStringLiteral("ten")), std::exception);
    }
}

TEST_P(CashSlipFormsTest, TheSlipSqlGivesTheSameRowOnEveryEngineWhateverTheRunsCurrency)
{
    const int doc = cash(DocType::PayInSlip, 1500.07, 150.5, false);
    const QStringList columns{"doc_number", "articl_name", "client_name", "location", "payer", "receiver", "agent_name", "r_dol", "sum_rozn", "sum_dol"};
    // The row is compared as one string in the order of columns. The amounts come unformatted, and
    // for this pay-in the query gives Store as payer and Partner as receiver.
    EXPECT_EQ(joined(reportRows(26, doc, columns)), "C-1/Goods/Partner/Store/Store/Partner/Agent Smith/0/1500.07/150.5");
    // Run in the second currency, the slip still follows its own document's currency.
    const report::ReportDocument& slip = print(26, QStringLiteral("nakl_number=%1").arg(doc), std::nullopt, true);
    // r_dol is 0, so sum_rozn is printed; following the currency of the run would give 150.50
    // instead.
    EXPECT_EQ(textOf(slip, QStringLiteral("sum_all")), QStringLiteral("1,500.07"));
}

TEST_P(CashSlipFormsTest, EachSlipPrintsAsItsReviewedPage)
{
    struct Case {
        DocType type;
        int report;
        QString page;
        QString date;   // the slips give their date a format, the transfer slip prints it as stored
        QStringList words;
    };
    // The order of the cases fixes the numbers C-1, C-2 and C-3, which appear in the word lists
    // and on the pages. A case inserted or moved changes those after it.
    const Case cases[] = {
        {DocType::PayInSlip, 26, "pay_in_slip", "16/03/2026", {"Paying-in", "Slip", "C-1", "16/03/2026", "Goods", "Partner", "Store", "1,500.07", "One", "Thousand",
                                                 "Five", "Hundred", "Invoice", "A-1", "Agent", "Smith"}},
        {DocType::PaymentOrder, 27, "pay_out_slip", "16/03/2026", {"Paying-out", "Slip", "C-2", "Store", "Partner", "1,500.07", "One", "Thousand", "Invoice", "A-1"}},
        {DocType::CashTransferIssue, 28, "cash_transfer_slip", "16 Mar 2026 10:00:00", {"Cash", "Transfer", "Slip", "C-3", "16", "Mar", "2026", "10:00:00", "Goods", "Store", "Kiosk", "1,500.07", "One", "Thousand"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        const int doc = cash(c.type, 1500.07, 150.007, false);
        // This has to come after the posting and before the print: the slip must carry 16 March
        // 2026 on whatever day the test runs, or its page could not match the reviewed one.
        printFormsOnReviewedDay(ctx());
        const report::ReportDocument& slip = print(c.report, QStringLiteral("nakl_number=%1").arg(doc));
        EXPECT_EQ(textOf(slip, QStringLiteral("date_utv")), c.date);
        const report::test::RenderedPdf out = expectReviewedPages(slip, c.page, formPages());
        // The lists leave out words that the slip prints, such as the "No." of the title, so this
        // checks the order of the listed words and not the full text.
        EXPECT_TRUE(report::test::inOrder(out.words, c.words));
    }
}

// The transfer slip prints its date as stored, the time of day with it: all of it on the line
// of its "Date:" caption, above the payer's caption, as the page's text reads (each word where
// the PDF puts it).
TEST_P(CashSlipFormsTest, TheTransferSlipsDateStandsOnOneLineAboveThePayersCaption)
{
    const int doc = cash(DocType::CashTransferIssue, 1500.07, 150.007, false);
    printFormsOnReviewedDay(ctx());
    const report::ReportDocument& slip = print(28, QStringLiteral("nakl_number=%1").arg(doc));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    report::writePdf(slip, pdf);
    // pdftotext must be on the path. With -bbox it writes each word with its box, and the last "-"
    // sends that to standard output. If it cannot start or takes over 60 seconds,
    // waitForFinished() returns false and the test stops.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // Each word's top and bottom on the page, by its text (the first of a text).
    QHash<QString, std::pair<double, double>> at;
    // The captures are the top, the bottom and the text of a word. The y values grow down the
    // page, so a smaller value is higher up.
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto m = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        // QHash::insert() replaces an existing entry, so this check is what keeps the first
        // position of a repeated word.
        if (!at.contains(w.captured(3)))
            at.insert(w.captured(3), {w.captured(1).toDouble(), w.captured(2).toDouble()});
    }
    // value() returns a pair of zeros for a word that was not found, which would make the
    // comparisons below meaningless. A failure lists the words that were read.
    ASSERT_TRUE(at.contains(QStringLiteral("Date:")) && at.contains(QStringLiteral("Payer"))) << at.keys().join(QLatin1Char(' ')).toStdString();
    for (const char* part : {"16", "Mar", "2026", "10:00:00"}) {
        ASSERT_TRUE(at.contains(QLatin1String(part))) << part;
        // The tops are compared exactly, without a tolerance, so a date word set in another size
        // than its caption could fail even on the same line.
        EXPECT_EQ(at.value(QLatin1String(part)).first, at.value(QStringLiteral("Date:")).first) << part << " is not on the date's line";
        // The bottom of the date may touch the top of the caption but not pass it.
        EXPECT_LE(at.value(QLatin1String(part)).second, at.value(QStringLiteral("Payer")).first) << part << " runs over the payer's caption";
    }
}

// TEST_P only defines test bodies; they run once the suite is instantiated with its parameters,
// here for both engines.
ORV_ON_BOTH_ENGINES(CashSlipFormsTest);

} // namespace
} // namespace orv::test
