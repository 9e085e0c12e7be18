#pragma once
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

class QLineEdit;

namespace orv {

class DataDropDown;
class DataGrid;
struct AccountCardRequest;

// The template card "ComplexTransCard": a template's heading (number, name, author, comment)
// and its lines, typed into the grid: the first account chosen by its code from the chart, the
// second typed as an account number, a percentage of the sum and a comment. A new template's
// heading is stored before its first line is accepted (as soon as the lines are entered, or
// when a line is written), and refused while it has no name; each line takes the template's
// number. The Delete key removes the selected lines after a question. Apply stores the heading
// (a new one too) and closes; Cancel and Close store nothing more. The author shown is the
// user who has the card open, who becomes the author when the heading is stored.
class ComplexTransCard : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    ComplexTransCard(Context& ctx, const AccountCardRequest& request, QWidget* parent = nullptr);
    ~ComplexTransCard() override;

    int templateNumber() const { return m_number; }
    // Stores a new heading when it has none yet; the template's number, 0 when refused.
    int RefreshComplexTransData();
    bool btnApply_Click();
    void deleteSelectedLines();

    QLineEdit* field(const QString& name) const;
    DataGrid* lines() const { return m_grid; }
    DataDropDown* accounts() const { return m_drop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A line being typed is written before the card goes.
    void unloading() override;

private:
    void linesRequery();

    int m_number = 0;
    DataGrid* m_grid = nullptr;
    DataDropDown* m_drop = nullptr;
    RecordsetPtr m_lines;
    RecordsetPtr m_accounts;
    bool m_refreshing = false;
};

} // namespace orv
