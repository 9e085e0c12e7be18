#pragma once
#include <QWidget>
#include <memory>

#include "db/recordset.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace orv {

class BaseConnector;
class Connection;
class Context;
class DataCombo;

// The fresh-copy window "SQLFreshCopyWizard": makes the server database stored as the fresh
// copy's target a new start of the main database at the chosen first date, with opening
// documents for what happened before it. The target is chosen with Change Connection (the
// connection dialog, with its Create Database button) and stored scrambled. A run is one
// transaction on the target: a failure leaves it as it was and says so, and the next OK tries
// again. While a run works the buttons are disabled and the window cannot be closed.
class SQLFreshCopyWizard : public QWidget {
    Q_OBJECT
public:
    explicit SQLFreshCopyWizard(Context& ctx, QWidget* owner = nullptr);
    ~SQLFreshCopyWizard() override;

    // The target connection string as stored (unscrambled).
    QString targetConnectionString() const { return m_targetString; }
    bool running() const { return m_running; }
    // The connection dialog while Change Connection shows it (for tests).
    BaseConnector* connectionDialog() const { return m_dialog; }

public slots:
    void ConnectionDataRefresh();
    void btnChangeConnection_Click();
    void NewDateOfFirstDocument_Change();
    void btnOk_Click();
    void btnCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void takeConnection(int button, std::unique_ptr<Connection> connection);
    // The target, opened and upgraded when needed; none after a failure it has shown.
    Connection* openTarget();

    Context& m_ctx;
    bool m_running = false;
    QString m_targetString;
    std::unique_ptr<Connection> m_target;
    BaseConnector* m_dialog = nullptr;
    RecordsetPtr m_clients;
    RecordsetPtr m_articles;

    QDateEdit* m_newFirstDate = nullptr;
    QDateEdit* m_firstDate = nullptr;
    DataCombo* m_client = nullptr;
    DataCombo* m_article = nullptr;
    QWidget* m_panels[2] = {nullptr, nullptr};
    QLineEdit* m_path = nullptr;
    QLineEdit* m_filePassword = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_database = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Opens the fresh-copy window as an ordinary window over `owner` (what command 5170 does); it
// deletes itself when closed.
SQLFreshCopyWizard* openFreshCopyWizard(Context& ctx, QWidget* owner);

} // namespace orv
