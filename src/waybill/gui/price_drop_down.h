#pragma once
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "waybill/price_history.h"

class QTableWidget;

namespace orv {

class Context;
class DataGrid;

// The price drop-down "cena_list" of a waybill's price cells: a two-column list (the price,
// and its date or label) that is filled afresh each time it opens under a cell editor, and
// whose chosen row puts its price into that editor, where the grid's cell rules take it.
class PriceDropDown : public QFrame {
    Q_OBJECT
public:
    // Fills the rows for the cell; raises on a failure, keeping the rows appended until then.
    using Fill = std::function<void(PriceCell cell, PriceChoices& into)>;

    // The list drops from the cell editors of `grid`, over which it stands.
    PriceDropDown(Context& ctx, Fill fill, DataGrid& grid);

    // Fills the list for the cell (a failure is reported under "cena_list_DropDownOpen" and
    // the rows read until then are shown) and opens it under the editor. The rows stay until
    // the next opening.
    void dropFor(QLineEdit* editor, PriceCell cell);
    // The row as the user would choose it: its price goes into the editor the list opened for.
    void choose(int row);

    const PriceChoices& choices() const { return m_choices; }
    QTableWidget* list() const { return m_list; }

signals:
    // The list was filled (also after a failure), with the number of earlier prices in it.
    void filled(int historyRows);
    void chosen(const QString& price);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();

    Context& m_ctx;
    Fill m_fill;
    DataGrid& m_grid;
    QTableWidget* m_list;
    PriceChoices m_choices;
    QPointer<QLineEdit> m_target;
};

} // namespace orv
