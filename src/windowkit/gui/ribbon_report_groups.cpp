// The report viewer's groups and context menu, as tables.
#include "windowkit/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

// The Printer Select menu is filled from the PrinterList in the build arguments; without one it
// stays empty.
constexpr MenuRow Print[] = {
    control(ControlKind::ButtonPopup, Cmd::PrinterSelect, "Printer Select", Fill::Printers),
    button(Cmd::QuickPrint, "Quick Print"),
    button(Cmd::Print, "Print"),
};

// Two Pages and Multi Pages open from the One Page split button. The zoom box ends that menu and
// stands in the group itself.
constexpr MenuRow Zoom[] = {
    split(Cmd::OnePage, "One Page", Row::BeginsGroup),
    item(Cmd::TwoPages, "Two Pages"),
    item(Cmd::MultiPages, "Multi Pages"),
    control(ControlKind::ComboBox, Cmd::Zoom, "Zoom", Fill::ZoomBox),
    button(Cmd::TableOfContentInReports, "Table of Content in Reports"),
};

constexpr MenuRow Tools[] = {
    button(Cmd::Designer, "Designer"),
    button(Cmd::Copy, "Copy", Row::BeginsGroup),
    button(Cmd::Find, "Find", Row::BeginsGroup),
    control(ControlKind::ButtonPopup, Cmd::ReportExport, "Report Export", Fill::ExportReport, Row::BeginsGroup),
};

// The page number control hosts the widget given in the build arguments, so its caption is left
// untranslated.
constexpr MenuRow Jump[] = {
    button(Cmd::FirstPage, "First Page", Row::BeginsGroup),
    button(Cmd::PreviousPage, "Previous Page"),
    control(ControlKind::Custom, Cmd::PageNumber, "Page Number", Fill::PageNumberBox, Row::Untranslated),
    button(Cmd::NextPage, "Next Page"),
    button(Cmd::LastPage, "Last Page"),
};

// The row id must stay Cmd::Styles: the gallery items are prepared under that id and fetched by
// the id of the control.
constexpr MenuRow Styles[] = {
    control(ControlKind::Gallery, Cmd::Styles, "Styles", Fill::StyleGallery, Row::Untranslated),
};

// "Print" here runs Cmd::QuickPrint, not Cmd::Print. One Page is a plain button in this menu, so
// Two Pages and Multi Pages stand beside it instead of under it.
constexpr MenuRow Context[] = {
    button(Cmd::QuickPrint, "Print"),
    button(Cmd::Designer, "Designer"),
    button(Cmd::Copy, "Copy", Row::BeginsGroup),
    button(Cmd::Find, "Find", Row::BeginsGroup),
    button(Cmd::OnePage, "One Page", Row::BeginsGroup),
    button(Cmd::TwoPages, "Two Pages"),
    button(Cmd::MultiPages, "Multi Pages"),
    control(ControlKind::ComboBox, Cmd::Zoom, "Zoom", Fill::ZoomBox),
    control(ControlKind::ButtonPopup, Cmd::ReportExport, "Report Export", Fill::ExportReport, Row::BeginsGroup),
    button(Cmd::FirstPage, "First Page", Row::BeginsGroup),
    button(Cmd::PreviousPage, "Previous Page"),
    button(Cmd::NextPage, "Next Page"),
    button(Cmd::LastPage, "Last Page"),
};

} // namespace

const Builder CreateReportPrintGroup{"CreateReportPrintGroup", Print};
const Builder CreateReportZoomGroup{"CreateReportZoomGroup", Zoom};
const Builder CreateReportToolsGroup{"CreateReportToolsGroup", Tools};
const Builder CreateReportJumpGroup{"CreateReportJumpGroup", Jump};
const Builder CreateReportStyleGallery{"CreateReportStyleGallery", Styles};
// With Builds::EndsWithRefresh the host updates the controls of the bar once the rows are in; a
// build that throws skips this.
const Builder CreateReportContext{"CreateReportContext", Context, Builds::EndsWithRefresh};

} // namespace orv::MenuCompiler
