/*
 * Runs GoodsExpandRowsByQuantity and SetPricesFromPointReceiver against a database and compares
 * the stored rows, rendered as text with spaces between columns, with the expected ones.
 * LineExpansionTest supplies two goods; ReceiverPricesTest builds on its set-up and adds a branch,
 * the branch's batches and a transfer note. The expansion tests make a new document for each case,
 * while the price tests reuse one note and have to put it back before the next case runs.
 */
#include "documents/documents_fixture.h"
#include "documents/line_expansion.h"
#include "lang/message_ids.h"
#include "session/global_params.h"

using namespace orv;
using namespace orv::test;

namespace {

class LineExpansionTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so control
        // comes back here. Without this check the goods below would be written through a set-up
        // that did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_nails = goods(QStringLiteral("Nails"));
        m_screws = goods(QStringLiteral("Screws"));
    }
    int m_nails = 0, m_screws = 0;
};

TEST_P(LineExpansionTest, ALineOfWholeQuantityBecomesThatManyLinesOfOne)
{
    const QStringList columns{QStringLiteral("tovar_number"), QStringLiteral("kol"), QStringLiteral("kol_pak"), QStringLiteral("cena_rozn"),
                              QStringLiteral("serial_number"), QStringLiteral("rez_list1")};
    struct Case {
        double kol;
        int lines;
    };
    for (const Case c : {Case{3, 3}, Case{1, 1}}) {
        SCOPED_TRACE(c.kol);
        const int doc = document(DocType::PurchaseInvoice);
        // The screws line is a bystander in the same document: it must keep its quantity of 2 and
        // its row while the nails line is split.
        const int other = line(doc, m_screws, 2, 4);
        const int split = line(doc, m_nails, c.kol, 7.5, {{QStringLiteral("kol_pak"), 1.0}, {QStringLiteral("serial_number"), QStringLiteral("SN-1")},
                                                         {QStringLiteral("rez_list1"), QStringLiteral("red")}});
        GoodsExpandRowsByQuantity(ctx(), split);
        QStringList want{QStringLiteral("%1 2 0 4 NULL NULL").arg(m_screws)};
        // A quantity of 3 gives three identical rows of 1, which carry over the price, the serial
        // number and the attribute; a quantity of 1 gives one such row.
        for (int i = 0; i < c.lines; ++i)
            want << QStringLiteral("%1 1 1 7.500000 SN-1 red").arg(m_nails);
        EXPECT_TEXTS(lines(doc, columns), want);
        // The original row is gone even for a quantity of 1, so the result there is a new row with
        // a new number, not the old one left in place.
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("list_number=?"), {split}), 0);
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("list_number=?"), {other}), 1);
        EXPECT_TRUE(ui().numbers().isEmpty());
    }
}

TEST_P(LineExpansionTest, AnApprovedDocumentOrAQuantityThatIsNoWholeCountIsRefused)
{
    struct Case {
        const char* what;
        bool approved;
        QVariant kol;
        int message;
    };
    const Case cases[] = {
        {"approved", true, 3.0, Msg::DocumentAlreadyApproved},
        {"a fraction", false, 2.5, Msg::QuantityNotSplittable},
        {"below one", false, 0.5, Msg::QuantityNotSplittable},
        {"none", false, QVariant(), Msg::QuantityNotSplittable},
        {"negative", false, -2.0, Msg::QuantityNotSplittable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        const int doc = document(DocType::ClientOrder, {{QStringLiteral("utv"), c.approved ? 1 : 0}});
        // The quantity travels in the column map as a QVariant, so that the "none" case can store
        // NULL.
        const int split = line(doc, m_nails, 0, 1, {{QStringLiteral("kol"), c.kol}});
        GoodsExpandRowsByQuantity(ctx(), split);
        EXPECT_EQ(ui().numbers(), QList<int>{c.message});
        // Comparing list_number shows that the very same row survives, which a comparison of
        // quantities alone would not prove.
        EXPECT_TEXTS(lines(doc, {QStringLiteral("list_number")}), QStringList{QString::number(split)});
    }
}

// A transfer note from the store to the branch; the branch holds nails in two batches.
class ReceiverPricesTest : public LineExpansionTest {
protected:
    void SetUp() override
    {
        LineExpansionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 40.0);
        m_branch = department(QStringLiteral("Branch"));
        // The batch of 2 at 300 is created before the batch of 6 at 400, so taking the first one
        // found would give the wrong price.
        batch(m_nails, 2, 300, 7.5, {{QStringLiteral("point_number"), m_branch}});
        batch(m_nails, 6, 400, 10, {{QStringLiteral("point_number"), m_branch}});
        m_note = document(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_branch}});
        line(m_note, m_nails, 2, 100, {{QStringLiteral("cena_dol"), 2.5}});
        line(m_note, m_screws, 1, 50, {{QStringLiteral("cena_dol"), 1.25}});
    }
    QStringList prices() { return lines(m_note, {QStringLiteral("cena_rozn"), QStringLiteral("cena_dol")}); }
    int m_branch = 0;
    int m_note = 0;
};

TEST_P(ReceiverPricesTest, LinesTakeTheReceiversFullestBatchPricesInTheLeadingCurrency)
{
    struct Case {
        int valP;
        QString nails;
    };
    // The fullest batch sells at 400 (10): home prices lead at rate 40 -> 400 and 10; the
    // second currency leads -> 10 and 400 too, derived the other way.
    for (const Case& c : {Case{0, QStringLiteral("400 10")}, Case{-1, QStringLiteral("400 10")}}) {
        SCOPED_TRACE(c.valP);
        setParam(QStringLiteral("val_p"), ParamLong, c.valP);
        // The first case leaves 400 and 10 on the nails line. Without this reset the second case
        // would pass even if the call did nothing.
        db().execute(QStringLiteral("update list set cena_rozn=100, cena_dol=2.5 where nakl_number=? and tovar_number=?"), {m_note, m_nails});
        SetPricesFromPointReceiver(ctx(), m_note);
        // Screws the branch does not hold keep their prices.
        EXPECT_TEXTS(prices(), (QStringList{c.nails, QStringLiteral("50 1.250000")}));
        // Two nails and one screw: 2 x 400 + 50 = 850 and 2 x 10 + 1.25 = 21.25.
        EXPECT_TEXTS(docRow(m_note, {QStringLiteral("sum_rozn"), QStringLiteral("sum_dol")}),
                  expected({{QStringLiteral("sum_rozn"), 850}, {QStringLiteral("sum_dol"), 21.25}}));
    }
}

TEST_P(ReceiverPricesTest, OtherDocumentsAndAZeroRateAreLeftAlone)
{
    const QStringList before = prices();
    struct Case {
        const char* what;
        QVariantMap header;
        double rate;
        QList<int> messages;
    };
    const Case cases[] = {
        {"a sales invoice", {{QStringLiteral("nakl_type"), 0}}, 40, {}},
        {"no receiver", {{QStringLiteral("point2_number"), 0}}, 40, {}},
        {"approved", {{QStringLiteral("utv"), 1}}, 40, {Msg::DocumentAlreadyApproved}},
        {"a rate of 0", {}, 0, {Msg::ExchangeRateIsZero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui().clear();
        // The cases share one note, so it goes back to an open transfer with a receiver before the
        // single deviation of this case is applied.
        db().execute(QStringLiteral("update nakl set nakl_type=2, point2_number=?, utv=0 where nakl_number=?"), {m_branch, m_note});
        for (auto it = c.header.cbegin(); it != c.header.cend(); ++it)
            db().execute(QStringLiteral("update nakl set %1=? where nakl_number=?").arg(it.key()), {it.value(), m_note});
        setParam(QStringLiteral("current_kurs"), ParamDouble, c.rate);
        SetPricesFromPointReceiver(ctx(), m_note);
        EXPECT_EQ(ui().numbers(), c.messages);
        EXPECT_TEXTS(prices(), before);
        // The header total must stay unwritten as well; either NULL or 0 counts as that.
        EXPECT_TRUE(docField(m_note, QStringLiteral("sum_rozn")).isNull() || docField(m_note, QStringLiteral("sum_rozn")).toDouble() == 0);
    }
}

// A TEST_P body does not run until its suite is instantiated, and a derived fixture is a suite of
// its own, hence one line for each.
ORV_ON_BOTH_ENGINES(LineExpansionTest);
ORV_ON_BOTH_ENGINES(ReceiverPricesTest);

} // namespace
