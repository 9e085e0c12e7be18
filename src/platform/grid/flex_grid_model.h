#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <vector>

namespace orv {

// The marks a cell's text may carry, alone or together.
enum FlexMark : unsigned { FlexBold = 1, FlexItalic = 2, FlexUnderline = 4, FlexStrike = 8 };

// One cell of a flex grid: its text and its own look; an invalid colour, a size of 0 and no
// alignment leave the grid's.
struct FlexCell {
    QString text;
    QColor backColor;
    QColor foreColor;
    unsigned marks = 0;
    qreal fontSize = 0;
    Qt::Alignment alignment;
    QPixmap picture;
};

// The cells of a flex grid, row by row; fixed rows and columns (the headings) are cells like any
// other, told apart by their counts.
class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The cell's own pieces, beyond the standard roles.
    enum Role { MarksRole = Qt::UserRole + 1, PictureRole, FixedRole };

    explicit FlexGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void resize(int rows, int columns);
    void clearCells();
    // Moves the cells of rows at and below `row` one down and leaves an empty row there.
    void insertRowAt(int row);

    const FlexCell& cell(int row, int column) const;
    FlexCell& cellRef(int row, int column);
    // Tells the views that the cells of the rectangle changed.
    void changed(int row1, int column1, int row2, int column2);

    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    void setFixed(int rows, int columns);
    bool isFixed(int row, int column) const { return row < m_fixedRows || column < m_fixedColumns; }
    void setEditable(bool on) { m_editable = on; }
    bool isEditable() const { return m_editable; }
    void setFixedColor(const QColor& color) { m_fixedColor = color; }
    void setBaseFont(const QFont& font) { m_font = font; }

signals:
    // A text came back from a cell's editor.
    void edited(int row, int column, const QString& text);

private:
    void reshape(int rows, int columns);

    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_editable = false;
    QColor m_fixedColor;
    QFont m_font;
    std::vector<FlexCell> m_cells;
};

} // namespace orv
