#pragma once
#include <QList>
#include <QWidget>

class QLineEdit;

namespace orv {

class DataGrid;

// The row of filter texts under a list grid's headings: one text box under each column, moving
// and sizing with it. A changed text raises the grid's filterChange.
class FilterBar : public QWidget {
    Q_OBJECT
public:
    explicit FilterBar(DataGrid& grid);

    int barHeight() const;
    QString text(int column) const;
    void setText(int column, const QString& text);
    QLineEdit* box(int column) const;
    // The box of the column, made when the grid has more columns than boxes.
    void syncColumns();
    // Places the boxes under the headings as they stand now.
    void placeBoxes();
    bool hasFocusInside() const;

private:
    DataGrid& m_grid;
    QList<QLineEdit*> m_boxes;
};

} // namespace orv
