#pragma once
#include <QList>
#include <QString>
#include <optional>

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

// Apply of a single pick: the chosen client is answered (the selector closes) and written to
// the working state for the error report. An empty list and a closed client (refused with its
// name) answer nothing and keep the selector open.
std::optional<int> pickClient(Context& ctx, const QList<PickedClient>& current);

// Apply in the report wizard: each selected client, in selection order, becomes an include
// row; the first goes into the current row unless that row already names it. Progress is
// written about ten times. Closed clients are taken too. True when a client was added (the
// selector closes).
bool addClientsToFilter(Context& ctx, ClientFilterTarget& target, const QList<PickedClient>& selected);

} // namespace orv
