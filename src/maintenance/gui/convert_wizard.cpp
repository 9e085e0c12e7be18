#include "maintenance/gui/convert_wizard.h"

#include "db/connection.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("SQLConvertWizard");
const QString kAuthenticationList = QStringLiteral("AuthentificationMode");
// The index of the server's own user and password in the authentication list.
constexpr int kUserAndPassword = 1;

struct OptionBox {
    const char* name;
    const char* caption;
};
// In the order of ConvertGroup.
const OptionBox kOptionBoxes[ConvertGroupCount] = {
    {"chkConvertGoodsItemsDictionary", "Convert Goods Items Dictionary"},
    {"chkConvertContractorsDepartmentsDictionary", "Convert Contractors And Departmens Dictionary"},
    {"chkConvertUsersDictionary", "Convert Users Dictionary"},
    {"chkConvertOtherDictionaries", "Convert Other Dictionaries"},
    {"chkConvertDocuments", "Convert Documents"},
};

QLineEdit* field(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

SQLConvertWizard::SQLConvertWizard(Context& ctx, QWidget* owner) : QDialog(owner), m_ctx(ctx)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("SQL Server Convertion Wizard"));
    setModal(true);
    m_create = [this](const ServerDatabase& db) { return CreateDataBaseByScript(m_ctx, db, shippedCreationScriptPath(m_ctx)); };

    m_server = field(QStringLiteral("SQLServerName"), this);
    m_database = field(QStringLiteral("DatabaseName"), this);
    m_authentication = new QComboBox(this);
    m_authentication->setObjectName(kAuthenticationList);
    m_user = field(QStringLiteral("UserName"), this);
    m_password = field(QStringLiteral("UserPassword"), this);
    m_password->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(TranslateWord(m_ctx, QStringLiteral("Server Name"), kForm), m_server);
    fields->addRow(TranslateWord(m_ctx, QStringLiteral("Database Name"), kForm), m_database);
    fields->addRow(TranslateWord(m_ctx, QStringLiteral("Authentification"), kForm), m_authentication);
    fields->addRow(TranslateWord(m_ctx, QStringLiteral("User Name"), kForm), m_user);
    fields->addRow(TranslateWord(m_ctx, QStringLiteral("Password"), kForm), m_password);

    auto* options = new QVBoxLayout;
    for (int i = 0; i < ConvertGroupCount; ++i) {
        m_options[i] = new QCheckBox(QLatin1String(kOptionBoxes[i].caption), this);
        m_options[i]->setObjectName(QLatin1String(kOptionBoxes[i].name));
        m_options[i]->setChecked(true);
        options->addWidget(m_options[i]);
        connect(m_options[i], &QCheckBox::clicked, this, &SQLConvertWizard::option_Click);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(m_authentication, qOverload<int>(&QComboBox::activated), this, &SQLConvertWizard::AuthentificationMode_Click);
    connect(m_ok, &QPushButton::clicked, this, &SQLConvertWizard::btnOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &SQLConvertWizard::btnCancel_Click);
    Form_Load();
}

SQLConvertWizard::~SQLConvertWizard() = default;

void SQLConvertWizard::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this, QString());
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("Windows Authentification"), kForm, kAuthenticationList));
        m_authentication->addItem(TranslateWord(m_ctx, QStringLiteral("SQL Server Authentification"), kForm, kAuthenticationList));
        m_authentication->setCurrentIndex(0);
        AuthentificationMode_Click();
    });
}

void SQLConvertWizard::AuthentificationMode_Click()
{
    const bool own = m_authentication->currentIndex() == kUserAndPassword;
    m_user->setEnabled(own);
    m_password->setEnabled(own);
}

ConvertChoice SQLConvertWizard::choice() const
{
    ConvertChoice c;
    for (int i = 0; i < ConvertGroupCount; ++i) {
        c.checked[i] = m_options[i]->isChecked();
        c.enabled[i] = m_options[i]->isEnabled();
    }
    return c;
}

void SQLConvertWizard::option_Click()
{
    ConvertChoice c = choice();
    applyOptionRule(c);
    for (int i = 0; i < ConvertGroupCount; ++i) {
        m_options[i]->setEnabled(c.enabled[i]);
        m_options[i]->setChecked(c.checked[i]);
    }
}

ServerDatabase SQLConvertWizard::database() const
{
    return {m_server->text(), m_database->text(), m_authentication->currentIndex() == kUserAndPassword, m_user->text(), m_password->text()};
}

void SQLConvertWizard::btnOk_Click()
{
    if (m_running || !ServerDatabaseIsNamed(m_ctx, database()))
        return;
    m_running = true;
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    std::unique_ptr<Connection> target;
    QStringList refused;
    const bool done = guarded(m_ctx, QStringLiteral("btnOk_Click"), [&] {
        target = m_create(database());
        refused = runConversion(m_ctx, *target, conversionSteps(choice()));
    });
    m_ctx.ui.setProgressVisible(false);
    m_running = false;
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
    if (!done) {
        if (target)
            ShowMessage(m_ctx, Msg::RunLeftTargetAsItWas, {target->databaseLabel()});
        return;
    }
    WriteStatusBarText(m_ctx, TranslateWord(m_ctx, QStringLiteral("Conversion completed."), kForm, kForm));
    if (!refused.isEmpty())
        ShowMessage(m_ctx, Msg::SettlementRowsRefused, {refused.size(), refused.join(QStringLiteral(", "))});
    ShowMessage(m_ctx, Msg::ConversionCompleted);
    offerSwitch(*target);
    target.reset();
    accept();
}

void SQLConvertWizard::offerSwitch(const Connection& target)
{
    // The books are on the server now, but this workstation still writes into its file: left
    // alone, the two drift apart. The user chooses now; the connection dialog of the start
    // window offers the server later as well.
    const Connection* main = m_ctx.mainConnectionIfAny();
    if (!main || main->isPostgres() || !target.isPostgres())
        return;
    guarded(m_ctx, QStringLiteral("offerSwitch"), [&] { SaveMovedToServerConnectionString(m_ctx, &target); });
    if (ShowMessage(m_ctx, Msg::StillOnFileSwitchToServer, {main->databaseLabel(), target.databaseLabel()}, vbYesNo + vbQuestion) == vbYes)
        SaveORVConnectionString(m_ctx, &target);
}

void SQLConvertWizard::btnCancel_Click()
{
    reject();
}

void SQLConvertWizard::reject()
{
    if (!m_running)
        QDialog::reject();
}

void openConvertWizard(Context& ctx, QWidget* owner)
{
    SQLConvertWizard wizard(ctx, owner);
    wizard.exec();
}

} // namespace orv
