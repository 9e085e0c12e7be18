#pragma once
#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "db/query_runner.h"
#include "support/main_schema_fixture.h"

namespace orv::test {

// Two users and three departments in two groups, with one document of every type at North in
// March 2024, one sale each at South and East, the first moment and the last evening of the
// month and the midnight after it. Anna may work at all three departments (deleting sales
// invoices too), Boris only at North; both may view every kind there. A department "Retail" of
// no group bears the first group's name; the partner is no department.
class JournalFixture : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        anna = addUser(QStringLiteral("anna"), {{QStringLiteral("cli_zad"), 1}});
        boris = addUser(QStringLiteral("boris"), {{QStringLiteral("cli_zad"), 1}});
        retail = group(QStringLiteral("Retail"));
        wholesale = group(QStringLiteral("Wholesale"));
        addRow(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), QStringLiteral("Clients")}, {QStringLiteral("post"), 1}});
        north = department(QStringLiteral("North"), retail);
        south = department(QStringLiteral("South"), retail);
        east = department(QStringLiteral("East"), wholesale);
        retailShop = department(QStringLiteral("Retail"), 0);
        partner = addDepartment(QStringLiteral("Partner Ltd"), 1);
        for (const int p : {north, south, east, retailShop}) {
            QVariantMap rights = everyView();
            rights.insert(QStringLiteral("00delete"), 1);
            rights.insert(QStringLiteral("00edit"), 1);
            addRights(anna, p, rights);
        }
        addRights(boris, north, everyView());
        ctx().setActiveUser(anna);
        for (const int type : allTypes())
            document(type, north, QStringLiteral("N%1").arg(type), QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        document(0, south, QStringLiteral("S0"), QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
        document(0, east, QStringLiteral("E0"), QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
        document(1, north, QStringLiteral("first"), QDateTime(kStart, QTime(0, 0)));
        document(1, north, QStringLiteral("late"), QDateTime(kEnd, QTime(23, 30)));
        document(1, north, QStringLiteral("after"), QDateTime(kEnd.addDays(1), QTime(0, 0)));
        ui().clear();
    }

    // The View right of every document type.
    QVariantMap everyView()
    {
        QVariantMap rights;
        for (const QString& column : db().tableColumns(QStringLiteral("user_rights")))
            if (column.size() == 6 && column.at(0).isDigit() && column.at(1).isDigit() && column.endsWith(QLatin1String("view"), Qt::CaseInsensitive))
                rights.insert(column, 1);
        return rights;
    }
    static QList<int> allTypes()
    {
        QList<int> types;
        for (int t = 0; t <= 23; ++t)
            if (t != 12 && t != 13)
                types << t;
        return types;
    }
    int group(const QString& name)
    {
        return addRow(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"), {{QStringLiteral("cli_group_name"), name}, {QStringLiteral("post"), 0}});
    }
    int department(const QString& name, int groupNumber)
    {
        return addRow(QStringLiteral("point"), QStringLiteral("point_number"),
                      {{QStringLiteral("name_point"), name}, {QStringLiteral("post"), 0}, {QStringLiteral("cli_group_number"), groupNumber}});
    }
    int document(int type, int point, const QString& label, const QDateTime& at, QVariantMap more = {})
    {
        more.insert(QStringLiteral("nakl_type"), type);
        more.insert(QStringLiteral("doc_number"), label);
        more.insert(QStringLiteral("date_utv"), at);
        more.insert(QStringLiteral("date_nakl"), at);
        more.insert(QStringLiteral("point1_number"), point);
        more.insert(QStringLiteral("point2_number"), partner);
        if (!more.contains(QStringLiteral("utv")))
            more.insert(QStringLiteral("utv"), 0);
        // Documents made after the print column count as printed unless a test says otherwise.
        if (!more.contains(QStringLiteral("print_date")))
            more.insert(QStringLiteral("print_date"), at);
        const int n = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), more);
        byLabel.insert(label, n);
        return n;
    }
    // The labels of documents by their numbers, sorted.
    QStringList labelsOf(const QList<int>& numbers) const
    {
        QStringList out;
        for (const int n : numbers)
            out << byLabel.key(n, QStringLiteral("?%1").arg(n));
        std::sort(out.begin(), out.end());
        return out;
    }
    // The labels of the documents of those types at North, with what else is listed.
    QStringList northOf(const QList<int>& types, QStringList more = {}) const
    {
        for (const int t : types)
            more << QStringLiteral("N%1").arg(t);
        std::sort(more.begin(), more.end());
        return more;
    }

    const QDate kStart{2024, 3, 1};
    const QDate kEnd{2024, 3, 31};
    int anna = 0, boris = 0;
    int retail = 0, wholesale = 0;
    int north = 0, south = 0, east = 0, retailShop = 0, partner = 0;
    QMap<QString, int> byLabel;
};

} // namespace orv::test
