/*
 * Books a small sale in a test database, prints it as report 5 and compares the texts, positions
 * and fonts of named controls with values worked out by hand. SetUp makes two documents, and the
 * tests then change settings or database rows before they call print. Most checks read the
 * resulting report::ReportDocument through helpers such as textOf and textsOf; one test looks at
 * the rows behind the report instead, and another holds a whole page against its reviewed copy.
 * The loops that vary local parameters set them again on each pass, so no case depends on the one
 * before it.
 */
#include <QFontMetricsF>
#include <QImage>

#include "platform/report/text_box.h"

#include "reports/forms/gui/printed_forms_fixture.h"
#include "session/global_params.h"

namespace orv::test {
namespace {

// The heading controls that the variants below choose from. No case expects all eleven: variant 3
// shows ten and lacks the serial number, while variant 7 has the serial number but neither the box
// columns nor the wholesale price. A heading that is not listed here goes unseen by the comparison
// of headings.
const QStringList kHeadings{QStringLiteral("Label96"),          QStringLiteral("kat_name_label"), QStringLiteral("tovar_name_label"),
                            QStringLiteral("izmer_name_label"), QStringLiteral("c_opt_label"),    QStringLiteral("serial_number_label"),
                            QStringLiteral("kol_pak_label"),    QStringLiteral("kol_in_pak_label"), QStringLiteral("kol_label"),
                            QStringLiteral("c_rozn_label"),     QStringLiteral("Summa_label")};

class SalesInvoiceFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here; otherwise the inserts below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Tea at 12 (VAT 20 %: 10 net), milk at 3 (2.50 net), a returnable crate at 1.50 (no VAT);
        // expenses of 4 (0.40 in the second currency); one property.
        m_store = sale(m_department, QStringLiteral("A-1"),
                       {{m_tea, 2, {{QStringLiteral("tovar_code_number"), m_teaCode}, {QStringLiteral("serial_number"), QStringLiteral("SN-1")}}},
                        {m_milk, 3, {{QStringLiteral("tovar_code_number"), m_milkCode}}},
                        {m_crate, 2, {}}},
                       {{QStringLiteral("agent_number"), m_agent}, {QStringLiteral("osn"), QStringLiteral("Contract 5")},
                        {QStringLiteral("nakl_rash"), 4}, {QStringLiteral("nakl_rash_dol"), 0.4}});
        // Only the store's sale gets a property, so a single "Driver" in a print of both documents
        // shows that the property stays with its own invoice.
        insert(QStringLiteral("nakl_prop"), QStringLiteral("nakl_prop_number"),
               {{QStringLiteral("nakl_number"), m_store}, {QStringLiteral("property_name"), QStringLiteral("Driver")},
                {QStringLiteral("property_value"), QStringLiteral("Ivan")}});
        // Only the tea has a certificate, which is why variant 12 expects one number and two
        // blanks in its column.
        db().execute(QStringLiteral("update tovar set certificate='CERT-7' where tovar_number=?"), {m_tea});
        m_kioskSale = sale(m_kiosk, QStringLiteral("K-1"), {{m_tea, 1, {}}});
    }
    // The condition by which print picks documents. It is plain SQL text, so a test can join two
    // of them with "or".
    QString byDoc(int doc) const { return QStringLiteral("nakl_number=%1").arg(doc); }

    // Both hold nakl_number keys of documents, not department numbers, and stay 0 when SetUp stops
    // early.
    int m_store = 0, m_kioskSale = 0;
};

TEST_P(SalesInvoiceFormTest, VariantsCurrencyAndTheVatSwitchShapeTheTableTotalsAndWords)
{
    // One print and what it must show. The variant, second and vatInPrice fields are the inputs,
    // the rest are expected texts; an empty categoryColumn means that kat_name prints nothing at
    // all, which differs from three blank entries.
    struct Case {
        const char* what;
        int variant;
        bool second;
        bool vatInPrice;
        QStringList headings;
        QStringList categoryColumn;
        QStringList prices;
        QString total, vatCaption, vat, siTotal, wordsEnd;
    };
    const QStringList basic{"No.", "Description", "Unit", "Boxes", "In a box", "Quantity", "Price", "Amount"};
    // With VAT in the price the lines give 2 x 12 + 3 x 3 + 2 x 1.50 = 36.00, of which VAT is 24 /
    // 6 + 9 / 6 = 5.50. Net of VAT they give 20 + 7.50 + 3 = 30.50. Either way the invoice total
    // is 40.00, as 36.00 + 4 or as 30.50 + 5.50 + 4 of expenses. The second currency is a tenth of
    // this: 3.60 + 0.40 = 4.00.
    const Case cases[] = {
        {"variant 0: neither category nor wholesale price", 0, false, true, basic, {}, {"12.00", "3.00", "1.50"}, "36.00", "Including VAT", "5.50",
         "40.00", "Forty rub. 00 kop."},
        {"prices net of VAT: the total differs from the invoice total by the VAT", 0, false, false, basic, {}, {"10.00", "2.50", "1.50"}, "30.50",
         "VAT", "5.50", "40.00", "Forty rub. 00 kop."},
        {"the second currency everywhere, words included", 0, true, true, basic, {}, {"1.20", "0.30", "0.15"}, "3.60", "Including VAT", "0.55",
         "4.00", "Four USD 00 c."},
        {"variant 3 as designed", 3, false, true,
         {"No.", "Category", "Description", "Unit", "Wholesale", "Boxes", "In a box", "Quantity", "Price", "Amount"},
         {"Drinks", "Drinks", "Drinks"}, {"12.00", "3.00", "1.50"}, "36.00", "Including VAT", "5.50", "40.00", "Forty rub. 00 kop."},
        {"variant 7: serial numbers instead of boxes", 7, false, true,
         {"No.", "Category", "Description", "Unit", "Serial Number", "Quantity", "Price", "Amount"}, {"Drinks", "Drinks", "Drinks"},
         {"12.00", "3.00", "1.50"}, "36.00", "Including VAT", "5.50", "40.00", "Forty rub. 00 kop."},
        {"variant 11: barcode digits in the category column", 11, false, true,
         {"No.", "Bar Code", "Description", "Unit", "Boxes", "In a box", "Quantity", "Price", "Amount"}, {"4006381333931", "96385074", ""},
         {"12.00", "3.00", "1.50"}, "36.00", "Including VAT", "5.50", "40.00", "Forty rub. 00 kop."},
        {"variant 12: certificates", 12, false, true,
         {"No.", "Certificate No.", "Description", "Unit", "Boxes", "In a box", "Quantity", "Price", "Amount"}, {"CERT-7", "", ""},
         {"12.00", "3.00", "1.50"}, "36.00", "Including VAT", "5.50", "40.00", "Forty rub. 00 kop."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("VATinPrice"), c.vatInPrice);
        const report::ReportDocument& doc = print(5, byDoc(m_store), c.variant, c.second);
        EXPECT_EQ(joined(leftToRight(doc, kHeadings)), joined(c.headings));
        // The joined text keeps blank entries, so a certificate on the wrong line, or a missing
        // line, changes the string.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("kat_name"))), joined(c.categoryColumn));
        // The crate prints again in the returnable-tare block.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("tovar_name"))), "Tea | Milk | Crate | Crate");
        // Three prices against four goods names: the crate's second printing, in the tare block,
        // has no c_rozn control.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("c_rozn"))), joined(c.prices));
        // The total of the table alone, without the expenses; summa4 below is the one that
        // includes them and the VAT.
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_total")), c.total);
        EXPECT_EQ(textOf(doc, QStringLiteral("Label102")), c.vatCaption);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa_nds")), c.vat);
        EXPECT_EQ(textOf(doc, QStringLiteral("summa4")), c.siTotal);
        EXPECT_TRUE(textOf(doc, QStringLiteral("summa_str")).endsWith(c.wordsEnd)) << textOf(doc, QStringLiteral("summa_str")).toStdString();
        // Label117 must be empty in variant 7 and filled in the others, so both directions are
        // checked by comparing two booleans.
        EXPECT_EQ(textOf(doc, QStringLiteral("Label117")).isEmpty(), c.variant == 7);
        // Variant 7 expects three entries, of which only the tea's is filled; elsewhere the
        // control must yield no text.
        EXPECT_EQ(joined(textsOf(doc, QStringLiteral("serial_number"))), c.variant == 7 ? "SN-1 |  | " : "");
    }
    // Variant 0 gives the goods name the room of the category and the wholesale price.
    const report::ReportDocument& plain = print(5, byDoc(m_store), 0);
    const report::DisplayItem* name = plain.pages.first().find(QStringLiteral("tovar_name"));
    const report::DisplayItem* number = plain.pages.first().find(QStringLiteral("pos_number"));
    ASSERT_TRUE(name && number);
    // The name starts 567 to the right of the line number and is 5669 - 567 = 5102 wide, so its
    // right edge lies 5669 from the number's left edge. Moving the start without adjusting the
    // width would push it into the next column.
    EXPECT_DOUBLE_EQ(name->rect.left() - number->rect.left(), 567);
    EXPECT_DOUBLE_EQ(name->rect.width(), 5669 - 567);
}

// Prints two documents in one run to show that what belongs to one does not carry over to the
// other. The lists below are in page order, the store's invoice first and the kiosk's second.
TEST_P(SalesInvoiceFormTest, EachDocumentHasItsHeadNumberingRequisitesAndSubReports)
{
    SetLocalParam(ctx(), QStringLiteral("PageNumeration"), true);
    const report::ReportDocument& doc = print(5, QStringLiteral("nakl_number=%1 or nakl_number=%2").arg(m_store).arg(m_kioskSale), 5);
    ASSERT_EQ(doc.pages.size(), 2);
    // The line number starts again with the second document: three lines for the store, then one
    // for the kiosk.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("pos_number"))), joined(QStringList{"1", "2", "3", "1"}));
    // Each document's title (the returnable tare's heading is a Label1 of its own sub-report).
    EXPECT_EQ(textsOf(doc, QStringLiteral("Label1")).count(QStringLiteral("Sales Invoice (SI) No.")), 2);
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("doc_number"))), joined(QStringList{"A-1", "K-1"}));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("receiver"))), joined(QStringList{"Partner", "Partner"}));
    // The kiosk's sale has no agent, yet the control still prints as a blank, hence two entries.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field11"))), joined(QStringList{"Agent Smith", ""}));
    // The store's own requisites, the kiosk's name only (it keeps no requisites of its own).
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("name_firm"))), joined(QStringList{"Good Trade Ltd", "Kiosk"}));
    // Only the first entry, the store's, is compared. value(0) gives an empty string when the list
    // is empty, so a missing control fails the check instead of stopping the run.
    EXPECT_EQ(textsOf(doc, QStringLiteral("inn")).value(0), QStringLiteral("7701"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("bank_account")).value(0), QStringLiteral("4070"));
    EXPECT_EQ(textsOf(doc, QStringLiteral("dispatched")).value(0), QStringLiteral("I. Keeper"));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("UserFullName"))), joined(QStringList{"Olga Poster", "Olga Poster"}));
    // The store's invoice: its property and its returnable tare; the kiosk pays no VAT.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field3"))), joined(QStringList{"Driver"}));
    // Two crates at 1.50 make 3.00. The single entry in this list and in the next shows that the
    // kiosk's page has no tare amounts.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_rozn"))), joined(QStringList{"3.00"}));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field1"))), joined(QStringList{"3.00"}));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Label102"))), joined(QStringList{"Including VAT", "No VAT"}));
    // One amount for two captions: "No VAT" on the kiosk's page comes without a sum beside it.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_nds"))), joined(QStringList{"5.50"}));
    // Looked up on the second page, because a search from the start would meet the store's
    // "Including VAT" first.
    const report::DisplayItem* noVat = doc.pages[1].find(QStringLiteral("Label102"));
    ASSERT_TRUE(noVat);
    EXPECT_TRUE(noVat->font.bold());
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("summa_total"))), joined(QStringList{"36.00", "12.00"}));
    // Page numbers run on across both documents, and the page count covers the whole print, not
    // each invoice.
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("txtPage"))), joined(QStringList{"1", "2"}));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("txtPages"))), joined(QStringList{"2", "2"}));

    // Without the tare switch no tare prints; without page numbers no footer.
    SetLocalParam(ctx(), QStringLiteral("SITareVisible"), false);
    SetLocalParam(ctx(), QStringLiteral("PageNumeration"), false);
    // The store's invoice is used again because it has a returnable crate; the kiosk's would show
    // no tare whatever the switch says.
    const report::ReportDocument& bare = print(5, byDoc(m_store), 0);
    EXPECT_TRUE(textsOf(bare, QStringLiteral("summa_rozn")).isEmpty());
    EXPECT_TRUE(textsOf(bare, QStringLiteral("txtPage")).isEmpty());
}

// The tax number and certificate of an invoice that is not fiscal follow the switch of the
// name they print beside: a department that takes its name from the settings prints the firm's
// tax number with it, one that keeps its own name its own, whatever its fiscal switch says.
TEST_P(SalesInvoiceFormTest, ATaxNumberFollowsTheSwitchOfTheNameItPrintsBeside)
{
    // The settings' values differ from the department's own name, tax number and certificate, so
    // each expected text tells which source was used.
    setParam(QStringLiteral("name_firm"), ParamText, QStringLiteral("Firm Ltd"));
    setParam(QStringLiteral("ind_num"), ParamText, QStringLiteral("9900"));
    setParam(QStringLiteral("svid_num"), ParamText, QStringLiteral("F-1"));
    // The first two rows set the switches against each other. With 1/0 the firm's 9900 must print
    // and with 0/1 the department's 7701, so a form that read the fiscal switch would fail both;
    // 1/1 alone could not tell the two apart.
    const struct {
        int fromSettings, fiscalFromSettings;
        const char* name;
        const char* inn;
        const char* svid;
    } cases[] = {
        {1, 0, "Firm Ltd", "9900", "F-1"},
        {0, 1, "Good Trade Ltd", "7701", "S-9"},
        {1, 1, "Firm Ltd", "9900", "F-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromSettings) + "/" + std::to_string(c.fiscalFromSettings));
        db().execute(QStringLiteral("update point set name_firm_from_param=?, name_firm_from_param_fiscal=? where point_number=?"),
                     {c.fromSettings, c.fiscalFromSettings, m_department});
        const report::ReportDocument& doc = print(5, byDoc(m_store), 5);
        EXPECT_EQ(textsOf(doc, QStringLiteral("name_firm")).value(0), QLatin1String(c.name));
        EXPECT_EQ(textsOf(doc, QStringLiteral("inn")).value(0), QLatin1String(c.inn));
        EXPECT_EQ(textsOf(doc, QStringLiteral("svid")).value(0), QLatin1String(c.svid));
    }
}

TEST_P(SalesInvoiceFormTest, TheLogoPrintsOnlyWhenSwitchedOnWithAReadablePicture)
{
    const QString png = tempPath() + QStringLiteral("/logo.png");
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Without a picture on disk the one case that expects a logo would fail for a reason unrelated
    // to the form.
    ASSERT_TRUE(image.save(png));
    struct Case {
        const char* what;
        QString on, path;
        bool printed;
    };
    // Only the first row prints a logo; each of the others spoils one condition, the switch or the
    // path. The switch is passed as text, with an empty string for one that is not set.
    const Case cases[] = {
        {"on with a picture", "True", png, true},
        {"on with a blank path", "True", "  ", false},
        {"a picture but the switch missing", "", png, false},
        {"a picture switched off", "False", png, false},
        {"on with a file that is no picture", "True", tempPath() + "/missing.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalParam(ctx(), QStringLiteral("LogoTypeOn"), c.on);
        SetLocalParam(ctx(), QStringLiteral("LogoTypePath"), c.path);
        const report::ReportDocument& doc = print(5, byDoc(m_store), 0);
        const report::DisplayItem* logo = doc.pages.value(0).find(QStringLiteral("Image1"));
        EXPECT_EQ(logo && !logo->image.isNull(), c.printed);
        // The invoice itself has to print in each case, also when the picture cannot be loaded.
        EXPECT_EQ(textOf(doc, QStringLiteral("doc_number")), QStringLiteral("A-1"));
    }
}

TEST_P(SalesInvoiceFormTest, TheReportSqlGivesTheSameLinesOnEveryEngine)
{
    // The order of these names is the order of the parts in the strings below. For the crate,
    // "1/2/1.5" reads as tara 1, kol 2 and c_rozn 1.5.
    const QStringList columns{"doc_number", "client_name", "agent_name", "kat_name", "tovar_name", "izmer_name", "tara", "kol", "c_rozn", "osn"};
    const QStringList rows = reportRows(5, m_store, columns);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("A-1/Partner/Agent Smith/Drinks/Tea/pcs/0/2/12/Contract 5"));
    EXPECT_EQ(rows[1], QStringLiteral("A-1/Partner/Agent Smith/Drinks/Milk/pcs/0/3/3/Contract 5"));
    EXPECT_EQ(rows[2], QStringLiteral("A-1/Partner/Agent Smith/Drinks/Crate/pcs/1/2/1.5/Contract 5"));
}

TEST_P(SalesInvoiceFormTest, EveryHeadingShowsItsWordsWholeInItsColumn)
{
    // Variant 3 is the one that shows the wholesale price beside the box columns, so the headings
    // checked here are all on the page.
    const report::ReportDocument& doc = print(5, byDoc(m_store), 3);
    ASSERT_FALSE(doc.pages.isEmpty());
    const struct {
        const char* heading;
        double size;   // the layout's 8.5 pt unless its longest word needs less
    } headings[] = {{"kol_label", 6.5}, {"kol_in_pak_label", 8.5}, {"kol_pak_label", 8.5}, {"c_opt_label", 8}, {"tovar_name_label", 8.5}};
    for (const auto& h : headings) {
        SCOPED_TRACE(h.heading);
        const report::DisplayItem* item = doc.pages.first().find(QLatin1String(h.heading));
        ASSERT_TRUE(item);
        // Measured with the item's own font, which may already be reduced, so the width is that of
        // the text as printed.
        const QFontMetricsF metrics(item->font);
        // A heading can wrap between words but not inside one, so each word must fit by itself,
        // less the inset on both sides.
        for (const QString& word : item->text.split(QLatin1Char(' ')))
            EXPECT_LE(metrics.horizontalAdvance(word), item->rect.width() - 2 * report::kTextInsetX) << word.toStdString();
        // Fonts are sized in twentieths of a point: 8.5 gives 170, 8 gives 160 and 6.5 gives 130.
        EXPECT_DOUBLE_EQ(item->font.pixelSize(), std::lround(h.size * 20));
    }
    // The narrow heading keeps its full word; only its font gets smaller.
    EXPECT_EQ(textOf(doc, QStringLiteral("kol_label")), QStringLiteral("Quantity"));
    EXPECT_EQ(textOf(doc, QStringLiteral("kol_in_pak_label")), QStringLiteral("In a box"));
}

TEST_P(SalesInvoiceFormTest, TheInvoiceWithRequisitesPrintsAsItsReviewedPage)
{
    // A fixed date, so that the page is the same on every day.
    db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), m_store});
    const report::ReportDocument& doc = print(5, byDoc(m_store), 5);
    ASSERT_EQ(doc.pages.size(), 1);
    // The words 05, March and 2026 come from the date set above, so changing that date means
    // changing this list and the reviewed page as well.
    expectReviewedPage(doc, QStringLiteral("sales_invoice_with_requisites"),
                       {"Good", "Trade", "Ltd", "7701", "A-1", "05", "March", "2026", "Partner", "Driver", "Ivan", "Tea",
                        "Milk", "Crate", "36.00", "5.50", "Returnable", "40.00", "Forty", "I.", "Keeper", "Olga"});
}

// TEST_P bodies run only once the suite is instantiated, so this line has to stay for the tests
// above to run at all.
ORV_ON_BOTH_ENGINES(SalesInvoiceFormTest);

} // namespace
} // namespace orv::test
