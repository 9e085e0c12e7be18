// A new user prints documents from the windows he works in, in the program as main.cpp
// assembles it: a correction act and a production act from their act windows, the production
// act's calculation card, and a sale as a sales invoice and as TORG-12 with alternate rows shaded,
// saved to PDF from the viewer and read back as printed.
#include "shell/gui/assembled_program.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/pdf_pages.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/forms/form_frame.h"
#include "reports/gui/report_viewer.h"
#include "workstation/local_params.h"
#include "workstation/context.h"
#include "db/connection.h"

namespace orv::test {
namespace {

class AssembledDocumentPrintWalk : public AssembledProgramTest {
protected:
    // Opens the document in its window as the journal would, maximised and active.
    bool openIn(Program& p, const QString& window, int doc)
    {
        if (!MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), window, doc))
            return false;
        QApplication::processEvents();
        if (QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow())
            sub->showMaximized();
        return QTest::qWaitFor([&] { return p.run->ctx.ui.activeFormName().compare(window, Qt::CaseInsensitive) == 0; }, 5000);
    }
    // Clicks the command's ribbon control and answers the report the viewer then shows.
    const ReportShown* print(Program& p, int command)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, command);
        EXPECT_TRUE(control && control->isEnabled()) << command;
        if (!control || !control->isEnabled())
            return nullptr;
        control->execute();
        // The viewer comes up with the report once the run has ended.
        if (!QTest::qWaitFor([&] { return shown(p) != nullptr; }, 20000))
            return nullptr;
        return shown(p);
    }
    const ReportShown* shown(Program& p)
    {
        QApplication::processEvents();
        ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
        return viewer && viewer->shown().document && !viewer->shown().document->pages.isEmpty() ? &viewer->shown() : nullptr;
    }
    static QStringList texts(const report::ReportDocument& doc)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem& item : page.items)
                if (item.kind == report::ItemKind::Text)
                    out << item.text.trimmed();
        return out;
    }
    // No text of the print is a bare column name of the data: the form draws its own headings.
    static void expectNoRawColumns(const report::ReportDocument& doc, const QStringList& columns)
    {
        for (const QString& t : texts(doc))
            EXPECT_FALSE(columns.contains(t, Qt::CaseInsensitive)) << "a raw column heading: " << t.toStdString();
    }
    // The pixels of the alternate rows' shade on a rendered page.
    static int shadedPixels(const QImage& page)
    {
        const int shade = forms::AlternateRows::shadeColor();
        const QColor c(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor p = page.pixelColor(x, y);
                n += std::abs(p.red() - c.red()) <= 3 && std::abs(p.green() - c.green()) <= 3 && std::abs(p.blue() - c.blue()) <= 3;
            }
        return n;
    }
    void viewerShot(Program& p, const QString& name)
    {
        if (ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea()))
            shot(*viewer, name);
    }
};

TEST_P(AssembledDocumentPrintWalk, ActsAndTheCalculationCardPrintAsDrawnDocumentsFromTheirWindows)
{
    const Books& b = m_books;
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    // A stocktaking found 8 milk where 10 were booked; it is approved, so it prints.
    const int correction = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                                  {{QStringLiteral("nakl_type"), 5}, {QStringLiteral("doc_number"), QStringLiteral("C-7")}, {QStringLiteral("point1_number"), b.store},
                                   {QStringLiteral("point2_number"), b.store}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                                   {QStringLiteral("date_utv"), today}, {QStringLiteral("osn"), QStringLiteral("Stocktaking")}, {QStringLiteral("utv"), 1}});
    insert(QStringLiteral("list"), QStringLiteral("list_number"),
           {{QStringLiteral("nakl_number"), correction}, {QStringLiteral("tovar_number"), b.milk}, {QStringLiteral("kol"), 10.0},
            {QStringLiteral("kol_after"), 8.0}, {QStringLiteral("cena_rozn"), 40.0}, {QStringLiteral("cena_dol"), 40.0}});
    // Two loaves of bread take one milk by the bread's recipe.
    const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                              {{QStringLiteral("tovar_number"), b.bread}, {QStringLiteral("size"), 2}, {QStringLiteral("active"), 1}});
    insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
           {{QStringLiteral("recipe_number"), recipe}, {QStringLiteral("tovar_number"), b.milk}, {QStringLiteral("kol"), 1.0},
            {QStringLiteral("self_cost_percent"), 1.0}});
    Program p = start();

    const struct {
        const char* what;
        const char* window;
        int doc;
        int command;
        QStringList words;   // read on the print, in this order
        QStringList columns;   // the data's columns that a raw table would print as headings
    } cases[] = {
        {"correction_act", "akt_per", correction, Cmd::DocumentToReport, {"C-7", "Stocktaking", "Milk 1 l", "10", "8", "-2", "40.00", "-80.00"},
         {"kol", "kol_after", "c_rozn", "tovar_name", "izmer_name", "doc_number"}},
        {"production_act", "ProdAct", b.production, Cmd::DocumentToReport, {"M-1", "Bread", "2"}, {"kol", "tovar_name", "izmer_name", "doc_number"}},
        {"calculation_card", "ProdAct", b.production, Cmd::CalculationCard, {"M-1", "Bread", "2", "Milk 1 l", "1"},
         {"product_name", "product_kol", "tovar_name", "kol", "c_opt", "component_order"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(openIn(p, QLatin1String(c.window), c.doc));
        const ReportShown* s = print(p, c.command);
        ASSERT_NE(s, nullptr) << p.run->host.numbers().size();
        viewerShot(p, QLatin1String(c.what));
        const QStringList printed = texts(*s->document).join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_TRUE(report::test::inOrder(printed, c.words.join(QLatin1Char(' ')).split(QLatin1Char(' '))));
        expectNoRawColumns(*s->document, c.columns);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{});
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            sub->close();
        QApplication::processEvents();
    }
}

TEST_P(AssembledDocumentPrintWalk, ASaleSavedToPdfAsSalesInvoiceAndTorg12ShadesEverySecondLine)
{
    const Books& b = m_books;
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {b.sale});
    // The viewer's "Show Report" runs the report again, which takes the right to run reports.
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    for (const bool alternate : {true, false}) {
        SCOPED_TRACE(alternate ? "alternate rows" : "plain rows");
        // The workstation's switch, as the settings window stores it.
        SetLocalParam(p.run->ctx, QStringLiteral("AltRowReport"), alternate);
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            sub->close();
        QApplication::processEvents();
        ASSERT_TRUE(openIn(p, QStringLiteral("nakl_rashod"), b.sale));
        const ReportShown* invoice = print(p, Cmd::DocumentToReport);
        ASSERT_NE(invoice, nullptr);
        ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
        ASSERT_NE(viewer, nullptr);
        // Each form is chosen in the viewer's pane of variants and shown again ("Show Report").
        const struct {
            const char* what;
            int variant;
            QStringList words;
        } forms[] = {
            {"sales_invoice", 0, {"Sales", "Invoice", "(SI)", "No.", "S-1", "Bread", "Milk", "1", "l"}},
            {"torg12", 13, {"Client", "Co", "S-1", "Bread", "Milk", "1", "l"}},
        };
        for (const auto& f : forms) {
            SCOPED_TRACE(f.what);
            int row = -1;
            for (int i = 0; i < viewer->variants().size(); ++i)
                if (viewer->variants().at(i).vid == f.variant)
                    row = i;
            ASSERT_GE(row, 0);
            const report::ReportDocument* before = viewer->shown().document.get();
            viewer->selectVariantRow(row);
            viewer->btnFinish_Click();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    viewer = childWindow<ReportViewer>(*p.window->mdiArea());
                    return viewer && viewer->shown().document && viewer->shown().document.get() != before;
                },
                20000)) << "messages shown: " << p.run->host.numbers().size();
            ASSERT_TRUE(shown(p));
            const QString pdf = m_dir.filePath(QStringLiteral("%1_%2.pdf").arg(QLatin1String(f.what)).arg(alternate));
            viewer->savePdf(pdf);
            ASSERT_TRUE(QFileInfo::exists(pdf));
            const report::test::RenderedPdf out = report::test::render(pdf, 72);
            ASSERT_FALSE(out.pages.isEmpty());
            EXPECT_TRUE(report::test::inOrder(out.words, f.words)) << out.words.join(QLatin1Char(' ')).toStdString();
            const int shaded = shadedPixels(out.pages.first());
            if (alternate)
                EXPECT_GT(shaded, 200);
            else
                EXPECT_EQ(shaded, 0);
            if (alternate && !qEnvironmentVariable("ORV_WALK_SHOTS").isEmpty())
                out.pages.first().save(qEnvironmentVariable("ORV_WALK_SHOTS") + QStringLiteral("/%1%2_pdf.png")
                                                                                     .arg(engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_"),
                                                                                          QLatin1String(f.what)));
        }
        EXPECT_EQ(p.run->host.numbers(), QList<int>{});
    }
}

// A printed form takes the words of the interface language for its labels, by the form's own
// name and the label's, as the language database holds them at the start: a wording changed
// there is what the saved page reads after the next start.
TEST_P(AssembledDocumentPrintWalk, ASalePrintsTheWordsOfItsFormAsTheLanguageDatabaseHoldsThem)
{
    const Books& b = m_books;
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {b.sale});
    {
        Program p = start();
        SetLocalParam(p.run->ctx, QStringLiteral("code_lng"), 1);
        Connection& lp = p.run->ctx.local(LocalDatabase::Lp);
        lp.execute(QStringLiteral("delete from trans_table_word where lang_number=1 and base_word=? and form_name=?"),
                   {QStringLiteral("Sales Invoice (SI) No."), QStringLiteral("SI_report")});
        lp.execute(QStringLiteral("insert into trans_table_word (lang_number, base_word, form_name, field_name, lng_word) values (1, ?, ?, ?, ?)"),
                   {QStringLiteral("Sales Invoice (SI) No."), QStringLiteral("SI_report"), QStringLiteral("Label1"), QStringLiteral("Delivery Note Number")});
        EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    }
    Program p = start();
    ASSERT_TRUE(openIn(p, QStringLiteral("nakl_rashod"), b.sale));
    ASSERT_NE(print(p, Cmd::DocumentToReport), nullptr);
    ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
    ASSERT_NE(viewer, nullptr);
    const QString pdf = m_dir.filePath(QStringLiteral("translated_sales_invoice.pdf"));
    viewer->savePdf(pdf);
    const report::test::RenderedPdf out = report::test::render(pdf, 72);
    ASSERT_FALSE(out.pages.isEmpty());
    EXPECT_TRUE(report::test::inOrder(out.words, {"Delivery", "Note", "Number", "S-1", "Bread", "Milk"})) << out.words.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(out.words.contains(QStringLiteral("(SI)"))) << out.words.join(QLatin1Char(' ')).toStdString();
    if (const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS"); !shots.isEmpty())
        out.pages.first().save(shots + QStringLiteral("/translated_sales_invoice_pdf.png"));
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
}

ORV_ON_BOTH_ENGINES(AssembledDocumentPrintWalk);

} // namespace
} // namespace orv::test
