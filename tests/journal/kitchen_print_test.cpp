#include "journal/kitchen_print.h"

#include "journal/journal_fixture.h"

#include <stdexcept>

namespace orv::test {
namespace {

class KitchenPrintTest : public JournalFixture {
protected:
    JournalQuery journalOf(Context& c)
    {
        JournalFilter filter;
        filter.startDate = kStart;
        filter.endDate = kEnd;
        filter.setFlag(JournalFlag::TransferQ_R, true);
        filter.setFlag(JournalFlag::TransferQ_I, true);
        return *buildJournalQuery(c, filter, {north, 0, anna});
    }
    QVariant printDate(int doc) { return scalar(QStringLiteral("select print_date from nakl where nakl_number=?"), {doc}); }
};

TEST_P(KitchenPrintTest, TwoKitchensPrintANewQueryOnceAndAFailedPrintComesBack)
{
    const QDateTime at(QDate(2024, 3, 15), QTime(8, 0));
    const int fresh = document(22, north, QStringLiteral("fresh"), at, {{QStringLiteral("print_date"), QVariant(QMetaType(QMetaType::QDateTime))}});
    // Another kind without a print date, and a query of another department, are never printed.
    document(21, north, QStringLiteral("issue half"), at, {{QStringLiteral("print_date"), QVariant(QMetaType(QMetaType::QDateTime))}});
    document(22, south, QStringLiteral("elsewhere"), at, {{QStringLiteral("print_date"), QVariant(QMetaType(QMetaType::QDateTime))}});

    auto kitchen2 = secondWorkstation();
    kitchen2->ctx->setActiveUser(anna);
    const QList<int> seen1 = unprintedTransferQueries(ctx(), journalOf(ctx()));
    const QList<int> seen2 = unprintedTransferQueries(*kitchen2->ctx, journalOf(*kitchen2->ctx));
    EXPECT_EQ(seen1, QList<int>{fresh});
    EXPECT_EQ(seen2, QList<int>{fresh});
    QList<int> printed;
    const auto printer = [&](int doc) { printed << doc; };
    EXPECT_EQ(printTransferQueries(ctx(), seen1, printer), 1);
    EXPECT_EQ(printTransferQueries(*kitchen2->ctx, seen2, printer), 0);
    EXPECT_EQ(printed, QList<int>{fresh});
    EXPECT_FALSE(printDate(fresh).isNull());
    EXPECT_TRUE(unprintedTransferQueries(ctx(), journalOf(ctx())).isEmpty());

    // A print that fails gives the document back; the next cycle prints it.
    const int failing = document(22, north, QStringLiteral("jammed"), at, {{QStringLiteral("print_date"), QVariant(QMetaType(QMetaType::QDateTime))}});
    const QList<int> waiting = unprintedTransferQueries(ctx(), journalOf(ctx()));
    EXPECT_EQ(waiting, QList<int>{failing});
    EXPECT_THROW(printTransferQueries(ctx(), waiting, [](int) { throw std::runtime_error("paper out"); }), std::runtime_error);
    EXPECT_TRUE(printDate(failing).isNull());
    printed.clear();
    EXPECT_EQ(printTransferQueries(ctx(), unprintedTransferQueries(ctx(), journalOf(ctx())), printer), 1);
    EXPECT_EQ(printed, QList<int>{failing});
}

ORV_ON_BOTH_ENGINES(KitchenPrintTest);

} // namespace
} // namespace orv::test
