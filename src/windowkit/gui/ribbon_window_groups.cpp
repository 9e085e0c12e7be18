// The groups of the document editors' and cards' context tabs, as tables.
#include "windowkit/gui/ribbon_builders.h"

#include "platform/ribbon/ribbon_tab.h"

#include <stdexcept>

namespace orv::MenuCompiler {

using ribbon::ControlKind;

namespace {

// Document types the groups tell apart.
constexpr int PurchaseInvoice = 1;
constexpr int GoodsTransfer = 2;
constexpr int Revaluation = 4;
constexpr int Correction = 5;
constexpr int ReturnReport = 16;
constexpr int ProductionAct = 17;
constexpr int ClientOrder = 18;
constexpr int PurchaseOrder = 19;
constexpr int TransferQuery = 21;

// Rows hold a plain function pointer, so each condition reads nothing but the BuildArgs passed to
// it. Types 1 and 16 pass here; for any other type the import wizard row is left out.
constexpr bool importable(const BuildArgs& a) { return a.naklType == PurchaseInvoice || a.naklType == ReturnReport; }
constexpr bool clientOrder(const BuildArgs& a) { return a.naklType == ClientOrder; }
constexpr bool forecast(const BuildArgs& a) { return a.naklType == PurchaseOrder || a.naklType == TransferQuery; }
// Defined by exclusion: types 18, 19 and 21 fail and every other number passes, including the
// default 0. A document type added later gets "Approve as Fiscal" unless it is also excluded here.
constexpr bool fiscal(const BuildArgs& a) { return !clientOrder(a) && !forecast(a); }
// Narrower than forecast on one side and wider on the other: type 19 passes both, type 18 passes
// only this one, type 21 only forecast.
constexpr bool zeroLines(const BuildArgs& a) { return a.naklType == ClientOrder || a.naklType == PurchaseOrder; }
constexpr bool transfer(const BuildArgs& a) { return a.naklType == GoodsTransfer; }
constexpr bool notTransfer(const BuildArgs& a) { return a.naklType != GoodsTransfer; }
constexpr bool production(const BuildArgs& a) { return a.naklType == ProductionAct; }
// Shares the test of zeroLines, so a change to the types there also moves the payment, settlements
// and discount card rows of the order tools.
constexpr bool paidOrder(const BuildArgs& a) { return zeroLines(a); }

// The act editor's block reads the act's own type; without an open header row that read
// fails, which ends the group after its first button.
bool actEditor(const BuildArgs& a) { return a.caller == CallerWindow::ActEditor; }
// Reads the type of the act editor's own header row, not naklType. Throws when actType is empty,
// so it is meant to be asked only once the caller is known to be the act editor.
bool correctionAct(const BuildArgs& a)
{
    if (!a.actType)
        throw std::runtime_error("the act window has no open document");
    return *a.actType == Correction;
}
bool waybillEditor(const BuildArgs& a)
{
    return a.caller == CallerWindow::OutgoingEditor || a.caller == CallerWindow::IncomingEditor;
}
// The order of the two tests matters: && stops at a caller that is not the act editor, so
// correctionAct cannot throw for the other windows. The pair is one function because a row holds a
// single condition, and a second when() would replace the first instead of adding to it.
bool actAndCorrection(const BuildArgs& a) { return actEditor(a) && correctionAct(a); }
// Joins the calling window with naklType: an outgoing editor on type 2 passes, the same editor on
// type 1 does not.
bool waybillAndTransfer(const BuildArgs& a) { return waybillEditor(a) && transfer(a); }

// The last row is written with control() because button() has no fill parameter, and the fill is
// what takes the starting enabled state from cardCopyEnabled.
constexpr MenuRow CardSave[] = {
    button(Cmd::SaveAndClose, "Save and Close"),
    button(Cmd::CardDelete, "Delete"),
    button(Cmd::Save, "Save"),
    button(Cmd::SaveAndNew, "Save And New"),
    control(ControlKind::Button, Cmd::SaveAndCopy, "Save and Copy", Fill::CardCopyState),
};

constexpr MenuRow PrihodNew[] = {button(Cmd::NewGoodsItem, "New Goods Item"), button(Cmd::NewClient, "New Client"), button(Cmd::NewArticle, "New Article")};
constexpr MenuRow RashodNew[] = {button(Cmd::NewClient, "New Client"), button(Cmd::NewArticle, "New Article")};

// The common rows stand between the conditional ones, so the table order is the order on screen
// for every type. Type 19, for example, gives Good Select, Approve, Forecasting Calculation,
// RollBack, Delete and Delete Zero Quantity; type 1 gives the import wizard, Good Select, Approve,
// Approve as Fiscal, RollBack and Delete.
constexpr MenuRow Approve[] = {
    button(Cmd::DocumentImportWizard, "Excel Import Wizard").when(importable),
    button(Cmd::GoodSelect, "Good Select")
        .tip("Goods Item Selector", TipField::CommandBars)
        .describe("Make Goods Item Selection for adding to document"),
    button(Cmd::Approve, "Approve"),
    button(Cmd::SetToReserve, "Set to Reserve").when(clientOrder),
    button(Cmd::ReserveRollBack, "Reserve RollBack").when(clientOrder),
    button(Cmd::ForecastingCalculation, "Forecasting Calculation").when(forecast),
    button(Cmd::ApproveAsFiscal, "Approve as Fiscal").when(fiscal),
    button(Cmd::RollBack, "RollBack"),
    button(Cmd::Delete, "Delete")
        .tip("Delete Command", TipField::CommandBars)
        .describe("Delete Goods Record from Document. Select any Goods Records by click on Record Selector Area then execute Delete command."),
    button(Cmd::DeleteZeroQuantity, "Delete Zero Quantity").when(zeroLines),
};

// An item() row has depth 1 and belongs to the nearest depth 0 row above it. The three items
// therefore have to follow the split button directly; "Goods Item Card" is back at depth 0 and
// ends that sub-bar. Moving a button in between would move the items under it.
constexpr MenuRow PrihodAddTools[] = {
    button(Cmd::Payment, "Payment"),
    button(Cmd::ClientSettlements, "Settlements"),
    split(Cmd::DocumentToReport, "Document to Report"),
    item(Cmd::PriceShieldFromPi, "Price Shield from PI"),
    item(Cmd::BarcodesFromDocument, "Barcodes from Document"),
    item(Cmd::IssueReport, "Issue Report from Purchase Invoice"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
};

// Two rows depend on the type in opposite ways: type 2 loses "Settlements" and gains the "Issue
// Report" item, while any other type has the button and lacks the item.
constexpr MenuRow RashodAddTools[] = {
    button(Cmd::Payment, "Payment"),
    button(Cmd::ClientSettlements, "Settlements").when(notTransfer),
    split(Cmd::DocumentToReport, "Document to Report"),
    item(Cmd::Invoice, "Invoice"),
    item(Cmd::FiscalInvoice, "Fiscal Invoice"),
    item(Cmd::PriceShieldFromPi, "Price Shield from PI"),
    item(Cmd::BarcodesFromDocument, "Barcodes from Document"),
    item(Cmd::ShopSlip, "Shop Slip"),
    item(Cmd::IssueReport, "Issue Report from Goods Transfer Note").when(transfer),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
    button(Cmd::DiscountCard, "Discount Card"),
};

constexpr MenuRow AktPerAddTools[] = {
    split(Cmd::DocumentToReport, "Document to Report"),
    item(Cmd::PriceShieldFromPi, "Price Shield from PI"),
    item(Cmd::BarcodesFromDocument, "Barcodes from Document"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent),
};

// "Transfer Query" repeats the condition of its parent split button. If only the parent were
// conditional, the item would remain for other types without the row it belongs under, so the two
// conditions have to change together. For a type other than 17 the table ends with "Create from
// Current Document".
constexpr MenuRow ProdActAddTools[] = {
    split(Cmd::DocumentToReport, "Document to Report"),
    item(Cmd::CalculationCard, "Calculation Card").when(production),
    item(Cmd::PriceShieldFromPi, "Price Shield from PI"),
    item(Cmd::BarcodesFromDocument, "Barcodes from Document"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    split(Cmd::ProductionRequirement, "Production Requirement").when(production),
    item(Cmd::TransferQuery, "Transfer Query").when(production),
};

// Here "Document to Report" is a plain button with no sub-bar, unlike in the other tool tables.
// Type 21 fails paidOrder and so starts with that button.
constexpr MenuRow OrderAddTools[] = {
    button(Cmd::Payment, "Payment").when(paidOrder),
    button(Cmd::ClientSettlements, "Settlements").when(paidOrder),
    button(Cmd::DiscountCard, "Discount Card").when(paidOrder),
    button(Cmd::DocumentToReport, "Document to Report"),
    button(Cmd::GoodsItemCard, "Goods Item Card"),
    button(Cmd::CardMove, "Card Move"),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent),
};

// One table serves two kinds of window, chosen by caller and not by document type alone. "Unite
// Repeated Records" is listed twice with the same command, but its conditions need different
// callers, so one build adds it at most once. The act editor on a type 5 act gets the first six
// rows, on another act only the first and the sixth; CallerWindow::Other gets none.
constexpr MenuRow Automation[] = {
    button(Cmd::ClearEqualRecords, "Clear Equal Records").when(actEditor),
    button(Cmd::UniteRepeatedRecords, "Unite Repeated Records").when(actAndCorrection),
    button(Cmd::UniteRepeatedRecordsWithDifferenceSum, "Unite Repeated Records with Difference Sum").when(actAndCorrection),
    button(Cmd::NegativeRestsPartiesEquation, "Negative Rests Parties Equation").when(actAndCorrection),
    button(Cmd::AddAllReestrRecords, "Add All Reestr Records").when(actAndCorrection),
    button(Cmd::CorrectInputRests, "Correct Input Rests").when(actEditor),
    popup(Cmd::CreateFromCurrentDocument, "Create from Current Document", Fill::NewDocumentsFromCurrent).when(waybillEditor),
    button(Cmd::SetPricesFromDepartmentReceiver, "Set Prices From Department-Receiver").when(waybillAndTransfer),
    button(Cmd::ClearNullRecords, "Clear Null Records").when(waybillEditor),
    button(Cmd::UniteRepeatedRecords, "Unite Repeated Records").when(waybillEditor),
    split(Cmd::ProductionRequirement, "Production Requirement").when(waybillEditor),
    item(Cmd::TransferQuery, "Transfer Query").when(waybillEditor),
};

constexpr MenuRow TCDTools[] = {button(Cmd::TcdExport, "TCD Export"), button(Cmd::TcdImport, "TCD Import")};

// The rounding captions are bare numbers, so each carries a tip that says what the number does.
// The edit box, the price list and "Clear Equal Records" each begin a group, which sets them apart
// from the rounding buttons and from one another.
constexpr MenuRow RevaluationTools[] = {
    button(Cmd::RoundToHundredth, "0.01").tip("Round to 0.01", TipField::CommandBars),
    button(Cmd::RoundToTenth, "0.1").tip("Round to 0.1", TipField::CommandBars),
    button(Cmd::RoundToOne, " 1 ").tip("Round to 1", TipField::CommandBars),
    button(Cmd::RoundToTen, "10").tip("Round to 10", TipField::CommandBars),
    button(Cmd::RoundToHundred, "100").tip("Round to 100", TipField::CommandBars),
    control(ControlKind::Edit, Cmd::PercentValue, "Percent Value, %", Fill::PercentBox, Row::BeginsGroup),
    control(ControlKind::ButtonPopup, Cmd::GetFromPriceList, "Get from Price List", Fill::PriceLevels, Row::BeginsGroup),
    button(Cmd::ClearEqualRecords, "Clear Equal Records", Row::BeginsGroup),
};

} // namespace

// A Builder keeps a span over its table and not a copy, so the tables must live as long as the
// program, as these namespace-scope arrays do. The name is what errors are reported under, so it
// should stay in step with the variable.
const Builder CreateCardSaveGroup{"CreateCardSaveGroup", CardSave};
const Builder CreateNaklPrihodNewGroup{"CreateNaklPrihodNewGroup", PrihodNew};
const Builder CreateNaklRashodNewGroup{"CreateNaklRashodNewGroup", RashodNew};
const Builder CreateNaklApproveGroup{"CreateNaklApproveGroup", Approve};
const Builder CreateNaklPrihodAddToolsGroup{"CreateNaklPrihodAddToolsGroup", PrihodAddTools};
const Builder CreateNaklRashodAddToolsGroup{"CreateNaklRashodAddToolsGroup", RashodAddTools};
const Builder CreateAktPerAddToolsGroup{"CreateAktPerAddToolsGroup", AktPerAddTools};
const Builder CreateProdActAddToolsGroup{"CreateProdActAddToolsGroup", ProdActAddTools};
const Builder CreateOrderAddToolsGroup{"CreateOrderAddToolsGroup", OrderAddTools};
const Builder CreateAutomationGroup{"CreateAutomationGroup", Automation};
const Builder CreateTCDToolsGroup{"CreateTCDToolsGroup", TCDTools};
// The only builder here with options: its controls are drawn as compact rows.
const Builder CreateRevaluationToolsGroup{"CreateRevaluationToolsGroup", RevaluationTools, Builds::GroupedLayout};

// Lengthens the tab's caption with blanks when the context caption above it is longer. Lengths are
// counted in characters, not pixels. A repeated call changes nothing while the context caption
// stays the same, because the padded caption is already the longer one.
void PadCaption(ribbon::RibbonTab& tab)
{
    // Both lengths are taken before the loop, since setCaption changes the caption and a length
    // read inside would shift the bound. With a context caption of 10 and a caption of 6, i runs
    // from 0 to 4, which adds five blanks and gives 11.
    const qsizetype context = tab.contextCaption().size();
    const qsizetype caption = tab.caption().size();
    if (context <= caption)
        return;
    // One blank more than the difference: the tab ends a character wider than its header.
    for (qsizetype i = 0; i <= context - caption; ++i)
        tab.setCaption(tab.caption() + QLatin1Char(' '));
}

} // namespace orv::MenuCompiler
