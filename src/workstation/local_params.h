#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "db/recordset.h"

namespace orv {

class Workstation;

// The workstation parameters: table local_par of settings4.db, one name and one text value
// per row. The whole table is read once into a client-side cursor that lives for the run, so
// reads never touch the file again; writes go through that cursor to the file. Each name's row
// is found through an index taken as the rows are read: the parameters are asked for by name
// hundreds of times as windows open and close (a grid keeps several per column), and the table
// grows with every grid a workstation has shown.
class LocalParams {
public:
    explicit LocalParams(Workstation& workstation) : m_workstation(workstation) {}

    // The stored value typed by its content (Boolean, whole number, fractional number or
    // text), or the caller's default when no row has that name (names are matched without
    // regard to letter case). Raises when the settings database cannot be read.
    QVariant GetLocalParam(const QString& name, const QVariant& defaultValue);
    // The stored text as it is, untyped; none when no row has that name.
    std::optional<QString> GetLocalParamText(const QString& name);
    // Stores the value's text. Raises when it cannot (a Null value among them).
    void SetLocalParam(const QString& name, const QVariant& value);
    // Lets go of the rows read, so that the next read reads the file again: what a transaction
    // that was rolled back leaves in them is not what the file holds.
    void forget();

private:
    void ensureCursor();
    bool findRow(const QString& name);

    Workstation& m_workstation;
    RecordsetPtr m_cursor;
    // The row of each name, by its case-folded form; the first row where a name repeats.
    QHash<QString, Recordset::Bookmark> m_rowOf;
};

// Typing of a stored parameter text: "true"/"false" in any case are Booleans; a text with two
// or more points stays text; a whole number (after rounding to a billionth) is an integer; any
// other number a double; everything else text.
QVariant typedParameterValue(const QString& text, const QLocale& locale);

// The workstation parameter shortcuts most code uses.
QVariant GetLocalParam(Workstation& workstation, const QString& name, const QVariant& defaultValue);
void SetLocalParam(Workstation& workstation, const QString& name, const QVariant& value);

// Whether a document window closes after its approval or roll-back (setting::CloseAfterApproval).
// Read here and nowhere else.
bool closeAfterApproval(Workstation& workstation);

// A key of the legacy settings.ini in the data folder (read once at start-up to migrate old
// installations): the default when the file, section or key is missing; at most 299
// characters; blanks trimmed. Raises when the file cannot be read.
QString LoadIni(const Workstation& workstation, const QString& section, const QString& key, const QString& defaultValue);

} // namespace orv
