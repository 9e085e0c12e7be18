#pragma once
#include <QByteArray>
#include <QString>

#include "db/statement.h"

namespace orv {

class Context;
class Session;

// What marks an imported sale or document: the file's name, the digest of the content the
// import took (the whole file, or one document of it) and, among equal contents of one file,
// the place (1, 2, ...). A file that comes again is known by it, whatever became of the file.
struct ImportKey {
    QString fileName;
    QString digest;
    int part = 1;
};

// The digest an import key holds: SHA-256, in hexadecimal.
QString contentDigest(const QByteArray& content);

// The document stored under the key by an earlier import and still in the books; 0 when none
// (a deleted document's key goes with it, and with the clearing of the documents). Raises when
// it cannot be read.
int importedDocument(Session& session, const ImportKey& key);
// Its read, to send ahead with others (db/round_trips.h).
SqlStatement importedDocumentRead(const ImportKey& key);

// Records the key with its document, inside the import's transaction, in place of a key left by
// a document no longer there; the key's unique index refuses a second record of the same
// content. Raises on failure.
void recordImport(Context& ctx, const ImportKey& key, int naklNumber);

} // namespace orv
