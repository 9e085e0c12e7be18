/*
 * Fills audit journal entries from a posting's rows and passes each to WriteSysJrn. A line entry
 * is built wholly from what the caller hands over, including balances taken earlier, while a
 * document entry reads whatever names, balances or article the caller did not supply.
 */
#include "posting/frame/posting_journal.h"

#include "audit/journal.h"
#include "common/documents/doc_header_lookups.h"
#include "common/money/cash_flow_articles.h"
#include "common/partners/partner_balances.h"
#include "posting/frame/record_values.h"
#include "workstation/context.h"

namespace orv {

using namespace posting;

PartnerBalances readBalances(Context& ctx, int partnerNumber)
{
    return CliSaldos(ctx, partnerNumber);
}

void journalLine(Context& ctx, const QString& operation, const Recordset& header, const Recordset& line, const PartnerBalances& before)
{
    JournalEntry entry;
    entry.operation = operation;
    entry.point1 = wholeOf(header, "point1_number");
    entry.point2 = wholeOf(header, "point2_number");
    entry.cliSaldo = before.saldo;
    entry.cliSaldoDol = before.saldoDol;
    entry.articl = wholeOf(header, "articl_number");
    entry.tovar = wholeOf(line, "tovar_number");
    entry.tovarName = textOf(line, "tovar_name");
    entry.reestr = wholeOf(line, "reestr_number");
    // The entry holds pointers to the caller's rows, so both must stay open and on the right row
    // until WriteSysJrn is called.
    entry.header = &header;
    entry.line = &line;
    WriteSysJrn(ctx, entry);
}

void journalDocument(Context& ctx, const QString& operation, const Recordset& header, const DocumentEnd& known)
{
    JournalEntry entry;
    entry.operation = operation;
    entry.point1 = wholeOf(header, "point1_number");
    entry.point2 = wholeOf(header, "point2_number");
    // Names come as a pair in the order asked for: department first, then partner.
    const PointNames names = known.names ? *known.names : GetNamesOfPoints(ctx, entry.point1, entry.point2);
    entry.point1Name = names.first;
    entry.point2Name = names.second;
    // A supplied value is used as it stands, even zeros, so it must already reflect the posting's
    // writes; only an absent one is read.
    const PartnerBalances now = known.balances ? *known.balances : readBalances(ctx, entry.point2);
    entry.cliSaldo = now.saldo;
    entry.cliSaldoDol = now.saldoDol;
    entry.articl = wholeOf(header, "articl_number");
    const ArticlNameAndKind article = known.article ? *known.article : GetArticlNameAndKind(ctx, entry.articl);
    entry.articlName = article.name;
    entry.actPass = article.actPass;
    entry.header = &header;
    WriteSysJrn(ctx, entry);
}

} // namespace orv
