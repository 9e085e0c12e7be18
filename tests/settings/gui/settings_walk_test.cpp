// The settings window as a new user meets it in the assembled program: an administrator changes
// the language, a price level's name and the exchange rate (which revalues the stock); a cashier
// finds only the workstation's pages. With ORV_WALK_SHOTS set, pictures of each stage go there.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/orvfield/orvtextbox.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"
#include "shell/gui/task_panel.h"
#include "workstation/language.h"
#include "workstation/local_params.h"

using namespace orv;
using namespace orv::test;

namespace {

// Surroundings without a main window or windows: nothing to rest, lay out or pick from.
struct BareSurroundings final : SettingsSurroundings {
    QTimer* serverCycle() override { return nullptr; }
    WindowRegistry* windows() override { return nullptr; }
    void relayoutActiveWindow() override {}
    void clearDatabase() override {}
    void fullReplication(bool) override {}
};

// Choosers answering through the test's hooks.
struct HookedChoosers final : SettingsChoosers {
    // An empty std::function throws when called, so a test must set each hook whose button it
    // clicks.
    std::function<QString(const QString& title)> folder;
    std::function<std::optional<QColor>(const QString& title)> colour;
    std::function<std::optional<QFont>()> font;
    std::function<QString()> picture;

    // The parent widget and the current folder, colour or font are dropped here. Just the title
    // reaches the folder and colour hooks, so a test can check what the dialog would have been
    // called.
    QString chooseFolder(QWidget*, const QString& title) override { return folder(title); }
    std::optional<QColor> chooseColour(QWidget*, const QColor&, const QString& title) override { return colour(title); }
    std::optional<QFont> chooseFont(QWidget*, const QFont&, const QString&) override { return font(); }
    QString choosePicture(QWidget*, const QString&, const QString&) override { return picture(); }
};

constexpr CommandId kSettingsCommand = Cmd::Settings;

// Each test first calls start(), which builds the program and its data, and then mostly works
// inside openSettings(), whose callback runs while the modal window is up. What the window stored
// is checked after openSettings() returns, through the parameters, the database and the messages
// gathered in m_run->host.
class SettingsWalkTest : public ShellTest {
protected:
    // The program started, with one department holding a batch of coffee and a partner who
    // owes 100; the logged-in user is an administrator who may approve everything there.
    void start()
    {
        m_run = newRun();
        m_main = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
        // The load handler is called by hand, and the next line stops the test with the stage
        // reached if the start-up did not run to its end.
        m_main->MDIForm_Load({});
        ASSERT_TRUE(m_main->startUpCompleted()) << m_main->startUpStage();
        m_main->show();
        m_main->resize(1400, 900);
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post) values ('Main store', 0)"));
        c->execute(QStringLiteral("insert into point(name_point, post, saldo, saldo_dol) values ('Buyer Ltd', 1, 100, 0)"));
        // The database gives out the numbers, so they are read back by name for the rows that
        // refer to them.
        m_store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
        c->execute(QStringLiteral("insert into articl(articl_name, act_pass) values ('Goods', 0)"));
        c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Coffee')"));
        const int coffee = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Coffee'")).toInt();
        // The batch fits the rate of 2 set below: 100 / 2 = 50 in the second currency. The first
        // test relies on these figures when it expects the price at a rate of 4.
        c->execute(QStringLiteral("insert into reestr(point_number, tovar_number, kol, cena_rozn, cena_dol) values (?, ?, 10, 100, 50)"), {m_store, coffee});
        QStringList rights;
        // The rights are the columns whose names begin with a digit. Such names must be quoted in
        // SQL, and taking them from the table keeps this insert in step with its columns.
        for (const QString& column : c->tableColumns(QStringLiteral("user_rights")))
            if (column.front().isDigit())
                rights << QStringLiteral("\"%1\"").arg(column);
        m_admin = m_run->ctx.activeUser();
        m_cashier = addUserWithPassword(*c, QStringLiteral("cashier"), QStringLiteral("till"), false);
        // Both users get the same rights in the department; the flags and limits updated below go
        // to the administrator alone.
        for (int user : {m_admin, m_cashier})
            c->execute(QStringLiteral("insert into user_rights(user_number, point_number, %1) values (?, ?%2)")
                           .arg(rights.join(QLatin1Char(',')), QString(QStringLiteral(", 1")).repeated(int(rights.size()))),
                       {user, m_store});
        c->execute(QStringLiteral("update \"user\" set admin=1, max_discount=1, cli_zad=1, days_backward=3650, days_forward=3650 where user_number=?"),
                   {m_admin});
        m_run->ctx.setActivePointNumber(m_store);
        SetORVParam(m_run->ctx, QStringLiteral("current_kurs"), ParamDouble, 2.0);
        // With this on, a new rate also corrects the partners' balances, which is why the buyer
        // above owes 100.
        SetORVParam(m_run->ctx, QStringLiteral("zad_kurs"), ParamBool, true);
        // The tests compare the whole list of messages, so whatever the start-up and the set-up
        // showed must not be in it.
        m_run->host.messages.clear();
    }
    // Opens the settings from the program's command and runs `act` on the window while it is
    // shown modally.
    void openSettings(const std::function<void(SettingsForm&)>& act)
    {
        bool reached = false;
        // The handler has to be in place before the command runs, because doActiveMenu() does not
        // return until the modal window has closed.
        whenModal<SettingsForm>([&](SettingsForm* form) {
            reached = true;
            act(*form);
            // A window that act did not close is cancelled here, or the modal loop would go on. A
            // failed ASSERT inside act leaves act alone, so this line is still reached and the
            // test does not hang.
            if (form->isVisible())
                form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        m_main->dispatcher().doActiveMenu(kSettingsCommand);
        // Without this check a window that never opened would skip every expectation in act and
        // the test could pass.
        EXPECT_TRUE(reached) << "the settings window did not open";
    }
    // Groups and items are counted from 1: the cashier's single group is group 1, and the last of
    // its six items is item 6. The same numbers are kept in TaskBarItemGroupIndex and
    // TaskBarItemIndex.
    static void choosePage(SettingsForm& form, int group, int item)
    {
        form.taskPanel()->item(group, item)->click();
        QCoreApplication::processEvents();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Types into a number box and leaves it, as the user does.
    static void typeNumber(SettingsForm& form, const QString& name, const QString& text)
    {
        auto* box = form.findChild<ORVTextBox*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        // The keys go to the line edit inside the number box. The focus change is processed before
        // the text is selected, so nothing the box does on gaining focus can undo the selection.
        box->text1()->setFocus();
        QCoreApplication::processEvents();
        box->text1()->selectAll();
        QTest::keyClicks(box->text1(), text);
        // Cancel gets the focus but is not pressed. This makes the number box lose focus, and the
        // tests read its value and the model after that point.
        form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->setFocus();
        QCoreApplication::processEvents();
    }

    // Declared before m_main, and so destroyed after it: the main window is built on this run's
    // context and host and must go first.
    std::unique_ptr<Run> m_run;
    std::unique_ptr<MainWindow> m_main;
    int m_store = 0;
    int m_admin = 0;
    int m_cashier = 0;
};

// One window collects changes from several pages, is refused once by Apply, then stores them all.
// The same running program is then used by the cashier, so the second half depends on the page the
// first half left stored.
TEST_P(SettingsWalkTest, AnAdministratorChangesLanguagePriceNameAndRateACashierSeesOnlyTheWorkstationPages)
{
    // An ASSERT that fails in start() returns from start() alone; this wrapper ends the test as
    // well, before it uses a half-built program.
    ASSERT_NO_FATAL_FAILURE(start());
    Context& ctx = m_run->ctx;
    const int language = code_lng(ctx);
    int newLanguage = -1;

    openSettings([&](SettingsForm& form) {
        EXPECT_EQ(form.taskPanel()->groupCount(), 2);
        EXPECT_EQ(form.currentPage(), QStringLiteral("param4"));   // "Interface", never chosen before
        shot(form, QStringLiteral("01_interface"));
        auto* languages = form.findChild<QComboBox*>(QStringLiteral("LngList"));
        ASSERT_NE(languages, nullptr);
        ASSERT_GE(languages->count(), 2);
        // Any entry but the current one will do: index 0 moves to 1, and any other index moves to
        // 0.
        const int other = languages->currentIndex() == 0 ? 1 : 0;
        newLanguage = languages->itemData(other).toInt();
        languages->setCurrentIndex(other);
        // Setting the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the test emits it itself.
        emit languages->activated(other);

        // The main database as the workstation connects to it: the file, or the server and
        // the database.
        choosePage(form, 1, 5);
        const bool server = GetParam() == Engine::PostgreSQL;
        // Several frames share this object name and differ by their "element" property: 1 is
        // expected to show for PostgreSQL and 0 for SQLite.
        for (QWidget* frame : form.findChildren<QWidget*>(QStringLiteral("BaseConnectFrame")))
            EXPECT_EQ(frame->isVisibleTo(&form), frame->property("element").toInt() == (server ? 1 : 0));
        EXPECT_FALSE(form.findChild<QLineEdit*>(server ? QStringLiteral("DatabaseName") : QStringLiteral("PathToDatabase"))->text().isEmpty());
        shot(form, QStringLiteral("02_links_and_paths"));

        choosePage(form, 2, 5);
        EXPECT_EQ(form.currentPage(), QStringLiteral("Param11"));
        type(form.findChild<QLineEdit*>(QStringLiteral("CenaRoznName2")), QStringLiteral("Wholesale"));
        shot(form, QStringLiteral("03_price_list"));

        choosePage(form, 2, 3);
        // A rate the box cannot read is 0, which Apply refuses before storing anything.
        typeNumber(form, QStringLiteral("kurs"), QStringLiteral("abc"));
        EXPECT_DOUBLE_EQ(form.model().value(QStringLiteral("current_kurs")).toDouble(), 0);
        form.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        EXPECT_EQ(m_run->host.numbers().value(0), Msg::ExchangeRateNotAboveZero);
        EXPECT_TRUE(form.isVisible());
        // The price name was typed on another page before the refused Apply. That it is still not
        // stored shows that the bad rate holds back the other pages too.
        EXPECT_EQ(GetORVParam(ctx, QStringLiteral("CenaRoznName2"), QString()).toString(), QString());

        // Drops the refusal, so the list checked after the window closes belongs to the second
        // Apply.
        m_run->host.messages.clear();
        typeNumber(form, QStringLiteral("kurs"), QStringLiteral("4"));
        shot(form, QStringLiteral("04_money_and_prices"));
        form.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        EXPECT_FALSE(form.isVisible());
    });
    // The language was picked before the messages were cleared, yet its notice is here, so it
    // comes from Apply and not from the choice. No answer was queued for the question, and the
    // host's default lets the revaluation go ahead.
    EXPECT_EQ(m_run->host.numbers(), (QList<int>{Msg::LanguageChangesAtNextStart, Msg::RevalueAtNewRateQuestion, Msg::CurrencyRevaluationDone}));
    EXPECT_NE(newLanguage, language);
    // The language is read from the workstation's parameters, while the price name and the rate
    // below are global ones.
    EXPECT_EQ(GetLocalParam(ctx, QStringLiteral("code_lng"), -1).toInt(), newLanguage);
    EXPECT_EQ(GetORVParam(ctx, QStringLiteral("CenaRoznName2"), QString()).toString(), QStringLiteral("Wholesale"));
    EXPECT_DOUBLE_EQ(current_kurs(ctx), 4);
    auto c = mainDb();
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from nakl where nakl_type=6 and utv=1")).toInt(), 1);
    // 100 / 4 = 25: the second-currency price follows the new rate, where it was 50 at a rate of
    // 2.
    EXPECT_EQ(c->scalar(QStringLiteral("select cena_dol from reestr")).toDouble(), 25);
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from nakl where nakl_type=10 and utv=1")).toInt(), 1);
    shot(*m_main, QStringLiteral("05_after_apply"));

    // The cashier: the workstation's pages only, opening on the first although the last page
    // chosen was a global one.
    ctx.setActiveUser(m_cashier);
    m_run->host.messages.clear();
    openSettings([&](SettingsForm& form) {
        EXPECT_EQ(form.taskPanel()->groupCount(), 1);
        EXPECT_EQ(form.taskPanel()->itemCount(1), 6);
        EXPECT_EQ(form.currentPage(), QStringLiteral("param4"));
        // Pages the cashier may not use are not merely hidden: neither the page nor its rate box
        // can be found in the window.
        EXPECT_EQ(form.page(QStringLiteral("param2")), nullptr);
        EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("kurs")), nullptr);
        shot(form, QStringLiteral("06_cashier"));
        choosePage(form, 1, 6);
        shot(form, QStringLiteral("07_cashier_shop_server"));
    });
    // openSettings() closed this window with Cancel, so the chosen page is remembered without
    // Apply. The default of 0 differs from both expected values, so a missing parameter would
    // fail.
    EXPECT_EQ(GetLocalParam(ctx, QStringLiteral("TaskBarItemGroupIndex"), 0).toInt(), 1);
    EXPECT_EQ(GetLocalParam(ctx, QStringLiteral("TaskBarItemIndex"), 0).toInt(), 6);
    EXPECT_TRUE(m_run->host.messages.isEmpty());
}

// The place stored before the window opens picks its first page. The test then feeds the number
// boxes values outside their limits, and last gives the window a stored place that matches no
// item.
TEST_P(SettingsWalkTest, PagesAreRememberedAndTheBoxesKeepTheirRules)
{
    ASSERT_NO_FATAL_FAILURE(start());
    Context& ctx = m_run->ctx;
    SetLocalParam(ctx, QStringLiteral("TaskBarItemGroupIndex"), 2);
    SetLocalParam(ctx, QStringLiteral("TaskBarItemIndex"), 4);
    openSettings([&](SettingsForm& form) {
        // "Inventory Control Model" warns each time it is chosen, also when the window opens on it.
        EXPECT_EQ(form.currentPage(), QStringLiteral("param1"));
        EXPECT_EQ(m_run->host.numbers(), QList<int>{Msg::InventoryModelCaution});
        shot(form, QStringLiteral("08_inventory_control_model"));
        choosePage(form, 1, 2);
        typeNumber(form, QStringLiteral("HeadLines"), QStringLiteral("9"));
        // Values out of range move to the nearest limit: 9 becomes 4 here, and 0 becomes 1 below.
        EXPECT_EQ(form.findChild<ORVTextBox*>(QStringLiteral("HeadLines"))->Value(), 4);
        typeNumber(form, QStringLiteral("HeadLines"), QStringLiteral("0"));
        EXPECT_EQ(form.model().value(QStringLiteral("HeadLines")).toDouble(), 1);
        // A message life time whose milliseconds do not fit is refused: the box shows what it held.
        choosePage(form, 1, 1);
        typeNumber(form, QStringLiteral("MsgLifeTime"), QStringLiteral("9999999"));
        // Unlike HeadLines, this box does not move to a limit; it returns to the 10 it held, and
        // the model keeps 10 too. The 25 typed next shows that the box still takes a good value
        // after a refusal.
        EXPECT_EQ(form.findChild<ORVTextBox*>(QStringLiteral("MsgLifeTime"))->Value(), 10);
        EXPECT_EQ(form.model().value(QStringLiteral("MsgLifeTime")).toDouble(), 10);
        typeNumber(form, QStringLiteral("MsgLifeTime"), QStringLiteral("25"));
        EXPECT_EQ(form.model().value(QStringLiteral("MsgLifeTime")).toDouble(), 25);
        choosePage(form, 2, 4);
        EXPECT_EQ(m_run->host.numbers(), (QList<int>{Msg::InventoryModelCaution, Msg::InventoryModelCaution}));
        // A stored place that names no item: no page until the user picks one.
        SetLocalParam(ctx, QStringLiteral("TaskBarItemIndex"), 7);
    });
    // Cancel stored nothing but the page.
    EXPECT_EQ(GetLocalParam(ctx, QStringLiteral("HeadLines"), QStringLiteral("missing")).toString(), QStringLiteral("missing"));
    // The 7 was written after the last page was chosen and outlived the Cancel. Had closing the
    // window stored the place again, item 4 would be back and its page would open here.
    openSettings([&](SettingsForm& form) { EXPECT_EQ(form.currentPage(), QString()); });
}

// The window is opened twice on an armed timer: first closed by Cancel, which must restore the
// timer, then by an Apply that switches the mode off, which must not.
TEST_P(SettingsWalkTest, TheShopServerCycleRestsWhileTheWindowIsOpenAndRunsAgainAfterUnlessSwitchedOff)
{
    ASSERT_NO_FATAL_FAILURE(start());
    Context& ctx = m_run->ctx;
    // A workstation running as the shop server, its import cycle armed (an hour apart, so it
    // does not run during the test).
    SetLocalParam(ctx, QStringLiteral("ShopServerMode"), -1);
    SetLocalParam(ctx, QStringLiteral("ServerCycleTime"), 3600000);
    // The program has already started, so the running mode is set here beside the stored
    // parameter.
    ctx.setShopServerMode(true);
    QTimer* cycle = m_main->serverCycleTimer();
    ASSERT_NE(cycle, nullptr);
    cycle->start(3600000);
    // The callback just looks at the timer; openSettings() then presses Cancel, which is the
    // closing that the next line checks.
    openSettings([&](SettingsForm&) { EXPECT_FALSE(cycle->isActive()); });
    EXPECT_TRUE(cycle->isActive()) << "Cancel arms the cycle again";
    openSettings([&](SettingsForm& form) {
        choosePage(form, 1, 6);
        // The box starts ticked from the stored -1, so one click clears it.
        form.findChild<QCheckBox*>(QStringLiteral("ShopServerMode"))->click();
        form.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_FALSE(cycle->isActive()) << "shop-server mode switched off stops the cycle";
    // The default of true would read as 1, so the 0 must have been stored by Apply.
    EXPECT_EQ(GetLocalParam(ctx, QStringLiteral("ShopServerMode"), true).toInt(), 0);
    // Changes nothing when the checks above hold; after a failed one it keeps the timer from
    // staying armed.
    cycle->stop();
}

// The form is built directly on bare surroundings and never shown, so each button can be clicked
// without the modal window of the other tests. The changes are read from the form's model.
TEST_P(SettingsWalkTest, ThePickersChangeWhatWasChosenAndACancelledOneNothing)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Each dialog is cancelled the first time and answers the second.
    int asked = 0;
    QStringList titles;
    HookedChoosers choosers;
    choosers.colour = [&](const QString& title) -> std::optional<QColor> {
        titles << title;
        // The counter is read before it grows: the first call sees 0 and cancels, the second sees
        // 1 and answers.
        return asked++ % 2 ? std::optional<QColor>(QColor(0x12, 0x34, 0x56)) : std::nullopt;
    };
    choosers.font = [&]() -> std::optional<QFont> {
        if (asked++ % 2 == 0)
            return std::nullopt;
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSizeF(14);
        // Bold is set here so that the later check on GridFontBold can show that the window leaves
        // it out.
        f.setBold(true);
        return f;
    };
    choosers.folder = [&](const QString& title) {
        titles << title;
        return asked++ % 2 ? QStringLiteral("/srv/reports") : QString();
    };
    choosers.picture = [&] { return asked++ % 2 ? QStringLiteral("/srv/logo.png") : QString(); };
    BareSurroundings surroundings;
    // Declared after the surroundings and the choosers it is given, so it is destroyed before
    // them.
    SettingsForm form(m_run->ctx, surroundings, choosers);
    const settings::SettingsModel& m = form.model();
    const QString reportsBefore = m.value(QStringLiteral("ReportPath")).toString();
    const auto twice = [&](const char* button, const char* key, const QVariant& before, const QVariant& after) {
        SCOPED_TRACE(button);
        auto* b = form.findChild<QAbstractButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr);
        // click() does nothing on a disabled button, so the button is enabled whatever the form's
        // current settings made of it.
        b->setEnabled(true);
        // Starting again from 0 keeps the cancelled dialog first for every button.
        asked = 0;
        b->click();
        EXPECT_EQ(m.value(QLatin1String(key)), before) << "a cancelled dialog changes nothing";
        b->click();
        EXPECT_EQ(m.value(QLatin1String(key)), after);
    };
    // Red is in the lowest byte and blue in the highest, so the colour 12 34 56 is expected as
    // 0x563412.
    twice("btnBorderColor", "CellBorderColor", 0, 0x12 | 0x34 << 8 | 0x56 << 16);
    twice("ChangeGridFont", "GridFontName", QStringLiteral("Arial"), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(m.value(QStringLiteral("GridFontSize")).toDouble(), 14);
    EXPECT_FALSE(m.value(QStringLiteral("GridFontBold")).toBool()) << "bold is not taken over";
    twice("btnReportPath", "ReportPath", reportsBefore, QStringLiteral("/srv/reports"));
    twice("btnLogoTypeLoad", "LogoTypePath", QString(), QStringLiteral("/srv/logo.png"));
    // The folder dialog's title names the stored folder, not the one in the box.
    EXPECT_EQ(titles.filter(QStringLiteral("/Reports3")).size(), 2);
    // A partner picker without the partner selector says so and changes nothing.
    m_run->host.messages.clear();
    form.findChild<QAbstractButton*>(QStringLiteral("btnReceiverSelect"))->click();
    EXPECT_EQ(m_run->host.messages.size(), 1);
    EXPECT_FALSE(m.changed(QStringLiteral("receiver_number_def")));
}

// Cancel on the revaluation question closes the window with the rate typed not stored, and
// the window says so, naming the rate typed and the one that stays.
TEST_P(SettingsWalkTest, CancelOnTheRevaluationQuestionSaysTheTypedRateIsNotStored)
{
    ASSERT_NO_FATAL_FAILURE(start());
    Context& ctx = m_run->ctx;
    const double before = current_kurs(ctx);
    m_run->host.messages.clear();
    openSettings([&](SettingsForm& form) {
        choosePage(form, 2, 3);
        typeNumber(form, QStringLiteral("kurs"), QStringLiteral("7"));
        // The host takes the queued answer for the first question that Apply raises, which is the
        // one about revaluing.
        m_run->host.answers.enqueue(vbCancel);
        form.findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
        EXPECT_FALSE(form.isVisible());
    });
    // Fatal, because the lines below index the second message and would read past a shorter list.
    ASSERT_EQ(m_run->host.numbers(), (QList<int>{Msg::RevalueAtNewRateQuestion, Msg::NewRateNotStored}));
    EXPECT_EQ(m_run->host.messages[1].params.value(0), QStringLiteral("7"));
    // The rate that stays is the 2 set by start(), compared as a number so that its text form does
    // not matter.
    EXPECT_EQ(m_run->host.messages[1].params.value(1).toDouble(), before);
    EXPECT_DOUBLE_EQ(current_kurs(ctx), before);
    EXPECT_EQ(mainDb()->scalar(QStringLiteral("select count(*) from nakl where nakl_type=6")).toInt(), 0);
}

// Cancel is the answer to the first question, and the exact message list shows that no further one
// follows. The unit of measure added here is the witness that the data was left alone.
TEST_P(SettingsWalkTest, ClearDatabaseAsksForTheDocumentsFirstAndACancelKeepsThem)
{
    ASSERT_NO_FATAL_FAILURE(start());
    auto c = mainDb();
    c->execute(QStringLiteral("insert into izmer (izmer_name) values ('kg')"));
    openSettings([&](SettingsForm& form) {
        auto* clear = form.findChild<QPushButton*>(QStringLiteral("btnBaseClear"));
        ASSERT_NE(clear, nullptr);
        m_run->host.answers.enqueue(vbCancel);
        clear->click();
    });
    EXPECT_EQ(m_run->host.numbers(), (QList<int>{Msg::ClearDocuments}));
    EXPECT_EQ(c->scalar(QStringLiteral("select count(*) from izmer")).toInt(), 1);
}

// Every test runs once per engine, and GetParam() tells a test which one it is on.
INSTANTIATE_TEST_SUITE_P(Engines, SettingsWalkTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), engineParamName);

} // namespace
