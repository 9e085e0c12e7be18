/*
 * Builds the fresh-copy window, looks after its target connection and runs the copy. The stored
 * connection string, read into m_targetString, decides both what the panels show and what
 * openTarget opens, while m_target keeps an open connection for reuse by later runs. Change
 * Connection leads through the dialog to takeConnection, which stores the new string and reads it
 * back. OK checks the login, gets the target and hands both databases to runFreshCopy, with
 * m_running blocking a second run and the closing of the window meanwhile.
 */
#include "maintenance/gui/fresh_copy_wizard.h"

#include "cash/article_deletion.h"
#include "common/settings/default_partners.h"
#include "common/settings/document_article.h"
#include "db/connection.h"
#include "db/connection_string.h"
#include "db/query_runner.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "maintenance/fresh_copy.h"
#include "session/books_owner.h"
#include "maintenance/gui/create_database_button.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "schema/base_updater.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "session/secret_params.h"
#include "shell/gui/base_connector.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("SQLFreshCopyWizard");
const QString kTargetParam = QStringLiteral("FreshCopyConnectionString");

// Read-only, because these fields mirror the stored connection string, which is changed through
// the connection dialog.
QLineEdit* shown(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QDateEdit* datePicker(const QString& name, QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

// The columns a list shows, balances in the standard number format.
void listColumns(DataCombo* c, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    for (const auto& [field, caption] : columns) {
        // A null caption means that the field name itself heads the column.
        GridColumn* column = c->grid()->addColumn(QLatin1String(field), caption ? QLatin1String(caption) : QLatin1String(field));
        if (QLatin1String(field).startsWith(QLatin1String("saldo")))
            column->setNumberFormat(QStringLiteral("Standard"));
    }
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

SQLFreshCopyWizard::SQLFreshCopyWizard(Context& ctx, QWidget* owner) : QWidget(owner, Qt::Window), m_ctx(ctx)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Make Fresh DataBase"));

    m_newFirstDate = datePicker(QStringLiteral("NewDateOfFirstDocument"), this);
    m_firstDate = datePicker(QStringLiteral("DateOfFirstDocument"), this);
    m_firstDate->setReadOnly(true);
    m_client = new DataCombo(this);
    m_client->setObjectName(QStringLiteral("cmbClient"));
    listColumns(m_client, {{"point_number", nullptr}, {"name_point", "Client Name"}, {"cli_group_name", nullptr}, {"saldo", nullptr}, {"saldo_dol", nullptr}});
    m_article = new DataCombo(this);
    m_article->setObjectName(QStringLiteral("cmbArticle"));
    listColumns(m_article, {{"articl_number", nullptr}, {"articl_name", nullptr}});

    auto* dates = new QFormLayout;
    dates->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dates->addRow(TranslateWord(m_ctx, QStringLiteral("New Date Of First Document"), kForm), m_newFirstDate);
    dates->addRow(TranslateWord(m_ctx, QStringLiteral("Date Of First Document"), kForm), m_firstDate);
    dates->addRow(TranslateWord(m_ctx, QStringLiteral("Start Rests Supplier"), kForm), m_client);
    dates->addRow(TranslateWord(m_ctx, QStringLiteral("Article"), kForm), m_article);

    // The target as stored: a file database (refused by a run) or a server database.
    m_panels[ConnectionTypeFile] = new QWidget(this);
    m_panels[ConnectionTypeFile]->setObjectName(QStringLiteral("BaseConnectFrame_0"));
    // The panels are made under the connection type constants but used here as 0 and 1, so
    // ConnectionTypeFile must stay 0 and ConnectionTypeServer 1; otherwise the fields would land
    // on the wrong panel.
    m_path = shown(QStringLiteral("PathToDatabase"), m_panels[0]);
    m_filePassword = shown(QStringLiteral("DataBasePassword"), m_panels[0]);
    m_filePassword->setEchoMode(QLineEdit::Password);
    auto* file = new QFormLayout(m_panels[0]);
    file->setContentsMargins(0, 0, 0, 0);
    file->addRow(TranslateWord(m_ctx, QStringLiteral("Path to Database"), kForm), m_path);
    file->addRow(TranslateWord(m_ctx, QStringLiteral("DataBase Password"), kForm), m_filePassword);
    m_panels[ConnectionTypeServer] = new QWidget(this);
    m_panels[ConnectionTypeServer]->setObjectName(QStringLiteral("BaseConnectFrame_1"));
    m_server = shown(QStringLiteral("SQLServerName"), m_panels[1]);
    m_database = shown(QStringLiteral("DatabaseName"), m_panels[1]);
    auto* server = new QFormLayout(m_panels[1]);
    server->setContentsMargins(0, 0, 0, 0);
    server->addRow(TranslateWord(m_ctx, QStringLiteral("Server Name"), kForm), m_server);
    server->addRow(TranslateWord(m_ctx, QStringLiteral("Database Name"), kForm), m_database);

    m_change = button(QStringLiteral("btnChangeConnection"), QStringLiteral("Change Connection"), this);
    m_ok = button(QStringLiteral("btnOk"), QStringLiteral("OK"), this);
    m_cancel = button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_change);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(m_panels[0]);
    layout->addWidget(m_panels[1]);
    layout->addLayout(buttons);

    connect(m_newFirstDate, &QDateEdit::dateChanged, this, &SQLFreshCopyWizard::NewDateOfFirstDocument_Change);
    connect(m_change, &QPushButton::clicked, this, &SQLFreshCopyWizard::btnChangeConnection_Click);
    connect(m_ok, &QPushButton::clicked, this, &SQLFreshCopyWizard::btnOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &SQLFreshCopyWizard::btnCancel_Click);
    // Comes last because it writes into the widgets built above, and because the date it sets has
    // to reach the change handler connected just before.
    Form_Load();
}

// The recordsets are members and are destroyed right after this body, while the two lists are
// child widgets that live until the QWidget base destructor. Without the reset they would point at
// destroyed rows in between.
SQLFreshCopyWizard::~SQLFreshCopyWizard()
{
    // The lists let go of their rows before the recordsets behind them close.
    m_client->setRowSource(nullptr);
    m_article->setRowSource(nullptr);
}

// All steps share one guarded call, so a failure in one of them skips those after it.
void SQLFreshCopyWizard::Form_Load()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        ConnectionDataRefresh();
        // Set before the new date, because the new date's change handler compares the two.
        m_firstDate->setDate(earliestApprovalDate(m_ctx));
        m_newFirstDate->setDate(ActiveDate(m_ctx).addDays(-1));
        // QDateEdit signals only a real change. The explicit call covers the case where the
        // proposed date equals the one the field already showed.
        NewDateOfFirstDocument_Change();

        // Partners without a group are offered too.
        m_clients = OpenRecordset(m_ctx.mainConnection(), freshCopyPartnersQuery());
        // The list gets a plain pointer; m_clients stays the owner and must live as long as the
        // list uses it.
        m_client->setRowSource(m_clients.get());
        m_client->setListField(QStringLiteral("name_point"));
        m_client->setBoundColumn(QStringLiteral("point_number"));
        // Only a proposal: if the user empties the choice, btnOk_Click passes a null instead of a
        // number.
        m_client->setBoundText(QString::number(SUPPLIERNumberDef(m_ctx)));

        m_articles = OpenRecordset(m_ctx.mainConnection(), articleListQuery());
        m_article->setRowSource(m_articles.get());
        m_article->setListField(QStringLiteral("articl_name"));
        m_article->setBoundColumn(QStringLiteral("articl_number"));
        m_article->setBoundText(QString::number(ArticleNumberDef(m_ctx, code(DocType::PurchaseInvoice))));

        TranslateForm(m_ctx, this, QString());
    });
}

// Reads the stored string again instead of taking values from the dialog, so the panels show what
// the next run will work with.
void SQLFreshCopyWizard::ConnectionDataRefresh()
{
    // Only a value that carries the mark of a scrambled string is unscrambled.
    m_targetString = ReadConnectionParam(m_ctx, kTargetParam);
    // With nothing stored the server panel appears with empty fields, since a run accepts no file
    // database.
    const int type = m_targetString.isEmpty() ? ConnectionTypeServer : GetConnectionType(m_targetString);
    m_panels[ConnectionTypeFile]->setVisible(type == ConnectionTypeFile);
    // The test is "not a file" rather than "a server", so exactly one panel is shown whatever
    // other type comes back.
    m_panels[ConnectionTypeServer]->setVisible(type != ConnectionTypeFile);
    m_database->setText(GetParameterFromConnection(m_targetString, QStringLiteral("Initial Catalog")));
    // The same key holds the server name for a server database and the path for a file database.
    // Both fields get it, and the hidden panel keeps the wrong one out of sight.
    const QString source = GetParameterFromConnection(m_targetString, QStringLiteral("Data Source"));
    m_server->setText(source);
    m_path->setText(source);
    m_filePassword->setText(GetParameterFromConnection(m_targetString, QStringLiteral("Database Password")));
}

void SQLFreshCopyWizard::btnChangeConnection_Click()
{
    guarded(m_ctx, QStringLiteral("btnChangeConnection_Click"), [&] {
        // The dialog lives on the stack for one modal run, so m_dialog points to something only
        // until exec() returns and is cleared right after.
        BaseConnector dialog(m_ctx, nullptr, this);
        m_dialog = &dialog;
        offerCreateDatabase(m_ctx, dialog);
        dialog.setConnectionString(m_targetString);
        dialog.setDialogButtonsPressed([this](int button, std::unique_ptr<Connection> c) { takeConnection(button, std::move(c)); });
        dialog.exec();
        m_dialog = nullptr;
    });
}

// The button number is ignored: an open connection is what marks an accepted choice. Without one
// the stored string and the previous m_target stay as they are.
void SQLFreshCopyWizard::takeConnection(int, std::unique_ptr<Connection> connection)
{
    guarded(m_ctx, QStringLiteral("BC_DialogButtonsPressed"), [&] {
        if (connection && connection->isOpen()) {
            // Saved before the move, which leaves `connection` empty.
            SaveFreshCopyConnectionString(m_ctx, connection.get());
            m_target = std::move(connection);
        }
        ConnectionDataRefresh();
    });
}

void SQLFreshCopyWizard::NewDateOfFirstDocument_Change()
{
    // setDate brings control back into this slot. The comparison ends that recursion, as nothing
    // is set once the kept date equals the shown one.
    const QDate kept = firstDateAfter(m_newFirstDate->date(), m_firstDate->date());
    if (kept != m_newFirstDate->date())
        m_newFirstDate->setDate(kept);
}

// The connection returned belongs to m_target, so the caller may use it for the run but must not
// delete it or keep it past the next change of target. A file database is refused first, even when
// m_target is still open.
Connection* SQLFreshCopyWizard::openTarget()
{
    if (!m_targetString.isEmpty() && GetConnectionType(m_targetString) == ConnectionTypeFile) {
        ShowMessage(m_ctx, Msg::FreshCopyNeedsServerDatabase, {GetParameterFromConnection(m_targetString, QStringLiteral("Data Source"))});
        return nullptr;
    }
    if (m_target && m_target->isOpen())
        return m_target.get();
    m_target.reset();
    // A target that cannot be opened says so on every run until it can.
    QString failure;
    // An empty string is not tried at all: `opened` stays null and the branch below supplies the
    // text for it.
    std::unique_ptr<Connection> opened = m_targetString.trimmed().isEmpty() ? nullptr : OpenConnection(m_ctx, m_targetString, false, &failure);
    if (!opened) {
        // The reason, in the user's words where no database is chosen yet.
        if (m_targetString.trimmed().isEmpty())
            failure = TranslateWord(m_ctx, QStringLiteral("No new database is chosen: choose it with Change Connection."), kForm);
        // A connect the user cancelled says nothing more.
        if (!failure.isEmpty())
            ShowMessage(m_ctx, Msg::FreshCopyTargetUnusable, {failure});
        return nullptr;
    }
    // The upgrade comes before the connection is kept. If it throws, m_target stays empty and the
    // next run opens and upgrades the target again.
    base_updater(m_ctx, *opened);
    m_target = std::move(opened);
    return m_target.get();
}

void SQLFreshCopyWizard::btnOk_Click()
{
    // The slot is public, so disabled buttons alone would not stop a second call during a run.
    if (m_running)
        return;
    m_running = true;
    for (QPushButton* b : {m_ok, m_cancel, m_change})
        b->setEnabled(false);
    // True only while runFreshCopy works. If that call throws, the line that lowers it is skipped,
    // and the user is then told that the target is as it was; a failure before the copy, such as
    // in openTarget, leaves it false and that message out.
    bool copying = false;
    QStringList refused;
    // An early return from the lambda is no failure: `refused` is still empty and `copying` false,
    // so neither message at the end appears.
    const bool done = guarded(m_ctx, QStringLiteral("btnOk_Click"), [&] {
        // The copy reads the whole books, the users' passwords among them: the owner's login may.
        if (!booksOwnerOrSay(m_ctx, TranslateWord(m_ctx, QStringLiteral("Unload Database Period"))))
            return;
        Connection* target = openTarget();
        if (!target)
            return;
        // An empty choice becomes a null QVariant, not 0, while a bound text of "17" becomes the
        // integer 17.
        const FreshCopyParams params{m_newFirstDate->date(), m_client->boundText().isEmpty() ? QVariant() : QVariant(m_client->boundText().toInt()),
                                     m_article->boundText().isEmpty() ? QVariant() : QVariant(m_article->boundText().toInt())};
        copying = true;
        refused = runFreshCopy(m_ctx, *target, params);
        copying = false;
        WriteStatusBarText(m_ctx, TranslateWord(m_ctx, QStringLiteral("Conversion completed."), kForm, kForm));
    });
    // Reached after a failed run too, because guarded reports a failure through its result. The
    // buttons must come back on that path as well, or the user could not try again.
    m_ctx.ui.setProgressVisible(false);
    m_running = false;
    for (QPushButton* b : {m_ok, m_cancel, m_change})
        b->setEnabled(true);
    if (!done && copying && m_target)
        ShowMessage(m_ctx, Msg::RunLeftTargetAsItWas, {m_target->databaseLabel()});
    // The copy itself succeeded, but some settlement rows could not be written. For the numbers 12
    // and 15 the message receives the count 2 and the text "12, 15".
    if (done && !refused.isEmpty())
        ShowMessage(m_ctx, Msg::SettlementRowsRefused, {refused.size(), refused.join(QStringLiteral(", "))});
}

void SQLFreshCopyWizard::btnCancel_Click()
{
    close();
}

// btnCancel_Click goes through close(), so Cancel and the window's own close button both meet this
// check. Ignoring the event keeps the window alive, and with it the m_target the run is writing
// to.
void SQLFreshCopyWizard::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

SQLFreshCopyWizard* openFreshCopyWizard(Context& ctx, QWidget* owner)
{
    auto* w = new SQLFreshCopyWizard(ctx, owner);
    // Qt deletes the window once a close is accepted, so the pointer returned here must not be
    // used after that. A close refused during a run deletes nothing.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace orv
