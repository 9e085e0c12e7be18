#include "commands/cash_creation_commands.h"

#include "audit/journal.h"
#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "commands/creation_commands.h"
#include "windowkit/dispatcher.h"
#include "windowkit/window_interfaces.h"
#include "windowkit/window_steps.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_numbering.h"
#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "common/settings/currency.h"
#include "common/settings/default_partners.h"
#include "common/settings/document_article.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "db/transaction.h"
#include "lang/message_ids.h"
#include "schema/document_type.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/rights.h"
#include "session/users.h"
#include "workstation/context.h"

#include <QTime>

namespace orv {

namespace {

struct CashCommand {
    CommandId id;
    DocType type;
    QString operation;
};

const CashCommand kPaymentOrder{Cmd::NewPaymentOrder, DocType::PaymentOrder, QStringLiteral("PayOut Add New")};
const CashCommand kCashTransfer{Cmd::NewCashTransferSlip, DocType::CashTransferIssue, QStringLiteral("Cash Transfer Add New")};
const CashCommand kWriteOff{Cmd::NewWriteOff, DocType::ClientDebtCorrection, QStringLiteral("WriteOff Add New")};

bool allowed(Context& ctx, DocType type, int point)
{
    if (type == DocType::ClientDebtCorrection)
        return CliZadIsAccess(ctx, ctx.activeUser());
    return GetRight(ctx, ctx.activeUser(), point, code(type), QStringLiteral("Edit"));
}

// The client whose settlement card is the active window, 0 when none is.
int settlementCardClient(Context& ctx, WindowRegistry& windows)
{
    return MenuCompiler::isActive(ctx.ui, DocWindows::Settlements) ? ActiveWindow::items(ctx.ui, windows).client : 0;
}

// The second party of the new document; 0 when there is no client at all. From a settlement
// card it is the card's own client, from another window the client it shows as current.
int secondParty(Context& ctx, WindowRegistry& windows, DocType type, int point)
{
    const int cardClient = settlementCardClient(ctx, windows);
    switch (type) {
    case DocType::PaymentOrder: {
        // There must be a client at all, whichever one the document names; the money goes to
        // a supplier, not to a customer.
        const int payee = DefaultSupplier(ctx);
        if (payee == 0)
            return 0;
        return MenuCompiler::isActive(ctx.ui, DocWindows::Settlements) ? cardClient : payee;
    }
    // The money goes to another department; to itself its approval would refuse it.
    case DocType::CashTransferIssue:
        return DefaultReceivingDepartment(ctx, point);
    default: {
        const int client = cardClient >= 1 ? cardClient : ActiveWindow::items(ctx.ui, windows).client;
        return client >= 1 ? client : ReceiverNumberDef(ctx);
    }
    }
}

// Writes the row with its number from the counter, both or neither, then its journal entry;
// answers the new document's number.
int writeCashDocument(Context& ctx, const CashCommand& c, int point, int point2)
{
    const int type = code(c.type);
    const QDateTime day(ActiveDate(ctx), QTime(0, 0));
    const double rate = current_kurs(ctx);
    Transaction t(ctx.mainConnection());
    RecordsetPtr row = lookup::open(ctx, QStringLiteral("select * from nakl where nakl_number=0"), {}, LockType::Optimistic);
    row->addNew();
    row->setValue(QStringLiteral("doc_number"), GetNewDocNumber(ctx, type, true, point));
    row->setValue(QStringLiteral("point1_number"), point);
    row->setValue(QStringLiteral("point2_number"), point2);
    row->setValue(QStringLiteral("articl_number"), ArticleNumberDef(ctx, type));
    row->setValue(QStringLiteral("agent_number"), 0);
    row->setValue(QStringLiteral("date_utv"), day);
    row->setValue(QStringLiteral("date_nakl"), day);
    row->setValue(QStringLiteral("rash_prih"), c.type == DocType::ClientDebtCorrection ? 1 : 0);
    row->setValue(QStringLiteral("nakl_type"), type);
    row->setValue(QStringLiteral("utv"), 0);
    row->setValue(QStringLiteral("cena_rozn_select"), 0);
    row->setValue(QStringLiteral("kurs"), c.type == DocType::PaymentOrder ? current_cli_kurs(ctx, point2) : rate);
    row->setValue(QStringLiteral("sys_kurs"), rate);
    row->setValue(QStringLiteral("user_number"), ctx.activeUser());
    row->setValue(QStringLiteral("osn"), QStringLiteral(" "));
    row->update();
    t.commit();

    // The entry once the row is there for good.
    JournalEntry entry;
    entry.operation = c.operation;
    entry.point1 = row->value(QStringLiteral("point1_number")).toInt();
    entry.point2 = row->value(QStringLiteral("point2_number")).toInt();
    entry.header = row.get();
    WriteSysJrn(ctx, entry);
    return row->value(QStringLiteral("nakl_number")).toInt();
}

Finish runCashCreation(Context& ctx, WindowRegistry& windows, const CashCommand& c)
{
    const int point = ctx.activePointNumber();
    if (point < 1)
        return MenuCompiler::refuse(ctx, Msg::NoCurrentDepartment);
    if (!allowed(ctx, c.type, point))
        return MenuCompiler::refuse(ctx, Msg::NoRightToEditType, {GetNameOfPoint(ctx, point), TypeDocumentName(code(c.type))});
    if (!windows.isDefined(DocWindows::CashOrder))
        return MenuCompiler::notAvailableYet(ctx, DocWindows::CashOrder);
    const int point2 = secondParty(ctx, windows, c.type, point);
    if (point2 == 0 && c.type == DocType::PaymentOrder)
        return MenuCompiler::refuse(ctx, Msg::NoDefaultClient);

    if (c.type == DocType::PaymentOrder)
        showNewDocumentInJournal(ctx, windows, JournalKind::CashIssue);
    else if (c.type == DocType::CashTransferIssue)
        showNewDocumentInJournal(ctx, windows, JournalKind::CashTransferIssue);
    else if (MenuCompiler::isActive(ctx.ui, DocWindows::Settlements)) {
        if (auto* period = MenuCompiler::activeAs<HasPeriod>(ctx.ui, windows); period && period->periodEnd() < ActiveDate(ctx))
            period->setPeriodEnd(ActiveDate(ctx));
    }
    MenuCompiler::unloadIfLoaded(windows, DocWindows::CashOrder);
    const int doc = writeCashDocument(ctx, c, point, point2);
    // Left without an amount, the new document does not stay.
    if (MenuCompiler::openDocument(ctx, windows, DocWindows::CashOrder, doc))
        if (auto* editor = MenuCompiler::loadedAs<HoldsNewRecord>(windows, DocWindows::CashOrder))
            editor->recordIsNew(doc);
    return Finish::Continues;
}

} // namespace

void addCashCreationCommands(Dispatcher& dispatcher, Context& ctx, WindowRegistry& windows)
{
    for (const CashCommand& c : {kPaymentOrder, kCashTransfer, kWriteOff})
        dispatcher.add(CommandStage::Chain, c.id, [&ctx, &windows, c](CommandCall&) { return runCashCreation(ctx, windows, c); });
}

} // namespace orv
