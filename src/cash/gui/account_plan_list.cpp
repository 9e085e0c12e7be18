/*
 * Fills a grid with the chart's rows and turns its buttons into requests to the account card or
 * into a deletion. PopulateFlexGrid reads the rows into m_rows and writes them in the same order
 * below the heading, so currentAccount and rowOfAccount translate between grid row and account
 * with an offset of one. New and Edit put the number into the shared request before they call its
 * show. The grid's columns are set up before the first fill.
 */
#include "cash/gui/account_plan_list.h"

#include "cash/gui/account_card.h"
#include "cash/gui/account_list_grid.h"
#include "cash/gui/account_windows.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/window_names.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv {

const QString AccountPlanList::kName = WindowNames::AccountPlan;

namespace {

const QString kGrid = QStringLiteral("flexAccounts");
// Numbering starts at 1 because column 0 is the fixed one. ColumnCount comes out as 7, the length
// of kHeadings, which these values index; a new column needs its heading at the same place.
enum Column { ClassColumn = 1, MainCodeColumn, CodeColumn, NameColumn, TypeColumn, SphereColumn, ColumnCount };
const char* const kHeadings[] = {"", "account_class", "account_main_code", "account_code", "account_name", "account_type", "account_sphere"};

} // namespace

AccountPlanList::AccountPlanList(Context& ctx, AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_request(request)
{
    setWindowTitle(QStringLiteral("Accounts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(kGrid);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    addButtonRow(bottom, this,
                 {{"btnAdd", QStringLiteral("New"), [this] { btnAdd_Click(); }},
                  {"btnEdit", QStringLiteral("Edit"), [this] { btnEdit_Click(); }},
                  {"btnDelete", QStringLiteral("Delete"), [this] { btnDelete_Click(); }}},
                 QStringLiteral("Close"));
    layout->addLayout(bottom);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnEdit_Click(); });
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        setUpAccountGrid(*m_grid, ColumnCount);
    });
    PopulateFlexGrid();
}

void AccountPlanList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateFromFirstShow([this] { PopulateFlexGrid(); });
}

void AccountPlanList::PopulateFlexGrid()
{
    guarded(m_ctx, QStringLiteral("PopulateFlexGrid"), [&] {
        // Taken first: currentAccount looks the grid row up in the old m_rows, and both the list
        // and the grid are replaced below.
        const int keep = currentAccount();
        const QList<ChartRow> rows = chartRows(m_ctx);
        m_rows = rows;
        FlexGrid& g = *m_grid;
        startAccountRows(m_ctx, g, int(rows.size()), kHeadings, kName, kGrid);
        for (int i = 0; i < rows.size(); ++i) {
            const ChartRow& r = rows[i];
            const int row = i + 1;
            g.setMergeRow(row, r.kind != ChartRow::Account);
            switch (r.kind) {
            case ChartRow::Whole:
                g.setText(row, ClassColumn, TranslateWord(m_ctx, QStringLiteral("Accounts"), kName, kGrid));
                break;
            case ChartRow::Class:
                g.setText(row, ClassColumn, r.accountClass);
                // The description is repeated in columns 2 to 6 so that the merged row reads as
                // one text across them.
                for (int c = MainCodeColumn; c < ColumnCount; ++c)
                    g.setText(row, c, r.description);
                break;
            case ChartRow::MainCode:
                g.setText(row, ClassColumn, r.accountClass);
                g.setText(row, MainCodeColumn, r.mainCode);
                for (int c = CodeColumn; c < ColumnCount; ++c)
                    g.setText(row, c, r.description);
                break;
            case ChartRow::Account:
                g.setText(row, ClassColumn, r.accountClass);
                g.setText(row, MainCodeColumn, r.mainCode);
                g.setText(row, CodeColumn, r.code);
                g.setText(row, NameColumn, r.name);
                g.setText(row, TypeColumn, GetAccountNameByType(m_ctx, r.type));
                g.setText(row, SphereColumn, r.sphere);
                break;
            }
            // Node rows in blue on white.
            if (r.kind != ChartRow::Account)
                paintOutlineRow(g, row);
        }
        // Merging and sizing wait until all texts are in, since both depend on what the cells
        // hold.
        g.mergeNow();
        g.autoSizeCols(ClassColumn, ColumnCount - 1);
        // The account that was current stays so, else the first account is.
        int back = rowOfAccount(keep);
        // Runs only when the kept account is gone or there was none. If m_rows[0] to m_rows[2] are
        // node rows and m_rows[3] is an account, back becomes 4. With no account in the chart it
        // stays -1 and no cell is made current.
        for (int i = 0; back < 0 && i < m_rows.size(); ++i)
            if (m_rows[i].kind == ChartRow::Account)
                back = i + 1;
        if (back > 0)
            g.setCurrentCell(back, CodeColumn);
    });
}

int AccountPlanList::currentAccount() const
{
    const int row = m_grid->row();
    // Row 0 is the heading and a negative row means none. With 5 entries in m_rows, grid rows 1 to
    // 5 are valid and row 5 reads m_rows[4].
    if (row < 1 || row > m_rows.size())
        return 0;
    const ChartRow& r = m_rows[row - 1];
    return r.kind == ChartRow::Account ? r.number : 0;
}

int AccountPlanList::rowOfAccount(int number) const
{
    // currentAccount gives 0 for a node row, so that value must not match a row here.
    if (number <= 0)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == ChartRow::Account && m_rows[i].number == number)
            return i + 1;
    return -1;
}

void AccountPlanList::btnAdd_Click()
{
    guarded(m_ctx, QStringLiteral("btnAdd_Click"), [&] {
        // 0 asks for a new account. It overwrites the number of an earlier Edit, and must be set
        // before show, which can build the card from this request.
        m_request.accountPlanNumber = 0;
        m_request.show(AccountCard::kName);
    });
}

void AccountPlanList::btnEdit_Click()
{
    guarded(m_ctx, QStringLiteral("btnEdit_Click"), [&] {
        // A node row names no account.
        const int number = currentAccount();
        if (number <= 0)
            return;
        m_request.accountPlanNumber = number;
        m_request.show(AccountCard::kName);
    });
}

void AccountPlanList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        const int number = currentAccount();
        if (number <= 0)
            return;
        // The list is read again only when deleteAccount reports a deletion; otherwise the grid
        // and its current row stay as they are.
        if (deleteAccount(m_ctx, number))
            PopulateFlexGrid();
    });
}

} // namespace orv
