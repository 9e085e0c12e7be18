#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "db/recordset.h"

class QWidget;

namespace orv {

class ChildGridLink;
class Context;
class DataGrid;

// The calculation of a produced item as a child grid of a list: under a row that stands for a
// production line, the components the line took, sorted by name, captioned with the act's
// number and the product's name; once open it is the window's active grid. A component that is
// itself a produced item opens its own calculation one level deeper (the production line its
// batch came from).
class CalculationGrid : public QObject {
    Q_OBJECT
public:
    // The production line and the product's name a row of the parent stands for; none
    // refuses the opening (an issue, a bought component).
    struct Line {
        int listNumber = 0;
        QString product;
        // The line took a product apart: it shows the goods that came back instead.
        bool takenApart = false;
    };
    using LineOfRow = std::function<std::optional<Line>(int row)>;

    // `window` keeps the grids' column layouts, under `treeName` and the level.
    CalculationGrid(Context& ctx, DataGrid& parent, LineOfRow lineOfRow, QWidget* window, const QString& treeName, int level = 1);
    ~CalculationGrid() override;

    DataGrid* grid() const;
    ChildGridLink* link() const;
    // The next level, made on the first opening of a component; null until then.
    CalculationGrid* deeper() const;
    int level() const { return m_level; }
    // Whether rows may open (the parent shows its marks only then).
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

private:
    void opening(int row, bool& cancel);

    Context& m_ctx;
    QPointer<DataGrid> m_grid;
    QPointer<ChildGridLink> m_link;
    QPointer<CalculationGrid> m_deeper;
    LineOfRow m_lineOfRow;
    QPointer<QWidget> m_window;
    QString m_treeName;
    int m_level = 1;
    bool m_enabled = true;
    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
};

} // namespace orv
