#include "common/goods/goods_lookups.h"
#include "workstation/local_params.h"
#include "db/value.h"
#include "support/lookup_fixture.h"

#include <QObject>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

using namespace orv;
using namespace orv::test;

namespace {

class GoodsLookupsTest : public LookupTest {
protected:
    int tovar(const QVariantMap& values) { return add(QStringLiteral("tovar"), QStringLiteral("tovar_number"), values); }
};

TEST_P(GoodsLookupsTest, GettersGiveTheColumnOrTheirDefaultForAMissingRowOrNull)
{
    const int full = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Juice")}, {QStringLiteral("articul"), QStringLiteral("J-1")},
                            {QStringLiteral("kol_in_pak"), 6.0}, {QStringLiteral("objem"), 1.5}, {QStringLiteral("ves"), 1.6},
                            {QStringLiteral("tara"), 1}, {QStringLiteral("serial_number_check"), 1}});
    const int nulls = tovar({{QStringLiteral("tovar_name"), nullValue()}, {QStringLiteral("kol_in_pak"), nullValue()},
                             {QStringLiteral("objem"), nullValue()}, {QStringLiteral("tara"), nullValue()}});
    const int code = add(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
                         {{QStringLiteral("tovar_number"), full}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4820000000017")}});
    const int kat = add(QStringLiteral("kat"), QStringLiteral("kat_number"),
                        {{QStringLiteral("kat_name"), QStringLiteral("Drinks")}, {QStringLiteral("ext_kat_name"), QStringLiteral("\\Drinks")}});
    const int line = add(QStringLiteral("list"), QStringLiteral("list_number"), {{QStringLiteral("serial_number"), QStringLiteral("SN1")}});
    const int article = add(QStringLiteral("articl"), QStringLiteral("articl_number"),
                            {{QStringLiteral("articl_name"), QStringLiteral("Rent")}, {QStringLiteral("act_pass"), 1}});
    const int none = 99999;

    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), full), 6);
    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), nulls), 1);
    EXPECT_DOUBLE_EQ(GetKolInPak(ctx(), none), 1);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), full), 1.5);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), nulls), 0);
    EXPECT_DOUBLE_EQ(GetTovarVolume(ctx(), none), 0);
    EXPECT_DOUBLE_EQ(GetTovarweight(ctx(), full), 1.6);
    EXPECT_DOUBLE_EQ(GetTovarweight(ctx(), none), 0);
    EXPECT_EQ(GetTovarName(ctx(), full), QStringLiteral("Juice"));
    EXPECT_EQ(GetTovarName(ctx(), nulls), QString());
    EXPECT_EQ(GetTovarName(ctx(), none), QString());
    EXPECT_EQ(GetTovarArticul(ctx(), full), QStringLiteral("J-1"));
    EXPECT_TRUE(GetTovarTara(ctx(), full));
    EXPECT_FALSE(GetTovarTara(ctx(), nulls));
    EXPECT_TRUE(GetCheckSerial(ctx(), full));
    EXPECT_FALSE(GetCheckSerial(ctx(), none));
    EXPECT_EQ(GetTovarBarCode(ctx(), code), QStringLiteral("4820000000017"));
    EXPECT_EQ(GetTovarBarCode(ctx(), none), QString());
    EXPECT_EQ(GetKatName(ctx(), kat), QStringLiteral("Drinks"));
    EXPECT_EQ(GetExtKatName(ctx(), kat), QStringLiteral("\\Drinks"));
    EXPECT_EQ(GetExtKatName(ctx(), none), QString());
    EXPECT_EQ(GetSerialNumber(ctx(), line), QStringLiteral("SN1"));
    EXPECT_EQ(GetArticlName(ctx(), article), QStringLiteral("Rent"));
    EXPECT_TRUE(GetArticlActPass(ctx(), article));
    EXPECT_FALSE(GetArticlActPass(ctx(), none));
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(reportText().isEmpty());
}

TEST_P(GoodsLookupsTest, FindersMatchNamesAndArticlesHoldingQuotesAsWritten)
{
    const int first = tovar({{QStringLiteral("tovar_name"), QStringLiteral("O'Neil's tea")}, {QStringLiteral("articul"), QStringLiteral("A'1")}});
    tovar({{QStringLiteral("tovar_name"), QStringLiteral("O'Neil's tea")}, {QStringLiteral("articul"), QStringLiteral("A'2")}});
    const int plain = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Tea")}, {QStringLiteral("articul"), QStringLiteral("T")}});

    const QString name = QStringLiteral("o'neil's TEA");
    EXPECT_EQ(GetTovarNumber(ctx(), name), first);
    EXPECT_EQ(name, QStringLiteral("o'neil's TEA"));
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("Tea")), plain);
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("Te")), 0);
    EXPECT_EQ(GetTovarNumber(ctx(), QStringLiteral("x' or '1'='1")), 0);
    EXPECT_EQ(GetTovarNumberByArticul(ctx(), QStringLiteral("A'1")), first);
    EXPECT_EQ(GetTovarNumberByArticul(ctx(), QStringLiteral("none")), 0);
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(GoodsLookupsTest, TheBatchOfANamedItemIsTheOneHoldingMostStock)
{
    const int item = tovar({{QStringLiteral("tovar_name"), QStringLiteral("Milk")}});
    auto batch = [&](int point, double kol) {
        return add(QStringLiteral("reestr"), QStringLiteral("reestr_number"),
                   {{QStringLiteral("tovar_number"), item}, {QStringLiteral("point_number"), point}, {QStringLiteral("kol"), kol}});
    };
    batch(1, 5);
    const int most = batch(1, 12);
    batch(1, 7);
    batch(2, 50);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Milk"), 1), most);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Milk"), 3), 0);
    EXPECT_EQ(GetReestrOfName(ctx(), QStringLiteral("Bread"), 1), 0);
}

TEST_P(GoodsLookupsTest, FirmNameAndViewPeriodHaveDefaults)
{
    EXPECT_EQ(NameFirm(ctx()), QStringLiteral("My Firm"));
    param(QStringLiteral("name_firm"), 0, QStringLiteral("Acme"));
    EXPECT_EQ(NameFirm(ctx()), QStringLiteral("Acme"));

    EXPECT_EQ(DateViewPeriod(ctx()), 2000);
    struct Case {
        QVariant stored;
        int days;
    };
    const Case cases[] = {{30, 30}, {30.5, 30}, {31.5, 32}, {30.6, 31}};
    for (const Case& c : cases) {
        SetLocalParam(ctx(), QStringLiteral("view_period"), c.stored);
        EXPECT_EQ(DateViewPeriod(ctx()), c.days) << c.stored.toString().toStdString();
    }
    EXPECT_TRUE(ui().messages.isEmpty());
    SetLocalParam(ctx(), QStringLiteral("view_period"), QStringLiteral("long"));
    EXPECT_EQ(DateViewPeriod(ctx()), 0);
    EXPECT_TRUE(reported(QStringLiteral("DateViewPeriod")));
}

ORV_ON_BOTH_ENGINES(GoodsLookupsTest);

// A workstation with its local databases and no main database.
class NoDatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestWorkstation ws{dir.path() + QStringLiteral("/ws"), QString()};
    ScriptedUiHost& ui = ws.ui;
    Context& ctx = *ws.ctx;
};

TEST_F(NoDatabaseTest, RoundingIsHalfAwayFromZeroAtTheScale)
{
    struct Case {
        double value;
        int scale;
        double expected;
    };
    const Case cases[] = {
        {2.5, 1, 3},
        {-2.5, 1, -3},
        {2.4999, 1, 2},
        {0.125, 4, 0.25},
        {0.1 + 0.2, 1000000000, 0.3},
        {0.3 - 0.1 - 0.2, 1000000000, 0},
        {-0.0000000006, 1000000000, -0.000000001},
        {1234.5678, 1000, 1234.568},
        {0, 1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(corr_op(ctx, c.value, c.scale), c.expected) << c.value << " at " << c.scale;
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(NoDatabaseTest, ANonPositiveScaleShowsMessage782AndGivesZero)
{
    for (int scale : {0, -1}) {
        ui.clear();
        EXPECT_EQ(corr_op(ctx, 2.5, scale), 0);
        EXPECT_EQ(ui.numbers(), QList<int>{782});
    }
}

TEST_F(NoDatabaseTest, AValueTooLargeToScaleIsReportedAndGivesZero)
{
    EXPECT_EQ(corr_op(ctx, std::numeric_limits<double>::max(), 1000000000), 0);
    QFile f(ctx.paths().dataFile(QStringLiteral("report.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("CurrentFunction=corr_op")));
}

TEST(SmartLike, WrapsATextWithoutAsteriskInAsterisks)
{
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("abc"), QStringLiteral("*abc*")},
        {QStringLiteral("a*c"), QStringLiteral("a*c")},
        {QStringLiteral("abc*"), QStringLiteral("abc*")},
        {QString(), QStringLiteral("**")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(smart_like(c.first), c.second) << c.first.toStdString();
}

// A host that knows one loaded window.
class OneWindowHost : public ScriptedUiHost {
public:
    const QObject* loaded = nullptr;
    bool isWindowLoaded(const QObject* window) const override { return window == loaded; }
};

TEST(FormIsLoad, AsksTheHostWhetherThatWindowObjectIsLoaded)
{
    QTemporaryDir dir;
    OneWindowHost host;
    Context ctx(host, Paths(PathRoots{dir.path(), dir.path(), dir.path()}));
    QObject open;
    QObject other;
    host.loaded = &open;
    EXPECT_TRUE(FormIsLoad(ctx, &open));
    EXPECT_FALSE(FormIsLoad(ctx, &other));
    EXPECT_FALSE(FormIsLoad(ctx, nullptr));

    ScriptedUiHost plain;
    Context none(plain, Paths(PathRoots{dir.path(), dir.path(), dir.path()}));
    EXPECT_FALSE(FormIsLoad(none, &open));
}

} // namespace
