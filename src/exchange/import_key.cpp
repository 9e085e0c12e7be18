#include "exchange/import_key.h"

#include "db/connection.h"
#include "db/round_trips.h"
#include "workstation/context.h"

#include <QCryptographicHash>

namespace orv {

QString contentDigest(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

SqlStatement importedDocumentRead(const ImportKey& key)
{
    // A key whose document was deleted before keys went with their documents marks nothing.
    return {QStringLiteral("select k.nakl_number from import_key k inner join nakl n on n.nakl_number = k.nakl_number"
                           " where k.file_name = ? and k.content_digest = ? and k.part = ?"),
            {key.fileName, key.digest, key.part}};
}

int importedDocument(Session& session, const ImportKey& key)
{
    return inProcedure("importedDocument", [&] {
        const SqlStatement read = importedDocumentRead(key);
        return session.mainConnection().scalar(read.sql, read.params).toInt();
    });
}

void recordImport(Context& ctx, const ImportKey& key, int naklNumber)
{
    // Nobody waits for these: in a transaction on the server they go with the next statement.
    inProcedure("recordImport", [&] {
        sendWrite(ctx.mainConnection(),
                  QStringLiteral("delete from import_key where file_name = ? and content_digest = ? and part = ?"
                                 " and not exists (select 1 from nakl where nakl.nakl_number = import_key.nakl_number)"),
                  {key.fileName, key.digest, key.part});
        sendWrite(ctx.mainConnection(),
                  QStringLiteral("insert into import_key (file_name, content_digest, part, nakl_number, date_import) values (?, ?, ?, ?, ?)"),
                  {key.fileName, key.digest, key.part, naklNumber, ctx.now()});
    });
}

} // namespace orv
