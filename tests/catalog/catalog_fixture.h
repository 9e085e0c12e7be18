#pragma once
#include <QStringList>
#include <algorithm>

#include "common/goods/category_tree.h"
#include "db/recordset.h"
#include "support/posting_fixture.h"

namespace orv::test {

// A small catalogue: Drinks > Tea > Green three levels deep, a top-level "Drinks extra" whose
// path begins with Drinks' path, and Food; goods with an article, an apostrophe and a "%" in
// their names, two units of measure, and stock at two departments (black tea's batches sum to
// nothing). The logged-in user may edit the catalogue.
class CatalogTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("update \"user\" set tovar_sprav = 1 where user_number = ?"), {m_user});
        branch = department(QStringLiteral("Branch"));
        drinks = kat(QStringLiteral("Drinks"), 0);
        tea = kat(QStringLiteral("Tea"), drinks);
        green = kat(QStringLiteral("Green"), tea);
        extra = kat(QStringLiteral("Drinks extra"), 0);
        food = kat(QStringLiteral("Food"), 0);
        WriteExtKatName(ctx(), 0);
        kg = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("kg")}});
        pcs = insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QStringLiteral("pcs")}});
        greenTea = goods(QStringLiteral("Green tea"), {{"kat_number", green}, {"articul", "GT-1"}, {"izmer_number", kg}});
        blackTea = goods(QStringLiteral("Black tea"), {{"kat_number", tea}, {"izmer_number", kg}});
        obrien = goods(QStringLiteral("O'Brien juice"), {{"kat_number", drinks}});
        hundred = goods(QStringLiteral("100% juice"), {{"kat_number", drinks}});
        mix = goods(QStringLiteral("Drinks mix"), {{"kat_number", extra}});
        bread = goods(QStringLiteral("Bread"), {{"kat_number", food}, {"izmer_number", pcs}});
        batch(greenTea, 5, 10, 1);
        batch(greenTea, 7, 10, 1, {{"point_number", branch}});
        batch(blackTea, 3, 10, 1);
        batch(blackTea, -3, 10, 1);
        batch(bread, 2, 10, 1, {{"point_number", branch}});
    }

    int kat(const QString& name, int parent)
    {
        return insert(QStringLiteral("kat"), QStringLiteral("kat_number"), {{QStringLiteral("kat_name"), name}, {QStringLiteral("top_kat"), parent}});
    }
    QString path(int katNumber) { return scalar(QStringLiteral("select ext_kat_name from kat where kat_number = ?"), {katNumber}).toString(); }
    // The goods names of the rows, sorted.
    static QStringList namesOf(const Recordset& rows)
    {
        QStringList names;
        RecordsetPtr all = rows.clone();
        for (all->moveFirst(); !all->eof(); all->moveNext())
            names << all->value(QStringLiteral("tovar_name")).toString();
        std::sort(names.begin(), names.end());
        return names;
    }
    static QString katKey(int katNumber) { return QStringLiteral("k%1").arg(katNumber); }

    int branch = 0;
    int drinks = 0, tea = 0, green = 0, extra = 0, food = 0;
    int kg = 0, pcs = 0;
    int greenTea = 0, blackTea = 0, obrien = 0, hundred = 0, mix = 0, bread = 0;
};

} // namespace orv::test
