#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "journal/journal_filter.h"

namespace orv {

class Connection;
class Context;

// Whose documents the journal lists: one department, else one department group, else every
// department; always only those the user has a rights row for.
struct JournalScope {
    int point = 0;
    int group = 0;
    int user = 0;
};

// The journal's statement with its bound values: one row per document, its key first.
struct JournalQuery {
    QString sql;
    QVariantList params;

    // The number of documents the statement lists.
    QString countSql() const;
    // The documents in the order the list shows them: by the field, descending when asked, then
    // by document number the same way (so that documents of one value keep one order, which the
    // list's own sort keeps). None when the field is not a plain column name.
    std::optional<JournalQuery> ordered(const QString& field, bool descending) const;
    // How the first screen in the department order is read. By sorting the period: the period's
    // documents are read through the date index and sorted, a cost in proportion to the period.
    // By walking each department the list may show by document number through the department's
    // index, a screen of documents at most (where kinds are narrowed, each kind of it the list
    // shows, found by skipping from kind to kind, a screen each), and reading and sorting only
    // those: the period is never read whole, and no kind the list leaves out is passed over,
    // but the walk passes over the department's documents outside the period in its index
    // leaves, so a period far from the department's first numbers (a recent month, numbers
    // rising with time) costs a pass over the index entries before it.
    enum class DepartmentRead { SortedPeriod, Walked };
    // The most documents, in screens, a period may hold for its first screen in the department
    // order to be read by sorting the period: a few screens cost less to sort than a pass over
    // each department's earlier entries, and a wider period is walked, never read whole.
    static constexpr int kSortedPeriodScreens = 40;
    // The period's documents, counted through the date index no further than one past
    // kSortedPeriodScreens screens of `rows`: the one value of the statement's row.
    JournalQuery periodProbe(int rows) const;
    // The read a first screen of `rows` in the department order takes, by what periodProbe()
    // finds on `c`.
    DepartmentRead departmentRead(Connection& c, int rows) const;

    // The first `rows` of them: the list's first screen, read before the rest, the same rows in
    // the same order as the start of ordered(). By a column of the document the index of that
    // column gives them. By the department (my_point, the department's name, which no index
    // of the documents holds) they are read as `read` says.
    std::optional<JournalQuery> firstRows(const QString& field, bool descending, int rows, DepartmentRead read) const;
    // The same, the department order read as departmentRead() on `c` chooses (it asks `c` only
    // in that order).
    std::optional<JournalQuery> firstRows(Connection& c, const QString& field, bool descending, int rows) const;

    // What the statement is made of, for the statements made from it: the named query's text,
    // the conditions on a document's own columns with their values (its period, on the date of
    // approval alone, and the others: its kinds), and whose documents are listed.
    // Where the kinds are narrowed (a kind filter: at every department; kinds the user may not
    // view: at those departments), the first screen's walk goes kind by kind, so that it never
    // passes over a department's documents of kinds it does not list.
    struct Parts {
        QString listed;
        QString period;
        QVariantList periodParams;
        QStringList documentConditions;
        QVariantList documentParams;
        JournalScope scope;
        bool kindsNarrowed = false;        // a kind filter
        QList<int> kindsHiddenAt;          // departments where kinds are hidden from the user
    };
    Parts parts;
};

// The journal's statement over the named query NaklListQuery: documents dated within the
// filter's period (from the first day's midnight up to, not including, the midnight after the
// last day), of the admitted types (every type when no kind is raised), of the scope's
// department (or, without one, of its group; without either, of every department), whose
// department the user has rights at, and whose kind the user may view there. The rows come unordered: the list sorts them. None when
// either end of the period is unset. Raises when NaklListQuery is missing or unreadable.
std::optional<JournalQuery> buildJournalQuery(Context& ctx, const JournalFilter& filter, const JournalScope& scope);

// The payments bound to one document (its number bound to the one "?"): the named query
// UnionPaymentQuery narrowed to them. A failed read raises.
QString documentPaymentsQuery(Context& ctx);

} // namespace orv
