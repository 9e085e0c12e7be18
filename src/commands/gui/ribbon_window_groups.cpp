// The groups of the document editors' and cards' context tabs, as tables.
#include "commands/gui/ribbon_builders.h"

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

constexpr bool importable(const BuildArgs& a) { return a.naklType == PurchaseInvoice || a.naklType == ReturnReport; }
constexpr bool clientOrder(const BuildArgs& a) { return a.naklType == ClientOrder; }
constexpr bool forecast(const BuildArgs& a) { return a.naklType == PurchaseOrder || a.naklType == TransferQuery; }
constexpr bool fiscal(const BuildArgs& a) { return !clientOrder(a) && !forecast(a); }
constexpr bool zeroLines(const BuildArgs& a) { return a.naklType == ClientOrder || a.naklType == PurchaseOrder; }
constexpr bool transfer(const BuildArgs& a) { return a.naklType == GoodsTransfer; }
constexpr bool notTransfer(const BuildArgs& a) { return a.naklType != GoodsTransfer; }
constexpr bool production(const BuildArgs& a) { return a.naklType == ProductionAct; }
constexpr bool paidOrder(const BuildArgs& a) { return zeroLines(a); }

// The act editor's block reads the act's own type; without an open header row that read
// fails, which ends the group after its first button.
bool actEditor(const BuildArgs& a) { return a.caller == CallerWindow::ActEditor; }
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
bool actAndCorrection(const BuildArgs& a) { return actEditor(a) && correctionAct(a); }
bool waybillAndTransfer(const BuildArgs& a) { return waybillEditor(a) && transfer(a); }

constexpr MenuRow CardSave[] = {
    button(5403, "Save and Close"),
    button(5418, "Delete"),
    button(5404, "Save"),
    button(5406, "Save And New"),
    control(ControlKind::Button, 5405, "Save and Copy", Fill::CardCopyState),
};

constexpr MenuRow PrihodNew[] = {button(11, "New Goods Item"), button(12, "New Client"), button(16, "New Article")};
constexpr MenuRow RashodNew[] = {button(12, "New Client"), button(16, "New Article")};

constexpr MenuRow Approve[] = {
    button(336, "Excel Import Wizard").when(importable),
    button(5105, "Good Select")
        .tip("Goods Item Selector", TipField::CommandBars)
        .describe("Make Goods Item Selection for adding to document"),
    button(52, "Approve"),
    button(333, "Set to Reserve").when(clientOrder),
    button(334, "Reserve RollBack").when(clientOrder),
    button(5145, "Forecasting Calculation").when(forecast),
    button(64, "Approve as Fiscal").when(fiscal),
    button(53, "RollBack"),
    button(54, "Delete")
        .tip("Delete Command", TipField::CommandBars)
        .describe("Delete Goods Record from Document. Select any Goods Records by click on Record Selector Area then execute Delete command."),
    button(5146, "Delete Zero Quantity").when(zeroLines),
};

constexpr MenuRow PrihodAddTools[] = {
    button(5104, "Payment"),
    button(104, "Settlements"),
    split(68, "Document to Report"),
    item(69, "Price Shield from PI"),
    item(5160, "Barcodes from Document"),
    item(5171, "Issue Report from Purchase Invoice"),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
};

constexpr MenuRow RashodAddTools[] = {
    button(5104, "Payment"),
    button(104, "Settlements").when(notTransfer),
    split(68, "Document to Report"),
    item(66, "Invoice"),
    item(67, "Fiscal Invoice"),
    item(69, "Price Shield from PI"),
    item(5160, "Barcodes from Document"),
    item(5148, "Shop Slip"),
    item(5171, "Issue Report from Goods Transfer Note").when(transfer),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
    button(5141, "Discount Card"),
};

constexpr MenuRow AktPerAddTools[] = {
    split(68, "Document to Report"),
    item(69, "Price Shield from PI"),
    item(5160, "Barcodes from Document"),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent),
};

constexpr MenuRow ProdActAddTools[] = {
    split(68, "Document to Report"),
    item(5149, "Calculation Card").when(production),
    item(69, "Price Shield from PI"),
    item(5160, "Barcodes from Document"),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent),
    split(5172, "Production Requirement").when(production),
    item(5165, "Transfer Query").when(production),
};

constexpr MenuRow OrderAddTools[] = {
    button(5104, "Payment").when(paidOrder),
    button(104, "Settlements").when(paidOrder),
    button(5141, "Discount Card").when(paidOrder),
    button(68, "Document to Report"),
    button(101, "Goods Item Card"),
    button(100, "Card Move"),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent),
};

constexpr MenuRow Automation[] = {
    button(332, "Clear Equal Records").when(actEditor),
    button(335, "Unite Repeated Records").when(actAndCorrection),
    button(343, "Unite Repeated Records with Difference Sum").when(actAndCorrection),
    button(338, "Negative Rests Parties Equation").when(actAndCorrection),
    button(339, "Add All Reestr Records").when(actAndCorrection),
    button(341, "Correct Input Rests").when(actEditor),
    popup(500, "Create from Current Document", Fill::NewDocumentsFromCurrent).when(waybillEditor),
    button(342, "Set Prices From Department-Receiver").when(waybillAndTransfer),
    button(337, "Clear Null Records").when(waybillEditor),
    button(335, "Unite Repeated Records").when(waybillEditor),
    split(5172, "Production Requirement").when(waybillEditor),
    item(5165, "Transfer Query").when(waybillEditor),
};

constexpr MenuRow TCDTools[] = {button(330, "TCD Export"), button(331, "TCD Import")};

constexpr MenuRow RevaluationTools[] = {
    button(5220, "0.01").tip("Round to 0.01", TipField::CommandBars),
    button(5221, "0.1").tip("Round to 0.1", TipField::CommandBars),
    button(5222, " 1 ").tip("Round to 1", TipField::CommandBars),
    button(5223, "10").tip("Round to 10", TipField::CommandBars),
    button(5224, "100").tip("Round to 100", TipField::CommandBars),
    control(ControlKind::Edit, 5201, "Percent Value, %", Fill::PercentBox, Row::BeginsGroup),
    control(ControlKind::ButtonPopup, 5231, "Get from Price List", Fill::PriceLevels, Row::BeginsGroup),
    button(332, "Clear Equal Records", Row::BeginsGroup),
};

} // namespace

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
const Builder CreateRevaluationToolsGroup{"CreateRevaluationToolsGroup", RevaluationTools, Builds::GroupedLayout};

void PadCaption(ribbon::RibbonTab& tab)
{
    const qsizetype context = tab.contextCaption().size();
    const qsizetype caption = tab.caption().size();
    if (context <= caption)
        return;
    // One blank more than the difference: the tab ends a character wider than its header.
    for (qsizetype i = 0; i <= context - caption; ++i)
        tab.setCaption(tab.caption() + QLatin1Char(' '));
}

} // namespace orv::MenuCompiler
