/*
 * Holds the program to its published message numbers. The first test compares the number in each
 * table row with the numeric value of the message id beside it, without a workstation. The second
 * passes the ids to ShowMessage in languages 0 and 1 and examines the box that ui() recorded, so
 * it also covers the stored texts. The same test then takes the numbers set aside as unused and
 * expects the opposite, that no text is found for them. Both tests run from the tables, so a
 * message comes under these checks through its row.
 */
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/workstation_fixture.h"
#include "workstation/local_params.h"

#include <QHash>

namespace orv::test {
namespace {

// Pairs a number written out by hand with the id the program uses. Keeping the number as a
// literal, not deriving it from the id, is what gives the first test something to compare: if the
// id in the row {7, Msg::DocumentNotFound} came to have the value 8, the row would still say 7 and
// the test would fail. The rows fill the members by position, so the order of the two members is
// part of the table's layout.
struct Published {
    // The reference side of the pair, and what a clerk reads in front of the text, such as 7 in
    // "7: ". When the two sides disagree, it is the id that has to return to this number, since
    // published rows keep theirs.
    int number;
    // The id handed to ShowMessage. It converts to int for the comparison and for the failure
    // text, and the second test makes ids from plain ints the other way round for numbers that are
    // listed without a name.
    MessageId message;
};

// The numbers under which the program's messages are published: clerks, the help pages and the
// shop servers' logs quote a message by its number, so a message never moves to another one.
// Each row is the number and the message the program shows under it. A number a message is
// known by is added here when the message is made; a row is never renumbered.
const Published kPublished[] = {
    {2, Msg::DeleteSelectedRecordsQuestion}, {3, Msg::DeleteRecordQuestion}, {4, Msg::DeleteRecordsQuestion}, {6, Msg::ChooseCategoryNotRoot},
    {7, Msg::DocumentNotFound}, {8, Msg::DocumentHasNoLines}, {9, Msg::DocumentAlreadyApproved}, {11, Msg::DocumentNumberEmptyGoOn},
    {12, Msg::DocumentRateNotPositive}, {14, Msg::SalePriceNotAtSystemRate}, {15, Msg::PurchasePriceNotAtDocumentRate},
    {16, Msg::RevalueShippedBatchQuestion}, {17, Msg::LineQuantityZero}, {18, Msg::GoodsCardNotFound}, {19, Msg::DocumentNotApproved},
    {20, Msg::DocumentTypeNotPostedHere}, {21, Msg::LineBatchNotFound}, {22, Msg::BatchGoesNegativeGoOn}, {23, Msg::ReceivedGoodsConsumed},
    {24, Msg::ReceiptRowMissingGoOn}, {25, Msg::ReceiptRowsSeveral}, {26, Msg::ActNotFound}, {27, Msg::ActAlreadyApproved},
    {28, Msg::ActNotRevaluation}, {29, Msg::ActHasNoLines}, {30, Msg::ActNumberEmptyGoOn}, {31, Msg::ActRateNotPositive},
    {32, Msg::ActBatchNotFound}, {33, Msg::ActQuantityNotBatch}, {34, Msg::ActOldPriceNotBatch}, {35, Msg::ActOldPriceDolNotBatch},
    {36, Msg::ActNewPriceNotAtRate}, {37, Msg::ActLineChangesNothing}, {38, Msg::ActGoodsNotFound}, {39, Msg::ApproveDocumentQuestion},
    {40, Msg::DocumentApprovedDone}, {41, Msg::NoDocumentChosen}, {42, Msg::DeleteSelectedDocumentsQuestion},
    {43, Msg::ApprovedDocumentNotDeleted}, {44, Msg::ApproveSelectedDocumentsQuestion}, {45, Msg::GoToNewCategoryQuestion},
    {46, Msg::GoodsCategoryNotFound}, {47, Msg::CategoryHasSubcategories}, {48, Msg::DeleteCategoryQuestion}, {49, Msg::CategoryHasGoods},
    {50, Msg::ActNotApproved}, {52, Msg::ActBatchRevaluedSince}, {62, Msg::NoCurrentDepartment}, {63, Msg::NoDefaultSupplier},
    {65, Msg::SeveralActsAttached}, {66, Msg::NoDocumentSelected}, {67, Msg::RollBackSelectedQuestion}, {68, Msg::RollBackDocumentQuestion},
    {69, Msg::CashDocumentNotApproved}, {70, Msg::ThisDocumentAlreadyApproved}, {71, Msg::DocumentRolledBack},
    {74, Msg::DocumentToDeleteNotFound}, {75, Msg::PaymentRateNotPositive}, {76, Msg::ShipmentNotFound}, {77, Msg::NotAShipment},
    {78, Msg::ShipmentNumberEmptyGoOn}, {80, Msg::ShipmentPriceNotAtRate}, {81, Msg::LineHasNoBatch}, {83, Msg::BatchHasNoReceipts},
    {84, Msg::IssueBeyondBatchGoOn}, {86, Msg::ShipmentNotApproved}, {87, Msg::NotAShipmentToRollBack}, {88, Msg::LineHasNoIssueRows},
    {89, Msg::CorrectionRowsDoNotAddUp}, {90, Msg::IssuedFromReceiptNotFound}, {91, Msg::ApproveOutgoingWaybillQuestion},
    {92, Msg::OutgoingWaybillApproved}, {93, Msg::GoodsCardToUpdateNotFound}, {95, Msg::LineReceiptNotFound}, {96, Msg::NoDefaultClient},
    {97, Msg::ActApprovedAlready}, {98, Msg::ApproveActQuestion}, {99, Msg::ActApprovedDone}, {100, Msg::ActToRollBackNotApproved},
    {101, Msg::RollBackQuestion}, {102, Msg::RollBackDone}, {104, Msg::ActOwnerApproved}, {105, Msg::CorrectionActNotFound},
    {106, Msg::NotACorrectionAct}, {107, Msg::CorrectionNumberEmptyGoOn}, {108, Msg::CorrectionRateNotPositive},
    {109, Msg::CorrectionActHasNoLines}, {111, Msg::ReceiptRestNotLineQuantity}, {113, Msg::ActRateChangedSince},
    {114, Msg::CorrectionRateChangedSince}, {116, Msg::CorrectionLineHasNoRows}, {128, Msg::CashDocumentNotFound},
    {130, Msg::ApproveCashDocumentQuestion}, {131, Msg::CashDocumentApprovedDone}, {132, Msg::DocumentArticleNotFound},
    {134, Msg::TransferNotFound}, {135, Msg::NotATransfer}, {136, Msg::TransferNumberEmptyGoOn}, {137, Msg::TransferPriceNotAtRate},
    {139, Msg::GoodsUnitMissing}, {140, Msg::GoodsCategoryMissing}, {141, Msg::BatchRevaluedTwice}, {142, Msg::NoRegisterRowsSelected},
    {143, Msg::AddGoodsDocumentNotFound}, {144, Msg::BatchNoLongerExists}, {145, Msg::AddGoodsDocumentApproved},
    {146, Msg::TransferIntoItsOwnBatch}, {147, Msg::ReceiverBatchNotFound}, {148, Msg::ClearPictureQuestion}, {149, Msg::ReportNotInList},
    {152, Msg::NoReportChosen}, {153, Msg::RevalueAtNewRateQuestion}, {154, Msg::CurrencyRevaluationDone}, {155, Msg::CashDocumentEmpty},
    {156, Msg::LaterCurrencyRevaluationExists}, {157, Msg::CurrencyRevaluationNotFound}, {158, Msg::CurrencyRevaluationNotLatest},
    {159, Msg::ClearDocuments}, {160, Msg::ClearGoods}, {161, Msg::ClearCategories}, {162, Msg::ClearParties}, {163, Msg::DatabaseCleared},
    {167, Msg::IncomingLineNotOfBatch}, {168, Msg::ReportHasNoVariants}, {171, Msg::GoodsCopyNameTaken}, {172, Msg::ClientHasBalance},
    {174, Msg::DocumentArticleNotChosen}, {180, Msg::ReplaceDocumentPropertiesFromTemplate}, {181, Msg::PropertyTemplateNotFound},
    {184, Msg::PartnerHasOverdueDebt}, {185, Msg::DeleteDeliveryPointsQuestion}, {187, Msg::DeleteRoutePointsQuestion},
    {189, Msg::ClearRoutes}, {190, Msg::RouteWaybillHeaderIncomplete}, {191, Msg::ClientNeedsNameAndGroup},
    {194, Msg::ConfirmRouteWaybillFill}, {195, Msg::RouteHasNoPoints}, {197, Msg::UserNameEmptyOrUnknown}, {198, Msg::DepartmentAlreadyGranted},
    {199, Msg::WrongPassword}, {200, Msg::TooManyFailedLogins}, {201, Msg::NewPasswordTooShort}, {202, Msg::NewPasswordSameAsCurrent},
    {203, Msg::NewPasswordStored}, {204, Msg::NewPasswordUseIt}, {206, Msg::NoRightAdministrator}, {207, Msg::DocumentToPrintNotApproved},
    {208, Msg::RevalueBatchQuestion}, {209, Msg::LinkedTareMissing}, {210, Msg::LinkedTareShort}, {211, Msg::NoRightPurchaseInvoices},
    {212, Msg::NoRightSalesDocuments}, {213, Msg::NoRightTransfers}, {214, Msg::NoRightActs}, {215, Msg::NoRightToEditType},
    {217, Msg::NoRightToApprove}, {218, Msg::NoRightRollBack}, {219, Msg::TareBatchMissing}, {220, Msg::CreditLimitExceeded},
    {221, Msg::NoRightForOperation}, {222, Msg::NoRightToEditGoods}, {223, Msg::NoRightClients}, {224, Msg::NoRightArticles},
    {225, Msg::NoRightRoutes}, {227, Msg::DateOutsideUserWindow}, {228, Msg::MarkdownAboveUserLimit}, {229, Msg::MarkdownDolAboveUserLimit},
    {230, Msg::NegativeRestNotAllowed}, {231, Msg::SalePriceBelowPurchase}, {232, Msg::SalePriceDolBelowPurchase},
    {233, Msg::BatchOfOtherDepartment}, {236, Msg::DocumentImported}, {240, Msg::ReceivedGoodsIssued}, {248, Msg::NoGoodsWithBarcode},
    {251, Msg::UpdateWeightCodesQuestion}, {253, Msg::UpdateOwnCodesQuestion}, {264, Msg::RecipeNotFound}, {266, Msg::RecipeHasNoComponents},
    {267, Msg::RecipeOutputNotPositive}, {273, Msg::ShipmentOnApprovedRouteList}, {274, Msg::ConfirmRouteWaybillApproval},
    {275, Msg::RouteWaybillApproved}, {276, Msg::ConfirmRouteWaybillRollBack}, {277, Msg::RouteWaybillRolledBack},
    {278, Msg::RouteWaybillHasNoDocuments}, {279, Msg::UpdatePriceListQuestion}, {280, Msg::NotAnOrderOfThisKind},
    {283, Msg::ApproveOrderQuestion}, {284, Msg::OrderApproved}, {288, Msg::SerialNumberNotFound}, {289, Msg::BatchHasNoIncomingLineLeft},
    {290, Msg::SerialNumberBindToLineWithout}, {291, Msg::BatchOfAnotherDepartment}, {292, Msg::GoodsAtSeveralSalePrices},
    {293, Msg::SerialNumberNotReceipts}, {294, Msg::SerialNumberMissing}, {295, Msg::SerialNumberCameWithOtherReceipt},
    {296, Msg::SerialNumberNeedsReceipt}, {297, Msg::ApprovedDocumentNotEditable}, {298, Msg::ReplaceTransferLinesQuestion},
    {299, Msg::ConfirmRouteWaybillRemove}, {300, Msg::RouteDocumentNotApproved}, {301, Msg::RouteDocumentWithoutDeliveryPoint},
    {302, Msg::RouteDeliveryPointMissing}, {303, Msg::RouteWaybillHasUnapprovedDocument}, {304, Msg::MinimumQuantityNegative},
    {305, Msg::NoRightClientOrders}, {306, Msg::NoRightCashReport}, {307, Msg::AdministratorsOnly}, {308, Msg::NoCurrentDocument},
    {309, Msg::CheckPointNotApproved}, {310, Msg::ApprovalInClosedPeriod}, {311, Msg::RollbackInClosedPeriod},
    {312, Msg::NoRightRouteWaybills}, {313, Msg::NoRightDeleteRouteWaybills}, {314, Msg::NoRightApproveRouteWaybills},
    {315, Msg::NoRightRollBackRouteWaybills}, {316, Msg::VariantNameTaken}, {317, Msg::BuiltInVariantNotDeleted},
    {318, Msg::ShopDatabaseReplace}, {319, Msg::AttachedActNotFound}, {320, Msg::GoodsNameEmpty}, {324, Msg::BarcodeTaken},
    {325, Msg::DatabaseConnectionSucceeded}, {326, Msg::ConnectionSavedProgramCloses}, {327, Msg::PartnerClosed},
    {328, Msg::ClientGroupMissing}, {329, Msg::NoGoodsChosen}, {330, Msg::SamePointOnBothSides}, {331, Msg::ChooseCategoryForAgent},
    {333, Msg::ReportTemplateNameEmpty}, {334, Msg::ReportFilterEmpty}, {335, Msg::DeleteReportTemplateQuestion},
    {336, Msg::NoReportTemplateToDelete}, {337, Msg::DeleteAccountQuestion}, {338, Msg::AccountInUse}, {339, Msg::AccountCodeEmpty},
    {340, Msg::AccountNameEmpty}, {341, Msg::AccountClassDescriptionEmpty}, {342, Msg::AccountMainCodeDescriptionEmpty},
    {343, Msg::AccountCodeUsed}, {344, Msg::DeleteDepartmentAccountQuestion}, {345, Msg::FileNotFound}, {346, Msg::ComplexTransNameEmpty},
    {347, Msg::ComplexTransNotRead}, {348, Msg::DeleteComplexTransQuestion}, {349, Msg::NoDepartmentChosen}, {350, Msg::NothingToSettle},
    {351, Msg::AttachedDocumentNotFound}, {352, Msg::AttachedDocumentNotApproved}, {353, Msg::PaymentAboveOpenAmount},
    {354, Msg::WaybillAlreadyPaid}, {355, Msg::ApprovedDocumentsAttached}, {359, Msg::CreateGoodsItemQuestion},
    {360, Msg::ReturnBatchNotAtNewPrice}, {361, Msg::ReturnBatchDolNotAtNewPrice}, {366, Msg::TerminalPortNotChosen},
    {367, Msg::TerminalSpeedNotChosen}, {368, Msg::TerminalRecordsSent}, {369, Msg::TerminalNothingRead}, {370, Msg::TerminalRecordsRead},
    {371, Msg::TerminalSettingNotSaved}, {372, Msg::TcdNothingScanned}, {373, Msg::TcdNoBatch}, {374, Msg::BatchRevaluedLater},
    {375, Msg::BatchMovedLaterAtOtherPrice}, {376, Msg::BatchReceivedAfterDocument}, {378, Msg::CorrectionReceiptRowsNotPair},
    {380, Msg::BatchMovedAfterCorrection}, {381, Msg::BatchMovedAfterActRollBack}, {382, Msg::BatchMovedAfterAct},
    {383, Msg::CorrectionQuantityNotBatch}, {384, Msg::OrderToReserveNotApproved}, {385, Msg::NoBatchToReserveGoOn},
    {386, Msg::OrderAlreadyReserved}, {387, Msg::ClearArticles}, {388, Msg::ReservedStockNotCovered}, {389, Msg::ReserveQuestion},
    {390, Msg::ReserveDone}, {391, Msg::LineQuantityNegative}, {392, Msg::ReserveRollBackQuestion}, {393, Msg::OrderHoldsNoReservation},
    {394, Msg::ReservedOrderCannotRollBack}, {395, Msg::OrderToReleaseNotApproved}, {396, Msg::ReserveRollBackDone},
    {397, Msg::ClearForAdministratorsOnly}, {398, Msg::TcdGoodsMissing}, {400, Msg::ClearEqualRecordsQuestion},
    {401, Msg::ClearNullRecordsQuestion}, {407, Msg::ShopDatabaseExported}, {408, Msg::ShopTemplateMissing}, {409, Msg::ReportWrittenToTiff},
    {411, Msg::TransferBatchRevaluedLater}, {414, Msg::DiscountCardNotFound}, {415, Msg::DiscountCardNotActivated},
    {416, Msg::LanguageChangesAtNextStart}, {417, Msg::ClientNameEmpty}, {419, Msg::ApprovedRouteWaybillNotDeleted},
    {421, Msg::PlanningReplacesLines}, {422, Msg::NoRightOrders}, {428, Msg::BarcodeEmpty}, {429, Msg::ReportLayoutNotLoadable},
    {430, Msg::DesignerSaveChanges}, {431, Msg::AttachedDocumentOtherPartner}, {432, Msg::AttachedDocumentOtherAgent},
    {433, Msg::RecipeComponentQuantityNotPositive}, {434, Msg::ProductBatchHoldsOtherGoods}, {435, Msg::ComponentHasNoBatch},
    {436, Msg::ComponentBelowNeedGoOn}, {437, Msg::DatabaseLinkLost}, {438, Msg::NamedReceiptAtOtherDepartment},
    {439, Msg::GoodsItemUsedInDocument}, {440, Msg::NoRightSettlements}, {441, Msg::GoodsListNotRead}, {443, Msg::ImportColumnHoldsNoData},
    {444, Msg::NoRightProductionActs}, {445, Msg::ReverseLineNamesNoReceipt}, {446, Msg::JournalForAdministratorsOnly},
    {447, Msg::GoodsArticulTaken}, {449, Msg::UniteRepeatedRecordsQuestion}, {450, Msg::TareLinkCycle}, {451, Msg::ReservationAlreadyUsed},
    {452, Msg::JobCannotBeReceived}, {453, Msg::GoodsWithPurchasesNotJob}, {454, Msg::PurchasePriceNegative}, {455, Msg::SalePriceNegative},
    {456, Msg::ClearTutorialOffer}, {458, Msg::DepartmentNameIsGroup}, {459, Msg::GroupNameIsDepartment}, {460, Msg::PointGroupHasDepartments},
    {461, Msg::GoodsItemHasStock}, {462, Msg::GoodsItemHasMovements}, {463, Msg::ReserveCopyOnExit}, {464, Msg::LastAdministrator},
    {465, Msg::AdministratorCreated}, {466, Msg::ImportNoDocumentNumber}, {467, Msg::ImportNoDeliveryNoteDate},
    {468, Msg::ImportNoSupplierCell}, {469, Msg::ImportNoStartGoodsRow}, {470, Msg::ImportNoEndGoodsRow}, {471, Msg::ImportNoGoodsNameColumn},
    {472, Msg::ImportNoQuantityColumn}, {473, Msg::ImportNoPurchasePriceColumn}, {474, Msg::ImportSupplierNotFound},
    {475, Msg::ImportCreateGoodsItem}, {476, Msg::FiscalNumberMissing}, {477, Msg::InventoryModelCaution}, {478, Msg::CannotCloseSelf},
    {479, Msg::ConversionCompleted}, {480, Msg::ClientGroupHasClients}, {481, Msg::OpenReferenceBookQuestion},
    {482, Msg::SqlDesignerKeepQuery}, {483, Msg::CostSharesNotWhole}, {485, Msg::UserNameTaken}, {486, Msg::PriceRulePasted},
    {491, Msg::DepartmentHasStock}, {492, Msg::TransferDepartmentClosed}, {493, Msg::TransferRollbackDepartmentClosed},
    {494, Msg::TcdFileWritten}, {495, Msg::DiscountCardTaken}, {496, Msg::MarkdownAboveGoodsLimit}, {497, Msg::ArticleInUse},
    {498, Msg::CarInUse}, {499, Msg::UnitOfMeasureInUse}, {500, Msg::FtpNoInternetHandle}, {501, Msg::FtpServerNotSet},
    {503, Msg::FtpSessionNotOpened}, {504, Msg::FtpFileNotOnServer}, {505, Msg::FtpDeleteFailed}, {506, Msg::FtpUploadFailed},
    {507, Msg::FtpDownloadFailed}, {508, Msg::FtpLocalFolderMissing}, {509, Msg::FtpFolderNotReached}, {510, Msg::FtpTestSucceeded},
    {511, Msg::ShopServerModeAtNextStart}, {512, Msg::DepartmentNameEmpty}, {516, Msg::PaymentPointNotFound},
    {517, Msg::DeleteGoodsItemQuestion}, {518, Msg::BarcodeNothingFound}, {519, Msg::NoDestinationDepartment},
    {520, Msg::DeleteDepartmentQuestion}, {521, Msg::ClientDeliveryPointsNotDeleted}, {522, Msg::ClientHasDocuments},
    {523, Msg::DepartmentInUse}, {524, Msg::GoodsAlreadyRedirected}, {525, Msg::ClientNameTaken}, {528, Msg::NoRightToGrantDepartment},
    {529, Msg::GrantDepartmentQuestion}, {530, Msg::NoRightToDelete}, {531, Msg::GoodsNameTaken}, {532, Msg::GoodsFranchiseIdTaken},
    {533, Msg::GoodsClosedInLine}, {534, Msg::FranchiseGoodsItem}, {535, Msg::DocumentGuidAlreadyStored}, {536, Msg::NoReportRight},
};

// Numbers published for situations this program never meets. No other message may take them, or a
// clerk quoting one would be pointed at the wrong text.
// - 54: a line of a roll-back without stock movements is taken back without a word.
// - 170, 196: the database refusing a client's or a user's name while the card is saved; the
//   cards check the name before they write (417, 525, 485, 197) and the database has no rule of
//   its own on those names.
// - 410: a barcode just generated cannot be read back; the code is written in one statement and
//   a failed write raises.
// - 782: a rounding scale of 0 or less; rounding raises an error then, so no zero is posted.
const int kPublishedUnused[] = {54, 170, 196, 410, 782};

// Needs no fixture, since nothing is shown and no database is read; a failure here therefore lies
// in the ids or in the table, never in a stored text. The checks are EXPECT, not ASSERT, so one
// run goes through the whole table and lists all the rows that disagree, which helps when an
// inserted id has shifted several values at once.
TEST(MessageNumbers, EveryPublishedNumberNamesItsMessage)
{
    // Collects the numbers met so far. The comparison of number and id cannot find a repeated row:
    // {7, Msg::DocumentNotFound} written twice agrees with its id both times. Two ids sharing the
    // value 7 would pass it as well. Only this look-up catches either case.
    QHash<int, int> seen;
    for (const Published& p : kPublished) {
        // Both numbers go into the failure text because the name of the id is not available at run
        // time; the published number leads to the row, the other one shows where the id stands
        // now.
        EXPECT_EQ(int(p.message), p.number) << "a message published as " << p.number << " is numbered " << int(p.message);
        EXPECT_FALSE(seen.contains(p.number)) << "number " << p.number << " is listed twice";
        // The number is added only after the look-up. The other way round, a row would find its
        // own number and be reported as listed twice.
        seen.insert(p.number, int(p.message));
    }
}

// Adds nothing to the base fixture; it gives the test a suite name of its own while keeping the
// context, the local databases and the recording ui(). The language is not fixed in a set-up here,
// because the test itself switches it between rounds.
class PublishedMessageTest : public LocalWorkstationTest {};

// What the clerk reads starts with the published number, in both shipped languages.
TEST_F(PublishedMessageTest, EachIsShownUnderItsNumberWithItsText)
{
    // Texts are stored by language, so a message that passes in language 0 may still lack its text
    // in language 1. The whole table is therefore walked once for each, and the failure texts
    // below begin with the language to tell the rounds apart.
    for (const int language : {0, 1}) {
        // ShowMessage has no language argument; it goes by this stored parameter. A change takes
        // effect with the next message on the same context, so the workstation need not be rebuilt
        // between the rounds.
        SetLocalParam(ctx(), QStringLiteral("code_lng"), language);
        for (const Published& p : kPublished) {
            // Emptied before each call so that the size check counts this message alone. Without
            // it the second row would find two boxes in the list, and constFirst() would go on
            // returning the box of the first row.
            ui().messages.clear();
            // No values are passed, so markers such as <param1> stay in the text as they stand.
            // That does no harm here: the checks look at the number, the start of the text and the
            // wording for a missing message. The buttons are left at their default too, so even
            // the messages that are questions appear as boxes that only tell, and no answer has to
            // be queued.
            ShowMessage(ctx(), p.message);
            // ASSERT is needed because constFirst() must not be called on an empty list. It also
            // ends the whole test at the first message that shows no box or more than one, so
            // later rows and the other language are not tried in that run; the number in the
            // failure text says where it stopped.
            ASSERT_EQ(ui().messages.size(), 1) << p.number;
            const QString shown = ui().messages.constFirst().text;
            // The box records the number in a field apart from the text. This check therefore also
            // covers the two messages that are excused from the prefix below.
            EXPECT_EQ(ui().messages.constFirst().number, p.number);
            // The colon and blank belong to the prefix: for message 2 the text has to start with
            // "2: ", which "25: " does not satisfy. The two connection messages, 325 and 326, are
            // shown as plain boxes with the bare text, so for them the prefix is not asked for.
            EXPECT_TRUE(shown.startsWith(QString::number(p.number) + QStringLiteral(": ")) ||
                        p.message == Msg::DatabaseConnectionSucceeded || p.message == Msg::ConnectionSavedProgramCloses)
                << language << ": " << shown.toStdString();
            // A number without a text still produces one box, reading "Code of message 7. Message
            // missing." for 7, so the count above would not notice the gap. For 325 and 326, which
            // skip the prefix, this is the one check made on the text.
            EXPECT_FALSE(shown.contains(QStringLiteral("Message missing"))) << language << ": " << shown.toStdString();
        }
        // Stands inside the language loop, so these numbers have to be free in both languages; a
        // text stored under just one of them is enough to fail the test in that round.
        for (const int number : kPublishedUnused) {
            // The box of the last published message is still in the list when this loop starts, so
            // the first unused number needs the clearing as much as the later ones.
            ui().messages.clear();
            // The id is made straight from the int, so the check needs no named constant. If a
            // text were ever stored under 54, this call would show it and the expectation below
            // would fail.
            ShowMessage(ctx(), MessageId(number));
            // One box is right here as well: a missing text is announced to the user, not passed
            // over in silence. As above, the size is asserted before the first element is read.
            ASSERT_EQ(ui().messages.size(), 1) << number;
            // The sense is turned round from the published rows: the wording for a missing message
            // is now the pass. On failure the text that was found is printed, which identifies the
            // message that has taken the number.
            EXPECT_TRUE(ui().messages.constFirst().text.contains(QStringLiteral("Message missing")))
                << number << " is taken by: " << ui().messages.constFirst().text.toStdString();
        }
    }
}

} // namespace
} // namespace orv::test
