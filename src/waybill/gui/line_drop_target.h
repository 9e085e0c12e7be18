#pragma once
#include <QColor>
#include <QObject>
#include <functional>

#include "common/documents/line_drag.h"

namespace orv {

class DataGrid;

// Makes a line grid take rows dragged from the goods list or the stock register (the drag
// format of LineDrag): while such a drag moves over the grid its highlight colour is yellow,
// and it is the system's again when the drag leaves or drops. Other drags are not accepted.
class LineDropTarget : public QObject {
    Q_OBJECT
public:
    // Hands a dropped drag on; the handler reports its own failures.
    using Drop = std::function<void(const LineDrag& drag)>;

    LineDropTarget(DataGrid& grid, Drop drop, QObject* parent = nullptr);

    // The colour the grid shows a drag over it with: yellow while one hovers, else the system
    // highlight colour.
    QColor dropColor() const;

    static QColor hoverColor() { return QColor(255, 255, 0); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHover(bool on);

    DataGrid& m_grid;
    Drop m_drop;
    QColor m_systemHighlight;
};

} // namespace orv
