// A shop assistant prints the price tags of a received purchase invoice from its document
// window, and a goods item's barcode label and tag from its card: the viewer shows them, and a
// PDF copy reads as the tags and labels (firm, goods, price, the barcode's digits, the weight
// good's number for the scales). With ORV_WALK_SHOTS set, pictures of the windows, the viewer
// and the PDFs' first pages go there.
#include "catalog/gui/goods_card_window.h"
#include "lang/message_ids.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/document_windows.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "session/global_params.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "reports/forms/gui/printed_walk_fixture.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// Adds nothing to the base fixture; the separate name gives these walks their own suite,
// instantiated at the end of the file.
class PriceTagsWalkTest : public PrintedWalkTest {};

TEST_P(PriceTagsWalkTest, AReceivedInvoicesTagsArePrintedFromItsWindowAndReadAsTags)
{
    // The window is built on the context and host of run, so run is declared first and destroyed
    // last.
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    // A fatal failure inside open would only return from open; the macro ends the test here as
    // well.
    ASSERT_NO_FATAL_FAILURE(open(w));
    auto c = mainDb();
    c->execute(QStringLiteral("insert into point(name_point, post, name_firm) values ('Main store', 0, 'Good Trade Ltd')"));
    c->execute(QStringLiteral("insert into point(name_point, post) values ('Tea Wholesale', 1)"));
    SetORVParam(run->ctx, QStringLiteral("name_firm"), 0, QStringLiteral("Good Trade Ltd"));
    SetORVParam(run->ctx, QStringLiteral("money_name"), 0, QStringLiteral("EUR"));
    // The keys are read back by name, which works because each name is inserted once.
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
    const int supplier = c->scalar(QStringLiteral("select point_number from point where name_point='Tea Wholesale'")).toInt();
    c->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    const int pcs = c->scalar(QStringLiteral("select izmer_number from izmer where izmer_name='pcs'")).toInt();
    // One item for each way a tag shows its code: 13 digits, 8 digits, and a weight code. From
    // 2500123000003 the tag takes the five digits after the leading 25, which gives the 00123
    // looked for in the PDF below.
    const struct {
        const char* name;
        double price;
        const char* code;
    } items[] = {{"Green tea 100 g", 12.5, "4006381333931"}, {"Mineral water 0.5 l", 0.9, "96385074"}, {"Cheddar by weight", 21.4, "2500123000003"}};
    // The store goes in as point1 and the supplier as point2; the same store is made the active
    // point further down.
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs)"
                              " values (1, 'P-7', ?, ?, ?, ?, 1, 1)"),
               {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), store, supplier});
    const int invoice = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='P-7'")).toInt();
    for (const auto& item : items) {
        c->execute(QStringLiteral("insert into tovar(tovar_name, izmer_number, cena_rozn_sprav) values (?, ?, ?)"),
                   {QString::fromUtf8(item.name), pcs, item.price});
        // The highest key is the row just inserted, as long as nothing else adds goods between the
        // two statements.
        const int goods = c->scalar(QStringLiteral("select max(tovar_number) from tovar")).toInt();
        c->execute(QStringLiteral("insert into tovar_code(tovar_number, tovar_bar_code) values (?, ?)"), {goods, QString::fromUtf8(item.code)});
        c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 10, ?, 0, 0)"),
                   {invoice, goods, item.price});
    }
    // The table name is quoted because user is a reserved word in PostgreSQL.
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    grantAllRights(user, {store});
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->ctx.setActivePointNumber(store);
    // Emptied after the preparation, so the check for no messages below speaks only of opening the
    // invoice and printing.
    run->host.messages.clear();

    ASSERT_TRUE(MenuCompiler::openDocument(run->ctx, w.windows(), WindowNames::IncomingWaybill, invoice));
    // Runs the event loop for a moment, so that the window is laid out and painted before its
    // picture is taken.
    QTest::qWait(50);
    shot(w, QStringLiteral("tags_01_invoice_window"));
    w.dispatcher().doActiveMenu(Cmd::PriceShieldFromPi);   // Price Shield from PI
    QTest::qWait(50);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    // If no viewer opened, the messages the host collected are printed, as they are the likeliest
    // explanation.
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(viewer->shown().number, 35);
    // Tags go by document line, not by quantity. The three lines of 10 pieces make three tags; one
    // for each piece would be 30, more than the 18 that fit on a page of the smaller layout.
    EXPECT_EQ(viewer->pageView().pageCount(), 1);
    // The viewer sits inside an MDI subwindow, and it is that parent which has to be maximized.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("tags_02_viewer"));

    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("tags.pdf"));
    viewer->savePdf(pdf);
    // QFileInfo gives size 0 for a file that does not exist, so this catches a PDF that was never
    // written as well as an empty one.
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    QProcess text;
    // The final dash sends the text to standard output. The pdftotext program has to be installed:
    // if it cannot start, waitForFinished returns false and the test ends at the next line.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    // simplified turns line breaks and runs of blanks into single spaces, so a phrase is found
    // even where the output splits it over lines. The barcode digits are expected in their printed
    // groups, 1+6+6 for EAN-13 and 4+4 for EAN-8.
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    // What a shop assistant reads off the shelf: the firm, each goods item with its price and
    // currency, the barcodes' digits and the five digits the scales take.
    for (const char* expected : {"Good Trade Ltd", "Green tea 100 g", "Mineral water 0.5 l", "Cheddar by weight", "12.50", "0.90", "21.40", "EUR",
                                 "00123", "4 006381 333931", "9638 5074"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    // Draws page 1 only, at 80 dpi. The engine's prefix keeps the runs on the two engines from
    // overwriting each other's picture, and the outcome of the program does not affect the test.
    if (!shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                                       QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                       shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) +
                                                           QStringLiteral("tags_03_pdf")});
}

// Both prints start from the same open card, one after the other, and each is followed through the
// viewer to the words of its PDF.
TEST_P(PriceTagsWalkTest, AGoodsItemsLabelAndTagPrintFromItsCard)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_NO_FATAL_FAILURE(open(w));
    auto c = mainDb();
    SetORVParam(run->ctx, QStringLiteral("name_firm"), 0, QStringLiteral("Good Trade Ltd"));
    SetORVParam(run->ctx, QStringLiteral("money_name"), 0, QStringLiteral("EUR"));
    c->execute(QStringLiteral("insert into izmer(izmer_name) values ('pcs')"));
    const int pcs = c->scalar(QStringLiteral("select izmer_number from izmer where izmer_name='pcs'")).toInt();
    c->execute(QStringLiteral("insert into kat(kat_name, top_kat) values ('Tea', 0)"));
    const int kat = c->scalar(QStringLiteral("select kat_number from kat where kat_name='Tea'")).toInt();
    c->execute(QStringLiteral("insert into tovar(tovar_name, izmer_number, kat_number, cena_rozn_sprav) values ('Green tea 100 g', ?, ?, 12.5)"), {pcs, kat});
    const int tea = c->scalar(QStringLiteral("select max(tovar_number) from tovar")).toInt();
    c->execute(QStringLiteral("insert into tovar_code(tovar_number, tovar_bar_code) values (?, '4006381333931')"), {tea});
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    c->execute(QStringLiteral("update \"user\" set report_access=1 where user_number=?"), {user});
    run->host.messages.clear();

    ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), QStringLiteral("tovar_form"), tea));
    QTest::qWait(50);
    auto* card = childWindow<GoodsCardWindow>(*w.mdiArea());
    ASSERT_NE(card, nullptr);
    shot(w, QStringLiteral("card_01_goods_card"));
    // The card must accept a save before a print button is pressed; if it refuses, the test stops
    // and shows what was said.
    ASSERT_TRUE(card->SaveTovarData()) << said(*run);
    // The buttons are held as member function pointers so that one loop can press both. The words
    // differ by layout: the label puts quantity, unit and price in one phrase, while for the tag
    // only the price with its currency is looked for.
    const struct {
        void (GoodsCardWindow::*button)();
        int report;
        const char* name;
        QStringList words;
    } prints[] = {
        {&GoodsCardWindow::btnBarCodePrint_Click, 40, "card_02_label", {"Good Trade Ltd", "Green tea 100 g", "1 pcs - 12.50 EUR", "4 006381 333931"}},
        {&GoodsCardWindow::btnPriceShieldPrint_Click, 34, "card_03_tag", {"Good Trade Ltd", "Green tea 100 g", "12.50 EUR", "4 006381 333931"}},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.name);
        (card->*p.button)();
        QTest::qWait(50);
        auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
        ASSERT_NE(viewer, nullptr) << said(*run);
        // The messages are not cleared between the two prints, so the second pass also covers
        // anything said since the first.
        EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
        // Looks for the report number, 40 and then 34, because a viewer left from the first print
        // would satisfy the null check alone.
        EXPECT_EQ(viewer->shown().number, p.report);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, QLatin1String(p.name) + QStringLiteral("_viewer"));
        const QString words = pdfWords(*viewer, QLatin1String(p.name) + QStringLiteral("_pdf"));
        for (const QString& expected : p.words)
            EXPECT_TRUE(words.contains(expected)) << expected.toStdString() << " missing in: " << words.toStdString();
        // The card is looked up again after the viewer has opened: the next pass calls through
        // this pointer, which would dangle if the card had been closed and replaced.
        card = childWindow<GoodsCardWindow>(*w.mdiArea());
        ASSERT_NE(card, nullptr);
    }
}

TEST_P(PriceTagsWalkTest, AnInvoicesTagsAndLabelsWithACodeThatCannotBeDrawnPrintWithoutItAndSayWhichOnce)
{
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    ASSERT_NO_FATAL_FAILURE(open(w));
    auto c = mainDb();
    c->execute(QStringLiteral("insert into point(name_point, post, name_firm) values ('Main store', 0, 'Good Trade Ltd')"));
    SetORVParam(run->ctx, QStringLiteral("name_firm"), 0, QStringLiteral("Good Trade Ltd"));
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
    // No supplier is needed here, so the store stands at both ends of the invoice.
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs)"
                              " values (1, 'P-9', ?, ?, ?, ?, 1, 1)"),
               {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), store, store});
    const int invoice = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='P-9'")).toInt();
    // The second code was typed with a wrong check digit.
    const struct {
        const char* name;
        // The codes differ only in the check digit. For 400638133393 the digits in odd places add
        // up to 20 and those in even places to 23, and 20 + 3 x 23 = 89 needs a 1 to reach 90. The
        // code ending in 2 therefore has no valid EAN-13 bars.
        const char* code;
    } items[] = {{"Green tea 100 g", "4006381333931"}, {"Black tea 100 g", "4006381333932"}};
    for (const auto& item : items) {
        c->execute(QStringLiteral("insert into tovar(tovar_name, cena_rozn_sprav) values (?, 12.5)"), {QString::fromUtf8(item.name)});
        const int goods = c->scalar(QStringLiteral("select max(tovar_number) from tovar")).toInt();
        c->execute(QStringLiteral("insert into tovar_code(tovar_number, tovar_bar_code) values (?, ?)"), {goods, QString::fromUtf8(item.code)});
        c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 2, 12.5, 0, 0)"),
                   {invoice, goods});
    }
    const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
    grantAllRights(user, {store});
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->ctx.setActivePointNumber(store);
    // Two commands of the same invoice window, one for tags and one for labels, have to treat the
    // undrawable code alike.
    const struct {
        CommandId command;
        int report;
        const char* name;
    } prints[] = {{Cmd::PriceShieldFromPi, 35, "undrawn_01_tags"}, {Cmd::BarcodesFromDocument, 53, "undrawn_02_labels"}};
    for (const auto& p : prints) {
        SCOPED_TRACE(p.name);
        // The invoice's window is the active one again.
        ASSERT_TRUE(MenuCompiler::showOnRecord(run->ctx, w.windows(), WindowNames::IncomingWaybill, invoice));
        QTest::qWait(50);
        // Cleared in each pass, after the invoice is shown, so the count of one below belongs to
        // this command alone.
        run->host.messages.clear();
        w.dispatcher().doActiveMenu(p.command);
        QTest::qWait(50);
        // One message after the run, naming the code once, and the pages all the same.
        ASSERT_EQ(run->host.messages.size(), 1) << said(*run);
        EXPECT_EQ(run->host.messages.first().number, Msg::ReportBarcodeInvalid);
        // The whole parameter is compared, so a repeated code or the good one listed beside it
        // would fail. value(1) gives an empty string when the list is too short, which fails the
        // comparison without a crash.
        EXPECT_EQ(run->host.messages.first().params.value(1), QStringLiteral("4006381333932"));
        auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
        ASSERT_NE(viewer, nullptr) << said(*run);
        EXPECT_EQ(viewer->shown().number, p.report);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
            sub->showMaximized();
        shot(w, QLatin1String(p.name) + QStringLiteral("_viewer"));
        const QString words = pdfWords(*viewer, QLatin1String(p.name) + QStringLiteral("_pdf"));
        // Black tea is on the list because its tag or label must still print, only without bars.
        for (const char* expected : {"Green tea 100 g", "Black tea 100 g", "12.50", "4 006381 333931"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
        // The last six digits are enough to search for: they would match the bad code whether
        // printed in groups or in one piece.
        EXPECT_FALSE(words.contains(QStringLiteral("333932"))) << words.toStdString();
    }
}

ORV_ON_BOTH_ENGINES(PriceTagsWalkTest);

} // namespace
