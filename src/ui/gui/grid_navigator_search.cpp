// The navigator's parts that depend on the grid kind: the find box of editor grids, the filter
// bar of list grids, the row selection through the selector column and the highlighted heading.
#include "ui/gui/grid_navigator.h"

#include "common/text/leading_number.h"
#include "db/error.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/grid_filter.h"
#include "ui/gui/grid_requery.h"
#include "workstation/context.h"
#include "db/best_effort.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

namespace orv {

namespace {

// The document-line grid whose goods column searches the article code.
const QString kLineGridName = QStringLiteral("perech");
constexpr int kLineGridGoodsColumn = 2;

// The find criterion of a field by the kind of its values. Typed text only ever becomes a
// quoted value, so an apostrophe searches for itself.
QString criterionOf(const FieldInfo& field, const QString& text)
{
    switch (field.type) {
    case QMetaType::QString:
        return field.name + QStringLiteral(" LIKE ") + quotedCriterionValue(QLatin1Char('%') + text + QLatin1Char('%'));
    case QMetaType::Double:
    case QMetaType::Float:
        return field.name + QStringLiteral(" = ") + QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    default:
        return field.name + QStringLiteral(" = ") + QString::number(leadingNumber(text), 'g', 15);
    }
}

} // namespace

// ---- the find box ----

bool GridNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // The box may go with its bar before the navigator is released (its window torn down whole):
    // what its teardown sends comes from a box whose line-edit part is gone, and is not heard.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && box == m_findBox && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        findBoxFocus(event->type() == QEvent::FocusIn);
    return QObject::eventFilter(watched, event);
}

// The prompt gives way to an empty box on entry and comes back when the box is left empty;
// neither swap searches.
void GridNavigator::findBoxFocus(bool in)
{
    if (!m_findBox)
        return;
    if (in && m_findBox->text() == m_findPrompt) {
        m_skipFind = true;
        m_findBox->setText(QString());
    } else if (!in && m_findBox->text().isEmpty()) {
        m_skipFind = true;
        m_findBox->setText(m_findPrompt);
    }
}

void GridNavigator::findTextChanged()
{
    FindRecord(false);
}

// Display-only steps (BestEffort): the search's place in the grid and its status text.
void GridNavigator::FindRecord(bool findNext)
{
    if (m_skipFind) {
        m_skipFind = false;
        return;
    }
    if (!m_grid || !m_findBox || m_released)
        return;
    bool stopped = true;
    BestEffort([&] {
        if (!hasRows())
            return;
        DataGrid& grid = *m_grid;
        Recordset& rs = *m_rst;
        const QString text = m_findBox->text();
        const int col = grid.col();
        QString criterion;
        if (grid.objectName() == kLineGridName && col == kLineGridGoodsColumn) {
            criterion = QStringLiteral("articul LIKE ") + quotedCriterionValue(QLatin1Char('%') + text + QLatin1Char('%'));
        } else {
            const GridColumn* column = grid.column(col);
            if (!column || column->dataField().isEmpty())
                return;
            const int field = rs.fieldIndex(column->dataField());
            if (field >= 0)
                criterion = criterionOf(rs.fieldInfo(field), text);
        }
        stopped = false;
        if (!text.trimmed().isEmpty()) {
            const std::optional<Recordset::Bookmark> began = rs.eof() || rs.bof() ? std::nullopt : std::optional(rs.bookmark());
            if (findNext && !rs.eof())
                rs.moveNext();
            else
                rs.moveFirst();
            // A criterion the recordset refuses finds nothing.
            bool found = false;
            BestEffort([&] {
                found = rs.find(criterion, 0, true);
                if (!found) {
                    rs.moveFirst();
                    found = rs.find(criterion, 0, true);
                }
            });
            if (!found) {
                if (began)
                    rs.setBookmark(*began);
                else
                    rs.moveFirst();
            }
            if (!rs.eof() && !rs.bof()) {
                grid.clearSelBookmarks();
                grid.addSelBookmark(rs.bookmark());
                grid.followRecordset();
            }
        }
    });
    if (stopped)
        return;
    m_findBox->setFocus();
    m_findBox->deselect();
    m_findBox->setCursorPosition(int(m_findBox->text().size()));
}

// ---- the filter bar ----

void GridNavigator::toggleFilterBar()
{
    DataGrid& grid = *m_grid;
    if (grid.filterBar())
        grid.setFilterActive(false);
    grid.setFilterBar(!grid.filterBar());
    if (QAction* a = action(NavigatorCommand::Filter))
        a->setChecked(grid.filterBar());
    if (grid.filterBar())
        grid.setFilterActive(true);
    filterChanged();
}

void GridNavigator::showFilterBar(bool on)
{
    if (!m_grid || m_grid->filterBar() == on)
        return;
    toggleFilterBar();
}

void GridNavigator::filterChanged()
{
    if (!m_grid || m_released)
        return;
    DataGrid& grid = *m_grid;
    guarded(m_ctx, QStringLiteral("MyGrid_FilterChange"), [&] {
        if (!m_rst)
            throw errors::objectClosed();
        // The filter box being typed in keeps the focus while the rows change under it.
        QWidget* typing = grid.filterActive() ? QApplication::focusWidget() : nullptr;
        const int col = grid.col();
        const int leftCol = grid.leftCol();
        m_rst->setFilter(GetMyFilter(grid));
        if (m_clone)
            m_clone->setFilter(m_rst->filter());
        grid.setCol(col);
        grid.setLeftCol(leftCol);
        if (typing)
            typing->setFocus();
        grid.clearSelBookmarks();
    });
}

// ---- row selection ----

void GridNavigator::selectAllRows()
{
    if (selectorColumn() == nullptr || !m_rst)
        return;
    DataGrid& grid = *m_grid;
    grid.clearSelBookmarks();
    grid.setMarqueeStyle(MarqueeStyle::HighlightRow);
    grid.setMultiSelect(MultiSelect::Extended);
    if (m_rst->recordCount() > 0) {
        for (m_rst->moveFirst(); !m_rst->eof(); m_rst->moveNext())
            grid.addSelBookmark(m_rst->bookmark());
    }
    m_selectedBefore = int(grid.selBookmarks().size());
    grid.setFocus();
}

void GridNavigator::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position)
{
    if (!m_grid || m_released || button == Qt::RightButton)
        return;
    BestEffort([&] {
        DataGrid& grid = *m_grid;
        const int row = grid.rowContaining(position.y());
        if (row < 0)
            return;
        const bool shift = modifiers.testFlag(Qt::ShiftModifier);
        // Ctrl adds the row to the selection, as Shift extends it: neither starts anew.
        if (grid.multiSelect() != MultiSelect::Simple && !shift && !modifiers.testFlag(Qt::ControlModifier)) {
            grid.clearSelBookmarks();
            // Straight onto the cell pressed: a row's handlers must not hear of it in the
            // column left first (a line without goods would send the cursor elsewhere).
            const int column = grid.colContaining(position.x());
            if (column >= 0 && grid.column(column)->canFocus())
                grid.setRowCol(row, column);
            else
                grid.setRow(row);
        }
        if (!m_editorGrid)
            return;
        if (m_selectorColumn >= 0 && grid.colContaining(position.x()) == m_selectorColumn) {
            grid.setMarqueeStyle(MarqueeStyle::HighlightRow);
            grid.setMultiSelect(MultiSelect::Extended);
            // Shift and Ctrl are the grid's own: it extends the selection to the row or turns
            // the row's mark over once the press reaches it.
            if (!shift && !modifiers.testFlag(Qt::ControlModifier)) {
                grid.setRow(row);
                if (const auto b = grid.rowBookmark(row))
                    grid.addSelBookmark(*b);
            }
            grid.setFocus();
        } else {
            grid.clearSelBookmarks();
            grid.setMultiSelect(MultiSelect::Simple);
            grid.setMarqueeStyle(MarqueeStyle::FloatingEditor);
        }
        m_selectedBefore = int(grid.selBookmarks().size());
    });
}

// A selection that grows takes the current row with it; one the user made smaller (a row taken
// out with Ctrl) is left as it is.
void GridNavigator::selChange()
{
    if (!m_grid || m_released)
        return;
    DataGrid& grid = *m_grid;
    const int selected = int(grid.selBookmarks().size());
    const bool shrank = selected < m_selectedBefore;
    guarded(m_ctx, QStringLiteral("MyGrid_SelChange"), [&] {
        if (!shrank && hasRows() && selected > 0)
            if (const auto b = grid.bookmark())
                grid.addSelBookmark(*b);
    });
    m_selectedBefore = int(grid.selBookmarks().size());
}

// ---- the heading of the current column ----

void GridNavigator::highlightHeading(int lastCol)
{
    DataGrid& grid = *m_grid;
    const int col = grid.col();
    const GridPictures& s = m_ctx.gridPictures();
    if (lastCol == col || !m_editorGrid || s.HeaderActivePicturePath.isEmpty() || col < 0)
        return;
    const auto restore = [&](GridColumn* column) {
        if (!s.HeaderPicturePath.isEmpty())
            column->setHeadingBackground(m_headerPicture);
        if (!s.FooterPicturePath.isEmpty())
            column->setFooterBackground(m_footerPicture);
    };
    if (lastCol < 0)
        for (int c = 0; c < grid.columnCount(); ++c)
            restore(grid.column(c));
    grid.column(col)->setHeadingBackground(m_headerActivePicture);
    grid.column(col)->setFooterBackground(m_footerActivePicture);
    if (lastCol >= 0 && lastCol < grid.columnCount())
        restore(grid.column(lastCol));
    grid.viewport()->update();
}

} // namespace orv
