#pragma once
#include <QString>

#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"

namespace orv::forms {

// Where a control stands in its section, in twips.
struct Box {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The look of a text control: Arial 10 pt, plain and left-aligned unless given.
struct Look {
    double size = 10;
    bool bold = false;
    int alignment = report::AlignLeft;
};

inline Look sized(double size, bool bold = false, int alignment = report::AlignLeft) { return {size, bold, alignment}; }

report::Label& addLabel(report::ReportSection& section, const QString& name, const QString& caption, const Box& box,
                        const Look& look = {});
// A text box bound to a field of the run (none for one that code fills), with its output format.
report::Field& addField(report::ReportSection& section, const QString& name, const QString& dataField, const Box& box,
                        const Look& look = {}, const QString& format = QString());
report::Line& addLine(report::ReportSection& section, const QString& name, double x1, double y1, double x2, double y2);

// A caption wraps between its words (and at a soft hyphen in one); one whose longest word is wider than its box (a heading
// over a narrow column, a translated "Quantity") would be cut at the box's edges, and one whose
// lines are more than its box holds would lose its last line. Such a caption takes a smaller
// size, half a point at a time, just enough to show whole, down to `smallest` points.
void fitCaption(report::Label& label, double smallest = 6);

// The page-number footer most forms share: "Page" N "of" M, all 8 pt, and an empty caption for
// continued pages; `lefts` and `widths` place lblPage, txtPage, lblOf, txtPages and lblContinued.
void addPageNumberFooter(report::ReportSection& footer, const double (&lefts)[5], const double (&widths)[5]);

} // namespace orv::forms
