/*
 * Lists account rests summed for the firm, a group or a department chosen in a tree, and starts
 * adding, editing and deleting of accounts. The key of the current tree node gives the scope,
 * PopulateFlex reads the sums for it into m_rows and the grid, and the commands go back from the
 * grid row to m_rows to find the account code. New and Edit hand department and account to the
 * card through the shared m_request, which must be filled before show is called.
 */
#include "cash/gui/department_accounts_list.h"

#include "cash/accounts_plan.h"
#include "cash/gui/account_list_grid.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/department_account_card.h"
#include "journal/gui/tree_nodes_view.h"
#include "journal/journal_tree.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/flex_grid.h"
#include "session/guarded.h"
#include "ui/gui/category_tree.h"
#include "workstation/context.h"
#include "workstation/window_names.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

const QString DepartmentAccountsList::kName = WindowNames::DepartmentAccounts;

namespace {

const QString kGrid = QStringLiteral("flexAccounts");
// Column 0 has an empty heading. ColumnCount comes to 5, the number of entries in kHeadings; a
// column added here needs its heading there at the same position.
enum Column { ClassColumn = 1, MainCodeColumn, CodeColumn, SumColumn, ColumnCount };
const char* const kHeadings[] = {"", "account_class", "account_main_code", "account_code", "sum_rest"};

// Drops the leading letter of a tree key: "g12" gives 12 and "a7" gives 7. A remainder that is no
// number gives 0.
int numberAfter(const QString& key)
{
    return key.mid(1).toInt();
}

} // namespace

DepartmentAccountsList::DepartmentAccountsList(Context& ctx, AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_request(request)
{
    setWindowTitle(QStringLiteral("Accounts On Firm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("imgSplitter"));
    split->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("PointTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(100);
    auto* right = new QWidget(split);
    right->setMinimumWidth(100);   // the splitter keeps both sides at least this wide
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new FlexGrid(right);
    m_grid->setObjectName(kGrid);
    rightLayout->addWidget(m_grid, 1);
    auto* buttons = new QWidget(right);
    buttons->setObjectName(QStringLiteral("pctButtons"));
    auto* bottom = new QHBoxLayout(buttons);
    bottom->setContentsMargins(0, 0, 0, 0);
    addButtonRow(bottom, this,
                 {{"btnAdd", QStringLiteral("New"), [this] { btnAdd_Click(); }},
                  {"btnEdit", QStringLiteral("Edit"), [this] { btnEdit_Click(); }},
                  {"btnDelete", QStringLiteral("Delete"), [this] { btnDelete_Click(); }}},
                 QStringLiteral("Close"));
    rightLayout->addWidget(buttons);
    split->addWidget(m_tree);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 700});
    layout->addWidget(split, 1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { PopulateFlex(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnEdit_Click(); });
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        setUpAccountGrid(*m_grid, ColumnCount);
    });
    // The tree comes first because PopulateFlex takes its scope from the current node. Filling the
    // tree raises no signal, so the table needs its own call here.
    FillPointTree();
    PopulateFlex();
}

void DepartmentAccountsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateFromFirstShow([this] { PopulateFlex(); });
}

// The firm is chosen and the current department's group opened.
void DepartmentAccountsList::FillPointTree()
{
    // Without the blocker, clearing the tree and setting the current item would each run
    // PopulateFlex through currentItemChanged, at times on a half-filled tree. A caller therefore
    // has to read the table itself afterwards.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    guarded(m_ctx, QStringLiteral("FillPointTree"), [&] {
        addTreeNodes(*m_tree, journalTreeNodes(m_ctx, m_ctx.activeUser()));
        // Only the ancestors are expanded, which brings the department into view; it is not made
        // current. A department without a node in the tree is passed over.
        if (QTreeWidgetItem* current = nodeOfKey(*m_tree, departmentKey(m_ctx.activePointNumber())))
            for (QTreeWidgetItem* up = current->parent(); up; up = up->parent())
                up->setExpanded(true);
        if (QTreeWidgetItem* root = nodeOfKey(*m_tree, kFirmKey)) {
            root->setExpanded(true);
            m_tree->setCurrentItem(root);
        }
    });
}

bool DepartmentAccountsList::chooseNode(const QString& key)
{
    QTreeWidgetItem* node = nodeOfKey(*m_tree, key);
    if (!node)
        return false;
    // The table follows through currentItemChanged. A node that is already current raises no
    // signal, so the table is then not read again, though the result is still true.
    m_tree->setCurrentItem(node);
    return true;
}

AccountScope DepartmentAccountsList::scope() const
{
    // The first letter decides: "g3" gives group 3, "a15" department 15. Any other key falls
    // through to the default scope.
    const QString key = keyOf(m_tree->currentItem());
    if (key.startsWith(QLatin1Char('g')))
        return {AccountScope::Group, numberAfter(key)};
    if (key.startsWith(QLatin1Char('a')))
        return {AccountScope::Department, numberAfter(key)};
    return {};
}

void DepartmentAccountsList::PopulateFlex()
{
    guarded(m_ctx, QStringLiteral("PopulateFlex"), [&] {
        // Must be taken before m_rows is replaced: currentCode reads the grid's row number against
        // the old list, and against the new one it could name another account.
        const QString keep = currentCode();
        const QList<AccountSumRow> rows = accountSums(m_ctx, m_ctx.activeUser(), scope());
        m_rows = rows;
        const QString format = m_ctx.newValueFormat();
        FlexGrid& g = *m_grid;
        startAccountRows(m_ctx, g, int(rows.size()), kHeadings, kName, kGrid);
        for (int i = 0; i < rows.size(); ++i) {
            const AccountSumRow& r = rows[i];
            const int row = i + 1;
            g.setText(row, SumColumn, formatCellValue(r.sum, format, m_ctx.systemLocale()));
            switch (r.kind) {
            case AccountSumRow::Account:
                g.setText(row, ClassColumn, r.accountClass);
                g.setText(row, MainCodeColumn, r.mainCode);
                g.setText(row, CodeColumn, r.code);
                break;
            case AccountSumRow::MainCodeTotal:
                g.setText(row, ClassColumn, r.accountClass);
                g.setText(row, MainCodeColumn, r.mainCode);
                g.setText(row, CodeColumn, TranslateWord(m_ctx, QStringLiteral("Total by account/subaccount"), kName));
                break;
            case AccountSumRow::ClassTotal:
                g.setText(row, ClassColumn, r.accountClass);
                g.setText(row, MainCodeColumn, TranslateWord(m_ctx, QStringLiteral("Total by account class"), kName));
                // The caption is repeated in the neighbouring cells because merging joins cells of
                // equal text. A class total thus spans two columns after its class, and the firm
                // total below spans all three.
                g.setText(row, CodeColumn, g.text(row, MainCodeColumn));
                g.setMergeRow(row, true);
                break;
            case AccountSumRow::FirmTotal:
                g.setText(row, ClassColumn, TranslateWord(m_ctx, QStringLiteral("Total by organization"), kName));
                g.setText(row, MainCodeColumn, g.text(row, ClassColumn));
                g.setText(row, CodeColumn, g.text(row, ClassColumn));
                g.setMergeRow(row, true);
                break;
            }
            if (r.kind != AccountSumRow::Account)
                paintOutlineRow(g, row);
        }
        g.setRangeAlignment(1, SumColumn, g.rows() - 1, SumColumn, Qt::AlignRight | Qt::AlignVCenter);
        // Merging comes after all texts are set, since it depends on them.
        g.mergeNow();
        g.autoSizeCols(ClassColumn, ColumnCount - 1);
        // The cursor goes back to the same account code even if its row has moved. If the code is
        // gone, row 1 is taken, but only when it shows an account; with nothing but totals the
        // cursor is not set here.
        int back = rowOfCode(keep);
        if (back < 0 && !m_rows.isEmpty() && m_rows.first().kind == AccountSumRow::Account)
            back = 1;
        if (back > 0)
            g.setCurrentCell(back, CodeColumn);
    });
}

int DepartmentAccountsList::rowOfCode(const QString& code) const
{
    if (code.isEmpty())
        return -1;
    // Total rows are skipped, since they can carry class and main code but stand for no single
    // account. The list index is turned into a grid row by adding 1 for the heading: index 4 is
    // row 5.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == AccountSumRow::Account && m_rows[i].code == code)
            return i + 1;
    return -1;
}

QString DepartmentAccountsList::currentCode() const
{
    // Row 0 is the heading, and no selection gives a row below 1. Both yield an empty code, as
    // does a total row, which is how the commands recognise that no account is chosen.
    const int row = m_grid->row();
    if (row < 1 || row > m_rows.size() || m_rows[row - 1].kind != AccountSumRow::Account)
        return {};
    return m_rows[row - 1].code;
}

int DepartmentAccountsList::commandPoint(bool forDelete) const
{
    const AccountScope s = scope();
    // With the firm chosen and department 7 active, New and Edit get 7 while Delete gets 0. A
    // group gives 0 for all three.
    switch (s.kind) {
    case AccountScope::Department: return s.number;
    case AccountScope::Group: return 0;
    case AccountScope::Firm: break;
    }
    // Delete on the firm would remove rows of a department the user does not see chosen.
    return forDelete ? 0 : m_ctx.activePointNumber();
}

void DepartmentAccountsList::btnAdd_Click()
{
    guarded(m_ctx, QStringLiteral("btnAdd_Click"), [&] {
        const int point = commandPoint(false);
        // The check comes before m_request is touched, so a refusal leaves the earlier request as
        // it was.
        if (!mayChangeDepartmentAccounts(m_ctx, point))
            return;
        m_request.firmPointNumber = point;
        // 0 tells the card that no account is given, so it looks up no existing row.
        m_request.firmPlanNumber = 0;
        m_request.show(DepartmentAccountCard::kName);
    });
}

void DepartmentAccountsList::btnEdit_Click()
{
    guarded(m_ctx, QStringLiteral("btnEdit_Click"), [&] {
        const QString code = currentCode();
        if (code.isEmpty())
            return;
        const int point = commandPoint(false);
        if (!mayChangeDepartmentAccounts(m_ctx, point))
            return;
        m_request.firmPointNumber = point;
        // The grid knows only the code; the card selects its account by chart number, hence the
        // lookup.
        m_request.firmPlanNumber = GetAccountNumberByCode(m_ctx, code);
        m_request.show(DepartmentAccountCard::kName);
    });
}

void DepartmentAccountsList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        // Only an account's own row goes: its code has three characters, a total row's fewer.
        const QString code = currentCode();
        if (code.size() != 3)
            return;
        // The sums and totals are read again only after a deletion that succeeded.
        if (deleteDepartmentAccount(m_ctx, commandPoint(true), code))
            PopulateFlex();
    });
}

} // namespace orv
