/*
 * Keeps one line edit per grid column, with the list position as the column number. syncColumns()
 * matches the number of boxes to the grid and then calls placeBoxes(), which reads positions from
 * the header. Neither runs by itself on a column change here, so the grid's side has to call them.
 */
#include "platform/grid/filter_bar.h"

#include "platform/grid/data_grid.h"

#include <QHeaderView>
#include <QLineEdit>

namespace orv {

FilterBar::FilterBar(DataGrid& grid) : QWidget(&grid), m_grid(grid)
{
    setObjectName(QStringLiteral("qt_filterbar"));
    setAutoFillBackground(true);
}

int FilterBar::barHeight() const
{
    return QLineEdit().sizeHint().height();
}

QLineEdit* FilterBar::box(int column) const
{
    return column >= 0 && column < m_boxes.size() ? m_boxes.at(column) : nullptr;
}

QString FilterBar::text(int column) const
{
    const QLineEdit* b = box(column);
    return b ? b->text() : QString();
}

void FilterBar::setText(int column, const QString& text)
{
    // Boxes may lag behind the grid, so a column just added gets its box before the text is set.
    syncColumns();
    if (QLineEdit* b = box(column))
        b->setText(text);
}

void FilterBar::syncColumns()
{
    // Taken from the end, so the remaining boxes keep their columns and texts.
    while (m_boxes.size() > m_grid.columnCount())
        delete m_boxes.takeLast();
    while (m_boxes.size() < m_grid.columnCount()) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("qt_filter_%1").arg(m_boxes.size()));
        b->setFrame(false);
        b->setClearButtonEnabled(false);
        connect(b, &QLineEdit::textChanged, &m_grid, [this] { emit m_grid.filterChange(); });
        m_boxes.push_back(b);
    }
    placeBoxes();
}

void FilterBar::placeBoxes()
{
    const QHeaderView* header = m_grid.horizontalHeader();
    for (int c = 0; c < m_boxes.size(); ++c) {
        QLineEdit* b = m_boxes.at(c);
        const bool shown = c < header->count() && !header->isSectionHidden(c);
        b->setVisible(shown);
        // One pixel is left free on each side: a section at 100, 80 wide, gives a box at 101, 78
        // wide.
        if (shown)
            b->setGeometry(header->sectionViewportPosition(c) + 1, 1, header->sectionSize(c) - 2, height() - 2);
    }
}

bool FilterBar::hasFocusInside() const
{
    for (const QLineEdit* b : m_boxes)
        if (b->hasFocus())
            return true;
    return false;
}

} // namespace orv
