/*
 * Builds a small firm of users, groups, departments, categories, goods and stock batches for the
 * register tests. The insert helpers add one row each and return its number, which later helpers
 * take as a reference, so SetUp has to create parents before children. batch() also files the new
 * number under a label, and labelsOf() turns query results back into those labels, so expectations
 * can be written without knowing generated numbers.
 */
#pragma once
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "db/query_runner.h"
#include "support/main_schema_fixture.h"

namespace orv::test {

// The firm of the register tests: groups Retail (North, South) and Wholesale (East), and a
// department of no group that bears the name "Wholesale". Categories Food \ Drinks \ Tea three
// deep, Tools at the top, Orphan under a category that does not exist. Anna may work everywhere,
// Boris not at South. Batches, named by label: at North tea 5, hammer 0, orphan 4; at South
// cola -2; at East tea 3, cola 0; at the Wholesale department hammer 1.
class RegisterFixture : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        anna = addUser(QStringLiteral("anna"));
        boris = addUser(QStringLiteral("boris"));
        retail = group(QStringLiteral("Retail"));
        wholesale = group(QStringLiteral("Wholesale"));
        north = department(QStringLiteral("North"), retail);
        south = department(QStringLiteral("South"), retail);
        east = department(QStringLiteral("East"), wholesale);
        wholesaleShop = department(QStringLiteral("Wholesale"), 0);
        supplier = addDepartment(QStringLiteral("Supplier Ltd"), 1);
        for (const int p : {north, south, east, wholesaleShop})
            addRights(anna, p);
        for (const int p : {north, east, wholesaleShop})
            addRights(boris, p);
        food = category(QStringLiteral("Food"), 0);
        drinks = category(QStringLiteral("Drinks"), food);
        tea = category(QStringLiteral("Tea"), drinks);
        tools = category(QStringLiteral("Tools"), 0);
        // 999 is not in paths, so the path becomes \Orphan as for a top category, while top_kat
        // keeps the 999.
        orphan = category(QStringLiteral("Orphan"), 999);
        // Set before the first goods() call, because goods() writes pcs into each item.
        pcs = addRow(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
        const int greenTea = goods(QStringLiteral("Green tea"), tea);
        const int cola = goods(QStringLiteral("Cola"), drinks);
        const int hammer = goods(QStringLiteral("Hammer"), tools);
        const int lost = goods(QStringLiteral("Lost item"), orphan);
        batch(QStringLiteral("north tea"), north, greenTea, 5);
        batch(QStringLiteral("north hammer"), north, hammer, 0);
        batch(QStringLiteral("north orphan"), north, lost, 4);
        batch(QStringLiteral("south cola"), south, cola, -2);
        batch(QStringLiteral("east tea"), east, greenTea, 3);
        batch(QStringLiteral("east cola"), east, cola, 0);
        batch(QStringLiteral("wholesale hammer"), wholesaleShop, hammer, 1);
        // Anna is the default user; tests ask about Boris by passing his number.
        ctx().setActiveUser(anna);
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
    int category(const QString& name, int parent)
    {
        // Extends the parent's stored path: Food gives \Food, Drinks gives \Food\Drinks and Tea
        // gives \Food\Drinks\Tea. A parent of 0, or one not in paths, adds no prefix.
        const QString path = (parent && paths.contains(parent) ? paths.value(parent) : QString()) + QLatin1Char('\\') + name;
        const int k = addRow(QStringLiteral("kat"), QStringLiteral("kat_number"),
                             {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}, {QStringLiteral("ext_kat_name"), path}});
        paths.insert(k, path);
        return k;
    }
    int goods(const QString& name, int kat, QVariantMap more = {})
    {
        // insert replaces an existing key, so these three values win over the same names in more.
        more.insert(QStringLiteral("tovar_name"), name);
        more.insert(QStringLiteral("kat_number"), kat);
        more.insert(QStringLiteral("izmer_number"), pcs);
        return addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), more);
    }
    int batch(const QString& label, int point, int tovar, double kol, QVariantMap more = {})
    {
        more.insert(QStringLiteral("point_number"), point);
        more.insert(QStringLiteral("tovar_number"), tovar);
        more.insert(QStringLiteral("post_number"), supplier);
        more.insert(QStringLiteral("kol"), kol);
        const int n = addRow(QStringLiteral("reestr"), QStringLiteral("reestr_number"), more);
        // Labels must be unique: a repeated one would overwrite the earlier number, which
        // labelsOf() would then show as unknown.
        batches.insert(label, n);
        return n;
    }
    // The labels of batches by their numbers, sorted.
    QStringList labelsOf(const QList<int>& numbers) const
    {
        // A number without a label comes out marked, for example ?17, so a stray batch can be seen
        // in the failure text. Sorting makes the result independent of query order, and repeated
        // numbers stay repeated.
        QStringList out;
        for (const int n : numbers)
            out << batches.key(n, QStringLiteral("?%1").arg(n));
        std::sort(out.begin(), out.end());
        return out;
    }

    int anna = 0, boris = 0;
    int retail = 0, wholesale = 0;
    int north = 0, south = 0, east = 0, wholesaleShop = 0, supplier = 0;
    int food = 0, drinks = 0, tea = 0, tools = 0, orphan = 0, pcs = 0;
    QMap<int, QString> paths;
    QMap<QString, int> batches;
};

} // namespace orv::test
