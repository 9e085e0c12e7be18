#pragma once
#include <QStringList>

#include "support/posting_fixture.h"
#include "support/snapshot.h"

namespace orv::test {

// Two client groups and two department groups; clients with and without documents and
// balances, one with an apostrophe in its name, one closed; three departments in the two
// department groups; three users of whom two are administrators. The logged-in user (the
// posting fixture's) may edit clients and departments and is one of the administrators.
class ClientsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update \"user\" set cli_sprav=1, point_sprav=1, admin=1 where user_number=?"), {m_user});
        wholesale = group(QStringLiteral("Wholesale"), true);
        retail = group(QStringLiteral("Retail"), true);
        shops = group(QStringLiteral("Shops"), false);
        stores = group(QStringLiteral("Stores"), false);
        db().execute(QStringLiteral("update point set cli_group_number=? where point_number=?"), {shops, m_department});
        north = department(QStringLiteral("North"));
        south = department(QStringLiteral("South"));
        db().execute(QStringLiteral("update point set cli_group_number=? where point_number in (?, ?)"), {stores, north, south});
        acme = partner(QStringLiteral("Acme"), {{"cli_group_number", wholesale}, {"telefon", "555-0101"}, {"card_number", "2800000000004"}});
        obrien = partner(QStringLiteral("O'Brien & Sons"), {{"cli_group_number", retail}, {"telefon", "555-0199"}});
        debtor = partner(QStringLiteral("Debtor"), {{"cli_group_number", retail}, {"saldo", -120.5}});
        closedOne = partner(QStringLiteral("Old Client"), {{"cli_group_number", retail}, {"closed", 1}});
        db().execute(QStringLiteral("update point set cli_group_number=? where point_number=?"), {wholesale, m_partner});
        document(DocType::SalesInvoice);   // names the fixture's partner
        admin2 = user(QStringLiteral("second admin"), {{"admin", 1}});
        clerk = user(QStringLiteral("clerk"));
        ui().clear();
    }

    int group(const QString& name, bool clients)
    {
        return insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{"cli_group_name", name}, {"post", clients ? 1 : 0}});
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& table, const QString& where, const QVariantList& params = {})
    {
        return scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params).toInt();
    }
    Snapshot rows(const QStringList& tables) { return snapshot(db(), tables); }

    int wholesale = 0, retail = 0, shops = 0, stores = 0;
    int north = 0, south = 0;
    int acme = 0, obrien = 0, debtor = 0, closedOne = 0;
    int admin2 = 0, clerk = 0;
};

} // namespace orv::test
