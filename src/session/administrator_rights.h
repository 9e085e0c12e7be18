#pragma once

namespace orv {

class Session;

// An administrator may do everything the program checks, and is given it where the checks read
// it, so that the user card shows it and the lists that keep to the user's departments list
// hers: every global right of the user's row (the lists, the reports, the settlements, the
// totals, debt write-offs, stock below zero, the exchange rates, the route waybills), a
// markdown limit of 100 %, the working-date window a new user gets, and at each own
// department a rights row with every right of every document type. Which restrictions she
// keeps (sale prices not below purchase prices) stays as it was.

// Gives the user all of it, at every own department there is now. Raises on failure.
void GiveAdministratorRights(Session& session, int userNumber);

// Gives every administrator (closed ones too) every right at the department, which has just
// been made. Raises on failure.
void GiveAdministratorsDepartment(Session& session, int pointNumber);

} // namespace orv
