/*
 * Keeps a grid's cells in one row-major vector and answers the views from it. Texts and looks are
 * read through data, while an edited text leaves through the edited signal and gets into the
 * vector when somebody writes it with cellRef. Such a write is silent until changed is called for
 * its rectangle. Resizing and row insertion tell the views themselves, between Qt's begin and end
 * calls.
 */
#include "platform/grid/flex_grid_model.h"

#include <QFont>

#include <algorithm>

namespace orv {

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

int FlexGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int FlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

const FlexCell& FlexGridModel::cell(int row, int column) const
{
    // The check covers the end of the vector, not the end of the row: with 4 columns, (0, 5) is
    // slot 5, which is cell (1, 1). The caller must keep the column below m_columns.
    return m_cells.at(size_t(row) * size_t(m_columns) + size_t(column));
}

FlexCell& FlexGridModel::cellRef(int row, int column)
{
    return m_cells.at(size_t(row) * size_t(m_columns) + size_t(column));
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const FlexCell& c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c.text;
    case Qt::BackgroundRole:
        if (c.backColor.isValid())
            return c.backColor;
        return isFixed(index.row(), index.column()) ? QVariant(m_fixedColor) : QVariant();
    case Qt::ForegroundRole:
        return c.foreColor.isValid() ? QVariant(c.foreColor) : QVariant();
    case Qt::FontRole: {
        // A plain cell leaves the font to the view. Any mark or size starts from m_font and sets
        // all four marks anew, so a bold m_font is not bold in a cell marked just italic.
        if (!c.marks && c.fontSize <= 0)
            return {};
        QFont f = m_font;
        f.setBold(c.marks & FlexBold);
        f.setItalic(c.marks & FlexItalic);
        f.setUnderline(c.marks & FlexUnderline);
        f.setStrikeOut(c.marks & FlexStrike);
        if (c.fontSize > 0)
            f.setPointSizeF(c.fontSize);
        return f;
    }
    case Qt::TextAlignmentRole:
        return c.alignment ? QVariant(int(c.alignment)) : QVariant();
    case MarksRole:
        return c.marks;
    case PictureRole:
        return c.picture.isNull() ? QVariant() : QVariant(c.picture);
    case FixedRole:
        return isFixed(index.row(), index.column());
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Nothing is stored here and no dataChanged follows; true means the text was handed to the
    // listeners of edited.
    emit edited(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (!isFixed(index.row(), index.column())) {
        f |= Qt::ItemIsSelectable;
        if (m_editable)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

void FlexGridModel::reshape(int rows, int columns)
{
    // cellRef still reckons with the old m_columns, so the counts change after the move. Going
    // from 3 columns to 2, cell (1, 0) moves from slot 3 to slot 2.
    std::vector<FlexCell> cells(size_t(rows) * size_t(columns));
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(columns, m_columns); ++c)
            cells[size_t(r) * size_t(columns) + size_t(c)] = std::move(cellRef(r, c));
    m_cells = std::move(cells);
    m_rows = rows;
    m_columns = columns;
}

// Rows and columns are added and taken as such (never by a reset), so the views keep the sizes
// of those that stay.
void FlexGridModel::resize(int rows, int columns)
{
    rows = std::max(0, rows);
    columns = std::max(0, columns);
    // One dimension changes at a time, so each reshape matches the range announced: 3 x 4 to 5 x 2
    // removes columns 2..3, then inserts rows 3..4.
    if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        reshape(m_rows, columns);
        endRemoveColumns();
    } else if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        reshape(m_rows, columns);
        endInsertColumns();
    }
    if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        reshape(rows, m_columns);
        endRemoveRows();
    } else if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        reshape(rows, m_columns);
        endInsertRows();
    }
}

void FlexGridModel::clearCells()
{
    for (FlexCell& c : m_cells)
        c = FlexCell{};
    if (m_rows > 0 && m_columns > 0)
        changed(0, 0, m_rows - 1, m_columns - 1);
}

void FlexGridModel::insertRowAt(int row)
{
    row = std::clamp(row, 0, m_rows);
    beginInsertRows(QModelIndex(), row, row);
    // With 4 columns, row 2 puts 4 empty cells before slot 8; row equal to m_rows appends. The
    // fixed counts stay, so a row inserted among the headings pushes the last heading row into the
    // body.
    m_cells.insert(m_cells.begin() + std::ptrdiff_t(row) * m_columns, size_t(m_columns), FlexCell{});
    ++m_rows;
    endInsertRows();
}

void FlexGridModel::changed(int row1, int column1, int row2, int column2)
{
    if (m_rows == 0 || m_columns == 0)
        return;
    // Clamping keeps both corners valid indexes, since index() gives an invalid one outside the
    // grid.
    emit dataChanged(index(std::clamp(row1, 0, m_rows - 1), std::clamp(column1, 0, m_columns - 1)),
                     index(std::clamp(row2, 0, m_rows - 1), std::clamp(column2, 0, m_columns - 1)));
}

void FlexGridModel::setFixed(int rows, int columns)
{
    // The counts may exceed the grid and outlive a resize. Heading colours and flags derive from
    // them, hence the signal for the whole grid.
    m_fixedRows = std::max(0, rows);
    m_fixedColumns = std::max(0, columns);
    if (m_rows > 0 && m_columns > 0)
        changed(0, 0, m_rows - 1, m_columns - 1);
}

} // namespace orv
