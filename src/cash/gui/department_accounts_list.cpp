#include "cash/gui/department_accounts_list.h"

#include "cash/accounts_plan.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/department_account_card.h"
#include "commands/gui/widget_windows.h"
#include "journal/gui/tree_nodes_view.h"
#include "journal/journal_tree.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/flex_grid.h"
#include "session/guarded.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

const QString DepartmentAccountsList::kName = QStringLiteral("account_list");

namespace {

const QString kGrid = QStringLiteral("flexAccounts");
enum Column { ClassColumn = 1, MainCodeColumn, CodeColumn, SumColumn, ColumnCount };
const char* const kHeadings[] = {"", "account_class", "account_main_code", "account_code", "sum_rest"};
constexpr int kHeaderHeight = 32;
const QColor kTotalText(0, 0, 255);
const QColor kTotalBack(255, 255, 255);

int numberAfter(const QString& key)
{
    return key.mid(1).toInt();
}

} // namespace

DepartmentAccountsList::DepartmentAccountsList(Context& ctx, AccountCardRequest& request, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_request(request)
{
    setObjectName(kName);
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
    const auto add = [&](const char* name, const char* caption, auto click) {
        auto* b = new QPushButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, click);
        bottom->addWidget(b);
    };
    add("btnAdd", "New", [this] { btnAdd_Click(); });
    add("btnEdit", "Edit", [this] { btnEdit_Click(); });
    add("btnDelete", "Delete", [this] { btnDelete_Click(); });
    bottom->addStretch(1);
    add("btnClose", "Close", [this] { closeWithFrame(this); });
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
        m_grid->setCols(ColumnCount);
        m_grid->setFixedCols(1);
        m_grid->setColWidth(0, 16);
        m_grid->setMergeCol(ClassColumn, true);
        m_grid->setMergeCol(MainCodeColumn, true);
    });
    FillPointTree();
    PopulateFlex();
}

DepartmentAccountsList::~DepartmentAccountsList()
{
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

void DepartmentAccountsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { PopulateFlex(); }, [] {});
}

void DepartmentAccountsList::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QWidget::closeEvent(event);
}

// The firm is chosen and the current department's group opened.
void DepartmentAccountsList::FillPointTree()
{
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    guarded(m_ctx, QStringLiteral("FillPointTree"), [&] {
        addTreeNodes(*m_tree, journalTreeNodes(m_ctx, m_ctx.activeUser()));
        if (QTreeWidgetItem* current = nodeOfKey(*m_tree, departmentKey(m_ctx.state().ActivePointNumber)))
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
    m_tree->setCurrentItem(node);
    return true;
}

AccountScope DepartmentAccountsList::scope() const
{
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
        const QString keep = currentCode();
        const QList<AccountSumRow> rows = accountSums(m_ctx, m_ctx.activeUser(), scope());
        m_rows = rows;
        const QString format = m_ctx.state().NewValueFormat;
        FlexGrid& g = *m_grid;
        g.clearCells();
        g.setRows(1 + int(rows.size()));
        g.setFixedRows(1);
        g.setRowHeightOf(0, kHeaderHeight);
        const QPixmap picture = HeadingPicture(m_ctx);
        for (int c = ClassColumn; c < ColumnCount; ++c) {
            g.setText(0, c, TranslateWord(m_ctx, QLatin1String(kHeadings[c]), kName, kGrid));
            g.setCellPicture(0, c, picture);
        }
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
                for (int c = ClassColumn; c < ColumnCount; ++c) {
                    g.setCellForeColor(row, c, kTotalText);
                    g.setCellBackColor(row, c, kTotalBack);
                }
        }
        g.setRangeAlignment(1, SumColumn, g.rows() - 1, SumColumn, Qt::AlignRight | Qt::AlignVCenter);
        g.mergeNow();
        g.autoSizeCols(ClassColumn, ColumnCount - 1);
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
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == AccountSumRow::Account && m_rows[i].code == code)
            return i + 1;
    return -1;
}

QString DepartmentAccountsList::currentCode() const
{
    const int row = m_grid->row();
    if (row < 1 || row > m_rows.size() || m_rows[row - 1].kind != AccountSumRow::Account)
        return {};
    return m_rows[row - 1].code;
}

int DepartmentAccountsList::commandPoint(bool forDelete) const
{
    const AccountScope s = scope();
    switch (s.kind) {
    case AccountScope::Department: return s.number;
    case AccountScope::Group: return 0;
    case AccountScope::Firm: break;
    }
    // Delete on the firm would remove rows of a department the user does not see chosen.
    return forDelete ? 0 : m_ctx.state().ActivePointNumber;
}

void DepartmentAccountsList::btnAdd_Click()
{
    guarded(m_ctx, QStringLiteral("btnAdd_Click"), [&] {
        const int point = commandPoint(false);
        if (!mayChangeDepartmentAccounts(m_ctx, point))
            return;
        m_request.firmPointNumber = point;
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
        m_request.firmPlanNumber = GetAccountNumberByCode(m_ctx, code);
        m_request.show(DepartmentAccountCard::kName);
    });
}

void DepartmentAccountsList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        const QString code = currentCode();
        if (code.isEmpty())
            return;
        if (deleteDepartmentAccount(m_ctx, commandPoint(true), code))
            PopulateFlex();
    });
}

} // namespace orv
