// The control-state rules as truth tables over the working state and the active window.
#include "commands/ribbon/control_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace orv::MenuCompiler;

namespace {

enum class Doc { None, Open, Approved };

ControlStateInputs with(Doc doc, int type, const QString& window = {})
{
    ControlStateInputs in;
    in.activeDoc = doc == Doc::None ? 0 : 7;
    in.docApproved = doc == Doc::Approved;
    in.docType = doc == Doc::None ? -1 : type;
    in.activeWindow = window;
    return in;
}

// What a control shows: "on", "off", or "-" where the rule leaves it as it was.
std::string enabled(int id, const ControlStateInputs& in)
{
    const ControlState s = MenuItemState(id, in);
    return !s.enabled ? "-" : (*s.enabled ? "on" : "off");
}

TEST(ControlState, DocumentCommandsFollowTheCurrentDocumentAndItsApproval)
{
    namespace W = WindowNames;
    struct Row {
        int id;
        int type;
        QString window;
        const char* none;
        const char* open;
        const char* approved;
    };
    const QList<Row> rows = {
        {52, 1, W::IncomingWaybill, "off", "on", "off"},
        {52, 7, W::CashOrder, "off", "on", "off"},
        // Roll Back, like Approve, follows the document of whichever window shows one.
        {53, 1, W::Journal, "off", "off", "on"},
        {53, 7, W::CashOrder, "off", "off", "on"},
        {53, 1, W::StockRecordCard, "off", "off", "on"},
        {52, 1, W::StockRecordCard, "off", "on", "off"},
        {5141, 0, {}, "off", "on", "off"},
        {5145, 19, {}, "off", "on", "off"},
        {5174, 1, W::IncomingWaybill, "off", "on", "off"},
        // Offered on any open document; outside the incoming waybill nothing happens.
        {5174, 0, W::OutgoingWaybill, "off", "on", "off"},
        {5174, 1, W::Journal, "off", "on", "off"},
        {145, 1, {}, "off", "on", "off"},
        // Linked tare goes into waybills, not into an act of batches.
        {145, 4, W::Act, "off", "off", "off"},
        // Approve as fiscal only for sales and purchase invoices; AutoFill only for transfers.
        {64, 0, W::OutgoingWaybill, "off", "on", "off"},
        {64, 1, W::Journal, "off", "on", "off"},
        {64, 2, W::OutgoingWaybill, "off", "off", "off"},
        {158, 2, {}, "off", "on", "off"},
        {158, 0, {}, "off", "off", "off"},
        // Delete on the document windows: on unless the document is approved.
        {54, 1, W::IncomingWaybill, "on", "on", "off"},
        {54, 18, W::Order, "on", "on", "off"},
        // In the journal and the settlements card too: with no current document it stays on.
        {54, 1, W::Journal, "on", "on", "off"},
        {54, 1, W::Settlements, "on", "on", "off"},
        // A window that deletes nothing keeps it as built: there it does nothing.
        {54, 1, W::StockRegister, "on", "on", "on"},
        {54, 1, W::PointCard, "on", "on", "on"},
        // In the lists it is on whatever the current document, never left as another window set it.
        {54, 1, W::Units, "on", "on", "on"},
        {54, 1, W::GoodsList, "on", "on", "on"},
        // The goods card deletes the category chosen in its tree.
        {54, 1, W::GoodsCard, "on", "on", "on"},
        {5146, 18, W::Order, "on", "on", "off"},
        {5146, 18, W::IncomingWaybill, "-", "-", "-"},
        // Edit in the journal and the stock card needs a document; every other window has it
        // as built (the settlements and route waybill cards open a document of theirs when they
        // have one, and do nothing otherwise), never as the window before left it.
        {51, 1, W::Journal, "off", "on", "on"},
        {51, 1, W::StockRecordCard, "off", "on", "on"},
        {51, 1, W::Settlements, "on", "on", "on"},
        {51, 1, QStringLiteral("RouteNaklCard"), "on", "on", "on"},
        {51, 1, QStringLiteral("cli_list"), "on", "on", "on"},
        {51, 1, QStringLiteral("user_list"), "on", "on", "on"},
        {51, 1, QStringLiteral("RouteNaklList"), "on", "on", "on"},
        {51, 1, W::GoodsList, "on", "on", "on"},
        {51, 1, W::OutgoingWaybill, "on", "on", "on"},
        {51, 1, {}, "on", "on", "on"},
        {54, 1, {}, "on", "on", "on"},
        // Refresh and the check points have no rule: they stay as built, whatever the window
        // or document.
        {58, 1, {}, "-", "-", "-"},
        {58, 1, W::OutgoingWaybill, "-", "-", "-"},
        // The check points keep the state they were built with (enabled): without a document
        // Set says there is none to mark and Remove changes nothing.
        {65, 1, W::Journal, "-", "-", "-"},
        {5162, 1, {}, "-", "-", "-"},
        {137, 1, W::Journal, "on", "on", "on"},
        // The window arrangement, the flags and Card Move have no rule: with no child window,
        // outside the journal and the settlements card, with no goods item or batch, they stay
        // as built.
        {540, 1, {}, "-", "-", "-"},
        {542, 1, W::Journal, "-", "-", "-"},
        {105, 1, W::Journal, "-", "-", "-"},
        {108, 1, W::GoodsList, "-", "-", "-"},
        {137, 1, W::Settlements, "off", "off", "off"},
    };
    for (const Row& r : rows) {
        const std::string where = std::to_string(r.id) + " type " + std::to_string(r.type) + " in " + r.window.toStdString();
        EXPECT_EQ(enabled(r.id, with(Doc::None, r.type, r.window)), r.none) << where;
        EXPECT_EQ(enabled(r.id, with(Doc::Open, r.type, r.window)), r.open) << where;
        EXPECT_EQ(enabled(r.id, with(Doc::Approved, r.type, r.window)), r.approved) << where;
    }
}

// The commands no rule names keep the state they were built with (enabled) in every window,
// whatever the document: a list's own command while the list is active, the print, copy, grid
// preview and pastes where there is nothing for them, the journal's commands outside it.
TEST(ControlState, CommandsWithoutARuleStayAsBuiltInEveryWindow)
{
    namespace W = WindowNames;
    const QStringList windows{{}, W::GoodsList, W::Units, W::GoodsImport, W::UserList, W::ReportWizard, W::StockRegister, W::StockRecordCard,
                              W::ClientCard, W::ClientList, W::Journal, W::ReportViewer, W::OutgoingWaybill, QStringLiteral("RouteCard")};
    for (const int id : {68, 71, 74, 81, 83, 103, 110, 235, 300, 302, 340, 5234}) {
        for (const QString& window : windows) {
            for (const Doc doc : {Doc::None, Doc::Open, Doc::Approved}) {
                const ControlStateInputs in = with(doc, 1, window.toUpper());
                EXPECT_FALSE(MenuItemState(id, in).any()) << id << " in " << window.toStdString();
            }
        }
    }
}

TEST(ControlState, ReservationCommandsReadTheOrderOnlyForAnApprovedDocument)
{
    int reads = 0;
    bool reserved = false;
    auto in = [&](Doc doc) {
        ControlStateInputs i = with(doc, 18);
        i.orderReserved = [&] { ++reads; return reserved; };
        return i;
    };
    EXPECT_EQ(enabled(333, in(Doc::None)), "off");
    EXPECT_EQ(enabled(334, in(Doc::Open)), "off");
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(enabled(333, in(Doc::Approved)), "on");
    EXPECT_EQ(enabled(334, in(Doc::Approved)), "off");
    reserved = true;
    EXPECT_EQ(enabled(333, in(Doc::Approved)), "off");
    EXPECT_EQ(enabled(334, in(Doc::Approved)), "on");
}

TEST(ControlState, WorkingStateClipboardAndWindowsAnswers)
{
    ControlStateInputs in;
    EXPECT_EQ(enabled(101, in), "off");
    EXPECT_EQ(enabled(104, in), "off");
    EXPECT_EQ(enabled(5161, in), "off");
    in.activeTovar = 3;
    in.activeClient = 4;
    in.clipboardHasText = true;
    EXPECT_EQ(enabled(101, in), "on");
    EXPECT_EQ(enabled(104, in), "on");
    // Paste follows the clipboard alone: a window that takes no text lets it pass.
    EXPECT_EQ(enabled(5161, in), "on");
    in.activeWindow = WindowNames::OutgoingWaybill;
    EXPECT_EQ(enabled(5161, in), "on");
    in.activeWindow.clear();
    // Card Move stays as built whatever the goods item or batch.
    EXPECT_EQ(enabled(100, in), "-");
    in.activeTovar = 0;
    EXPECT_EQ(enabled(100, in), "-");
    in.activeReestr = 9;
    in.activeTovar = 3;

    // The register's tree answers for Edit, the goods list for Delete; without an answer Edit
    // is off.
    in.activeWindow = WindowNames::StockRegister;
    EXPECT_EQ(enabled(51, in), "off");
    in.registerEditEnabled = [] { return true; };
    EXPECT_EQ(enabled(51, in), "on");
    in.activeWindow = WindowNames::GoodsList;
    in.goodsListDeleteEnabled = [] { return false; };
    EXPECT_EQ(enabled(54, in), "off");
    // A failing answer skips the rule.
    in.goodsListDeleteEnabled = []() -> bool { throw std::runtime_error("no tree"); };
    EXPECT_EQ(enabled(54, in), "-");

    // Check marks: the copy options, the table of contents, the designer's orientation.
    in.copyOnlyExisting = true;
    in.tocShown = [] { return true; };
    in.designerOrientation = 2;
    EXPECT_EQ(MenuItemState(198, in).checked, true);
    EXPECT_EQ(MenuItemState(199, in).checked, false);
    EXPECT_EQ(MenuItemState(206, in).checked, true);
    EXPECT_EQ(MenuItemState(1069, in).checked, false);
    EXPECT_EQ(MenuItemState(1070, in).checked, true);
    // Ids no rule names are left alone.
    EXPECT_FALSE(MenuItemState(5167, in).any());
    EXPECT_FALSE(MenuItemState(0, in).any());
}

TEST(ControlState, GridColumnsAreCheckedAsTheActiveGridShowsThem)
{
    ControlStateInputs in;
    EXPECT_FALSE(MenuItemState(2001, in).any());  // no active grid: untouched
    in.columnVisible = [](int column) -> std::optional<bool> {
        if (column > 2)
            return std::nullopt;
        return column != 1;
    };
    EXPECT_EQ(MenuItemState(2000, in).checked, true);
    EXPECT_EQ(MenuItemState(2001, in).checked, false);
    EXPECT_FALSE(MenuItemState(2005, in).checked.has_value());  // past the last column
}

TEST(ControlState, ReportViewerPagesZoomAndPrinters)
{
    struct Page {
        int page;
        int pages;
        const char* back;     // 315 and 317
        const char* forward;  // 316 and 318
    };
    for (const Page& p : {Page{0, 3, "off", "on"}, Page{1, 3, "on", "on"}, Page{2, 3, "on", "off"}, Page{0, 1, "off", "off"}}) {
        ControlStateInputs in;
        in.viewer = ReportViewState{p.pages, p.page};
        for (int id : {315, 317})
            EXPECT_EQ(enabled(id, in), p.back) << id << " page " << p.page;
        for (int id : {316, 318})
            EXPECT_EQ(enabled(id, in), p.forward) << id << " page " << p.page;
    }
    ControlStateInputs noViewer;
    EXPECT_EQ(enabled(316, noViewer), "-");

    ControlStateInputs in;
    in.viewer = ReportViewState{};
    in.viewer->zoom = Zoom::WholePage;
    EXPECT_EQ(MenuItemState(306, in).listIndex, 1);
    in.viewer->zoom = Zoom::PageWidth;
    EXPECT_EQ(MenuItemState(306, in).listIndex, 2);
    in.viewer->zoom = 150;
    EXPECT_EQ(MenuItemState(306, in).text, QStringLiteral("150%"));

    in.viewer->printers = {QStringLiteral("Office"), QStringLiteral("Label Printer")};
    in.viewer->currentPrinter = QStringLiteral("label printer");
    EXPECT_EQ(MenuItemState(120, in).checked, false);
    EXPECT_EQ(MenuItemState(121, in).checked, true);
    EXPECT_FALSE(MenuItemState(122, in).checked.has_value());

    // Printer Select: only for a user report.
    EXPECT_EQ(enabled(89, in), "off");
    in.viewer->userReport = true;
    EXPECT_EQ(enabled(89, in), "on");
    EXPECT_EQ(enabled(89, noViewer), "off");
}

} // namespace
