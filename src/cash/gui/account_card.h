#pragma once
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

class Context;
struct AccountCardRequest;

// The account card "AccountCard": one account of the chart (the request's number; 0 for a new
// one) with its class and main code read from the code as it is typed, and their shared
// descriptions, which a new code replaces with those stored for it. Apply checks and stores the
// descriptions and the account and closes; Cancel and Close store nothing.
class AccountCard : public QWidget {
    Q_OBJECT
public:
    static const QString kName;

    AccountCard(Context& ctx, const AccountCardRequest& request, QWidget* parent = nullptr);
    ~AccountCard() override;

    int accountNumber() const { return m_number; }
    // True when stored (the card then closes).
    bool btnApply_Click();

    QLineEdit* field(const QString& name) const;
    QPlainTextEdit* textField(const QString& name) const;
    QComboBox* typeList() const { return m_type; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void codeChanged();

    Context& m_ctx;
    int m_number = 0;
    QComboBox* m_type = nullptr;
    bool m_unloaded = false;
};

} // namespace orv
