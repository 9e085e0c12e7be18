#pragma once

namespace orv {

class Context;

// The next free variant number of a report in the report list: one above the highest, 1 for a
// report without variants.
int NewVidRepNumber(Context& ctx, int reportNumber);

// Brings the report list in line with the layout files of the report folder (the workstation
// parameter ReportPath), for the interface language: a user variant whose file is gone from a
// folder that can be reached loses its row (an unreachable folder keeps every row); a layout
// file with UserData that is not listed yet for this language is added as a variant of the
// report its ReportName names, the report itself added when the list lacks it. A file that is
// not a layout, or has no UserData, is left out; one file's failure does not stop the others.
// Each step is logged on the start window while it shows.
void FindReportPlugIns(Context& ctx);

} // namespace orv
