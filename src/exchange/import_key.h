#pragma once
#include <QByteArray>
#include <QString>

#include "db/statement.h"

namespace orv {

class Context;
class Session;

// What marks an imported sale or document. A cash-check file is known by its name and the
// digest of its content (part 1). An exchange document is known by the digest of what it
// holds alone (part 0), whatever file brings it and wherever in the file it stands, so that the
// same document sent twice in one file, or again in a file of another name, is stored once; the
// key keeps the name of the file that brought it, for the message. Keys an older program made
// for documents (the file's name, the digest and the document's place among equal ones of the
// file, part 1, 2, ...) still mark their documents for a file of that name.
struct ImportKey {
    QString fileName;
    QString digest;
    int part = 1;

    static ImportKey ofFile(const QString& fileName, const QString& digest) { return {fileName, digest, 1}; }
    static ImportKey ofDocument(const QString& fileName, const QString& digest) { return {fileName, digest, 0}; }
    bool isDocument() const { return part == 0; }
};

// The digest an import key holds: SHA-256, in hexadecimal.
QString contentDigest(const QByteArray& content);

// The document an earlier import stored under the key and still in the books, and the file
// that brought it; naklNumber 0 when none (a deleted document's key goes with it, and with the
// clearing of the documents).
struct EarlierImport {
    int naklNumber = 0;
    QString fileName;
};
// Raises when it cannot be read.
EarlierImport earlierImport(Session& session, const ImportKey& key);
int importedDocument(Session& session, const ImportKey& key);
// Its read, to send ahead with others (db/round_trips.h).
SqlStatement importedDocumentRead(const ImportKey& key);

// Records the key with its document, inside the import's transaction, in place of a key left by
// a document no longer there; the key's unique index refuses a second record of the same
// content. Raises on failure.
void recordImport(Context& ctx, const ImportKey& key, int naklNumber);

// Takes a document's key for the import's transaction before anything of the document is
// written, in place of a key left by a document no longer there: false when another import
// holds it (on the server, a second workstation importing the same document waits here for the
// first one to end, and then finds it taken). The key gets its document by recordImport.
bool takeImportKey(Context& ctx, const ImportKey& key);

} // namespace orv
