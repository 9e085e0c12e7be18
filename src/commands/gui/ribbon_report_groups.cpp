// The report viewer's groups and context menu, as tables.
#include "commands/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

constexpr MenuRow Print[] = {
    control(ControlKind::ButtonPopup, 89, "Printer Select", Fill::Printers),
    button(63, "Quick Print"),
    button(57, "Print"),
};

constexpr MenuRow Zoom[] = {
    split(303, "One Page", Row::BeginsGroup),
    item(304, "Two Pages"),
    item(305, "Multi Pages"),
    control(ControlKind::ComboBox, 306, "Zoom", Fill::ZoomBox),
    button(206, "Table of Content in Reports"),
};

constexpr MenuRow Tools[] = {
    button(319, "Designer"),
    button(302, "Copy", Row::BeginsGroup),
    button(301, "Find", Row::BeginsGroup),
    control(ControlKind::ButtonPopup, 307, "Report Export", Fill::ExportReport, Row::BeginsGroup),
};

constexpr MenuRow Jump[] = {
    button(317, "First Page", Row::BeginsGroup),
    button(315, "Previous Page"),
    control(ControlKind::Custom, 595, "Page Number", Fill::PageNumberBox, Row::Untranslated),
    button(316, "Next Page"),
    button(318, "Last Page"),
};

constexpr MenuRow Styles[] = {
    control(ControlKind::Gallery, 5065, "Styles", Fill::StyleGallery, Row::Untranslated),
};

constexpr MenuRow Context[] = {
    button(63, "Print"),
    button(319, "Designer"),
    button(302, "Copy", Row::BeginsGroup),
    button(301, "Find", Row::BeginsGroup),
    button(303, "One Page", Row::BeginsGroup),
    button(304, "Two Pages"),
    button(305, "Multi Pages"),
    control(ControlKind::ComboBox, 306, "Zoom", Fill::ZoomBox),
    control(ControlKind::ButtonPopup, 307, "Report Export", Fill::ExportReport, Row::BeginsGroup),
    button(317, "First Page", Row::BeginsGroup),
    button(315, "Previous Page"),
    button(316, "Next Page"),
    button(318, "Last Page"),
};

} // namespace

const Builder CreateReportPrintGroup{"CreateReportPrintGroup", Print};
const Builder CreateReportZoomGroup{"CreateReportZoomGroup", Zoom};
const Builder CreateReportToolsGroup{"CreateReportToolsGroup", Tools};
const Builder CreateReportJumpGroup{"CreateReportJumpGroup", Jump};
const Builder CreateReportStyleGallery{"CreateReportStyleGallery", Styles};
const Builder CreateReportContext{"CreateReportContext", Context, Builds::EndsWithRefresh};

} // namespace orv::MenuCompiler
