#pragma once
#include <QDateTime>
#include <QString>

namespace orv {

class Context;

// What a user may do at a department, read from table user_rights of the main database on
// every call. A check that cannot be made raises (naming the check), so that whatever asked
// does not go on: a right is never assumed.

// The right of `action` ("View", "Edit", "Approve", "RollBack", "Delete"; letter case ignored)
// on documents of `type` at department `point`. A receipt half read with a second department
// is checked as its issue half (3 as 2, 15 as 9, 22 as 21), and the related types read the
// rights of their main type (6 as 4, 16 as 1, 23 as 0). Type 10 answers CliZadIsAccess.
// A department of 0 or less shows message 349 and answers false. Without the right at `point`
// a two-sided document (2, 3, 9, 15, 21, 22) with a second department is allowed by the
// receipt right (03, 15 or 22) at the second department.
bool GetRight(Context& ctx, int userNumber, int point, int type, const QString& action, int secondPoint = 0);

// The document type whose rights columns a document of `type` reads at its department alone
// (no second department): the related kinds read their main kind's (6 as 4, 16 as 1, 23 as 0),
// every other type its own. Type 10 has no columns: CliZadIsAccess answers for it.
int rightsTypeOf(int type);

// Whether the user may work at the department at all (has a rights row for it).
bool PointIsAccess(Context& ctx, int point, int userNumber);

// `point` when the user holds the right there, else the first own department (in the order of
// its number) where the user holds it, else 0.
int FirstAllowedPoint(Context& ctx, int userNumber, int point, int type, const QString& action);

// Whether a document date lies in the user's working-date window: from the business date minus
// DaysBackward days to the business date plus DaysForward days, both ends at midnight and
// included, compared with the full date and time. An invalid date is outside.
bool DateIsAccess(Context& ctx, const QDateTime& date, int userNumber);

} // namespace orv
