/*
 * Finds what a user's unsaved edit and a newly stored row disagree on after a refused write. The
 * typing is collected by pendingTyping before the write, because rereadBeside cancels the edit and
 * reads the row again. All comparisons go through sameValue, so a null replaced by an empty text
 * is not a difference.
 */
#include "ui/changed_elsewhere.h"

#include "db/error.h"
#include "db/recordset.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

namespace orv {

namespace {

// Null and an empty text are one value to a user.
bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool emptyA = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool emptyB = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (emptyA || emptyB)
        return emptyA == emptyB;
    // One text side makes it a comparison of texts, so the number 5 equals "5". A null and a 0
    // were already told apart above.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

} // namespace

bool changedElsewhere(const std::exception& error)
{
    const auto* e = dynamic_cast<const Error*>(&error);
    // A conflict reported over a lost link does not count, nor does an exception of another type,
    // for which the cast gives null.
    return e && !e->lostLink() && e->number() == ErrorNumber::RowConflict;
}

QList<TypingBeside> pendingTyping(const Recordset& row, const QStringList& ignored)
{
    QList<TypingBeside> out;
    if (!row.isOpen() || row.editMode() == EditMode::None)
        return out;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const QString field = row.fieldName(i);
        if (ignored.contains(field, Qt::CaseInsensitive))
            continue;
        const QVariant typed = row.value(i);
        const QVariant read = row.originalValue(i);
        if (!sameValue(typed, read))
            out.append({field, read, typed});
    }
    return out;
}

QList<TypingBeside> rereadBeside(Recordset& row, const QList<TypingBeside>& typing)
{
    // The edit is dropped before resync, so the values read below are the stored ones and not the
    // typing.
    if (row.editMode() != EditMode::None)
        row.cancelUpdate();
    row.resync();
    QList<TypingBeside> out;
    for (const TypingBeside& t : typing) {
        const int i = row.fieldIndex(t.field);
        if (i < 0)
            continue;
        const QVariant stored = row.value(i);
        // Typing that matches what the other workstation stored drops out: if both wrote "Oak",
        // nothing is left to take over.
        if (!sameValue(stored, t.typed))
            out.append({t.field, stored, t.typed});
    }
    return out;
}

QVariantList valuesAsRead(const Recordset& row)
{
    QVariantList out;
    for (int i = 0; i < row.fieldCount(); ++i)
        out << row.originalValue(i);
    return out;
}

bool storedSinceRead(const Recordset& row, const QVariantList& read)
{
    // Fields are matched by position, so the list must come from the same field order; a shorter
    // list limits the comparison to its own length.
    for (int i = 0; i < row.fieldCount() && i < read.size(); ++i)
        if (!sameValue(row.value(i), read.at(i)))
            return true;
    return false;
}

bool goOnAfterChangedElsewhere(Context& ctx, const QString& what, const QList<TypingBeside>& typing)
{
    return ShowMessage(ctx, Msg::ChangedElsewhereShowStored, {what, typing.size()}, vbOKCancel | vbExclamation) == vbOK;
}

} // namespace orv
