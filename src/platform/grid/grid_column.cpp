/*
 * Holds one grid column's settings and passes each visible change on to the grid. Position, width
 * and visibility live in the grid's horizontal header and are read back from it; the exception is
 * the width of a hidden column, which is remembered here. Header calls address the column by
 * index(), which is looked up afresh each time.
 */
#include "platform/grid/grid_column.h"

#include "db/recordset_criteria.h"
#include "platform/grid/data_grid.h"

#include <QHeaderView>

namespace orv {

GridColumn::GridColumn(DataGrid& grid, QString dataField, QString caption)
    : m_grid(grid), m_dataField(std::move(dataField)), m_caption(std::move(caption))
{
}

int GridColumn::index() const
{
    return m_grid.indexOf(this);
}

void GridColumn::setDataField(const QString& field)
{
    m_dataField = field;
    m_grid.columnChanged(index());
}

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    headingChanged();
}

int GridColumn::order() const
{
    return m_grid.horizontalHeader()->visualIndex(index());
}

void GridColumn::setOrder(int position)
{
    QHeaderView* header = m_grid.horizontalHeader();
    const int from = header->visualIndex(index());
    // A position past the end means the last place: 9 among 5 columns becomes 4. The header
    // answers -1 for a section it doesn't know, and then nothing moves.
    const int to = std::clamp(position, 0, std::max(0, header->count() - 1));
    if (from >= 0 && from != to)
        header->moveSection(from, to);
}

int GridColumn::width() const
{
    if (!visible())
        return m_hiddenWidth >= 0 ? m_hiddenWidth : m_grid.horizontalHeader()->defaultSectionSize();
    return m_grid.horizontalHeader()->sectionSize(index());
}

void GridColumn::setWidth(int pixels)
{
    // Remembered for setVisible, which applies it on showing: a column hidden at 120 and set to 80
    // comes back 80 wide.
    if (!visible())
        m_hiddenWidth = std::max(0, pixels);
    m_grid.horizontalHeader()->resizeSection(index(), std::max(0, pixels));
}

bool GridColumn::visible() const
{
    return !m_grid.horizontalHeader()->isSectionHidden(index());
}

void GridColumn::setVisible(bool visible)
{
    if (visible == this->visible())
        return;
    // Must be read before the section is hidden, while the header still knows the real width.
    if (!visible)
        m_hiddenWidth = width();
    m_grid.setColumnHidden(index(), !visible);
    if (visible && m_hiddenWidth >= 0)
        m_grid.horizontalHeader()->resizeSection(index(), m_hiddenWidth);
}

void GridColumn::setCanResize(bool on)
{
    m_canResize = on;
    // Fixed stops the user's dragging; setWidth still works, as resizeSection ignores the mode.
    m_grid.horizontalHeader()->setSectionResizeMode(index(), on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridColumn::setNumberFormat(const QString& format)
{
    m_numberFormat = format;
    changed();
}

void GridColumn::setTextFormat(TextFormat format)
{
    m_textFormat = std::move(format);
    changed();
}

void GridColumn::setValueItems(const QList<GridValueItem>& items)
{
    m_valueItems = items;
    changed();
}

void GridColumn::showYesNo()
{
    m_translate = true;
    // Replaces any items set before. Translation is switched on first, so it already holds when
    // setValueItems notifies the grid.
    setValueItems({{0, QStringLiteral("No")}, {1, QStringLiteral("Yes")}, {-1, QStringLiteral("Yes")}});
}

void GridColumn::addValueItem(const QVariant& value, const QString& displayValue)
{
    m_valueItems.push_back({value, displayValue});
    changed();
}

QString GridColumn::displayOf(const QVariant& value, bool* found) const
{
    if (found)
        *found = false;
    if (!m_translate || !value.isValid())
        return {};
    // The first equal item wins, so a later duplicate added by addValueItem is not shown. found
    // tells an item with an empty text from no item at all.
    for (const GridValueItem& item : m_valueItems) {
        if (compareValues(item.value, value) == 0) {
            if (found)
                *found = true;
            return item.displayValue;
        }
    }
    return {};
}

void GridColumn::setCheckBox(bool on)
{
    m_checkBox = on;
    changed();
}

void GridColumn::setHeadingPicture(const QPixmap& picture)
{
    m_headingPicture = picture;
    headingChanged();
}

void GridColumn::setHeadingBold(bool on)
{
    m_headingBold = on;
    headingChanged();
}

void GridColumn::setHeadingBackground(const QPixmap& picture)
{
    m_headingBackground = picture;
    headingChanged();
}

void GridColumn::setFooterBackground(const QPixmap& picture)
{
    m_footerBackground = picture;
    m_grid.footersChanged();
}

void GridColumn::setFooterText(const QString& text)
{
    m_footerText = text;
    m_grid.footersChanged();
}

void GridColumn::setDividerStyle(DividerStyle style)
{
    m_dividerStyle = style;
    // Dividers and the back colour just need a repaint of the cells, so the grid isn't told of a
    // column change.
    m_grid.viewport()->update();
}

void GridColumn::setDividerColor(const QColor& color)
{
    m_dividerColor = color;
    m_grid.viewport()->update();
}

void GridColumn::setBackColor(const QColor& color)
{
    m_backColor = color;
    m_grid.viewport()->update();
}

void GridColumn::changed()
{
    m_grid.columnChanged(index());
}

void GridColumn::headingChanged()
{
    // Headings have their own notice, apart from the one changed() sends for the column's cells.
    m_grid.columnHeadingChanged(index());
}

} // namespace orv
