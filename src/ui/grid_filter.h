#pragma once
#include <QList>
#include <QString>

namespace orv {

// What a filter-bar text of a column means: a text column matches the text anywhere (or as
// typed when it holds a "*"), a whole-number column the number the text begins with, a flag
// column the true or false word (or a number); other columns add nothing.
enum class GridFilterKind { None, Text, Integer, Flag };

struct FilterBarText {
    QString field;   // the column's data field; a column without one adds nothing
    GridFilterKind kind = GridFilterKind::None;
    QString text;    // as typed in the filter bar
};

// The words a flag column's filter text is matched against (letter case ignored).
struct FlagWords {
    QString trueWord = QStringLiteral("Yes");
    QString falseWord = QStringLiteral("No");
};

// The recordset filter of a filter bar: one condition per column with a text, each in
// parentheses, joined by " AND "; "" when no column has a text. Typed text only ever becomes a
// quoted value: an apostrophe matches itself.
QString filterOfTexts(const QList<FilterBarText>& columns, const FlagWords& words = {});

// A text as a single-quoted value of a recordset criterion.
QString quotedCriterionValue(const QString& text);

} // namespace orv
