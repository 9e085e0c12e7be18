#include "journal/kitchen_print.h"

#include "documents/injected_failure.h"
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
    const auto printer = [&](int doc) {
        printed << doc;
        return true;
    };
    EXPECT_EQ(printTransferQueries(ctx(), seen1, printer).printed, 1);
    EXPECT_EQ(printTransferQueries(*kitchen2->ctx, seen2, printer).printed, 0);
    EXPECT_EQ(printed, QList<int>{fresh});
    EXPECT_FALSE(printDate(fresh).isNull());
    EXPECT_TRUE(unprintedTransferQueries(ctx(), journalOf(ctx())).isEmpty());

    // A print that fails gives the document back; the next cycle prints it.
    const int failing = document(22, north, QStringLiteral("jammed"), at, {{QStringLiteral("print_date"), QVariant(QMetaType(QMetaType::QDateTime))}});
    const QList<int> waiting = unprintedTransferQueries(ctx(), journalOf(ctx()));
    EXPECT_EQ(waiting, QList<int>{failing});
    EXPECT_THROW(printTransferQueries(ctx(), waiting, [](int) -> bool { throw std::runtime_error("paper out"); }), std::runtime_error);
    EXPECT_TRUE(printDate(failing).isNull());
    printed.clear();
    EXPECT_EQ(printTransferQueries(ctx(), unprintedTransferQueries(ctx(), journalOf(ctx())), printer).printed, 1);
    EXPECT_EQ(printed, QList<int>{failing});
}

// A print that does not go out, whether it raises or the printing has told the user itself,
// never leaves its document stamped: the claim is released and a later cycle prints it. When the
// release fails too, the document still has no print date; its claim lapses and it prints then.
TEST_P(KitchenPrintTest, AQueryThatDidNotPrintIsNeverStamped)
{
    struct Case {
        const char* name;
        bool raises;          // the print raises, else it answers that it did not print
        bool releaseFails;    // giving the claim back fails too
    };
    const Case cases[] = {
        {"told by the printing", false, false},
        {"raised", true, false},
        {"told, and the claim cannot be given back", false, true},
        {"raised, and the claim cannot be given back", true, true},
    };
    const QDateTime at(QDate(2024, 3, 15), QTime(8, 0));
    const QVariant none(QMetaType(QMetaType::QDateTime));
    QDateTime clock(QDate(2024, 3, 15), QTime(9, 0));
    ctx().setClock([&clock] { return clock; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = document(22, north, QStringLiteral("first"), at, {{QStringLiteral("print_date"), none}});
        const int second = document(22, north, QStringLiteral("second"), at, {{QStringLiteral("print_date"), none}});
        if (c.releaseFails)
            refuseWritesWhere(db(), QStringLiteral("UPDATE"), QStringLiteral("nakl"), QStringLiteral("NEW.print_claim IS NULL AND NEW.print_date IS NULL"));
        QList<int> tried;
        const auto failing = [&](int doc) -> bool {
            tried << doc;
            if (c.raises)
                throw std::runtime_error("paper out");
            return false;
        };
        const QList<int> waiting = unprintedTransferQueries(ctx(), journalOf(ctx()));
        ASSERT_EQ(waiting, (QList<int>{first, second}));
        if (c.raises) {
            EXPECT_THROW(printTransferQueries(ctx(), waiting, failing), std::runtime_error);
        } else {
            const KitchenCycle cycle = printTransferQueries(ctx(), waiting, failing);
            EXPECT_TRUE(cycle.stopped);
            EXPECT_EQ(cycle.printed, 0);
        }
        // The cycle ends at the first document that did not print; neither is stamped.
        EXPECT_EQ(tried, QList<int>{first});
        EXPECT_TRUE(printDate(first).isNull());
        EXPECT_TRUE(printDate(second).isNull());
        if (c.releaseFails)
            allowWritesAgain(db(), QStringLiteral("UPDATE"), QStringLiteral("nakl"));

        QList<int> printed;
        const auto printer = [&](int doc) {
            printed << doc;
            return true;
        };
        printTransferQueries(ctx(), unprintedTransferQueries(ctx(), journalOf(ctx())), printer);
        if (c.releaseFails) {
            // The claim left behind holds the document until it lapses.
            EXPECT_EQ(printed, QList<int>{second});
            EXPECT_TRUE(printDate(first).isNull());
            clock = clock.addSecs(60 * kKitchenClaimMinutes + 1);
            printTransferQueries(ctx(), unprintedTransferQueries(ctx(), journalOf(ctx())), printer);
        }
        EXPECT_EQ(printed, c.releaseFails ? (QList<int>{second, first}) : (QList<int>{first, second}));
        EXPECT_FALSE(printDate(first).isNull());
        EXPECT_TRUE(scalar(QStringLiteral("select print_claim from nakl where nakl_number=?"), {first}).isNull());
        clock = clock.addSecs(60);
    }
}

ORV_ON_BOTH_ENGINES(KitchenPrintTest);

} // namespace
} // namespace orv::test
