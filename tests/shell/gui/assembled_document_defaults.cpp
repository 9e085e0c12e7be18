// The partner a new document starts with, created from the ribbon, is one of the role the
// document names and never one it would refuse: a purchase order's supplier and a payment
// order's payee are the firm's supplier, a sales invoice's receiver a client that buys, a
// transfer's and a cash transfer's receiver another department. The supplier's name sorts
// first, then a client's, where the first partner by name used to be taken whatever its role.
#include "lang/message_ids.h"
#include "platform/ribbon/ribbon_control.h"
#include "shell/gui/assembled_program.h"

#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class DocumentDefaultsTest : public AssembledProgramTest {};

TEST_P(DocumentDefaultsTest, ANewDocumentStartsWithAPartnerOfItsRole)
{
    mainDb()->execute(QStringLiteral("update point set name_point='AAB Shop' where point_number=?"), {m_books.branch});
    const struct {
        const char* what;
        int command;
        int type;
        int receiver;
    } cases[] = {
        {"purchase order", Cmd::NewPurchaseOrder, 19, m_books.supplier},
        {"payment order", Cmd::NewPaymentOrder, 8, m_books.supplier},
        {"sales invoice", Cmd::NewSalesInvoice, 0, m_books.client},
        {"client order", Cmd::NewClientOrder, 18, m_books.client},
        {"transfer", Cmd::NewGoodsTransferNote, 2, m_books.branch},
        {"cash transfer", Cmd::NewCashTransferSlip, 9, m_books.branch},
        {"transfer query", Cmd::NewTransferQuery, 21, m_books.branch},
    };
    for (const int first : {m_books.supplier, m_books.client}) {
        SCOPED_TRACE(first == m_books.supplier ? "the supplier first by name" : "the client first by name");
        mainDb()->execute(QStringLiteral("update point set name_point='AAA First' where point_number=?"), {first});
        mainDb()->execute(QStringLiteral("update point set name_point='ZZZ Last' where point_number=?"),
                          {first == m_books.supplier ? m_books.client : m_books.supplier});
        Program p = start({QStringLiteral("-login:1")});
        p.run->ctx.setActivePointNumber(m_books.store);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const int before = scalar(QStringLiteral("select coalesce(max(nakl_number), 0) from nakl")).toInt();
            p.run->host.messages.clear();
            refreshCommands(*p.window);
            ribbon::RibbonControl* control = ribbonControl(*p.window, c.command);
            ASSERT_TRUE(control && control->isEnabled());
            control->execute();
            QTest::qWait(50);
            const int made = scalar(QStringLiteral("select max(nakl_number) from nakl where nakl_type=?"), {c.type}).toInt();
            ASSERT_GT(made, before) << p.run->host.numbers().value(0);
            EXPECT_EQ(scalar(QStringLiteral("select point1_number from nakl where nakl_number=?"), {made}).toInt(), m_books.store);
            EXPECT_EQ(scalar(QStringLiteral("select point2_number from nakl where nakl_number=?"), {made}).toInt(), c.receiver);
            EXPECT_TRUE(p.run->host.numbers().isEmpty()) << p.run->host.numbers().value(0);
            p.run->ctx.setActivePointNumber(m_books.store);
        }
    }
}

ORV_ON_BOTH_ENGINES(DocumentDefaultsTest);

} // namespace
