/*
 * Lists the prices that can go into a waybill's price cell and puts the chosen one into the cell's
 * open editor. dropFor() clears the old rows, runs the caller's Fill, rebuilds the table and sizes
 * it to drop from the editor. From then on the list lives off that editor's events: eventFilter()
 * turns its keys into moves and choices, and closes the list when the editor loses the focus or
 * hides. Clicks and the Enter keys both end in choose(), which works on the row numbers of
 * m_choices, so the table and m_choices must stay in step.
 */
#include "waybill/gui/price_drop_down.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/drop_placement.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {
constexpr int kVisibleRows = 12;
constexpr int kPriceColumn = 0;
constexpr int kCommentColumn = 1;
} // namespace

// The list never takes the focus: the cell editor keeps it (and stays open), and passes the
// keys that move in the list and choose from it.
PriceDropDown::PriceDropDown(Context& ctx, Fill fill, DataGrid& grid)
    : QFrame(&grid, Qt::ToolTip), m_ctx(ctx), m_fill(std::move(fill)), m_grid(grid)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("cena_list"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    m_list = new QTableWidget(0, 2, this);
    m_list->setHorizontalHeaderLabels({TranslateWord(ctx, QStringLiteral("Price"), objectName()), TranslateWord(ctx, QStringLiteral("Comment"), objectName())});
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // A click that moved the focus would send the editor a FocusOut, and eventFilter() would hide
    // the list before cellClicked came.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->viewport()->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    hide();
}

void PriceDropDown::dropFor(QLineEdit* editor, PriceCell cell)
{
    // Reopening under the same editor skips this, so the destroyed connection is not made a second
    // time.
    if (m_target != editor) {
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = editor;
        if (editor) {
            m_grid.watchPart(editor, this);
            connect(editor, &QObject::destroyed, this, &QWidget::hide);
        }
    }
    // Fill appends, so the rows of the cell before must go first. What it appended before a
    // failure is still shown below.
    m_choices = {};
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("cena_list_DropDownOpen"), [&] { m_fill(cell, m_choices); });
    m_ctx.ui.setBusy(false);
    showRows();
    emit filled(m_choices.historyRows);
    // Without an editor the rows are filled and counted, but nothing is placed or opened.
    if (!editor)
        return;
    // Between 1 and 12 rows of height: 0 choices still give 1, 5 give 5, and 30 give 12 with room
    // for a scroll bar.
    const int rows = std::min(kVisibleRows, std::max(1, int(m_choices.rows.size())));
    const int height = m_list->horizontalHeader()->sizeHint().height() + rows * m_list->verticalHeader()->defaultSectionSize() + 2 * frameWidth() + 2;
    // Wide enough for the longest price and comment (the level names, the batch's own price),
    // never narrower than the cell it drops from.
    const int scrollBar = int(m_choices.rows.size()) > kVisibleRows ? m_list->verticalScrollBar()->sizeHint().width() : 0;
    // QTableView makes sizeHintForColumn() protected; it is public in the base class, hence the
    // base pointer.
    const QAbstractItemView* view = m_list;
    const auto columnWidth = [&](int column) { return std::max(view->sizeHintForColumn(column), m_list->horizontalHeader()->sectionSizeHint(column)); };
    const int contents = columnWidth(kPriceColumn) + columnWidth(kCommentColumn) + scrollBar;
    const int width = std::max(editor->width(), contents + 2 * frameWidth() + 2);
    setGeometry(dropDownRect(*editor, QSize(width, height)));
    show();
    if (!m_choices.rows.isEmpty())
        m_list->selectRow(0);
}

void PriceDropDown::showRows()
{
    m_list->setRowCount(int(m_choices.rows.size()));
    for (int r = 0; r < m_choices.rows.size(); ++r) {
        m_list->setItem(r, kPriceColumn, new QTableWidgetItem(m_choices.rows[r].price));
        m_list->setItem(r, kCommentColumn, new QTableWidgetItem(m_choices.rows[r].comment));
    }
    m_list->resizeColumnsToContents();
}

void PriceDropDown::choose(int row)
{
    if (row < 0 || row >= m_choices.rows.size())
        return;
    // Copied before any signal goes out, since a slot that refills the list would replace
    // m_choices.
    const QString price = m_choices.rows[row].price;
    hide();
    if (m_target) {
        m_target->setText(price);
        // QLineEdit does not emit textEdited for setText(), so listeners to typing would miss the
        // price without this.
        emit m_target->textEdited(price);
    }
    emit chosen(price);
}

bool PriceDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target || !isVisible())
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
        // The event is not consumed: it goes on to the editor after the list has closed.
        hide();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_list->currentRow();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(row);
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_Down:
            // Stops at the last row: with 3 rows, Down on row 2 gives min(3, 2) = 2.
            m_list->selectRow(std::min(row + 1, m_list->rowCount() - 1));
            return true;
        case Qt::Key_Up:
            m_list->selectRow(std::max(row - 1, 0));
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orv
