// The groups of the main ribbon and the menus they open, as tables.
#include "windowkit/gui/ribbon_builders.h"

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

// Conditions for .when(): Run::rows() calls them with the arguments of the build and leaves the
// row out on false. The two are opposites, so a row that carries one of them shows in just one
// form of a menu, and a row without a condition shows in both.
constexpr bool fromCurrent(const BuildArgs& a) { return a.fromCurrentDocument; }
constexpr bool newOnly(const BuildArgs& a) { return !a.fromCurrentDocument; }

// TipField::CommandBars makes Run::add() look up the tooltip title under the field name
// "CommandBars"; other rows use "ToolTip". The description goes through the host's toolTip() in
// either case.
constexpr MenuRow General[] = {
    button(Cmd::InventoryReestr, "Inventory Reestr")
        .tip("Inventory Reestr", TipField::CommandBars)
        .describe("Inventory roster displays basic information about the structure of your company, goods rests and prices."),
    button(Cmd::FullDocumentList, "Full Document List").tip("Full Document List").describe("Show Full Document List with any type documents."),
};

// Caption, tip and description are the words handed to the host for translation, so rewording one
// here also changes what is looked up. The tip need not repeat the caption: "Transfer List" has
// the tip "Goods Transfer Note List".
constexpr MenuRow Nakl[] = {
    button(Cmd::PurchaseInvoices, "Purchase Invoices (PI)").tip("Purchase Invoices List").describe("Show Only Purchase Invoices List"),
    button(Cmd::TransferList, "Transfer List").tip("Goods Transfer Note List").describe("Show Only Goods Transfer Note List"),
    button(Cmd::SalesInvoices, "Sales Invoices (SI)").tip("Sales Invoices List").describe("Show Only Sales Invoices List"),
    button(Cmd::ActList, "Acts").tip("Correction and Revaluation List").describe("Show Only Correction and Revaluation List"),
};

constexpr MenuRow Kassa[] = {
    button(Cmd::CashList, "Cash Documents").tip("Cash Documents List").describe("Show Only Cash Documents List"),
    button(Cmd::Settlements, "Settlements").tip("Settlements List").describe("Show Customer List for Settlements Card View"),
};

// Rows without .tip() and .describe() get no tooltip title or description of their own.
// Row::BeginsGroup starts a section at its row, so this table makes four: Order List with SI Route
// List, then Production List, Card Move and Report Wizard alone.
constexpr MenuRow Other[] = {
    button(Cmd::OrderList, "Order List"),
    button(Cmd::SiRouteList, "SI Route List"),
    button(Cmd::ProductionList, "Production List", Row::BeginsGroup),
    button(Cmd::CardMove, "Card Move", Row::BeginsGroup),
    button(Cmd::ReportWizard, "Report Wizard", Row::BeginsGroup),
};

// An item row goes into the menu of the nearest pop-up above it, and the next button or pop-up
// ends that menu. Order therefore decides the nesting: New Write-Off is the last entry of Cash
// Documents because New Production Act follows as a button. No row has Row::Offset, so the ids
// stay the same even in a build made from the current document.
constexpr MenuRow NewNakl[] = {
    button(Cmd::NewPurchaseInvoice, "New Purchase Invoice").tip("New Purchase Invoice", TipField::CommandBars).describe("Create the new Purchase Invoice"),
    button(Cmd::NewGoodsTransferNote, "New Goods Transfer Note"),
    button(Cmd::NewSalesInvoice, "New Sales Invoice"),
    popup(Cmd::Acts, "Acts"),
    item(Cmd::NewRevaluation, "New Revaluation"),
    item(Cmd::NewCorrection, "New Correction"),
    popup(Cmd::CashDocuments, "Cash Documents"),
    item(Cmd::NewPayInSlip, "New Pay-In Slip"),
    item(Cmd::NewCashTransferSlip, "New Cash Transfer Slip"),
    item(Cmd::NewPaymentOrder, "New Payment Order"),
    item(Cmd::NewWriteOff, "New Write-Off"),
    button(Cmd::NewProductionAct, "New Production Act"),
    button(Cmd::NewReverseProductionAct, "New Reverse Production Act"),
    popup(Cmd::NewOrder, "New Order"),
    item(Cmd::NewClientOrder, "New Client Order"),
    item(Cmd::NewPurchaseOrder, "New Purchase Order"),
    item(Cmd::NewTransferQuery, "New Transfer Query"),
};

// The same eight commands, in the same order, stand in NewAnyDocument under newOnly; a command
// added here does not appear there by itself.
constexpr MenuRow NewSprav[] = {
    button(Cmd::NewGoodsItem, "New Goods Item"), button(Cmd::NewClient, "New Client"),      button(Cmd::NewLocation, "New Location"),      button(Cmd::NewUom, "New UOM"),
    button(Cmd::NewArticle, "New Article"),    button(Cmd::NewItemCategory, "New Item Category"), button(Cmd::NewRoute, "New Route"), button(Cmd::NewSiRoute, "New SI Route"),
};

// Fill::NewDocuments sets fromCurrentDocument to false for the nested menu, so this pop-up gets
// the form for plain new documents, whatever the arguments of the outer build say.
constexpr MenuRow DocQuick[] = {
    popup(Cmd::CreateFromCurrentDocument, "Creating", Fill::NewDocuments),
    button(Cmd::Refresh, "Refresh"),
};

// One table serves two menus. Thirteen rows carry Row::Offset and show in both, with 170 added to
// their ids when the document is made from the current one. The rows with a condition belong to
// one form only and need no second id: nine are newOnly, four are fromCurrent. The plain menu thus
// has 22 entries and the other 17. A section start goes away with its row, so a row that opens a
// section for both forms must not carry a condition.
constexpr MenuRow NewAnyDocument[] = {
    button(Cmd::NewPurchaseInvoice, "New Purchase Invoice", Row::Offset),
    button(Cmd::NewGoodsTransferNote, "New Goods Transfer Note", Row::Offset),
    button(Cmd::NewSalesInvoice, "New Sales Invoice", Row::Offset),
    button(Cmd::NewRevaluation, "New Revaluation", Row::Offset | Row::BeginsGroup),
    button(Cmd::NewCorrection, "New Correction", Row::Offset),
    button(Cmd::NewPayInSlip, "New Pay-In Slip", Row::Offset | Row::BeginsGroup),
    button(Cmd::NewCashTransferSlip, "New Cash Transfer Slip", Row::Offset),
    button(Cmd::NewPaymentOrder, "New Payment Order", Row::Offset),
    button(Cmd::NewWriteOff, "New Write-Off", Row::Offset),
    button(Cmd::NewProductionAct, "New Production Act", Row::Offset | Row::BeginsGroup),
    button(Cmd::NewReverseProductionAct, "New Reverse Production Act").when(newOnly),
    button(Cmd::NewClientOrder, "New Client Order", Row::Offset | Row::BeginsGroup),
    button(Cmd::NewPurchaseOrder, "New Purchase Order", Row::Offset),
    button(Cmd::NewTransferQuery, "New Transfer Query", Row::Offset),
    button(Cmd::NewTransferQueryProductsOnly, "New Transfer Query (Products Only)").when(fromCurrent),
    button(Cmd::NewGoodsItem, "New Goods Item", Row::BeginsGroup).when(newOnly),
    button(Cmd::NewClient, "New Client").when(newOnly),
    button(Cmd::NewLocation, "New Location").when(newOnly),
    button(Cmd::NewUom, "New UOM").when(newOnly),
    button(Cmd::NewArticle, "New Article").when(newOnly),
    button(Cmd::NewItemCategory, "New Item Category").when(newOnly),
    button(Cmd::NewRoute, "New Route").when(newOnly),
    button(Cmd::NewSiRoute, "New SI Route").when(newOnly),
    button(Cmd::OnlyExist, "Only Exist", Row::BeginsGroup).when(fromCurrent),
    button(Cmd::ReverseDirectionOfDocument, "Reverse Direction of Document").when(fromCurrent),
    button(Cmd::UniteCorrectionActs, "Unite Correction Acts", Row::BeginsGroup).when(fromCurrent),
};

// The list commands of the ribbon groups again, as the menu behind Fill::InventoryLists. A caption
// belongs to its row and not to the command: Cmd::ActList reads "Acts" in Nakl and "Act List"
// here, Cmd::CashList "Cash Documents" in Kassa and "Cash List" here.
constexpr MenuRow InventoryLists[] = {
    button(Cmd::InventoryReestr, "Inventory Reestr"),
    button(Cmd::FullDocumentList, "Full Document List", Row::BeginsGroup),
    button(Cmd::PurchaseInvoices, "Purchase Invoices (PI)"),
    button(Cmd::TransferList, "Transfer List"),
    button(Cmd::SalesInvoices, "Sales Invoices (SI)"),
    button(Cmd::ProductionList, "Production List", Row::BeginsGroup),
    button(Cmd::OrderList, "Order List", Row::BeginsGroup),
    button(Cmd::ActList, "Act List", Row::BeginsGroup),
    button(Cmd::CashList, "Cash List", Row::BeginsGroup),
    button(Cmd::SiRouteList, "SI Route List", Row::BeginsGroup),
    button(Cmd::Settlements, "Settlements"),
};

constexpr MenuRow BottomLine[] = {
    button(Cmd::CashBottomLine, "Cash Bottom Line"), button(Cmd::InventoryBottomLine, "Inventory Bottom Line"), button(Cmd::FinancialResult, "Financial Result"),
};
constexpr MenuRow CliList[] = {button(Cmd::ClientGroup, "Client Group"), button(Cmd::Clients, "Clients")};
constexpr MenuRow PointList[] = {button(Cmd::PointGroup, "Point Group"), button(Cmd::Locations, "Locations")};
constexpr MenuRow GoodList[] = {
    button(Cmd::Uom, "U.O.M."), button(Cmd::Goods, "Goods"), button(Cmd::ExcelImportWizard, "Excel Import Wizard"), button(Cmd::SearchByBarcode, "Search by Barcode"),
};
constexpr MenuRow OtherList[] = {button(Cmd::Articles, "Articles"), button(Cmd::Cars, "Cars"), button(Cmd::Routes, "Routes")};
constexpr MenuRow Settings[] = {button(Cmd::Users, "Users"), button(Cmd::Settings, "Settings")};

// Approve stands twice on purpose of the layout: the split button and the first entry of its menu
// carry the same id, so both run the same command. Since build() appends to its target,
// Row::BeginsGroup on the first row sets the table off from controls that are already there.
constexpr MenuRow DocApprove[] = {
    button(Cmd::Edit, "Edit", Row::BeginsGroup),
    split(Cmd::Approve, "Approve"),
    item(Cmd::Approve, "Approve"),
    item(Cmd::ApproveAsFiscal, "Approve as Fiscal"),
    button(Cmd::RollBack, "RollBack"),
    button(Cmd::Delete, "Delete"),
    button(Cmd::SetCheckPoint, "Set Check Point"),
    button(Cmd::RemoveCheckPoint, "Remove Check Point"),
    button(Cmd::DocumentToReport, "Document to Report"),
};

// Differs from DocApprove in one place: Create New SI from Reserve takes the place of the two
// check point commands. A change to the shared rows has to be made in both tables.
constexpr MenuRow DocVzr[] = {
    button(Cmd::Edit, "Edit", Row::BeginsGroup),
    split(Cmd::Approve, "Approve"),
    item(Cmd::Approve, "Approve"),
    item(Cmd::ApproveAsFiscal, "Approve as Fiscal"),
    button(Cmd::RollBack, "RollBack"),
    button(Cmd::Delete, "Delete"),
    button(Cmd::CreateNewSiFromReserve, "Create New SI from Reserve"),
    button(Cmd::DocumentToReport, "Document to Report"),
};

// "Cut" has no command: it shows disabled instead of a click that does nothing.
constexpr MenuRow ClipBoard[] = {
    button(Cmd::Paste, "Paste"), button(Cmd::Cut, "Cut", Row::NoCommand), button(Cmd::Copy, "Copy"),
};

// Two sections of two: red with green, then yellow with the command that has no flag.
constexpr MenuRow DocFlag[] = {
    button(Cmd::RedFlag, "Red Flag", Row::BeginsGroup),
    button(Cmd::GreenFlag, "Green Flag"),
    button(Cmd::YellowFlag, "Yellow Flag", Row::BeginsGroup),
    button(Cmd::NoFlag, "No Flag"),
};

constexpr MenuRow Doc[] = {button(Cmd::GridPreview, "Grid Preview")};

constexpr MenuRow Accounts[] = {
    button(Cmd::AccountsOnFirm, "Accounts On Firm"), button(Cmd::AccountsPlan, "Accounts Plan"), button(Cmd::TransSchemaList, "TransSchema List"),
};
constexpr MenuRow ExtFeatures[] = {button(Cmd::SqlServer, "SQL Server")};

} // namespace

// The quoted name is what build() passes to reportError when the builder fails, so it should match
// the variable. A const at namespace scope is local to its file unless declared extern first; the
// include at the top is what lets ribbon_rows.cpp link to the builders it nests.
const Builder CreateGeneralGroup{"CreateGeneralGroup", General};
// The 0 means no options and is written out because the two texts come after it. They switch on
// the group's option button with this title and description, provided the target is a ribbon
// group.
const Builder CreateNaklGroup{"CreateNaklGroup", Nakl, 0, "Inventory Document List", "Show Inventory Document List"};
const Builder CreateKassaGroup{"CreateKassaGroup", Kassa};
const Builder CreateOtherGroup{"CreateOtherGroup", Other};
const Builder CreateNewNaklGroup{"CreateNewNaklGroup", NewNakl};
const Builder CreateNewSpravGroup{"CreateNewSpravGroup", NewSprav};
const Builder CreateDocQuickGroup{"CreateDocQuickGroup", DocQuick};
// Run::fill() builds this one inside another menu, for Fill::NewDocuments and
// Fill::NewDocumentsFromCurrent.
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
// Builds::GroupedLayout turns on controls grouping before the first row is added; on a target that
// is not a ribbon group it has no effect.
const Builder CreateDocFlagGroup{"CreateDocFlagGroup", DocFlag, Builds::GroupedLayout};
const Builder CreateDocGroup{"CreateDocGroup", Doc};
const Builder CreateAccountsGroup{"CreateAccountsGroup", Accounts};
const Builder CreateExtFeaturesGroup{"CreateExtFeaturesGroup", ExtFeatures};

} // namespace orv::MenuCompiler
