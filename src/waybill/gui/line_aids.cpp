/*
 * Watches two objects to give a grid its editor aids: the grid's viewport, where a new cell editor
 * turns up as a child, and then that editor itself. eventFilter recognises the editor and passes
 * it to editorOpened, which remembers it together with its column; the keys and openPriceList go
 * by that pair. The button, F4 and Alt+Down lead to openPriceList, which starts the edit if needed
 * and drops the list at the editor. Dropped lines take a separate path, through LineDropTarget to
 * the setup's handler.
 */
#include "waybill/gui/line_aids.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "session/guarded.h"
#include "waybill/gui/line_drop_target.h"

namespace orv {

namespace {
const QString kGridEditorName = QStringLiteral("qt_grid_editor");
}

LineAids::LineAids(Context& ctx, DataGrid& grid, LineAidsSetup setup, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_grid(grid), m_setup(std::move(setup))
{
    m_prices = new PriceDropDown(ctx, m_setup.fillPrices, grid);
    if (m_setup.historyCountInStatusBar)
        connect(m_prices, &PriceDropDown::filled, this, [this](int historyRows) { WriteStatusBarText(m_ctx, QString::number(historyRows)); });
    m_dropTarget = new LineDropTarget(
        grid, [this](const LineDrag& drag) { guarded(m_ctx, QStringLiteral("perech_DragDrop"), [&] { m_setup.drop(drag); }); }, this);
    for (const QString& field : m_setup.priceFields)
        if (GridColumn* c = grid.columnByField(field))
            c->setEditorButton(true);
    connect(&grid, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (m_setup.priceFields.contains(fieldOf(column), Qt::CaseInsensitive))
            openPriceList();
    });
    grid.watchPart(grid.viewport(), this);
}

LineAids::~LineAids() = default;

QString LineAids::fieldOf(int column) const
{
    const GridColumn* c = column >= 0 && column < m_grid.columnCount() ? m_grid.column(column) : nullptr;
    return c ? c->dataField() : QString();
}

void LineAids::openPriceList()
{
    const int column = m_grid.col();
    const auto cell = priceCellOf(fieldOf(column));
    if (!cell || !m_setup.priceFields.contains(fieldOf(column), Qt::CaseInsensitive))
        return;
    // An editor closed a moment ago may not be gone yet: only the grid's open one counts.
    if (!m_grid.editActive() || !m_editor || m_editorColumn != column)
        m_grid.setEditActive(true);
    // Checked again because the edit may not have started: without an editor remembered for this
    // very column there is nothing to drop the list at.
    if (m_editor && m_editorColumn == column)
        m_prices->dropFor(m_editor, *cell);
}

// A cell editor of the grid was made for the current cell.
void LineAids::editorOpened(QLineEdit* editor)
{
    m_editor = editor;
    m_editorColumn = m_grid.currentIndex().column();
    const QString field = fieldOf(m_editorColumn);
    if (m_setup.caretFields.contains(field, Qt::CaseInsensitive) || m_setup.priceFields.contains(field, Qt::CaseInsensitive))
        m_grid.watchPart(editor, this);
}

bool LineAids::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid.viewport()) {
        // ChildPolished is awaited, not ChildAdded: when a child is added its constructor is still
        // running, so the cast to QLineEdit and the test of its object name would fail.
        if (event->type() == QEvent::ChildPolished) {
            auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child());
            if (editor && editor->objectName() == kGridEditorName)
                editorOpened(editor);
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString field = fieldOf(m_editorColumn);
        if (key->key() == Qt::Key_F2 && m_setup.caretFields.contains(field, Qt::CaseInsensitive)) {
            m_editor->deselect();
            m_editor->setCursorPosition(0);
            return true;
        }
        const bool opens = key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
        // Plain Down passes on to the editor; it opens the list only with Alt. Once the list is
        // visible, these keys are no longer taken here.
        if (opens && !m_prices->isVisible() && m_setup.priceFields.contains(field, Qt::CaseInsensitive)) {
            openPriceList();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orv
