/*
 * Prints the forms of production, correction, sale, order and transfer documents and checks their
 * texts, totals, page breaks and reviewed pages. SetUp() builds one set of goods, a recipe and
 * documents, and the tests print from it by report number through print() or by report name
 * through printByName(). The expected figures are worked out from the quantities and prices given
 * in SetUp(), so a change there has to be carried into the tables. Stock and recipe must exist
 * before the first production act is posted.
 */
#include "platform/report/flow_controls.h"
#include "platform/report/row_source.h"
#include "posting/production/production.h"
#include "reports/built_in_reports.h"
#include "reports/forms/form_frame.h"
#include "reports/forms/gui/printed_forms_fixture.h"
#include "reports/reviewed_page.h"
#include "session/global_params.h"

namespace orv::test {
namespace {

constexpr int kCorrectionActReport = 10;
constexpr int kFiscalInvoiceReport = 16;

// The expected texts of one control over the whole document, in print order. A control in the
// lines has a text for each line, while one in the head or the totals has a text for each printed
// document.
struct Printed {
    const char* control;
    QStringList texts;
};

// The documents the plain document forms print: a bakery's production acts (bread from flour
// and yeast by its recipe, the first approved by the production posting, the second not yet),
// a correction act, a sale with its fiscal number, a transfer query, a purchase order, a
// purchase invoice and a transfer note.
class DocumentFormsTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // When the base stopped on a skip or a fatal failure, control still comes back here. Going
        // on would insert into a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The unit comes first because the goods refer to it by its key.
        const int kg = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("kg")}});
        m_bread = goods(QStringLiteral("Bread"), {{QStringLiteral("tovar_type"), 1}, {QStringLiteral("izmer_number"), kg}});
        m_flour = goods(QStringLiteral("Flour"), {{QStringLiteral("izmer_number"), kg}});
        m_yeast = goods(QStringLiteral("Yeast"), {{QStringLiteral("izmer_number"), kg}});
        // Flour costs 4 a kg, yeast 1: two loaves take 3 kg of flour and 1 of yeast, 6.50 a loaf.
        stocked(m_department, m_flour, 8);
        stocked(m_department, m_yeast, 2);
        // The quantities of recipe_list are for size units of the product, here two loaves, so an
        // act's quantity is divided by 2 before they are applied.
        const int recipe = insert(QStringLiteral("recipe"), QStringLiteral("recipe_number"),
                                  {{QStringLiteral("tovar_number"), m_bread}, {QStringLiteral("size"), 2}, {QStringLiteral("active"), 1}});
        // The shares add up to 1, but the expected costs do not follow them: for two loaves the
        // card shows 3 * 4 = 12.00 for flour and 1.00 for yeast, not 9.75 and 3.25 of the 13.00.
        for (const auto& [item, kol, share] : {std::tuple{m_flour, 3.0, 0.75}, std::tuple{m_yeast, 1.0, 0.25}})
            insert(QStringLiteral("recipe_list"), QStringLiteral("recipe_list_number"),
                   {{QStringLiteral("recipe_number"), recipe}, {QStringLiteral("tovar_number"), item}, {QStringLiteral("kol"), kol},
                    {QStringLiteral("self_cost_percent"), share}});
        // The fiscal invoice prints these as the buyer's details: 5501, C-12 and the address.
        db().execute(QStringLiteral("update point set ind_num='5501', svid_num='C-12', address='9 Side St', telefon='555-77' where point_number=?"),
                     {m_partner});

        m_baked = document(DocType::ProductionAct, {{QStringLiteral("doc_number"), QStringLiteral("PA-1")}, {QStringLiteral("osn"), QStringLiteral("Bakery plan")},
                                                    {QStringLiteral("point2_number"), m_department}});
        // Four loaves are twice the recipe, so the posting takes 6 kg of flour and 2 kg of yeast:
        // 24.00 + 2.00 = 26.00, or 6.50 a loaf. At the sale price the act comes to 4 * 50 =
        // 200.00.
        line(m_baked, m_bread, 4, 50);
        ui().clear();
        // The act needs its line before it is posted. A failed posting is reported here, but
        // SetUp() goes on, and the tests that print this act would then fail as well.
        EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("MainProdUtv"), [&] { return MainProdUtv(ctx(), m_baked, m_user, false); })) << said();
        // This act is left unposted on purpose of the calculation card, which then has to work
        // from the recipe: two loaves are one recipe, so 3 kg and 1 kg, 13.00 in all and again
        // 6.50 a loaf.
        m_planned = document(DocType::ProductionAct, {{QStringLiteral("doc_number"), QStringLiteral("PA-2")}, {QStringLiteral("point2_number"), m_department}});
        line(m_planned, m_bread, 2, 50);
        m_takenApart = document(DocType::ReverseProductionAct, {{QStringLiteral("doc_number"), QStringLiteral("RA-1")}, {QStringLiteral("point2_number"), m_department}});
        line(m_takenApart, m_bread, 1, 50);

        m_correction = document(DocType::Correction, {{QStringLiteral("doc_number"), QStringLiteral("C-1")}, {QStringLiteral("osn"), QStringLiteral("Stocktaking")},
                                                      {QStringLiteral("prim"), QStringLiteral("Shelf 3")}});
        // The two lines differ in sign so that the total shows both directions: (8 - 10) * 12 =
        // -24.00 and (6 - 5) * 3 = 3.00 add up to -21.00.
        line(m_correction, m_tea, 10, 12, {{QStringLiteral("kol_after"), 8}});
        line(m_correction, m_milk, 5, 3, {{QStringLiteral("kol_after"), 6}});

        // The fiscal invoice is printed from this sale and shows its own number FN-7 in the title,
        // with the sale's S-1 in a separate field.
        m_sale = sale(m_department, QStringLiteral("S-1"), {{m_tea, 3, {}}, {m_crate, 2, {}}},
                      {{QStringLiteral("fiscal_number"), QStringLiteral("FN-7")}, {QStringLiteral("vid_plat"), QStringLiteral("Cash")},
                       {QStringLiteral("osn"), QStringLiteral("Contract 5")}});

        m_query = document(DocType::TransferQuery, {{QStringLiteral("doc_number"), QStringLiteral("Q-1")}, {QStringLiteral("point2_number"), m_kiosk}});
        line(m_query, m_tea, 5, 12);
        m_order = document(DocType::PurchaseOrder, {{QStringLiteral("doc_number"), QStringLiteral("O-1")}, {QStringLiteral("vid_plat"), QStringLiteral("Transfer")},
                                                    {QStringLiteral("delivery_condition"), QStringLiteral("Pick-up")}});
        // The purchase price is set apart from the line's price of 3, so the total tells which one
        // was used: 10 * 1.5 = 15.00, not 30.00.
        line(m_order, m_milk, 10, 3, {{QStringLiteral("cena_zak"), 1.5}});
        m_receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("doc_number"), QStringLiteral("P-5")}});
        line(m_receipt, m_tea, 10, 12);
        // Issued from the store to the kiosk; the two lines of this kind of check are the parties
        // and the total, 2 * 3 = 6.00.
        m_transfer = document(DocType::TransferIssue, {{QStringLiteral("doc_number"), QStringLiteral("G-5")}, {QStringLiteral("point2_number"), m_kiosk}});
        line(m_transfer, m_milk, 2, 3);
    }

    static QString byDoc(int doc) { return QStringLiteral("nakl_number=%1").arg(doc); }
    // Prints a report found by its name in the report list, as print() does by number. The result
    // must be used before the next print, which empties the list it comes from.
    const report::ReportDocument& printByName(const QString& name, int doc)
    {
        ReportParams p;
        // The period reaches a year either way, so the choice of the document is left to the
        // filter.
        p.start = today().addYears(-1);
        p.end = today().addYears(1);
        p.addSql = byDoc(doc);
        output.shown.clear();
        ui().clear();
        EXPECT_TRUE(ReportFastByName(ctx(), *m_engine, name, p)) << name.toStdString() << ": " << said();
        static const report::ReportDocument none;
        // With nothing shown, an empty document is returned instead of reading the last element of
        // an empty list; the callers' page checks then fail.
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }
    static void expectPrinted(const report::ReportDocument& doc, const std::vector<Printed>& expected)
    {
        // The texts are joined before they are compared, so their number and order count as well
        // as their content. Controls that are not listed are not checked.
        for (const Printed& p : expected)
            EXPECT_EQ(joined(textsOf(doc, QLatin1String(p.control))), joined(p.texts)) << p.control;
    }

    int m_bread = 0, m_flour = 0, m_yeast = 0;
    // The keys of the documents, filled in by SetUp() and still 0 if it returned early.
    int m_baked = 0, m_planned = 0, m_takenApart = 0, m_correction = 0, m_sale = 0, m_query = 0, m_order = 0, m_receipt = 0, m_transfer = 0;
};

// What a document command prints is a drawn form: no stub of the data's columns, no column name
// printed as a heading or a caption.
TEST_P(DocumentFormsTest, EveryReportADocumentCommandPrintsHasADrawnLayout)
{
    // These documents are stored but not posted, with little more than an amount, because this
    // test looks at the layout and not at the figures.
    const int payIn = document(DocType::PayInSlip, {{QStringLiteral("sum_rozn"), 10.0}});
    const int payment = document(DocType::PaymentOrder, {{QStringLiteral("sum_rozn"), 10.0}});
    const int cashTransfer = document(DocType::CashTransferIssue, {{QStringLiteral("sum_rozn"), 10.0}, {QStringLiteral("point2_number"), m_kiosk}});
    const int revaluation = document(DocType::Revaluation);
    line(revaluation, m_tea, 1, 12, {{QStringLiteral("cena_rozn_after"), 13}});
    struct Case {
        QString name;   // the report list's name; empty: by number
        int number;
        int doc;
    };
    // One document can serve several reports: the sale is printed by name and by number. An entry
    // with an empty name must have a number, and one with a name leaves the number at 0.
    const Case cases[] = {
        {QStringLiteral("Production Act"), 0, m_baked},
        {QStringLiteral("Reverse Production Act"), 0, m_takenApart},
        {QStringLiteral("Calculation Card"), 0, m_planned},
        {QStringLiteral("Transfer Query"), 0, m_query},
        {QStringLiteral("Purchase Order"), 0, m_order},
        {QStringLiteral("Purchase Invoice"), 0, m_receipt},
        {QStringLiteral("Issue Report from Purchase Invoice"), 0, m_receipt},
        {QStringLiteral("Sales Invoice"), 0, m_sale},
        {QStringLiteral("Goods Transfer Report"), 0, m_transfer},
        {QStringLiteral("Issue Report from Goods Transfer Note"), 0, m_transfer},
        {QStringLiteral("Pay-in Slip"), 0, payIn},
        {QStringLiteral("Payment Order"), 0, payment},
        {QStringLiteral("Cash (Transfer)"), 0, cashTransfer},
        {QStringLiteral("Barcodes from Document"), 0, m_sale},
        {{}, kCorrectionActReport, m_correction},
        {{}, 11, revaluation},
        {{}, kFiscalInvoiceReport, m_sale},
        {{}, 31, m_sale},
        {{}, 35, m_sale},
        {{}, 41, m_sale},
    };
    for (const Case& c : cases) {
        const QString what = c.name.isEmpty() ? QString::number(c.number) : c.name;
        SCOPED_TRACE(what.toStdString());
        const report::ReportDocument& doc = c.name.isEmpty() ? print(c.number, byDoc(c.doc)) : printByName(c.name, c.doc);
        // Without a page the loop below would have nothing to look at and the case would pass.
        ASSERT_FALSE(doc.pages.isEmpty());
        // The engine is asked after the print, so that it gives the layout just used. Each pointer
        // on the way to the rows is checked before the columns are read.
        const report::Report* layout = m_engine->currentReport();
        ASSERT_TRUE(layout && layout->dataControl() && layout->dataControl()->rows());
        EXPECT_FALSE(isStubLayout(*layout)) << layout->name().toStdString();
        // Texts are compared with these names trimmed and without regard to case, so " KOL " would
        // count as a column kol. A data value equal to a column name would fail too, so keep such
        // values out of the test documents.
        const QStringList columns = layout->dataControl()->rows()->columns();
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem& item : page.items)
                EXPECT_FALSE(item.kind == report::ItemKind::Text && columns.contains(item.text.trimmed(), Qt::CaseInsensitive))
                    << item.control.toStdString() << " prints the column name " << item.text.toStdString();
    }
}

TEST_P(DocumentFormsTest, EachDocumentPrintsItsHeadLinesTotalsAndWords)
{
    struct Case {
        const char* what;
        QString name;   // the report list's name; empty: by number
        int number;
        // Points at the fixture's member; the key is read when the case is printed.
        int* doc;
        // Only the controls named here are compared, so a case lists what sets its form apart and
        // leaves the rest out.
        std::vector<Printed> printed;
    };
    const QStringList store{QStringLiteral("Store")};
    // The fiscal invoice shows prices without VAT. Tea sells at 12.00 and prints 10.00, the crate
    // stays at 1.50, so the lines give 3 * 10 + 2 * 1.50 = 33.00. With the VAT of 3 * 2 = 6.00 the
    // total is 39.00, which is the amount in words. The two calculation cards differ in their
    // source: stock taken for the posted act, the recipe for the other, with the same unit cost of
    // 6.50.
    const Case cases[] = {
        {"a correction act values its differences at the sale price; a shortage reads as minus", {}, kCorrectionActReport, &m_correction,
         {{"Label1", {"Correction Act No."}},
          {"doc_number", {"C-1"}},
          {"Field1", store},
          {"Field2", {"Stocktaking"}},
          {"Field3", {"Shelf 3"}},
          {"tovar_name_label", {"Description"}},
          {"kol_label", {"Quantity Before"}},
          {"kol_after_label", {"Quantity After"}},
          {"difference_label", {"Difference"}},
          {"pos_number", {"1", "2"}},
          {"tovar_name", {"Tea", "Milk"}},
          {"kol", {"10", "5"}},
          {"kol_after", {"8", "6"}},
          {"difference", {"-2", "1"}},
          {"c_rozn", {"12.00", "3.00"}},
          {"Summa", {"-24.00", "3.00"}},
          {"summa_total", {"-21.00"}},
          {"summa_str", {"Minus Twenty One rub. 00 kop."}}}},
        {"a fiscal invoice names seller and buyer with their tax numbers and splits the VAT off", {}, kFiscalInvoiceReport, &m_sale,
         {{"Label1", {"Fiscal Invoice No."}},
          {"doc_number", {"FN-7"}},
          {"name_firm", {"Good Trade (fiscal)"}},
          {"inn", {"7701"}},
          {"svid", {"S-9"}},
          {"buyer", {"Partner"}},
          {"buyer_inn", {"5501"}},
          {"buyer_svid", {"C-12"}},
          {"buyer_address", {"9 Side St"}},
          {"Field5", {"S-1"}},
          {"Field6", {"Cash"}},
          {"tovar_name", {"Tea", "Crate"}},
          {"c_rozn", {"10.00", "1.50"}},
          {"Summa", {"30.00", "3.00"}},
          {"summa_total", {"33.00"}},
          {"summa_nds", {"6.00"}},
          {"summa4", {"39.00"}},
          {"summa_str", {"Thirty Nine rub. 00 kop."}}}},
        {"an approved production act: its products at cost and at sale prices", QStringLiteral("Production Act"), 0, &m_baked,
         {{"Label1", {"Production Act No."}},
          {"doc_number", {"PA-1"}},
          {"Field1", store},
          {"Field2", {"Bakery plan"}},
          {"tovar_name", {"Bread"}},
          {"izmer_name", {"kg"}},
          {"kol", {"4"}},
          {"c_opt", {"6.50"}},
          {"summa_opt", {"26.00"}},
          {"c_rozn", {"50.00"}},
          {"Summa", {"200.00"}},
          {"summa_opt_total", {"26.00"}},
          {"summa_total", {"200.00"}},
          {"summa_str", {"Two Hundred rub. 00 kop."}}}},
        {"a reverse production act says so in its title", QStringLiteral("Reverse Production Act"), 0, &m_takenApart,
         {{"Label1", {"Reverse Production Act No."}}, {"doc_number", {"RA-1"}}, {"tovar_name", {"Bread"}}, {"summa_total", {"50.00"}}}},
        {"the calculation card of an approved act: what its approval took from stock", QStringLiteral("Calculation Card"), 0, &m_baked,
         {{"Label1", {"Calculation Card for Production Act No."}},
          {"doc_number", {"PA-1"}},
          {"product_name", {"Bread"}},
          {"product_kol", {"4"}},
          {"product_price", {"50.00"}},
          {"tovar_name", {"Flour", "Yeast"}},
          {"kol", {"6", "2"}},
          {"c_opt", {"4.00", "1.00"}},
          {"Summa", {"24.00", "2.00"}},
          {"product_cost", {"26.00"}},
          {"unit_cost", {"6.50"}},
          {"summa_total", {"26.00"}},
          {"summa_str", {"Twenty Six rub. 00 kop."}}}},
        {"the calculation card of an act not yet approved: what the recipe calls for", QStringLiteral("Calculation Card"), 0, &m_planned,
         {{"doc_number", {"PA-2"}},
          {"tovar_name", {"Flour", "Yeast"}},
          {"kol", {"3", "1"}},
          {"c_opt", {"4.00", "1.00"}},
          {"Summa", {"12.00", "1.00"}},
          {"unit_cost", {"6.50"}},
          {"summa_total", {"13.00"}}}},
        {"a transfer query names the department it goes to", QStringLiteral("Transfer Query"), 0, &m_query,
         {{"Label1", {"Transfer Query No."}},
          {"doc_number", {"Q-1"}},
          {"Field1", store},
          {"receiver", {"Kiosk"}},
          {"tovar_name", {"Tea"}},
          {"kol", {"5"}},
          {"c_rozn", {"12.00"}},
          {"Summa", {"60.00"}},
          {"summa_total", {"60.00"}},
          {"summa_str", {"Sixty rub. 00 kop."}}}},
        {"a purchase order prices its lines at the purchase price", QStringLiteral("Purchase Order"), 0, &m_order,
         {{"Label1", {"Purchase Order No."}},
          {"doc_number", {"O-1"}},
          {"supplier", {"Partner"}},
          {"Field6", {"Transfer"}},
          {"Field7", {"Pick-up"}},
          {"c_zak_label", {"Purchase Price"}},
          {"c_zak", {"1.50"}},
          {"Summa", {"15.00"}},
          {"summa_str", {"Fifteen rub. 00 kop."}}}},
        {"the issue of a purchase invoice: from the supplier to the department", QStringLiteral("Issue Report from Purchase Invoice"), 0,
         &m_receipt,
         {{"Label1", {"Issue Report No."}},
          {"doc_number", {"P-5"}},
          {"Field8", {"PI"}},
          {"supplier", {"Partner"}},
          {"receiver", store},
          {"Summa", {"120.00"}},
          {"summa_str", {"One Hundred Twenty rub. 00 kop."}}}},
        {"the issue of a transfer note: from the department to the one it goes to", QStringLiteral("Issue Report from Goods Transfer Note"), 0,
         &m_transfer,
         {{"doc_number", {"G-5"}}, {"Field8", {"GTN (Issue)"}}, {"supplier", store}, {"receiver", {"Kiosk"}}, {"summa_total", {"6.00"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty name selects the print by number. Both ways use the same filter on nakl_number.
        const report::ReportDocument& doc = c.name.isEmpty() ? print(c.number, byDoc(*c.doc)) : printByName(c.name, *c.doc);
        ASSERT_EQ(doc.pages.size(), 1);
        expectPrinted(doc, c.printed);
    }
}

TEST_P(DocumentFormsTest, EachDocumentOfARunHasItsOwnPageNumberingAndTotals)
{
    // Turns on the shading of alternate rows, which the colours at the end of this test depend on.
    SetLocalParam(ctx(), QStringLiteral("AltRowReport"), true);
    const int second = document(DocType::Correction, {{QStringLiteral("doc_number"), QStringLiteral("C-2")}, {QStringLiteral("point1_number"), m_kiosk}});
    // A surplus, so that this total has the other sign: (3 - 1) * 12 = 24.00.
    line(second, m_tea, 1, 12, {{QStringLiteral("kol_after"), 3}});
    const report::ReportDocument& doc =
        print(kCorrectionActReport, QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(m_correction).arg(second));
    // Each act starts on its own page. Had the totals run on, the second would read 3.00, which is
    // -21.00 + 24.00, and its line would be numbered 3 instead of 1.
    ASSERT_EQ(doc.pages.size(), 2);
    expectPrinted(doc, {{"doc_number", {"C-1", "C-2"}},
                        {"Field1", {"Store", "Kiosk"}},
                        {"pos_number", {"1", "2", "1"}},
                        {"summa_total", {"-21.00", "24.00"}},
                        {"summa_str", {"Minus Twenty One rub. 00 kop.", "Twenty Four rub. 00 kop."}}});
    // The shading runs on across the documents: the second act's line is the run's third.
    QStringList backs;
    // The pages are walked in order, so the colours come in the order of the printed lines, three
    // in all.
    for (const report::ReportPage& page : doc.pages)
        for (const report::DisplayItem* item : page.findAll(QStringLiteral("tovar_name")))
            backs << item->backColor.name();
    // The colour is an integer with red in the lowest byte, while QColor takes red, green and blue
    // in turn. A value of 0xF0E0D0 would thus become #d0e0f0. Only the middle one of the three
    // lines has it.
    const int shade = forms::AlternateRows::shadeColor();
    EXPECT_EQ(joined(backs), joined({QStringLiteral("#ffffff"), QColor(shade & 0xFF, (shade >> 8) & 0xFF, (shade >> 16) & 0xFF).name(),
                                     QStringLiteral("#ffffff")}));
}

TEST_P(DocumentFormsTest, TheCorrectionActAndTheCalculationCardPrintAsTheirReviewedPages)
{
    // The day is fixed before either form is printed, since the date is part of the reviewed
    // pages.
    printFormsOnReviewedDay(ctx());
    // The signature's post and name are set here because the reviewed correction act ends with
    // them: "Director" and "A. Boss" close its word list.
    SetORVParam(ctx(), QStringLiteral("prof_1_person"), ParamText, QStringLiteral("Director"));
    SetORVParam(ctx(), QStringLiteral("name_1_person"), ParamText, QStringLiteral("A. Boss"));
    expectReviewedPage(print(kCorrectionActReport, byDoc(m_correction)), QStringLiteral("correction_act"),
                       {"Good", "Trade", "Ltd", "Correction", "Act", "No.", "C-1", "16", "March", "2026", "Store", "Stocktaking", "Tea", "10", "8", "-2",
                        "12.00", "-24.00", "Milk", "-21.00", "Minus", "Twenty", "One", "Director", "A.", "Boss"});
    // The posted act is used, so the card shows the 6 kg and 2 kg taken for four loaves.
    expectReviewedPage(printByName(QStringLiteral("Calculation Card"), m_baked), QStringLiteral("calculation_card"),
                       {"Calculation", "Card", "PA-1", "Bread", "4", "50.00", "Flour", "6", "4.00", "24.00", "Yeast", "2", "1.00", "2.00", "26.00",
                        "6.50", "Twenty", "Six"});
}

// Gives the parameterised tests above their engines; without an instantiation their bodies would
// not run.
ORV_ON_BOTH_ENGINES(DocumentFormsTest);

} // namespace
} // namespace orv::test
