#pragma once
#include <QDate>
#include <QList>

#include "schema/document_type.h"

namespace orv {

class Context;
class WindowRegistry;
struct CopyOptions;

// The routines of the documents part that the commands hand their work to. The program's are
// `programDocumentRoutines`, which see its windows through the window registry; tests give a
// fake. Each routine says why when it makes nothing.
class DocumentRoutines {
public:
    virtual ~DocumentRoutines() = default;

    // A new unapproved document of the kind at the current department (unloading its editor
    // when loaded); its number, 0 when none was made. The kinds a clerk creates empty: purchase
    // and sales invoices, transfer notes, revaluation and correction acts, pay-in slips, client
    // and purchase orders and transfer queries; any other kind is a caller's fault and raises.
    virtual int createDocument(DocType type) = 0;
    // A production act (or its reverse) of that department, user and date over a bundle
    // document (0: none); its number, 0 when none was made.
    virtual int createProductionAct(int point, DocType type, int bundleDoc, int user, const QDate& date) = 0;
    // A copy of a document as a new unapproved one of `targetType` (-1 keeps the source's); its
    // number, 0 or less when none was made.
    virtual int createDocumentCopy(int sourceDoc, int targetType, const CopyOptions& options) = 0;
    // The correction acts selected in the journal united into a new one; its number, 0 when none
    // was made.
    virtual int uniteCorrectionActs() = 0;
    // The stock register's rows put on the document (a sales invoice or transfer note, or a
    // correction act); whether they were (it says why not itself).
    virtual bool addRegisterRows(DocType type, int& doc, const QList<int>& registerRows) = 0;

    // A new goods item in the current category (0), or a copy of that item; its number, 0 when
    // none was made.
    virtual int newGoodsItem(int tovar) = 0;
    // Opens the goods card of the item after its own right check and journal entry.
    virtual void openGoodsCard(int tovar) = 0;
};

} // namespace orv
