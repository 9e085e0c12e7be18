#pragma once
#include "windowkit/gui/ribbon_rows.h"

namespace orv::ribbon {
class RibbonTab;
}

// The builders of the command surfaces, each a table read by MenuCompiler::build. A window
// adds its group or bar and passes it with the builder; the name of each is what its errors
// are reported under.
namespace orv::MenuCompiler {

// Groups of the main ribbon.
extern const Builder CreateGeneralGroup;
extern const Builder CreateNaklGroup;
extern const Builder CreateKassaGroup;
extern const Builder CreateOtherGroup;
extern const Builder CreateNewNaklGroup;
extern const Builder CreateNewSpravGroup;
extern const Builder CreateDocQuickGroup;
extern const Builder CreateDocBottomLineGroup;
extern const Builder CreateCliListGroup;
extern const Builder CreatePointListGroup;
extern const Builder CreateGoodListGroup;
extern const Builder CreateOtherListGroup;
extern const Builder CreateSettingsGroup;
extern const Builder CreateDocApproveGroup;
extern const Builder CreateDocVzrGroup;
extern const Builder CreateClipBoardGroup;
extern const Builder CreateDocFlagGroup;
extern const Builder CreateDocGroup;
extern const Builder CreateAccountsGroup;
extern const Builder CreateExtFeaturesGroup;

// Menus that fill a pop-up's sub-bar. The new-document menu reads BuildArgs::fromCurrentDocument.
extern const Builder CreateNewAnyDocumentDrop;
extern const Builder CreateInventoryDrop;
extern const Builder CreateQuickInputDrop;
extern const Builder CreatePriceUpdateContext;
extern const Builder CreateExportReportDrop;
// From live data: BuildArgs::grid and BuildArgs::points.
extern const Builder GridColumnsDrop;
extern const Builder DestinationPointsDrop;

// Context menus of grids and trees.
extern const Builder CreateDocDrop;
extern const Builder CreateReeListContext;
extern const Builder CreateReeCategoryContext;
extern const Builder CreateCategoryContext;  // reads BuildArgs::serverDatabase
extern const Builder CreateTovarListContext;
extern const Builder CreateNaklTovarContext;
extern const Builder CreateClientContext;
extern const Builder CreateOrdersRedirectionContext;
extern const Builder CreateReceiptGridContext;
extern const Builder CreateReportWizardFilterContext;
extern const Builder CreateVidRepContext;

// Groups of the document and card windows' tabs.
extern const Builder CreateCardSaveGroup;          // reads BuildArgs::cardCopyEnabled
extern const Builder CreateNaklPrihodNewGroup;
extern const Builder CreateNaklRashodNewGroup;
extern const Builder CreateNaklApproveGroup;       // reads BuildArgs::naklType
extern const Builder CreateNaklPrihodAddToolsGroup;
extern const Builder CreateNaklRashodAddToolsGroup;
extern const Builder CreateAktPerAddToolsGroup;
extern const Builder CreateProdActAddToolsGroup;
extern const Builder CreateOrderAddToolsGroup;
extern const Builder CreateAutomationGroup;        // reads BuildArgs::caller and actType
extern const Builder CreateTCDToolsGroup;
extern const Builder CreateRevaluationToolsGroup;  // reads BuildArgs::priceLevelNames

// The report viewer's groups and context menu.
extern const Builder CreateReportPrintGroup;       // reads BuildArgs::printers
extern const Builder CreateReportZoomGroup;
extern const Builder CreateReportToolsGroup;
extern const Builder CreateReportJumpGroup;        // reads BuildArgs::pageNumberBox
extern const Builder CreateReportStyleGallery;
extern const Builder CreateReportContext;

// Lengthens a context tab's caption with blanks until it is one character longer than its
// context caption, so the tab is not narrower than the header over it; a caption at least as
// long is left as it is.
void PadCaption(ribbon::RibbonTab& tab);

} // namespace orv::MenuCompiler
