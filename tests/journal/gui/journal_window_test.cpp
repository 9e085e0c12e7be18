/*
 * Drives the document journal's window from a command to its list, tree, filter, footer, payments
 * and kitchen printing, and checks what the user would see. A test opens the window through the
 * registry by a command number, sets the filter, starts a read with Requery and waits with settle
 * before it looks at the rows. Reads run in the background, so rows, status texts and messages
 * hold good only after that wait. The context (current department, local parameters) and the
 * recorded user interface are shared by the window and the test, which clears the recorded texts
 * before it counts them.
 */
#include "support/working_state_probe.h"
#include "journal/gui/journal_program_window.h"

#include "windowkit/command_window_members.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "support/fake_report_launcher.h"
#include "support/gui/fake_window_shell.h"
#include "common/documents/doc_types.h"
#include "documents/clipboard/clipboard_windows.h"
#include "journal/journal_fixture.h"
#include "journal/journal_tree.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_footer.h"
#include "platform/propertygrid/property_grid.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "ui/background_fetch.h"
#include "ui/color_work.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/palette_colors.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <stdexcept>

namespace orv::test {
namespace {

// The window's key in the registry, also its name among the active forms, in translations and at
// the head of its stored parameters, such as "nakl_list!HidePane".
const QString kJournal = QStringLiteral("nakl_list");

class JournalWindowTest : public JournalFixture {
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // A skip or fatal failure in the base ends only the base's SetUp, so it has to be asked
        // for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        workspace = std::make_unique<QMdiArea>();
        workspace->resize(1400, 900);
        workspace->show();
        // Key clicks, focus and isVisible are tested below, and they need a window that is really
        // on the screen and active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(workspace.get()));
        QApplication::setActiveWindow(workspace.get());
        define();
        // The kitchen's printing depends on the journal being the active form; a test below names
        // another form here and nothing prints.
        ui().activeForm = kJournal;
        // The expected lists are those of North unless a test chooses another department or none.
        ctx().setActivePointNumber(north);
    }
    void TearDown() override
    {
        // The registry goes first: unloading the window stores its sort and pane in the local
        // parameters, so the workspace and the base's context must still be there.
        windows.reset();
        workspace.reset();
        JournalFixture::TearDown();
    }
    // The journal in a registry of its own.
    void define()
    {
        // Replacing the registry unloads the window of the earlier one, so a second call plays the
        // end of the program and its next start. References to the old window are dead after it.
        windows = std::make_unique<WindowRegistry>();
        // The flag is looked at when a report is launched, not here, so a test may jam and free
        // the printer between two reads.
        print.onLaunch = [this](const ReportRequest& r) {
            if (jammed)
                throw std::runtime_error("paper jam");
            // Reached only when nothing was thrown: a jammed launch leaves no entry.
            printed << r;
            return true;
        };
        defineJournalWindow(*windows, ctx(), workspace.get(), shell, print);
    }
    // Needs a journal already opened in the workspace, as the found pointer is used without a
    // check.
    JournalWindow& journal() { return *workspace->findChild<JournalWindow*>(); }
    // Opens the journal as the command does and waits for its list.
    JournalWindow& open(int command)
    {
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a method that
        // gives a reference.
        EXPECT_TRUE(MenuCompiler::reopenOnRecord(ctx(), *windows, kJournal, command));
        settle();
        return journal();
    }
    // To be called after whatever starts a read and before the list is looked at. A timeout ends
    // only this method, with a failure recorded; the calling test goes on.
    void settle()
    {
        JournalWindow& w = journal();
        // The wait runs the event loop, which lets results from the background reach the window; a
        // plain sleep would block them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isFetching(); }, 20000));
        w.waitForFetches();
        QCoreApplication::processEvents();
        // A second pass gives a turn to work queued while the first one ran.
        QCoreApplication::processEvents();
    }
    // The list of March at the department, read again.
    void listMarch(const QList<JournalFlag>& flags = {})
    {
        JournalWindow& w = journal();
        // Flags left by the command are dropped, so just those given count. With none given the
        // list is not narrowed by kind and takes every type.
        w.filter().clearFlags();
        for (const JournalFlag f : flags)
            w.filter().setFlag(f, true);
        w.filter().startDate = kStart;
        w.filter().endDate = kEnd;
        w.Requery();
        settle();
    }
    // The documents in the list as the fixture's labels, so expectations need no database numbers.
    QStringList listed()
    {
        QList<int> numbers;
        for (int r = 0; r < journal().list()->recordRowCount(); ++r)
            numbers << journal().documentAt(r);
        return labelsOf(numbers);
    }
    // The row moves with the sort and the filter, so it is looked up by document number after each
    // read. A document not listed gives -1.
    int rowOf(const QString& label)
    {
        for (int r = 0; r < journal().list()->recordRowCount(); ++r)
            if (journal().documentAt(r) == byLabel.value(label))
                return r;
        return -1;
    }
    // Built by fetchProgressText for the same window and grid names, so the tests compare whole
    // status texts without spelling out their wording.
    QString progress(int fetched, int all) { return fetchProgressText(ctx(), kJournal, QStringLiteral("list_nakl"), fetched, all); }
    // How many reads were started and counted.
    int reads(int all)
    {
        // A counted read shows the text for 0 of its total once, at its start. The total must
        // therefore be that of the read meant: with 4 documents progress(0, 4) is counted, and a
        // read of 5 would go unseen. Clear the recorded texts first, or earlier reads count too.
        return int(ui().statusTexts.count(progress(0, all)));
    }

    FakeReportLauncher print;
    std::unique_ptr<QMdiArea> workspace;
    std::unique_ptr<WindowRegistry> windows;
    FakeWindowShell shell;
    // The requests launched without a jam, in their order; it is not emptied between reads, so
    // sizes add up through a test.
    QList<ReportRequest> printed;
    // While true the launcher throws instead of printing.
    bool jammed = false;
};

// The commands run one after another in one registry, so a flag left over from the previous
// command would fail the next case.
TEST_P(JournalWindowTest, EachCommandOpensItsKindsOfDocuments)
{
    using F = JournalFlag;
    const QList<int> every = allTypes();
    // Flags and types do not match one to one: Issue alone lists types 0 and 23, while the five
    // cash flags list the four types 7, 15, 9 and 8. No flags at all means every type.
    const struct {
        CommandId command;
        QList<JournalFlag> flags;
        QList<int> types;   // listed at North in March
    } cases[] = {
        {Cmd::FullDocumentList, {}, every},
        {Cmd::PurchaseInvoices, {F::Receipt, F::TransferR}, {1, 16, 3}},
        {Cmd::TransferList, {F::TransferI}, {2}},
        {Cmd::SalesInvoices, {F::Issue}, {0, 23}},
        {Cmd::ActList, {F::Revaluation, F::ActCorrect, F::PurchRev}, {4, 5, 14}},
        {Cmd::CashList, {F::CashR, F::CashT_R, F::CashT_I, F::CashI, F::Conversion}, {7, 15, 9, 8}},
        {Cmd::ProductionList, {F::Prod, F::ProdReverse}, {17, 20}},
        {Cmd::OrderList, {F::Order, F::PurchOrder, F::TransferQ_I}, {18, 19, 21}},
        {Cmd::InventoryJournal, {F::Receipt, F::TransferR, F::TransferI, F::Issue, F::Revaluation, F::ActCorrect, F::PurchRev}, {1, 16, 3, 2, 0, 23, 4, 5, 14}},
        {CommandId(Cmd::FirstDesigner + 234), {}, every},
    };
    for (const auto& c : cases) {
        JournalWindow& w = open(c.command);
        // Goes through the flags expected off as well as those expected on.
        for (const JournalFlag f : allFlags()) {
            EXPECT_EQ(w.filter().flag(f), c.flags.contains(f)) << c.command << " " << flagName(f).toStdString();
            // The filter grid shows the flags it has a box for.
            if (w.filterGrid()->contains(flagName(f))) {
                EXPECT_EQ(w.filterGrid()->value(flagName(f)).toBool(), c.flags.contains(f)) << c.command;
            }
        }
        w.filter().startDate = kStart;
        w.filter().endDate = kEnd;
        w.Requery();
        settle();
        QStringList expected = northOf(c.types);
        // Two more documents of the fixture come into the list wherever type 1 does.
        if (c.types.contains(1))
            expected << QStringLiteral("first") << QStringLiteral("late");
        // The two labels were put at the end, and the comparison below minds the order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed(), expected) << c.command;
    }
    // The purchase revision flag is set by commands though it has no box, so the loop above could
    // check it in the filter only.
    EXPECT_FALSE(journal().filterGrid()->contains(flagName(F::PurchRev)));
    EXPECT_EQ(windows->window(kJournal), windows->loaded(kJournal));
}

TEST_P(JournalWindowTest, ThePeriodEndsOnTheBusinessDateAndNeverStartsBeforeTheEarliestViewableDay)
{
    // Ten days back from the business date is the start when no later bound is set.
    SetLocalParam(ctx(), QStringLiteral("view_period"), 10);
    const QDate today = ActiveDate(ctx());
    JournalWindow& w = open(30);
    EXPECT_EQ(w.filter().startDate, today.addDays(-10));
    EXPECT_EQ(w.filter().endDate, today);
    EXPECT_EQ(w.filterGrid()->value(kStartDateItem).toDate(), today.addDays(-10));

    // The earliest viewable day, three days back, is later than the ten days of view_period, so it
    // becomes the start at the next opening.
    SetORVParam(ctx(), QStringLiteral("StartDocumentView"), 3, QDateTime(today.addDays(-3), QTime(0, 0)));
    open(30);
    EXPECT_EQ(w.filter().startDate, today.addDays(-3));

    // A date typed before the earliest day is held to it, in the grid too, and read once.
    ui().clear();
    PropertyGrid& pg = *w.filterGrid();
    // Goes in as a typed value would: 30 days back lies before the bound of 3 days back, so the
    // end becomes 3 days back in both filter and grid.
    pg.commitValue(pg.valueIndex(kEndDateItem), today.addDays(-30));
    settle();
    EXPECT_EQ(w.filter().endDate, today.addDays(-3));
    EXPECT_EQ(pg.value(kEndDateItem).toDate(), today.addDays(-3));
    pg.commitValue(pg.valueIndex(flagName(JournalFlag::Issue)), true);
    settle();
    EXPECT_TRUE(w.filter().flag(JournalFlag::Issue));
    // A read ends by emptying the status text. Two empty texts for two committed values show that
    // writing the corrected date back into the grid started no third read.
    EXPECT_EQ(ui().statusTexts.count(QString()), 2);
    EXPECT_TRUE(ui().messages.isEmpty());

    // A start after the end is taken as typed, but the user is told why nothing is listed; a
    // period set right again says nothing.
    pg.commitValue(pg.valueIndex(kStartDateItem), today.addDays(-1));
    settle();
    EXPECT_EQ(w.filter().startDate, today.addDays(-1));
    // The start is now one day back and the end still three days back.
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::JournalStartAfterEnd});
    ui().clear();
    pg.commitValue(pg.valueIndex(kEndDateItem), today);
    settle();
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Escape hides the window but keeps it loaded: its rows and tree are let go, and the next command
// fills the same object again.
TEST_P(JournalWindowTest, OneWindowThatEscapeHidesAndTheNextOpeningLoadsOnce)
{
    JournalWindow& w = open(31);
    // Kept to prove by its address that the next opening makes no second window.
    ProgramWindow* made = windows->window(kJournal);
    w.filter().setFlag(JournalFlag::Issue, true);

    QTest::keyClick(w.list(), Qt::Key_Escape);
    EXPECT_TRUE(w.parentWidget()->isHidden());
    EXPECT_EQ(windows->loaded(kJournal), made);
    EXPECT_EQ(w.list()->dataSource(), nullptr);
    EXPECT_EQ(w.pointTree()->topLevelItemCount(), 0);
    // Hiding stores nothing of the program's end.
    EXPECT_FALSE(GetLocalParam(ctx(), QStringLiteral("nakl_list!list_nakl.SortingColumn"), QVariant()).isValid());

    ui().clear();
    open(31);
    EXPECT_EQ(windows->window(kJournal), made);
    EXPECT_FALSE(w.parentWidget()->isHidden());
    // Set before the hiding and gone now, as the command sets the flags afresh.
    EXPECT_FALSE(w.filter().flag(JournalFlag::Issue));
    // The count is known only after the read, and reads() needs it to recognise the read's first
    // text.
    const int all = journal().documentCount();
    EXPECT_GT(all, 0);
    EXPECT_EQ(reads(all), 1);
    // Coming back to the journal reads it again; with lists kept by hand it does not.
    ui().clear();
    // Called directly, as when another window comes to the front and goes away again.
    w.Form_Deactivate();
    w.Form_Activate();
    settle();
    EXPECT_EQ(reads(all), 1);
    // The value under which the lists are left for the user to refresh.
    SetLocalParam(ctx(), QStringLiteral("RefreshGrid"), 2);
    ui().clear();
    w.Form_Deactivate();
    w.Form_Activate();
    settle();
    EXPECT_EQ(reads(all), 0);
}

// Other parts know the window as a ProgramWindow and ask it for an interface, so a base class
// dropped from the journal would break commands without a compile error. The casts here catch
// that.
TEST_P(JournalWindowTest, CommandsReachTheJournalThroughItsAbilities)
{
    open(33);
    ProgramWindow* w = windows->window(kJournal);
    auto* kinds = dynamic_cast<JournalKinds*>(w);
    auto* filter = dynamic_cast<DocumentJournalFilter*>(w);
    auto* period = dynamic_cast<HasPeriod*>(w);
    auto* rows = dynamic_cast<DocumentSelection*>(w);
    // Fatal, because the pointers are used below.
    ASSERT_TRUE(kinds && filter && period && rows && dynamic_cast<DeletesSelected*>(w) && dynamic_cast<RebuildsPointTree*>(w) &&
                dynamic_cast<RebuildsFilterGrid*>(w) && dynamic_cast<Requeries*>(w) && dynamic_cast<CurrentRowValue*>(w) &&
                dynamic_cast<ShowsPeriod*>(w));
    // One kind may stand for several flags: Production switches both Prod and ProdReverse.
    kinds->setKindShown(JournalKind::Production, true);
    EXPECT_TRUE(journal().filter().flag(JournalFlag::Prod) && journal().filter().flag(JournalFlag::ProdReverse));
    EXPECT_TRUE(filter->filterFlag(QStringLiteral("ISSUE")));
    filter->setFilterFlag(QStringLiteral("TransferQ_R"), true);
    period->setPeriodEnd(kEnd);
    // The end set through one interface is read through another: both work on the same filter.
    EXPECT_EQ(filter->endDate(), kEnd);
    journal().filter().startDate = kStart;
    rows->requery();
    settle();
    const int row = rowOf(QStringLiteral("N22"));
    ASSERT_GE(row, 0);
    const DataGrid::Bookmark b = *journal().list()->rowBookmark(row);
    // The read may leave a current row selected, which would join N22 in the choice.
    journal().list()->clearSelBookmarks();
    journal().list()->addSelBookmark(b);
    const ChosenDocuments chosen = rows->chosenDocuments();
    EXPECT_EQ(chosen.documents, QList<int>{byLabel.value(QStringLiteral("N22"))});
    // The choice carries row bookmarks beside document numbers; the bookmarks are what the list is
    // given back by restoreChoice.
    EXPECT_EQ(chosen.rows, QList<QVariant>{QVariant(b)});
    // Put back as taken, whatever was chosen since.
    journal().list()->clearSelBookmarks();
    rows->restoreChoice(chosen);
    EXPECT_EQ(journal().list()->selBookmarks(), QList<DataGrid::Bookmark>{b});

    // The copy takes the selected documents while the list has the focus.
    auto* copies = dynamic_cast<CopiesToClipboard*>(w);
    ASSERT_NE(copies, nullptr);
    // With the focus in the filter grid the journal offers no text at all, which is not the same
    // as an empty one.
    journal().filterGrid()->setFocus();
    EXPECT_FALSE(copies->clipboardCopyText().has_value());
    journal().list()->setFocus();
    const auto text = copies->clipboardCopyText();
    ASSERT_TRUE(text.has_value());
    // The document's line comes after a line break, so it is not the first of the text, and its
    // number is followed by a tab.
    EXPECT_TRUE(text->contains(QStringLiteral("\r\n%1\t").arg(byLabel.value(QStringLiteral("N22"))))) << text->toStdString();
}

TEST_P(JournalWindowTest, ATreeClickChoosesTheDepartmentOrGroupByTheNodesKey)
{
    JournalWindow& w = open(33);
    listMarch({JournalFlag::Issue});
    // The firm's node clears department and group and lists all four issues; the group's node
    // leaves no department and drops E0, which is not in the group; a department's node sets the
    // group along with it. The shop has no group and no issues, so its list is empty.
    const struct {
        QString key;
        int point, group;
        QStringList listed;
    } cases[] = {
        {kFirmKey, 0, 0, northOf({0, 23}, {QStringLiteral("E0"), QStringLiteral("S0")})},
        {groupKey(retail), 0, retail, northOf({0, 23}, {QStringLiteral("S0")})},
        {departmentKey(north), north, retail, northOf({0, 23})},
        {departmentKey(retailShop), retailShop, 0, {}},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* node = nodeOfKey(*w.pointTree(), c.key);
        ASSERT_NE(node, nullptr) << c.key.toStdString();
        // The signal is raised by hand, which spares the test the node's place on the screen.
        emit w.pointTree()->itemClicked(node, 0);
        settle();
        EXPECT_EQ(ctx().activePointNumber(), c.point) << c.key.toStdString();
        EXPECT_EQ(ctx().activeCliGroupNumber(), c.group) << c.key.toStdString();
        EXPECT_EQ(listed(), c.listed) << c.key.toStdString();
    }
    // A group's node stays chosen after a rebuild; coming back to the journal with it chosen
    // leaves no department current and keeps the group.
    emit w.pointTree()->itemClicked(nodeOfKey(*w.pointTree(), groupKey(retail)), 0);
    settle();
    w.FillPointTree();
    // Compared by key, since a rebuild need not keep the tree's items.
    EXPECT_EQ(keyOf(w.pointTree()->currentItem()), groupKey(retail));
    // A department made current elsewhere while the tree still stands on a group: activation
    // follows the tree.
    ctx().setActivePointNumber(east);
    w.Form_Activate();
    settle();
    EXPECT_EQ(ctx().activePointNumber(), 0);
    EXPECT_EQ(ctx().activeCliGroupNumber(), retail);
}

TEST_P(JournalWindowTest, TheReadShowsItsProgressAndTheFooterItsTotals)
{
    // N0 and N23 get sums so that the totals are known: 100 + 50 = 150 and 60 + 30 = 90 in the
    // main currency, 4 + 2 = 6 and 2.5 + 1.5 = 4 in the second. The other two issues add nothing
    // but do count in the average.
    db().execute(QStringLiteral("update nakl set sum_rozn=100, sum_dol=4, sum_opt=60, sum_opt_dol=2.5 where doc_number='N0'"));
    db().execute(QStringLiteral("update nakl set sum_rozn=50, sum_dol=2, sum_opt=30, sum_opt_dol=1.5 where doc_number='N23'"));
    // No department chosen, so the issues of other departments are listed too, four in all.
    ctx().setActivePointNumber(0);
    JournalWindow& w = open(33);
    ui().clear();
    listMarch({JournalFlag::Issue});
    ASSERT_EQ(listed().size(), 4);
    EXPECT_TRUE(ui().statusTexts.contains(progress(0, 4)));
    EXPECT_TRUE(ui().statusTexts.contains(progress(4, 4)));
    // The status line is emptied once the read is done, so no finished progress stays on it.
    EXPECT_EQ(ui().statusTexts.last(), QString());
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_FALSE(ui().busy);

    // Taken from the context, so the expected texts follow the same number format as the footer.
    const QString format = ctx().newValueFormat();
    const auto footer = [&](const char* field) { return w.list()->columnByField(QString::fromLatin1(field))->footerText(); };
    EXPECT_TRUE(w.list()->columnFooters());
    EXPECT_EQ(footer("sum_rozn"), formatCellValue(150.0, format));
    EXPECT_EQ(footer("sum_dol"), formatCellValue(6.0, format));
    EXPECT_EQ(footer("sum_opt"), formatCellValue(90.0, format));
    EXPECT_EQ(footer("sum_opt_dol"), formatCellValue(4.0, format));
    EXPECT_EQ(footer("doc_number"), QStringLiteral("4"));
    const QString middle = TranslateWord(ctx(), QStringLiteral("Middle Check"), kJournal, QStringLiteral("list_nakl")) + QStringLiteral(": ");
    // No currency chosen: the main currency's word in the interface language (English here).
    EXPECT_EQ(footer("client_name"), middle + formatCellValue(37.5, format) + QLatin1Char(' ') + QStringLiteral("rub."));
    // The expected colour is worked out from the list's own palette and so holds under any colour
    // scheme.
    EXPECT_EQ(w.list()->footerWidget()->palette().color(QPalette::ButtonText), toQColor(LikeBlue(PaletteColors(w.list()->palette()))));

    // The second currency's average; an empty list averages 0; no footer line when switched off.
    ctx().setValP(-1);
    w.Requery();
    settle();
    EXPECT_EQ(footer("client_name"), middle + formatCellValue(1.5, format) + QLatin1Char(' ') +
                                         TranslateWord(ctx(), QStringLiteral("USD"), kJournal, QStringLiteral("list_nakl")));
    // One day after the period, without documents: the average must come out as 0 and not as a
    // division by a count of 0.
    w.filter().startDate = w.filter().endDate = kEnd.addDays(5);
    w.Requery();
    settle();
    EXPECT_EQ(footer("doc_number"), QStringLiteral("0"));
    EXPECT_EQ(footer("client_name"), middle + formatCellValue(0.0, format) + QLatin1Char(' ') +
                                         TranslateWord(ctx(), QStringLiteral("USD"), kJournal, QStringLiteral("list_nakl")));
    // The switch is looked at during a read, hence the Requery before the check.
    SetLocalParam(ctx(), QStringLiteral("GridBottomLine"), false);
    w.Requery();
    settle();
    EXPECT_FALSE(w.list()->columnFooters());
}

// Type decides a row's colour, approval its weight and the check point its slant; the direction
// and purchase columns then have rules of their own.
TEST_P(JournalWindowTest, RowsAreColouredByTypeBoldUnapprovedAndItalicAtCheckPoints)
{
    // Approved, so these two are the rows in the table that are not bold.
    db().execute(QStringLiteral("update nakl set utv=1 where doc_number in ('N4', 'N7')"));
    db().execute(QStringLiteral("update nakl set check_point=1 where doc_number='N8'"));
    db().execute(QStringLiteral("update nakl set rash_prih=1, sum_opt=10 where doc_number='N1'"));
    // The zero in sum_opt hides both purchase columns, even though sum_opt_dol holds 3.
    db().execute(QStringLiteral("update nakl set sum_opt=0, sum_opt_dol=3 where doc_number='N0'"));
    JournalWindow& w = open(30);
    listMarch();
    DataGrid& grid = *w.list();
    const PaletteColors system(grid.palette());
    // The document number's column has no colour rule of its own and so shows the row's.
    const int shown = grid.indexOf(grid.columnByField(QStringLiteral("doc_number")));
    const struct {
        const char* label;
        QColor colour;   // invalid: the grid's own
        bool bold, italic;
    } rows[] = {
        {"N0", toQColor(LikeGreen(system)), true, false},   {"N1", toQColor(LikeBlue(system)), true, false},
        {"N2", toQColor(LikeCyan(system)), true, false},    {"N3", toQColor(LikeMagenta(system)), true, false},
        {"N7", toQColor(LikeYellow(system)), false, false}, {"N8", toQColor(LikeRed(system)), true, true},
        {"N9", toQColor(LikeCyan(system)), true, false},    {"N15", toQColor(LikeMagenta(system)), true, false},
        {"N4", QColor(), false, false},                      {"N18", QColor(), true, false},
    };
    for (const auto& r : rows) {
        const int row = rowOf(QString::fromLatin1(r.label));
        ASSERT_GE(row, 0) << r.label;
        const CellStyle style = grid.cellStyle(row, shown);
        // For N4 and N18 an invalid colour is expected: the style sets none and the grid's own is
        // used.
        EXPECT_EQ(style.foreColor, r.colour) << r.label;
        EXPECT_EQ(style.font.bold(), r.bold) << r.label;
        EXPECT_EQ(style.font.italic(), r.italic) << r.label;
    }
    // Receipts blue and issues red in their direction column; a zero purchase sum unseen in both
    // purchase columns.
    const int direction = grid.indexOf(grid.columnByField(QStringLiteral("rash_prih")));
    EXPECT_EQ(grid.cellStyle(rowOf(QStringLiteral("N1")), direction).foreColor, toQColor(LikeBlue(system)));
    EXPECT_EQ(grid.cellStyle(rowOf(QStringLiteral("N0")), direction).foreColor, QColor(Qt::red));
    for (const char* field : {"sum_opt", "sum_opt_dol"}) {
        const int column = grid.indexOf(grid.columnByField(QString::fromLatin1(field)));
        const CellStyle hidden = grid.cellStyle(rowOf(QStringLiteral("N0")), column);
        // Unseen means written in the colour behind it: the cell's back colour if it has one,
        // otherwise the palette's Base.
        EXPECT_EQ(hidden.foreColor, hidden.backColor.isValid() ? hidden.backColor : grid.palette().color(QPalette::Base)) << field;
        // N1 has a purchase sum of 10, so the same columns must be readable there.
        EXPECT_NE(grid.cellStyle(rowOf(QStringLiteral("N1")), column).foreColor, grid.palette().color(QPalette::Base)) << field;
    }
}

// A read replaces the rows, so the current one is found again by document number and not by its
// position.
TEST_P(JournalWindowTest, TheCurrentRowIsFoundAgainByItsKeyOrGivesWayToTheFirst)
{
    JournalWindow& w = open(30);
    listMarch();
    DataGrid& grid = *w.list();
    grid.setRow(rowOf(QStringLiteral("N5")));
    w.Requery();
    settle();
    EXPECT_EQ(w.documentAt(grid.row()), byLabel.value(QStringLiteral("N5")));
    EXPECT_TRUE(grid.isSelected(grid.row()));
    db().execute(QStringLiteral("delete from nakl where doc_number='N5'"));
    w.Requery();
    settle();
    // With N5 gone there is nothing to return to: the first row becomes current and is the only
    // one selected.
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.selBookmarks().size(), 1);
}

TEST_P(JournalWindowTest, TheNewestReadWinsAndAFailedReadIsToldOnce)
{
    JournalWindow& w = open(30);
    listMarch();
    w.filter().setFlag(JournalFlag::Issue, true);
    // No settle between the two reads: the first, for issues, may still be running when the second
    // is asked for, and its rows must not end up in the list.
    w.Requery();
    w.filter().setFlag(JournalFlag::Issue, false);
    w.filter().setFlag(JournalFlag::PurchRev, true);
    w.Requery();
    settle();
    EXPECT_EQ(listed(), northOf({14}));

    ui().clear();
    // Renaming a table the list is read from makes the read fail on either engine, with the data
    // kept for later.
    db().execute(QStringLiteral("alter table delive_point rename to delive_point_away"));
    w.Requery();
    settle();
    // The closing quote is part of the search, so a longer function name that begins with Requery
    // is not counted.
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=Requery\"")), 1);
    // Rows of the last good read are not left standing under a failed one.
    EXPECT_EQ(w.list()->recordRowCount(), 0);
    EXPECT_TRUE(w.failureNote()->isVisible());
    EXPECT_FALSE(ui().busy);
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_FALSE(w.kitchenTimer()->isActive());

    // Put back before the next read, which must fill the list again and hide the note.
    db().execute(QStringLiteral("alter table delive_point_away rename to delive_point"));
    w.Requery();
    settle();
    EXPECT_EQ(listed(), northOf({14}));
    EXPECT_FALSE(w.failureNote()->isVisible());
}

// During a read a double click is dropped, while Enter passes on the Edit command at any time.
TEST_P(JournalWindowTest, ADoubleClickOpensTheDocumentUnlessTheListIsBeingReadEnterAlways)
{
    JournalWindow& w = open(30);
    listMarch();
    const QModelIndex cell = w.list()->model()->index(0, 1);
    w.Requery();
    // Without a read still running, the ignored double click below would prove nothing.
    ASSERT_TRUE(w.isFetching());
    emit w.list()->doubleClicked(cell);
    EXPECT_TRUE(shell.commands.isEmpty());
    QTest::keyClick(w.list(), Qt::Key_Return);
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::Edit});
    settle();
    emit w.list()->doubleClicked(cell);
    // Edit twice: once from Enter during the read, once from this double click after it.
    EXPECT_EQ(shell.commands, (QList<CommandId>{Cmd::Edit, Cmd::Edit}));
}

TEST_P(JournalWindowTest, ARowDropsDownItsPaymentsSortedAndOpensOne)
{
    const int sale = byLabel.value(QStringLiteral("N0"));
    const int later = document(7, north, QStringLiteral("P later"), QDateTime(QDate(2024, 3, 14), QTime(9, 0)));
    const int earlier = document(7, north, QStringLiteral("P earlier"), QDateTime(QDate(2024, 3, 13), QTime(9, 0)));
    // The sale stands first in one link and second in the other, and both must be found. The later
    // payment goes in first, so the order seen below comes from sorting and not from insertion.
    db().execute(QStringLiteral("insert into jrn_opl (nakl1_number, nakl2_number, sum_opl, sum_opl_dol) values (?, ?, 30, 1)"), {sale, later});
    db().execute(QStringLiteral("insert into jrn_opl (nakl1_number, nakl2_number, sum_opl, sum_opl_dol) values (?, ?, 20, 1)"), {earlier, sale});
    JournalWindow& w = open(33);
    listMarch({JournalFlag::Issue});
    ASSERT_TRUE(w.payments()->open(rowOf(QStringLiteral("N0"))));
    DataGrid& bundle = *w.bundleGrid();
    // A little narrower than the list and a third of its height.
    EXPECT_EQ(w.payments()->childSize(), QSize(w.list()->width() - toPixels(&w, 600), w.list()->height() / 3));
    ASSERT_EQ(bundle.recordRowCount(), 2);
    EXPECT_EQ(bundle.fieldValue(0, QStringLiteral("nakl_number")).toInt(), earlier);
    EXPECT_EQ(bundle.fieldValue(1, QStringLiteral("nakl_number")).toInt(), later);
    // The last payment, the latest by date, is the current row.
    EXPECT_EQ(bundle.row(), 1);
    const int type = bundle.indexOf(bundle.columnByField(QStringLiteral("nakl_type")));
    // The list shows the type as its translated document name, not as the number 7.
    EXPECT_EQ(bundle.cellText(0, type), TranslateWord(ctx(), TypeDocumentName(7)));
    // Dropping the payments down makes their grid the active one in the shared state, which the
    // command sent below relies on.
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("BundleGrid"));

    emit bundle.doubleClicked(bundle.model()->index(1, 0));
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, later);
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::Edit});
    w.payments()->close();
    // Closing the payments makes the row's own document the active one again; otherwise the next
    // command would go to the payment.
    EXPECT_EQ(recorded(ctx().state()).ActiveDocNumber, sale);

    // A document without payments drops down an empty list, where a double click does nothing.
    ASSERT_TRUE(w.payments()->open(rowOf(QStringLiteral("N23"))));
    EXPECT_EQ(bundle.recordRowCount(), 0);
    // An invalid index is what a double click on empty space gives; the commands stay at the one
    // Edit from before.
    emit bundle.doubleClicked(QModelIndex());
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::Edit});
}

// Three documents are selected, the middle one approved: one question for the lot, one refusal,
// and the other two are still deleted.
TEST_P(JournalWindowTest, DeleteAsksOnceRefusesTheApprovedAndReadsTheListOnce)
{
    const QDateTime at(QDate(2024, 3, 20), QTime(10, 0));
    const int first = document(0, north, QStringLiteral("del one"), at);
    const int approved = document(0, north, QStringLiteral("del two"), at, {{QStringLiteral("utv"), 1}});
    const int third = document(0, north, QStringLiteral("del three"), at);
    JournalWindow& w = open(33);
    listMarch({JournalFlag::Issue});
    DataGrid& grid = *w.list();
    grid.clearSelBookmarks();
    for (const QString& label : {QStringLiteral("del one"), QStringLiteral("del two"), QStringLiteral("del three")})
        grid.addSelBookmark(*grid.rowBookmark(rowOf(label)));
    ui().clear();
    QTest::keyClick(&grid, Qt::Key_Delete);
    settle();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteSelectedDocumentsQuestion, Msg::ApprovedDocumentNotDeleted}));
    // The refusal names the document by its database number and by its document number.
    EXPECT_EQ(ui().messages.last().params.value(0), QString::number(approved));
    EXPECT_EQ(ui().messages.last().params.value(2), QStringLiteral("del two"));
    EXPECT_EQ(count(QStringLiteral("nakl"), QStringLiteral("nakl_number in (?, ?, ?)"), {first, approved, third}), 1);
    // The count is taken after the deletion, because the text of the read that follows carries the
    // new total.
    EXPECT_EQ(reads(w.documentCount()), 1);
    EXPECT_EQ(listed(), northOf({0, 23}, {QStringLiteral("del two")}));
}

// In kitchen mode a finished read prints the transfer queries without a print date and then starts
// the timer for the next read.
TEST_P(JournalWindowTest, TheKitchenPrintsNewTransferQueriesAfterEachReadAndKeepsRefreshing)
{
    SetLocalParam(ctx(), QStringLiteral("KitchenMode"), true);
    // A null that still has its date type, for binding to the print_date column; it marks a
    // document as not printed yet.
    const QVariant none(QMetaType(QMetaType::QDateTime));
    const QDateTime at(QDate(2024, 3, 15), QTime(8, 0));
    const int fresh = document(22, north, QStringLiteral("fresh"), at, {{QStringLiteral("print_date"), none}});
    JournalWindow& w = open(39);
    listMarch({JournalFlag::TransferQ_R});
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].name, QStringLiteral("Transfer Query"));
    EXPECT_EQ(printed[0].filter, QStringLiteral("nakl_number=%1").arg(fresh));
    EXPECT_TRUE(printed[0].directPrint);
    EXPECT_EQ(printed[0].start.date(), kStart);
    EXPECT_TRUE(w.kitchenTimer()->isActive());
    EXPECT_EQ(w.kitchenTimer()->interval(), 10000);

    // The timer is off while a read runs and on again once it is done; nothing prints twice.
    w.Requery();
    // Has to be checked before settle, since the end of the read starts the timer again.
    EXPECT_FALSE(w.kitchenTimer()->isActive());
    settle();
    EXPECT_TRUE(w.kitchenTimer()->isActive());
    // Still one: the document printed after the first read is passed over by the second.
    EXPECT_EQ(printed.size(), 1);

    // A jammed printer is told once and the document waits for a later read; the ten-second
    // refresh stops, so the box does not come back by itself.
    const int jam = document(22, north, QStringLiteral("jam"), at, {{QStringLiteral("print_date"), none}});
    jammed = true;
    w.Requery();
    settle();
    EXPECT_EQ(reportText().count(QStringLiteral("CurrentFunction=PrintTransferQuery\"")), 1);
    // The print date stays null after a failed launch, and that is what brings the document up
    // again at a later read.
    EXPECT_TRUE(scalar(QStringLiteral("select print_date from nakl where nakl_number=?"), {jam}).isNull());
    EXPECT_FALSE(w.kitchenTimer()->isActive());
    jammed = false;
    w.Requery();
    settle();
    // Two in total: the one that had jammed is now printed, and the first is not repeated.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].filter, QStringLiteral("nakl_number=%1").arg(jam));

    // Another window active: nothing prints, the refresh goes on; without kitchen mode it stops.
    document(22, north, QStringLiteral("later"), at, {{QStringLiteral("print_date"), none}});
    // The journal is no longer the active form, so the document just added waits, but the list
    // keeps refreshing.
    ui().activeForm = QStringLiteral("nakl_rashod");
    w.Requery();
    settle();
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(w.kitchenTimer()->isActive());
    SetLocalParam(ctx(), QStringLiteral("KitchenMode"), false);
    w.Requery();
    settle();
    EXPECT_FALSE(w.kitchenTimer()->isActive());
}

// The button is hidden from ordinary users and its handler refuses them as well, so calling it by
// another way does not help.
TEST_P(JournalWindowTest, OnlyAnAdministratorCollectsTheWindowsWordsForTranslation)
{
    JournalWindow& w = open(30);
    EXPECT_FALSE(w.collectWordsButton()->isVisible());
    w.Command1_Click();
    EXPECT_EQ(ui().numbers(), QList<int>{int(Msg::AdministratorsOnly)});
    db().execute(QStringLiteral("update \"user\" set admin=1 where user_number=?"), {anna});
    // A new registry makes a new window, which is opened with the user's changed rights; the first
    // reference must not be used from here on.
    define();
    JournalWindow& again = open(30);
    EXPECT_TRUE(again.collectWordsButton()->isVisible());
}

TEST_P(JournalWindowTest, TheSortAndThePaneAreKeptWhenTheProgramEnds)
{
    {
        // The block ends with the window it refers to, so the reference cannot be used after the
        // unloading.
        JournalWindow& w = open(30);
        // What a user without stored settings gets: column 4, ascending, with the pane shown.
        EXPECT_EQ(w.navigator()->sortingColumn(), 4);
        EXPECT_FALSE(w.navigator()->sortingReverse());
        EXPECT_FALSE(w.paneHidden());
        w.navigator()->setSortingColumn(2);
        w.navigator()->setSortingReverse(true);
        w.setPaneHidden(true);
        define();   // the program ends: the old registry unloads the window
    }
    // The sort is stored under the window and its grid, the pane under the window alone.
    EXPECT_EQ(GetLocalParam(ctx(), QStringLiteral("nakl_list!list_nakl.SortingColumn"), 0).toInt(), 2);
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("nakl_list!list_nakl.SortingReverse"), false).toBool());
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("nakl_list!HidePane"), false).toBool());
    JournalWindow& w = open(30);
    EXPECT_EQ(w.navigator()->sortingColumn(), 2);
    EXPECT_TRUE(w.navigator()->sortingReverse());
    EXPECT_TRUE(w.paneHidden());
    // The restored sort reaches the rows themselves: column 2 is doc_number, and the reverse order
    // adds "Desc".
    EXPECT_EQ(w.rows()->sort(), QStringLiteral("doc_number Desc"));
}

// TEST_P bodies need an instantiation to run; this gives the suite one for both database engines,
// so its SQL must suit both.
ORV_ON_BOTH_ENGINES(JournalWindowTest);

} // namespace
} // namespace orv::test
