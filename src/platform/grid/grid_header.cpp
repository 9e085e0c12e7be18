#include "platform/grid/grid_header.h"

#include "platform/grid/data_grid.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <cmath>

namespace orv {

namespace {
constexpr int kHeadingPadding = 6;
}

GridHeader::GridHeader(DataGrid& grid) : QHeaderView(Qt::Horizontal, &grid), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    fitLines(m_grid.headLines());
}

void GridHeader::fitLines(double lines)
{
    setDefaultAlignment(lines >= 2 ? Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)) : Qt::Alignment(Qt::AlignCenter));
}

int GridHeader::headingHeight() const
{
    const QFontMetrics metrics(m_grid.headingFont());
    return int(std::ceil(m_grid.headLines() * metrics.lineSpacing())) + kHeadingPadding;
}

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(headingHeight());
    return s;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const GridColumn* column = logicalIndex < m_grid.columnCount() ? m_grid.column(logicalIndex) : nullptr;
    const QPixmap background = column && !column->headingBackground().isNull() ? column->headingBackground() : m_grid.headingBackground();
    if (background.isNull()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->drawPixmap(rect, background);
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect.adjusted(2, 0, -2, 0);
    painter->setFont(model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>());
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

} // namespace orv
