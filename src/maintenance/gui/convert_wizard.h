#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "maintenance/conversion.h"
#include "maintenance/create_database.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv {

class Connection;
class Context;

// The conversion window "SQLConvertWizard": the user names the server and the new database,
// the authentication and the groups of tables; OK creates the database from the shipped
// script and copies the chosen tables from the main database into it as one run. The main
// database is only read. After the run the user is told that this workstation still works on
// its file and is offered the switch to the new database (its string is kept, so the start
// window's connection dialog offers it later too). While a run works the buttons are disabled and the window
// cannot be closed; a run that fails leaves the new database without rows and the window open
// for another try.
class SQLConvertWizard : public QDialog {
    Q_OBJECT
public:
    using CreateDatabase = std::function<std::unique_ptr<Connection>(const ServerDatabase&)>;

    explicit SQLConvertWizard(Context& ctx, QWidget* owner = nullptr);
    ~SQLConvertWizard() override;

    // How OK makes the new database (the shipped script unless replaced).
    void setCreateDatabase(CreateDatabase create) { m_create = std::move(create); }
    // The options as the boxes show them.
    ConvertChoice choice() const;
    bool running() const { return m_running; }

public slots:
    void AuthentificationMode_Click();
    void option_Click();
    void btnOk_Click();
    void btnCancel_Click();

protected:
    void reject() override;

private:
    void Form_Load();
    ServerDatabase database() const;
    // Offers to work on the database just filled from now on (the program then restarts).
    void offerSwitch(const Connection& target);

    Context& m_ctx;
    CreateDatabase m_create;
    bool m_running = false;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_database = nullptr;
    QComboBox* m_authentication = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_options[ConvertGroupCount] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Opens the conversion window modally over `owner` (what command 5169 does).
void openConvertWizard(Context& ctx, QWidget* owner);

} // namespace orv
