#pragma once
#include <QWidget>

namespace orv {

class DataGrid;

// The column footers under the rows: each column's footer text in the footer font over the
// footer picture (the column's or the grid's), aligned with the headings.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DataGrid& grid);
    int footerHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid& m_grid;
};

} // namespace orv
