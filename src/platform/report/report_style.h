#pragma once
#include <QString>
#include <array>

#include "platform/report/report_run.h"

namespace orv::report {

class Report;
class ReportSection;

// A colour style record, values 1 to 8 at indexes 0 to 7: label fore, back and border colour
// and border line style, then the same four for text fields. A line style of 0 leaves the
// layout's border styles.
using StyleRecord = std::array<int, 8>;

// The three records a report viewer keeps from run to run: the colours of every section but
// Detail, of the Detail section's fields (and its odd rows), and of its even rows.
struct StyleRecords {
    StyleRecord header{};
    StyleRecord detail{};
    StyleRecord alternate{};
};

constexpr int kStyleCount = 21;

// The caption of a style in the style gallery: "Standard" for 0, "Light Fill - Accent 3" and
// so on; empty for a number out of 0..21.
QString reportStyleCaption(int style);

// Fills the records for a style from 1 to 21 (Light Fill 1-7, Light List 8-14, Light Grid
// 15-21, each plain then accents 1 to 6) and answers true. Any other number touches nothing
// and answers false: the report keeps its own colours, as with style 0.
bool fillStyleRecords(int style, StyleRecords& records);

// Colours the labels and text fields of every section from the records: the text fields of
// the section named "Detail" (in any letter case) from the detail record, the labels and
// fields of the other sections from the header record; other controls, and labels in Detail,
// keep their colours. Answers that Detail section, or null when the report has none.
ReportSection* MakeReportStyle(Report& report, const StyleRecord& header, const StyleRecord& detail);

// The per-row hook of a styled run: before each Detail row prints, its text fields get the
// back colour of the detail record on odd rows (from the first) and of the alternate record on
// even rows.
class StyleRowBanding : public ReportHandlers {
public:
    StyleRowBanding(ReportSection& detail, int oddBackColor, int evenBackColor);
    void sectionEvent(ReportRun& run, ReportSection& section, SectionEvent event) override;

private:
    ReportSection& m_detail;
    int m_odd;
    int m_even;
    int m_row = 0;
};

// A run's whole style step: for a style from 1 to 21 fills the records, colours the report and
// answers the banding hook to add to the run; for any other number (0, negative, above 21)
// does nothing and answers null.
std::unique_ptr<StyleRowBanding> applyReportStyle(Report& report, int style, StyleRecords& records);

} // namespace orv::report
