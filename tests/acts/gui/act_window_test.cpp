#include "acts/act_header.h"
#include "acts/act_lines.h"
#include "acts/gui/act_lines_view.h"
#include "acts/gui/act_windows.h"
#include "catalog/selector_apply.h"
#include "common/documents/doc_types.h"
#include "waybill/gui/registered_waybill_window.h"
#include "documents/document_windows.h"
#include "lang/message_ids.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "posting/acts/revaluation_act.h"
#include "posting/acts/correction_act.h"
#include "schema/document_type.h"
#include "session/global_params.h"
#include "session/posting_transaction.h"
#include "support/posting_fixture.h"
#include "waybill/gui/header_grid_rows.h"
#include "waybill/gui/header_pane.h"
#include "waybill/gui/lines_view_fixture.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/header_edits.h"
#include "support/gui/fake_window_shell.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

using namespace orv;
using namespace orv::test;

namespace {

// The act window as the program makes it (the waybill frame over the act's family, its lines
// pane and its tab) over acts of the fixture's department: tea with an article and a barcode in
// a batch of 12 at 5.00 (0.20 in the second currency).
class ActWindowTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActivePointNumber(m_department);
        setParam(QStringLiteral("current_kurs"), ParamDouble, 25.0);
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("articul"), QStringLiteral("T-1")}});
        teaBatch = batch(tea, 12, 5, 0.2);
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), tea}, {QStringLiteral("tovar_bar_code"), QStringLiteral("4607001")}});
        m_host = std::make_unique<QMainWindow>();
        m_bars = new ribbon::CommandBars(m_host.get());
        m_bar = m_bars->addRibbonBar(QStringLiteral("Ribbon"));
    }
    void TearDown() override
    {
        m_window.reset();
        m_host.reset();
        PostingTest::TearDown();
    }
    int act(DocType type, const QVariantMap& more = {})
    {
        QVariantMap m{{QStringLiteral("point2_number"), m_department}, {QStringLiteral("user_number"), m_user}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            m.insert(it.key(), it.value());
        return document(type, m);
    }
    WaybillWindow& open(int doc)
    {
        if (!m_window) {
            WaybillWindowServices s;
            m_shell.ribbonBar = m_bar;
            s.shell = &m_shell;
            m_parts = actWindowParts(ctx());
            m_window = std::make_unique<WaybillWindow>(ctx(), actFamily(), *m_parts, s);
            m_window->resize(1400, 600);
        }
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_window->LoadData(doc);
        return *m_window;
    }
    ActLinesView& lines() { return static_cast<ActLinesView&>(m_window->lines()); }
    DataGrid& grid() { return lines().grid(); }
    PropertyGrid& pg() { return m_window->pane().grid(); }
    // "v" shown, "l" shown and locked, "-" hidden, for the columns named.
    QString columnStates(std::initializer_list<int> columns)
    {
        QString out;
        for (const int c : columns) {
            const GridColumn* col = grid().column(c);
            out += !col->visible() ? QLatin1Char('-') : col->locked() ? QLatin1Char('l') : QLatin1Char('v');
        }
        return out;
    }
    QStringList groups()
    {
        QStringList out;
        ribbon::RibbonTab* tab = m_window->editorTab();
        for (int i = 0; tab && i < tab->groupCount(); ++i)
            out << tab->group(i)->caption();
        return out;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    int tea = 0, teaBatch = 0;
    std::unique_ptr<QMainWindow> m_host;
    ribbon::CommandBars* m_bars = nullptr;
    ribbon::RibbonBar* m_bar = nullptr;
    FakeWindowShell m_shell;
    std::unique_ptr<OwnTabWindowParts> m_parts;
    std::unique_ptr<WaybillWindow> m_window;
};

// Each act type: its columns over a stored layout that shows everything, its caption, its tab's
// groups; the pane's hidden state is kept over closing and reopening.
TEST_P(ActWindowTest, ColumnsCaptionAndTabByType)
{
    using C = std::initializer_list<int>;
    const C columns{ActColumn::Kol, ActColumn::KolAfter, ActColumn::Difference, ActColumn::Party, ActColumn::CenaRozn,
                    ActColumn::CenaRoznAfter, ActColumn::CenaOpt, ActColumn::CenaOptAfter};
    struct Case {
        DocType type;
        const char* caption;
        const char* states;
        QStringList groups;
    };
    const QStringList common{QStringLiteral("Approve Tools"), QStringLiteral("Additional Tools")};
    const Case cases[] = {
        {DocType::Revaluation, "Revaluation No.125", "l---lv--", common + QStringList{QStringLiteral("Discount/MarkUp"), QStringLiteral("Automation")}},
        {DocType::Correction, "Correction No.125", "lvvvl---", common + QStringList{QStringLiteral("Terminal Data Collector"), QStringLiteral("Automation")}},
        {DocType::CurrencyRevaluation, "Currency Revaluation No.125", "l---lv--", common + QStringList{QStringLiteral("Automation")}},
        {DocType::PurchaseRevaluation, "Purchase Revaluation No.125", "l-vv--lv", common + QStringList{QStringLiteral("Automation")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const int doc = act(c.type, {{QStringLiteral("doc_number"), QStringLiteral("125")}});
        WaybillWindow& w = open(doc);
        // Whatever the user showed, the type decides again at the next load.
        for (int i = 0; i < ActColumn::Count; ++i)
            grid().column(i)->setVisible(true);
        w.LoadData(doc);
        QString expected = QString::fromLatin1(c.states).remove(QLatin1Char(' '));
        // The difference column of a purchase revaluation keeps what it had: shown here.
        EXPECT_EQ(columnStates(columns), expected);
        EXPECT_EQ(w.caption(), QLatin1String(c.caption));
        EXPECT_EQ(w.pane().title(), QLatin1String(c.caption));
        ASSERT_TRUE(w.editorTab());
        EXPECT_EQ(w.editorTab()->contextCaption(), QStringLiteral("Acts"));
        EXPECT_EQ(groups(), c.groups);
    }
    m_window->pane().setCollapsed(true);
    m_window->Form_Unload();
    EXPECT_TRUE(GetLocalParam(ctx(), QStringLiteral("akt_per!HidePane"), false).toBool());
    m_window.reset();
    open(act(DocType::Revaluation));
    EXPECT_TRUE(m_window->pane().isCollapsed());
    EXPECT_EQ(m_bar->tabCount() > 0, true);
}

// The header grid reads as its table says; a negative total is red; what the user edits is
// stored at once; an approved act takes no edit.
TEST_P(ActWindowTest, HeaderItemsTotalsAndEdits)
{
    insert(QStringLiteral("articl"), QStringLiteral("articl_number"), {{QStringLiteral("articl_name"), QStringLiteral("Closed")}, {QStringLiteral("closed"), 1}});
    const int doc = act(DocType::Revaluation, {{QStringLiteral("doc_number"), QStringLiteral("7")},
                                               {QStringLiteral("sum_rozn"), -0.01},
                                               {QStringLiteral("kurs"), 25.0},
                                               {QStringLiteral("cena_rozn_select"), 0}});
    open(doc);
    const QStringList rows = gridRows(pg());
    const QStringList expected{
        QStringLiteral("[Main Properties]"),
        QStringLiteral("Document No. = 7 C"),
        QStringLiteral("Internal Number = %1 R").arg(doc),
        QStringLiteral("Status = Suspended RV"),
        QStringLiteral("Department = Store R"),
    };
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(rows.mid(0, expected.size()), expected);
    EXPECT_TRUE(rows.contains(QStringLiteral("Sale exchange rate = 25 R")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Zero balance items = no")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Operator = poster R")));
    EXPECT_TRUE(rows.contains(QStringLiteral("[Bottom Line]")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Total in Sale prices USD = 0 R")));
    const QString total = HeaderPane::idOf(key(ActItem::Total));
    const QString totalDol = HeaderPane::idOf(key(ActItem::TotalDol));
    EXPECT_EQ(pg().valueColor(total), QColor(255, 0, 0));
    EXPECT_NE(pg().valueColor(totalDol), QColor(255, 0, 0));
    // A closed article is not offered to an act being edited.
    QStringList articles;
    for (const PropertyChoice& c : pg().choices(HeaderPane::idOf(key(ActItem::Article))))
        articles << c.shown;
    EXPECT_FALSE(articles.contains(QStringLiteral("Closed")));
    EXPECT_TRUE(articles.contains(QStringLiteral("Goods")));

    pg().setValue(HeaderPane::idOf(key(ActItem::Note)), QStringLiteral("counted"));
    emit pg().propertyChanged(HeaderPane::idOf(key(ActItem::Note)), QStringLiteral("counted"));
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("counted"));
    emit pg().propertyChanged(HeaderPane::idOf(key(ActItem::DocumentNo)), QStringLiteral("8"));
    EXPECT_EQ(docField(doc, QStringLiteral("doc_number")).toString(), QStringLiteral("8"));
    EXPECT_EQ(m_window->caption(), QStringLiteral("Revaluation No.8"));
    // The switch of empty parties writes nothing.
    emit pg().propertyChanged(HeaderPane::idOf(key(ActItem::ZeroBalance)), true);
    EXPECT_FALSE(m_window->header().isEditing());

    db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    // The guard the window puts before every edit asks the database.
    EXPECT_FALSE(headerEditAllowed(ctx(), m_window->header()));
}

// Closing writes back only what this window edited, and never the approval: an act approved by
// a second workstation meanwhile refuses a line edit here and stays approved after closing; an
// act still open keeps the other workstation's change of a column this window did not edit.
TEST_P(ActWindowTest, ClosingWritesOnlyWhatWasEditedAndNeverTheApproval)
{
    const int doc = act(DocType::Correction);
    line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("kol_after"), 12.0}, {QStringLiteral("cena_rozn"), 5.0}});
    open(doc);
    auto other = secondWorkstation();
    other->ctx->mainConnection().execute(QStringLiteral("update nakl set osn='theirs' where nakl_number=?"), {doc});
    m_window->header().setValue(QStringLiteral("prim"), QStringLiteral("mine"));
    m_window->close();
    EXPECT_EQ(docField(doc, QStringLiteral("osn")).toString(), QStringLiteral("theirs"));
    EXPECT_EQ(docField(doc, QStringLiteral("prim")).toString(), QStringLiteral("mine"));

    open(doc);
    other->ctx->mainConnection().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
    ui().clear();
    grid().setRow(0);
    grid().setCol(ActColumn::KolAfter);
    grid().setFocus();
    QTest::keyClicks(&grid(), QStringLiteral("3"));
    settle();
    EXPECT_TRUE(ui().numbers().contains(Msg::ApprovedDocumentNotEditable));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol_after from list where nakl_number=?"), {doc}).toDouble(), 12);
    m_window->close();
    EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1);
}

// The window's document as the approval command reaches it.
// A revaluation typed into the window and approved from it through the posting
// engine: the batch takes the act's effect and the act turns read-only; rolled back, every
// posting table is as it was before the approval.
TEST_P(ActWindowTest, ApprovalFromTheWindowAndRollBack)
{
    struct Case {
        DocType type;
        int column;
        const char* typed;
        const char* batchAfter;
    };
    for (const Case& c : {Case{DocType::Revaluation, ActColumn::CenaRoznAfter, "6", "12@6/0.24"},
                          Case{DocType::Correction, ActColumn::KolAfter, "10", "10@5/0.2"}}) {
        SCOPED_TRACE(code(c.type));
        // A correction lays its count over the batch's receipts, found by their incoming journal
        // rows: an approved receipt always has one (without it the approval refuses with 83).
        if (is(code(c.type), DocType::Correction)) {
            const int receipt = document(DocType::PurchaseInvoice, {{QStringLiteral("utv"), 1}});
            const int received = line(receipt, tea, 12, 3,
                                      {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("kol_current"), 12.0}, {QStringLiteral("cena_opt"), 3.0}});
            insert(QStringLiteral("jrn"), QStringLiteral("jrn_number"),
                   {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("nakl_number"), receipt}, {QStringLiteral("list_number"), received},
                    {QStringLiteral("list_prih_number"), received}, {QStringLiteral("nakl_type"), code(DocType::PurchaseInvoice)},
                    {QStringLiteral("rash_prih"), 1}, {QStringLiteral("kol"), 12.0}, {QStringLiteral("cena_opt"), 3.0},
                    {QStringLiteral("date_move"), docField(receipt, QStringLiteral("date_utv"))}});
        }
        // The act made at the current rate, at which its new prices get their twins.
        const int doc = act(c.type, {{QStringLiteral("kurs"), 25.0}});
        open(doc);
        ASSERT_EQ(grid().recordRowCount(), 0);
        grid().setRow(0);
        grid().setCol(ActColumn::Code);
        grid().setFocus();
        QTest::keyClicks(&grid(), QStringLiteral("T"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("T-1"));
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();
        ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 1);
        grid().setRow(0);
        grid().setCol(c.column);
        QTest::keyClicks(&grid(), QString::fromLatin1(c.typed).left(1));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(c.typed));
        QTest::keyClick(editor, Qt::Key_Enter);
        settle();

        const Snapshot before = snap(leftoversOf({is(code(c.type), DocType::Revaluation) ? QStringLiteral("AktPerOtk") : QStringLiteral("AktCorrOtk")}));
        ui().clear();
        RegisteredWaybillWindow(WindowNames::Act, *m_window).approve(ctx(), ui());
        EXPECT_EQ(docField(doc, QStringLiteral("utv")).toInt(), 1) << QStringList([&] { QStringList m; for (int n : ui().numbers()) m << QString::number(n); return m; }()).join(QLatin1Char(' ')).toStdString();
        const QString batchNow = QStringLiteral("%1@%2/%3")
                                     .arg(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), teaBatch, QStringLiteral("kol")).toDouble())
                                     .arg(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), teaBatch, QStringLiteral("cena_rozn")).toDouble())
                                     .arg(field(QStringLiteral("reestr"), QStringLiteral("reestr_number"), teaBatch, QStringLiteral("cena_dol")).toDouble());
        EXPECT_EQ(batchNow, QLatin1String(c.batchAfter));
        const QStringList changed = snapshotDiff(before, snap(leftoversOf({is(code(c.type), DocType::Revaluation) ? QStringLiteral("AktPerOtk") : QStringLiteral("AktCorrOtk")})));
        EXPECT_FALSE(changed.isEmpty());
        for (const QString& row : changed)
            EXPECT_TRUE(row.startsWith(QStringLiteral("+jrn:")) || row.startsWith(QStringLiteral("-reestr:")) || row.startsWith(QStringLiteral("+reestr:")) ||
                        row.startsWith(QStringLiteral("-nakl:")) || row.startsWith(QStringLiteral("+nakl:")) || row.startsWith(QStringLiteral("-list:")) ||
                        row.startsWith(QStringLiteral("+list:")))
                << row.toStdString();
        EXPECT_FALSE(grid().allowUpdate());

        const bool rolledBack = is(code(c.type), DocType::Revaluation)
                                    ? RunPostingTransaction(ctx(), QStringLiteral("AktPerOtk"), [&] { return AktPerOtk(ctx(), doc, false); })
                                    : RunPostingTransaction(ctx(), QStringLiteral("AktCorrOtk"), [&] { return AktCorrOtk(ctx(), doc, false); });
        ASSERT_TRUE(rolledBack);
        EXPECT_EQ(snapshotDiff(before, snap(leftoversOf({is(code(c.type), DocType::Revaluation) ? QStringLiteral("AktPerOtk") : QStringLiteral("AktCorrOtk")}))),
                  QStringList());
    }
}

// The percentage tool on a revaluation: the new prices come from the current ones (so a second
// run gives the same), rounded by the mode; in the second-currency mode the second-currency
// price is rounded and the home price follows at the rate. With no line selected only the
// current line changes and becomes selected; the act's sums follow.
TEST_P(ActWindowTest, PercentToolOnTheSelectedLinesOfARevaluation)
{
    struct Case {
        double percent;
        int mode;
        int valP;
        double rate;
        double rozn, dol;   // the first line's new prices
    };
    const Case cases[] = {
        {10, 3, 0, 25, 14, 0.56},             // 13.574 to units
        {10, 0, 0, 25, 13.574, 0.54296},      // not rounded
        {-5, 1, 0, 25, 11.72, 0.4688},        // 11.723 to 0.01
        {-100, 2, 0, 25, 0, 0},
        {10, 1, -1, 40, 110, 2.75},           // the second currency leads: 2.5 + 10 %
        {12, 4, 0, 25, 10, 0.4},              // 13.8208 to tens
    };
    const int other = batch(tea, 3, 7, 0.28);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1%% mode %2 valP %3").arg(c.percent).arg(c.mode).arg(c.valP).toStdString());
        setParam(QStringLiteral("current_kurs"), ParamDouble, c.rate);
        ctx().setValP(c.valP);
        const int doc = act(DocType::Revaluation);
        const int first = line(doc, tea, 12, 12.34, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_dol"), 2.5},
                                                     {QStringLiteral("cena_rozn_after"), 12.34}, {QStringLiteral("cena_dol_after"), 2.5}});
        const int second = line(doc, tea, 3, 7, {{QStringLiteral("reestr_number"), other}, {QStringLiteral("cena_rozn_after"), 7.0}});
        open(doc);
        grid().clearSelBookmarks();
        grid().setRow(0);
        for (int run = 0; run < 2; ++run) {
            lines().applyPercent(c.percent, c.mode);
            settle();
            const auto value = [&](int l, const char* f) { return field(QStringLiteral("list"), QStringLiteral("list_number"), l, QLatin1String(f)).toDouble(); };
            EXPECT_NEAR(value(first, "cena_rozn_after"), c.rozn, 1e-9);
            EXPECT_NEAR(value(first, "cena_dol_after"), c.dol, 1e-9);
            EXPECT_DOUBLE_EQ(value(second, "cena_rozn_after"), 7);
            EXPECT_NEAR(docField(doc, QStringLiteral("sum_rozn")).toDouble(), 12 * (c.rozn - 12.34), 1e-9);
        }
        EXPECT_EQ(grid().selBookmarks().size(), 1);
        EXPECT_TRUE(ui().messages.isEmpty());
    }
    ctx().setValP(0);
    setParam(QStringLiteral("current_kurs"), ParamDouble, 25.0);

    // Both lines selected: both change.
    const int doc = act(DocType::Revaluation);
    line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_rozn_after"), 5.0}});
    line(doc, tea, 3, 7, {{QStringLiteral("reestr_number"), other}, {QStringLiteral("cena_rozn_after"), 7.0}});
    open(doc);
    for (int r = 0; r < 2; ++r)
        grid().addSelBookmark(*grid().rowBookmark(r));
    lines().applyPercent(20, 0);
    settle();
    EXPECT_NEAR(scalar(QStringLiteral("select sum(cena_rozn_after) from list where nakl_number=?"), {doc}).toDouble(), 6 + 8.4, 1e-9);
}

// The price-level tool shows the progress pane while it runs and counts the lines in the status
// bar: the selected ones, or the current one alone.
TEST_P(ActWindowTest, PriceLevelToolCountsItsLinesInTheStatusBar)
{
    const int other = batch(tea, 3, 7, 0.28);
    const int doc = act(DocType::Revaluation);
    line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_rozn_after"), 5.0}});
    const int second = line(doc, tea, 3, 7, {{QStringLiteral("reestr_number"), other}, {QStringLiteral("cena_rozn_after"), 9.0}});
    open(doc);
    for (int r = 0; r < 2; ++r)
        grid().addSelBookmark(*grid().rowBookmark(r));
    ui().clear();
    lines().applyPriceLevel(0);
    settle();
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Records Affected: 1 All Records: 2"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Records Affected: 2 All Records: 2"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().progressValue, 100);
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), second, QStringLiteral("cena_rozn_after")).toDouble(), 7);

    grid().clearSelBookmarks();
    grid().setRow(1);
    ui().clear();
    lines().applyPriceLevel(0);
    settle();
    EXPECT_TRUE(ui().statusTexts.contains(QStringLiteral("Records Affected: 1 All Records: 1"))) << ui().statusTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ui().progressVisible);
    EXPECT_TRUE(ui().messages.isEmpty());
}

// Where the percentage tool leaves every price as it was: an approved act, an act of another
// type, an act without lines say nothing; a rate of 0 is refused with its message.
TEST_P(ActWindowTest, PercentToolRefusals)
{
    struct Case {
        const char* what;
        DocType type;
        bool approved;
        bool withLine;
        double rate;
        QList<int> messages;
    };
    const Case cases[] = {
        {"approved", DocType::Revaluation, true, true, 25, {}},
        {"correction", DocType::Correction, false, true, 25, {}},
        {"purchase revaluation", DocType::PurchaseRevaluation, false, true, 25, {}},
        {"no lines", DocType::Revaluation, false, false, 25, {}},
        {"rate 0", DocType::Revaluation, false, true, 0, {Msg::CurrentRateNotPositive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParam(QStringLiteral("current_kurs"), ParamDouble, c.rate);
        const int doc = act(c.type);
        if (c.withLine)
            line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_rozn_after"), 5.0}});
        if (c.approved)
            db().execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {doc});
        open(doc);
        ui().clear();
        lines().applyPercent(10, 1);
        settle();
        EXPECT_EQ(ui().numbers(), c.messages);
        if (c.withLine) {
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cena_rozn_after from list where nakl_number=?"), {doc}).toDouble(), 5);
        }
    }
}

// The party drop-down of a correction line, opened from the party cell as the user opens it: the
// approved incoming lines of the line's batch (a transfer that brought the batch in among them),
// emptied ones only while "Zero balance items" is on, sorted by the heading clicked (again:
// the other way round) and kept so when it opens again; the party chosen fills the line.
TEST_P(ActWindowTest, PartyDropDownListsSortsAndFillsTheLine)
{
    const auto incoming = [&](DocType type, bool approved, double left, const QVariantMap& more) {
        const int in = document(type, {{QStringLiteral("utv"), approved ? 1 : 0}});
        QVariantMap v{{QStringLiteral("kol_current"), left}, {QStringLiteral("cena_opt"), 3.1}, {QStringLiteral("cena_opt_dol"), 0.12}};
        v.insert(more);
        return line(in, tea, 10, 5, v);
    };
    const QVariantMap ofBatch{{QStringLiteral("reestr_number"), teaBatch}};
    const int party = incoming(DocType::PurchaseInvoice, true, 4, ofBatch);
    const int emptied = incoming(DocType::PurchaseInvoice, true, 0, ofBatch);
    const int negative = incoming(DocType::PurchaseInvoice, true, -2, ofBatch);
    incoming(DocType::PurchaseInvoice, false, 5, ofBatch);
    const int transfer = incoming(DocType::TransferIssue, true, 1, {{QStringLiteral("reestr2_number"), teaBatch}, {QStringLiteral("reestr_number"), 0}});
    const int doc = act(DocType::Correction);
    line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("kol_after"), 0.0}, {QStringLiteral("new_rest"), 12.0}});
    open(doc);
    DataDropDown& dropDown = *lines().partyList();
    ASSERT_EQ(grid().column(ActColumn::Party)->dropDown(), &dropDown);
    DataGrid& list = *dropDown.grid();
    const auto offered = [&] {
        QList<int> out;
        for (int r = 0; r < list.recordRowCount(); ++r)
            out << list.fieldValue(r, QStringLiteral("list_number")).toInt();
        return out;
    };
    // Opens the list from the party cell's editor (F4), starting the edit when none is open; the
    // editor stays for the choice.
    QPointer<QLineEdit> editor;
    const auto drop = [&]() -> QLineEdit* {
        dropDown.hide();
        settle();
        if (!editor || !editor->isVisible()) {
            grid().setRow(0);
            grid().setCol(ActColumn::Party);
            grid().setFocus();
            QTest::keyClicks(&grid(), QStringLiteral("0"));
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        }
        if (editor)
            QTest::keyClick(editor, Qt::Key_F4);
        settle();
        return editor;
    };
    ASSERT_TRUE(drop());
    EXPECT_TRUE(dropDown.isVisible());
    EXPECT_EQ(offered(), (QList<int>{party, negative, transfer}));
    lines().setZeroBalanceShown(true);
    drop();
    EXPECT_EQ(offered(), (QList<int>{party, emptied, negative, transfer}));
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c)
        captions << list.column(c)->dataField();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("list_number"), QStringLiteral("name_point"), QStringLiteral("doc_number"),
                                     QStringLiteral("kol_current"), QStringLiteral("cena_opt"), QStringLiteral("cena_opt_dol"),
                                     QStringLiteral("date_utv"), QStringLiteral("reestr_number"), QStringLiteral("serial_number")}));

    const int rest = list.indexOf(list.columnByField(QStringLiteral("kol_current")));
    emit list.headClick(rest);
    EXPECT_EQ(offered(), (QList<int>{negative, emptied, transfer, party}));
    emit list.headClick(rest);
    EXPECT_EQ(offered(), (QList<int>{party, transfer, emptied, negative}));
    ASSERT_TRUE(drop());
    EXPECT_EQ(offered(), (QList<int>{party, transfer, emptied, negative}));

    // The chosen party: its rest before and after, its purchase prices; the sale prices stay.
    dropDown.choose(dropDown.rowOf(QStringLiteral("list_number"), party));
    QTest::keyClick(editor, Qt::Key_Enter);
    grid().commitRow();
    settle();
    editor = nullptr;
    const auto stored = [&](const char* f) { return scalar(QStringLiteral("select %1 from list where nakl_number=?").arg(QLatin1String(f)), {doc}).toDouble(); };
    EXPECT_EQ(int(stored("list_prih_number")), party);
    EXPECT_DOUBLE_EQ(stored("kol"), 4);
    EXPECT_DOUBLE_EQ(stored("kol_after"), 4);
    EXPECT_DOUBLE_EQ(stored("new_rest"), 0);
    EXPECT_DOUBLE_EQ(stored("cena_opt"), 3.1);
    EXPECT_DOUBLE_EQ(stored("cena_opt_after"), 3.1);
    EXPECT_DOUBLE_EQ(stored("cena_opt_dol_after"), 0.12);
    EXPECT_DOUBLE_EQ(stored("cena_rozn"), 5);
    EXPECT_TRUE(ui().messages.isEmpty());

    // A line without a batch opens an empty list.
    const int bare = act(DocType::Correction);
    line(bare, tea, 1, 5, {{QStringLiteral("reestr_number"), 0}});
    open(bare);
    drop();
    EXPECT_EQ(list.recordRowCount(), 0);
}

// The stock picker writes its batches into the act: the first into the current (new) line,
// each further one into a line of its own, every line filled from its batch by the act's type
// and the act's sums taken once all are in; an approved act takes none and the picker stays.
TEST_P(ActWindowTest, StockPickerAddsALinePerBatch)
{
    const int cheese = goods(QStringLiteral("Cheese"));
    const int cheeseBatch = batch(cheese, 3, 7, 0.28);
    const auto picked = [&] {
        SelectorList l;
        l.exists = l.open = l.stockBatches = true;
        l.rowCount = 2;
        l.currentTovar = tea;
        l.currentBatch = teaBatch;
        l.selected = {{tea, QStringLiteral("Tea"), teaBatch}, {cheese, QStringLiteral("Cheese"), cheeseBatch}};
        return l;
    };
    struct Case {
        DocType type;
        double kolAfter;     // of the tea line (12 at 5.00)
        double sumRozn;
    };
    for (const Case& c : {Case{DocType::Correction, 0, -12 * 5 - 3 * 7}, Case{DocType::Revaluation, 12, 0}}) {
        SCOPED_TRACE(code(c.type));
        const int doc = act(c.type);
        open(doc);
        grid().setRow(grid().recordRowCount());
        EXPECT_EQ(ApplyGoods(ctx(), picked(), &lines()), ApplyResult::Closes);
        settle();
        ASSERT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {doc}), 2);
        const auto of = [&](int reestr, const char* f) {
            return scalar(QStringLiteral("select %1 from list where nakl_number=? and reestr_number=?").arg(QLatin1String(f)), {doc, reestr});
        };
        EXPECT_DOUBLE_EQ(of(teaBatch, "kol").toDouble(), 12);
        EXPECT_DOUBLE_EQ(of(teaBatch, "kol_after").toDouble(), c.kolAfter);
        EXPECT_DOUBLE_EQ(of(cheeseBatch, "cena_rozn_after").toDouble(), 7);
        EXPECT_EQ(of(cheeseBatch, "tovar_number").toInt(), cheese);
        EXPECT_EQ(of(cheeseBatch, "tovar_code_number").toInt(), -1);
        EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), c.sumRozn);
        EXPECT_EQ(grid().recordRowCount(), 2);
    }
    const int approved = act(DocType::Correction, {{QStringLiteral("utv"), 1}});
    open(approved);
    EXPECT_EQ(ApplyGoods(ctx(), picked(), &lines()), ApplyResult::StaysOpen);
    EXPECT_EQ(count(QStringLiteral("list"), QStringLiteral("nakl_number=?"), {approved}), 0);
}

ORV_ON_BOTH_ENGINES(ActWindowTest);

// The lines pane alone over an act: codes typed, the header's sums after each line, deletion and
// the footers.
class ActLinesViewTest : public LinesViewTest<ActLinesView> {
protected:
    void SetUp() override
    {
        LinesViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setParam(QStringLiteral("current_kurs"), ParamDouble, 25.0);
        tea = goods(QStringLiteral("Tea"), {{QStringLiteral("articul"), QStringLiteral("T-1")}});
        teaBatch = batch(tea, 12, 5, 0.2);
        const int cheese = goods(QStringLiteral("Cheese"));
        cheeseBatch = batch(cheese, 4, 10, 0.4);
        insert(QStringLiteral("tovar_code"), QStringLiteral("tovar_code_number"),
               {{QStringLiteral("tovar_number"), cheese}, {QStringLiteral("tovar_bar_code"), QStringLiteral("251234500000")}});
    }
    void openAct(DocType type)
    {
        doc = document(type, {{QStringLiteral("point2_number"), m_department}});
        open(DocumentWindowNamesAct());
    }
    static QString DocumentWindowNamesAct() { return kActWindowName; }
    double lineOf(int reestr, const char* f)
    {
        return scalar(QStringLiteral("select %1 from list where nakl_number=? and reestr_number=?").arg(QLatin1String(f)), {doc, reestr}).toDouble();
    }

    int tea = 0, teaBatch = 0, cheeseBatch = 0;
};

// Codes typed into the new line: an article and a weighed code; in a correction the weight is
// the counted quantity. The act's sums follow every saved line; the footers show the act.
TEST_P(ActLinesViewTest, TypedCodesMakeLinesAndTheSumsFollow)
{
    openAct(DocType::Correction);
    ASSERT_TRUE(typeInto(grid().recordRowCount(), ActColumn::Code, QStringLiteral("T-1")));
    ASSERT_TRUE(typeInto(grid().recordRowCount(), ActColumn::Code, QStringLiteral("2512345012349")));
    ASSERT_EQ(lineCount(), 2);
    EXPECT_DOUBLE_EQ(lineOf(teaBatch, "kol_after"), 0);
    EXPECT_DOUBLE_EQ(lineOf(teaBatch, "new_rest"), 12);
    EXPECT_DOUBLE_EQ(lineOf(cheeseBatch, "kol_after"), 1.234);
    EXPECT_NEAR(lineOf(cheeseBatch, "new_rest"), 4 - 1.234, 1e-9);
    EXPECT_EQ(grid().cellValue(0, ActColumn::Code).toString(), QStringLiteral("T-1"));
    // -12 x 5 and -(4 - 1.234) x 10
    EXPECT_NEAR(docField(doc, QStringLiteral("sum_rozn")).toDouble(), -60 - 27.66, 1e-9);

    ASSERT_TRUE(typeInto(0, ActColumn::KolAfter, QStringLiteral("10")));
    grid().commitRow();
    settle();
    EXPECT_DOUBLE_EQ(lineOf(teaBatch, "new_rest"), 2);
    EXPECT_NEAR(docField(doc, QStringLiteral("sum_rozn")).toDouble(), -10 - 27.66, 1e-9);
    EXPECT_EQ(grid().column(ActColumn::Difference)->footerText(), QStringLiteral("4.77"));
    EXPECT_EQ(grid().column(ActColumn::GoodsName)->footerText(), QStringLiteral("Total:"));
    EXPECT_TRUE(ui().messages.isEmpty());

    // Refused codes: too short to be weighed, a wildcard, nothing.
    for (const char* typed : {"251234501234", "%", "_-1"}) {
        SCOPED_TRACE(typed);
        typeInto(grid().recordRowCount(), ActColumn::Code, QLatin1String(typed));
        grid().cancelRow();
        settle();
        EXPECT_EQ(lineCount(), 2);
    }
}

// Delete: nothing without a selection, Ctrl+Delete the current line after the question; the
// sums are computed again.
TEST_P(ActLinesViewTest, DeleteWithAndWithoutCtrl)
{
    openAct(DocType::Revaluation);
    line(doc, tea, 12, 5, {{QStringLiteral("reestr_number"), teaBatch}, {QStringLiteral("cena_rozn"), 5.0}, {QStringLiteral("cena_rozn_after"), 6.0}});
    line(doc, tea, 4, 10, {{QStringLiteral("reestr_number"), cheeseBatch}, {QStringLiteral("cena_rozn"), 10.0}, {QStringLiteral("cena_rozn_after"), 9.0}});
    open(kActWindowName);
    grid().setRow(0);
    QTest::keyClick(&grid(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(lineCount(), 2);
    EXPECT_TRUE(ui().messages.isEmpty());

    QTest::keyClick(&grid(), Qt::Key_Delete, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().numbers(), QList<int>{Msg::DeleteSelectedRecordsQuestion});
    EXPECT_EQ(lineCount(), 1);
    EXPECT_DOUBLE_EQ(docField(doc, QStringLiteral("sum_rozn")).toDouble(), -4);
}

ORV_ON_BOTH_ENGINES(ActLinesViewTest);

} // namespace
