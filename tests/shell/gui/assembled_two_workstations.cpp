// Two workstations on one set of books: the administrator and a clerk, each in the program as
// main.cpp assembles it, sell the same bread from the same batch at the same time. The first
// approval takes the stock; the second, which would leave the batch below nothing, is refused
// before any question is asked (the clerk may not sell below nothing, whatever the answers), and
// the books hold the first sale alone.
#include "shell/gui/second_workstation.h"

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "session/user_passwords.h"
#include "waybill/gui/waybill_window.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace orv::test {

class TwoWorkstationsWalk : public TwoWorkstationsTest {
protected:
    // An open invoice of the store with one line of `kol` bread at `price` (bought at 15): a
    // purchase from the supplier, or a sale from `batch` to the client.
    int invoiceOfBread(int type, const QString& number, double kol, double price, int batch = 0)
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const bool purchase = type == 1;
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                               {{QStringLiteral("nakl_type"), type}, {QStringLiteral("doc_number"), number},
                                {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), purchase ? m_books.supplier : m_books.client},
                                {QStringLiteral("articl_number"), scalar(QStringLiteral("select min(articl_number) from articl"))},
                                {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today}, {QStringLiteral("date_utv"), today},
                                {QStringLiteral("rash_prih"), purchase ? 1 : 0}, {QStringLiteral("utv"), 0}});
        QVariantMap line{{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), kol},
                         {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}, {QStringLiteral("cena_zak"), 15.0},
                         {QStringLiteral("cena_zak_dol"), 15.0}, {QStringLiteral("cena_opt"), 15.0}, {QStringLiteral("cena_opt_dol"), 15.0}};
        if (batch)
            line.insert(QStringLiteral("reestr_number"), batch);
        insert(QStringLiteral("list"), QStringLiteral("list_number"), line);
        return doc;
    }
    // The bread batch the delivery made.
    int deliveredBatch(int delivery)
    {
        return scalar(QStringLiteral("select max(reestr_number) from jrn where nakl_number=?"), {delivery}).toInt();
    }
    double left(int batch) { return scalar(QStringLiteral("select kol from reestr where reestr_number=?"), {batch}).toDouble(); }
    void approveFromTheRibbon(Program& p)
    {
        p.run->host.messages.clear();
        command(p, Cmd::Approve);
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(TwoWorkstationsWalk, TwoWorkstationsSellTheSameStockAndTheSecondIsRefusedBeforeAnyQuestion)
{
    // The administrator's password, and the clerk who sells and revalues at the store: no right
    // to sell below nothing, as the administrator has none either.
    int clerk = 0;
    {
        auto c = mainDb();
        c->execute(QStringLiteral("update \"user\" set user_passwd=? where user_name='1'"), {hashPassword(QStringLiteral("admin"))});
        clerk = addUserWithPassword(*c, QStringLiteral("clerk"), QStringLiteral("secret"), false);
        c->execute(QStringLiteral("update \"user\" set user_fullname='Clerk Two', days_backward=30, days_forward=30, max_discount=10 where user_number=?"), {clerk});
    }
    insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"),
           {{QStringLiteral("user_number"), clerk}, {QStringLiteral("point_number"), m_books.store}, {QStringLiteral("00view"), 1},
            {QStringLiteral("00edit"), 1}, {QStringLiteral("00approve"), 1}, {QStringLiteral("00rollback"), 1},
            {QStringLiteral("04view"), 1}, {QStringLiteral("04edit"), 1}, {QStringLiteral("04approve"), 1}});
    SecondWorkstation counter(m_db->connectionString());
    Program office = startHere({QStringLiteral("-login:1"), QStringLiteral("-password:admin")});
    Program shop = startOn(counter.roots(), {QStringLiteral("-login:clerk"), QStringLiteral("-password:secret")});
    ASSERT_NE(office.run->ctx.activeUser(), shop.run->ctx.activeUser());
    ASSERT_EQ(shop.run->ctx.activeUser(), clerk);

    // Bread may be marked down by a tenth. The store's bread is sold out; the office takes in a
    // hundred loaves.
    mainDb()->execute(QStringLiteral("update tovar set discount_limitation=10 where tovar_number=?"), {m_books.bread});
    mainDb()->execute(QStringLiteral("update reestr set kol=0 where tovar_number=? and point_number=?"), {m_books.bread, m_books.store});
    const int delivery = invoiceOfBread(1, QStringLiteral("P-W"), 100, 20);
    ASSERT_NE(open(office, QStringLiteral("nakl_prihod"), delivery), nullptr);
    office.run->host.answers.enqueue(vbOK);
    approveFromTheRibbon(office);
    EXPECT_EQ(office.run->host.numbers(), (QList<int>{Msg::ApproveDocumentQuestion, Msg::DocumentApprovedDone}));
    const int batch = deliveredBatch(delivery);
    ASSERT_GT(batch, 0);
    ASSERT_EQ(left(batch), 100.0);
    // Sixty of them for the office's customer; fifty-five for the clerk's, at a price the clerk
    // agreed, below the batch's.
    const int first = invoiceOfBread(0, QStringLiteral("S-A"), 60, 20, batch);
    const int second = invoiceOfBread(0, QStringLiteral("S-B"), 55, 19, batch);

    // Both invoices open at once, each on its workstation.
    WaybillWindow* mine = open(office, QStringLiteral("nakl_rashod"), first);
    WaybillWindow* theirs = open(shop, QStringLiteral("nakl_rashod"), second);
    ASSERT_TRUE(mine && theirs);
    shot(*shop.window, QStringLiteral("two_workstations_clerk_before"));

    // The office approves first and takes sixty of the hundred.
    office.window->activateWindow();
    office.run->host.answers.enqueue(vbOK);
    approveFromTheRibbon(office);
    EXPECT_EQ(office.run->host.numbers(), (QList<int>{Msg::ApproveOutgoingWaybillQuestion, Msg::OutgoingWaybillApproved}));
    EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {first}).toInt(), 1);
    EXPECT_EQ(left(batch), 40.0);

    // The clerk's approval would leave the batch at -15: refused at once, asking nothing it
    // would refuse after whatever the answer (neither the price question nor the rest's). Should
    // it ask, the clerk answers so that the approval goes on. These checks of the order hold once
    // the posting names its certain refusals before its questions.
    shop.window->activateWindow();
    shop.run->host.answers.append({vbOK, vbNo, vbYes});
    approveFromTheRibbon(shop);
    const QList<int> said = shop.run->host.numbers();
    QStringList texts;
    for (const MessageRequest& m : shop.run->host.messages)
        texts << m.text;
    SCOPED_TRACE(texts.join(QLatin1Char('|')).toStdString());
    EXPECT_TRUE(said.contains(Msg::NegativeRestNotAllowed)) << testing::PrintToString(said);
    EXPECT_FALSE(said.contains(Msg::RevalueShippedBatchQuestion)) << testing::PrintToString(said);
    EXPECT_FALSE(said.contains(Msg::IssueBeyondBatchGoOn)) << testing::PrintToString(said);
    const int refusal = int(said.indexOf(Msg::NegativeRestNotAllowed));
    for (int i = 0; i < refusal; ++i)
        EXPECT_EQ(said.at(i), Msg::ApproveOutgoingWaybillQuestion) << "a question before the refusal: " << testing::PrintToString(said);
    shot(*shop.window, QStringLiteral("two_workstations_clerk_refused"));

    // The books: the office's sale alone, the batch at forty at its own price, nothing of the
    // clerk's invoice posted, and no batch below nothing.
    EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {second}).toInt(), 0);
    EXPECT_EQ(left(batch), 40.0);
    EXPECT_EQ(scalar(QStringLiteral("select cena_rozn from reestr where reestr_number=?"), {batch}).toDouble(), 20.0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn where nakl_number=?"), {second}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from jrn where nakl_number=?"), {first}).toInt() > 0, true);
    EXPECT_GE(scalar(QStringLiteral("select min(kol) from reestr")).toDouble(), 0.0);
    EXPECT_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {second}).toDouble(), 55.0);
    // Both programs end as a user ends them, without a word from the engine.
    for (Program* p : {&shop, &office}) {
        p->run->host.messages.clear();
        p->run->host.answers.clear();
        p->run->host.answers.enqueue(vbNo);   // no reserve copy
        EXPECT_THROW(p->window->closeProgram(), ProgramTerminated);
        EXPECT_TRUE(p->run->host.plainTexts().isEmpty()) << p->run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select utv from nakl where nakl_number=?"), {second}).toInt(), 0);
    EXPECT_EQ(left(batch), 40.0);
}

ORV_ON_BOTH_ENGINES(TwoWorkstationsWalk);

} // namespace orv::test
