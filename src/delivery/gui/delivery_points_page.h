#pragma once
#include <QWidget>

#include "db/recordset.h"
#include "delivery/gui/child_grid_setup.h"

namespace orv {

class Context;
class DataDropDown;
class DataGrid;
class GridColumn;

// The client card's "Delivery Points Info": the client's delivery points edited in place (name,
// language code of the address, address, coordinates), each row written when the user leaves
// it, a new client written first. The "Get Coordinates" cell of a row looks its address up; the
// Delete key deletes the selected points after a question, none that a route or document names.
class DeliveryPointsPage : public QWidget {
    Q_OBJECT
public:
    DeliveryPointsPage(Context& ctx, EditedClient& client, QWidget* parent = nullptr);
    ~DeliveryPointsPage() override;

    // Reads the points of the client as it now stands.
    void Requery();
    // Writes the row being typed.
    // The button of the grid's row: the row is written, looked up and written again.
    void getCoordinates(int row);
    void deleteSelected();

    DataGrid* grid() const { return m_grid; }
    GridColumn* coordinatesColumn() const { return m_button; }
    Recordset* rows() const { return m_rows.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Context& m_ctx;
    EditedClient& m_client;
    DataGrid* m_grid = nullptr;
    GridColumn* m_button = nullptr;
    DataDropDown* m_languages = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_languageRows;
    QString m_buttonText;
};

} // namespace orv
