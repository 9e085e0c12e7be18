/*
 * Calls ReportFunctions, the object that report scripts use, directly from C++ and also through a
 * QJSEngine where it is the global VBCode. The tests seed rows with addRow or set parameters, then
 * compare what the functions give back over the same ctx(). The script calls check what direct
 * calls cannot: that methods are found by name and that a failure arrives as an exception the
 * script can catch. Where a script tries to write, the rows are counted afterwards, because the
 * exception alone does not prove that the data stayed as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJSEngine>
#include <QMetaMethod>

#include "reports/report_functions.h"
#include "session/global_params.h"
#include "support/main_schema_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

class ReportScriptObject : public MainSchemaTest {};

TEST_P(ReportScriptObject, RequisitesComeFromTheDepartmentOrTheFirm)
{
    ReportFunctions f(ctx());
    // Without any parameter row or department: the defaults.
    EXPECT_EQ(f.my_mfo(0), QStringLiteral("000000"));
    // No department 77 has been added, so this asks for the default, a run of twenty underscores.
    EXPECT_EQ(f.my_bank_name(77), QString(20, QLatin1Char('_')));
    EXPECT_EQ(f.name_my_firm(0), QString());

    // The same f has just answered 000000 for the MFO and must answer 300001 below, so parameters
    // have to be read at each call and not kept from an earlier one.
    SetORVParam(ctx(), QStringLiteral("MFO"), ParamText, QStringLiteral("300001"));
    SetORVParam(ctx(), QStringLiteral("name_firm"), ParamText, QStringLiteral("Firm Ltd"));
    // A parameter that exists but is empty differs from one that is missing: my_okpo must return
    // the empty text and not a default.
    SetORVParam(ctx(), QStringLiteral("OKPO"), ParamText, QString());
    // Here the bank switch is Null and both firm names are empty text. An empty name_firm falls
    // back to name_point, while an empty name_firm_fiscal is returned as it is; only a Null there
    // brings name_point, which the second department shows.
    const int own = addRow(QStringLiteral("point"), QStringLiteral("point_number"),
                           {{QStringLiteral("name_point"), QStringLiteral("Shop 1")}, {QStringLiteral("bank_from_param"), QVariant()},
                            {QStringLiteral("mfo"), QVariant()}, {QStringLiteral("name_firm"), QStringLiteral("")},
                            {QStringLiteral("name_firm_fiscal"), QStringLiteral("")}, {QStringLiteral("address"), QStringLiteral("Main St 1")}});
    // The department's own mfo of 999 is there to be passed over: with bank_from_param set the
    // answer must be 300001.
    const int firmWide = addRow(QStringLiteral("point"), QStringLiteral("point_number"),
                                {{QStringLiteral("name_point"), QStringLiteral("Shop 2")}, {QStringLiteral("bank_from_param"), 1},
                                 {QStringLiteral("name_firm_from_param"), 1}, {QStringLiteral("name_firm_from_param_fiscal"), 0},
                                 {QStringLiteral("name_firm_fiscal"), QVariant()}, {QStringLiteral("mfo"), QStringLiteral("999")}});
    // The functions are called while this array is being filled, so it must stand after the rows
    // and parameters above. QString compares null and empty as equal, so an expected QString()
    // accepts either.
    const struct {
        const char* name;
        QString got;
        QString expected;
    } cases[] = {
        {"bank, no such department: the firm's", f.my_mfo(-5), QStringLiteral("300001")},
        {"bank, switch Null: the department's empty value", f.my_mfo(own), QString()},
        {"bank, switch set: the firm's", f.my_mfo(firmWide), QStringLiteral("300001")},
        {"an empty parameter is not the default", f.my_okpo(firmWide), QString()},
        {"firm name, department's empty: its name", f.name_my_firm(own), QStringLiteral("Shop 1")},
        {"firm name from the firm", f.name_my_firm(firmWide), QStringLiteral("Firm Ltd")},
        {"fiscal name empty stays empty", f.name_my_firm_fiscal(own), QString()},
        {"fiscal name Null: the department's name", f.name_my_firm_fiscal(firmWide), QStringLiteral("Shop 2")},
        {"firm, point 0: the firm's", f.my_address(0), QString()},
        {"firm, the department's", f.my_address(own), QStringLiteral("Main St 1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // Falling back to a default or to the firm's value is a normal outcome and must not show the
    // user a message.
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(ReportScriptObject, AmountsWithCurrencyAndScriptsCallByName)
{
    ReportFunctions f(ctx());
    SetORVParam(ctx(), QStringLiteral("money_name"), ParamText, QStringLiteral("UAH"));
    SetORVParam(ctx(), QStringLiteral("cent_name"), ParamText, QStringLiteral("kop."));
    // The words end with a space of their own and the currency name is put after another, hence
    // the two spaces. The cents are always two digits, so .05 gives 05.
    EXPECT_EQ(f.TranslateNumberEngExt(115.05, false), QStringLiteral("One Hundred Fifteen  UAH 05 kop."));
    // A whole part of zero gives no words at all, and the text starts with the space before the
    // currency.
    EXPECT_EQ(f.TranslateNumberRusExt(0.05, false), QStringLiteral(" UAH 05 kop."));
    // A number too large to be put into words returns empty text and shows one message, which the
    // next line counts.
    EXPECT_EQ(f.translateNumberEng(1e12), QString());
    ASSERT_EQ(ui().messages.size(), 1);

    // Scripts know the methods by name and by their place in the list.
    // (A method with an optional argument is listed once more without it.)
    const QMetaObject& meta = *f.metaObject();
    QStringList names;
    // Starting at methodOffset() leaves out what QObject itself declares, such as deleteLater, so
    // only the methods of ReportFunctions are counted.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (const QString name = QString::fromLatin1(meta.method(i).name()); !names.contains(name))
            names << name;
    // Adding or removing a method name changes this count, and moving one can shift the places
    // checked below. It is an ASSERT because at(36) needs a list at least that long.
    ASSERT_EQ(names.size(), 83);
    EXPECT_EQ(names.first(), QStringLiteral("translateNumberEng"));
    EXPECT_EQ(names.at(36), QStringLiteral("GetBarCode"));
    EXPECT_EQ(names.last(), QStringLiteral("GetOwnCode"));

    QJSEngine engine;
    // f lives on the stack and has no parent, so newQObject would otherwise give it to the script
    // engine, whose garbage collector could delete it. The ownership must be set before the object
    // is wrapped.
    QJSEngine::setObjectOwnership(&f, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("VBCode"), engine.newQObject(&f));
    // The space before the bar in the expected text is the one that ends the number's words; no
    // MFO parameter is set in this test, so the second half is the default.
    const QJSValue result = engine.evaluate(QStringLiteral("VBCode.translateNumberRus(22000) + '|' + VBCode.my_mfo(0)"));
    ASSERT_FALSE(result.isError()) << result.toString().toStdString();
    EXPECT_EQ(result.toString(), QStringLiteral("Двадцать две тысячи |000000"));
}

TEST_P(ReportScriptObject, BarcodesDiscountNamesAndAFailureThatReachesTheScript)
{
    const int tovar = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    // Four codes of one item: of these the one starting with 25 must come back as the weight code
    // and the one starting with 26 as the own code. The empty one must not appear in the list.
    for (const char* code : {"4820000000017", "2500001000004", "", "2600002000001"})
        addRow(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), tovar}, {QStringLiteral("tovar_bar_code"), QLatin1String(code)}});
    ReportFunctions f(ctx());
    // Type 0 shows the stored fraction as a percentage, 0.07 as 7%; type 4 takes its name from the
    // price lists, and type 9, which has no name, gives empty text.
    const struct {
        int type;
        double percent;
        QString name;
    } discounts[] = {{0, 0.07, QStringLiteral("Fixed Discount 7%")}, {1, 0, QStringLiteral("Variable Discount")},
                     {4, 0, GetPriceListNames(ctx()).value(2)}, {9, 0, QString()}};
    for (const auto& d : discounts) {
        const int client = addRow(QStringLiteral("point"), QStringLiteral("point_number"),
                                  {{QStringLiteral("discount_type"), d.type}, {QStringLiteral("discount_card_percent"), d.percent}});
        EXPECT_EQ(f.GetDiscountName(client), d.name) << d.type;
    }
    // value(2) gives empty text when there is no such entry, and then the type 4 case above could
    // pass by comparing two empty names.
    EXPECT_FALSE(GetPriceListNames(ctx()).value(2).isEmpty());
    QStringList all = f.GetBarCodeList(tovar, QStringLiteral(",")).split(QLatin1Char(','));
    // The order of the codes is not part of what is checked. An empty code in the list would add a
    // fourth element and fail the comparison.
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("2500001000004"), QStringLiteral("2600002000001"), QStringLiteral("4820000000017")}));
    EXPECT_EQ(f.GetWeightCode(tovar), QStringLiteral("2500001000004"));
    EXPECT_EQ(f.GetOwnCode(tovar), QStringLiteral("2600002000001"));
    EXPECT_EQ(f.GetOwnCode(tovar + 1), QString());

    QJSEngine engine;
    QJSEngine::setObjectOwnership(&f, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("VBCode"), engine.newQObject(&f));
    // Dropping the table makes the next query fail, so this must come after the other barcode
    // checks.
    db().execute(QStringLiteral("drop table tovar_code"));
    // evaluate() returns the value of the last expression run, so the result tells which branch
    // was taken. The C++ error has to become a script exception for the catch to see it.
    const QJSValue result = engine.evaluate(QStringLiteral("try { VBCode.GetBarCode(1); 'returned' } catch (e) { 'caught' }"));
    EXPECT_EQ(result.toString(), QStringLiteral("caught"));
}

TEST_P(ReportScriptObject, VatOfADocumentAndQueriesThatOnlyRead)
{
    const int payer = addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Shop")}, {QStringLiteral("nds_payer"), 1}});
    const int taxed = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tovar_name"), QStringLiteral("Tea")}});
    const int free = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                            {{QStringLiteral("tovar_name"), QStringLiteral("Bread")}, {QStringLiteral("fiscal_group_number"), 1}});
    const int doc = addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"), {{QStringLiteral("point1_number"), payer}});
    // Adds one line to doc: quantity, retail price with VAT included, and whether the line is
    // tare.
    auto line = [&](int tovar, double kol, double price, int tara) {
        addRow(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), tovar}, {QStringLiteral("kol"), kol},
                {QStringLiteral("cena_rozn"), price}, {QStringLiteral("tara"), tara}});
    };
    line(taxed, 2, 12, 0);   // 2 a unit of VAT at the 20 % of group 0
    line(taxed, 1, 5, 1);    // tare carries none
    line(free, 3, 7, 0);     // group 1 has no rate
    ReportFunctions f(ctx());
    // At 20 % the tax within a price of 12 is 12 * 20 / 120 = 2, and two units make 4; the other
    // two lines add nothing.
    EXPECT_DOUBLE_EQ(f.SummaNDS(doc, false), 4);
    EXPECT_DOUBLE_EQ(f.SummaNDS(doc, false, 1), 0);
    // 10 / 1.2 is 8.3333..., rounded to 8.33 while RoundPricesWithoutVAT has not been set. Once it
    // is false the same object must return the unrounded price.
    EXPECT_DOUBLE_EQ(f.PriceWithoutNDS(10, payer, taxed, false), 8.33);
    SetORVParam(ctx(), QStringLiteral("RoundPricesWithoutVAT"), ParamBool, false);
    EXPECT_NEAR(f.PriceWithoutNDS(10, payer, taxed, false), 8.333333, 1e-6);

    // Each row arrives as a map from column name to value, which is how a script reads it.
    const QVariantList rows = f.OpenDbsRecordset(QStringLiteral("select tovar_name from tovar order by tovar_name"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("tovar_name")), QStringLiteral("Bread"));
    QJSEngine engine;
    QJSEngine::setObjectOwnership(&f, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("VBCode"), engine.newQObject(&f));
    // The second text begins with a select, so looking at the first word is not enough to refuse
    // it. The texts are put between double quotes in the script and so may contain only single
    // ones.
    for (const char* sql : {"delete from tovar", "select 1; delete from tovar", "update tovar set tovar_name='x'"}) {
        const QJSValue r = engine.evaluate(QStringLiteral("try { VBCode.OpenDbsRecordset(\"%1\"); 'ran' } catch (e) { 'refused' }").arg(QLatin1String(sql)));
        EXPECT_EQ(r.toString(), QStringLiteral("refused")) << sql;
    }
    // Counting the names that are not 'x' covers both kinds of change: a delete or the update
    // would each bring the count below 2.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from tovar where tovar_name <> 'x'")).toInt(), 2);
}

TEST_P(ReportScriptObject, PicturesOfTheLogoAndOfGoods)
{
    const QString png = QDir(tempPath()).filePath(QStringLiteral("logo.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const int withFile = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tov_picture"), png}});
    // A path of one space counts as no picture and must give empty data, not an error.
    const int without = addRow(QStringLiteral("tovar"), QStringLiteral("tovar_number"), {{QStringLiteral("tov_picture"), QStringLiteral(" ")}});
    ReportFunctions f(ctx());
    EXPECT_TRUE(f.RptGetLogotype().isEmpty());
    SetLocalParam(ctx(), QStringLiteral("LogoTypePath"), png);
    EXPECT_TRUE(f.RptGetLogotype().isEmpty()) << "shown only while LogoTypeOn is true";
    SetLocalParam(ctx(), QStringLiteral("LogoTypeOn"), true);
    // Decoding the bytes checks that they are an image Qt can read, without fixing the format they
    // are sent in.
    EXPECT_FALSE(QImage::fromData(f.RptGetLogotype()).isNull());
    EXPECT_FALSE(QImage::fromData(f.RptGetTovarPicture(withFile)).isNull());
    EXPECT_TRUE(f.RptGetTovarPicture(without).isEmpty());

    QJSEngine engine;
    QJSEngine::setObjectOwnership(&f, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("VBCode"), engine.newQObject(&f));
    // Asking for a file that does not exist raises an exception in the script, unlike an item with
    // a blank path, which gives empty data.
    const QJSValue r = engine.evaluate(QStringLiteral("try { VBCode.RptLoadPicture('/no/such/file.png'); 'loaded' } catch (e) { 'refused' }"));
    EXPECT_EQ(r.toString(), QStringLiteral("refused"));
}

// A script asks for one agent's share of a client's balance by a condition of its own; the
// condition runs as the script's other SQL does, on the read-only connection, one statement.
TEST_P(ReportScriptObject, TheBalanceOnADateTakesTheScriptsConditionOnTheAgent)
{
    const int store = addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Store")}});
    const int client = addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Client")}, {QStringLiteral("post"), 1}});
    const int smith = addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Smith")}});
    const int jones = addRow(QStringLiteral("point"), QStringLiteral("point_number"), {{QStringLiteral("name_point"), QStringLiteral("Jones")}});
    const QDateTime day(QDate(2026, 3, 5), QTime(10, 0));
    // Adds a sale from the store to the client. The second currency's sum is a tenth of the first,
    // so a result in the wrong currency cannot pass for the right one.
    const auto sale = [&](int agent, double sum, int approved) {
        addRow(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
               {{QStringLiteral("nakl_type"), 0}, {QStringLiteral("point1_number"), store}, {QStringLiteral("point2_number"), client},
                {QStringLiteral("agent_number"), agent}, {QStringLiteral("utv"), approved}, {QStringLiteral("rash_prih"), 0},
                {QStringLiteral("date_utv"), day}, {QStringLiteral("sum_vzr"), sum}, {QStringLiteral("sum_vzr_dol"), sum / 10}});
    };
    sale(smith, 30, 1);
    sale(jones, 12.5, 1);
    sale(smith, 100, 0);   // not approved: not in the balance
    ReportFunctions f(ctx());
    struct Case {
        const char* what;
        QString condition;
        int rDol;
        double balance;
    };
    // Sales count against the client: 30 + 12.5 gives -42.5, and Jones's 12.5 in the second
    // currency gives -1.25. The conditions name nakl, point for the department and point_2 for the
    // agent, so the query behind the function must keep these aliases.
    const Case cases[] = {
        {"no condition: the whole balance", QString(), 0, -42.5},
        {"one agent by name", QStringLiteral("point_2.name_point='Smith'"), 0, -30},
        {"the other agent, second currency", QStringLiteral("point_2.name_point = 'Jones'"), 1, -1.25},
        {"by number, with the department's name", QStringLiteral("nakl.agent_number=%1 and point.name_point='Store'").arg(jones), 0, -12.5},
        {"an agent with nothing", QStringLiteral("point_2.name_point='Nobody'"), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(f.ReportCliSaldoCalcOnDate(client, day, c.rDol, c.condition), c.balance) << c.what;

    // From a script, with the argument and without; a condition that would write is refused
    // and writes nothing.
    QJSEngine engine;
    QJSEngine::setObjectOwnership(&f, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("VBCode"), engine.newQObject(&f));
    engine.globalObject().setProperty(QStringLiteral("client"), client);
    // Handing the date over as a value spares the script from parsing it out of text; the engine
    // turns it into a script date and back for the call.
    engine.globalObject().setProperty(QStringLiteral("day"), engine.toScriptValue(day));
    const QJSValue both = engine.evaluate(
        QStringLiteral("VBCode.ReportCliSaldoCalcOnDate(client, day, 0, \"point_2.name_point='Smith'\") + '|' + VBCode.ReportCliSaldoCalcOnDate(client, day, 0)"));
    ASSERT_FALSE(both.isError()) << both.toString().toStdString();
    EXPECT_EQ(both.toString(), QStringLiteral("-30|-42.5"));
    // The brackets in this condition balance even when it is placed inside a pair, so it would
    // read as three statements. It must be refused as a whole and not cut down to its first part.
    const QJSValue refused = engine.evaluate(
        QStringLiteral("try { VBCode.ReportCliSaldoCalcOnDate(client, day, 0, '1=1); delete from nakl; select (1'); 'ran' } catch (e) { 'refused' }"));
    EXPECT_EQ(refused.toString(), QStringLiteral("refused"));
    // All three sales must still be there, the one not approved included.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nakl")).toInt(), 3);
}

ORV_ON_BOTH_ENGINES(ReportScriptObject);

} // namespace
} // namespace orv::test
