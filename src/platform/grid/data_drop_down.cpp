/*
 * Drops a read-only list grid down in a pop-up and hands back the value of the row picked. dropFor
 * remembers the editor, lets aboutToDrop listeners refill the list, then finds the row, sizes the
 * window and shows it. A click or Enter goes through choose, which writes to the editor if there
 * is one, hides the list and emits rowChosen; Escape only hides it.
 */
#include "platform/grid/data_drop_down.h"

#include "db/recordset_criteria.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/drop_placement.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv {

namespace {
constexpr int kVisibleRows = 8;
}

DataDropDown::DataDropDown(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("qt_list"));
    m_grid->setAllowUpdate(false);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_grid->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    hide();
}

void DataDropDown::setDataSource(Recordset* recordset)
{
    m_grid->setDataSource(recordset);
}

Recordset* DataDropDown::dataSource() const
{
    return m_grid->dataSource();
}

int DataDropDown::rowOf(const QString& field, const QVariant& value) const
{
    for (int r = 0; r < m_grid->recordRowCount(); ++r)
        if (compareValues(m_grid->fieldValue(r, field), value) == 0)
            return r;
    return -1;
}

void DataDropDown::dropFor(QLineEdit* editor, QWidget* anchor)
{
    m_target = editor;
    // Emitted before the row search and the size computation, so both work on what a handler has
    // just loaded.
    emit aboutToDrop();
    if (!anchor)
        anchor = editor;
    const int r = rowOf(m_listField, editor ? editor->text() : QString());
    if (r >= 0)
        m_grid->setRow(r);
    else
        m_grid->moveFirst();
    // Between one and eight rows show: 0 records give 1, 5 give 5 and 20 give 8.
    const int rows = std::min(kVisibleRows, std::max(1, m_grid->recordRowCount()));
    const int height = m_grid->horizontalHeader()->sizeHint().height() + rows * m_grid->rowHeight() + 2 * frameWidth() + 2;
    const int width = std::max(anchor ? anchor->width() : 0, m_grid->horizontalHeader()->length() + 2 * frameWidth() + 2);
    setGeometry(anchor ? dropDownRect(*anchor, QSize(width, height)) : QRect(pos(), QSize(width, height)));
    show();
    m_grid->setFocus();
}

void DataDropDown::choose(int row)
{
    // Enter with no current row arrives here as -1; the list then stays open and nothing is
    // emitted.
    if (row < 0 || row >= m_grid->recordRowCount())
        return;
    const QVariant value = m_grid->fieldValue(row, dataField());
    if (m_target) {
        m_target->setText(value.toString());
        // QLineEdit::setText does not emit textEdited, so it is emitted here for listeners such as
        // DataGrid, which passes it on as change().
        emit m_target->textEdited(m_target->text());
    }
    hide();
    emit rowChosen(row, value);
}

bool DataDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_grid->row());
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orv
