#include "lang/message_ids.h"
#include "reports/forms/gui/ean_reader.h"
#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

// The fixture's goods with their two first retail price levels in both currencies, and three
// more: a weight good with its weight code and an ordinary barcode, an item whose 8-digit code
// was typed with blanks around it, and one with a 12-digit code that still lacks its check
// digit. The crate has no code at all.
class PriceTagFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("name_firm"), 0, QStringLiteral("Main Firm"));
        db().execute(QStringLiteral("update point set name_firm='Kiosk Firm' where point_number=?"), {m_kiosk});
        m_cheese = goods(QStringLiteral("Cheese"));
        m_sugar = goods(QStringLiteral("Sugar"));
        m_coffee = goods(QStringLiteral("Coffee"));
        code(m_cheese, QStringLiteral("2500123000003"));
        code(m_cheese, QStringLiteral("4006381333931"));
        code(m_sugar, QStringLiteral(" 55123457 "));
        code(m_coffee, QStringLiteral("590123412345"));
        for (int item : {m_tea, m_milk, m_crate, m_cheese, m_sugar, m_coffee})
            db().execute(QStringLiteral("update tovar set cena_rozn_sprav=12.5, cena_rozn2=11, cena_rozn_sprav_dol=1.25, cena_rozn2_dol=1.1,"
                                        " produced_by='Acme' where tovar_number=?"),
                         {item});
    }

    void code(int item, const QString& barcode)
    {
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), item}, {QStringLiteral("tovar_bar_code"), barcode}});
    }

    const report::ReportDocument& tagOf(int item, int variant, std::optional<bool> second = std::nullopt)
    {
        return print(34, QStringLiteral("tovar_number=%1").arg(item), variant, second);
    }

    // A document of the lines at the store (to the kiosk for a transfer note), as it is written.
    int documentOf(DocType type, const QList<int>& items)
    {
        const int doc = document(type, {{QStringLiteral("point2_number"), type == DocType::TransferIssue ? m_kiosk : m_partner}});
        for (int item : items)
            line(doc, item, 1, 12.5);
        return doc;
    }

    // What the barcode of the page's first tag reads, empty without one.
    static QString barsRead(const report::ReportDocument& doc)
    {
        const report::DisplayItem* bars = doc.pages.isEmpty() ? nullptr : doc.pages.first().find(QStringLiteral("Barcode1"));
        return bars ? readEan(bars->bars) : QString();
    }
    static double frameHeight(const report::ReportDocument& doc)
    {
        const report::DisplayItem* frame = doc.pages.isEmpty() ? nullptr : doc.pages.first().find(QStringLiteral("Shape1"));
        return frame ? frame->rect.height() : -1;
    }

    int m_cheese = 0, m_sugar = 0, m_coffee = 0;
};

TEST_P(PriceTagFormTest, ATagShowsTheWeightNumberOrElseTheBarsOfTheItemsCodeInTheSymbologyItsLengthCallsFor)
{
    struct Case {
        const char* what;
        int item;
        QString plainWeight;   // the weight number the plain tag prints (empty: none)
        QString plainBars;     // what its bars read (empty: no bars)
        double plainFrame;
        QString largeBars;     // what the large tag's bars read
    };
    const Case cases[] = {
        {"a 13-digit code prints as EAN-13", m_tea, "", "4006381333931", 2480, "4006381333931"},
        {"an 8-digit code prints as EAN-8", m_milk, "", "96385074", 2480, "96385074"},
        {"a weight good shows its five digits and no bars; the large tag draws its first code", m_cheese, "00123", "",
         2480, "2500123000003"},
        {"blanks around a code are dropped", m_sugar, "", "55123457", 2480, "55123457"},
        {"a 12-digit code is given EAN-13, which adds its check digit", m_coffee, "", "5901234123457", 2480,
         "5901234123457"},
        {"without a code the frame ends above the code line", m_crate, "", "", 1984, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument& plain = tagOf(c.item, 0);
        ASSERT_EQ(plain.pages.size(), 1);
        EXPECT_EQ(textsOf(plain, QStringLiteral("WeightCode")).join(QLatin1Char('|')), c.plainWeight);
        EXPECT_EQ(barsRead(plain), c.plainBars);
        EXPECT_EQ(frameHeight(plain), c.plainFrame);
        const report::ReportDocument& large = tagOf(c.item, 1);
        ASSERT_EQ(large.pages.size(), 1);
        EXPECT_EQ(barsRead(large), c.largeBars);
        EXPECT_EQ(frameHeight(large), 3756);
    }
}

TEST_P(PriceTagFormTest, EveryTagNamesOneCurrencyTheCurrencyOfItsPrices)
{
    struct Case {
        const char* what;
        QString moneyName;   // empty: the parameter is missing
        bool second;
        QString price, price2, name;
    };
    const Case cases[] = {
        {"no money_name: the name Settings shows", "", false, "12.50", "11.00", "rub."},
        {"the national name", "грн.", false, "12.50", "11.00", "грн."},
        {"second-currency prices name the second currency, not money_name", "грн.", true, "1.25", "1.10", "USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.moneyName.isEmpty())
            db().execute(QStringLiteral("delete from orv_par where lower(param_name)='money_name'"));
        else
            setParam(QStringLiteral("money_name"), 0, c.moneyName);
        const report::ReportDocument& plain = tagOf(m_tea, 0, c.second);
        EXPECT_EQ(textOf(plain, QStringLiteral("cena_rozn")), c.price);
        EXPECT_EQ(textOf(plain, QStringLiteral("MoneyNameCaption")), c.name);
        EXPECT_EQ(leftToRight(plain, {"Label1", "Field3", "Label2", "cena_rozn", "MoneyNameCaption"}),
                  (QStringList{"1", "pcs", "-", c.price, c.name}));
        const report::ReportDocument& large = tagOf(m_tea, 1, c.second);
        EXPECT_EQ(textOf(large, QStringLiteral("cena_rozn")), c.price);
        EXPECT_EQ(textOf(large, QStringLiteral("c_rozn2")), c.price2);
        EXPECT_EQ(textOf(large, QStringLiteral("MoneyNameCaption")), c.name);
        EXPECT_EQ(textOf(large, QStringLiteral("MoneyNameCaption2")), c.name);
    }
}

TEST_P(PriceTagFormTest, TheLargeTagNamesTheFirmOfTheGoodsDepartmentAndShowsTheProducerCaptionOnlyWithAProducer)
{
    // The plain tag always names the firm of the global parameters.
    const int transfer = documentOf(DocType::TransferIssue, {m_tea});
    EXPECT_EQ(textOf(print(35, QStringLiteral("nakl_number=%1").arg(transfer), 0), QStringLiteral("NameFirmLabel")), QStringLiteral("Main Firm"));
    struct Case {
        const char* what;
        DocType type;   // the tag's document; SalesInvoice standing for none (the goods card's tag)
        bool ofDocument;
        QString firm;
    };
    const Case firms[] = {
        {"a transfer note's tags are for the receiving department", DocType::TransferIssue, true, "Kiosk Firm"},
        {"a purchase invoice's tags are for its own department", DocType::PurchaseInvoice, true, "Good Trade Ltd"},
        {"a goods item's tag has no department: the global firm", DocType::SalesInvoice, false, "Main Firm"},
    };
    for (const Case& c : firms) {
        SCOPED_TRACE(c.what);
        const report::ReportDocument& tag = c.ofDocument ? print(35, QStringLiteral("nakl_number=%1").arg(documentOf(c.type, {m_tea})), 1)
                                                         : tagOf(m_tea, 1);
        EXPECT_EQ(textOf(tag, QStringLiteral("NameFirmLabel")), c.firm);
        EXPECT_EQ(textOf(tag, QStringLiteral("Field3")), QStringLiteral("Drinks"));
        EXPECT_EQ(textOf(tag, QStringLiteral("Field1")), QStringLiteral("Tea"));
    }
    const struct {
        const char* what;
        QVariant producer;
        bool caption;
    } producers[] = {{"a producer", QStringLiteral("Acme"), true},
                     {"Null", QVariant(), false},
                     {"empty", QString(), false},
                     {"blanks only", QStringLiteral("   "), false}};
    for (const auto& p : producers) {
        SCOPED_TRACE(p.what);
        db().execute(QStringLiteral("update tovar set produced_by=? where tovar_number=?"), {p.producer, m_tea});
        const report::ReportDocument& tag = tagOf(m_tea, 1);
        EXPECT_EQ(textsOf(tag, QStringLiteral("Label1")).size(), p.caption ? 1 : 0);
        EXPECT_EQ(textsOf(tag, QStringLiteral("Field2")).size(), 1);
    }
}

TEST_P(PriceTagFormTest, TagsFillAColumnOfThePageBeforeTheNextAndSpillOntoASecondPage)
{
    struct Case {
        int variant;
        int tags, firstPage, down;
    };
    // 18 plain tags a page (3 across, 6 down), 8 large ones (2 across, 4 down).
    for (const Case& c : {Case{0, 20, 18, 6}, Case{1, 9, 8, 4}}) {
        SCOPED_TRACE(c.variant);
        QList<int> items;
        for (int i = 0; i < c.tags; ++i)
            items << (i % 2 ? m_milk : m_crate);
        const report::ReportDocument& tags = print(35, QStringLiteral("nakl_number=%1").arg(documentOf(DocType::PurchaseInvoice, items)), c.variant);
        ASSERT_EQ(tags.pages.size(), 2);
        const QList<const report::DisplayItem*> first = tags.pages.at(0).findAll(QStringLiteral("Field1"));
        ASSERT_EQ(first.size(), c.firstPage);
        EXPECT_EQ(tags.pages.at(1).findAll(QStringLiteral("Field1")).size(), c.tags - c.firstPage);
        // Down the first column, then the top of the second.
        for (int i = 1; i < c.down; ++i) {
            EXPECT_EQ(first.at(i)->rect.left(), first.at(0)->rect.left());
            EXPECT_GT(first.at(i)->rect.top(), first.at(i - 1)->rect.top());
        }
        EXPECT_GT(first.at(c.down)->rect.left(), first.at(0)->rect.left());
        EXPECT_EQ(first.at(c.down)->rect.top(), first.at(0)->rect.top());
        // Each tag its own code line: the tags of the crate do not show the milk's code before them.
        EXPECT_EQ(tags.pages.at(0).findAll(QStringLiteral("Barcode1")).size(), c.firstPage / 2);
    }
}

// A document's tags are one a line; the same report asked for without a document (from the
// report wizard, over every document's lines) prints one tag an item, however many lines name
// it.
TEST_P(PriceTagFormTest, ADocumentsTagsAreOneALineTheWizardsOneAnItem)
{
    const int sale = documentOf(DocType::SalesInvoice, {m_milk, m_milk, m_cheese});
    documentOf(DocType::PurchaseInvoice, {m_milk, m_cheese, m_sugar});
    const auto names = [](const report::ReportDocument& doc) {
        QStringList out = textsOf(doc, QStringLiteral("Field1"));
        out.sort();
        return out.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(names(print(35, QStringLiteral("nakl_number=%1").arg(sale), 0)), "Cheese|Milk|Milk");
    // The fixture's stock was received by purchase invoices of tea, milk and the crate.
    EXPECT_EQ(names(print(35, QString(), 0)), "Cheese|Crate|Milk|Sugar|Tea");
    EXPECT_EQ(names(print(35, QString(), 1)), "Cheese|Crate|Milk|Sugar|Tea");
}

TEST_P(PriceTagFormTest, ATagWhoseCodeCannotBeDrawnPrintsWithoutItAndTheRunNamesEachSuchCodeOnceAtItsEnd)
{
    // A wrong check digit and a letter: neither has bars in EAN-13, which their length calls for.
    const int badCheck = goods(QStringLiteral("Rice")), letter = goods(QStringLiteral("Oats"));
    code(badCheck, QStringLiteral("4006381333932"));
    code(letter, QStringLiteral("40063813339X1"));
    const int doc = documentOf(DocType::PurchaseInvoice, {badCheck, m_tea, badCheck, letter});
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant ? "large tags" : "plain tags");
        const report::ReportDocument& tags = print(35, QStringLiteral("nakl_number=%1").arg(doc), variant);
        ASSERT_EQ(tags.pages.size(), 1);
        // Every tag prints; only the tea's has bars, and a plain tag without them ends above the code line.
        EXPECT_EQ(textsOf(tags, QStringLiteral("Field1")), (QStringList{"Rice", "Tea", "Rice", "Oats"}));
        const QList<const report::DisplayItem*> bars = tags.pages.first().findAll(QStringLiteral("Barcode1"));
        ASSERT_EQ(bars.size(), 1);
        EXPECT_EQ(readEan(bars.first()->bars), QStringLiteral("4006381333931"));
        if (variant == 0) {
            EXPECT_EQ(frameHeight(tags), 1984);
        }
        ASSERT_EQ(ui().messages.size(), 1) << said();
        EXPECT_EQ(ui().messages.first().number, Msg::ReportBarcodeInvalid);
        EXPECT_EQ(ui().messages.first().params, (QStringList{"Barcode1", "4006381333932, 40063813339X1", "EAN_13", "printed without the barcode"}));
    }
    // A run whose codes all draw says nothing.
    tagOf(m_tea, 0);
    EXPECT_TRUE(ui().messages.isEmpty()) << said();
}

TEST_P(PriceTagFormTest, BothTagLayoutsPrintAsTheirReviewedPages)
{
    setParam(QStringLiteral("money_name"), 0, QStringLiteral("EUR"));
    const int doc = documentOf(DocType::PurchaseInvoice, {m_tea, m_milk, m_cheese, m_crate});
    const struct {
        int variant;
        const char* page;
        QStringList words;
    } layouts[] = {
        {0, "price_tags_plain", {"Main", "Firm", "Tea", "12.50", "EUR", "Milk", "Cheese", "00123", "Crate"}},
        {1, "price_tags_large", {"Good", "Trade", "Ltd", "Drinks", "Tea", "12.50", "EUR", "Acme", "Milk", "Cheese", "Crate"}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.page);
        expectReviewedPage(print(35, QStringLiteral("nakl_number=%1").arg(doc), l.variant), QLatin1String(l.page), l.words);
    }
}

TEST_P(PriceTagFormTest, TheTagSqlGivesTheSameRowsOnEveryEngine)
{
    const int doc = documentOf(DocType::TransferIssue, {m_tea, m_crate});
    const QStringList columns{"nakl_type", "point_number", "point2_number", "tovar_name", "izmer_name", "kat_name", "produced_by", "c_rozn", "c_rozn2"};
    const QString store = QString::number(m_department), kiosk = QString::number(m_kiosk);
    EXPECT_EQ(joined(reportRows(35, doc, columns)),
              joined({"2/" + store + "/" + kiosk + "/Tea/pcs/Drinks/Acme/12.5/11", "2/" + store + "/" + kiosk + "/Crate/pcs/Drinks/Acme/12.5/11"}));
}

ORV_ON_BOTH_ENGINES(PriceTagFormTest);

} // namespace
} // namespace orv::test
