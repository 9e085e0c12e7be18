// A new shop server as main.cpp starts it: its cycle takes the files of its shops' cashiers.
#include "shell/gui/assembled_program.h"

#include "posting/frame/document_deletion.h"
#include "workstation/text_codec.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

using AssembledShopServerTest = AssembledProgramTest;

// ShopServerUsers is set by no one on a new shop server: a cashier who may make sales at the
// store is taken, a user without rights there and a user the books do not know are refused.
// The cashier's sale deleted as the journal deletes it, the same file comes in again.
TEST_P(AssembledShopServerTest, ANewShopServerTakesItsCashiersFilesAndADeletedSalesFileAgain)
{
    const QString exchange = m_dir.path() + QStringLiteral("/exchange");
    QDir().mkpath(exchange);
    setParam(QStringLiteral("ShopServerMode"), true);
    setParam(QStringLiteral("ServerCycleTime"), 200);
    setParam(QStringLiteral("PathForImportCashChecks"), exchange);
    Program p = start();

    // The shop's people come after the start, which logs the administrator in by himself.
    const auto newUser = [&](const QString& name) {
        return insert(QStringLiteral("user"), QStringLiteral("user_number"),
                      {{QStringLiteral("user_name"), name}, {QStringLiteral("closed"), 0}, {QStringLiteral("days_backward"), 3650},
                       {QStringLiteral("days_forward"), 3650}});
    };
    const int cashier = newUser(QStringLiteral("Cashier"));
    QVariantMap rights{{QStringLiteral("user_number"), cashier}, {QStringLiteral("point_number"), m_books.store}};
    for (const char* right : {"00view", "00edit", "00approve", "07view", "07edit", "07approve"})
        rights.insert(QLatin1String(right), 1);
    insert(QStringLiteral("user_rights"), QStringLiteral("user_rights_number"), rights);
    const int stranger = newUser(QStringLiteral("Stranger"));

    const int article = scalar(QStringLiteral("select min(articl_number) from articl")).toInt();
    const int batch = scalar(QStringLiteral("select reestr_number from reestr where tovar_number = ?"), {m_books.bread}).toInt();
    // 150 bread, more than the store holds: the sale stays unapproved, so it may be deleted.
    const auto put = [&](const QString& name, int user) {
        QFile f(exchange + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encodeText(QStringLiteral("%1,%2,%3,%3,%4,%5,desk,0,False,\"\"\r\n1,0,%6,\"Bread\",x,150,20\r\n")
                               .arg(m_books.store)
                               .arg(m_books.client)
                               .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                               .arg(article)
                               .arg(user)
                               .arg(batch),
                           QStringLiteral("WINDOWS-1251")));
    };
    put(QStringLiteral("cashier.GRR"), cashier);
    put(QStringLiteral("stranger.GRR"), stranger);
    put(QStringLiteral("nobody.GRR"), 999);

    const auto there = [&](const QString& path) { return QTest::qWaitFor([&] { return QFile::exists(exchange + QLatin1Char('/') + path); }, 15000); };
    ASSERT_TRUE(there(QStringLiteral("arh/cashier.GRR")));
    EXPECT_TRUE(there(QStringLiteral("err/stranger.GRR")));
    EXPECT_TRUE(there(QStringLiteral("err/nobody.GRR")));
    const auto sale = [&] {
        return scalar(QStringLiteral("select max(nakl_number) from nakl where nakl_type = 0 and user_number = ?"), {cashier}).toInt();
    };
    const int first = sale();
    ASSERT_GT(first, 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from nakl where user_number in (?, 999)"), {stranger}).toInt(), 0);
    QFile log(dataFile(QStringLiteral("orv2_server.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = decodeText(log.readAll(), QStringLiteral("WINDOWS-1251"));
    EXPECT_TRUE(logged.contains(QStringLiteral("names user No. %1, who has no right to edit documents").arg(stranger))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("Не могу найти пользователя с номером 999. Файл nobody.GRR"))) << logged.toStdString();

    ASSERT_TRUE(DeleteDocument(p.run->ctx, first));
    QFile::remove(exchange + QStringLiteral("/arh/cashier.GRR"));
    put(QStringLiteral("cashier.GRR"), cashier);
    ASSERT_TRUE(there(QStringLiteral("arh/cashier.GRR")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sale() > first; }, 5000));
    EXPECT_FALSE(QFile::exists(exchange + QStringLiteral("/err/cashier.GRR")));
}

ORV_ON_BOTH_ENGINES(AssembledShopServerTest);

} // namespace
