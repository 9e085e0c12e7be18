// The context menus of grids and trees and the drop-downs they open, as tables.
#include "commands/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

// The lines of a production or reverse production act carry no tare.
constexpr int ProductionAct = 17;
constexpr int ReverseProductionAct = 20;
constexpr bool carriesTare(const BuildArgs& a) { return a.naklType != ProductionAct && a.naklType != ReverseProductionAct; }

constexpr MenuRow DocDrop[] = {
    popup(500, "New", Fill::NewDocuments),
    popup(140, "Quick Input", Fill::QuickInput),
    button(51, "Edit", Row::BeginsGroup),
    button(52, "Approve"),
    button(64, "Approve as Fiscal"),
    button(53, "RollBack"),
    button(54, "Delete"),
    button(65, "Set Check Point"),
    button(5162, "Remove Check Point"),
    button(302, "Copy", Row::BeginsGroup),
    button(5161, "Paste"),
    button(68, "Document to Report", Row::BeginsGroup),
    button(58, "Refresh"),
    popup(5233, "Flags", Fill::None, Row::BeginsGroup),
    item(105, "No Flag"),
    item(108, "Red Flag"),
    item(106, "Green Flag"),
    item(107, "Yellow Flag"),
    button(60, "Cash Bottom Line", Row::BeginsGroup),
    button(61, "Inventory Bottom Line"),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    button(5234, "Add Linked Tare"),
};

constexpr MenuRow ReeList[] = {
    button(100, "Card Move"),
    button(101, "Goods Item Card"),
    button(71, "Goods"),
    button(109, "Go to Item Category"),
    button(159, "Set Minimum Quantity"),
    button(5250, "Compare Supplier Prices", Row::BeginsGroup),
    button(5251, "Supplier Price History"),
    popup(501, "Document list", Fill::InventoryLists, Row::BeginsGroup),
    popup(140, "Quick Input", Fill::QuickInput, Row::BeginsGroup),
    popup(157, "Update Price List", Fill::PriceUpdate, Row::BeginsGroup),
    popup(500, "New", Fill::NewDocuments, Row::BeginsGroup),
    button(60, "Cash Bottom Line", Row::BeginsGroup),
    button(61, "Inventory Bottom Line"),
    popup(601, "Grid Columns Settings", Fill::GridColumns),
};

constexpr MenuRow ReeCategory[] = {
    button(14, "New Location"), button(11, "New Goods"), button(17, "New Item Category"),
    button(51, "Category Edit"), button(71, "Goods"),
};

constexpr MenuRow Category[] = {
    button(11, "New Goods"),        button(17, "New Item Category"), button(51, "Category Edit"),
    button(54, "Category Delete"), button(112, "Paste Price Rule"), button(114, "Set Picture"),
};

constexpr MenuRow TovarList[] = {
    button(11, "New Goods"),
    button(5200, "Create as Copy"),
    button(17, "New Item Category"),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
    button(54, "Delete Goods Item"),
    button(111, "Paste Price Rule"),
    button(115, "Paste UKTZED codes"),
    button(148, "Update All Weight Codes"),
    button(150, "Update All Own Bar Codes"),
    button(5163, "Print Bar Code"),
    popup(601, "Grid Columns Settings", Fill::GridColumns),
};

constexpr MenuRow NaklTovar[] = {
    button(145, "Add Linked Tare").when(carriesTare),
    button(158, "AutoFill GTN"),
    button(101, "Goods Item Card", Row::BeginsGroup),
    button(11, "New Goods"),
    button(71, "Goods"),
    button(100, "Card Move", Row::BeginsGroup),
    button(302, "Copy", Row::BeginsGroup),
    button(5161, "Paste"),
    button(12, "New Client", Row::BeginsGroup),
    button(72, "Clients"),
    button(118, "Client Card"),
    button(104, "Settlements"),
    button(74, "U.O.M.", Row::BeginsGroup),
    button(75, "Articles"),
    button(54, "Delete Records"),
    button(5174, "Expand Rows By Quantity"),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    popup(601, "Grid Columns Settings", Fill::GridColumns),
};

constexpr MenuRow Client[] = {
    button(12, "New Client"),   button(118, "Client Card"), button(110, "Paste Discount"),
    button(104, "Settlements"), button(54, "Delete Client"), popup(601, "Grid Columns Settings", Fill::GridColumns),
};

constexpr MenuRow OrdersRedirection[] = {
    button(101, "Goods Item Card"),
    button(11, "New Goods"),
    button(71, "Goods", Row::BeginsGroup),
    button(54, "Delete Records"),
    popup(5501, "Update Destination Points", Fill::DestinationPoints, Row::BeginsGroup),
    popup(601, "Grid Columns Settings", Fill::GridColumns, Row::BeginsGroup),
};

constexpr MenuRow ReceiptGrid[] = {button(51, "Edit"), popup(601, "Grid Columns Settings", Fill::GridColumns)};
constexpr MenuRow WizardFilter[] = {button(5161, "Paste"), popup(601, "Grid Columns Settings", Fill::GridColumns)};

constexpr MenuRow VidRep[] = {
    button(320, "Set Default"), button(321, "Add New Report Type"), button(322, "Change Report Name or Path"),
    button(323, "Delete Report Type"), button(324, "Create New Report"),
};

// The captions are the price columns' names, which the translation turns into the names the
// price levels are given.
constexpr MenuRow PriceUpdate[] = {
    button(153, "cena_rozn_sprav"), button(160, "cena_rozn2"), button(154, "cena_rozn3"),
    button(155, "cena_rozn4"),      button(156, "cena_rozn5"),
};

constexpr MenuRow QuickInput[] = {
    button(141, "Add Goods To Issue Note"),    button(142, "Add Goods To New Issue Note"),
    button(143, "Add Goods To Transfer Note"), button(144, "Add Goods To New Transfer Note"),
    button(151, "Add Goods To Correction"),    button(152, "Add Goods To New Correction"),
};

constexpr MenuRow ExportReport[] = {
    button(308, "Export to HTML"), button(309, "Export to Microsoft Word"),
    button(310, "Export to Microsoft Excel"), button(311, "Export to Text"),
};

// The two lists made from live data have a single row that the routine expands.
constexpr MenuRow Columns[] = {control(ControlKind::Button, 2000, "", Fill::GridColumns)};
constexpr MenuRow Points[] = {control(ControlKind::Button, 5505, "", Fill::DestinationPoints)};

constexpr unsigned Refresh = Builds::EndsWithRefresh;

} // namespace

const Builder CreateDocDrop{"CreateDocDrop", DocDrop};
const Builder CreateReeListContext{"CreateReeListContext", ReeList, Refresh};
const Builder CreateReeCategoryContext{"CreateReeCategoryContext", ReeCategory, Refresh};
const Builder CreateCategoryContext{"CreateCategoryContext", Category, Refresh};
const Builder CreateTovarListContext{"CreateTovarListContext", TovarList, Refresh};
const Builder CreateNaklTovarContext{"CreateNaklTovarContext", NaklTovar, Refresh};
const Builder CreateClientContext{"CreateClientContext", Client, Refresh};
const Builder CreateOrdersRedirectionContext{"CreateOrdersRedirectionContext", OrdersRedirection, Refresh};
const Builder CreateReceiptGridContext{"CreateReceiptGridContext", ReceiptGrid, Refresh};
const Builder CreateReportWizardFilterContext{"CreateReportWizardFilterContext", WizardFilter, Refresh};
const Builder CreateVidRepContext{"CreateVidRepContext", VidRep, Refresh};
const Builder CreatePriceUpdateContext{"CreatePriceUpdateContext", PriceUpdate, Refresh};
const Builder CreateQuickInputDrop{"CreateQuickInputDrop", QuickInput, Refresh};
const Builder CreateExportReportDrop{"CreateExportReportDrop", ExportReport};
const Builder GridColumnsDrop{"GridColumnsDrop", Columns, Refresh};
const Builder DestinationPointsDrop{"DestinationPointsDrop", Points, Refresh};

} // namespace orv::MenuCompiler
