#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>

namespace orv {

class Context;
class Recordset;

// A card's save that meets a change another workstation made to its row since the card read
// it. The write is refused (nothing of it is stored); the card then shows what is stored and,
// beside it, what the user had typed, and its next save writes only what the user takes over.

// A field of the row the user had changed, with what the row holds now and what was typed.
struct TypingBeside {
    QString field;
    QVariant stored;
    QVariant typed;
};

// Whether the failure is a write-back that found its row changed, or gone, since it was read.
bool changedElsewhere(const std::exception& error);

// The changes of the row's current row not yet written: every field whose value differs from
// what the row held when it was read (that value in `stored`), but those named in `ignored`
// (what the card writes on every save by itself, a date of the last edit). Taken before the
// write, as a server may refuse it only at the transaction's end.
QList<TypingBeside> pendingTyping(const Recordset& row, const QStringList& ignored = {});

// After the refused write (its transaction rolled back): the row's changes are dropped and the
// row read again as stored; answers the typing that differs from what is stored now. A row
// deleted meanwhile raises.
QList<TypingBeside> rereadBeside(Recordset& row, const QList<TypingBeside>& typing);

// The current row's every field as it was read, whatever has been changed in it since.
QVariantList valuesAsRead(const Recordset& row);
// Whether the row as read again holds another value in some field than it held when it was
// first read (`read` as valuesAsRead gave it): the refusal was this row's, not another row's
// written in the same transaction.
bool storedSinceRead(const Recordset& row, const QVariantList& read);

// Tells the user what happened to the save of `what` (the client's or goods item's name) and
// asks whether to go on with the stored values, the typing beside them (OK), or to close the
// card without it (Cancel). True for going on.
bool goOnAfterChangedElsewhere(Context& ctx, const QString& what, const QList<TypingBeside>& typing);

} // namespace orv
