#include "db/transaction.h"
#include "posting/acts/correction_act.h"
#include "posting/acts/currency_revaluation_rollback.h"
#include "posting/acts/revaluation_act.h"
#include "posting/orders/order_reservation.h"
#include "posting/orders/orders.h"
#include "posting/production/production.h"
#include "posting/settlements/cash_order.h"
#include "posting/waybills/receipt_approval.h"
#include "posting/waybills/receipt_rollback.h"
#include "posting/waybills/shipment.h"
#include "posting/waybills/transfer.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"

#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

class PostingEntryTest : public PostingTest {};

// Every posting procedure refuses to run unless a posting transaction is open on the main
// connection: outside one nothing would make it all or nothing. The refusal is an error
// reported under the procedure's name, never a quiet answer, and nothing is written; inside a
// posting transaction the same approval goes through.
TEST_P(PostingEntryTest, EveryPostingRefusesToRunOutsideAPostingTransaction)
{
    const int flour = goods(QStringLiteral("Flour"));
    const int doc = document(DocType::PurchaseInvoice);
    line(doc, flour, 5, 10, {{QStringLiteral("cena_zak"), 8.0}, {QStringLiteral("cena_zak_dol"), 8.0}});
    const ApprovalRequest request{doc, m_user, true, false};
    const struct {
        const char* name;
        std::function<bool()> call;
    } entries[] = {
        {"NaklPrihodUtv", [&] { return NaklPrihodUtv(ctx(), request); }},
        {"NaklPrihodOtk", [&] { return NaklPrihodOtk(ctx(), doc, true); }},
        {"NaklRashodUtv", [&] { return NaklRashodUtv(ctx(), request); }},
        {"NaklRashodOtk", [&] { return NaklRashodOtk(ctx(), doc, true); }},
        {"NaklPeredUtv", [&] { return NaklPeredUtv(ctx(), request); }},
        {"NaklPeredOtk", [&] { return NaklPeredOtk(ctx(), doc, true); }},
        {"AktPerUtv", [&] { return AktPerUtv(ctx(), doc, m_user, true); }},
        {"AktPerOtk", [&] { return AktPerOtk(ctx(), doc, true); }},
        {"AktCorrUtv", [&] { return AktCorrUtv(ctx(), doc, m_user, true); }},
        {"AktCorrOtk", [&] { return AktCorrOtk(ctx(), doc, true); }},
        {"AktKursOtk", [&] { return AktKursOtk(ctx(), doc); }},
        {"CashOrderUtv", [&] { return CashOrderUtv(ctx(), doc, m_user); }},
        {"CashOrderOtk", [&] { return CashOrderOtk(ctx(), doc); }},
        {"OrderUtv", [&] { return OrderUtv(ctx(), doc, m_user); }},
        {"OrderOtk", [&] { return OrderOtk(ctx(), doc); }},
        {"OrderRezerv", [&] { return OrderRezerv(ctx(), doc, true); }},
        {"OrderRezervOtk", [&] { return OrderRezervOtk(ctx(), doc); }},
        {"MainProdUtv", [&] { return MainProdUtv(ctx(), doc, m_user, true); }},
        {"MainProdOtk", [&] { return MainProdOtk(ctx(), doc, true); }},
        {"MainProdReverseUtv", [&] { return MainProdReverseUtv(ctx(), doc, m_user, true); }},
        {"MainReverseProdOtk", [&] { return MainReverseProdOtk(ctx(), doc, true); }},
    };
    const Snapshot before = snap();
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        for (bool plainTransaction : {false, true}) {
            ui().clear();
            std::optional<Transaction> plain;
            if (plainTransaction)
                plain.emplace(db());
            EXPECT_FALSE(e.call());
            plain.reset();
            ASSERT_EQ(ui().messages.size(), 1) << testing::PrintToString(ui().numbers());
            EXPECT_EQ(ui().messages.at(0).number, 0);
            EXPECT_TRUE(ui().messages.at(0).text.contains(QLatin1String(e.name) + QStringLiteral(" runs only inside a posting transaction")))
                << ui().messages.at(0).text.toStdString();
            EXPECT_EQ(snapshotDiff(before, snap()), QStringList());
        }
    }
    ui().clear();
    EXPECT_TRUE(RunPostingTransaction(ctx(), QStringLiteral("NaklPrihodUtv"), [&] { return NaklPrihodUtv(ctx(), request); }))
        << testing::PrintToString(ui().numbers());
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
}

} // namespace

ORV_ON_BOTH_ENGINES(PostingEntryTest);
