#pragma once
#include <QDialog>

#include "clients/client_pick.h"
#include "clients/gui/client_list.h"
#include "db/recordset.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orv {

class ClientFilterTarget;
class Context;
class DataGrid;

// The client selector "ClientSelector": a modal picker over the clients, narrowed by a text
// looked for in the name, the discount card number and the telephone, or by the grid's filter
// bar. Apply puts the chosen client into ActiveClientNumber for the window that opened it
// (closed clients refused), or, for a window whose filter takes clients, writes every selected
// client as a filter row. Cancel leaves ActiveClientNumber as it was.
class ClientSelector : public QDialog {
    Q_OBJECT
public:
    ClientSelector(Context& ctx, ClientFilterTarget* target, QWidget* parent = nullptr);
    ~ClientSelector() override;

    // Reads the list for the search text.
    void DoMySelect();
    void btnApply_Click();
    void btnApplyFilter_Click();
    void btnShowAll_Click();
    void cli_list_HeadClick(int column);

    QLineEdit* nameFilter() const { return m_filter; }
    DataGrid* grid() const { return m_grid; }
    Recordset* rows() const { return m_rows.get(); }

protected:
    void done(int result) override;

private:
    QList<PickedClient> pickedRows(bool selection) const;

    Context& m_ctx;
    ClientFilterTarget* m_target;
    ClientRowColours m_colours;
    QLineEdit* m_filter = nullptr;
    QCheckBox* m_filterExt = nullptr;
    DataGrid* m_grid = nullptr;
    RecordsetPtr m_rows;
    RecordsetPtr m_clone;
    bool m_unloaded = false;
};

} // namespace orv
