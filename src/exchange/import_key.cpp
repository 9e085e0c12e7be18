#include "exchange/import_key.h"

#include "db/connection.h"
#include "workstation/context.h"

#include <QCryptographicHash>

namespace orv {

QString contentDigest(const QByteArray& content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

int importedDocument(Session& session, const ImportKey& key)
{
    return inProcedure("importedDocument", [&] {
        return session.mainConnection()
            .scalar(QStringLiteral("select nakl_number from import_key where file_name = ? and content_digest = ? and part = ?"),
                    {key.fileName, key.digest, key.part})
            .toInt();
    });
}

void recordImport(Context& ctx, const ImportKey& key, int naklNumber)
{
    inProcedure("recordImport", [&] {
        ctx.mainConnection().execute(
            QStringLiteral("insert into import_key (file_name, content_digest, part, nakl_number, date_import) values (?, ?, ?, ?, ?)"),
            {key.fileName, key.digest, key.part, naklNumber, ctx.now()});
    });
}

} // namespace orv
