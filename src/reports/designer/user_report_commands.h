#pragma once
#include <QString>
#include <optional>

#include "reports/report_variants.h"

namespace orv {

class Context;

// What the user report commands ask the user; an answer of none is a cancel.
class UserReportAsks {
public:
    virtual ~UserReportAsks() = default;
    // The layout file to add.
    virtual std::optional<QString> chooseFile() = 0;
    // A variant name, the proposed text given.
    virtual std::optional<QString> askName(const QString& proposed) = 0;
};

// Whether the report has a variant of that name (blanks around it and letter case not counted)
// in any language,
// leaving out the variant with the call number `except`.
bool variantNameTaken(Context& ctx, int report, const QString& name, int except = 0);

// Adds a layout file as a user variant of the report in the interface language: a file that is
// not there gives message 345; a name the report has in any language message 316, and OK asks
// again. The variant gets the number after the highest of the report in every language and does
// not become the default. Answers the new variant number; none when nothing was added.
std::optional<int> AddUserReport(Context& ctx, int report, UserReportAsks& asks);

// Renames the variant in the report list, where every later fill reads it (a name the report
// has already gives message 316, and OK asks again). True when the name was written.
bool ChangeUserReportName(Context& ctx, const ReportVariant& variant, UserReportAsks& asks);

// Deletes a user variant from the report list after the user's yes; a built-in one gives
// message 317 and stays. The layout file stays where it is. True when the row was deleted.
bool DeleteUserReport(Context& ctx, const ReportVariant& variant);

} // namespace orv
