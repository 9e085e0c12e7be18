// The groups of the main ribbon and the menus they open, as tables.
#include "commands/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

constexpr bool fromCurrent(const BuildArgs& a) { return a.fromCurrentDocument; }
constexpr bool newOnly(const BuildArgs& a) { return !a.fromCurrentDocument; }

constexpr MenuRow General[] = {
    button(103, "Inventory Reestr")
        .tip("Inventory Reestr", TipField::CommandBars)
        .describe("Inventory roster displays basic information about the structure of your company, goods rests and prices."),
    button(30, "Full Document List").tip("Full Document List").describe("Show Full Document List with any type documents."),
};

constexpr MenuRow Nakl[] = {
    button(31, "Purchase Invoices (PI)").tip("Purchase Invoices List").describe("Show Only Purchase Invoices List"),
    button(32, "Transfer List").tip("Goods Transfer Note List").describe("Show Only Goods Transfer Note List"),
    button(33, "Sales Invoices (SI)").tip("Sales Invoices List").describe("Show Only Sales Invoices List"),
    button(34, "Acts").tip("Correction and Revaluation List").describe("Show Only Correction and Revaluation List"),
};

constexpr MenuRow Kassa[] = {
    button(35, "Cash Documents").tip("Cash Documents List").describe("Show Only Cash Documents List"),
    button(36, "Settlements").tip("Settlements List").describe("Show Customer List for Settlements Card View"),
};

constexpr MenuRow Other[] = {
    button(39, "Order List"),
    button(37, "SI Route List"),
    button(38, "Production List", Row::BeginsGroup),
    button(100, "Card Move", Row::BeginsGroup),
    button(300, "Report Wizard", Row::BeginsGroup),
};

constexpr MenuRow NewNakl[] = {
    button(1, "New Purchase Invoice").tip("New Purchase Invoice", TipField::CommandBars).describe("Create the new Purchase Invoice"),
    button(2, "New Goods Transfer Note"),
    button(3, "New Sales Invoice"),
    popup(5050, "Acts"),
    item(4, "New Revaluation"),
    item(5, "New Correction"),
    popup(5051, "Cash Documents"),
    item(7, "New Pay-In Slip"),
    item(8, "New Cash Transfer Slip"),
    item(9, "New Payment Order"),
    item(18, "New Write-Off"),
    button(22, "New Production Act"),
    button(84, "New Reverse Production Act"),
    popup(25, "New Order"),
    item(23, "New Client Order"),
    item(24, "New Purchase Order"),
    item(26, "New Transfer Query"),
};

constexpr MenuRow NewSprav[] = {
    button(11, "New Goods Item"), button(12, "New Client"),      button(14, "New Location"),      button(15, "New UOM"),
    button(16, "New Article"),    button(17, "New Item Category"), button(19, "New Route"), button(20, "New SI Route"),
};

constexpr MenuRow DocQuick[] = {
    popup(500, "Creating", Fill::NewDocuments),
    button(58, "Refresh"),
};

constexpr MenuRow NewAnyDocument[] = {
    button(1, "New Purchase Invoice", Row::Offset),
    button(2, "New Goods Transfer Note", Row::Offset),
    button(3, "New Sales Invoice", Row::Offset),
    button(4, "New Revaluation", Row::Offset | Row::BeginsGroup),
    button(5, "New Correction", Row::Offset),
    button(7, "New Pay-In Slip", Row::Offset | Row::BeginsGroup),
    button(8, "New Cash Transfer Slip", Row::Offset),
    button(9, "New Payment Order", Row::Offset),
    button(18, "New Write-Off", Row::Offset),
    button(22, "New Production Act", Row::Offset | Row::BeginsGroup),
    button(84, "New Reverse Production Act").when(newOnly),
    button(23, "New Client Order", Row::Offset | Row::BeginsGroup),
    button(24, "New Purchase Order", Row::Offset),
    button(26, "New Transfer Query", Row::Offset),
    button(197, "New Transfer Query (Products Only)").when(fromCurrent),
    button(11, "New Goods Item", Row::BeginsGroup).when(newOnly),
    button(12, "New Client").when(newOnly),
    button(14, "New Location").when(newOnly),
    button(15, "New UOM").when(newOnly),
    button(16, "New Article").when(newOnly),
    button(17, "New Item Category").when(newOnly),
    button(19, "New Route").when(newOnly),
    button(20, "New SI Route").when(newOnly),
    button(198, "Only Exist", Row::BeginsGroup).when(fromCurrent),
    button(199, "Reverse Direction of Document").when(fromCurrent),
    button(340, "Unite Correction Acts", Row::BeginsGroup).when(fromCurrent),
};

constexpr MenuRow InventoryLists[] = {
    button(103, "Inventory Reestr"),
    button(30, "Full Document List", Row::BeginsGroup),
    button(31, "Purchase Invoices (PI)"),
    button(32, "Transfer List"),
    button(33, "Sales Invoices (SI)"),
    button(38, "Production List", Row::BeginsGroup),
    button(39, "Order List", Row::BeginsGroup),
    button(34, "Act List", Row::BeginsGroup),
    button(35, "Cash List", Row::BeginsGroup),
    button(37, "SI Route List", Row::BeginsGroup),
    button(36, "Settlements"),
};

constexpr MenuRow BottomLine[] = {
    button(60, "Cash Bottom Line"), button(61, "Inventory Bottom Line"), button(5147, "Financial Result"),
};
constexpr MenuRow CliList[] = {button(70, "Client Group"), button(72, "Clients")};
constexpr MenuRow PointList[] = {button(82, "Point Group"), button(73, "Locations")};
constexpr MenuRow GoodList[] = {
    button(74, "U.O.M."), button(71, "Goods"), button(83, "Excel Import Wizard"), button(119, "Search by Barcode"),
};
constexpr MenuRow OtherList[] = {button(75, "Articles"), button(78, "Cars"), button(79, "Routes")};
constexpr MenuRow Settings[] = {button(81, "Users"), button(76, "Settings")};

constexpr MenuRow DocApprove[] = {
    button(51, "Edit", Row::BeginsGroup),
    split(52, "Approve"),
    item(52, "Approve"),
    item(64, "Approve as Fiscal"),
    button(53, "RollBack"),
    button(54, "Delete"),
    button(65, "Set Check Point"),
    button(5162, "Remove Check Point"),
    button(68, "Document to Report"),
};

constexpr MenuRow DocVzr[] = {
    button(51, "Edit", Row::BeginsGroup),
    split(52, "Approve"),
    item(52, "Approve"),
    item(64, "Approve as Fiscal"),
    button(53, "RollBack"),
    button(54, "Delete"),
    button(5140, "Create New SI from Reserve"),
    button(68, "Document to Report"),
};

// "Cut" has no command: it shows disabled instead of a click that does nothing.
constexpr MenuRow ClipBoard[] = {
    button(5161, "Paste"), button(5167, "Cut", Row::NoCommand), button(302, "Copy"),
};

constexpr MenuRow DocFlag[] = {
    button(108, "Red Flag", Row::BeginsGroup),
    button(106, "Green Flag"),
    button(107, "Yellow Flag", Row::BeginsGroup),
    button(105, "No Flag"),
};

constexpr MenuRow Doc[] = {button(235, "Grid Preview")};

constexpr MenuRow Accounts[] = {
    button(902, "Accounts On Firm"), button(903, "Accounts Plan"), button(904, "TransSchema List"),
};
constexpr MenuRow ExtFeatures[] = {button(5169, "SQL Server")};

} // namespace

const Builder CreateGeneralGroup{"CreateGeneralGroup", General};
const Builder CreateNaklGroup{"CreateNaklGroup", Nakl, 0, "Inventory Document List", "Show Inventory Document List"};
const Builder CreateKassaGroup{"CreateKassaGroup", Kassa};
const Builder CreateOtherGroup{"CreateOtherGroup", Other};
const Builder CreateNewNaklGroup{"CreateNewNaklGroup", NewNakl};
const Builder CreateNewSpravGroup{"CreateNewSpravGroup", NewSprav};
const Builder CreateDocQuickGroup{"CreateDocQuickGroup", DocQuick};
const Builder CreateNewAnyDocumentDrop{"CreateNewAnyDocumentDrop", NewAnyDocument};
const Builder CreateInventoryDrop{"CreateInventoryDrop", InventoryLists};
const Builder CreateDocBottomLineGroup{"CreateDocBottomLineGroup", BottomLine};
const Builder CreateCliListGroup{"CreateCliListGroup", CliList};
const Builder CreatePointListGroup{"CreatePointListGroup", PointList};
const Builder CreateGoodListGroup{"CreateGoodListGroup", GoodList};
const Builder CreateOtherListGroup{"CreateOtherListGroup", OtherList};
const Builder CreateSettingsGroup{"CreateSettingsGroup", Settings};
const Builder CreateDocApproveGroup{"CreateDocApproveGroup", DocApprove};
const Builder CreateDocVzrGroup{"CreateDocVzrGroup", DocVzr};
const Builder CreateClipBoardGroup{"CreateClipBoardGroup", ClipBoard};
const Builder CreateDocFlagGroup{"CreateDocFlagGroup", DocFlag, Builds::GroupedLayout};
const Builder CreateDocGroup{"CreateDocGroup", Doc};
const Builder CreateAccountsGroup{"CreateAccountsGroup", Accounts};
const Builder CreateExtFeaturesGroup{"CreateExtFeaturesGroup", ExtFeatures};

} // namespace orv::MenuCompiler
