/*
 * Holds the fixed table that ties command ids to picture file names. It is plain data behind one
 * accessor: no file is opened or looked for here, so a misspelt name compiles without complaint.
 * An entry is either an id and a file name in braces, or is made by CommandPicture::tooltip() when
 * the picture belongs to a tooltip.
 */
#include "platform/ribbon/command_pictures.h"

namespace orv::ribbon {

// The table is a list and not a map, because an id may stand in it more than once: Cmd::Paste has
// both paste32.png and paste16.png, and Cmd::InventoryReestr has MainForm32.png as well as the
// tooltip picture ToolTipReestr.png. A reader that stops at the first match for an id would miss
// the rest. Cmd::InventoryJournal has a tooltip entry alone, so an id found here need not have a
// button picture. One file may also serve several commands, as TovarImport32.png does for both
// import wizards; renaming a file means changing every entry that names it.
const QList<CommandPicture>& commandPictures()
{
    // In load order.
    static const QList<CommandPicture> pictures{
        {Cmd::PurchaseInvoices, "PI32.png"}, {Cmd::SalesInvoices, "SI32.png"}, {Cmd::TransferList, "GTN32.png"},
        {Cmd::ActList, "akt32.png"}, {Cmd::FullDocumentList, "uni32.png"}, {Cmd::NewPurchaseInvoice, "PInew32.png"},
        {Cmd::NewGoodsTransferNote, "gtnnew32.png"}, {Cmd::NewSalesInvoice, "SInew32.png"}, {Cmd::NewCorrection, "aktnew32.png"},
        {Cmd::NewRevaluation, "aktnewrev32.png"}, {Cmd::Locations, "point32.png"}, {Cmd::PointGroup, "pointGroup32.png"},
        {Cmd::Clients, "clients32.png"}, {Cmd::ClientGroup, "cligroups32.png"}, {Cmd::Users, "users32.png"},
        {Cmd::Uom, "edizmer32.png"}, {Cmd::Goods, "tovarlist32.png"}, {Cmd::ExcelImportWizard, "TovarImport32.png"},
        {Cmd::DocumentImportWizard, "TovarImport32.png"}, {Cmd::InventoryReestr, "MainForm32.png"},
        {Cmd::Approve, "Approve32.png"}, {Cmd::ApproveAsFiscal, "ApproveFiscal32.png"}, {Cmd::Edit, "edit32.png"},
        {Cmd::Delete, "delete32.png"}, {Cmd::RollBack, "rollback32.png"}, {Cmd::SetCheckPoint, "controlbutton32.png"},
        {Cmd::RemoveCheckPoint, "controlbuttonremove32.png"}, {Cmd::DocumentToReport, "docprint32.png"},
        {Cmd::Refresh, "refresh32.png"}, {Cmd::CashList, "money32.png"}, {Cmd::ProductionList, "produce.png"},
        {Cmd::CardMove, "cardmove32.png"}, {Cmd::Settings, "settings.png"}, {Cmd::NewProductionAct, "ProduceNew32.png"},
        {Cmd::NewReverseProductionAct, "ProduceNew32.png"}, {Cmd::Acts, "aktnew32.png"}, {Cmd::CashDocuments, "MoneyNew32.png"},
        {Cmd::RedFlag, "RedFlag32.png"}, {Cmd::GreenFlag, "GreenFlag32.png"}, {Cmd::YellowFlag, "YellowFlag32.png"},
        {Cmd::NoFlag, "NoFlag32.png"}, {Cmd::Articles, "Articl32.png"}, {Cmd::Routes, "Route32.png"}, {Cmd::Cars, "Car32.png"},
        {Cmd::GoodsItemCard, "Tovar32.png"}, {Cmd::NewGoodsItem, "Tovarnew32.png"}, {Cmd::SiRouteList, "RouteList32.png"},
        {Cmd::OrderList, "ClientOrder32.png"}, {Cmd::NewOrder, "ClientOrderNew32.png"},
        {Cmd::ProductionRequirement, "ClientOrderNew32.png"}, {Cmd::ReportWizard, "report32.png"}, {Cmd::Logo, "ORVLogo.png"},
        {Cmd::Copy, "copy16.png"}, {Cmd::Paste, "paste32.png"}, {Cmd::Paste, "paste16.png"}, {Cmd::Cut, "cut16.png"},
        {Cmd::QuickPrint, "PrinterQuick32.png"}, {Cmd::Print, "Printer.png"}, {Cmd::ComparisonPrint, "printer.png"},
        {Cmd::Designer, "designer32.png"}, {Cmd::Find, "search32.png"}, {Cmd::OnePage, "OnePage32.png"},
        {Cmd::TwoPages, "TwoPage32.png"}, {Cmd::MultiPages, "FourPage32.png"}, {Cmd::ReportExport, "ReportExport32.png"},
        {Cmd::ComparisonToExcel, "ReportExport32.png"}, {Cmd::TableOfContentInReports, "TOC32.png"},
        {Cmd::NextPage, "MoveNext32.png"}, {Cmd::LastPage, "MoveLast32.png"}, {Cmd::FirstPage, "MoveFirst32.png"},
        {Cmd::PreviousPage, "MovePrev32.png"}, {Cmd::Settlements, "Vzr32.png"}, {Cmd::NewClient, "ClientsNew32.png"},
        {Cmd::Payment, "SIPayment32.png"}, {Cmd::ClientSettlements, "vzr32.png"}, {Cmd::NewArticle, "ArticlNew32.png"},
        {Cmd::GoodSelect, "GridEdit32.png"}, {Cmd::SetToReserve, "rezerv.png"}, {Cmd::ReserveRollBack, "rezervRollBack.png"},
        {Cmd::NewLocation, "PointNew32.png"}, {Cmd::NewUom, "EdIzmerNew32.png"}, {Cmd::NewItemCategory, "KatNew32.png"},
        {Cmd::Help, "Help32.png"}, {Cmd::CreateFromCurrentDocument, "Creating32.png"},
        {Cmd::CreateNewSiFromReserve, "SInew32.png"}, {Cmd::DiscountCard, "DiscountCard32.png"},
        {Cmd::ForecastingCalculation, "Calc32.png"}, {Cmd::DeleteZeroQuantity, "DeleteEmpty32.png"},
        {Cmd::DesignerOpen, "Open32.png"}, {Cmd::DesignerSave, "Save32.png"}, {Cmd::SaveAndClose, "SaveAndClose32.png"},
        {Cmd::DesignerSaveAs, "SaveAs32.png"}, {Cmd::SqlServer, "ConvertToSQL32.png"},
        CommandPicture::tooltip(Cmd::InventoryJournal, "ToolTipInventoryGroup.png"),
        CommandPicture::tooltip(Cmd::InventoryReestr, "ToolTipReestr.png"),
        CommandPicture::tooltip(Cmd::FullDocumentList, "ToolTipInventoryGroup.png"),
        CommandPicture::tooltip(Cmd::Settlements, "ToolTipSettlements.png"),
        CommandPicture::tooltip(Cmd::NewPurchaseInvoice, "ToolTipPI.png"),
        CommandPicture::tooltip(Cmd::GoodSelect, "ToolTipTovarSelector.png"), {Cmd::PrinterSelect, "PrinterSelect32.png"},
        {Cmd::SaveAndCopy, "SaveAndCopy16.png"}, {Cmd::Save, "Save16.png"}, {Cmd::GoodsCategories, "Tree32.png"},
        {Cmd::GetItemNameByBarcode, "Barcode32.png"}, {Cmd::SearchByBarcode, "Barcode32.png"}, {Cmd::CopyPrice, "Copy16.png"},
        {Cmd::PastePrice, "Paste16.png"}, {Cmd::GenerateWeightCode, "Scale16.png"}, {Cmd::GenerateOwnCode, "Barcode16.png"},
        {Cmd::CardPrintBarCode, "Print16.png"}, {Cmd::PrintPriceShield, "Print16.png"}, {Cmd::SaveAndNew, "SaveAndNew16.png"},
        {Cmd::CardDelete, "delete32.png"},
    };
    // The list is a function-local static: it is built on the first call, once even if several
    // threads arrive together, and later calls return the same object. Callers get a reference
    // that stays valid until the program's static objects are destroyed, so they can keep it
    // without copying. Being const, it cannot be extended at run time; a new picture needs a new
    // entry above.
    return pictures;
}

} // namespace orv::ribbon
