#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace orv {

class Context;
class Session;

// The templates of complex transactions: a heading (complex_trans: name, author, comment) and
// its lines (complex_trans_list), each pairing two chart accounts with a percentage of a sum and
// a comment. They are kept, not applied. Changing them takes the right to the income and
// expense articles, as the chart of accounts does (message 5061). A failure raises, naming the
// procedure.

// Stores a template's heading with the logged-in user as its author: a new one (number 0 or
// less) is added, and refused with message 346 when its name is empty; a stored one takes the
// name and comment. Answers the template's number, 0 when refused.
int storeComplexTransHeading(Context& ctx, int number, const QString& name, const QString& comment);

// The templates as their list shows them, in number order.
QString complexTransListQuery();
// The lines of one template (its number bound to the one "?"), in the order they were typed;
// their write-back table is complex_trans_list, keyed by complex_trans_list_number.
QString complexTransLinesQuery();

// A template's heading as its card shows it; none when no template has the number.
struct ComplexTransHeading {
    QString name;
    QString comment;
};
std::optional<ComplexTransHeading> readComplexTransHeading(Session& session, int number);

// Deletes those lines of the template, together; a line of another template is left alone.
void deleteComplexTransLines(Context& ctx, int number, const QList<int>& lines);

// Asks message 348 naming the template, then deletes its lines and its heading together.
// True when deleted.
bool deleteComplexTrans(Context& ctx, int number);

} // namespace orv
