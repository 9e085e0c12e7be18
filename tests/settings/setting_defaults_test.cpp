// Every key the settings window shows is declared once, and the window shows, for a key not
// stored, what the program reads for it: a window showing one value while the program works
// with another was how a user met a printed form or a time-out he had not chosen.
#include "common/settings/currency.h"
#include "common/settings/document_sequence.h"
#include "common/settings/document_view.h"
#include "common/settings/firm_name.h"
#include "documents/documents_fixture.h"
#include "exchange/codec/code_page.h"
#include "exchange/terminal/terminal_transfer.h"
#include "reports/forms/form_frame.h"
#include "session/global_setting.h"
#include "settings/setting_keys.h"
#include "settings/setting_values.h"
#include "settings/settings_model.h"
#include "shell/start_up_settings.h"
#include "ui/grid_look.h"
#include "ui/refresh_manual.h"
#include "workstation/file_choice.h"
#include "workstation/local_params.h"
#include "workstation/news_program.h"

#include <QSettings>
#include <QTemporaryDir>
#include <functional>

using namespace orv;
using namespace orv::test;
using namespace orv::settings;

namespace {

// An administrator on a database where no global or workstation key is stored.
class SettingDefaultsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_user = user(QStringLiteral("admin"), {{QStringLiteral("admin"), 1}});
        ctx().setActiveUser(m_user);
        ASSERT_TRUE(m_newsStore.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_newsStore.path());
    }
    SettingsModel loaded()
    {
        SettingsModel m(ctx());
        m.load();
        return m;
    }
    // What the program reads for a declared key not stored, as the key's control shows it.
    QVariant readerState(const SettingKey& key, const setting::Declared& d)
    {
        QVariant read;
        switch (d.store) {
        case setting::Store::Global:
            read = setting::storedGlobal(ctx(), d.name, d.fallback, d.from);
            break;
        case setting::Store::Local:
            read = setting::storedLocal(ctx(), d.name, d.fallback, d.from);
            break;
        case setting::Store::News:
            read = newsProgramSetting(ctx().paths(), d.name, d.fallback.toString());
            break;
        }
        if (d.from != setting::Default::Fixed && d.from != setting::Default::ByReader)
            read = setting::folderDefault(ctx(), d.from);
        switch (key.kind) {
        case Kind::OptionPair:
        case Kind::IndexList:
            return read.toBool() ? 1 : 0;
        case Kind::LeadingNumber:
            return QString::number(read.toInt());
        case Kind::Date:
            return setting::dateOf(d.name, read);
        default:
            return read;
        }
    }

    QTemporaryDir m_newsStore;
};

TEST_P(SettingDefaultsTest, EveryKeyOfTheWindowIsDeclaredInTheStoreItIsKeptIn)
{
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(key.name.toStdString());
        const setting::Declared* d = setting::declaredKey(key.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->store, key.store);
        EXPECT_EQ(d->name, key.name);
    }
}

// On a store holding nothing, the window's model shows for each key what the program reads
// through the key's declaration; the keys the window reads through their own routine (the
// default partners, the language, the time of date change) show that routine's answer.
TEST_P(SettingDefaultsTest, TheWindowShowsWhatTheReadersReadForEveryKeyNotStored)
{
    const SettingsModel m = loaded();
    ASSERT_TRUE(m.failures().isEmpty()) << m.failures().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(m.keys().size(), settingKeys().size());
    for (const SettingKey* key : m.keys()) {
        SCOPED_TRACE(key->name.toStdString());
        const setting::Declared* d = setting::declaredKey(key->name);
        ASSERT_NE(d, nullptr);
        if (d->from == setting::Default::ByReader || (key->source != Source::Fixed && d->from == setting::Default::Fixed))
            continue;
        if (key->kind == Kind::Secret || key->kind == Kind::Password || key->kind == Kind::Rate)
            continue;
        const QVariant reader = readerState(*key, *d);
        EXPECT_TRUE(sameState(*key, m.value(key->name), reader))
            << "the window shows " << m.value(key->name).toString().toStdString() << ", the program reads " << reader.toString().toStdString();
    }
}

// The routines the program reads its settings through answer, on a store holding nothing, what
// the window shows for the same key.
TEST_P(SettingDefaultsTest, TheProgramsReadersAnswerWhatTheWindowShows)
{
    const SettingsModel m = loaded();
    Context& c = ctx();
    const struct {
        const char* key;
        std::function<QVariant()> reader;
    } readers[] = {
        {"name_firm", [&] { return QVariant(NameFirm(c)); }},
        {"money_name", [&] { return QVariant(MoneyName(c)); }},
        {"DocumentSequenceCheck", [&] { return QVariant(DocumentSequenceCheck(c)); }},
        {"view_period", [&] { return QVariant(double(DateViewPeriod(c))); }},
        {"ExchangeCodePage", [&] { return QVariant(exchangeCodePage(c)); }},
        {"TCDType", [&] { return QVariant(tcd::terminalTypeText(c)); }},
        {"PathToTCD", [&] { return QVariant(tcd::androidFolder(c)); }},
        {"ShopServerMode", [&] { return QVariant(storedShopServerMode(c)); }},
        {"ShopMode", [&] { return QVariant(storedShopDeskMode(c)); }},
        {"ServerCycleTime", [&] { return QVariant(double(serverCycleInterval(c))); }},
        {"ShowNewsPopUp", [&] { return QVariant(newsPopUpWanted(c)); }},
        {"VATinPrice", [&] { return QVariant(forms::vatInPrice(c)); }},
        {"RefreshGrid", [&] { return QVariant(RefreshManual(c) ? 1 : 0); }},
        {"SaveGridStyle", [&] { return QVariant(saveGridStyle(c)); }},
        {"HeadLines", [&] { return QVariant(readGridLook(c).headLines); }},
        {"AlternatingRowStyling", [&] { return QVariant(readGridLook(c).alternatingRows); }},
        {"HorizLinesGrids", [&] { return QVariant(readGridLook(c).editorRowLines); }},
        {"close_approve", [&] { return QVariant(closeAfterApproval(c)); }},
        {"ReportPath", [&] { return QVariant(ReportPath(c)); }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.key);
        const SettingKey* key = settingKey(QLatin1String(r.key));
        ASSERT_NE(key, nullptr);
        const QVariant read = r.reader();
        EXPECT_TRUE(sameState(*key, m.value(key->name), read))
            << "the window shows " << m.value(key->name).toString().toStdString() << ", the program reads " << read.toString().toStdString();
    }
}

// A value stored by an older program reads as it always has: a flag written as -1 or as "True",
// a number written with its decimals.
TEST_P(SettingDefaultsTest, OlderStoredValuesReadAsBefore)
{
    SetLocalParam(ctx(), QStringLiteral("SITareVisible"), QStringLiteral("0"));
    EXPECT_FALSE(setting::read(ctx(), setting::SITareVisible));
    SetLocalParam(ctx(), QStringLiteral("SITareVisible"), QStringLiteral("-1"));
    EXPECT_TRUE(setting::read(ctx(), setting::SITareVisible));
    SetLocalParam(ctx(), QStringLiteral("sitarevisible"), QStringLiteral("False"));
    EXPECT_FALSE(setting::read(ctx(), setting::SITareVisible));
    SetLocalParam(ctx(), QStringLiteral("CommandTimeOut"), QStringLiteral("45"));
    EXPECT_EQ(setting::read(ctx(), setting::CommandTimeOut), 45);
    SetORVParam(ctx(), QStringLiteral("money_name"), ParamText, QStringLiteral(" грн. "));
    EXPECT_EQ(setting::read(ctx(), setting::MoneyName), QStringLiteral("грн."));
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), ParamDouble, QDate(2020, 3, 1));
    EXPECT_EQ(setting::read(ctx(), setting::StartDocumentView), QDate(2020, 3, 1));
}

ORV_ON_BOTH_ENGINES(SettingDefaultsTest);

} // namespace
