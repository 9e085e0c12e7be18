#include "maintenance/conversion.h"
#include "support/raises.h"
#include "maintenance/maintenance_fixture.h"

namespace orv::test {
namespace {

using G = ConvertGroup;

QString flags(const ConvertChoice& c)
{
    QString out;
    for (int i = 0; i < ConvertGroupCount; ++i)
        out += QString(c.checked[i] ? QLatin1Char('x') : QLatin1Char('-')) + (c.enabled[i] ? QLatin1Char(' ') : QLatin1Char('#'));
    return out;
}

// Each case: the clicks in order (a click toggles the box and runs the rule), then per group
// in the order goods, contractors, users, other, documents: x ticked or - not, # not offered.
TEST(ConversionOptions, TheRuleAfterEachClick)
{
    struct Case {
        QList<G> clicks;
        QString expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("x x x x x ")},
        {{G::ContractorsDepartments}, QStringLiteral("x - -#x -#")},
        {{G::GoodsItems}, QStringLiteral("- x x x -#")},
        {{G::Users}, QStringLiteral("x x - x -#")},
        {{G::Documents}, QStringLiteral("x x x x - ")},
        // Ticking the contractors again offers users again, unticked; documents wait for users.
        {{G::ContractorsDepartments, G::ContractorsDepartments}, QStringLiteral("x x - x -#")},
        {{G::ContractorsDepartments, G::ContractorsDepartments, G::Users}, QStringLiteral("x x x x - ")},
        {{G::OtherDictionaries, G::OtherDictionaries, G::Documents}, QStringLiteral("x x x x x ")},
    };
    for (const Case& c : cases) {
        ConvertChoice choice;
        for (G g : c.clicks) {
            choice.checked[int(g)] = !choice.checked[int(g)];
            applyOptionRule(choice);
        }
        EXPECT_EQ(flags(choice), c.expected) << c.clicks.size() << " clicks";
    }
}

QStringList tables(const QList<TableCopyStep>& steps)
{
    QStringList out;
    for (const TableCopyStep& s : steps)
        out << s.table;
    return out;
}

TEST(ConversionOptions, TheTablesOfEachChoiceInTheirOrder)
{
    const QStringList all = QStringLiteral("izmer kat tovar tovar_code recipe recipe_list orv_par articl account_plan account acc_trans_chema "
                                           "acc_trans_jrn car route cli_group point delive_point discount_rules point_agent user user_rights "
                                           "kat_agent route_point route_agent nakl list reestr order_ext nakl_prop nakl_prop_template "
                                           "nakl_prop_template_list route_list route_nakl_list jrn jrn_opl jrn_rezerv")
                                .split(QLatin1Char(' '));
    EXPECT_EQ(tables(conversionSteps(ConvertChoice{})), all);

    ConvertChoice noContractors;
    noContractors.checked[int(G::ContractorsDepartments)] = false;
    applyOptionRule(noContractors);
    EXPECT_EQ(tables(conversionSteps(noContractors)),
              QStringLiteral("izmer kat tovar tovar_code recipe recipe_list orv_par articl account_plan account acc_trans_chema acc_trans_jrn car route")
                  .split(QLatin1Char(' ')));

    // The plain dictionaries and the planning rows are merged by key; every other table keeps its keys.
    for (const TableCopyStep& s : conversionSteps(ConvertChoice{})) {
        const bool merged = s.table == QLatin1String("orv_par") || s.table == QLatin1String("order_ext") || s.table == QLatin1String("nakl_prop_template_list");
        EXPECT_EQ(s.mode == CopyMode::InsertOrUpdate, merged) << s.table.toStdString();
        EXPECT_EQ(s.keepIdentity, !merged) << s.table.toStdString();
    }
}

class ConversionTest : public MainMaintenanceTest {
protected:
    void fillSource()
    {
        put(QStringLiteral("izmer"), {QStringLiteral("izmer_number"), QStringLiteral("izmer_name")}, {3, QStringLiteral("kg")});
        put(QStringLiteral("point"), {QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("post")}, {4, QStringLiteral("Shop"), 0});
        put(QStringLiteral("point"), {QStringLiteral("point_number"), QStringLiteral("name_point"), QStringLiteral("post")}, {9, QStringLiteral("O'Hara"), 1});
        put(QStringLiteral("discount_rules"), {QStringLiteral("discount_rules_number"), QStringLiteral("point_number")}, {1, 9});
        put(QStringLiteral("discount_rules"), {QStringLiteral("discount_rules_number"), QStringLiteral("point_number")}, {2, QVariant()});
        put(QStringLiteral("user"), {QStringLiteral("user_number"), QStringLiteral("user_name")}, {7, QStringLiteral("anna")});
        put(QStringLiteral("nakl"), {QStringLiteral("nakl_number"), QStringLiteral("nakl_type"), QStringLiteral("point1_number"), QStringLiteral("point2_number")},
            {12, 1, 4, 9});
        put(QStringLiteral("jrn_opl"), {QStringLiteral("jrn_opl_number"), QStringLiteral("nakl1_number"), QStringLiteral("nakl2_number"), QStringLiteral("sum_opl")},
            {5, 12, 12, 1.5});
    }
    int targetCount(const QString& table) { return target().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + sqlIdentifier(table)).toInt(); }
};

TEST_P(ConversionTest, TheDefaultRunCopiesEveryTableAndOnlyReadsTheSource)
{
    fillSource();
    const QStringList refused = runConversion(ctx(), target(), conversionSteps(ConvertChoice{}));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT point_number, name_point FROM point ORDER BY 1")),
              (QList<QVariantList>{{4, QStringLiteral("Shop")}, {9, QStringLiteral("O'Hara")}}));
    EXPECT_EQ(targetCount(QStringLiteral("izmer")), 1);
    EXPECT_EQ(targetCount(QStringLiteral("user")), 1);
    EXPECT_EQ(targetCount(QStringLiteral("nakl")), 1);
    EXPECT_EQ(targetCount(QStringLiteral("jrn_opl")), 1);
    // The rule without a client stays in the main database and is not copied.
    EXPECT_EQ(rows(target(), QStringLiteral("SELECT discount_rules_number FROM discount_rules")), (QList<QVariantList>{{1}}));
    EXPECT_EQ(source().scalar(QStringLiteral("SELECT COUNT(*) FROM discount_rules")).toInt(), 2);
    EXPECT_FALSE(ui().progressVisible);
}

TEST_P(ConversionTest, AFailureMidwayLeavesTheTargetAsItWasAndASecondRunSucceeds)
{
    fillSource();
    // The new database already holds a document of the same number: the documents are refused.
    target().execute(QStringLiteral("INSERT INTO nakl (nakl_number, nakl_type) OVERRIDING SYSTEM VALUE VALUES (12, 5)"));
    EXPECT_TRUE(raisesIn(QStringLiteral("RowInsert"), [&] { runConversion(ctx(), target(), conversionSteps(ConvertChoice{})); }));
    for (const char* t : {"izmer", "point", "user", "jrn_opl"})
        EXPECT_EQ(targetCount(QLatin1String(t)), 0) << t;
    EXPECT_EQ(targetCount(QStringLiteral("nakl")), 1);

    target().execute(QStringLiteral("DELETE FROM nakl"));
    EXPECT_NO_THROW(runConversion(ctx(), target(), conversionSteps(ConvertChoice{})));
    EXPECT_EQ(targetCount(QStringLiteral("nakl")), 1);
    EXPECT_EQ(targetCount(QStringLiteral("point")), 2);
}

ORV_ON_BOTH_ENGINES(ConversionTest);

} // namespace
} // namespace orv::test
