#pragma once
#include "db/recordset.h"
#include "ui/gui/workspace_list_window.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

struct AccountCardRequest;

// The account card "AccountCard": one account of the chart (the request's number; 0 for a new
// one) with its class and main code read from the code as it is typed, and their shared
// descriptions, which a new code replaces with those stored for it. Apply checks and stores the
// descriptions and the account and closes; Cancel and Close store nothing. The card holds the
// account's row as it read it: when another workstation has changed the account since, Apply
// reports the conflict, stores nothing and the card stays open.
class AccountCard : public WorkspaceListWindow {
    Q_OBJECT
public:
    static const QString kName;

    AccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent = nullptr);

    int accountNumber() const { return m_number; }
    // True when stored (the card then closes).
    bool btnApply_Click();

    QLineEdit* field(const QString& name) const;
    QPlainTextEdit* textField(const QString& name) const;
    QComboBox* typeList() const { return m_type; }

private:
    void codeChanged();

    int m_number = 0;
    RecordsetPtr m_row;
    QComboBox* m_type = nullptr;
};

} // namespace orv
