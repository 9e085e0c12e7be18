#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <functional>

#include "db/recordset.h"

class QWidget;

namespace orv {

class Context;
class DataDropDown;
class DataGrid;

// The client card as its delivery and agent pages see it. The card implements it and takes
// its pages down before itself, so the reference they keep never dangles.
class EditedClient {
public:
    virtual ~EditedClient() = default;

    // The client's number, 0 while it is new.
    virtual int pointNumber() = 0;
    // The client row being edited (the agent's settings are columns of it).
    virtual Recordset& row() = 0;
    // Writes a new client before rows refer to it; false when it was not written (the card has
    // said why).
    virtual bool storeIfNew() = 0;
};

// A grid of a card's child rows edited in place: a row is written when the user leaves it, a
// new one is typed into the bottom line, rows are selected with their selectors (several at a
// time), the grid deletes none itself, and a failed write is reported under the grid's name.
DataGrid* makeChildRowsGrid(Context& ctx, QWidget* parent, const QString& name);

// A column of a waybill grid: its field, the word of its heading, whether it holds money.
struct WaybillColumn {
    const char* field;
    const char* caption;
    bool money;
};

// A read-only grid of waybills (the route waybills, or the invoices bound to one): several rows
// chosen at a time, footers for the totals, money in the standard format, the approval flag
// "utv" as a box and a row not approved in bold; the Delete key calls `deleteChosen`.
DataGrid* makeWaybillGrid(QWidget* parent, const QString& name, const QList<WaybillColumn>& columns, const std::function<QString(const char*)>& word,
                          std::function<void()> deleteChosen);

// The whole numbers in `field` of the grid's selected rows, in selection order.
QList<int> selectedNumbers(const DataGrid& grid, const Recordset& rows, const QString& field);

// A drop-down list over a read-only recordset that the caller keeps: the chosen row gives
// `valueField`; the list shows the given fields.
DataDropDown* makeListDropDown(QWidget* parent, const QString& name, const QString& valueField, const QList<QPair<QString, QString>>& shown);

} // namespace orv
