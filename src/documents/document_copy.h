#pragma once
#include <QVariant>

#include "schema/schema_def.h"

namespace orv {

class Context;
class Workstation;

// What a source's counterparty is, by document type: a client or supplier (partner), another
// own department (transfer), or none of its own (internal).
enum class CounterpartClass { Partner, Transfer, Internal };
CounterpartClass counterpartClass(int typeCode);

// The options the "Create from Current Document" commands pass along.
struct CopyOptions {
    bool reverseDirection = false;   // a transfer's receiver issues the new document
    bool onlyExisting = false;       // lines whose batch holds nothing are left out
    int goodsType = kAllGoodsTypes;  // only lines of goods of this type (tovar_type)
    static constexpr int kAllGoodsTypes = 100;
};

// Derives a new, not approved document of type `newType` (a type below 0: the source's) from a
// source document of any type:
// the header's columns are copied by name and adapted to the new type (direction, departments,
// counterparty, rate, number, source_number), the lines are copied with their batches,
// quantities and prices adapted (a line whose batch cannot be found is left out, except for the
// types that may hold unbound lines). No property, journal entry or counterparty test; the user
// must hold the Edit right of the new type at the copy's department (else Msg::NoRightToEditType
// and 0, nothing written). Everything is written in one unit of work: a copy that fails midway
// leaves nothing. Answers the new document, or 0 after Msg::DocumentToDeleteNotFound (the
// message of a document that is gone) when the source is missing. A failure raises, naming
// "CreateDocumentCopy".
int CreateDocumentCopy(Context& ctx, int sourceNakl, int newType, const CopyOptions& options);

// A plain copy of a document, of the same type, at the current department (message 62 and 0
// without one; 0 without a message when the source is missing): every column of header and
// lines copied by name, not approved, unbound from route list and bundle, with a new number (or
// the source's, as the copies' numbering parameter says), a new document GUID whose parent
// (TopDocumentGuid) is the source's GUID, and the lines of
// shipments, transfers and acts bound anew to the department's fullest batch. A Null stays Null
// unless its column refuses Null (then TypeNZ). One unit of work; a failure raises, naming
// "MakeDocumentCopy".
int MakeDocumentCopy(Context& ctx, int sourceNakl);

// The value a copied column takes for a Null source value: 0 for numbers and flags, the
// workstation's date for dates, one blank for texts; any other type, and any value that is not
// Null, unchanged.
QVariant TypeNZ(Workstation& workstation, const QVariant& value, ColumnType type);

} // namespace orv
