#pragma once
#include <QHash>
#include <QList>
#include <functional>

#include "platform/report/display_list.h"

namespace orv::report {

class ReportControl;
class ReportSection;
class SubReport;
class TextHeights;

// What a section (or a whole sub-report) draws, from its top left corner, and its height.
struct Band {
    double height = 0;
    QList<DisplayItem> items;
};

// Runs the report attached to a sub-report control within the width and gives what it drew.
using SubReportRenderer = std::function<Band(SubReport& control, double width)>;

// A section measured for one print, as its controls stand at its Format event: the height it
// takes (grown to its tallest growing control when it can grow, shrunk to its lowest visible
// control when it can shrink), and the sub-reports it holds, run once.
struct SectionLayout {
    double height = 0;
    QHash<const ReportControl*, Band> subReports;
};
// `heights` measures its texts (a run's, kept for all of its sections).
SectionLayout measureSection(const ReportSection& section, const SubReportRenderer& renderSubReport, TextHeights& heights);

// What the section draws at the layout's height with its controls as they stand now (an event
// after the measuring may have moved, sized or hidden them). Raises when a barcode cannot
// hold its code. `printWidth` is the width of a filled section background.
Band drawSection(const ReportSection& section, const SectionLayout& layout, double printWidth, TextHeights& heights);

// Moves items by the offset.
void translateItems(QList<DisplayItem>& items, const QPointF& offset);

} // namespace orv::report
