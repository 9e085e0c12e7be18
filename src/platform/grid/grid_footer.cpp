#include "platform/grid/grid_footer.h"

#include "platform/grid/data_grid.h"

#include <QHeaderView>
#include <QPainter>

namespace orv {

namespace {
constexpr int kFooterPadding = 6;
constexpr int kTextMargin = 4;
}

GridFooter::GridFooter(DataGrid& grid) : QWidget(&grid), m_grid(grid)
{
    setObjectName(QStringLiteral("qt_gridfooter"));
}

int GridFooter::footerHeight() const
{
    return QFontMetrics(m_grid.footerFont()).height() + kFooterPadding;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QHeaderView* header = m_grid.horizontalHeader();
    p.setFont(m_grid.footerFont());
    for (int c = 0; c < m_grid.columnCount() && c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const GridColumn* column = m_grid.column(c);
        const QRect cell(header->sectionViewportPosition(c), 0, header->sectionSize(c), height());
        const QPixmap picture = column->footerBackground().isNull() ? m_grid.footerBackground() : column->footerBackground();
        if (!picture.isNull())
            p.drawPixmap(cell, picture);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignRight | Qt::AlignVCenter, column->footerText());
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
}

} // namespace orv
