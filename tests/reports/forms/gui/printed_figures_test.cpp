#include <QProcess>

#include "db/error.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_run.h"
#include "platform/report/row_source.h"
#include "posting/settlements/cash_order.h"
#include "reports/built_in_reports.h"
#include "reports/forms/gui/printed_forms_fixture.h"
#include "waybill/header_record.h"
#include "waybill/payment_row.h"

namespace orv::test {
namespace {

// The printed figures of a document are its own: a step that fills an amount, a total, a
// quantity or words ends the run when it fails, and a total prints and reads in words as the
// same figure, to the cent.
class PrintedFiguresTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
    }
    void TearDown() override
    {
        for (const QString& table : std::as_const(m_away))
            db().execute(QStringLiteral("alter table %1_away rename to %1").arg(table));
        PrintedFormsTest::TearDown();
    }

    // The books lose a table (until the test ends), as a lost server or a damaged file would.
    void takeAway(const QString& table)
    {
        db().execute(QStringLiteral("alter table %1 rename to %1_away").arg(table));
        m_away << table;
    }
    void putBack()
    {
        for (const QString& table : std::as_const(m_away))
            db().execute(QStringLiteral("alter table %1_away rename to %1").arg(table));
        m_away.clear();
    }

    // A cash document approved by the cash posting.
    int cash(DocType type, double sum, const QString& number)
    {
        QVariantMap v{{QStringLiteral("sum_rozn"), sum}, {QStringLiteral("sum_dol"), sum / 10}, {QStringLiteral("kurs"), 10.0},
                      {QStringLiteral("doc_number"), number}};
        if (type == DocType::CashTransferIssue)
            v.insert(QStringLiteral("point2_number"), m_kiosk);
        const int doc = document(type, v);
        const bool ok = RunPostingTransaction(ctx(), QStringLiteral("CashOrderUtv"), [&] { return CashOrderUtv(ctx(), doc, m_user); });
        EXPECT_TRUE(ok) << said();
        return doc;
    }

    // The layout of the report's variant made and set up as the run makes it, over the rows the
    // last print read, run again with `beforeEachRow` called at every row before the form's own
    // steps. Answers whether the run ended with an error and the messages shown meanwhile.
    struct Rerun {
        bool raised = false;
        QString procedure;
        std::string said;
        int pages = 0;
    };
    Rerun runAgain(const QString& layoutClass, int variant, const std::function<void(report::ReportRun&)>& beforeEachRow)
    {
        report::Report* last = m_engine->currentReport();
        EXPECT_TRUE(last && last->dataControl());
        std::shared_ptr<report::RowSource> rows = last && last->dataControl() ? last->dataControl()->rows() : nullptr;
        std::unique_ptr<report::Report> layout = makeBuiltInLayout(layoutClass, QString());
        auto* form = dynamic_cast<BuiltInForm*>(layout.get());
        EXPECT_TRUE(form) << layoutClass.toStdString();
        Rerun out;
        if (!form || !rows)
            return out;
        form->setUp({ctx(), variant, false, today().addYears(-1), today().addYears(1)});
        layout->dataControl()->setRows(rows);
        struct Hook : report::ReportHandlers {
            std::function<void(report::ReportRun&)> call;
            void fetchData(report::ReportRun& run) override { call(run); }
        } hook;
        hook.call = beforeEachRow;
        report::ReportRun run(*layout, ctx().systemLocale());
        run.addHandlers(hook);
        run.addHandlers(*form);
        ui().clear();
        try {
            out.pages = int(run.execute().pages.size());
        } catch (const Error& e) {
            out.raised = true;
            out.procedure = e.procedure();
        } catch (const std::exception&) {
            out.raised = true;
        }
        out.said = said();
        return out;
    }
    // At the first row whose key differs from the first row's, once: the second document (or
    // row); with no key, at the first row, once the run has begun.
    std::function<void(report::ReportRun&)> atSecond(const QString& key, const std::function<void()>& breakIt)
    {
        auto first = std::make_shared<QVariant>();
        auto done = std::make_shared<bool>(false);
        return [=](report::ReportRun& run) {
            if (key.isEmpty()) {
                if (!*done)
                    breakIt();
                *done = true;
                return;
            }
            const QVariant value = run.field(key);
            if (run.row() == 0)
                *first = value;
            else if (!*done && value != *first) {
                *done = true;
                breakIt();
            }
        };
    }

    QStringList m_away;
};

// A run of two documents (or rows) loses a table the second one's figures are read from: the
// run ends with the failure, nothing is reported on the way (the run's caller reports it once,
// below) and nothing prints; before, the second document printed with a 0 or with the first
// one's figures. Each family of forms: invoices, waybills, slips and orders, labels.
TEST_P(PrintedFiguresTest, AFigureThatCannotBeReadEndsTheRunInTheMiddleOfTwoDocuments)
{
    const int second = sale(m_department, QStringLiteral("A-2"), {{m_milk, 2, {}}});
    const int first = sale(m_department, QStringLiteral("A-1"), {{m_tea, 1, {}}, {m_milk, 1, {}}});
    const QString twoSales = QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(first).arg(second);
    const int transfer1 = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_kiosk}, {QStringLiteral("doc_number"), QStringLiteral("T-1")}});
    line(transfer1, m_tea, 1, 12);
    const int transfer2 = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_kiosk}, {QStringLiteral("doc_number"), QStringLiteral("T-2")}});
    line(transfer2, m_milk, 2, 3);
    const auto two = [](int a, int b) { return QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(a).arg(b); };
    const int in1 = cash(DocType::PayInSlip, 10.5, QStringLiteral("C-1"));
    const int in2 = cash(DocType::PayInSlip, 20.25, QStringLiteral("C-2"));
    const int out1 = cash(DocType::PaymentOrder, 10.5, QStringLiteral("C-3"));
    const int out2 = cash(DocType::PaymentOrder, 20.25, QStringLiteral("C-4"));
    const int move1 = cash(DocType::CashTransferIssue, 10.5, QStringLiteral("C-5"));
    const int move2 = cash(DocType::CashTransferIssue, 20.25, QStringLiteral("C-6"));
    const QString twoGoods = QStringLiteral("tovar_number=%1 or tovar_number=%2").arg(m_tea).arg(m_milk);
    struct Case {
        const char* what;
        int report;
        int variant;
        QString layout;
        QString condition;
        QString key;     // the column whose change starts the second document or row
        QString table;   // what the books lose
    };
    const Case cases[] = {
        {"invoice: the sales invoice's net prices", 5, 0, "SI_report", twoSales, "nakl_number", "tovar"},
        {"invoice: the sales invoice's total", 5, 0, "SI_report", twoSales, "nakl_number", "list"},
        {"invoice: the 1C layout's net prices", 5, 9, "SI_Report_1C", twoSales, "nakl_number", "tovar"},
        {"invoice: TORG-12's rates", 5, 13, "Torg12", twoSales, "nakl_number", "tovar"},
        {"invoice: the invoice with VAT", 31, 0, "Invoice", twoSales, "nakl_number", "tovar"},
        {"waybill: the transfer note's rates", 4, 0, "GTN_report", two(transfer1, transfer2), "nakl_number", "tovar"},
        // The transport waybill is one document's: its total is read once its run has begun.
        {"waybill: the transport waybill's total", 5, 6, "TransportNakl", QStringLiteral("nakl_number=%1").arg(first), "", "list"},
        {"slip: the pay-in slip's words", 26, 0, "PayInSlip", two(in1, in2), "nakl_number", "orv_par"},
        {"slip: the pay-out slip's words", 27, 0, "PayOutSlip", two(out1, out2), "nakl_number", "orv_par"},
        {"slip: the transfer slip's words", 28, 0, "cash_transfer_slip", two(move1, move2), "nakl_number", "orv_par"},
        {"order: the payment order's words", 36, 0, "PlatPoruch", two(out1, out2), "nakl_number", "orv_par"},
        {"label: the sheet's firm beside the price", 40, 0, "BarCodeReport", twoGoods, "tovar_number", "orv_par"},
        {"label: the price tag's codes", 34, 0, "PriceShield", twoGoods, "tovar_number", "tovar_code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole run prints as it should...
        const report::ReportDocument& whole = print(c.report, c.condition, c.variant);
        EXPECT_FALSE(whole.pages.isEmpty());
        // ...and ends at the second document's failure, with no box of its own on the way.
        const Rerun broken = runAgain(c.layout, c.variant, atSecond(c.key, [&] { takeAway(c.table); }));
        EXPECT_TRUE(broken.raised) << "printed " << broken.pages << " pages";
        EXPECT_EQ(broken.said, "");
        putBack();
    }
}

// Where the print enters, the failure is reported once and nothing is shown.
TEST_P(PrintedFiguresTest, TheFailedRunIsReportedOnceAndShowsNothing)
{
    const int doc = sale(m_department, QStringLiteral("A-3"), {{m_tea, 1, {}}});
    takeAway(QStringLiteral("tovar"));
    ReportParams p;
    p.number = 5;
    p.variant = 0;
    p.start = today().addYears(-1);
    p.end = today().addYears(1);
    p.addSql = QStringLiteral("nakl_number=%1").arg(doc);
    output.shown.clear();
    ui().clear();
    m_engine->ReportOnAir(p);
    EXPECT_TRUE(output.shown.isEmpty());
    EXPECT_EQ(ui().messages.size(), 1) << said();
}

// Lines whose sum falls under a cent in binary (10.70 + 0.10 + 0.20 is 10.999999999999998) and
// others: every form that prints a total or its words prints the figure to the cent and its
// words for that figure, and the pay-in slip made from the sale stores that sum and prints it.
TEST_P(PrintedFiguresTest, SumsThatFallUnderACentPrintAndReadAsTheirCents)
{
    struct Case {
        const char* what;
        QList<std::pair<double, double>> lines;   // price, quantity
        QString figure;
        double stored;
        QString words;   // the whole units in words, the currency, the cents
    };
    const Case cases[] = {
        {"10.70 + 0.10 + 0.20", {{10.70, 1}, {0.10, 1}, {0.20, 1}}, "11.00", 11.0, "Eleven rub. 00 kop."},
        {"three dimes", {{0.10, 3}}, "0.30", 0.3, "rub. 30 kop."},
        {"a price of a half cent", {{2.675, 1}}, "2.68", 2.675, "Two rub. 68 kop."},
        {"3 x 3.35", {{3.35, 3}}, "10.05", 10.05, "Ten rub. 05 kop."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<Sold> lines;
        for (const auto& [price, kol] : c.lines) {
            const int item = goods(QStringLiteral("Item %1").arg(++n));
            m_stock[m_department][item] = stocked(m_department, item, price);
            lines << Sold{item, kol, {}};
        }
        const int doc = sale(m_department, QStringLiteral("S-%1").arg(n), lines);
        const QString byDoc = QStringLiteral("nakl_number=%1").arg(doc);
        const auto words = [&](const report::ReportDocument& d, const char* control) {
            return textOf(d, QLatin1String(control)).trimmed().toStdString();
        };
        const std::string expected = c.words.toStdString();
        const report::ReportDocument& si = print(5, byDoc, 0);
        // With ORV_WALK_SHOTS set, a picture of the first invoice's page goes there.
        if (const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS"); !shots.isEmpty() && n == 3) {
            const QString pdf = QDir(shots).filePath(QStringLiteral("invoice_under_a_cent.pdf"));
            report::writePdf(si, pdf);
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                                                           QDir(shots).filePath(engine() == Engine::PostgreSQL ? QStringLiteral("pg_invoice_under_a_cent")
                                                                                                               : QStringLiteral("lite_invoice_under_a_cent"))});
        }
        EXPECT_EQ(textOf(si, QStringLiteral("summa4")), c.figure);
        EXPECT_EQ(words(si, "summa_str"), expected);
        const report::ReportDocument& oneC = print(5, byDoc, 9);
        EXPECT_EQ(textOf(oneC, QStringLiteral("SummaTotal")), c.figure);
        EXPECT_EQ(words(oneC, "summa_str"), expected);
        EXPECT_EQ(words(print(5, byDoc, 13), "Field44"), expected);
        EXPECT_EQ(words(print(5, byDoc, 6), "summa_str"), expected);
        const report::ReportDocument& vat = print(31, byDoc);
        EXPECT_EQ(textOf(vat, QStringLiteral("summa4")), c.figure);
        EXPECT_EQ(words(vat, "summa_str"), expected);

        // The pay-in slip made from the approved sale pays its open sum as stored, to the
        // billionth and without noise, and prints the same figure and words.
        WaybillHeader header;
        ASSERT_TRUE(header.open(ctx(), doc));
        const int slip = CreateWaybillPayment(ctx(), header);
        ASSERT_GT(slip, 0) << said();
        EXPECT_EQ(docField(slip, QStringLiteral("sum_rozn")).toDouble(), c.stored);
        EXPECT_EQ(docField(doc, QStringLiteral("sum_opl")).toDouble(), c.stored);
        const report::ReportDocument& paid = print(26, QStringLiteral("nakl_number=%1").arg(slip));
        EXPECT_EQ(textOf(paid, QStringLiteral("sum_all")), c.figure);
        EXPECT_EQ(words(paid, "summa_str"), expected);
    }
}

// Books written before amounts were kept without noise hold 10.999999999999998 where 11.00 was
// meant: the slips, the payment order and the goods notes print 11.00 and read eleven.
TEST_P(PrintedFiguresTest, StoredAmountsWithNoisePrintAndReadAsTheirCents)
{
    const double noisy = 10.70 + 0.10 + 0.20;
    ASSERT_NE(noisy, 11.0);
    struct Case {
        const char* what;
        int report;
        DocType type;
        const char* figure;   // the control of the figure, none for a form that prints words only
        const char* words;
        const char* said;   // the words, under each form's default currency name
    };
    const Case cases[] = {
        {"pay-in slip", 26, DocType::PayInSlip, "sum_all", "summa_str", "Eleven rub. 00 kop."},
        {"pay-out slip", 27, DocType::PaymentOrder, "sum_all", "summa_str", "Eleven rub. 00 kop."},
        {"cash transfer slip", 28, DocType::CashTransferIssue, "sum_all", "summa_str", "Eleven rub. 00 kop."},
        {"payment order", 36, DocType::PaymentOrder, "Summa", "SumTranslate", "Eleven rub. 00 kop."},
        {"purchase invoice", 3, DocType::PurchaseInvoice, nullptr, "summa_str", "Eleven rub. 00 kop."},
        {"goods transfer note", 4, DocType::TransferIssue, nullptr, "summa_str", "Eleven rub. 00 kop."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int doc = 0;
        if (c.report >= 26) {
            doc = cash(c.type, 11, QStringLiteral("N-%1").arg(++n));
            db().execute(QStringLiteral("update nakl set sum_rozn=? where nakl_number=?"), {noisy, doc});
        } else {
            doc = document(c.type, {{QStringLiteral("point2_number"), c.type == DocType::TransferIssue ? m_kiosk : m_partner},
                                    {QStringLiteral("doc_number"), QStringLiteral("N-%1").arg(++n)}});
            for (double price : {10.70, 0.10, 0.20})
                line(doc, m_tea, 1, price, {{QStringLiteral("cena_zak"), price}});
        }
        const report::ReportDocument& printed = print(c.report, QStringLiteral("nakl_number=%1").arg(doc));
        if (c.figure) {
            EXPECT_EQ(textOf(printed, QLatin1String(c.figure)), QStringLiteral("11.00"));
        }
        EXPECT_EQ(textOf(printed, QLatin1String(c.words)).trimmed().toStdString(), c.said);
    }
}

// The supplier's requisites as printed: the sales invoice with the firm's requisites takes the
// department card's ordinary set (name, address) and the tax number; a document posted as
// fiscal, and the invoice with VAT always, the fiscal set, where a department without a fiscal
// name is named by its own name; the receiver is the client. Read off the PDF.
TEST_P(PrintedFiguresTest, TheSuppliersRequisitesComeFromTheDepartmentCardAsPrinted)
{
    const int plain = sale(m_department, QStringLiteral("R-1"), {{m_tea, 1, {}}});
    const int fiscal = sale(m_department, QStringLiteral("R-2"), {{m_tea, 1, {}}});
    db().execute(QStringLiteral("update nakl set fiscal_document=1 where nakl_number=?"), {fiscal});
    const int kiosk = sale(m_kiosk, QStringLiteral("R-3"), {{m_tea, 1, {}}});
    db().execute(QStringLiteral("update point set address='9 Kiosk Row' where point_number=?"), {m_kiosk});
    struct Case {
        const char* what;
        int report, variant, doc;
        QStringList words;      // in the order they print
        QStringList absent;
    };
    const Case cases[] = {
        {"the ordinary set", 5, 5, plain, {"Good", "Trade", "Ltd", "1", "Main", "St", "7701", "4070", "R-1", "Partner"}, {"(fiscal)"}},
        {"a fiscal document: the fiscal set", 5, 5, fiscal, {"Good", "Trade", "(fiscal)", "7701", "R-2", "Partner"}, {"Main"}},
        {"the invoice with VAT: the fiscal set", 31, 0, plain, {"Good", "Trade", "(fiscal)", "7701", "R-1", "Partner"}, {"Main"}},
        {"a department without a fiscal name on the invoice with VAT", 31, 0, kiosk, {"Kiosk", "R-3", "Partner"}, {"Row"}},
        {"the same department's ordinary set", 5, 5, kiosk, {"Kiosk", "9", "Kiosk", "Row", "R-3", "Partner"}, {}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = dir.filePath(QStringLiteral("invoice%1.pdf").arg(++n));
        report::writePdf(print(c.report, QStringLiteral("nakl_number=%1").arg(c.doc), c.variant), pdf);
        const QStringList words = report::test::render(pdf).words;
        EXPECT_TRUE(report::test::inOrder(words, c.words)) << words.join(QLatin1Char(' ')).toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(words.contains(a)) << a.toStdString();
    }
}

// The department card's bank details and telephone print on every sales invoice form, where
// each form places them: the sales invoice with the firm's requisites, its 1C layout and TORG-12
// from the ordinary set, the invoice with VAT and the fiscal invoice from the fiscal set (its
// own telephone). Read off the PDF.
TEST_P(PrintedFiguresTest, EverySalesInvoiceFormPrintsTheDepartmentsBankDetailsAndTelephone)
{
    db().execute(QStringLiteral("update point set telefon_fiscal='555-09', address_fiscal='2 Tax Sq' where point_number=?"), {m_department});
    const int doc = sale(m_department, QStringLiteral("B-1"), {{m_tea, 1, {}}});
    struct Case {
        const char* what;
        int report, variant;
        QStringList words;   // in the order they print
    };
    // The account, the bank and its code in order; the OKPO code (not on the 1C layout) prints
    // beside the bank's code, which the PDF reads after the row it stands in.
    const QStringList bank{"4070", "First", "Bank", "044"};
    const Case cases[] = {
        {"the sales invoice with the firm's requisites", 5, 5, QStringList{"555-01", "7701"} + bank + QStringList{"1234"}},
        {"the 1C layout", 5, 9, QStringList{"555-01", "7701"} + bank},
        {"TORG-12", 5, 13, {"тел.555-01,", "Р/С", "4070", "в", "First", "Bank,", "БИК", "044", "1234"}},
        {"the invoice with VAT", 31, 0, QStringList{"7701"} + bank + QStringList{"2", "Tax", "Sq", "555-09", "1234"}},
        {"the fiscal invoice", 16, 0, QStringList{"7701"} + bank + QStringList{"1234", "2", "Tax", "Sq", "555-09"}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = dir.filePath(QStringLiteral("invoice%1.pdf").arg(++n));
        report::writePdf(print(c.report, QStringLiteral("nakl_number=%1").arg(doc), c.variant), pdf);
        const QStringList words = report::test::render(pdf).words;
        EXPECT_TRUE(report::test::inOrder(words, c.words)) << words.join(QLatin1Char(' ')).toStdString();
    }
}

ORV_ON_BOTH_ENGINES(PrintedFiguresTest);

} // namespace
} // namespace orv::test
