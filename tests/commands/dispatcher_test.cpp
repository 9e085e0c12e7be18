#include "support/working_state_probe.h"
#include "commands/appearance_commands.h"
#include "windowkit/command_registry.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_registry.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "support/db_fixture.h"
#include "support/fake_program_frame.h"
#include "workstation/local_params.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace orv;
using namespace orv::test;

namespace {

// A dispatcher whose blocks write down what ran, and how often the refresh was asked for.
class DispatcherTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        dispatcher = std::make_unique<Dispatcher>(ctx());
        dispatcher->setMenuUpdate([this] { ++refreshes; });
    }
    // A block that notes its name and finishes as told, setting the result on the way.
    CommandBlock noting(const QString& name, Finish finish, bool result = true)
    {
        return [this, name, finish, result](CommandCall& call) {
            ran << name;
            call.result = result;
            return finish;
        };
    }
    QString report()
    {
        QFile f(ctx().paths().dataFile(QStringLiteral("report.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int reportBlocks() { return report().count(QStringLiteral("\"CurrentFunction=")); }

    std::unique_ptr<Dispatcher> dispatcher;
    QStringList ran;
    int refreshes = 0;
};

TEST_P(DispatcherTest, TheChainTheGateAndTheHandOff)
{
    // 76 sits before the gate, 71 and 11 in the chain, 11 and 30 in the second half.
    dispatcher->add(CommandStage::BeforeGate, Cmd::Settings, noting(QStringLiteral("settings"), Finish::Continues, false));
    dispatcher->add(CommandStage::Chain, Cmd::Goods, noting(QStringLiteral("cards"), Finish::Ends));
    dispatcher->add(CommandStage::Chain, Cmd::NewGoodsItem, noting(QStringLiteral("new goods"), Finish::Continues));
    dispatcher->add(CommandStage::SecondHalf, CommandIds::range(Cmd::FullDocumentList, Cmd::CashList), noting(QStringLiteral("journal"), Finish::Ends));
    dispatcher->add(CommandStage::SecondHalf, CommandIds({Cmd::NewGoodsItem, Cmd::NewClient}), noting(QStringLiteral("second"), Finish::Ends, false));
    const struct {
        CommandId id;
        bool shopServer;
        QStringList ran;
        bool result;
    } cases[] = {
        // A block that ends does not reach the second half.
        {Cmd::Goods, false, {QStringLiteral("cards")}, true},
        // A block that continues hands off; the second half's false replaces the first half's true.
        {Cmd::NewGoodsItem, false, {QStringLiteral("new goods"), QStringLiteral("second")}, false},
        {Cmd::TransferList, false, {QStringLiteral("journal")}, true},
        {Cmd::Version, false, {}, false},  // no block takes it
        // A shop server runs only what sits before the gate.
        {Cmd::Settings, true, {QStringLiteral("settings")}, false},
        {Cmd::Goods, true, {}, false},
        {Cmd::TransferList, true, {}, false},
    };
    for (const auto& c : cases) {
        ran.clear();
        refreshes = 0;
        ui().busy = false;
        ctx().setShopServerMode(c.shopServer);
        EXPECT_EQ(dispatcher->doActiveMenu(c.id), c.result) << c.id << (c.shopServer ? " on a shop server" : "");
        EXPECT_EQ(ran, c.ran) << c.id;
        EXPECT_EQ(recorded(ctx().state()).DoMenuCmd, c.id);
        EXPECT_FALSE(ui().busy) << c.id;
        EXPECT_FALSE(dispatcher->isBusy()) << c.id;
        EXPECT_EQ(refreshes, 1) << c.id;
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(DispatcherTest, ACommandArrivingWhileAnotherRunsIsTurnedAwayButRemembered)
{
    bool inner = true;
    int seenBusyRefreshes = -1;
    dispatcher->add(CommandStage::Chain, Cmd::NewSiRoute, noting(QStringLiteral("second"), Finish::Ends));
    dispatcher->add(CommandStage::Chain, Cmd::NewRoute, [&](CommandCall& call) {
        ran << QStringLiteral("first");
        inner = dispatcher->doActiveMenu(Cmd::NewSiRoute);
        seenBusyRefreshes = refreshes;
        EXPECT_EQ(recorded(ctx().state()).DoMenuCmd, Cmd::NewSiRoute);
        EXPECT_TRUE(ui().busy);
        call.result = true;
        return Finish::Ends;
    });
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::NewRoute));
    EXPECT_FALSE(inner);
    EXPECT_EQ(ran, QStringList{QStringLiteral("first")});
    // The refused call armed no refresh; the first one did, once.
    EXPECT_EQ(seenBusyRefreshes, 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(recorded(ctx().state()).DoMenuCmd, Cmd::NewSiRoute);
    EXPECT_FALSE(ui().busy);
    // Once the first has ended, the next one runs.
    EXPECT_TRUE(dispatcher->doActiveMenu(Cmd::NewSiRoute));
}

TEST_P(DispatcherTest, AnErrorRollsBackTheCommandsTransactionAndIsReportedOnce)
{
    db().execute(QStringLiteral("create table marks (mark integer)"));
    // An approval of the first half that fails with its transaction open, and a failure of the
    // second half without one.
    dispatcher->add(CommandStage::Chain, Cmd::Approve, [&](CommandCall& call) {
        Transaction t(db());
        call.transactionStarted = true;
        db().execute(QStringLiteral("insert into marks (mark) values (1)"));
        call.result = true;
        throw errors::unspecified(QStringLiteral("the approval failed"));
        return Finish::Ends;
    });
    dispatcher->add(CommandStage::SecondHalf, Cmd::CashBottomLine, [&](CommandCall&) -> Finish {
        throw errors::unspecified(QStringLiteral("the window failed"));
    });
    const struct {
        CommandId id;
        bool result;            // as it stood when the error came
        bool rolledBackText;
    } cases[] = {{Cmd::Approve, true, true}, {Cmd::CashBottomLine, false, false}};
    for (const auto& c : cases) {
        ui().clear();
        ui().statusTexts.clear();
        refreshes = 0;
        const int blocksBefore = reportBlocks();
        EXPECT_EQ(dispatcher->doActiveMenu(c.id), c.result) << c.id;
        EXPECT_FALSE(ctx().inTransaction()) << c.id;
        EXPECT_EQ(ui().messages.size(), 1) << c.id;
        EXPECT_EQ(reportBlocks(), blocksBefore + 1) << c.id;
        EXPECT_TRUE(report().contains(QStringLiteral("\"CurrentFunction=doActiveMenu\""))) << c.id;
        const QString rolledBack = TranslateWord(ctx(), QStringLiteral("Transaction Rollbacked"), QString(), QString());
        EXPECT_EQ(ui().statusTexts.contains(rolledBack), c.rolledBackText) << c.id;
        EXPECT_FALSE(ui().busy) << c.id;
        // The error path asks for no refresh.
        EXPECT_EQ(refreshes, 0) << c.id;
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from marks")).toInt(), 0);
    // The dispatcher is free for the next command.
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Version));
    EXPECT_EQ(refreshes, 1);
}

TEST_P(DispatcherTest, AMissingWindowOrRoutineSaysSoAndChangesNothing)
{
    WindowRegistry windows;
    dispatcher->add(CommandStage::Chain, Cmd::UnloadDatabasePeriod, [&](CommandCall&) { return MenuCompiler::notAvailableYet(ctx(), QStringLiteral("FreshCopyWizard")); });
    dispatcher->add(CommandStage::Chain, Cmd::InventoryReestr, [&](CommandCall& call) {
        call.result = MenuCompiler::FormShowRefresh(ctx(), windows, QStringLiteral("main_form"));
        return Finish::Ends;
    });
    for (const auto& [id, name] : {std::pair{Cmd::UnloadDatabasePeriod, QStringLiteral("FreshCopyWizard")}, std::pair{Cmd::InventoryReestr, QStringLiteral("main_form")}}) {
        ui().clear();
        EXPECT_FALSE(dispatcher->doActiveMenu(id)) << id;
        ASSERT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet}) << id;
        EXPECT_EQ(ui().messages[0].params.value(0), TranslateWord(ctx(), name, QStringLiteral("orv"), QStringLiteral("WindowName"))) << id;
    }
}

ORV_ON_BOTH_ENGINES(DispatcherTest);

// A dialog that records being shown modally.
class FakeDialog : public ProgramWindow {
public:
    FakeDialog(QString name, QStringList& calls) : m_name(std::move(name)), m_calls(calls) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return loaded; }
    void showWindow() override { m_calls << m_name + QStringLiteral(".show"); }
    void showModal() override { m_calls << m_name + QStringLiteral(".modal"); }
    void unloadWindow() override
    {
        m_calls << m_name + QStringLiteral(".unload");
        loaded = false;
    }
    bool loaded = false;

private:
    QString m_name;
    QStringList& m_calls;
};

class AppearanceCommandsTest : public DispatcherTest {
protected:
    void SetUp() override
    {
        DispatcherTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        addAppearanceCommands(*dispatcher, ctx(), windows, frame);
    }
    WindowRegistry windows;
    FakeProgramFrame frame;
    QStringList& looks = frame.looks;
    QStringList calls;
};

TEST_P(AppearanceCommandsTest, TheColourSchemesSetLookPicturesAndStoredStyle)
{
    const struct {
        CommandId id;
        const char* look;
        const char* header;
        const char* selector;
    } cases[] = {
        {Cmd::StyleBlue, "Blue", "Office2007HeaderBlue.bmp", "Office2007HeaderSelectorBlue.bmp"},
        {Cmd::StyleBlack, "Black", "Office2007HeaderBlack.bmp", "Office2007HeaderSelectorBlack.bmp"},
        // Aqua takes the dark pictures and the lighter redraw.
        {Cmd::StyleAqua, "Aqua light", "Office2007HeaderBlack.bmp", "Office2007HeaderSelectorBlack.bmp"},
        {Cmd::StyleSilver, "Silver", "Office2007HeaderBlack.bmp", "Office2007HeaderSelectorBlack.bmp"},
    };
    const auto shipped = [](const char* file) {
        return QStringLiteral(":/shipped/icons/grid/") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".svg");
    };
    for (const auto& c : cases) {
        looks.clear();
        // On a shop server too: these come before the gate.
        ctx().setShopServerMode(c.id == 702);
        EXPECT_FALSE(dispatcher->doActiveMenu(c.id)) << c.id;
        EXPECT_EQ(looks, QStringList{QString::fromLatin1(c.look)}) << c.id;
        const QString stored = QString::fromLatin1(c.look).section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("ORVStyle"), QString()).toString(), stored) << c.id;
        const GridPictures& s = ctx().gridPictures();
        // The program folder holds no pictures here: the program's own of the same names.
        EXPECT_EQ(s.HeaderPicturePath, shipped(c.header));
        EXPECT_EQ(s.HeaderSelectorPicturePath, shipped(c.selector));
        EXPECT_EQ(s.HeaderActivePicturePath, shipped("Office2007HeaderYellow.bmp"));
        EXPECT_EQ(s.FooterActivePicturePath, shipped("Office2007BottomYellow.bmp"));
        for (const QString& path : {s.HeaderPicturePath, s.FooterPicturePath, s.HeaderActivePicturePath, s.FooterActivePicturePath, s.HeaderSelectorPicturePath})
            EXPECT_TRUE(QImageReader(path).canRead()) << path.toStdString();
    }
    // An installation's own picture in the program folder comes first.
    const QString installed = ctx().paths().path_to_prog() + QStringLiteral("/24bitIcons/Office2007HeaderBlue.bmp");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    QImage picture(4, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(installed, "BMP"));
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::StyleBlue));
    EXPECT_EQ(ctx().gridPictures().HeaderPicturePath, installed);
    EXPECT_EQ(ctx().gridPictures().FooterPicturePath, shipped("Office2007BottomBlue.bmp"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(AppearanceCommandsTest, SettingsOpenModallyEvenOnAShopServerAndExitEndsTheProgram)
{
    // The settings dialog is not built yet: it says so. (The conversion wizard asks for the
    // administrator's right first, of the books this bare database does not hold.)
    for (CommandId id : {Cmd::Settings}) {
        ui().clear();
        EXPECT_FALSE(dispatcher->doActiveMenu(id)) << id;
        EXPECT_EQ(ui().numbers(), QList<int>{Msg::NotAvailableYet}) << id;
    }
    FakeDialog settings(WindowNames::SettingsDialog, calls);
    FakeDialog main(WindowNames::MainWindow, calls);
    main.loaded = true;
    windows.attach(&settings);
    windows.attach(&main);
    // A shop server runs these before its gate.
    ctx().setShopServerMode(true);
    EXPECT_FALSE(dispatcher->doActiveMenu(Cmd::Settings));
    EXPECT_EQ(calls, QStringList{QStringLiteral("settingsForm.modal")});
    calls.clear();
    EXPECT_THROW(dispatcher->doActiveMenu(Cmd::Exit), ProgramTerminated);
    EXPECT_EQ(calls, QStringList{QStringLiteral("orv.unload")});
    windows.detach(&settings);
    windows.detach(&main);
}

ORV_ON_BOTH_ENGINES(AppearanceCommandsTest);

TEST(CommandRegistry, ViewsHearTheStateAndADisabledCommandDoesNotRun)
{
    CommandRegistry commands;
    QList<CommandId> ran;
    commands.setExecutor([&](CommandId id) {
        ran << id;
        return true;
    });
    Command& save = commands.command(Cmd::Payment);
    EXPECT_EQ(&commands.command(Cmd::Payment), &save);
    QStringList heard;
    const int ribbonButton = save.listen([&](const Command& c) { heard << QStringLiteral("button %1").arg(c.isEnabled()); });
    save.listen([&](const Command& c) { heard << QStringLiteral("menu %1").arg(c.isEnabled()); });

    save.setEnabled(false);
    save.setEnabled(false);   // no change, nothing heard
    EXPECT_EQ(heard, (QStringList{QStringLiteral("button 0"), QStringLiteral("menu 0")}));
    EXPECT_FALSE(commands.execute(Cmd::Payment));
    save.forget(ribbonButton);
    save.setEnabled(true);
    EXPECT_EQ(heard.last(), QStringLiteral("menu 1"));
    EXPECT_EQ(heard.size(), 3);
    EXPECT_TRUE(commands.execute(Cmd::Payment));
    // An identifier without an object of its own runs as an enabled command.
    EXPECT_TRUE(commands.execute(Cmd::Version));
    EXPECT_EQ(ran, (QList<CommandId>{Cmd::Payment, Cmd::Version}));

    // A view of all commands hears every command, also one made after it began to listen.
    QList<CommandId> changed;
    commands.listen([&](const Command& c) { changed << c.id(); });
    commands.command(Cmd::StyleSilver).setChecked(true);
    save.setVisible(false);
    EXPECT_EQ(changed, (QList<CommandId>{Cmd::StyleSilver, Cmd::Payment}));

    save.setKeyBinding(QStringLiteral("Ctrl+S"));
    EXPECT_EQ(commands.commandOfKey(QStringLiteral("ctrl+s")), &save);
    EXPECT_EQ(commands.commandOfKey(QStringLiteral("Ctrl+N")), nullptr);
}

} // namespace
