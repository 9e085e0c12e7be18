#pragma once
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <optional>

#include "db/statement.h"

namespace orv {
class Connection;
}

namespace orv::report {

// The text operations that adapt stored report SQL before it runs. They work on the text as
// it is stored (nothing is parsed); what the user types into the report filter never becomes
// SQL text: it comes back as values for the statement's "?" marks.

// Replaces every "@start_date@" and then every "@end_date@" (letter case ignored) by the date
// as a literal that both engines compare correctly.
QString InsertDateInQuery(const QString& sql, const QDateTime& start, const QDateTime& end);

// With the currency flag -1, the money columns followed by a comma, "]", ")", a blank or ";"
// are replaced by their second-currency twins; any other flag leaves the text unchanged.
QString ChangeCurrencySql(const QString& sql, int currencyFlag);
// The same for the price-list columns cena_rozn_sprav and cena_rozn2 to cena_rozn5.
QString ChangePriceCurrencySql(const QString& sql, int currencyFlag);
// The same for sum_vzr, wherever it stands.
QString ChangeVzrCurrencySql(const QString& sql, int currencyFlag);

// Each place a keyword stands as a whole word in the code of a statement, never inside a
// name, a bracketed or quoted name or a literal: where it starts and ends, and how many
// parentheses are open there.
struct KeywordPlace {
    int start, end, depth;
};
QList<KeywordPlace> keywordPlaces(const QString& sql, const QString& keyword);
// Where the keyword WHERE ends, for each whole word WHERE in the code of the statement but at
// its very first character (the places Insertfilterstring joins its condition at).
QList<int> whereEnds(const QString& sql);

// Read hints are a need of a server this program does not use: the text comes back as it was.
QString& AddNoLockHints(QString& sql);

// Which filter kinds (0 to 6) a filter text covers; no value means all kinds.
using FilterKinds = std::optional<QSet<int>>;
// The kinds a stored kind condition names: empty for all kinds, an OR of "field_name=N" or an
// AND of "field_name<>N" (blanks and parentheses free). Any other text is refused
// (ReportFilterKindsRefused): the condition is taken as data and never runs as SQL.
FilterKinds filterKindsFromCondition(const QString& condition);

// The working report filter (table current_filter on the filter connection) as one condition:
// per kind, include rows as an OR list of "(column like ?)", exclude rows as an AND list of
// "(not (column like ?))", the groups joined by " and "; framed as a blank, the prefix, "(",
// the groups, ")", the suffix and a blank. Empty when no row of the kinds has a value.
SqlStatement GetWhereInstruction(Connection& filter, const QString& prefix, const QString& suffix, const FilterKinds& kinds = std::nullopt);

// Inserts the filter condition, joined by "and", right after the keyword WHERE: after the last
// one when lastWhereOnly is set, else after every one. Only a whole word WHERE in the SQL's own
// code counts, never inside a name, a quoted name or a literal, nor at the very first
// character. The SQL must hold no "?" marks of its own; the values come back once per
// insertion, in text order. Empty SQL or an empty filter leave the text unchanged.
SqlStatement Insertfilterstring(Connection& filter, const QString& sql, bool lastWhereOnly, const FilterKinds& kinds = std::nullopt);

} // namespace orv::report
