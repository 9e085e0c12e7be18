#pragma once
#include <QString>
#include <QVariant>

namespace orv {

class Context;

// The UserData text of a report layout: the data under which a user's layout is listed and how
// it runs, as pairs "Key=value Key;" (the repeated key closes the value, so a value may hold
// ";" and "=") or, read only, "Key=value;". Keys are found in any letter case and any order;
// other pairs are kept as they are.
enum class UserDataKey {
    ReportName = 0,
    ReportVidName = 1,
    SQLString = 2,
    SortBy = 3,
    SelectedPrinter = 4,
    PointSelect = 5,
    CliGroupSelect = 6,
    ClientSelect = 7,
    KatSelect = 8,
    TovarSelect = 9,
    ArticlSelect = 10,
    AgentSelect = 11,
    StartDateSelect = 12,
    EndDateSelect = 13,
    IncapsulatedWhere = 14,
};

// The key's name as the text writes it ("Sort By" with its blank).
QString userDataKeyName(UserDataKey key);

// The value of a key: the number 0 when the text is empty; no value (an invalid QVariant) when
// the key is missing or its value empty; text for keys 0 to 4 and a Boolean for keys 5 to 14
// ("true", "-1" and any number but 0 are true). The values "true", "false" and "-1" read as
// "1", "0" and "1" for every key. A Boolean key holding neither a number nor a Boolean word is
// refused (type mismatch). The text is normalised in place to end with ";".
QVariant readReportUserData(QString& userData, UserDataKey key);
// The same, a refusal reported under "GetReportUserData" and answered with no value.
QVariant GetReportUserData(Context& ctx, QString& userData, UserDataKey key);

// Writes the key: 0 and false as "false", 1, -1 and true as "true", anything else as its
// trimmed text. A missing key is appended in the closed form; a pair that is there gets the new
// value in the closed form, unless the new value differs from the stored one only in letter
// case, which leaves the text as it was. Answers the text, which is also `userData` now.
QString SetOriginalSQL(QString& userData, UserDataKey key, const QVariant& value);

// The SQL of a query designer's saved state (between "<SQL>" and "</SQL>", with "&lt;", "&gt;"
// and "&amp;" turned back); any other text, plain SQL included, comes back as it is.
QString GetSQLfromLayoutSQL(const QString& text);

} // namespace orv
