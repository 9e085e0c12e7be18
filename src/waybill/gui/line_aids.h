#pragma once
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "waybill/gui/price_drop_down.h"
#include "common/documents/line_drag.h"

namespace orv {

class Context;
class DataGrid;
class LineDropTarget;

// What a waybill's line grid gets around its cell editors.
struct LineAidsSetup {
    // The price columns with the price drop-down and its "..." button.
    QStringList priceFields;
    // The columns whose editor puts the caret at the start of its text on F2 (prices and
    // quantities).
    QStringList caretFields;
    // Fills the price drop-down of a cell; raises on a failure.
    PriceDropDown::Fill fillPrices;
    // Whether the number of earlier prices goes to the status bar when the drop-down opens.
    bool historyCountInStatusBar = false;
    // Adds the lines of a drop; raises on a failure (reported under "perech_DragDrop").
    std::function<void(const LineDrag& drag)> drop;
};

// The aids of a waybill's line grid: the price drop-down, opened by the "..." button over the
// right edge of a price cell's editor (or Alt+Down, F4, as the grid's own drop-downs) and
// filled afresh each time; F2 in a price or quantity editor; and the drop target that takes
// rows of the goods list and the stock register.
class LineAids : public QObject {
    Q_OBJECT
public:
    LineAids(Context& ctx, DataGrid& grid, LineAidsSetup setup, QObject* parent = nullptr);
    ~LineAids() override;

    PriceDropDown& priceDropDown() const { return *m_prices; }
    LineDropTarget& dropTarget() const { return *m_dropTarget; }
    // The editor of the current cell while one is open.
    QLineEdit* editor() const { return m_editor; }
    // Opens the price drop-down of the current cell (starting its edit when needed); nothing
    // on a column without one.
    void openPriceList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fieldOf(int column) const;
    void editorOpened(QLineEdit* editor);

    Context& m_ctx;
    DataGrid& m_grid;
    LineAidsSetup m_setup;
    PriceDropDown* m_prices;
    LineDropTarget* m_dropTarget;
    QPointer<QLineEdit> m_editor;
    int m_editorColumn = -1;
};

} // namespace orv
