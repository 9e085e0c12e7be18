/*
 * Finds, takes and records the keys that tell whether content has been imported before. A document
 * passes through takeImportKey, which inserts its row without a number, and then recordImport,
 * which fills the number in; a cash-check file is inserted by recordImport in one step. Lookups
 * join the key to nakl, so a row without a living document answers nothing, yet it would still
 * block an insert, which is why stale rows are deleted first.
 */
#include "exchange/import_key.h"

#include "db/connection.h"
#include "db/round_trips.h"
#include "db/value.h"
#include "workstation/context.h"

#include <QCryptographicHash>

namespace orv {

namespace {

// A key whose document was deleted before keys went with their documents marks nothing.
const QString kKeyRead = QStringLiteral("select k.nakl_number, k.file_name from import_key k inner join nakl n on n.nakl_number = k.nakl_number where ");

// The key rows left by a document no longer there, in the way of a new key of the same content.
void dropStaleKey(Connection& c, const ImportKey& key)
{
    // A row whose nakl_number is still null is deleted too: null equals no number, so the subquery
    // finds nothing.
    const QString gone = QStringLiteral(" and not exists (select 1 from nakl where nakl.nakl_number = import_key.nakl_number)");
    if (key.isDocument())
        sendWrite(c, QStringLiteral("delete from import_key where content_digest = ? and part = 0") + gone, {key.digest});
    else
        sendWrite(c, QStringLiteral("delete from import_key where file_name = ? and content_digest = ? and part = ?") + gone,
                  {key.fileName, key.digest, key.part});
}

} // namespace

QString contentDigest(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

SqlStatement importedDocumentRead(const ImportKey& key)
{
    // The values follow the order of the question marks: digest for the first half, then file name
    // and digest for the second. Both halves may match, and earlierImport takes the first row
    // alone.
    if (key.isDocument())
        return {kKeyRead + QStringLiteral("k.content_digest = ? and k.part = 0 union all ") + kKeyRead +
                    QStringLiteral("k.file_name = ? and k.content_digest = ? and k.part > 0"),
                {key.digest, key.fileName, key.digest}};
    return {kKeyRead + QStringLiteral("k.file_name = ? and k.content_digest = ? and k.part = ?"), {key.fileName, key.digest, key.part}};
}

EarlierImport earlierImport(Session& session, const ImportKey& key)
{
    return inProcedure("importedDocument", [&] {
        const SqlStatement read = importedDocumentRead(key);
        Cursor q = session.mainConnection().query(read.sql, read.params);
        EarlierImport out;
        if (q.next())
            out = {q.value(0).toInt(), NzValue(q.value(1), QString()).toString()};
        return out;
    });
}

int importedDocument(Session& session, const ImportKey& key)
{
    return earlierImport(session, key).naklNumber;
}

void recordImport(Context& ctx, const ImportKey& key, int naklNumber)
{
    // Nobody waits for these: in a transaction on the server they go with the next statement.
    inProcedure("recordImport", [&] {
        Connection& c = ctx.mainConnection();
        if (key.isDocument()) {
            // The row is already there from takeImportKey, so it is updated; a second insert would
            // meet the unique index.
            sendWrite(c, QStringLiteral("update import_key set nakl_number = ? where content_digest = ? and part = 0"), {naklNumber, key.digest}, 1);
            return;
        }
        dropStaleKey(c, key);
        sendWrite(c, QStringLiteral("insert into import_key (file_name, content_digest, part, nakl_number, date_import) values (?, ?, ?, ?, ?)"),
                  {key.fileName, key.digest, key.part, naklNumber, ctx.now()});
    });
}

bool takeImportKey(Context& ctx, const ImportKey& key)
{
    return inProcedure("takeImportKey", [&] {
        Connection& c = ctx.mainConnection();
        dropStaleKey(c, key);
        // A duplicate gives a row count of 0, hence false, instead of an error; an inserted row
        // gives 1.
        return c.execute(QStringLiteral("insert into import_key (file_name, content_digest, part, nakl_number, date_import) values (?, ?, 0, null, ?)"
                                        " on conflict do nothing"),
                         {key.fileName, key.digest, ctx.now()})
               == 1;
    });
}

} // namespace orv
