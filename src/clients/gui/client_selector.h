#pragma once
#include <QDialog>

#include "clients/client_pick.h"
#include "clients/gui/client_list.h"
#include "windowkit/gui/widget_windows.h"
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
// bar. It opens searching for the caller's client. Apply hands the chosen client back to the
// window that opened it (closed clients refused), or, for a window whose filter takes clients,
// writes every selected client as a filter row. Cancel chooses nothing.
class ClientSelector : public QDialog, public ChoosesRecord {
    Q_OBJECT
public:
    ClientSelector(Context& ctx, ClientFilterTarget* target, int current, QWidget* parent = nullptr);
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
    std::optional<int> chosenRecord() const override { return m_chosen; }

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
    std::optional<int> m_chosen;
};

} // namespace orv
