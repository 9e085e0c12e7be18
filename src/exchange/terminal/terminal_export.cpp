/*
 * Reads a document's goods lines in one grouped query and hands them to the terminal, as encoded
 * rows for the serial kind or as an XML file for the others. The query runs before the terminal or
 * the file is touched, so a failed read leaves both alone.
 */
#include "exchange/terminal/terminal_export.h"

#include "db/connection.h"
#include "db/cursor.h"
#include "exchange/codec/code_page.h"
#include "exchange/terminal/inventory_file.h"
#include "lang/messages.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/text_codec.h"

#include <QDir>

namespace orv {

namespace {

QList<inventory::Record> documentRecords(Context& ctx, int naklNumber)
{
    // The columns are read by position into a Record. Lines of 2 and 3 of one item at price 10
    // become one record of 5; at prices 10 and 12 they stay two. The inner join to tovar_code is
    // what drops items without a barcode.
    Cursor q = ctx.mainConnection().query(
        QStringLiteral("select tovar_code.tovar_bar_code, tovar.tovar_name, sum(list.kol) as quantity, list.cena_rozn"
                       " from (tovar inner join list on tovar.tovar_number=list.tovar_number)"
                       " inner join tovar_code on tovar.tovar_number=tovar_code.tovar_number"
                       " where list.nakl_number=?"
                       " group by tovar_code.tovar_bar_code, tovar.tovar_name, list.cena_rozn"
                       " order by min(list.list_number), tovar.tovar_name, tovar_code.tovar_bar_code"),
        {naklNumber});
    QList<inventory::Record> out;
    while (q.next())
        out << inventory::Record{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()};
    return out;
}

} // namespace

bool TCDExportOpen(Context& ctx, int naklNumber, const tcd::Transfer& terminal)
{
    return guarded(ctx, QStringLiteral("TCDExportOpen"), false, [&] {
        const QList<inventory::Record> records = documentRecords(ctx, naklNumber);
        if (tcd::terminalKind(ctx) == tcd::Kind::Serial) {
            const QString codePage = exchangeCodePage(ctx);
            QList<tcd::OutgoingRow> rows;
            // The serial row has no place for the quantity: only barcode, name and price go out.
            for (const inventory::Record& r : records)
                rows << tcd::OutgoingRow{encodeText(r.barcode, codePage), encodeText(r.description, codePage), r.price};
            terminal.write(rows);
            return true;
        }
        const QString path = QDir(tcd::androidFolder(ctx)).filePath(inventory::kToTerminal);
        inventory::write(path, records);
        // Reached only when the write did not raise, so the message never names a file that
        // failed.
        ShowMessage(ctx, Msg::TcdFileWritten, {QDir::toNativeSeparators(path)});
        return true;
    });
}

} // namespace orv
