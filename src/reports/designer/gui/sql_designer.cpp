/*
 * Shows the main tables and their columns above an editable query and decides which text counts as
 * the query. After loading, text reaches m_valid only through takeText, which runs when the box
 * loses the focus and once more on closing. The closing question then turns m_valid into the
 * result handed back. Escape, the Close button and the window's close box all end in closeEvent,
 * so that question and the saving of the form layout have one path.
 */
#include "reports/designer/gui/sql_designer.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "db/connection.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "reports/designer/query_check.h"
#include "reports/user_data.h"
#include "schema/main_schema.h"
#include "session/guarded.h"
#include "splitter/lumenospt.h"
#include "ui/gui/live_splitter.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

namespace orv {

namespace {
const QString kForm = QStringLiteral("SQLDesigner");
}

SQLDesigner::SQLDesigner(Context& ctx, std::unique_ptr<Connection> reportConnection, const QString& stored, bool handsBack, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_connection(std::move(reportConnection)), m_tree(new QTreeWidget(this)), m_text(new QPlainTextEdit(this)),
      m_handsBack(handsBack)
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("SQL Designer"), kForm));
    m_tree->setObjectName(QStringLiteral("QueryBuilder"));
    m_tree->setHeaderLabel(TranslateWord(ctx, QStringLiteral("Tables"), kForm, QStringLiteral("QueryBuilder")));
    m_text->setObjectName(QStringLiteral("txtSQLString"));
    m_text->setTabChangesFocus(true);
    // The query builder above, 6390 twips high as designed; the text below.
    LumenoSpt* split = placeLiveSplitter(this, {QStringLiteral("LumenoSpt1"), 11400, 8550, 6390.f, true}, {m_tree, m_text});
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(760, 620);
    fillSchema();
    // A double click on a table or column writes its name where the text cursor stands.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { m_text->insertPlainText(item->text(0)); });
    // The stored query becomes the valid one without a check, so text equal to it passes takeText
    // before a connection is needed.
    m_valid = GetSQLfromLayoutSQL(stored);
    m_text->setPlainText(m_valid);
    m_text->installEventFilter(this);
    guarded(ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(ctx, this); });
}

SQLDesigner::~SQLDesigner() = default;

void SQLDesigner::fillSchema()
{
    for (const TableDef& table : currentMainTables()) {
        auto* t = new QTreeWidgetItem(m_tree, {table.name});
        for (const ColumnDef& c : table.columns)
            new QTreeWidgetItem(t, {c.name});
    }
    m_tree->sortItems(0, Qt::AscendingOrder);
}

bool SQLDesigner::takeText()
{
    const QString text = m_text->toPlainText();
    if (text == m_valid)
        return true;
    try {
        // With no connection passed in, one is opened at the first changed text and kept. A
        // failure to open ends in the same catch as a rejected query, and m_valid stays as it was.
        if (!m_connection)
            m_connection = openDesignerConnection(m_ctx);
        checkReportQuery(*m_connection, text, m_ctx.now());
        m_valid = text;
        return true;
    } catch (const std::exception&) {
        ShowMessage(m_ctx, Msg::FreeText, {}, vbOKOnly, TranslateWord(m_ctx, QStringLiteral("Wrong SQL"), kForm));
        return false;
    }
}

bool SQLDesigner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut && !m_closing)
        takeText();
    return QDialog::eventFilter(watched, event);
}

bool SQLDesigner::mayClose()
{
    if (!m_handsBack)
        return true;
    // Raised before takeText and the question, because a message box can take the focus from the
    // text box and eventFilter would then check the same text again.
    m_closing = true;
    // Typed text that has not left the box yet is taken as it would be on leaving.
    takeText();
    const int answer = ShowMessage(m_ctx, Msg::SqlDesignerKeepQuery, {}, vbYesNoCancel);
    m_closing = false;
    if (answer == vbCancel)
        return false;
    // A blank valid query hands back nothing even after Yes, so the dialog then ends as Rejected.
    if (answer != vbNo && !m_valid.trimmed().isEmpty())
        m_result = queryLayoutText(m_valid);
    return true;
}

void SQLDesigner::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    event->accept();
    // The base class's done is named explicitly: the override below calls close(), which would
    // lead back into this event.
    QDialog::done(m_result ? Accepted : Rejected);
}

void SQLDesigner::done(int result)
{
    // Escape and the close button come here: they close the window the way its close box does.
    (void)result;
    // The result code is settled in closeEvent; after Cancel there the dialog simply stays open.
    close();
}

} // namespace orv
