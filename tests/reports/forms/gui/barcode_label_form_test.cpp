/*
 * Prints barcode labels through the report engine and checks the pages it produces, turning drawn
 * bars back into digits with readEan. Labels come either from one item through labelOf or from a
 * purchase invoice through labelsOfDocument, which yields a label for each unit. Variant 0 is the
 * sheet layout with many labels to a page and variant 1 the label printer's layout with one label
 * to a page. The last test skips printing and runs the report's stored SQL directly.
 */
#include "lang/message_ids.h"
#include "platform/report/report_sql.h"
#include "reports/forms/gui/ean_reader.h"
#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// The fixture's goods (a 13-digit code, an 8-digit one, the crate without any) and coffee, whose
// 12-digit code still lacks its check digit; retail prices in both currencies.
class BarcodeLabelFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        // The base SetUp may have skipped or failed without leaving this override, and the goods
        // used below would then not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("name_firm"), 0, QStringLiteral("Main Firm"));
        m_coffee = goods(QStringLiteral("Coffee"));
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), m_coffee}, {QStringLiteral("tovar_bar_code"), QStringLiteral("590123412345")}});
        // The two prices differ by a factor of ten, so a printed 12.50 or 1.25 shows which
        // currency's column was read.
        for (int item : {m_tea, m_milk, m_crate, m_coffee})
            db().execute(QStringLiteral("update tovar set cena_rozn_sprav=12.5, cena_rozn_sprav_dol=1.25 where tovar_number=?"), {item});
    }

    // Prints report 40 for a single item. Leaving second empty passes no currency choice on to
    // print().
    const report::ReportDocument& labelOf(int item, int variant, std::optional<bool> second = std::nullopt)
    {
        return print(40, QStringLiteral("tovar_number=%1").arg(item), variant, second);
    }

    // "Barcodes from Document" for a document of one line: a label a unit.
    const report::ReportDocument& labelsOfDocument(int item, double kol, int variant)
    {
        const int doc = document(DocType::PurchaseInvoice);
        line(doc, item, kol, 12.5, {{QStringLiteral("cena_dol"), 1.25}});
        ReportParams p;
        p.start = today();
        p.end = today();
        p.addSql = QStringLiteral("nakl_number=%1").arg(doc);
        p.variant = variant;
        // Without this a run that shows nothing would hand back the previous run's document; the
        // messages are cleared next so that a test can count those of one run.
        output.shown.clear();
        ui().clear();
        ReportFastByName(ctx(), *m_engine, QStringLiteral("Barcodes from Document"), p);
        // Static because a reference to it is returned; having no pages, it makes the callers'
        // count checks fail when nothing was shown.
        static const report::ReportDocument none;
        return output.shown.isEmpty() ? none : *output.shown.last().document;
    }

    // Labels without bars add nothing, so the list can be shorter than the number of labels, and
    // an empty list means no label had bars.
    static QStringList barsRead(const report::ReportDocument& doc)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(QStringLiteral("Barcode1")))
                if (!item->bars.isEmpty())
                    out << readEan(item->bars);
        return out;
    }

    int m_coffee = 0;
};

TEST_P(BarcodeLabelFormTest, TheCodesLengthChoosesEan8OrEan13OnBothLayoutsAndALabelWithoutACodePrintsTheRest)
{
    struct Case {
        const char* what;
        int item;
        QStringList bars;   // what the bars read back, on either layout
    };
    // For coffee's 590123412345 the digits in odd places add up to 17 and those in even places to
    // 22; 17 + 3 * 22 = 83, and 7 more reaches 90, so the bars read 5901234123457.
    const Case cases[] = {
        {"13 digits: EAN-13", m_tea, {"4006381333931"}},
        {"8 digits: EAN-8, also on the label printer's label", m_milk, {"96385074"}},
        {"12 digits: EAN-13 with its check digit added", m_coffee, {"5901234123457"}},
        {"no code: no bars", m_crate, {}},
    };
    for (const Case& c : cases) {
        for (int variant : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (variant ? " (label printer)" : " (sheet)"));
            const report::ReportDocument& label = labelOf(c.item, variant);
            ASSERT_EQ(label.pages.size(), 1);
            EXPECT_EQ(barsRead(label), c.bars);
            // Field1 appears once on each label, with or without bars, so its count is the number
            // of labels printed.
            EXPECT_EQ(textsOf(label, QStringLiteral("Field1")).size(), 1);
            // The layouts name their price field differently: Field2 for the label printer,
            // cena_rozn on the sheet.
            EXPECT_EQ(textOf(label, variant ? QStringLiteral("Field2") : QStringLiteral("cena_rozn")), QStringLiteral("12.50"));
        }
    }
    const report::ReportDocument& sheet = labelOf(m_tea, 0);
    EXPECT_EQ(textOf(sheet, QStringLiteral("NameFirmLabel")), QStringLiteral("Main Firm"));
    EXPECT_EQ(leftToRight(sheet, {"Label1", "Field3", "Label2", "cena_rozn", "MoneyNameCaption"}), (QStringList{"1", "pcs", "-", "12.50", "rub."}));
}

TEST_P(BarcodeLabelFormTest, ALabelWhoseCodeCannotBeDrawnPrintsWithoutItAndTheRunNamesEachSuchCodeOnceAtItsEnd)
{
    struct Case {
        const char* what;
        QString code;
        QString symbology;
    };
    // The first code is tea's valid 4006381333931 with its last digit raised by one. The second
    // has the right length but a letter, and the third has five digits and is still treated as
    // EAN_8.
    const Case cases[] = {
        {"a wrong check digit", "4006381333932", "EAN_13"},
        {"a letter", "9638507X", "EAN_8"},
        {"too short for EAN-8", "12345", "EAN_8"},
    };
    for (const Case& c : cases) {
        // Coffee has a single code row, so each case overwrites the code of the one before.
        db().execute(QStringLiteral("update tovar_code set tovar_bar_code=? where tovar_number=?"), {c.code, m_coffee});
        for (int variant : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (variant ? " (label printer)" : " (sheet)"));
            // Three labels of the item: each prints its name and price, none has bars.
            const report::ReportDocument& labels = labelsOfDocument(m_coffee, 3, variant);
            EXPECT_EQ(textsOf(labels, QStringLiteral("Field1")).size(), 3);
            EXPECT_EQ(barsRead(labels), QStringList());
            // Three labels share the bad code and still give one message. Its parameters are the
            // control, the code, the symbology tried and what was done instead.
            ASSERT_EQ(ui().messages.size(), 1) << said();
            EXPECT_EQ(ui().messages.first().number, Msg::ReportBarcodeInvalid);
            EXPECT_EQ(ui().messages.first().params, (QStringList{"Barcode1", c.code, c.symbology, "printed without the barcode"}));
        }
    }
}

TEST_P(BarcodeLabelFormTest, LabelsNameTheCurrencyOfTheirPrices)
{
    struct Case {
        const char* what;
        QString moneyName;   // empty: the parameter is missing
        bool second;
        QString price, sheetName, printerName;
    };
    // The first two cases expect the same texts, which shows that a missing money_name falls back
    // to "rub." on the sheet. The label printer's caption ignores the parameter and changes only
    // for second-currency prices.
    const Case cases[] = {
        {"no money_name: the sheet names it as Settings does, the label printer its own caption", "", false, "12.50", "rub.", "грн."},
        {"the national name on the sheet; the label printer keeps its caption", "rub.", false, "12.50", "rub.", "грн."},
        {"second-currency prices name the second currency on both", "rub.", true, "1.25", "USD", "USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is compared in lower case so that the row goes whatever case it was stored in.
        if (c.moneyName.isEmpty())
            db().execute(QStringLiteral("delete from orv_par where lower(param_name)='money_name'"));
        else
            setParam(QStringLiteral("money_name"), 0, c.moneyName);
        const report::ReportDocument& sheet = labelOf(m_tea, 0, c.second);
        EXPECT_EQ(textOf(sheet, QStringLiteral("cena_rozn")), c.price);
        EXPECT_EQ(textOf(sheet, QStringLiteral("MoneyNameCaption")), c.sheetName);
        const report::ReportDocument& single = labelOf(m_tea, 1, c.second);
        EXPECT_EQ(textOf(single, QStringLiteral("Field2")), c.price);
        EXPECT_EQ(textOf(single, QStringLiteral("Label1")), c.printerName);
    }
}

TEST_P(BarcodeLabelFormTest, ADocumentsLabelsFillTheSheetDownThenAcrossOrTakeALabelPageEach)
{
    // 25 units: 24 labels on an A4 sheet (8 down, 3 across), the 25th on a second sheet.
    const report::ReportDocument& sheet = labelsOfDocument(m_tea, 25, 0);
    ASSERT_EQ(sheet.pages.size(), 2);
    const QList<const report::DisplayItem*> first = sheet.pages.at(0).findAll(QStringLiteral("Field1"));
    ASSERT_EQ(first.size(), 24);
    EXPECT_EQ(sheet.pages.at(1).findAll(QStringLiteral("Field1")).size(), 1);
    // Labels 0 to 7 form the first column: same left edge, each lower than the last. Label 8
    // starts the second column level with label 0, and label 16 the third, at twice the column
    // step of 3960.
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(first.at(i)->rect.left(), first.at(0)->rect.left());
        EXPECT_GT(first.at(i)->rect.top(), first.at(i - 1)->rect.top());
    }
    EXPECT_EQ(first.at(8)->rect.top(), first.at(0)->rect.top());
    EXPECT_EQ(first.at(8)->rect.left() - first.at(0)->rect.left(), 3960);
    EXPECT_EQ(first.at(16)->rect.left() - first.at(0)->rect.left(), 7920);
    EXPECT_EQ(barsRead(sheet).size(), 25);
    // The 25th label stands alone on the second sheet, so this also shows that bars are still
    // drawn after the page break.
    EXPECT_EQ(barsRead(sheet).constLast(), QStringLiteral("4006381333931"));

    // A fraction counts as one more label; each is a page as large as the label.
    const report::ReportDocument& single = labelsOfDocument(m_milk, 2.5, 1);
    // 2.5 units give 3 labels, hence 3 pages.
    ASSERT_EQ(single.pages.size(), 3);
    for (const report::ReportPage& page : single.pages) {
        EXPECT_EQ(page.size, QSizeF(1710, 1005));
        EXPECT_EQ(page.findAll(QStringLiteral("Field1")).size(), 1);
    }
    EXPECT_EQ(barsRead(single), (QStringList{"96385074", "96385074", "96385074"}));
}

TEST_P(BarcodeLabelFormTest, BothLabelLayoutsPrintAsTheirReviewedPages)
{
    setParam(QStringLiteral("money_name"), 0, QStringLiteral("EUR"));
    // Both layouts print two labels: the sheet holds them on one page, while the single layout
    // needs two. The digits under the bars are separate words, split 1-6-6 for the 13-digit code
    // and 4-4 for the 8-digit one. EUR is expected on the sheet alone.
    const struct {
        int variant;
        int item;
        const char* page;
        QStringList words;
        int pages;   // the single layout prints a label a page
    } layouts[] = {
        {0, m_tea, "barcode_labels_sheet", {"Main", "Firm", "Tea", "1", "pcs", "-", "12.50", "EUR", "4", "006381", "333931"}, 1},
        {1, m_milk, "barcode_label_single", {"Milk", "12.50", "грн.", "9638", "5074"}, 2},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.page);
        expectReviewedPage(labelsOfDocument(l.item, 2, l.variant), QLatin1String(l.page), l.words, l.pages);
    }
}

TEST_P(BarcodeLabelFormTest, TheLabelSqlGivesTheSameRowsOnEveryEngineInEitherCurrency)
{
    // The item's first open code: a closed code before it is passed over.
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), m_crate}, {QStringLiteral("tovar_bar_code"), QStringLiteral("11111111")}, {QStringLiteral("closed"), 1}});
    // The crate had no code until now, so its row must show this one and not the closed 11111111
    // inserted first.
    insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
           {{QStringLiteral("tovar_number"), m_crate}, {QStringLiteral("tovar_bar_code"), QStringLiteral("55123457")}});
    const QString stored = scalarLocal(QStringLiteral("select sql_instruction from reports where report_number=?"), 40);
    // 0 selects the national price and -1 the second currency's.
    for (int currency : {0, -1}) {
        SCOPED_TRACE(currency);
        // The stored text is converted to the engine's dialect first, and the currency is switched
        // in the result.
        const QString sql = report::ChangeCurrencySql(ConvertSqlDialect(stored, engine()), currency);
        // Wrapping the statement as a subquery lets the filter and order work on its output
        // columns; ordering by name fixes the sequence as Crate, Milk, Tea.
        Cursor q = db().query(QStringLiteral("select * from (") + sql + QStringLiteral(") Mysql where tovar_number in (?, ?, ?) order by tovar_name"),
                              {m_tea, m_crate, m_milk});
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(QStringLiteral("tovar_name")).toString(), q.value(QStringLiteral("izmer_name")).toString(),
                                q.value(QStringLiteral("c_rozn")).toString(), q.value(QStringLiteral("tovar_bar_code")).toString()}
                        .join(QLatin1Char('/'));
        // These are raw column values, so the price is 12.5 here and not the 12.50 seen on a
        // printed label.
        const QString price = currency ? QStringLiteral("1.25") : QStringLiteral("12.5");
        EXPECT_EQ(joined(rows), joined({"Crate/pcs/" + price + "/55123457", "Milk/pcs/" + price + "/96385074", "Tea/pcs/" + price + "/4006381333931"}));
    }
}

ORV_ON_BOTH_ENGINES(BarcodeLabelFormTest);

} // namespace
} // namespace orv::test
