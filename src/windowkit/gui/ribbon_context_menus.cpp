// The context menus of grids and trees and the drop-downs they open, as tables.
#include "windowkit/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

// The lines of a production or reverse production act carry no tare.
constexpr int ProductionAct = 17;
constexpr int ReverseProductionAct = 20;
// Types 17 and 20 give false, another type such as 18 gives true. The tare button of NaklTovar
// depends on it, so the caller has to fill in naklType before building that menu.
constexpr bool carriesTare(const BuildArgs& a) { return a.naklType != ProductionAct && a.naklType != ReverseProductionAct; }

// The identifier CreateFromCurrentDocument stands here twice, with two captions and two fills, so
// a search by identifier alone meets both pop-ups. The Flags pop-up has no fill; its four choices
// are the item rows right behind it, so keep those five rows together.
constexpr MenuRow DocDrop[] = {
    popup(Cmd::CreateFromCurrentDocument, "New", Fill::NewDocuments),
    popup(Cmd::QuickInput, "Quick Input", Fill::QuickInput),
    button(Cmd::Edit, "Edit", Row::BeginsGroup),
    button(Cmd::Approve, "Approve"),
    button(Cmd::ApproveAsFiscal, "Approve as Fiscal"),
    button(Cmd::RollBack, "RollBack"),
    button(Cmd::Delete, "Delete"),
    button(Cmd::SetCheckPoint, "Set Check Point"),
    button(Cmd::RemoveCheckPoint, "Remove Check Point"),
    button(Cmd::Copy, "Copy", Row::BeginsGroup),
    button(Cmd::Paste, "Paste"),
    button(Cmd::DocumentToReport, "Document to Report", Row::BeginsGroup),
    button(Cmd::Refresh, "Refresh"),
    popup(Cmd::Flags, "Flags", Fill::None, Row::BeginsGroup),
    item(Cmd::NoFlag, "No Flag"),
    item(Cmd::RedFlag, "Red Flag"),
    item(Cmd::GreenFlag, "Green Flag"),
    item(Cmd::YellowFlag, "Yellow Flag"),
    button(Cmd::CashBottomLine, "Cash Bottom Line", Row::BeginsGroup),
    button(Cmd::InventoryBottomLine, "Inventory Bottom Line"),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    button(Cmd::AddLinkedTareFromList, "Add Linked Tare"),
};

// Ends with its own Grid Columns Settings row, as do the other tables that have one:
// popupBuiltMenu asked for `gridColumns` as well would add that sub-menu a second time. The row's
// fill needs the grid in BuildArgs.
constexpr MenuRow ReeList[] = {
    button(Cmd::CardMove, "Card Move"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::Goods, "Goods"),
    button(Cmd::GoToItemCategory, "Go to Item Category"),
    button(Cmd::SetMinimumQuantity, "Set Minimum Quantity"),
    popup(Cmd::DocumentList, "Document list", Fill::InventoryLists, Row::BeginsGroup),
    popup(Cmd::QuickInput, "Quick Input", Fill::QuickInput, Row::BeginsGroup),
    popup(Cmd::UpdatePriceList, "Update Price List", Fill::PriceUpdate, Row::BeginsGroup),
    popup(Cmd::CreateFromCurrentDocument, "New", Fill::NewDocuments, Row::BeginsGroup),
    button(Cmd::CashBottomLine, "Cash Bottom Line", Row::BeginsGroup),
    button(Cmd::InventoryBottomLine, "Inventory Bottom Line"),
    popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns),
};

// Has no column row, so popupBuiltMenu can add one through `gridColumns`.
constexpr MenuRow ReeCategory[] = {
    button(Cmd::NewLocation, "New Location"), button(Cmd::NewGoodsItem, "New Goods"), button(Cmd::NewItemCategory, "New Item Category"),
    button(Cmd::Edit, "Category Edit"), button(Cmd::Goods, "Goods"),
};

// Paste Price Rule sends PastePriceRuleToCategory here, while TovarList has PastePriceRule under
// the same caption: the two are different commands and must not be swapped when rows are copied
// between the tables.
constexpr MenuRow Category[] = {
    button(Cmd::NewGoodsItem, "New Goods"),        button(Cmd::NewItemCategory, "New Item Category"), button(Cmd::Edit, "Category Edit"),
    button(Cmd::Delete, "Category Delete"), button(Cmd::PastePriceRuleToCategory, "Paste Price Rule"), button(Cmd::SetPicture, "Set Picture"),
};

// Delete carries the same identifier in the menus of categories, goods, document lines and
// clients; only the caption differs, so the identifier alone does not tell which kind of record is
// meant.
constexpr MenuRow TovarList[] = {
    button(Cmd::NewGoodsItem, "New Goods"),
    button(Cmd::CreateAsCopy, "Create as Copy"),
    button(Cmd::NewItemCategory, "New Item Category"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
    button(Cmd::Delete, "Delete Goods Item"),
    button(Cmd::PastePriceRule, "Paste Price Rule"),
    button(Cmd::PasteUktzedCodes, "Paste UKTZED codes"),
    button(Cmd::UpdateAllWeightCodes, "Update All Weight Codes"),
    button(Cmd::UpdateAllOwnBarCodes, "Update All Own Bar Codes"),
    button(Cmd::PrintBarCode, "Print Bar Code"),
    popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns),
};

// For naklType 17 or 20 the first row is left out and AutoFill GTN opens the menu. AddLinkedTare
// here and AddLinkedTareFromList in DocDrop share a caption but are different commands. The group
// breaks belong to the rows that carry BeginsGroup, so moving such a row moves the break with it.
constexpr MenuRow NaklTovar[] = {
    button(Cmd::AddLinkedTare, "Add Linked Tare").when(carriesTare),
    button(Cmd::AutoFillGtn, "AutoFill GTN"),
    button(Cmd::GoodsItemCard, "Goods Item Card", Row::BeginsGroup),
    button(Cmd::NewGoodsItem, "New Goods"),
    button(Cmd::Goods, "Goods"),
    button(Cmd::CardMove, "Card Move", Row::BeginsGroup),
    button(Cmd::Copy, "Copy", Row::BeginsGroup),
    button(Cmd::Paste, "Paste"),
    button(Cmd::NewClient, "New Client", Row::BeginsGroup),
    button(Cmd::Clients, "Clients"),
    button(Cmd::ClientCard, "Client Card"),
    button(Cmd::ClientSettlements, "Settlements"),
    button(Cmd::Uom, "U.O.M.", Row::BeginsGroup),
    button(Cmd::Articles, "Articles"),
    button(Cmd::Delete, "Delete Records"),
    button(Cmd::ExpandRowsByQuantity, "Expand Rows By Quantity"),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns),
};

constexpr MenuRow Client[] = {
    button(Cmd::NewClient, "New Client"),   button(Cmd::ClientCard, "Client Card"), button(Cmd::PasteDiscount, "Paste Discount"),
    button(Cmd::ClientSettlements, "Settlements"), button(Cmd::Delete, "Delete Client"), popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns),
};

// Two rows need live data from the caller: the destination points come from BuildArgs::points and
// the columns from BuildArgs::grid, so both have to be set before this menu is built.
constexpr MenuRow OrdersRedirection[] = {
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::NewGoodsItem, "New Goods"),
    button(Cmd::Goods, "Goods", Row::BeginsGroup),
    button(Cmd::Delete, "Delete Records"),
    popup(Cmd::UpdateDestinationPoints, "Update Destination Points", Fill::DestinationPoints, Row::BeginsGroup),
    popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns, Row::BeginsGroup),
};

constexpr MenuRow ReceiptGrid[] = {button(Cmd::Edit, "Edit"), popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns)};
constexpr MenuRow WizardFilter[] = {button(Cmd::Paste, "Paste"), popup(Cmd::GridColumnsSettings, "Grid Columns Settings", Fill::GridColumns)};

// Nothing here depends on BuildArgs: no row has a condition or a fill.
constexpr MenuRow VidRep[] = {
    button(Cmd::SetDefault, "Set Default"), button(Cmd::AddNewReportType, "Add New Report Type"), button(Cmd::ChangeReportNameOrPath, "Change Report Name or Path"),
    button(Cmd::DeleteReportType, "Delete Report Type"), button(Cmd::CreateNewReport, "Create New Report"),
};

// The captions are the price columns' names, which the translation turns into the names the
// price levels are given.
constexpr MenuRow PriceUpdate[] = {
    button(Cmd::PriceFromReference, "cena_rozn_sprav"), button(Cmd::PriceLevel2, "cena_rozn2"), button(Cmd::PriceLevel3, "cena_rozn3"),
    button(Cmd::PriceLevel4, "cena_rozn4"),      button(Cmd::PriceLevel5, "cena_rozn5"),
};

// Three pairs, for issue note, transfer note and correction: the first of a pair adds goods to a
// note, the second to a new one, each under an identifier of its own.
constexpr MenuRow QuickInput[] = {
    button(Cmd::AddGoodsToIssueNote, "Add Goods To Issue Note"),    button(Cmd::AddGoodsToNewIssueNote, "Add Goods To New Issue Note"),
    button(Cmd::AddGoodsToTransferNote, "Add Goods To Transfer Note"), button(Cmd::AddGoodsToNewTransferNote, "Add Goods To New Transfer Note"),
    button(Cmd::AddGoodsToCorrection, "Add Goods To Correction"),    button(Cmd::AddGoodsToNewCorrection, "Add Goods To New Correction"),
};

constexpr MenuRow ExportReport[] = {
    button(Cmd::ExportToHtml, "Export to HTML"), button(Cmd::ExportToWord, "Export to Microsoft Word"),
    button(Cmd::ExportToExcel, "Export to Microsoft Excel"), button(Cmd::ExportToText, "Export to Text"),
};

// The two lists made from live data have a single row that the routine expands.
constexpr MenuRow Columns[] = {control(ControlKind::Button, Cmd::FirstGridColumn, "", Fill::GridColumns)};
// The length of the list is known only from BuildArgs::points when the menu is built, so a
// constant table cannot hold its buttons one by one; this row gives the identifier to start from.
constexpr MenuRow Points[] = {control(ControlKind::Button, Cmd::FirstDestinationPoint, "", Fill::DestinationPoints)};

// A flag for the builders below, not the Refresh command, which is Cmd::Refresh in DocDrop.
constexpr unsigned Refresh = Builds::EndsWithRefresh;

} // namespace

// The header's extern declarations give these constants external linkage; without that include a
// const at namespace scope would be local to this file and its users elsewhere would not link. The
// tables have static storage, so a builder can refer to them for the whole run.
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
// Like CreateDocDrop, made without the Refresh flag; the other builders here pass it.
const Builder CreateExportReportDrop{"CreateExportReportDrop", ExportReport};
// popupBuiltMenu builds this directly into the sub-menu it adds, with the arguments of the
// surrounding menu, so the grid has to be set there too.
const Builder GridColumnsDrop{"GridColumnsDrop", Columns, Refresh};
const Builder DestinationPointsDrop{"DestinationPointsDrop", Points, Refresh};

} // namespace orv::MenuCompiler
