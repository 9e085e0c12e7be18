#pragma once
#include <QString>
#include <optional>

#include "db/recordset.h"

namespace orv {

class Session;

// What the firm-structure and category trees look up in the main database. Names are matched as
// the database compares text (letter case ignored) and always bound. A failed read raises.

// The department (post 0) of that name; 0 for none.
int departmentNumberNamed(Session& session, const QString& name);
// The department group (post 0) of that name; 0 for none.
int departmentGroupNumberNamed(Session& session, const QString& name);
// The category's number when the category exists; 0 when it does not.
int existingCategory(Session& session, int katNumber);
// Every category (kat_number, kat_name, top_kat), grouped under its parent, by name.
RecordsetPtr categoryTreeRows(Session& session);

// The category of a batch's goods item and the batch's department.
struct BatchPlace {
    int category = 0;
    int department = 0;
};
// None for a batch number no batch has.
std::optional<BatchPlace> batchPlace(Session& session, int reestrNumber);

} // namespace orv
