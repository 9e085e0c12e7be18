#include <QDate>
#include <cmath>
#include <functional>

#include "documents/documents_fixture.h"
#include "documents/injected_failure.h"
#include "exchange/codec/md5.h"
#include "lang/message_ids.h"
#include "news/news_settings.h"
#include "session/global_params.h"
#include "session/secret_params.h"
#include "settings/setting_values.h"
#include "settings/settings_model.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/news_program.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;
using namespace orv::settings;

namespace {

// The settings window as Apply sees it: every call written down.
struct WindowLog final : ApplyingWindow {
    void stopServerCycle() override { calls << QStringLiteral("stop cycle"); }
    void relayout() override { calls << QStringLiteral("relayout"); }
    void revaluationRunning(bool running) override { calls << (running ? QStringLiteral("revaluing") : QStringLiteral("revalued")); }
    QStringList calls;
};

// A logged-in administrator on a database with two units of measure, two languages in the
// workstation's list and one partner; no global or workstation key stored yet.
class SettingsModelTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_cashier = m_user;
        m_user = user(QStringLiteral("admin"), {{QStringLiteral("admin"), 1}});
        ctx().setActiveUser(m_user);
        for (const char* unit : {"pcs", "kg"})
            insert(QStringLiteral("izmer"), QStringLiteral("izmer_number"), {{QStringLiteral("izmer_name"), QLatin1String(unit)}});
        Connection& lp = ctx().local(LocalDatabase::Lp);
        lp.execute(QStringLiteral("delete from lang"));
        lp.execute(QStringLiteral("insert into lang (lang_number, lang_name) values (0, 'Русский'), (1, 'English')"));
        m_globalBefore = allGlobalRows();
        m_localBefore = allLocalRows();
        // The news program's settings of this run only.
        ASSERT_TRUE(m_newsStore.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_newsStore.path());
    }
    // The stored rows of both stores, as "name=value" texts.
    // The rows of both stores that the test added or changed, as "name=value" texts.
    QStringList globalRows() { return added(allGlobalRows(), m_globalBefore); }
    QStringList localRows() { return added(allLocalRows(), m_localBefore); }
    static QStringList added(QStringList now, const QStringList& before)
    {
        for (const QString& row : before)
            now.removeOne(row);
        return now;
    }
    // A global key shows the column of its type.
    QStringList allGlobalRows()
    {
        QStringList out;
        Recordset rs;
        rs.open(db(), QStringLiteral("select param_name, param_type, text_value, bool_value, long_value, double_value from orv_par"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('=') + valueText(rs.value(2 + rs.value(1).toInt()));
        out.sort();
        return out;
    }
    QStringList allLocalRows()
    {
        QStringList out;
        Recordset rs;
        rs.open(ctx().local(LocalDatabase::Settings), QStringLiteral("select param_name, param_value from local_par"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + QLatin1Char('=') + rs.value(1).toString();
        out.sort();
        return out;
    }
    QString stored(const QString& name)
    {
        for (const QString& row : globalRows() + localRows()) {
            if (row.section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
                return row.section(QLatin1Char('='), 1);
        }
        return QStringLiteral("<missing>");
    }
    SettingsModel loaded()
    {
        SettingsModel m(ctx());
        m.load();
        return m;
    }

    int m_cashier = 0;
    QTemporaryDir m_newsStore;
    QStringList m_globalBefore;
    QStringList m_localBefore;
    WindowLog m_window;
};

// A state of the key that differs from `now`, as a user would make it: another item of the
// language or unit list, the partner given.
QVariant otherState(const SettingsModel& m, const SettingKey& key, const QVariant& now, int partner)
{
    switch (key.kind) {
    case Kind::CheckBox:
    case Kind::FontBold:
    case Kind::FontItalic:
        return !now.toBool();
    case Kind::OptionPair:
    case Kind::IndexList:
    case Kind::Currency:
        return now.toInt() == 1 ? 0 : 1;
    case Kind::Text:
    case Kind::Folder:
    case Kind::Picture:
    case Kind::FontName:
        return key.name + QStringLiteral(" typed");
    case Kind::Number:
        if (key.name == QLatin1String("HeadLines"))
            return 2.5;
        if (key.name == QLatin1String("char_after_point"))
            return 3.0;
        return now.toDouble() + 0.25;
    case Kind::FontSize:
        return 11.5;
    case Kind::Colour:
        return 0x123456;
    case Kind::Date:
        return QDate(2024, 2, 29);
    case Kind::TimeOfDay:
        return now.toDouble() + 2.5 / 24;
    case Kind::Language:
    case Kind::Unit:
        for (const ListItem& item : key.kind == Kind::Language ? m.languages() : m.units()) {
            if (item.value != now.toInt())
                return item.value;
        }
        break;
    case Kind::Partner:
        return partner;
    case Kind::LeadingNumber:
        return QStringLiteral("12");
    case Kind::Password:
        return QStringLiteral("secret");
    case Kind::Secret:
        // A blank at its end belongs to it.
        return key.name + QStringLiteral(" ключ ");
    case Kind::Rate:
        break;
    }
    return now;
}

TEST_P(SettingsModelTest, AnEmptyStoreShowsTheDefaults)
{
    const SettingsModel m = loaded();
    ASSERT_TRUE(m.failures().isEmpty()) << shown(m.failures());
    const QString data = ctx().DefaultPath();
    const QString documents = ctx().paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase");
    const QList<std::pair<QString, QVariant>> defaults{
        // The firm's details are empty until the firm is entered.
        {QStringLiteral("name_firm"), QString()},
        {QStringLiteral("Postconto"), QString()},
        // No stored rate reads as 1, the rate every other reader uses: nothing to revalue.
        {QStringLiteral("current_kurs"), 1.0},
        // The main currency's words in the interface language, English here.
        {QStringLiteral("money_name"), QStringLiteral("rub.")},
        {QStringLiteral("cent_name"), QStringLiteral("kop.")},
        {QStringLiteral("money_mg"), 0},
        {QStringLiteral("RoundPricesWithoutVAT"), true},
        {QStringLiteral("zad_kurs"), false},
        {QStringLiteral("FiscalGroup1TaxValue"), 0.2},
        {QStringLiteral("FiscalGroup8TaxValue"), 0.0},
        {QStringLiteral("DocumentSequenceCheck"), true},
        {QStringLiteral("StartDocumentView"), QDate(1980, 1, 1)},
        // A level nobody named shows the word table's caption of its column.
        {QStringLiteral("CenaRoznName1"), QStringLiteral("Sale Price 1")},
        {QStringLiteral("CenaRoznName15"), QStringLiteral("Sale Price 15")},
        {QStringLiteral("FranchiseServicePassword"), QVariant()},
        {QStringLiteral("MerchantId"), QStringLiteral("0")},
        {QStringLiteral("PathToFranchCheckExport"), documents},
        {QStringLiteral("code_lng"), code_lng(ctx())},
        {QStringLiteral("char_after_point"), 2.0},
        {QStringLiteral("view_period"), 2000.0},
        {QStringLiteral("SaveDataBaseCopyOnExit"), true},
        {QStringLiteral("LabelFontName"), QStringLiteral("Arial")},
        {QStringLiteral("HeadLines"), 3.0},
        {QStringLiteral("RefreshGrid"), 0},
        {QStringLiteral("ReportPath"), data + QStringLiteral("/Reports3")},
        {QStringLiteral("PathToTIFF"), data},
        {QStringLiteral("VATinPrice"), true},
        {QStringLiteral("CellBorders"), true},
        {QStringLiteral("TCDType"), QStringLiteral("CipherLab 8001")},
        {QStringLiteral("PathToTCD"), documents},
        {QStringLiteral("CommandTimeOut"), 300.0},
        {QStringLiteral("ServerCycleTime"), 30000.0},
        {QStringLiteral("FTPPassword"), QString()},
        {QStringLiteral("ExchangeCodePage"), QStringLiteral("WINDOWS-1251")},
        {QStringLiteral("NewsServiceNamespace"), QStringLiteral("http://tempuri.org/")},
        {QStringLiteral("MapsServiceKey"), QString()},
    };
    for (const auto& [name, state] : defaults) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(sameState(*settingKey(name), m.value(name), state)) << m.value(name).toString().toStdString();
    }
    // Every key has a state: none is left without one but the untouched password.
    for (const SettingKey* key : m.keys()) {
        if (key->kind != Kind::Password && key->kind != Kind::Language && key->kind != Kind::Unit) {
            EXPECT_TRUE(m.value(key->name).isValid()) << key->name.toStdString();
        }
    }
}

TEST_P(SettingsModelTest, EveryKeyChangedIsStoredAndLoadsBackAsTheUserLeftIt)
{
    SettingsModel m = loaded();
    ASSERT_EQ(m.keys().size(), settingKeys().size());
    const int language = code_lng(ctx()) == 1 ? 0 : 1;
    for (const SettingKey* key : m.keys()) {
        if (key->kind != Kind::Rate)
            m.setValue(key->name, otherState(m, *key, m.value(key->name), m_partner));
    }
    ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes) << shown(m.failures());
    // The new language is announced; shop-server mode, the last mode checked, is on.
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::LanguageChangesAtNextStart, Msg::ShopServerModeAtNextStart}));
    // Shop-server mode on: the cycle goes on; the active window is laid out again.
    EXPECT_EQ(m_window.calls, QStringList{QStringLiteral("relayout")});

    const SettingsModel again = loaded();
    for (const SettingKey* key : m.keys()) {
        if (key->kind == Kind::Password || key->kind == Kind::Rate)
            continue;
        EXPECT_TRUE(sameState(*key, again.value(key->name), m.value(key->name)))
            << key->name.toStdString() << ": " << again.value(key->name).toString().toStdString() << " against " << m.value(key->name).toString().toStdString();
    }
    // How the stores keep them: global keys in the column of their type, workstation keys as
    // text (a check box as -1 or 0, an option pair as True or False, a list index times -1).
    const QString digest = MD5().MakeMD5(QStringLiteral("secret"));
    const QList<std::pair<QString, QString>> encodings{
        {QStringLiteral("name_firm"), QStringLiteral("name_firm typed")},
        {QStringLiteral("zad_kurs"), QStringLiteral("1")},
        {QStringLiteral("money_mg"), QStringLiteral("1")},
        {QStringLiteral("val_p"), QStringLiteral("1")},
        {QStringLiteral("FiscalGroup1TaxValue"), QStringLiteral("0.450000")},
        {QStringLiteral("StartDocumentView"), QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)))},
        {QStringLiteral("MerchantId"), QStringLiteral("12")},
        {QStringLiteral("FranchiseCustomerId"), QString::number(m_partner)},
        // Secrets are kept by the workstation, sealed (below), never in the books; the news
        // program's addresses in its own store (below).
        {QStringLiteral("FranchiseServicePassword"), QStringLiteral("<missing>")},
        {QStringLiteral("BarcodeCatalogUserKey"), QStringLiteral("<missing>")},
        {QStringLiteral("MapsServiceKey"), QStringLiteral("<missing>")},
        {QStringLiteral("MapsServiceAddress"), QStringLiteral("MapsServiceAddress typed")},
        {QStringLiteral("FranchiseServiceCertificate"), QStringLiteral("FranchiseServiceCertificate typed")},
        {QStringLiteral("ClearDatabaseHelpPage"), QStringLiteral("ClearDatabaseHelpPage typed")},
        {QStringLiteral("ShopServerUsers"), QStringLiteral("ShopServerUsers typed")},
        {QStringLiteral("NewsServiceAddress"), QStringLiteral("<missing>")},
        {QStringLiteral("SaveDataBaseCopyOnExit"), QStringLiteral("0")},
        {QStringLiteral("close_approve"), QStringLiteral("-1")},
        {QStringLiteral("DiscountMarkup"), QStringLiteral("-1")},
        {QStringLiteral("RefreshGrid"), QStringLiteral("True")},
        {QStringLiteral("GridFontBold"), QStringLiteral("True")},
        {QStringLiteral("GridFontSize"), QStringLiteral("11.5")},
        {QStringLiteral("CellBorderColor"), QString::number(0x123456)},
        {QStringLiteral("HeadLines"), QStringLiteral("2.5")},
        {QStringLiteral("code_lng"), QString::number(language)},
        {QStringLiteral("ShopServerMode"), QStringLiteral("-1")},
    };
    for (const auto& [name, text] : encodings)
        EXPECT_EQ(stored(name).toStdString(), text.toStdString()) << name.toStdString();
    for (const QString& secret : {QStringLiteral("orv_par.FranchiseServicePassword"), QStringLiteral("orv_par.BarcodeCatalogUserKey"),
                                  QStringLiteral("orv_par.MapsServiceKey"), QStringLiteral("FTPPassword")}) {
        EXPECT_TRUE(stored(secret).startsWith(QStringLiteral("orv-sealed:"))) << secret.toStdString();
        EXPECT_FALSE(stored(secret).contains(QStringLiteral("ключ"))) << secret.toStdString();
    }
    EXPECT_FALSE(stored(QStringLiteral("orv_par.FranchiseServicePassword")).contains(digest));
    // The news program reads what the window stored for it.
    const NewsSettings news(newsProgramFile(ctx().paths()));
    EXPECT_EQ(news.serviceAddress(), QUrl(QStringLiteral("NewsServiceAddress typed")));
    EXPECT_EQ(news.serviceNamespace(), QStringLiteral("NewsServiceNamespace typed"));
    EXPECT_EQ(news.newsPage(7), QUrl(QStringLiteral("NewsSiteAddress typed/News.aspx?newsId=7")));
    // The rate is not stored by Apply but by the revaluation alone; VATinPrice under its own
    // written name.
    EXPECT_EQ(stored(QStringLiteral("current_kurs")), QStringLiteral("<missing>"));
    EXPECT_TRUE(localRows().contains(QStringLiteral("VATInPrice=0")));
    // What the program holds follows at once.
    EXPECT_EQ(ctx().newValueFormat(), QStringLiteral("#,##0.000;-#,##0.000"));
    EXPECT_NE(ctx().valP(), 0);
}

// On a fresh store one Apply, nothing touched, stores every key the window showed, as it showed
// it; the keys stored only when changed (the language, the unit, the franchise password, the
// rate, the business secrets) stay missing. A second Apply writes nothing new.
TEST_P(SettingsModelTest, ApplyOnAFreshStoreStoresEveryKeyShownAndACashierNoGlobalKey)
{
    {
        SettingsModel m = loaded();
        ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes) << shown(m.failures());
        // Shop-server mode off: the cycle stops, then the active window is laid out again.
        EXPECT_EQ(m_window.calls, (QStringList{QStringLiteral("stop cycle"), QStringLiteral("relayout")}));
        EXPECT_TRUE(ui().numbers().isEmpty()) << ui().numbers().size();
        for (const SettingKey* key : m.keys()) {
            if (key->store == Store::News)
                continue;
            const bool onlyWhenChanged = key->kind == Kind::Language || key->kind == Kind::Unit || key->kind == Kind::Password ||
                                         key->kind == Kind::Rate || (key->kind == Kind::Secret && key->isGlobal());
            const QString name = key->kind == Kind::Secret && key->isGlobal() ? QStringLiteral("orv_par.") + key->name : key->writeName();
            EXPECT_EQ(stored(name) == QStringLiteral("<missing>"), onlyWhenChanged) << key->name.toStdString();
        }
        // As the window showed them: the next load shows the same.
        const SettingsModel again = loaded();
        for (const SettingKey* key : m.keys())
            EXPECT_TRUE(sameState(*key, again.value(key->name), m.value(key->name))) << key->name.toStdString();
        EXPECT_EQ(stored(QStringLiteral("SaveDataBaseCopyOnExit")), QStringLiteral("-1"));
        EXPECT_EQ(stored(QStringLiteral("RefreshGrid")), QStringLiteral("False"));
        EXPECT_EQ(stored(QStringLiteral("view_period")), QStringLiteral("2000"));
        EXPECT_EQ(stored(QStringLiteral("receiver_number_def")), QString::number(m_partner));
        EXPECT_TRUE(localRows().contains(QStringLiteral("VATInPrice=-1")));
    }
    const QStringList global = globalRows();
    const QStringList local = localRows();
    {
        SettingsModel m = loaded();
        ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes);
        EXPECT_EQ(globalRows(), global);
        EXPECT_EQ(localRows(), local);
    }
    // A cashier's window has the workstation keys only; a global key cannot be set, nor is one
    // written.
    ctx().setActiveUser(m_cashier);
    SettingsModel m = loaded();
    EXPECT_FALSE(m.administrator());
    for (const SettingKey* key : m.keys())
        EXPECT_FALSE(key->isGlobal()) << key->name.toStdString();
    EXPECT_TRUE(m.setValue(QStringLiteral("name_firm"), QStringLiteral("Mine")).isEmpty());
    m.setValue(QStringLiteral("view_period"), 30.0);
    ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes);
    EXPECT_EQ(globalRows(), global);
    EXPECT_EQ(added(localRows(), local), QStringList{QStringLiteral("view_period=30")});
}

// What the store holds in another form than the window shows is stored as shown by an Apply
// that touches nothing else.
TEST_P(SettingsModelTest, AnUntouchedKeyHeldInAnotherFormIsStoredAsShown)
{
    const int deleted = 999999;
    struct Case {
        const char* what;
        bool global;
        QString key;
        QVariant held;
        QString storedBack;
    };
    const Case cases[] = {
        {"a check box stored as True", false, QStringLiteral("EmptyRows"), QStringLiteral("True"), QStringLiteral("-1")},
        {"a check box stored as false", false, QStringLiteral("PrintSlips"), QStringLiteral("false"), QStringLiteral("0")},
        {"an option pair stored as 2", false, QStringLiteral("RefreshGrid"), QStringLiteral("2"), QStringLiteral("False")},
        {"an option pair stored as -1", false, QStringLiteral("DirectionAfterEnter"), QStringLiteral("-1"), QStringLiteral("True")},
        {"a number box stored as a text", false, QStringLiteral("view_period"), QStringLiteral("abc"), QStringLiteral("2000")},
        {"a receiver that is no client", false, QStringLiteral("receiver_number_def"), deleted, QString::number(m_partner)},
        {"a franchise customer that is no client", true, QStringLiteral("FranchiseCustomerId"), deleted, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        if (c.global)
            SetORVParam(ctx(), c.key, settingKey(c.key)->globalType(), c.held);
        else
            SetLocalParam(ctx(), c.key, c.held);
    }
    SettingsModel m = loaded();
    ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes) << shown(m.failures());
    for (const Case& c : cases)
        EXPECT_EQ(stored(c.key), c.storedBack) << c.what;
}

// Two workstations on books that hold every key: each stores what it changed and leaves the
// other's change alone.
TEST_P(SettingsModelTest, TwoWorkstationsChangingDifferentGlobalKeysKeepBothChanges)
{
    {
        SettingsModel first = loaded();
        ASSERT_EQ(first.apply(m_window), ApplyEnd::Closes);
    }
    auto second = secondWorkstation();
    second->ctx->setActiveUser(m_user);
    SettingsModel here = loaded();
    SettingsModel there(*second->ctx);
    there.load();
    here.setValue(QStringLiteral("name_firm"), QStringLiteral("Here Ltd"));
    there.setValue(QStringLiteral("BankName"), QStringLiteral("There Bank"));
    ASSERT_EQ(here.apply(m_window), ApplyEnd::Closes);
    ASSERT_EQ(there.apply(m_window), ApplyEnd::Closes);
    EXPECT_EQ(stored(QStringLiteral("name_firm")), QStringLiteral("Here Ltd"));
    EXPECT_EQ(stored(QStringLiteral("BankName")), QStringLiteral("There Bank"));
}

TEST_P(SettingsModelTest, StoredValuesGiveTheControlStatesTheirRulesAllow)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> storedLocal;   // workstation keys as stored
        QList<std::pair<QString, QVariant>> states;       // key states shown
        QList<std::pair<QString, bool>> enabled;          // controls enabled
    };
    const Case cases[] = {
        {"all three modes on: shop-server mode, set last, wins",
         {{QStringLiteral("ShopMode"), QStringLiteral("-1")}, {QStringLiteral("KitchenMode"), QStringLiteral("True")}, {QStringLiteral("ShopServerMode"), QStringLiteral("-1")}},
         {{QStringLiteral("ShopMode"), false}, {QStringLiteral("KitchenMode"), false}, {QStringLiteral("ShopServerMode"), true}},
         {}},
        {"shop and kitchen mode on: kitchen mode wins",
         {{QStringLiteral("ShopMode"), QStringLiteral("-1")}, {QStringLiteral("KitchenMode"), QStringLiteral("-1")}, {QStringLiteral("ShopServerMode"), QStringLiteral("0")}},
         {{QStringLiteral("ShopMode"), false}, {QStringLiteral("KitchenMode"), true}, {QStringLiteral("ShopServerMode"), false}},
         {}},
        {"FTP on, cell borders off, watermark on",
         {{QStringLiteral("UseFTPTransport"), QStringLiteral("True")}, {QStringLiteral("CellBorders"), QStringLiteral("0")}, {QStringLiteral("WaterMarkOn"), QStringLiteral("-1")}},
         {},
         {{QStringLiteral("FTPAddress"), true}, {QStringLiteral("btnTestFTPConnection"), true}, {QStringLiteral("CellBorderColor"), false},
          {QStringLiteral("btnBorderColor"), false}, {QStringLiteral("WaterMarkImage"), true}, {QStringLiteral("btnLogoTypeLoad"), false},
          {QStringLiteral("FranchiseServiceAddress"), false}}},
        {"option pairs: True and -1 pick the second button, another number neither",
         {{QStringLiteral("RefreshGrid"), QStringLiteral("-1")}, {QStringLiteral("DirectionAfterEnter"), QStringLiteral("2")}},
         {{QStringLiteral("RefreshGrid"), 1}, {QStringLiteral("DirectionAfterEnter"), -1}},
         {}},
        {"a check box stored as text True, a list index stored as -1",
         {{QStringLiteral("EmptyRows"), QStringLiteral("False")}, {QStringLiteral("PrintSlips"), QStringLiteral("true")}, {QStringLiteral("DiscountMarkup"), QStringLiteral("-1")}},
         {{QStringLiteral("EmptyRows"), false}, {QStringLiteral("PrintSlips"), true}, {QStringLiteral("DiscountMarkup"), 1}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, text] : c.storedLocal)
            SetLocalParam(ctx(), name, text);
        const SettingsModel m = loaded();
        for (const auto& [name, state] : c.states)
            EXPECT_TRUE(sameState(*settingKey(name), m.value(name), state)) << name.toStdString() << " shows " << m.value(name).toString().toStdString();
        const QHash<QString, bool> enabled = enabledControls(m);
        for (const auto& [control, on] : c.enabled)
            EXPECT_EQ(enabled.value(control), on) << control.toStdString();
    }
    // Checking a mode unchecks the others; unchecking leaves them; Apply stores the corrected
    // modes of the first case.
    for (const QString& mode : exclusiveModeKeys())
        SetLocalParam(ctx(), mode, -1);
    SettingsModel m = loaded();
    EXPECT_EQ(m.setValue(QStringLiteral("KitchenMode"), true), (QStringList{QStringLiteral("KitchenMode"), QStringLiteral("ShopServerMode")}));
    EXPECT_EQ(m.setValue(QStringLiteral("KitchenMode"), false), QStringList{QStringLiteral("KitchenMode")});
    EXPECT_FALSE(m.value(QStringLiteral("ShopServerMode")).toBool());
    ASSERT_EQ(m.apply(m_window), ApplyEnd::Closes);
    for (const QString& mode : exclusiveModeKeys())
        EXPECT_EQ(stored(mode), QStringLiteral("0")) << mode.toStdString();
}

TEST_P(SettingsModelTest, TypedValuesAreStoredAsTheirRulesSay)
{
    // Head lines stay between 1 and 4.
    SettingsModel m = loaded();
    for (const auto& [typed, kept] : {std::pair{0.0, 1.0}, {9.0, 4.0}, {2.5, 2.5}, {-3.0, 1.0}}) {
        m.setValue(QStringLiteral("HeadLines"), typed);
        EXPECT_EQ(m.value(QStringLiteral("HeadLines")).toDouble(), kept) << typed;
    }
    // A message life time whose milliseconds do not fit is refused: the box keeps what it held.
    for (const auto& [typed, kept] : {std::pair{QVariant(30), 30.0}, {QVariant(9999999), 30.0}, {QVariant(-1), -1.0}, {QVariant(QStringLiteral("abc")), -1.0},
                                      {QVariant(2147483), 2147483.0}, {QVariant(2147484), 2147483.0}}) {
        const bool taken = !m.setValue(QStringLiteral("MsgLifeTime"), typed).isEmpty();
        EXPECT_EQ(taken, typed.toDouble() == kept) << typed.toString().toStdString();
        EXPECT_EQ(m.value(QStringLiteral("MsgLifeTime")).toDouble(), kept) << typed.toString().toStdString();
    }
    // The merchant number is the number the text begins with.
    for (const auto& [typed, number] : {std::pair{"12abc", 12}, {"", 0}, {"4 5", 45}, {"x1", 0}, {"7.5", 8}})
        EXPECT_EQ(merchantNumber(QLatin1String(typed)), number) << typed;
    EXPECT_ANY_THROW(merchantNumber(QStringLiteral("99999999999")));
    // The time of date change: whole hours of the standard offset, halves to even.
    for (const auto& [bias, hours] : {std::pair{-180, 3}, {300, -5}, {-330, 6}, {-270, 4}, {0, 0}})
        EXPECT_EQ(localOffsetHours(bias), hours) << bias;
    EXPECT_NEAR(shownTimeOfDateChange(21.0 / 24, -180), 1.0, 1e-12);          // 21:00 UTC is local midnight at UTC+3
    EXPECT_NEAR(storedTimeOfDateChange(1 + 2.0 / 24, -180), 23.0 / 24, 1e-12);  // 02:00 stores 23:00 of day 0
    // An untouched password is not stored; a typed one as its digest; a cleared one as the
    // digest of nothing.
    const SettingKey& password = *settingKey(QStringLiteral("FranchiseServicePassword"));
    EXPECT_FALSE(storedForm(password, QVariant(), 0).isValid());
    EXPECT_EQ(storedForm(password, QStringLiteral(""), 0).toString(), MD5().MakeMD5(QString()));
    // A stored "VATinPrice" row is the key written as "VATInPrice": still one row.
    SetLocalParam(ctx(), QStringLiteral("VATinPrice"), -1);
    SettingsModel vat = loaded();
    vat.setValue(QStringLiteral("VATinPrice"), false);
    ASSERT_EQ(vat.apply(m_window), ApplyEnd::Closes);
    EXPECT_EQ(localRows().filter(QStringLiteral("vatinprice"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(stored(QStringLiteral("VATInPrice")), QStringLiteral("0"));
}

TEST_P(SettingsModelTest, ARateNotAboveZeroIsRefusedBeforeAnyWrite)
{
    SettingsModel m = loaded();
    m.setValue(QStringLiteral("name_firm"), QStringLiteral("Mine"));
    m.setValue(QStringLiteral("view_period"), 30.0);
    m.setValue(QStringLiteral("current_kurs"), 0.0);
    EXPECT_EQ(m.apply(m_window), ApplyEnd::StaysOpen);
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::ExchangeRateNotAboveZero});
    EXPECT_EQ(globalRows(), QStringList{});
    EXPECT_EQ(localRows(), QStringList{});
    EXPECT_EQ(m_window.calls, QStringList{}) << "refused before anything is done";
    // Declining the revaluation of a good rate closes the window with the other keys stored
    // and the rate not.
    ui().clear();
    ui().answers.enqueue(vbCancel);
    m.setValue(QStringLiteral("current_kurs"), 3.0);
    EXPECT_EQ(m.apply(m_window), ApplyEnd::Closes);
    // The window goes with the typed rate: it says so, naming the rate that stays.
    ASSERT_EQ(ui().numbers(), (QList<int>{Msg::RevalueAtNewRateQuestion, Msg::NewRateNotStored}));
    EXPECT_EQ(ui().messages[1].params.value(0).toDouble(), 3.0);
    EXPECT_EQ(ui().messages[1].params.size(), 2);
    // Declined before its transaction: the revaluation never ran.
    EXPECT_EQ(m_window.calls, (QStringList{QStringLiteral("stop cycle"), QStringLiteral("relayout")}));
    // Every key before the revaluation is stored, the terminal type after it not.
    EXPECT_EQ(stored(QStringLiteral("name_firm")), QStringLiteral("Mine"));
    EXPECT_EQ(stored(QStringLiteral("view_period")), QStringLiteral("30"));
    EXPECT_EQ(stored(QStringLiteral("SITareVisible")), QStringLiteral("-1"));
    EXPECT_EQ(stored(QStringLiteral("TCDType")), QStringLiteral("<missing>"));
    EXPECT_EQ(stored(QStringLiteral("current_kurs")), QStringLiteral("<missing>"));
}

// One Apply is one transaction per database: a write refused halfway, in the books or in the
// workstation's file, leaves both as they were; the failures are reported once, naming the keys,
// the window stays open and the next Apply, the write let through, stores it all.
TEST_P(SettingsModelTest, AWriteRefusedHalfwayStoresNothingAndIsReportedOnce)
{
    Connection& file = ctx().local(LocalDatabase::Settings);
    const auto both = [](const std::function<void(const QString&)>& f) {
        for (const QString& event : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")})
            f(event);
    };
    struct Case {
        const char* what;
        std::function<void()> refuse;
        std::function<void()> allow;
        QStringList named;
    };
    const Case cases[] = {
        {"no global number can be stored",
         [&] { both([&](const QString& e) { refuseWritesWhere(db(), e, QStringLiteral("orv_par"), QStringLiteral("NEW.param_type = 3")); }); },
         [&] { both([&](const QString& e) { allowWritesAgain(db(), e, QStringLiteral("orv_par")); }); },
         {QStringLiteral("FiscalGroup2TaxValue"), QStringLiteral("FiscalGroup3TaxValue")}},
        {"the head lines cannot be stored",
         [&] { both([&](const QString& e) { refuseWritesWhere(file, e, QStringLiteral("local_par"), QStringLiteral("NEW.param_name = 'HeadLines'")); }); },
         [&] { both([&](const QString& e) { allowWritesAgain(file, e, QStringLiteral("local_par")); }); },
         {QStringLiteral("HeadLines")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        ui().clear();
        const QStringList globalBefore = allGlobalRows();
        const QStringList localBefore = allLocalRows();
        c.refuse();
        SettingsModel m = loaded();
        m.setValue(QStringLiteral("FiscalGroup2TaxValue"), 0.1 * n);
        m.setValue(QStringLiteral("FiscalGroup3TaxValue"), 0.1 * n);
        m.setValue(QStringLiteral("name_firm"), QStringLiteral("Mine %1").arg(n));
        m.setValue(QStringLiteral("view_period"), 30.0 + n);
        m.setValue(QStringLiteral("HeadLines"), 1.0 + n);
        EXPECT_EQ(m.apply(m_window), ApplyEnd::StaysOpen);
        ASSERT_EQ(ui().messages.size(), 1);
        for (const QString& key : c.named)
            EXPECT_TRUE(ui().messages.front().text.contains(key)) << ui().messages.front().text.toStdString();
        EXPECT_EQ(allGlobalRows(), globalBefore);
        EXPECT_EQ(allLocalRows(), localBefore);
        // What the workstation reads is what its file holds.
        EXPECT_NE(GetLocalParam(ctx(), QStringLiteral("view_period"), QVariant()).toInt(), 30 + n);
        EXPECT_TRUE(m.changed(QStringLiteral("FiscalGroup2TaxValue")));
        EXPECT_TRUE(m.changed(QStringLiteral("name_firm")));
        c.allow();
        ui().clear();
        EXPECT_EQ(m.apply(m_window), ApplyEnd::Closes) << shown(m.failures());
        EXPECT_EQ(stored(QStringLiteral("name_firm")), QStringLiteral("Mine %1").arg(n));
        EXPECT_EQ(stored(QStringLiteral("view_period")), QString::number(30 + n));
        EXPECT_EQ(stored(QStringLiteral("HeadLines")), QString::number(1 + n));
        EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("view_period"), QVariant()).toInt(), 30 + n);
    }
}

ORV_ON_BOTH_ENGINES(SettingsModelTest);

} // namespace
