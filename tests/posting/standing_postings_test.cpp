#include "common/documents/doc_types.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "posting/posting_load_fixture.h"

#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A roll-back taken while a later posting still stands on what it would undo is refused, and
// the books stay as they were, even where a quantity or a price has come back to the value the
// roll-back looks for. All of it on one day, where no check by dates can see the order.
class StandingPostingsTest : public PostingMixTest {
protected:
    void SetUp() override
    {
        PostingMixTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUpMix({"Tea", "Coffee"});
        m_tea = m_places.goods.at(0);
        answerOk();
        PostingMix(ctx(), m_places, 0).stockUp(10);
        m_teaBatch = batchOf(m_tea);
    }

    // Every question is answered OK, the boxes that close by themselves inside a posting too.
    void answerOk()
    {
        ui().clear();
        ui().answers.clear();
        for (int i = 0; i < 10; ++i)
            ui().answers.enqueue(vbOK);
    }

    bool post(const char* procedure, const std::function<bool()>& posting)
    {
        answerOk();
        return RunPostingTransaction(ctx(), QLatin1String(procedure), posting);
    }

    int batchOf(int goodsNumber, int department = 0)
    {
        return scalar(QStringLiteral("select reestr_number from reestr where point_number=? and tovar_number=? order by reestr_number"),
                      {department ? department : m_department, goodsNumber})
            .toInt();
    }
    QVariant batchField(int batch, const char* column) { return field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), batch, QLatin1String(column)); }
    QString prices(int batch) { return QStringLiteral("%1/%2").arg(batchField(batch, "cena_rozn").toDouble()).arg(batchField(batch, "cena_dol").toDouble()); }

    int numbered(DocType type, QVariantMap more = {})
    {
        more.insert(QStringLiteral("doc_number"), QString::number(++m_numbers));
        return document(type, more);
    }

    // A standalone revaluation act of the whole batch to `after` in both currencies at the rate of
    // the day, approved.
    int revalue(int batch, double after)
    {
        const int doc = numbered(DocType::Revaluation, {{QStringLiteral("point2_number"), m_department}, {QStringLiteral("rash_prih"), 1},
                                                        {QStringLiteral("kurs"), current_kurs(ctx())}});
        addLine({{QStringLiteral("nakl_number"), doc},
                 {QStringLiteral("tovar_number"), batchField(batch, "tovar_number")},
                 {QStringLiteral("reestr_number"), batch},
                 {QStringLiteral("kol"), batchField(batch, "kol")},
                 {QStringLiteral("cena_rozn"), batchField(batch, "cena_rozn")},
                 {QStringLiteral("cena_dol"), batchField(batch, "cena_dol")},
                 {QStringLiteral("cena_rozn_after"), after},
                 {QStringLiteral("cena_dol_after"), after / current_kurs(ctx())}});
        EXPECT_TRUE(post("AktPerUtv", [&] { return AktPerUtv(ctx(), doc, m_user, true); })) << testing::PrintToString(ui().numbers());
        return doc;
    }

    // A currency revaluation of the department to `rate`, its act approved and the rate made the
    // system's, as the settings dialog does.
    int currencyRevaluation(double rate)
    {
        const int doc = numbered(DocType::CurrencyRevaluation,
                                 {{QStringLiteral("point2_number"), m_department}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("kurs"), rate}});
        Cursor batches = db().query(QStringLiteral("select reestr_number, tovar_number, kol, cena_rozn, cena_dol from reestr where point_number=? order by reestr_number"),
                                    {m_department});
        while (batches.next()) {
            addLine({{QStringLiteral("nakl_number"), doc},           {QStringLiteral("reestr_number"), batches.value(0)},
                     {QStringLiteral("tovar_number"), batches.value(1)}, {QStringLiteral("kol"), batches.value(2)},
                     {QStringLiteral("cena_rozn"), batches.value(3)},    {QStringLiteral("cena_dol"), batches.value(4)},
                     {QStringLiteral("cena_rozn_after"), batches.value(4).toDouble() * rate}, {QStringLiteral("cena_dol_after"), batches.value(4)}});
        }
        EXPECT_TRUE(post("AktPerUtv", [&] {
            if (!AktPerUtv(ctx(), doc, m_user, true))
                return false;
            SetORVParam(ctx(), QStringLiteral("current_kurs"), ParamDouble, rate);
            return true;
        })) << testing::PrintToString(ui().numbers());
        return doc;
    }

    // A purchase invoice of the goods at the department, approved; answers its line.
    int receipt(int goodsNumber, double kol, double price, int* doc = nullptr)
    {
        const int invoice = numbered(DocType::PurchaseInvoice);
        const int l = line(invoice, goodsNumber, kol, price, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
        EXPECT_TRUE(post("NaklPrihodUtv", [&] { return NaklPrihodUtv(ctx(), {invoice, m_user, true, false}); })) << testing::PrintToString(ui().numbers());
        if (doc)
            *doc = invoice;
        return l;
    }

    // A correction act of the one receipt `incoming` on its batch, from the rest it holds by `change`.
    int correct(int incoming, double change)
    {
        const int batch = field(QStringLiteral("list"), QStringLiteral("list_number"), incoming, QStringLiteral("reestr_number")).toInt();
        const int at = scalar(QStringLiteral("select point_number from reestr where reestr_number=?"), {batch}).toInt();
        const int held = scalar(QStringLiteral("select nakl_number from list where list_number=?"), {incoming}).toInt();
        // A transfer's line is its receiving side's incoming line on the batch it filled.
        const int filled = is(docField(held, QStringLiteral("nakl_type")).toInt(), DocType::TransferIssue)
                               ? field(QStringLiteral("list"), QStringLiteral("list_number"), incoming, QStringLiteral("reestr2_number")).toInt()
                               : batch;
        const double rest = field(QStringLiteral("list"), QStringLiteral("list_number"), incoming, QStringLiteral("kol_current")).toDouble();
        const int department = filled == batch ? at : scalar(QStringLiteral("select point_number from reestr where reestr_number=?"), {filled}).toInt();
        const int doc = numbered(DocType::Correction, {{QStringLiteral("point1_number"), department}, {QStringLiteral("point2_number"), department}});
        addLine({{QStringLiteral("nakl_number"), doc},         {QStringLiteral("tovar_number"), batchField(filled, "tovar_number")},
                 {QStringLiteral("reestr_number"), filled},     {QStringLiteral("list_prih_number"), incoming},
                 {QStringLiteral("kol"), rest},                 {QStringLiteral("kol_after"), rest + change},
                 {QStringLiteral("cena_rozn"), batchField(filled, "cena_rozn")}, {QStringLiteral("cena_dol"), batchField(filled, "cena_dol")}});
        EXPECT_TRUE(post("AktCorrUtv", [&] { return AktCorrUtv(ctx(), doc, m_user, true); })) << testing::PrintToString(ui().numbers());
        return doc;
    }
    bool uncorrect(int doc)
    {
        return post("AktCorrOtk", [&] { return AktCorrOtk(ctx(), doc, true); });
    }

    int m_tea = 0;
    int m_teaBatch = 0;
    int m_numbers = 100;
};

// A revaluation act is refused while a later act that sets the batch's price stands, also when
// that act brought the price back to the one the roll-back looks for; newest first, every act
// goes back and the batch gets its first price again.
TEST_P(StandingPostingsTest, AnActIsNotTakenBackUnderALaterActThatSetTheBatchsPrice)
{
    struct Case {
        const char* name;
        // Makes the act to roll back and the later postings over it; answers the act (a receipt
        // for an act a receipt attached), the later document named, and the roll-backs newest
        // first that undo all of it.
        std::function<void(int& first, int& later, QList<std::function<bool()>>& undo)> make;
        bool receipt;
    } cases[] = {
        {"currency revaluations to rate 2 and back to 1",
         [&](int& first, int& later, QList<std::function<bool()>>& undo) {
             first = revalue(m_teaBatch, 9);
             const int up = currencyRevaluation(2);
             later = currencyRevaluation(1);
             undo = {[&, later] { return post("AktKursOtk", [&] { return AktKursOtk(ctx(), later); }); },
                     [&, up] { return post("AktKursOtk", [&] { return AktKursOtk(ctx(), up); }); }};
         },
         false},
        {"a later act and another back to its price",
         [&](int& first, int& later, QList<std::function<bool()>>& undo) {
             first = revalue(m_teaBatch, 9);
             const int down = revalue(m_teaBatch, 8);
             later = revalue(m_teaBatch, 9);
             undo = {[&, later] { return post("AktPerOtk", [&] { return AktPerOtk(ctx(), later, true); }); },
                     [&, down] { return post("AktPerOtk", [&] { return AktPerOtk(ctx(), down, true); }); }};
         },
         false},
        {"the act of a receipt at another price, under two later acts",
         [&](int& first, int& later, QList<std::function<bool()>>& undo) {
             receipt(m_tea, 5, 11, &first);
             const int up = revalue(m_teaBatch, 12);
             later = revalue(m_teaBatch, 11);
             undo = {[&, later] { return post("AktPerOtk", [&] { return AktPerOtk(ctx(), later, true); }); },
                     [&, up] { return post("AktPerOtk", [&] { return AktPerOtk(ctx(), up, true); }); }};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int first = 0;
        int later = 0;
        QList<std::function<bool()>> undo;
        c.make(first, later, undo);
        ASSERT_FALSE(HasFailure());
        const auto rollBackFirst = [&] {
            return c.receipt ? post("NaklPrihodOtk", [&] { return NaklPrihodOtk(ctx(), first, true); })
                             : post("AktPerOtk", [&] { return AktPerOtk(ctx(), first, true); });
        };

        const Snapshot before = snap();
        const QString pricesBefore = prices(m_teaBatch);
        EXPECT_FALSE(rollBackFirst());
        ASSERT_EQ(ui().messages.size(), 1) << testing::PrintToString(ui().numbers());
        EXPECT_EQ(ui().messages.at(0).number, Msg::BatchRepricedLater);
        const QString act = c.receipt ? scalar(QStringLiteral("select doc_number from nakl where bundle_nakl_number=?"), {first}).toString()
                                      : docField(first, QStringLiteral("doc_number")).toString();
        const int laterType = docField(later, QStringLiteral("nakl_type")).toInt();
        EXPECT_EQ(ui().messages.at(0).params,
                  (QStringList{act, QStringLiteral("Tea"), docField(later, QStringLiteral("doc_number")).toString(),
                               TranslateWord(ctx(), TypeDocumentName(laterType), QStringLiteral("AktPerOtk"), QString()), QStringLiteral("1")}));
        EXPECT_TRUE(sameRows(before, snap()));
        EXPECT_EQ(prices(m_teaBatch), pricesBefore);

        for (const auto& u : undo)
            ASSERT_TRUE(u()) << testing::PrintToString(ui().numbers());
        ASSERT_TRUE(rollBackFirst()) << testing::PrintToString(ui().numbers());
        EXPECT_EQ(prices(m_teaBatch), QStringLiteral("10/10"));
        EXPECT_EQ(current_kurs(ctx()), 1.0);
        EXPECT_TRUE(postingInvariantsHold(ctx()));
    }
}

// A document whose lines brought stock in is refused while another document's journal rows
// still name one of its incoming lines, even where they come to nothing: a correction out by one
// and another back in by one leave the line's rest whole. Once the corrections are rolled back,
// it goes back.
TEST_P(StandingPostingsTest, AReceivingDocumentIsNotTakenBackWhileACorrectionOfItsLineStands)
{
    const int product = m_places.product;
    // A production act of two of the product, approved; answers its line.
    const auto produce = [&](int& doc) {
        doc = numbered(DocType::ProductionAct, {{QStringLiteral("point2_number"), m_department}});
        const int l = line(doc, product, 2, 50, {{QStringLiteral("cena_dol"), 50.0}});
        EXPECT_TRUE(post("MainProdUtv", [&] { return MainProdUtv(ctx(), doc, m_user, true); })) << testing::PrintToString(ui().numbers());
        return l;
    };
    struct Case {
        const char* name;
        std::function<int(int& doc)> make;   // the approved document; answers the incoming line corrected
        std::function<bool(int doc)> rollBack;
        int message;
        QStringList params;
    } cases[] = {
        {"a purchase invoice", [&](int& doc) { return receipt(m_tea, 6, 10, &doc); },
         [&](int doc) { return post("NaklPrihodOtk", [&] { return NaklPrihodOtk(ctx(), doc, true); }); },
         Msg::ReceivedGoodsIssued, {QStringLiteral("Tea")}},
        {"a transfer, at the department that received it",
         [&](int& doc) {
             doc = numbered(DocType::TransferIssue, {{QStringLiteral("point2_number"), m_places.other}});
             const int l = line(doc, m_tea, 6, 10, {{QStringLiteral("reestr_number"), m_teaBatch}});
             EXPECT_TRUE(post("NaklPeredUtv", [&] { return NaklPeredUtv(ctx(), {doc, m_user, true, false}); })) << testing::PrintToString(ui().numbers());
             return l;
         },
         [&](int doc) { return post("NaklPeredOtk", [&] { return NaklPeredOtk(ctx(), doc, true); }); }, Msg::ReceivedGoodsConsumed,
         {QStringLiteral("Tea"), QStringLiteral("1")}},
        {"a production act", produce, [&](int doc) { return post("MainProdOtk", [&] { return MainProdOtk(ctx(), doc, true); }); },
         Msg::ReceivedGoodsIssued, {QStringLiteral("Bread")}},
        {"a reverse production act, on a component it gave back",
         [&](int& doc) {
             int made = 0;
             const int from = produce(made);
             doc = numbered(DocType::ReverseProductionAct, {{QStringLiteral("point2_number"), m_department}});
             line(doc, product, 1, 50,
                  {{QStringLiteral("cena_dol"), 50.0},
                   {QStringLiteral("reestr_number"), field(QStringLiteral("list"), QStringLiteral("list_number"), from, QStringLiteral("reestr_number"))},
                   {QStringLiteral("list_prih_number"), from}});
             EXPECT_TRUE(post("MainProdReverseUtv", [&] { return MainProdReverseUtv(ctx(), doc, m_user, true); })) << testing::PrintToString(ui().numbers());
             return scalar(QStringLiteral("select list_number from list where nakl_number=? and tovar_number=? and list_number<>list_prih_number"), {doc, m_tea})
                 .toInt();
         },
         [&](int doc) { return post("MainReverseProdOtk", [&] { return MainReverseProdOtk(ctx(), doc, true); }); }, Msg::ReceivedGoodsConsumed,
         {QStringLiteral("Tea"), QStringLiteral("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int doc = 0;
        const int incoming = c.make(doc);
        ASSERT_GT(incoming, 0);
        const double rest = field(QStringLiteral("list"), QStringLiteral("list_number"), incoming, QStringLiteral("kol_current")).toDouble();
        const int out = correct(incoming, -1);
        const int back = correct(incoming, 1);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), incoming, QStringLiteral("kol_current")).toDouble(), rest);

        const Snapshot before = snap();
        EXPECT_FALSE(c.rollBack(doc));
        ASSERT_EQ(ui().messages.size(), 1) << testing::PrintToString(ui().numbers());
        EXPECT_EQ(ui().messages.at(0).number, c.message);
        EXPECT_EQ(ui().messages.at(0).params, c.params);
        EXPECT_TRUE(sameRows(before, snap()));

        ASSERT_TRUE(uncorrect(back)) << testing::PrintToString(ui().numbers());
        ASSERT_TRUE(uncorrect(out)) << testing::PrintToString(ui().numbers());
        ASSERT_TRUE(c.rollBack(doc)) << testing::PrintToString(ui().numbers());
        EXPECT_TRUE(postingInvariantsHold(ctx()));
    }
}

} // namespace

ORV_ON_BOTH_ENGINES(StandingPostingsTest);
