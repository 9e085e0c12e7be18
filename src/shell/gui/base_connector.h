#pragma once
#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orv {

class Connection;
class Context;
class WindowRegistry;
struct ConnectionFields;

// The connection dialog "BaseConnector": the user describes a main database (the embedded
// file database, or a database on the server with the operating-system user or a user and
// password) and tries to connect. It stores nothing: "Save Connection String" hands the open
// connection to the caller (button 1), "Cancel" hands nothing (button 2); closing the window
// by its frame or with Escape counts as Cancel. "Test Connection" opens and closes a
// connection and says whether it worked. Both use the workstation's connection time-out.
class BaseConnector : public QDialog {
    Q_OBJECT
public:
    enum Button { SaveConnection = 1, Cancel = 2 };
    using ButtonsPressed = std::function<void(int button, std::unique_ptr<Connection> connection)>;
    using FileChooser = std::function<QString(const QString& title, const QString& folder, const QString& fileName, const QString& filter)>;

    // With a registry the dialog is known there as "BaseConnector" while it lives.
    BaseConnector(Context& ctx, WindowRegistry* windows, QWidget* owner = nullptr);
    ~BaseConnector() override;

    // The string last given (not rebuilt from the fields); setting it fills the fields.
    QString ConnectionString() const { return m_connectionString; }
    void setConnectionString(const QString& connectionString);
    // While the dialog shows a file database, fills the server fields with this server
    // database (the one the books were moved to), so that choosing the server offers it; the
    // type shown stays as it is. A string of no server database changes nothing.
    void offerServer(const QString& serverConnectionString);
    // 0 the file database, 1 the server; setting it switches the panels.
    int ConnectionType() const;
    void setConnectionType(int type);
    // 0 the operating-system user, 1 a user and password, -1 none chosen.
    int AuthentificationMode() const;
    void setAuthentificationMode(int mode);
    bool CreateDatabaseVisible() const;
    void setCreateDatabaseVisible(bool visible);

    void setDialogButtonsPressed(ButtonsPressed handler) { m_buttonsPressed = std::move(handler); }
    // How "..." asks for the file (Qt's open dialog unless replaced).
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // What "Create Database" does (wired by the database maintenance); hidden until asked for.
    void setCreateDatabase(std::function<void(const ConnectionFields&)> create) { m_createDatabase = std::move(create); }

    // The fields as they stand, and the connection string they make.
    ConnectionFields fields() const;
    QString fieldsConnectionString() const;
    // Opens a connection with the fields; none after a failure, which a plain box has shown.
    std::unique_ptr<Connection> TryToConnect();

public slots:
    void ConnType_Click(int index);
    void cmbAuthentificationMode_Click();
    void btnPathConnect_Click();
    void btnTestConnection_Click();
    void btnSaveConnection_Click();
    void btnCancel_Click();
    void btnCreateDatabase_Click();

protected:
    void reject() override;

private:
    void Form_Load();
    QWidget* makeFilePanel();
    QWidget* makeServerPanel();
    void raiseButtonsPressed(int button, std::unique_ptr<Connection> connection);

    Context& m_ctx;
    QString m_connectionString;
    bool m_answered = false;
    ButtonsPressed m_buttonsPressed;
    FileChooser m_chooseFile;
    std::function<void(const ConnectionFields&)> m_createDatabase;

    QRadioButton* m_typeFile = nullptr;
    QRadioButton* m_typeServer = nullptr;
    QWidget* m_panels[2] = {nullptr, nullptr};
    QLineEdit* m_path = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_database = nullptr;
    QComboBox* m_authentication = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_createDb = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace orv
