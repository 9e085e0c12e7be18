#pragma once
#include <QHeaderView>

namespace orv {

class DataGrid;

// The headings of a data grid: word-wrapped captions over as many lines as the grid's
// HeadLines, a background picture (the column's or the grid's) stretched behind each, the sort
// marker as the caption's picture, and a click that the grid raises as headClick.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(DataGrid& grid);

    // Headings wrap only where the header holds two lines or more: a heading wrapped into one
    // line would show the lower half of its first line and the upper half of its second.
    void fitLines(double lines);
    // The height of the heading lines alone (the filter bar sits under them).
    int headingHeight() const;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    DataGrid& m_grid;
};

} // namespace orv
