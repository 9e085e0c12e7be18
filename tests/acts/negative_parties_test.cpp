#include "acts/negative_parties.h"

#include "db/query_runner.h"
#include "schema/document_type.h"
#include "support/posting_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

// Batches of the fixture's department fed by approved receipts whose parties went below zero.
class NegativePartiesTest : public PostingTest {
protected:
    // A batch of its own goods fed by one approved receipt per rest, in that order.
    int batchWithParties(const QString& name, std::initializer_list<double> rests)
    {
        const int item = goods(name);
        const int b = batch(item, 0, 7, 0.5);
        int day = 0;
        for (const double rest : rests) {
            const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}, {QStringLiteral("date_utv"), today().addDays(-30 + ++day)}});
            line(receipt, item, rest, 3, {{QStringLiteral("reestr_number"), b}, {QStringLiteral("kol_current"), rest}});
        }
        return b;
    }
    // The act's lines of the batch as "kol>kol_after", in order.
    QStringList linesOf(int act, int b)
    {
        QStringList out;
        auto rs = OpenRecordset(db(), QStringLiteral("select kol, kol_after, cena_rozn from list where nakl_number=? and reestr_number=? order by list_number"), {act, b});
        for (; !rs->eof(); rs->moveNext()) {
            out << QStringLiteral("%1>%2").arg(rs->value(0).toDouble()).arg(rs->value(1).toDouble());
            EXPECT_DOUBLE_EQ(rs->value(2).toDouble(), 7);
        }
        return out;
    }
};

// The parties' patterns: the positive parties' stock goes onto the negative ones, oldest first,
// and each batch's total stays; a batch without a positive party gets no line; what the act held
// before is gone.
TEST_P(NegativePartiesTest, PartiesAreEvenedOutOldestFirst)
{
    struct Case {
        const char* name;
        std::initializer_list<double> rests;
        QStringList expected;
    };
    const Case cases[] = {
        {"A", {-5, -3, 4, 10}, {"-5>0", "-3>0", "4>0", "10>6"}},
        {"B", {-5, -3, 2, 1}, {"-5>-2", "-3>-3", "2>0", "1>0"}},
        {"C", {-4, 4}, {"-4>0", "4>0"}},
        {"D", {-4, -1}, {}},
        {"E", {0, 3}, {}},
    };
    QList<int> batches;
    for (const Case& c : cases)
        batches << batchWithParties(QLatin1String(c.name), c.rests);
    const int act = document(DocType::Correction);
    const int typed = goods(QStringLiteral("Typed"));
    line(act, typed, 1, 1);

    ASSERT_TRUE(NegativePartiesCorrection(ctx(), act));
    for (int i = 0; i < batches.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(linesOf(act, batches[i]), cases[i].expected);
    }
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=? and tovar_number=?"), {act, typed}), 0);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {act}), 10);
}

// An approved act, or an act that is no correction, is left as it is.
TEST_P(NegativePartiesTest, OnlyACorrectionBeingEditedIsRebuilt)
{
    batchWithParties(QStringLiteral("A"), {-5, 6});
    const int typed = goods(QStringLiteral("Typed"));
    for (const auto& [type, utv] : {std::pair{DocType::Correction, 1}, std::pair{DocType::Revaluation, 0}}) {
        const int act = document(type, {{QStringLiteral("utv"), utv}});
        line(act, typed, 1, 1);
        EXPECT_FALSE(NegativePartiesCorrection(ctx(), act));
        EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {act}), 1);
    }
}

ORV_ON_BOTH_ENGINES(NegativePartiesTest);

} // namespace
