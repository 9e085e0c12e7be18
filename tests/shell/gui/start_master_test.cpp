/*
 * Drives the start wizard through a real StartMaster window and checks which reference books it
 * lists as empty, which page each control leads to, and how its floating panel behaves. The
 * fixture opens the local databases and the main connection itself, so the wizard runs without the
 * main window's start-up. Questions go to the recording host, which answers from its queue, and
 * list windows come from a registry that each test fills with fakes as needed. Page numbers are
 * the wizard's own, and -1 stands for the opening list.
 */
#include "shell/gui/start_master.h"

#include "windowkit/window_registry.h"
#include "common/settings/empty_reference_books.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "shell/gui/shell_fixture.h"
#include "shell/gui/task_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// A list window the wizard can open: counts its shows.
class FakeList : public ProgramWindow, public LoadsData {
public:
    // Keeps a reference to the caller's list, so that list must outlive the window; the tests pass
    // the fixture's `shown`.
    FakeList(QString name, QStringList& shown) : m_name(std::move(name)), m_shown(shown) {}
    QString windowName() const override { return m_name; }
    bool isLoaded() const override { return m_loaded; }
    // Each show appends the name again, so `shown` holds the order and the number of openings, and
    // stays empty when a question was refused.
    void showWindow() override
    {
        m_loaded = true;
        m_shown << m_name;
    }
    void unloadWindow() override { m_loaded = false; }
    // The department and user lists read their rows again on every show.
    void LoadData() override {}

private:
    QString m_name;
    QStringList& m_shown;
    bool m_loaded = false;
};

class StartMasterTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in the base returns only from the base's SetUp, so the
        // state has to be asked for here; without that check the code below would go on with no
        // database made.
        ShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run = newRun();
        ASSERT_TRUE(openLocalDatabases(run->ctx));
        // The context gets a connection of its own, separate from the one mainDb() keeps for the
        // test.
        run->ctx.setMainConnection(newMainConnection());
    }
    std::unique_ptr<StartMaster> wizard()
    {
        auto w = std::make_unique<StartMaster>(run->ctx, windows);
        // The unique_ptr owns the wizard; if closing it also deleted it, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    QStringList entries(StartMaster& w)
    {
        QStringList out;
        for (int i = 0; i < w.actionList()->count(); ++i)
            out << w.actionList()->item(i)->text();
        return out;
    }
    // Looks the expected text up by its key, so the comparison follows the translation in force
    // instead of fixed words.
    QString entry(const char* key) { return TranslateWord(run->ctx, QString::fromLatin1(key), QStringLiteral("StartMaster"), QStringLiteral("List1")); }
    // Fills every reference book but those named.
    void fillBooksExcept(const QStringList& empty)
    {
        Connection& c = run->ctx.mainConnection();
        // The first string is only the name tests use in `empty`; a name that matches none of
        // these leaves every book filled. Departments and clients share the table point and differ
        // in post: 0 for a department, 1 for a client.
        const QList<QPair<QString, QString>> rows{
            {QStringLiteral("departments"), QStringLiteral("insert into point(name_point, post) values ('Shop', 0)")},
            {QStringLiteral("clients"), QStringLiteral("insert into point(name_point, post) values ('Client', 1)")},
            {QStringLiteral("client groups"), QStringLiteral("insert into cli_group(cli_group_name, post) values ('Group', 1)")},
            {QStringLiteral("users"), QStringLiteral("insert into \"user\"(user_name) values ('1')")},
            {QStringLiteral("goods"), QStringLiteral("insert into tovar(tovar_name) values ('Tea')")},
            {QStringLiteral("categories"), QStringLiteral("insert into kat(kat_name) values ('Drinks')")},
            {QStringLiteral("units"), QStringLiteral("insert into izmer(izmer_name) values ('kg')")},
            {QStringLiteral("articles"), QStringLiteral("insert into articl(articl_name) values ('Rent')")},
        };
        for (const auto& [book, sql] : rows)
            if (!empty.contains(book))
                c.execute(sql);
    }
    // Destroyed before the base's members, so the context lets go of its connection before the
    // test database goes.
    std::unique_ptr<Run> run;
    WindowRegistry windows;
    QStringList shown;
};

TEST_P(StartMasterTest, TheActionListNamesTheEmptyBooksInItsOrder)
{
    auto all = wizard();
    EXPECT_EQ(entries(*all), (QStringList{entry("list refbook clients group"), entry("list refbook clients"), entry("list refbook uom"),
                                          entry("list refbook tovar group"), entry("list refbook tovar"), entry("list refbook points"),
                                          entry("list refbook users"), entry("list refbook articles")}));
    EXPECT_EQ(all->visiblePage(), -1);
    all.reset();

    fillBooksExcept({QStringLiteral("articles")});
    // Confirms the starting point: with articles alone empty the mask is 1, so the wizard should
    // list one entry.
    ASSERT_EQ(EmptySpravMask(run->ctx), 1);
    auto one = wizard();
    EXPECT_EQ(entries(*one), QStringList{entry("list refbook articles")});
    // "Next>" still walks all eight pages, from page 5, and back to the list after page 2, also
    // with the list's entry chosen.
    one->actionList()->setCurrentRow(0);
    ASSERT_TRUE(one->actionList()->currentItem()->isSelected());
    QList<int> walked;
    for (int i = 0; i < 9; ++i) {
        QTest::mouseClick(one->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        walked << one->visiblePage();
    }
    // Eight pages and the return to the list make nine clicks. The order is that of the full
    // action list, not of the page numbers: client groups are page 5, clients 3, units 7, and so
    // on to articles on page 2.
    EXPECT_EQ(walked, (QList<int>{5, 3, 7, 6, 4, 0, 1, 2, -1}));
    // Back at the list it reads the books afresh: none is empty now.
    run->ctx.mainConnection().execute(QStringLiteral("insert into articl(articl_name) values ('Rent')"));
    // The list is read again only on the way back to it, so a whole second round is needed before
    // the new article counts.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(one->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(entries(*one).isEmpty());
}

TEST_P(StartMasterTest, TheListAndTheTaskPanelShowTheirPages)
{
    auto w = wizard();
    // A double click with nothing selected does nothing.
    w->actionList()->setCurrentItem(nullptr);
    w->List1_DblClick();
    EXPECT_EQ(w->visiblePage(), -1);
    // No book is filled here, so all eight entries are present and row 2 is the units of measure,
    // page 7.
    w->actionList()->setCurrentRow(2);
    w->List1_DblClick();
    EXPECT_EQ(w->visiblePage(), 7);

    // (group, item) of the task panel -> page.
    const QList<std::tuple<int, int, int>> items{{1, 1, 5}, {1, 2, 3}, {2, 1, 7}, {2, 2, 6}, {2, 3, 4}, {3, 1, 0}, {3, 2, 1}, {3, 3, 2}};
    TaskPanel* panel = w->taskPanel();
    EXPECT_EQ(panel->groupCount(), 3);
    // Each click starts from the page the previous one left, so the panel must switch straight
    // from page to page.
    for (const auto& [group, item, page] : items) {
        ASSERT_NE(panel->item(group, item), nullptr);
        QTest::mouseClick(panel->item(group, item), Qt::LeftButton);
        EXPECT_EQ(w->visiblePage(), page) << group << "/" << item;
    }
    // Pages 4 and 6 open the same goods catalogue.
    EXPECT_EQ(StartMaster::pageWindow(4), StartMaster::pageWindow(6));
}

TEST_P(StartMasterTest, APictureAsksFirstALinkOpensTheListWithThePanelOnTop)
{
    windows.define(QStringLiteral("cli_list"), [this] { return std::make_unique<FakeList>(QStringLiteral("cli_list"), shown); });
    auto w = wizard();
    run->host.answers.enqueue(vbNo);
    w->Picture3_Click(3);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::OpenReferenceBookQuestion});
    // The remainder by 16 leaves the button set and drops the icon and default-button flags added
    // to it.
    EXPECT_EQ(run->host.messages.first().buttons % 16, vbYesNo);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(w->floatPanel(), nullptr);

    // The first answer was taken from the queue by the refused question, so this one meets the
    // second.
    run->host.answers.enqueue(vbYes);
    w->Picture3_Click(3);
    EXPECT_EQ(shown, QStringList{QStringLiteral("cli_list")});
    ASSERT_NE(w->floatPanel(), nullptr);
    EXPECT_TRUE(w->floatPanel()->isVisible());
    EXPECT_TRUE(w->floatPanel()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    // The wizard's activation hides the panel.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_FALSE(w->floatPanel()->isVisible());

    // A list this version does not have yet says so, and no panel comes up.
    run->host.messages.clear();
    // Only cli_list is defined in the registry here. A link asks nothing first, so the notice is
    // the single message.
    QTest::mouseClick(w->pageLink(7), Qt::LeftButton);
    EXPECT_EQ(run->host.numbers(), QList<int>{Msg::NotAvailableYet});
    EXPECT_FALSE(w->floatPanel()->isVisible());
    delete w->floatPanel();
}

TEST_P(StartMasterTest, ThePanelBlinksEightTicksEndingRed)
{
    windows.define(QStringLiteral("point_list"), [this] { return std::make_unique<FakeList>(QStringLiteral("point_list"), shown); });
    auto w = wizard();
    QTest::mouseClick(w->pageLink(0), Qt::LeftButton);
    StartMasterFloatPanel* panel = w->floatPanel();
    ASSERT_NE(panel, nullptr);
    QEvent activate(QEvent::WindowActivate);
    // Sent directly, so the blink starts without depending on the window system to activate the
    // panel.
    QApplication::sendEvent(panel, &activate);
    ASSERT_TRUE(panel->blinking());
    QList<QColor> colours;
    for (int tick = 1; tick <= StartMasterFloatPanel::kBlinkTicks; ++tick) {
        // Calling the handler by hand makes the number of ticks exact, whatever the real timer's
        // interval.
        panel->Timer1_Timer();
        colours << panel->labelColor();
        // Activated again during the blink: it does not start over.
        if (tick == 3)
            QApplication::sendEvent(panel, &activate);
    }
    EXPECT_EQ(colours.first(), QColor(Qt::yellow));
    EXPECT_EQ(colours.last(), QColor(Qt::red));
    // Had the activation after tick 3 started the count again, the panel would still be blinking
    // here.
    EXPECT_FALSE(panel->blinking());
    EXPECT_EQ(panel->blinkCount(), 0);
    // A click on the panel brings the wizard back.
    w->hide();
    panel->Label1_Click();
    EXPECT_TRUE(w->isVisible());
    delete panel;
}

ORV_ON_BOTH_ENGINES(StartMasterTest);

} // namespace
