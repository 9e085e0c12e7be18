#pragma once

namespace orv {
class Context;
}

namespace orv::report {

class Report;

// Paper choices of the report wizard: 0 "A4", 1 "A5", 2 "80mm Ribbon"; any other is none.
// The factor every size of a layout is divided by for the paper: 1, 1.5, 190/72, else 1.
double paperScaleFactor(int paperIndex);

// Readies a printed form for the interface language and the paper, in this order: the
// watermark (the picture of the workstation parameter WaterMarkPath when WaterMarkOn is true,
// centred and stretched); the report's caption translated; the margins divided by the paper's
// factor (72 twips each on the 80 mm ribbon) and the print width too; then every section grows
// with its content and its height is divided, and every control: a label's caption translated
// (when `translateCaptions`), its box divided, its font given the language's character set and
// its size divided with a floor of 6 points; with `useReportSettings` the text fields of the
// section named "Detail" lose their borders when CellBorders is false, and every control's
// borders take the colour CellBorderColor. A step that fails is skipped; a watermark file that
// cannot be read is logged in the error report (status bar and report.txt, no box) and the
// report goes on without it. Always answers true.
bool TranslateReport(Context& ctx, Report& report, int paperIndex, bool useReportSettings, bool translateCaptions = true);

} // namespace orv::report
