#pragma once
#include "ui/gui/workspace_list_window.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

struct AccountCardRequest;

// The department account card "AccountFirmCard": one department's row of one chart account (the
// request's department and chart account; a department without that row gets a new one). The
// account is chosen by code, its type, class, main code and name shown beside it; the rest is
// typed with the user's decimal separator. Apply checks and stores it and closes; Cancel and
// Close store nothing.
class DepartmentAccountCard : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    DepartmentAccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent = nullptr);

    int point() const { return m_point; }
    int row() const { return m_row; }
    bool btnApply_Click();

    QComboBox* accounts() const { return m_accounts; }
    QLineEdit* field(const QString& name) const;

private:
    void accountChosen();

    int m_point = 0;
    int m_row = 0;
    QComboBox* m_accounts = nullptr;
};

} // namespace orv
