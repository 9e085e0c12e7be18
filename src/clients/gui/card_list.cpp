/*
 * Runs a reference list window from a Design: the constructor builds the grid and buttons, then
 * restores the sort and reads the rows. Every later read goes through DoMySelect, whether it comes
 * from activation, from the list's command or after a deletion, and it ends by publishing the
 * current key. Deactivation only marks the list as due for reading, and the next activation
 * decides whether to read. Closing and destruction share one unload step, which runs once.
 */
#include "workstation/local_setting.h"
#include "clients/gui/card_list.h"

#include "db/best_effort.h"
#include "windowkit/gui/widget_windows.h"
#include "db/connection.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/bookmarks.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

CardList::CardList(Context& ctx, Design design, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_shell(shell), m_design(std::move(design))
{
    setObjectName(m_design.windowName);
    setWindowTitle(m_design.caption);
    buildControls();
    // Guarded, so a failure while loading is handled there and the window with its controls still
    // exists.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
}

// unload is repeated here for a window destroyed without a close event. The grid is a child widget
// and outlives the members, so it must let go of the rows before m_rows is released.
CardList::~CardList()
{
    unload();
    m_grid->setDataSource(nullptr);
}

QPushButton* CardList::buttonNamed(const QString& name) const { return findChild<QPushButton*>(name); }

QString CardList::sortKey() const
{
    // With the window "cli_list" and the grid "list_client" this gives "cli_list!list_client".
    return m_design.windowName + QLatin1Char('!') + m_design.gridName;
}

void CardList::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(m_design.gridName);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAlternatingRowStyle(true);
    for (const Column& c : m_design.columns) {
        GridColumn* column = m_grid->addColumn(c.field, c.caption);
        if (!c.numberFormat.isEmpty())
            column->setNumberFormat(c.numberFormat);
        column->setCheckBox(c.checkBox);
        column->setFetchStyle(true);
    }
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        // Display-only: the row's look.
        BestEffort([&] {
            styleRow(row, style);
        });
    });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) {
        // Display-only: the cell's look.
        BestEffort([&] {
            styleCell(row, m_grid->column(column)->dataField(), style);
        });
    });
    layout->addWidget(m_grid, 1);
    // Without a navigator bar m_frame stays null and is handed to the navigator like that.
    if (m_design.navigatorBar) {
        m_frame = new QWidget(this);
        m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
        m_frame->setLayout(new QHBoxLayout);
        m_frame->layout()->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_frame);
    }

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pictBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    QList<Button> row{{QStringLiteral("btnNew"), QStringLiteral("New"), m_design.newCommand},
                      {QStringLiteral("btnEdit"), QStringLiteral("Edit"), m_design.editCommand}};
    row << m_design.extraButtons;
    for (const Button& b : row) {
        auto* button = new QPushButton(TranslateWord(m_ctx, b.caption, m_design.windowName), bottom);
        button->setObjectName(b.name);
        buttons->addWidget(button);
        // The button description is captured by value, because the list it comes from ends with
        // this method. A set action takes the place of the command.
        connect(button, &QPushButton::clicked, this, [this, b] {
            if (b.action)
                b.action();
            else
                m_shell.run(b.command);
        });
    }
    auto* del = new QPushButton(TranslateWord(m_ctx, QStringLiteral("Delete"), m_design.windowName), bottom);
    del->setObjectName(QStringLiteral("btnDelete"));
    buttons->addWidget(del);
    buttons->addStretch(1);
    auto* closeButton = new QPushButton(TranslateWord(m_ctx, QStringLiteral("Close"), m_design.windowName), bottom);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(closeButton);
    layout->addWidget(bottom);

    connect(del, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeWithFrame(this); });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowChanged(); });
    // Queued, so the selection is corrected after the grid has finished the change that sent the
    // signal.
    connect(
        m_grid, &DataGrid::selChange, this,
        [this] { guarded(m_ctx, m_design.gridName + QStringLiteral("_SelChange"), [&] { SelBksCorr(*m_grid); }); }, Qt::QueuedConnection);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { m_shell.run(m_design.editCommand); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete && m_design.deleteKey)
            btnDelete_Click();
        // Enter opens the card of the row, as a double click does.
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_shell.run(m_design.editCommand);
    });
}

// The navigator must exist before the first DoMySelect, which uses it without a check.
void CardList::loadSequence()
{
    TranslateForm(m_ctx, this);
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_grid, m_frame);
    m_navigator->restoreSorting(sortKey(), m_design.defaultSortColumn, m_design.keepsSortDirection);
    DoMySelect();
    // Shown once the list is read: the bar's (empty) condition applies to the rows read.
    if (m_design.filterBarKey)
        m_navigator->showFilterBar(setting::read(m_ctx, *m_design.filterBarKey));
}

void CardList::DoMySelect()
{
    guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        // The place is remembered as a key value, because bookmarks belong to the rows about to be
        // replaced. It stays empty on the first read and for an empty list.
        std::optional<QVariant> currentKey;
        if (m_rows && m_rows->recordCount() > 0 && m_grid->bookmark())
            currentKey = m_grid->fieldValue(m_grid->row(), m_design.keyField);
        const SqlStatement list = m_design.query(m_ctx);
        // The filter and sort are taken from the old rows and grid as arguments, so they carry
        // over to the new read. The clone is kept in a member because the navigator receives only
        // a plain pointer to it.
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, list.sql, GetMyFilter(*m_grid), m_rows ? m_rows->sort() : QString(), list.params);
        m_navigator->NavigatorRequery(m_clone.get());
        try {
            if (const std::optional<Recordset::Bookmark> current = currentKey ? ValueToBkm(*m_rows, *currentKey) : std::nullopt)
                m_grid->setBookmark(*current);
        } catch (const std::exception&) {
            // Only the place in the list: a row that is gone leaves the grid on the first.
        }
        // Called directly, so that the key is published even if the grid reports no move; an empty
        // list publishes 0.
        rowChanged();
        // The flag lasts until the event loop runs the zero timer, and LoadData skips its read
        // meanwhile. A read that fails earlier in this body does not set it, so LoadData still
        // tries.
        if (!m_readThisTurn) {
            m_readThisTurn = true;
            QTimer::singleShot(0, this, [this] { m_readThisTurn = false; });
        }
    });
}

void CardList::LoadData()
{
    if (!m_readThisTurn)
        DoMySelect();
}

int CardList::currentKey() const
{
    if (!m_rows || m_rows->recordCount() == 0 || !m_grid->bookmark())
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), m_design.keyField), 0).toInt();
}

void CardList::rowChanged()
{
    if (m_design.publish)
        m_design.publish(m_ctx, currentKey());
}

QList<int> CardList::selectedKeys() const
{
    QList<int> keys;
    if (!m_rows)
        return keys;
    // The clone is moved from row to row instead of m_rows, which leaves the grid's current row
    // where it is.
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        keys << NzValue(clone->value(m_design.keyField), 0).toInt();
    }
    return keys;
}

void CardList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        // The keys are collected before anything is deleted, so the loop does not depend on the
        // selection or on the rows still being there.
        const QList<int> keys = selectedKeys();
        if (keys.isEmpty() || !m_design.deleteOne)
            return;
        const MessageId question = keys.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion;
        if (ShowMessage(m_ctx, question, {}, vbOKCancel) == vbCancel)
            return;
        // One refusal or failure does not stop the others; each is said or reported once.
        for (int key : keys)
            guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] { m_design.deleteOne(m_ctx, key); });
        // The selection is cleared before the new read, since its bookmarks may point to rows just
        // deleted.
        m_grid->clearSelBookmarks();
        DoMySelect();
    });
}

void CardList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The activation helper gets both handlers, and Form_Activate is also called directly on each
    // show. On the first show no read is pending, so the rows read by the constructor are not read
    // twice.
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    Form_Activate();
}

void CardList::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        if (m_navigator)
            m_navigator->RestoreFirstRow();
        // Pending is set by Form_Deactivate alone. A list that always requeries ignores the manual
        // refresh setting here.
        if (m_requeryPending && (m_design.requeryAlways || !RefreshManual(m_ctx)))
            DoMySelect();
        // Cleared even when manual refresh skipped the read, so the next read on activation needs
        // another deactivation first.
        m_requeryPending = false;
        setActiveGrid(m_ctx, *this, m_design.gridName);
    });
}

void CardList::Form_Deactivate()
{
    m_requeryPending = true;
    withdrawActiveGrid(m_ctx, *this, m_design.gridName);
}

void CardList::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void CardList::unload()
{
    if (m_unloaded)
        return;
    // Set before the work starts, so a failure below is not met a second time when the destructor
    // follows the close event.
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        Form_Deactivate();
        if (m_navigator) {
            // The sort is stored while the navigator still holds it, before release.
            m_navigator->storeSorting(sortKey(), m_design.keepsSortDirection);
            m_navigator->release();
        }
        SaveFormLayout(m_ctx, this);
    });
}

} // namespace orv
