#include <QTemporaryDir>

#include "platform/report/gui/pdf_pages.h"
#include "platform/report/pdf_output.h"
#include "platform/report/value_format.h"

#include "reports/forms/gui/printed_forms_fixture.h"

namespace orv::test {
namespace {

constexpr int kShopSlipReport = 41;
// The slip's place on the roll: 80 mm wide, the 7 cm of print in the middle.
constexpr double kSlipRollWidth = 4535;
constexpr double kSlipLeft = (kSlipRollWidth - 3969) / 2;

class ShopSlipFormTest : public PrintedFormsTest {
protected:
    void SetUp() override
    {
        PrintedFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two teas at 10.50 and a milk at 3, sold at the store under the number "A-7".
        m_sale = sale(m_department, QStringLiteral("A-7"), {{m_tea, 2, {}}, {m_milk, 1, {}}});
        db().execute(QStringLiteral("update list set cena_rozn=10.5 where nakl_number=? and tovar_number=?"), {m_sale, m_tea});
        db().execute(QStringLiteral("update nakl set date_utv=? where nakl_number=?"), {QDateTime(QDate(2026, 3, 5), QTime(10, 0)), m_sale});
        // The printing time on the day the stock came in by: a sale made afterwards must not
        // predate its batches, whatever day the test runs.
        const QDate day = today().date();
        ctx().setClock([day] { return QDateTime(day, QTime(17, 45, 30)); });
    }

    const report::ReportDocument& slip(int doc) { return print(kShopSlipReport, QStringLiteral("nakl_number=%1").arg(doc)); }

    int m_sale = 0;
};

TEST_P(ShopSlipFormTest, TheSlipListsTheLinesWithTheirAmountsAndTheTotal)
{
    const report::ReportDocument& doc = slip(m_sale);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(textOf(doc, QStringLiteral("name_firm")), QStringLiteral("Good Trade Ltd"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Address")), QStringLiteral("1 Main St"));
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field1"))), "Tea | Milk");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field4"))), "2 | 1");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field5"))), "10.50 | 3.00");
    EXPECT_EQ(joined(textsOf(doc, QStringLiteral("Field6"))), "21.00 | 3.00");
    EXPECT_EQ(textOf(doc, QStringLiteral("Field7")), QStringLiteral("24.00"));
    EXPECT_EQ(textOf(doc, QStringLiteral("Label11")), QStringLiteral("Нефискальный чек"));
}

// What the head and foot take from where: the internal number, the document's date, the time
// of printing, the firm of the department that sold and the user at this workstation.
TEST_P(ShopSlipFormTest, NumberDateTimeFirmAndCashierComeFromTheirOwnSources)
{
    const int cashier = user(QStringLiteral("till2"), {{QStringLiteral("user_fullname"), QStringLiteral("Anna Till")}});
    const int kioskSale = sale(m_kiosk, QStringLiteral("K-3"), {{m_milk, 1, {}}});
    struct Case {
        const char* what;
        int doc;
        int activeUser;
        QString firm, cashier;
    };
    const Case cases[] = {
        {"the store's sale printed by its author", m_sale, m_user, QStringLiteral("Good Trade Ltd"), QString()},
        // A department without a firm name of its own prints its name; the login name, not the full name.
        {"the kiosk's sale printed by another user", kioskSale, cashier, QStringLiteral("Kiosk"), QStringLiteral("till2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctx().setActiveUser(c.activeUser);
        const report::ReportDocument& doc = slip(c.doc);
        // The slip number is the document's internal number, not its printed one.
        EXPECT_EQ(textOf(doc, QStringLiteral("Field3")), QString::number(c.doc));
        EXPECT_NE(textOf(doc, QStringLiteral("Field3")), field(QStringLiteral("nakl"), QStringLiteral("nakl_number"), c.doc, QStringLiteral("doc_number")).toString());
        const QDateTime approved = field(QStringLiteral("nakl"), QStringLiteral("nakl_number"), c.doc, QStringLiteral("date_utv")).toDateTime();
        EXPECT_EQ(textOf(doc, QStringLiteral("Field2")), report::formatValue(approved.date(), QStringLiteral("Short Date"), ctx().systemLocale()));
        EXPECT_EQ(textOf(doc, QStringLiteral("Field8")), QStringLiteral("17:45:30"));
        EXPECT_EQ(textOf(doc, QStringLiteral("name_firm")), c.firm);
        const QString login = c.cashier.isEmpty() ? field(QStringLiteral("user"), QStringLiteral("user_number"), m_user, QStringLiteral("user_name")).toString()
                                                  : c.cashier;
        EXPECT_EQ(textOf(doc, QStringLiteral("user_name")), login);
    }
    EXPECT_EQ(textOf(slip(m_sale), QStringLiteral("Field2")), report::formatValue(QDate(2026, 3, 5), QStringLiteral("Short Date"), ctx().systemLocale()));
}

TEST_P(ShopSlipFormTest, TheSlipPrintsOnTheRollAsItsReviewedPage)
{
    const report::ReportDocument& doc = slip(m_sale);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_NEAR(doc.pages.first().size.width(), kSlipRollWidth, 1);
    // The boxes stand where the layout puts them, measured from the roll's edge (twips).
    struct Place {
        const char* control;
        double left, top;
    };
    const double head = 142;
    const double detail = head + 1559;
    const double foot = detail + 283 * 2;
    const Place places[] = {
        {"name_firm", 0, head},          {"Field3", 850, head + 709},   {"Field2", 850, head + 992},  {"Field8", 1701, head + 992},
        {"Label10", 3118, head + 1276},  {"Field1", 0, detail},         {"Field6", 3118, detail},     {"Field7", 2268, foot},
        {"user_name", 1701, foot + 283}, {"Label11", 0, foot + 567},
    };
    for (const Place& p : places) {
        const report::DisplayItem* item = doc.pages.first().find(QLatin1String(p.control));
        ASSERT_NE(item, nullptr) << p.control;
        EXPECT_NEAR(item->rect.left(), kSlipLeft + p.left, 2) << p.control;
        EXPECT_NEAR(item->rect.top(), p.top, 2) << p.control;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
    report::writePdf(doc, pdf);
    const report::test::RenderedPdf out = report::test::render(pdf);
    ASSERT_EQ(out.pages.size(), 1);
    report::test::expectReference(out.pages.first(), QStringLiteral("shop_slip"), QStringLiteral("reports/forms/gui/references"));
    EXPECT_TRUE(report::test::inOrder(out.words, {"Good", "Trade", "Ltd", "Чек", "№", QString::number(m_sale), "Tea", "21.00", "Milk", "3.00",
                                                  "24.00", "Кассир", "Нефискальный", "чек"}));
}

ORV_ON_BOTH_ENGINES(ShopSlipFormTest);

} // namespace
} // namespace orv::test
