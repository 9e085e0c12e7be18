/*
 * Builds the connection dialog and turns its fields into an open connection. Two panels, one per
 * database type, share a place in the layout, and the radio buttons decide which one shows.
 * Testing and saving both go through the connection string made from the current fields, so they
 * try the same thing. Saving passes the open connection to the caller's handler, cancelling passes
 * null, and a flag lets one dialog object answer only once. Handlers should be set before the user
 * can press a button.
 */
#include "shell/gui/base_connector.h"

#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "db/connection.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "shell/connection_fields.h"
#include "shell/gui/star_echo.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

namespace {

// Serves both as the dialog's object name and as the form key for translating the authentication
// entries.
const QString kForm = QStringLiteral("BaseConnector");
const QString kAuthenticationList = QStringLiteral("cmbAuthentificationMode");

QLabel* caption(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* edit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter from the default button, which is Save.
    b->setAutoDefault(false);
    return b;
}

} // namespace

BaseConnector::BaseConnector(Context& ctx, WindowRegistry* windows, QWidget* owner) : QDialog(owner), m_ctx(ctx)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Base Connector"));
    setModal(true);

    auto* typeFrame = new QGroupBox(QStringLiteral("Connection Type"), this);
    typeFrame->setObjectName(QStringLiteral("ConnectionTypeFrame"));
    m_typeFile = new QRadioButton(QStringLiteral("MS Access"), typeFrame);
    m_typeFile->setObjectName(QStringLiteral("ConnType0"));
    m_typeServer = new QRadioButton(QStringLiteral("MS SQL Server"), typeFrame);
    m_typeServer->setObjectName(QStringLiteral("ConnType1"));
    auto* types = new QButtonGroup(this);
    // The button ids are the Type values, and those are also the indexes of m_panels, so the id of
    // a clicked button can go straight to ConnType_Click.
    types->addButton(m_typeFile, ConnectionFields::File);
    types->addButton(m_typeServer, ConnectionFields::Server);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    typeLayout->addWidget(m_typeFile);
    typeLayout->addWidget(m_typeServer);

    // Both panels must exist before the connections below, which use m_authentication and
    // m_createDb; makeServerPanel creates them.
    m_panels[ConnectionFields::File] = makeFilePanel();
    m_panels[ConnectionFields::Server] = makeServerPanel();

    m_save = button(QStringLiteral("btnSaveConnection"), QStringLiteral("Save Connection String"), this);
    m_save->setDefault(true);
    m_cancel = button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save, 2);
    buttons->addWidget(m_cancel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeFrame);
    layout->addWidget(m_panels[0]);
    layout->addWidget(m_panels[1]);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so the user can't resize it and it follows the panel that
    // is showing.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(types, &QButtonGroup::idClicked, this, &BaseConnector::ConnType_Click);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so
    // setAuthentificationMode can select an entry without calling itself again through this slot.
    connect(m_authentication, qOverload<int>(&QComboBox::activated), this, [this] { cmbAuthentificationMode_Click(); });
    connect(m_save, &QPushButton::clicked, this, &BaseConnector::btnSaveConnection_Click);
    connect(m_cancel, &QPushButton::clicked, this, &BaseConnector::btnCancel_Click);
    connect(m_createDb, &QPushButton::clicked, this, &BaseConnector::btnCreateDatabase_Click);

    if (windows)
        new AttachedWindow(*windows, this, WindowNames::ConnectionDialog);
    // Has to run before the mode is set: it clears and refills the authentication list, which
    // would drop a selection made earlier. The two setters then leave the dialog on the file panel
    // with "user and password" preselected on the server panel.
    Form_Load();
    setConnectionType(ConnectionFields::File);
    setAuthentificationMode(ConnectionFields::UserAndPassword);
}

BaseConnector::~BaseConnector() = default;

QWidget* BaseConnector::makeFilePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("BaseConnectFrame0"));
    m_path = edit(QStringLiteral("PathToDatabase"), panel);
    // Filled only by "..." or from the given string.
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(300);
    auto* browse = button(QStringLiteral("btnPathConnect"), QStringLiteral("..."), panel);
    browse->setMaximumWidth(30);
    auto* test = button(QStringLiteral("btnTestConnection0"), QStringLiteral("Test Connection"), panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("Label42"), QStringLiteral("Path to Database"), panel), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(test, 1, 1, 1, 2, Qt::AlignRight);
    connect(browse, &QPushButton::clicked, this, &BaseConnector::btnPathConnect_Click);
    connect(test, &QPushButton::clicked, this, &BaseConnector::btnTestConnection_Click);
    return panel;
}

QWidget* BaseConnector::makeServerPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("BaseConnectFrame1"));
    m_server = edit(QStringLiteral("SQLServerName"), panel);
    m_database = edit(QStringLiteral("DatabaseName"), panel);
    m_authentication = new QComboBox(panel);
    m_authentication->setObjectName(kAuthenticationList);
    m_user = edit(QStringLiteral("UserName"), panel);
    m_password = edit(QStringLiteral("UserPassword"), panel);
    echoStars(m_password);
    m_createDb = button(QStringLiteral("btnCreateDatabase"), QStringLiteral("Create Database"), panel);
    // Hidden explicitly, so showing the server panel does not bring it up;
    // setCreateDatabaseVisible does.
    m_createDb->setVisible(false);
    auto* test = button(QStringLiteral("btnTestConnection1"), QStringLiteral("Test Connection"), panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("Label48_1"), QStringLiteral("Server Name"), panel), 0, 0);
    grid->addWidget(m_server, 0, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Label48_0"), QStringLiteral("Database Name"), panel), 1, 0);
    grid->addWidget(m_database, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Label2"), QStringLiteral("Authentification"), panel), 2, 0);
    grid->addWidget(m_authentication, 2, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Label1"), QStringLiteral("User Name"), panel), 3, 0);
    grid->addWidget(m_user, 3, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Label3"), QStringLiteral("Password"), panel), 4, 0);
    grid->addWidget(m_password, 4, 1, 1, 2);
    // libpq looks a password left out of the connection up in the user's ~/.pgpass.
    auto* fromPgpass = new QLabel(QStringLiteral("A password left empty is taken from ~/.pgpass"), panel);
    fromPgpass->setObjectName(QStringLiteral("lblPasswordFromPgpass"));
    fromPgpass->setWordWrap(true);
    grid->addWidget(fromPgpass, 5, 1, 1, 2);
    grid->addWidget(m_createDb, 6, 1);
    grid->addWidget(test, 6, 2);
    connect(test, &QPushButton::clicked, this, &BaseConnector::btnTestConnection_Click);
    return panel;
}

void BaseConnector::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        m_authentication->clear();
        // The order of the two entries carries meaning: their indexes 0 and 1 are read back as
        // OperatingSystemUser and UserAndPassword.
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("Windows Authentification"), kForm, kAuthenticationList));
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("SQL Server Authentification"), kForm, kAuthenticationList));
    });
}

void BaseConnector::setConnectionString(const QString& connectionString)
{
    // Kept as given. Later edits change the fields but not this string; fieldsConnectionString
    // gives the edited state.
    m_connectionString = connectionString;
    const ConnectionFields f = connectionFieldsOf(connectionString);
    setConnectionType(f.type);
    setAuthentificationMode(f.authentication);
    // Only the boxes of the string's own type are written. Text already in the other panel stays
    // and shows again if the user switches over.
    if (f.type == ConnectionFields::Server) {
        m_database->setText(f.database);
        m_server->setText(f.server);
        m_user->setText(f.userName);
        m_password->setText(f.password);
    } else {
        m_path->setText(f.path);
    }
}

void BaseConnector::offerServer(const QString& serverConnectionString)
{
    const ConnectionFields f = connectionFieldsOf(serverConnectionString);
    // With the server already selected nothing is overwritten, so details given or typed there
    // survive. Otherwise the hidden server panel is filled, and neither the type nor
    // m_connectionString changes.
    if (f.type != ConnectionFields::Server || ConnectionType() == ConnectionFields::Server)
        return;
    setAuthentificationMode(f.authentication);
    m_database->setText(f.database);
    m_server->setText(f.server);
    m_user->setText(f.userName);
    m_password->setText(f.password);
}

int BaseConnector::ConnectionType() const
{
    return m_typeServer->isChecked() ? ConnectionFields::Server : ConnectionFields::File;
}

void BaseConnector::setConnectionType(int type)
{
    // Values other than Server fall back to File, which keeps the index within m_panels.
    const int index = type == ConnectionFields::Server ? ConnectionFields::Server : ConnectionFields::File;
    (index == ConnectionFields::Server ? m_typeServer : m_typeFile)->setChecked(true);
    // Checking a radio button from code does not emit idClicked, so the panels are switched by a
    // direct call.
    ConnType_Click(index);
}

int BaseConnector::AuthentificationMode() const
{
    return m_authentication->currentIndex();
}

void BaseConnector::setAuthentificationMode(int mode)
{
    // An index can't be selected in an empty list, so the entries are added first, in the same
    // order as in Form_Load.
    if (m_authentication->count() == 0) {
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("Windows Authentification"), kForm, kAuthenticationList));
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("SQL Server Authentification"), kForm, kAuthenticationList));
    }
    m_authentication->setCurrentIndex(mode);
    // Mode -1 clears the selection but still leaves both boxes enabled, as only 0 turns them off.
    // Disabled boxes keep their text; connectionStringOf leaves it out for the operating-system
    // user.
    const bool withUser = mode != ConnectionFields::OperatingSystemUser;
    m_user->setEnabled(withUser);
    m_password->setEnabled(withUser);
}

bool BaseConnector::CreateDatabaseVisible() const
{
    // Asks for the button's own hidden state. isVisible would also be false while the dialog or
    // the server panel is not showing.
    return !m_createDb->isHidden();
}

void BaseConnector::setCreateDatabaseVisible(bool visible)
{
    m_createDb->setVisible(visible);
}

void BaseConnector::ConnType_Click(int index)
{
    guarded(m_ctx, QStringLiteral("ConnType_Click"), [&] {
        for (int i = 0; i < 2; ++i)
            m_panels[i]->setVisible(i == index);
        // The two panels differ in height, so the size is worked out again after the switch.
        adjustSize();
    });
}

void BaseConnector::cmbAuthentificationMode_Click()
{
    // Selecting the same index again changes nothing in the list; the call is made to enable or
    // disable the user and password boxes.
    setAuthentificationMode(m_authentication->currentIndex());
}

void BaseConnector::btnPathConnect_Click()
{
    guarded(m_ctx, QStringLiteral("btnPathConnect_Click"), [&] {
        const QString title = TranslateWord(m_ctx, QStringLiteral("Connect Database"), QStringLiteral("Start"), QStringLiteral("FileDialogCJ"));
        const QString folder = m_ctx.DefaultPath();
        const QString fileName = QStringLiteral("orv_be.db");
        const QString filter = QStringLiteral("SQLite Database (*.db)|*.db");
        const QString chosen = m_chooseFile ? m_chooseFile(title, folder, fileName, filter) : OpenFileDialog(this, m_ctx.paths(), title, folder, fileName, filter);
        // An empty answer means no file was chosen, and the path shown before is kept.
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
}

// Reads both panels, whichever is showing. connectionStringOf later uses only the values that
// belong to the type.
ConnectionFields BaseConnector::fields() const
{
    ConnectionFields f;
    f.type = ConnectionType();
    f.authentication = AuthentificationMode();
    f.path = m_path->text();
    f.server = m_server->text();
    f.database = m_database->text();
    f.userName = m_user->text();
    f.password = m_password->text();
    return f;
}

QString BaseConnector::fieldsConnectionString() const
{
    return connectionStringOf(fields());
}

std::unique_ptr<Connection> BaseConnector::TryToConnect()
{
    return OpenConnection(m_ctx, fieldsConnectionString(), true);
}

void BaseConnector::btnTestConnection_Click()
{
    // The connection is owned locally, so it is released when this slot returns, and a later Save
    // opens a new one.
    std::unique_ptr<Connection> c = TryToConnect();
    if (c && c->isOpen())
        ShowMessage(m_ctx, Msg::DatabaseConnectionSucceeded);
}

void BaseConnector::btnSaveConnection_Click()
{
    std::unique_ptr<Connection> c = TryToConnect();
    // Without an open connection the dialog stays up and unanswered, so the user can correct the
    // fields and try again.
    if (!c || !c->isOpen())
        return;
    // The dialog goes first; then the caller owns the connection.
    done(QDialog::Accepted);
    raiseButtonsPressed(SaveConnection, std::move(c));
}

void BaseConnector::btnCancel_Click()
{
    // Here the handler runs while the dialog is still open, the reverse of the order on saving.
    raiseButtonsPressed(Cancel, nullptr);
    done(QDialog::Rejected);
}

void BaseConnector::reject()
{
    // Escape and closing by the frame arrive here, so they give the same answer as the button.
    // btnCancel_Click ends with done and not reject, which would lead back here without end.
    btnCancel_Click();
}

void BaseConnector::btnCreateDatabase_Click()
{
    // The handler gets a copy of the fields as they stand. This slot neither closes the dialog nor
    // counts as its answer.
    if (m_createDatabase)
        m_createDatabase(fields());
}

void BaseConnector::raiseButtonsPressed(int button, std::unique_ptr<Connection> connection)
{
    if (m_answered)
        return;
    // Set before the handler runs: if the handler closes the dialog, reject comes back here and
    // returns at the check above, and the caller is not told twice.
    m_answered = true;
    if (m_buttonsPressed)
        m_buttonsPressed(button, std::move(connection));
}

} // namespace orv
