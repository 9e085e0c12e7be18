/*
 * Runs the settlement card and the settlements list on a fixture database, with a fake shell and
 * recorded message boxes in place of the real ones. Tests put their rows in first and then build
 * the window. They read back what its grids hold or show, what the working state recorded and
 * which messages were raised. The working state is shared between windows, so two tests change the
 * working client on purpose while a card is open. Message checks depend on the recorder being
 * cleared just before the action under test.
 */
#include "support/working_state_probe.h"
#include "cash/gui/settlement_card.h"
#include "cash/gui/settlements_list.h"

#include "cash/settlements_fixture.h"
#include "lang/message_ids.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "orvfield/orvtextbox.h"
#include "platform/grid/grid_column.h"
#include "support/gui/fake_window_shell.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace orv::test {
namespace {

class SettlementWindowsTest : public SettlementsFixture {
protected:
    // The dates are set before tabChanged(), which loads the page in view for that period. The
    // openDocument callback captures the fixture, so a card must not outlive the test that opened
    // it.
    std::unique_ptr<SettlementCard> openCard(int client)
    {
        CashWindowServices services;
        services.shell = &shell;
        // Nothing is opened: each call leaves one entry such as "nakl_rashod 17", in call order.
        services.openDocument = [this](const QString& window, int doc) { opened << QStringLiteral("%1 %2").arg(window).arg(doc); };
        auto card = std::make_unique<SettlementCard>(ctx(), services, client);
        card->setStartDate(QDateTime(start, QTime(0, 0)));
        card->setEndDate(QDateTime(end, QTime(0, 0)));
        card->tabChanged();
        return card;
    }
    // Reads record values by field name, past any cell formatting; shown() gives the formatted
    // text instead.
    QStringList column(DataGrid& grid, const char* field)
    {
        QStringList out;
        for (int r = 0; r < grid.recordRowCount(); ++r)
            out << grid.fieldValue(r, QLatin1String(field)).toString();
        return out;
    }
    // The texts a column shows, row by row.
    QStringList shown(DataGrid& grid, const char* field)
    {
        QStringList out;
        // A field bound to no column gives an empty list, so comparing with the expected texts
        // also proves that the column exists.
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.column(c)->dataField() == QLatin1String(field))
                for (int r = 0; r < grid.recordRowCount(); ++r)
                    out << grid.cellText(r, c);
        return out;
    }
    // Replaces the selection and keeps the order of the given rows. Each row must exist, because
    // its bookmark is dereferenced unchecked.
    void select(DataGrid& grid, const QList<int>& rows)
    {
        grid.clearSelBookmarks();
        for (int r : rows)
            grid.addSelBookmark(*grid.rowBookmark(r));
    }

    FakeWindowShell shell;
    QStringList opened;
};

TEST_P(SettlementWindowsTest, TheCardShowsItsOwnClientsDocumentsAndBalancesForThePeriod)
{
    auto card = openCard(m_partner);
    EXPECT_EQ(card->box(QStringLiteral("name_point"))->text(), QStringLiteral("Partner"));
    EXPECT_EQ(column(*card->documents(), "doc_number"), (QStringList{"first day", "last day late"}));
    // The approval flag reads as a word, not as the name of a format.
    for (const QString& approved : shown(*card->documents(), "utv"))
        EXPECT_TRUE(approved == QLatin1String("Yes") || approved == QLatin1String("No")) << approved.toStdString();
    EXPECT_EQ(shown(*card->documents(), "utv"), (QStringList{"Yes", "Yes"}));
    // The balances in the locked number boxes, in the program's money format.
    const QString money = ctx().newValueFormat().isEmpty() ? QStringLiteral("0.00") : ctx().newValueFormat();
    EXPECT_EQ(card->saldo(QStringLiteral("InSaldo"))->text1()->text(), formatCellValue(-100.0, money));
    EXPECT_EQ(card->saldo(QStringLiteral("OutSaldoUSD"))->text1()->text(), formatCellValue(-35.0, money));
    EXPECT_TRUE(card->saldo(QStringLiteral("InSaldo"))->Locked());
    // Another window changes the working client: the card keeps its own.
    ctx().state().setActiveClientNumber(other);
    // Loads the page again under the changed working client. Without this the rows of the first
    // load would still be there and the check would prove nothing.
    card->tabChanged();
    EXPECT_EQ(column(*card->documents(), "doc_number"), (QStringList{"first day", "last day late"}));
    // The reservations page lists the open reserved line.
    card->tabs()->setCurrentIndex(SettlementCard::Reservations);
    EXPECT_EQ(column(*card->reservations(), "list_number"), QStringList{QString::number(reserved)});
    // Turning to the page also records its grid as the active one in the working state.
    EXPECT_EQ(recorded(ctx().state()).ActiveDBGrid, QStringLiteral("RezervList"));
}

TEST_P(SettlementWindowsTest, DeleteRemovesTheChosenDocumentsNotApprovedAndNamesTheApprovedOne)
{
    // Makes a sales invoice without approving it, so its utv column reads "No".
    const auto draft = [&](const char* number) {
        return document(DocType::SalesInvoice, {{QStringLiteral("doc_number"), QLatin1String(number)},
                                                {QStringLiteral("date_utv"), QDateTime(QDate(2024, 3, 15), QTime(9, 0))}});
    };
    draft("draft 1");
    draft("draft 2");
    auto card = openCard(m_partner);
    DataGrid& grid = *card->documents();
    const QStringList listed = column(grid, "doc_number");
    // Two approved documents from the fixture plus the two drafts. The loop below indexes rows 0
    // to 3, hence the assertion.
    ASSERT_EQ(listed.size(), 4);
    // The Approved column tells the drafts from the approved documents, under its own heading.
    const QStringList approval = shown(grid, "utv");
    ASSERT_EQ(approval.size(), 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(approval[r], listed[r].startsWith(QLatin1String("draft")) ? QStringLiteral("No") : QStringLiteral("Yes")) << listed[r].toStdString();
    EXPECT_EQ(grid.columnByField(QStringLiteral("utv"))->caption(), QStringLiteral("Approved"));
    const int approvedRow = int(listed.indexOf(QStringLiteral("first day")));
    // Read before the deletion, because the grid has fewer rows afterwards and the row index would
    // no longer fit.
    const int approvedDoc = grid.fieldValue(approvedRow, QStringLiteral("nakl_number")).toInt();
    // The approved document is bookmarked between the drafts, so a deletion that took rows in this
    // order and stopped at the refusal would leave "draft 2" listed.
    select(grid, {int(listed.indexOf(QStringLiteral("draft 1"))), approvedRow, int(listed.indexOf(QStringLiteral("draft 2")))});
    ui().clear();
    // Answers the question; the message about the approved document follows it.
    ui().answers.enqueue(vbOK);
    card->btnDelete_Click();
    EXPECT_EQ(ui().numbers(), (QList<int>{Msg::DeleteSelectedDocumentsQuestion, Msg::ApprovedDocumentNotDeleted}));
    EXPECT_EQ(ui().messages[1].params, QStringList{QString::number(approvedDoc)});
    EXPECT_EQ(column(grid, "doc_number"), (QStringList{"first day", "last day late"}));

    // Nothing chosen: no question.
    ui().clear();
    grid.clearSelBookmarks();
    card->btnDelete_Click();
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(SettlementWindowsTest, ChosenReservationsBecomeAnInvoiceOpenedInTheOutgoingWindow)
{
    ctx().setActivePointNumber(m_department);
    auto card = openCard(m_partner);
    card->tabs()->setCurrentIndex(SettlementCard::Reservations);
    select(*card->reservations(), {0});
    // The working client changed meanwhile: the invoice is still the card's client's.
    ctx().state().setActiveClientNumber(other);
    card->CreateNaklFromRezerv();
    ASSERT_EQ(opened.size(), 1);
    // The card leaves the new invoice's number in the working state, and the window opened must
    // carry that same number.
    const int doc = recorded(ctx().state()).ActiveDocNumber;
    EXPECT_EQ(opened.first(), QStringLiteral("nakl_rashod %1").arg(doc));
    EXPECT_EQ(docField(doc, QStringLiteral("point2_number")).toInt(), m_partner);
    // The invoice takes the full reserved quantity, 25, while kol_current of the reserved line
    // stays 25: the quantity is copied, not moved.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(kol) from list where nakl_number=?"), {doc}).toDouble(), 25);
    // The reservation is as it was.
    EXPECT_DOUBLE_EQ(field(QStringLiteral("list"), QStringLiteral("list_number"), reserved, QStringLiteral("kol_current")).toDouble(), 25);
}

TEST_P(SettlementWindowsTest, TheListColoursBalancesMarksOverdueDebtAndHidesZeroBalances)
{
    const int closedClient = partner(QStringLiteral("Closed"), {{QStringLiteral("closed"), 1}, {QStringLiteral("saldo"), -5.0}});
    const int owed = partner(QStringLiteral("Owed"), {{QStringLiteral("saldo"), 12.0}, {QStringLiteral("saldo_dol"), 1.0}});
    // The partner's sale of the 9th is long overdue on a 5-day limit.
    db().execute(QStringLiteral("update point set DayZadOn=1, DayZad=5 where point_number=?"), {m_partner});
    SettlementsList list(ctx(), shell);
    DataGrid& grid = *list.grid();
    // Searches afresh on each call, so the row stays right after the list is refilled; -1 means
    // the client is not listed.
    const auto rowOf = [&](int client) {
        for (int r = 0; r < grid.recordRowCount(); ++r)
            if (grid.fieldValue(r, QStringLiteral("point_number")).toInt() == client)
                return r;
        return -1;
    };
    ASSERT_GE(rowOf(closedClient), 0);
    const CellStyle closedStyle = grid.cellStyle(rowOf(closedClient), 1);
    EXPECT_EQ(closedStyle.foreColor, QColor(88, 126, 184));
    EXPECT_FALSE(closedStyle.font.bold());
    EXPECT_TRUE(grid.cellStyle(rowOf(owed), 1).font.bold());
    EXPECT_TRUE(grid.cellStyle(rowOf(m_partner), 1).font.bold());
    EXPECT_NE(grid.cellStyle(rowOf(owed), 1).foreColor, grid.cellStyle(rowOf(m_partner), 1).foreColor);
    EXPECT_EQ(list.debtOf(rowOf(m_partner)), QVariant(1));
    // Owed has a balance but was given no day limit, so it has no mark, unlike the partner with
    // DayZadOn set.
    EXPECT_FALSE(list.debtOf(rowOf(owed)).isValid());
    // With its column hidden the mark is not given even for the overdue partner.
    grid.column(SettlementsList::kDebtColumn)->setVisible(false);
    EXPECT_FALSE(list.debtOf(rowOf(m_partner)).isValid());

    list.noNull()->click();
    // The closed client was given only saldo, -5, and drops out; Owed, with both saldo 12 and
    // saldo_dol 1, stays.
    EXPECT_EQ(rowOf(closedClient), -1);
    EXPECT_GE(rowOf(owed), 0);
    // Moving to a row makes its client the working client; the edit button then sends the command,
    // which the fake shell records.
    grid.setRow(rowOf(owed));
    EXPECT_EQ(recorded(ctx().state()).ActiveClientNumber, owed);
    list.btnEdit_Click();
    EXPECT_EQ(shell.commands, QList<CommandId>{Cmd::ClientSettlements});
}

// An overdue mark that cannot be read shows nothing and is said once a fill of the list, with
// the engine's words, after the paint that asked for it; the next fill says it again.
TEST_P(SettlementWindowsTest, AnOverdueMarkThatCannotBeReadIsReportedOnceAFill)
{
    const int owed = partner(QStringLiteral("Owed"), {{QStringLiteral("saldo"), 12.0}, {QStringLiteral("saldo_dol"), 1.0}});
    // Both clients get a limit, so more than one row can ask for the mark and one box a fill can
    // be told from one box a row.
    db().execute(QStringLiteral("update point set DayZadOn=1, DayZad=5 where point_number in (?, ?)"), {m_partner, owed});
    SettlementsList list(ctx(), shell);
    DataGrid& grid = *list.grid();
    // Renamed after the list is built, so that only the later fills meet the missing column.
    db().execute(QStringLiteral("alter table nakl rename column sum_vzr to sum_vzr_gone"));
    db().forgetSchemaCache();
    ui().clear();
    // Asking for the cell text makes the list work out the mark, as painting the cell would.
    const auto debtShown = [&] {
        QStringList out;
        for (int r = 0; r < grid.recordRowCount(); ++r) {
            const int client = grid.fieldValue(r, QStringLiteral("point_number")).toInt();
            if (client == m_partner || client == owed)
                out << grid.cellText(r, SettlementsList::kDebtColumn);
        }
        return out;
    };
    for (int fill = 1; fill <= 2; ++fill) {
        SCOPED_TRACE(fill);
        list.noNull()->click();
        const QStringList shown = debtShown();
        // An empty list would pass the next check, since 0 equals 0.
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.count(QString()), shown.size()) << "nothing shown for a mark not read";
        // Messages are not cleared between rounds: none are expected here in the first, one in the
        // second.
        EXPECT_EQ(ui().messages.size(), fill - 1) << "no box while the grid is asked";
        // The report waits for the event loop, so it appears only once events are processed.
        QCoreApplication::processEvents();
        ASSERT_EQ(ui().numbers(), QList<int>(fill, int(Msg::FreeText))) << "one box for the fill, not one a row";
        EXPECT_TRUE(ui().messages.last().text.contains(QStringLiteral("sum_vzr"))) << ui().messages.last().text.toStdString();
    }
}

// TEST_P bodies run only when the suite is instantiated with parameters, which this does.
ORV_ON_BOTH_ENGINES(SettlementWindowsTest);

} // namespace
} // namespace orv::test
