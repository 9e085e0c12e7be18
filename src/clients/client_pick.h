#pragma once
#include <QList>
#include <QString>

namespace orv {

class Context;

// A client as the selector's list shows it.
struct PickedClient {
    int number = 0;
    QString name;
    bool closed = false;
};

// A window whose filter rows take clients from the selector (the report wizard). It stays the
// main window's active child while the selector is shown, which is how the selector finds it.
class ClientFilterTarget {
public:
    virtual ~ClientFilterTarget() = default;
    // The value of the filter's current row.
    virtual QString currentValue() const = 0;
    // A new row becomes the current one.
    virtual void addRow() = 0;
    // Writes the client into the current row as an include row of the client kind and commits it.
    virtual void writeClient(const QString& name) = 0;
    // The filter grid is hidden between progress steps, so it is not painted for every row.
    virtual void setGridVisible(bool visible) = 0;
};

class OpensClientSelector {
public:
    virtual ~OpensClientSelector() = default;
    virtual ClientFilterTarget* clientFilterTarget() = 0;
};

// Apply of a single pick: the client becomes ActiveClientNumber and true is answered (the
// selector closes). An empty list sets ActiveClientNumber to 0 and a closed client is refused
// with its name; both keep the selector open.
bool pickClient(Context& ctx, const QList<PickedClient>& current);

// Apply in the report wizard: each selected client, in selection order, becomes an include
// row; the first goes into the current row unless that row already names it. Progress is
// written about ten times. Closed clients are taken too.
void addClientsToFilter(Context& ctx, ClientFilterTarget& target, const QList<PickedClient>& selected);

} // namespace orv
