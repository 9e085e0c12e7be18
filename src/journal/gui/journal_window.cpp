/*
 * Shows the document journal: a list of documents with footer totals and a drop-down of payments
 * under a row, beside a department tree and a filter grid that narrow it. Tree clicks store the
 * department and group in the shared context and filter edits go into m_filter; both then call
 * Requery, which builds one query from the two and hands it to a ListReader. The reader answers
 * through firstScreenRead with the first rows, through fetchComplete with the whole list, or
 * through fetchFailed. Grid, bindings and payments share m_rows, m_rst and m_link, which
 * releaseRows takes down in a fixed order. Closing hides the window and drops its rows, while
 * unload stores its settings once, when the program ends or the window is destroyed.
 */
#include "journal/gui/journal_window.h"

#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "common/settings/currency.h"
#include "common/settings/document_view.h"
#include "db/connection.h"
#include "journal/gui/tree_nodes_view.h"
#include "journal/journal_deletion.h"
#include "journal/journal_rows.h"
#include "journal/journal_tree.h"
#include "journal/kitchen_print.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/child_grid.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "ui/gui/grid_copy.h"
#include "platform/grid/grid_footer.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "session/users.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/browse_list.h"
#include "ui/gui/list_reader.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/flag_column.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/grid_style.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "ui/refresh_manual.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"
#include "db/best_effort.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

// The name doubles as the translation context, the key for stored sorting and the text
// isActiveForm compares with the active form, so changing it affects all three.
const QString JournalWindow::kName = QStringLiteral("nakl_list");

namespace {

// These names serve as object names, translation fields and active-grid names, not just as labels.
const QString kGridName = QStringLiteral("list_nakl");
const QString kBundleName = QStringLiteral("BundleGrid");
const QString kTreeName = QStringLiteral("PointTree");
const QString kFilterGridName = QStringLiteral("PG");
const QString kFilterCategory = QStringLiteral("DocumentFilter");
const QString kWindowName = QStringLiteral("nakl_list");
constexpr int kDefaultSortingColumn = 4;
// Milliseconds, counted by a single-shot timer: the ten seconds run from the end of one finished
// cycle to the next Requery, so a slow read never overlaps the following one.
constexpr int kKitchenInterval = 10000;
constexpr int kMenuUpdateDelay = 500;

// The window as designed, in twips: its size, the pane's width, the least room above and
// under the tree's splitter bar, the least size the layout follows, and how much narrower and
// lower than the list the payments drop down.
constexpr int kDesignWidth = 11735;
constexpr int kDesignHeight = 7095;
// The pane is as wide as it was designed, in pixels.
constexpr int kPaneWidthPixels = 300;
// Twips, of which there are 1440 to the inch: at 96 dpi 600 twips come to 40 pixels.
constexpr int kSplitterMargin = 600;
constexpr int kFilterGap = 90;
constexpr int kMinWidth = 7600;
constexpr int kMinHeight = 4000;
constexpr int kPaymentsNarrower = 600;
// The width of the client column in zeros of the grid's font, so it grows with the font: 26 zeros
// of 7 pixels make 182.
constexpr int kClientColumnDigits = 26;

// How buildColumns dresses a column. Type and Plain get nothing there; the constructor calls
// AddNaklTypeToGrid once the columns exist.
enum class Shown { Plain, Standard, YesNo, Flag, Direction, Type, CheckPoint };

// One column of the list. The field is also the key under which the styling, the footers and
// documentAt look values up, so renaming one means changing those places too.
struct ColumnRow {
    const char* field;
    // Read as Latin-1 by buildColumns, so a caption here must stay within that character set.
    const char* caption;
    Shown shown;
};

// The list's columns, in their order.
constexpr ColumnRow kColumns[] = {
    {"flag", "flag", Shown::Flag},
    {"nakl_number", "nakl_number", Shown::Plain},
    {"doc_number", "doc_number", Shown::Plain},
    {"rash_prih", "rash_prih", Shown::Direction},
    {"my_point", "my_point", Shown::Plain},
    {"client_name", "client_name", Shown::Plain},
    {"date_utv", "Date Approved", Shown::Plain},
    {"nakl_type", "nakl_type", Shown::Type},
    {"utv", "utv", Shown::YesNo},
    {"sum_opt", "sum_opt", Shown::Standard},
    {"sum_opt_dol", "sum_opt_dol", Shown::Standard},
    {"sum_opt_opt", "sum_opt_opt", Shown::Standard},
    {"sum_opt_opt_dol", "sum_opt_opt_dol", Shown::Standard},
    {"sum_rozn", "sum_rozn", Shown::Standard},
    {"sum_dol", "sum_dol", Shown::Standard},
    {"perc_skid", "Discount Percent, %", Shown::Plain},
    {"articl_name", "articl_name", Shown::Plain},
    {"osn", "osn", Shown::Plain},
    {"prim", "prim", Shown::Plain},
    {"bundle_nakl_number", "Bundle Document", Shown::Plain},
    {"fiscal_document", "Fiscal Document", Shown::YesNo},
    {"user_name", "Operator", Shown::Plain},
    {"sum_weight", "sum_weight", Shown::Standard},
    {"sum_volume", "sum_volume", Shown::Standard},
    {"check_point", "Check Point", Shown::CheckPoint},
    {"sum_payment", "sum_payment", Shown::Standard},
    {"sum_payment_dol", "sum_payment_dol", Shown::Standard},
    {"agent_name", "Commercial Agent", Shown::Plain},
    {"date_nakl", "Delivery Note Date", Shown::Plain},
    {"delive_address", "Delivery Address", Shown::Plain},
};

// The check-point mark.
const QString kCheckMark = QStringLiteral("\u25CF");

// Translates a caption in the journal's own context; without a field given, the word is looked up
// as one of the list grid's.
QString word(Context& ctx, const char* text, const QString& field = kGridName)
{
    return TranslateWord(ctx, QString::fromLatin1(text), JournalWindow::kName, field);
}

// Turns a row's colour rule into a colour derived from the given palette, so that the tints follow
// the grid's palette instead of being fixed values.
QColor colourOf(RowColour colour, const QPalette& palette)
{
    const PaletteColors system(palette);
    switch (colour) {
    case RowColour::Green: return toQColor(LikeGreen(system));
    case RowColour::Blue: return toQColor(LikeBlue(system));
    case RowColour::Cyan: return toQColor(LikeCyan(system));
    case RowColour::Magenta: return toQColor(LikeMagenta(system));
    case RowColour::Yellow: return toQColor(LikeYellow(system));
    case RowColour::Red: return toQColor(LikeRed(system));
    case RowColour::Grid: break;
    }
    // A default QColor is invalid, and styleRow takes that as leaving the text colour alone.
    return {};
}

} // namespace

// ---- building ----

JournalWindow::JournalWindow(Context& ctx, WindowShell& shell, JournalSurroundings& surroundings, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_shell(shell), m_surroundings(surroundings)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Document List"));
    // The window outlives its closing: closeEvent hides it and a later show uses the same object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    setMinimumSize(toPixels(this, kMinWidth), toPixels(this, kMinHeight));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_sides = split;
    split->setChildrenCollapsible(false);
    layout->addWidget(split);
    m_pane = new QWidget(split);
    buildPane();
    const BrowseListPane client = addBrowseListPane(split);
    m_grid = client.grid;
    m_frame = client.frame;
    // Adding a widget a splitter already holds moves it to the end, so these two calls leave the
    // pane at index 0 and the list at index 1. The stretch factor and setPaneHidden count on that
    // order.
    split->addWidget(m_pane);
    split->addWidget(client.client);
    split->setStretchFactor(1, 1);
    // The list gets what the pane leaves, but at least one pixel: a window 782 pixels wide splits
    // into 300 and 482.
    split->setSizes({kPaneWidthPixels, std::max(1, width() - kPaneWidthPixels)});
    buildList();

    // The reader works on m_grid, so it is made after buildList. Its three handlers are the ways a
    // read started by Requery comes back to the window.
    m_reader = new ListReader(m_ctx, *m_grid, kName, kGridName, this);
    m_reader->setHandlers([this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });
    m_reader->setFirstRowsHandler([this](RecordsetPtr rows) { firstScreenRead(std::move(rows)); });
    m_kitchen = new QTimer(this);
    m_kitchen->setObjectName(QStringLiteral("KitchenTimer"));
    m_kitchen->setInterval(kKitchenInterval);
    // One start gives one Requery. The next cycle is started by PrintTransferQuery after the read
    // has come in.
    m_kitchen->setSingleShot(true);
    connect(m_kitchen, &QTimer::timeout, this, [this] { Requery(); });

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // The first activation must not load by itself; Form_Activate uses this flag up once, and
        // LoadData does the loading.
        m_skipActivateRefresh = true;
        AddNaklTypeToGrid(m_ctx, *m_grid);
        TranslateForm(m_ctx, this);
        // The navigator is made inside the guarded block, so it stays null if an earlier step
        // throws; sortedBy and unload check for that.
        m_navigator = new GridNavigator(m_ctx, this);
        startNavigator(m_ctx, *m_navigator, *m_grid, m_frame, kName, kDefaultSortingColumn);
        m_navigator->sortEnable = true;
        m_paneTitle->setText(TranslateWord(m_ctx, QStringLiteral("Selection Properties"), kName, kFilterGridName));
        // Only the button's visibility is decided here; Command1_Click asks for the same right
        // again when it is pressed.
        m_collect->setVisible(AdminIsAccess(m_ctx, m_ctx.activeUser()));
        setPaneHidden(setting::read(m_ctx, setting::HidePane(kWindowName)));
    });
}

JournalWindow::~JournalWindow()
{
    // Settings are stored first, while the grid and the navigator still exist. The reads are then
    // abandoned and waited out before the rows go, so that none is still running when its window
    // disappears. After an unload at closing, this call does nothing.
    unload();
    m_reader->abandon();
    m_reader->waitForAll();
    releaseRows();
}

// The left pane: a title with the button that folds it away, the department tree over the
// filter grid with a bar between them, and the word collection for administrators.
void JournalWindow::buildPane()
{
    m_pane->setObjectName(QStringLiteral("DockingPane1"));
    auto* layout = new QVBoxLayout(m_pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    m_paneTitle = new QLabel(m_pane);
    m_paneTitle->setObjectName(QStringLiteral("paneTitle"));
    m_collapse = new QToolButton(m_pane);
    m_collapse->setObjectName(QStringLiteral("paneCollapse"));
    m_collapse->setAutoRaise(true);
    m_collapse->setArrowType(Qt::LeftArrow);
    bar->addWidget(m_paneTitle, 1);
    bar->addWidget(m_collapse);
    layout->addLayout(bar);
    m_paneBody = new QWidget(m_pane);
    m_paneBody->setObjectName(QStringLiteral("Picture1"));
    auto* body = new QVBoxLayout(m_paneBody);
    body->setContentsMargins(0, 0, 0, 0);
    m_paneSplitter = new QSplitter(Qt::Vertical, m_paneBody);
    m_paneSplitter->setObjectName(QStringLiteral("imgSplitter"));
    m_paneSplitter->setChildrenCollapsible(false);
    // The gap is converted from twips and kept at one pixel or more, since a bar of zero width
    // could not be grasped.
    m_paneSplitter->setHandleWidth(std::max(1, toPixels(this, kFilterGap)));
    m_tree = new QTreeWidget(m_paneSplitter);
    m_tree->setObjectName(kTreeName);
    m_tree->setHeaderHidden(true);
    m_pg = new PropertyGrid(m_paneSplitter);
    m_pg->setObjectName(kFilterGridName);
    // The bar keeps its distance from the pane's top and bottom.
    m_tree->setMinimumHeight(toPixels(this, kSplitterMargin));
    // The filter grid's least height is the margin less the bar's own gap: 600 - 90 = 510 twips,
    // or 34 pixels at 96 dpi.
    m_pg->setMinimumHeight(toPixels(this, kSplitterMargin - kFilterGap));
    m_paneSplitter->addWidget(m_tree);
    m_paneSplitter->addWidget(m_pg);
    body->addWidget(m_paneSplitter, 1);
    m_collect = new QPushButton(QStringLiteral("Collect Captions for Translation"), m_paneBody);
    m_collect->setObjectName(QStringLiteral("Command1"));
    body->addWidget(m_collect);
    layout->addWidget(m_paneBody, 1);
    connect(m_collapse, &QToolButton::clicked, this, [this] { setPaneHidden(!m_paneHidden); });
    connect(m_collect, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // itemClicked comes from the user's mouse and not from setCurrentItem, so FillPointTree can
    // select a node without starting a read.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { nodeClicked(node); });
    // An edit arrives with the item's id and new value; pgValueChanged moves it into m_filter,
    // which is what the query is built from.
    connect(m_pg, &PropertyGrid::propertyChanged, this, [this](const QString& id, const QVariant& value) { pgValueChanged(id, value); });
}

// Folding the pane gives the list its width at once, and unfolding gives the pane back the
// width it had.
void JournalWindow::setPaneHidden(bool hidden)
{
    // The sizes are read before anything is hidden, since they give both the width to remember and
    // the total to share out. With 320 of 900 pixels and a 20-pixel button, folding sets 20 and
    // 880, and unfolding sets 320 and 580 again.
    const QList<int> sizes = m_sides->sizes();
    const int whole = sizes.value(0) + sizes.value(1);
    // The width is remembered only on the step from open to folded. Folding a second time would
    // otherwise store the button's width as the pane's.
    if (hidden && !m_paneHidden && sizes.value(0) > 0)
        m_paneWidth = sizes.value(0);
    m_paneHidden = hidden;
    m_paneBody->setVisible(!hidden);
    m_paneTitle->setVisible(!hidden);
    m_collapse->setArrowType(hidden ? Qt::RightArrow : Qt::LeftArrow);
    const int folded = m_collapse->sizeHint().width();
    // The cap holds the folded pane at the button's width even if the bar is dragged;
    // QWIDGETSIZE_MAX lifts it again.
    m_pane->setMaximumWidth(hidden ? folded : QWIDGETSIZE_MAX);
    // A remembered width no larger than the button is of no use, as when the pane starts folded
    // before any layout, and the designed 300 pixels are taken instead.
    const int pane = hidden ? folded : (m_paneWidth > folded ? m_paneWidth : kPaneWidthPixels);
    // Before the first layout the sizes can add up to nothing; the split is then left alone, so
    // the list is never given a zero or negative width.
    if (whole > pane)
        m_sides->setSizes({pane, whole - pane});
}

void JournalWindow::buildList()
{
    setUpBrowseGrid(*m_grid, kGridName);
    buildColumns();
    // The row rule sets colour, bold and italic from the document's type, approval and check
    // point; the cell rule below handles single columns.
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) { styleRow(row, style); });
    m_grid->setCellStyleCallback([this](int row, int column, CellStyle& style) { styleCell(row, column, style); });
    connect(m_grid, &DataGrid::rowColChange, this, [this] { rowColChange(); });
    connect(m_grid, &DataGrid::selChange, this, [this] { guarded(m_ctx, QStringLiteral("list_nakl_SelChange"), [&] { SelBksCorr(*m_grid); }); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { doubleClicked(); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) { gridKeyUp(key); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showContextMenu(at); });

    // The note is a child of the viewport and lies over the rows. No layout manages it, so
    // fetchFailed and resizeEvent set its geometry by hand.
    m_failureNote = new QLabel(m_grid->viewport());
    m_failureNote->setObjectName(QStringLiteral("FetchFailedNote"));
    m_failureNote->setAlignment(Qt::AlignCenter);
    m_failureNote->setWordWrap(true);
    m_failureNote->hide();

    m_bundle = addDetailGrid(this, kBundleName, QStringLiteral("Payment Details"));
    // The link ties the payments grid to a row of the list. Opening a row fills the grid through
    // openPayments, and closing it goes through closePayments.
    m_link = new ChildGridLink(*m_grid, *m_bundle);
    // The payments drop down a little narrower than the list and a third of its height.
    fitDetailGrid(*m_link, this, kPaymentsNarrower);
    connect(m_link, &ChildGridLink::childOpening, this, [this](int row, bool& cancel) { openPayments(row, cancel); });
    connect(m_link, &ChildGridLink::childClosed, this, [this] { closePayments(); });
    connect(m_bundle, &QAbstractItemView::doubleClicked, this, [this] { openPayment(); });
}

void JournalWindow::buildColumns()
{
    // The columns are added in table order, and that order is also the numbering the navigator's
    // sorting column is checked against: 0 for flag, 4 for my_point, 29 for delive_address.
    for (const ColumnRow& row : kColumns) {
        GridColumn* c = m_grid->addColumn(QString::fromLatin1(row.field), QString::fromLatin1(row.caption));
        c->setLocked(true);
        switch (row.shown) {
        case Shown::Standard:
            c->setNumberFormat(QStringLiteral("Standard"));
            break;
        case Shown::YesNo:
            c->showYesNo();
            break;
        case Shown::Direction:
            // Both -1 and 1 read as a receipt, and only 0 as an issue.
            c->setValueItems({{-1, QStringLiteral("Receipt")}, {0, QStringLiteral("Issue")}, {1, QStringLiteral("Receipt")}});
            c->setTranslateValueItems(true);
            // The cell style is asked for here because styleCell colours this column by its value.
            c->setFetchStyle(true);
            break;
        case Shown::Flag:
            showDocumentFlags(*c);
            break;
        case Shown::CheckPoint:
            // Only the value 2 shows the mark; 1 and 0 both show a blank, so the two look alike in
            // this column.
            c->setValueItems({{2, kCheckMark}, {1, QStringLiteral(" ")}, {0, QStringLiteral(" ")}});
            c->setTranslateValueItems(true);
            c->setFetchStyle(true);
            break;
        case Shown::Type:
        case Shown::Plain:
            break;
        }
        const QString field = c->dataField();
        // Both purchase sums need the cell style, through which styleCell makes a zero sum
        // invisible.
        if (field == QLatin1String("sum_opt") || field == QLatin1String("sum_opt_dol"))
            c->setFetchStyle(true);
        // The client's column carries the average check in the footer.
        if (field == QLatin1String("client_name"))
            c->setWidth(m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kClientColumnDigits);
    }
}

// ---- the row and cell rules ----

void JournalWindow::styleRow(int row, CellStyle& style) const
{
    try {
        const QColor colour = colourOf(rowColourOf(m_grid->fieldValue(row, QStringLiteral("nakl_type"))), m_grid->palette());
        // An invalid colour means the type has no colour of its own, and the grid's text colour
        // stays.
        if (colour.isValid())
            style.foreColor = colour;
        style.font.setBold(rowBold(m_grid->fieldValue(row, QStringLiteral("utv"))));
        style.font.setItalic(rowItalic(m_grid->fieldValue(row, QStringLiteral("check_point"))));
    } catch (const std::exception&) {
        // A row that cannot be read keeps the grid's look.
    }
}

void JournalWindow::styleCell(int row, int column, CellStyle& style) const
{
    try {
        // The rule is chosen by field name and not by position, so moving a column in the table
        // does not move its colours.
        const QString field = m_grid->column(column)->dataField();
        if (field.compare(QLatin1String("rash_prih"), Qt::CaseInsensitive) == 0) {
            style.foreColor = isReceipt(m_grid->fieldValue(row, field)) ? colourOf(RowColour::Blue, m_grid->palette()) : QColor(Qt::red);
        } else if (field.compare(QLatin1String("sum_opt"), Qt::CaseInsensitive) == 0 ||
                   field.compare(QLatin1String("sum_opt_dol"), Qt::CaseInsensitive) == 0) {
            // A zero purchase sum is not shown: the text takes the cell's background.
            const QVariant sum = m_grid->fieldValue(row, QStringLiteral("sum_opt"));
            // The value of sum_opt decides for both columns, and null counts as zero. The cell's
            // own background is used where it has one, and the palette's base colour otherwise, so
            // the text vanishes on a coloured cell as well.
            if (sum.isNull() || sum.toDouble() == 0)
                style.foreColor = style.backColor.isValid() ? style.backColor : m_grid->palette().color(QPalette::Base);
        } else if (field.compare(QLatin1String("flag"), Qt::CaseInsensitive) == 0) {
            // A flag value without a valid colour keeps the text colour the cell already has.
            if (const QColor c = documentFlagColor(m_grid->fieldValue(row, field), m_grid->palette()); c.isValid())
                style.foreColor = c;
        } else if (field.compare(QLatin1String("check_point"), Qt::CaseInsensitive) == 0) {
            style.foreColor = QColor(Qt::red);
        }
    } catch (const std::exception&) {
        // Display-only: a cell that cannot be read keeps the grid's look.
    }
}

// ---- loading and the filter ----

void JournalWindow::LoadData(int view)
{
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        m_ctx.ui.setBusy(true);
        // The filter outlives a closed window, so the flags of the previous opening are cleared
        // before the presets of this view are set.
        m_filter.clearFlags();
        for (const JournalFlag f : presetFlags(view))
            m_filter.setFlag(f, true);
        const QDate today = ActiveDate(m_ctx);
        // The start is today less the viewing period at midnight, passed through
        // StartDocumentViewLimit, whose answer is what counts. With a period of 7 days on the
        // 10th, the date handed over is the 3rd.
        m_filter.startDate = StartDocumentViewLimit(m_ctx, QDateTime(today.addDays(-DateViewPeriod(m_ctx)), QTime(0, 0))).date();
        m_filter.endDate = today;
        // The activation that comes with the show is not a second load.
        m_skipActivateRefresh = !m_active;
        // The filter has to be complete by now: CreatePG shows its dates and flags, and Requery
        // builds the query from them.
        FillPointTree();
        CreatePG();
        Requery();
    });
}

bool JournalWindow::CreatePG()
{
    return guarded(m_ctx, QStringLiteral("CreatePG"), false, [&] {
        // The grid is rebuilt from m_filter each time, so the filter is the source and the grid
        // only its display. Values set elsewhere appear after the next call.
        m_pg->clearItems();
        m_pg->addCategory(kFilterCategory, TranslateWord(m_ctx, QStringLiteral("Document Filter"), kName, kFilterGridName));
        for (const FilterItem& item : filterItems()) {
            const QString caption = TranslateWord(m_ctx, item.caption, kName, kFilterGridName);
            // The two dates are told apart by id; every other entry of filterItems must carry a
            // flag, because the last branch dereferences it without a check.
            if (item.id == kStartDateItem)
                m_pg->addDate(kFilterCategory, item.id, caption, m_filter.startDate);
            else if (item.id == kEndDateItem)
                m_pg->addDate(kFilterCategory, item.id, caption, m_filter.endDate);
            else
                m_pg->addCheck(kFilterCategory, item.id, caption, m_filter.flag(*item.flag));
        }
        m_pg->setCategoryExpanded(kFilterCategory, true);
        m_pg->resizeColumnToContents(0);
        return true;
    });
}

// Items are known by their ids, whatever language their captions are in.
void JournalWindow::pgValueChanged(const QString& id, const QVariant& value)
{
    // The result tells whether the edit was taken; if the block throws, the list is not read again
    // with a half-applied filter.
    const bool taken = guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] {
        if (id == kStartDateItem || id == kEndDateItem) {
            // Either date goes through the view limit, and the limited value is written both to
            // the grid and to m_filter, so that what the user sees is what is queried.
            const QDate limited = StartDocumentViewLimit(m_ctx, QDateTime(value.toDate(), QTime(0, 0))).date();
            m_pg->setValue(id, limited);
            (id == kStartDateItem ? m_filter.startDate : m_filter.endDate) = limited;
            // The period is taken as typed, but an empty list must not look like no documents.
            if (m_filter.startDate > m_filter.endDate)
                ShowMessage(m_ctx, Msg::JournalStartAfterEnd, {m_filter.startDate, m_filter.endDate});
        } else if (const auto flag = flagByName(id)) {
            // An id that is neither a date nor a known flag name leaves the filter as it was.
            m_filter.setFlag(*flag, value.toBool());
        }
    });
    // A start after the end has been reported by now but does not prevent the read.
    if (taken)
        Requery();
}

// ---- the department tree ----

void JournalWindow::FillPointTree()
{
    // Cleared outside the guarded block, so if the nodes cannot be read the tree is left empty
    // rather than showing old departments.
    m_tree->clear();
    guarded(m_ctx, QStringLiteral("FillPointTree"), [&] {
        addTreeNodes(*m_tree, journalTreeNodes(m_ctx, m_ctx.activeUser()));
        // The node of the current department, else of the current group, else the firm's.
        QTreeWidgetItem* current = nullptr;
        if (m_ctx.activePointNumber() > 0)
            current = nodeOfKey(*m_tree, departmentKey(m_ctx.activePointNumber()));
        else if (m_ctx.activeCliGroupNumber() > 0)
            current = nodeOfKey(*m_tree, groupKey(m_ctx.activeCliGroupNumber()));
        // The firm's node stands in for a missing group but not for a missing department. With
        // department 7 active and no node for it, nothing is selected, and Form_Activate then
        // leaves the context's department alone.
        if (!current && m_ctx.activePointNumber() < 1)
            current = nodeOfKey(*m_tree, kFirmKey);
        if (QTreeWidgetItem* root = nodeOfKey(*m_tree, kFirmKey))
            root->setExpanded(true);
        if (current) {
            m_tree->setCurrentItem(current);
            // The ancestors are opened one by one up to the root, so that the selected node can be
            // seen.
            for (QTreeWidgetItem* up = current->parent(); up; up = up->parent())
                up->setExpanded(true);
        }
    });
}

// The node's key names the department or group: a department named like a group is still
// that department.
void JournalWindow::nodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The parent's key goes along because the choice depends on both; for a top-level node
    // parent() is null, and keyOf is called with that.
    const JournalTreeChoice choice = choiceOfNode(keyOf(node), keyOf(node->parent()));
    // The choice is kept in the shared context and not in the window; Requery reads both numbers
    // back from there.
    m_ctx.setActivePointNumber(choice.point);
    m_ctx.setActiveCliGroupNumber(choice.group);
    Requery();
}

// ---- the query and the fetch ----

bool JournalWindow::isFetching() const
{
    return m_reader->isFetching();
}

void JournalWindow::waitForFetches()
{
    m_reader->waitForAll();
}

void JournalWindow::Requery()
{
    // Stopped first, so that the kitchen's refresh cannot start a second read while this one is
    // under way. PrintTransferQuery starts the timer again once the rows are in.
    m_kitchen->stop();
    guarded(m_ctx, QStringLiteral("Requery"), [&] {
        const std::optional<JournalQuery> query =
            buildJournalQuery(m_ctx, m_filter, {m_ctx.activePointNumber(), m_ctx.activeCliGroupNumber(), m_ctx.activeUser()});
        // Without a query nothing is begun: the rows on screen, the last m_query and the document
        // count stay as they are.
        if (!query)
            return;
        m_ctx.ui.setBusy(true);
        // Kept for PrintTransferQuery, which looks for unprinted documents within the same
        // selection the list shows.
        m_query = query;
        m_documentCount = 0;
        // Cleared for each read, so that fetchComplete keeps the user's position only if this read
        // has put its own first screen up.
        m_firstScreenShown = false;
        // The rows come in the list's order, so that the first screen is where the whole list
        // starts, documents of one value in the same order too.
        const std::optional<std::pair<QString, bool>> sort = sortedBy();
        const std::optional<JournalQuery> ordered = sort ? query->ordered(sort->first, sort->second) : std::nullopt;
        const std::optional<JournalQuery> first = firstScreenQuery(*query);
        // With a sort column the ordered text goes first and the plain one second. Without a sort
        // the plain text goes first, and the second text and the first-screen query are empty.
        ListReader::InOrder rows{ordered ? ordered->sql : query->sql, ordered ? query->sql : QString(), first ? first->sql : QString(),
                                 first ? first->params : QVariantList()};
        // The same parameters serve the count, the ordered and the plain text, so ordering must
        // not add or reorder any. Only the first-screen query brings its own.
        m_reader->start(m_rows.get(), AddPasswordToConnectionString(&m_ctx.mainConnection()), query->countSql(), query->params, rows);
    });
}

std::optional<std::pair<QString, bool>> JournalWindow::sortedBy() const
{
    // No navigator counts as no sorting, and so does a number outside the columns: of 30 columns
    // only 0 to 29 pass.
    const int column = m_navigator ? m_navigator->sortingColumn() : -1;
    if (column < 0 || column >= m_grid->columnCount())
        return std::nullopt;
    // The second value is true for the reversed order.
    return std::pair{m_grid->column(column)->dataField(), m_navigator->sortingReverse()};
}

std::optional<JournalQuery> JournalWindow::firstScreenQuery(const JournalQuery& query) const
{
    const std::optional<std::pair<QString, bool>> sort = sortedBy();
    if (!sort)
        return std::nullopt;
    // The rows the grid shows at once, and never fewer than a usual screen (the window may not
    // be laid out yet).
    constexpr int kLeastScreenRows = 50;
    // The extra row covers one cut off at the bottom, and the inner maximum prevents a division by
    // zero. A viewport of 1200 pixels with 20-pixel rows asks for 61 rows; one of 400 gives 21 and
    // is raised to 50.
    const int rows = std::max(kLeastScreenRows, m_grid->viewport()->height() / std::max(1, m_grid->fontRowHeight()) + 1);
    return query.firstRows(m_ctx.mainConnection(), sort->first, sort->second, rows);
}

void JournalWindow::firstScreenRead(RecordsetPtr rows)
{
    guarded(m_ctx, QStringLiteral("list_nakl_data_FetchComplete"), [&] {
        // These are only the first rows, so neither totals nor the document count are set here; a
        // footer computed now would be wrong until the full list replaced it.
        bindReadRows(*m_grid, *m_link, std::move(rows), m_rows, m_rst);
        m_failureNote->hide();
        m_navigator->NavigatorRequery(m_rst.get());
        m_reader->restorePosition(*m_rows, *m_navigator, true);
        // Set last, so that a first screen that failed halfway is not taken by fetchComplete as a
        // place where the user stood.
        m_firstScreenShown = true;
    });
}

void JournalWindow::fetchComplete(RecordsetPtr rows)
{
    // Taken over only when the whole list is in; Requery has set it to zero for the time in
    // between.
    m_documentCount = m_reader->count();
    // Where the user stands on the first screen is where the whole list opens.
    if (m_firstScreenShown && m_rows)
        m_reader->keepPosition(*m_rows);
    const bool done = guarded(m_ctx, QStringLiteral("list_nakl_data_FetchComplete"), [&] {
        // m_rows and m_rst are passed along to take the new rows. That is why the position was
        // kept beforehand, and why the totals, the navigator and restorePosition come after.
        bindReadRows(*m_grid, *m_link, std::move(rows), m_rows, m_rst);
        m_failureNote->hide();
        showTotals();
        m_ctx.ui.setProgressVisible(false);
        WriteStatusBarText(m_ctx, QString());
        m_navigator->NavigatorRequery(m_rst.get());
        m_reader->restorePosition(*m_rows, *m_navigator, true);
        // Runs last, on a list that is already shown, and decides whether the next kitchen refresh
        // is timed.
        PrintTransferQuery();
    });
    // If the block threw before hiding the progress, it is hidden here; the busy state is ended
    // below in either case.
    if (!done)
        m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    menuUpdate();
}

// A read that failed is told once and the list says it is not there: the rows of an earlier
// read are not left standing as if they were the answer.
void JournalWindow::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    WriteStatusBarText(m_ctx, QString());
    // Drops the rows of the first screen too, if that part of the read had already arrived.
    releaseRows();
    // The footers hold totals of an earlier read and would otherwise stand under an empty list.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->column(c)->setFooterText(QString());
    m_failureNote->setText(TranslateWord(m_ctx, QStringLiteral("The list could not be read."), kName, kGridName));
    m_failureNote->setGeometry(m_grid->viewport()->rect());
    m_failureNote->show();
    m_ctx.ui.setBusy(false);
    // Rethrown inside guarded, so the failure is handled like one thrown by Requery itself. It
    // comes last, when the busy state is over and the note is already in place.
    guarded(m_ctx, QStringLiteral("Requery"), [&] { std::rethrow_exception(failure); });
}

void JournalWindow::showTotals()
{
    if (!showTotalsFooter(m_ctx, *m_grid))
        return;
    // The sums run over the bound recordset, so this belongs after the full read; firstScreenRead
    // does not call it.
    const JournalTotals totals = journalTotals(*m_rst);
    const QString format = m_ctx.newValueFormat();
    const auto footer = [&](const char* field, const QString& text) { setFooterText(*m_grid, field, text); };
    footer("sum_rozn", formatCellValue(totals.sumRozn, format));
    footer("sum_dol", formatCellValue(totals.sumDol, format));
    footer("sum_opt", formatCellValue(totals.sumOpt, format));
    footer("sum_opt_dol", formatCellValue(totals.sumOptDol, format));
    footer("doc_number", QString::number(totals.rows));
    // A nonzero valP selects the second average and the caption USD; zero selects the first
    // average and the name from MoneyName. Both choices hang on this one value, so figure and
    // currency cannot disagree.
    const bool second = m_ctx.valP() != 0;
    footer("client_name", word(m_ctx, "Middle Check") + QStringLiteral(": ") + formatCellValue(totals.averageCheck(second), format) +
                              QLatin1Char(' ') + (second ? word(m_ctx, "USD") : MoneyName(m_ctx)));
}

void JournalWindow::releaseRows()
{
    // The link closes first, because closePayments reads the list's current row. The grids then
    // let go of their sources before the recordsets are dropped, so neither grid is left pointing
    // at released rows.
    m_link->close();
    m_grid->setDataSource(nullptr);
    m_bundle->setDataSource(nullptr);
    m_rows.reset();
    m_rst.reset();
    m_payments.reset();
    m_paymentsRst.reset();
}

// ---- the kitchen ----

void JournalWindow::PrintTransferQuery()
{
    bool kitchen = false;
    bool stopped = false;
    const bool ran = guarded(m_ctx, QStringLiteral("PrintTransferQuery"), [&] {
        kitchen = setting::read(m_ctx, setting::KitchenMode);
        // Leaving here is not a failure: in kitchen mode the timer below still starts, so the
        // journal keeps refreshing behind another window and prints once it is active again.
        if (!kitchen || !isActiveForm() || !m_query)
            return;
        // Uses the query of the last read, so only documents within the current filter and
        // department come to print.
        const QList<int> waiting = unprintedTransferQueries(m_ctx, *m_query);
        if (waiting.isEmpty())
            return;
        const QDateTime start(m_filter.startDate, QTime(0, 0));
        const QDateTime end(m_filter.endDate, QTime(0, 0));
        // Each document is printed by a report request of its own, filtered to its number:
        // document 512 gives nakl_number=512. The result of printReport goes back to
        // printTransferQueries, whose stopped value decides about the timer.
        stopped = printTransferQueries(m_ctx, waiting, [&](int document) {
                      ReportRequest request;
                      request.name = QStringLiteral("Transfer Query");
                      request.start = start;
                      request.end = end;
                      request.filter = QStringLiteral("nakl_number=%1").arg(document);
                      request.directPrint = true;
                      return m_surroundings.printReport(request);
                  }).stopped;
    });
    // A cycle that failed, or whose print did not go out, has said so once: the refresh waits
    // for the next read the user starts, so the box does not come back every ten seconds.
    if (kitchen && ran && !stopped)
        m_kitchen->start();
    else
        m_kitchen->stop();
}

// ---- the grid's events ----

bool JournalWindow::isActiveForm() const
{
    // Compared without regard to case. This gate keeps a journal in the background from changing
    // the active document or printing.
    return m_ctx.ui.activeFormName().compare(kName, Qt::CaseInsensitive) == 0;
}

void JournalWindow::menuUpdate()
{
    m_shell.menuUpdate();
}

int JournalWindow::documentAt(int row) const
{
    const QVariant key = m_grid->fieldValue(row, QStringLiteral("nakl_number"));
    // Zero stands for no document throughout the window, and a null key is read as that.
    return key.isNull() ? 0 : key.toInt();
}

int JournalWindow::currentDocument() const
{
    // A payment opened from the drop-down takes precedence over the list's row until closePayments
    // sets it back to zero.
    if (m_payment > 0)
        return m_payment;
    // The grid's row can lie outside the records, for instance with an empty list, so both ends
    // are checked before the row is read.
    if (!m_rows || m_grid->recordRowCount() == 0 || m_grid->row() < 0 || m_grid->row() >= m_grid->recordRowCount())
        return 0;
    return documentAt(m_grid->row());
}

int JournalWindow::currentDocumentType() const
{
    // The type is read from the list's row, which is not the document meant while a payment is
    // open, so zero is returned then.
    if (m_payment > 0 || currentDocument() == 0)
        return 0;
    const QVariant type = m_grid->fieldValue(m_grid->row(), QStringLiteral("nakl_type"));
    return type.isNull() ? 0 : type.toInt();
}

void JournalWindow::rowColChange()
{
    // Binding rows also moves the current row; in a background window that must not replace the
    // active document another window has set.
    if (!isActiveForm())
        return;
    BestEffort([&] { m_ctx.state().setActiveDocNumber(m_grid->recordRowCount() > 0 ? documentAt(m_grid->row()) : 0); });
    menuUpdate();
}

// A double click while the list is being read opens nothing.
void JournalWindow::doubleClicked()
{
    if (isFetching())
        return;
    m_shell.doActiveMenu(Cmd::Edit);
}

void JournalWindow::gridKeyUp(int key)
{
    if (key == Qt::Key_Delete)
        btnDelete_Click();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_shell.doActiveMenu(Cmd::Edit);
}

std::optional<QDateTime> JournalWindow::currentApprovalDate() const
{
    const int row = m_grid->row();
    if (row < 0 || row >= m_grid->recordRowCount())
        return std::nullopt;
    const QVariant date = m_grid->fieldValue(row, QStringLiteral("date_utv"));
    if (date.isNull())
        return std::nullopt;
    return date.toDateTime();
}

std::optional<QString> JournalWindow::clipboardCopyText()
{
    // Only a focus on the list or on a widget inside it yields a text; in other cases the empty
    // optional tells the caller that the list has nothing to copy.
    const QWidget* focus = focusWidget();
    if (!m_rows || !focus || (focus != m_grid && !m_grid->isAncestorOf(focus)))
        return std::nullopt;
    return GridCopyText(-1, gridCopyOf(*m_grid, QStringLiteral("nakl_number")));
}

QList<int> JournalWindow::chosenDocuments()
{
    QList<int> out;
    if (!m_rows || m_grid->recordRowCount() == 0)
        return out;
    // With nothing selected the current row is added to the selection itself, so this call can
    // change what the grid shows as selected, and the user sees which document is meant.
    if (m_grid->selBookmarks().isEmpty())
        if (const auto current = m_grid->bookmark())
            m_grid->addSelBookmark(*current);
    // Bookmarks are turned into row numbers only here, at the moment of reading, as documentAt
    // works on rows.
    for (const DataGrid::Bookmark b : m_grid->selBookmarks())
        out << documentAt(m_grid->rowOfBookmark(b));
    return out;
}

void JournalWindow::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        if (!m_rows)
            return;
        const QList<int> documents = chosenDocuments();
        if (documents.isEmpty())
            return;
        // Only a deletion that went through is announced and followed by a new read; otherwise the
        // list and its selection stay.
        const bool went = deleteJournalDocuments(m_ctx, documents);
        // Announced before the read, while the numbers are still those of the rows on screen.
        if (went)
            m_surroundings.documentsDeleted(documents);
        if (went)
            Requery();
        m_grid->setFocus();
    });
}

// ---- the payments of a row ----

void JournalWindow::openPayments(int row, bool&)
{
    // The cancel argument is left unnamed and untouched, so the drop-down opens even for a row
    // without payments.
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("BundleGrid_Open"), [&] {
        const int document = documentAt(row);
        const QString sql = documentPaymentsQuery(m_ctx);
        // The row's document number is the query's only parameter. Rows and recordset are kept in
        // members because the grid shows them for as long as the drop-down is open.
        m_paymentsRst = GridReqv(m_ctx.mainConnection(), *m_bundle, m_payments, sql, QString(), QStringLiteral("date_utv, nakl_number"), {document});
        // The order is by approval date and then by number, so the last row is the latest payment.
        if (m_payments && m_payments->recordCount() > 0)
            m_bundle->moveLast();
        // While the drop-down is open the payments are the active grid; Form_Deactivate withdraws
        // this name as well as the list's.
        setActiveGrid(m_ctx, *this, kBundleName);
    });
    // The look of the list is decoration, as in every window's translation: what cannot be
    // applied is passed over.
    dressDetailGrid(m_ctx, this, *m_bundle, kName, [&] { AddNaklTypeToGrid(m_ctx, *m_bundle); });
    m_ctx.ui.setBusy(false);
}

void JournalWindow::closePayments()
{
    // Cleared first and outside the guarded block, so that currentDocument answers with the list's
    // row again even if storing the columns fails.
    m_payment = 0;
    guarded(m_ctx, QStringLiteral("BundleGrid_Close"), [&] {
        // openPayment may have made a payment the active document; the list's current row takes
        // that place again, or zero if the list is empty.
        m_ctx.state().setActiveDocNumber(m_grid->recordRowCount() > 0 ? documentAt(m_grid->row()) : 0);
        SaveGridColumns(m_ctx, this, gridControl(*m_bundle), QString());
    });
}

void JournalWindow::openPayment()
{
    guarded(m_ctx, QStringLiteral("BundleGrid_DblClick"), [&] {
        // A double click can also land on an empty drop-down, where there is no row to open.
        if (!m_payments || m_payments->recordCount() == 0 || m_bundle->row() < 0)
            return;
        const QVariant key = m_bundle->fieldValue(m_bundle->row(), QStringLiteral("nakl_number"));
        // Set before the edit command runs, since currentDocument gives this payment precedence;
        // in the other order the command would find the list's document.
        m_payment = key.isNull() ? 0 : key.toInt();
        m_ctx.state().setActiveDocNumber(m_payment);
        m_shell.doActiveMenu(Cmd::Edit);
    });
}

// The document commands and the list's columns, at the mouse.
void JournalWindow::showContextMenu(const QPoint& position)
{
    guarded(m_ctx, QStringLiteral("list_nakl_MouseUp"), [&] {
        ribbon::CommandBars* bars = m_shell.commandBars();
        // Without command bars there is nothing to build the menu on, and the click is passed
        // over.
        if (!bars)
            return;
        // The focus goes to the list before the menu opens, because clipboardCopyText only answers
        // while the list has it.
        m_grid->setFocus();
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        // The journal's own entry: the documents of the current row's approval day.
        const auto approvalDay = [this](ribbon::CommandBar& bar) {
            bar.addControl(ribbon::ControlKind::Button, Cmd::ApprovalDay,
                           TranslateWord(m_ctx, QStringLiteral("Documents of the Approval Day"), QStringLiteral("orv"), QStringLiteral("CommandBars")))
                ->setBeginGroup(true);
        };
        // The position Qt reports for a scroll area's context menu is relative to its viewport, so
        // it is mapped from there and not from the grid.
        popupBuiltMenu(m_ctx, *bars, m_shell.builders(), QStringLiteral("NaklListContext"), MenuCompiler::CreateDocDrop, args, true,
                       m_grid->viewport()->mapToGlobal(position), approvalDay);
    });
}

// ---- the window's life ----

void JournalWindow::Form_Activate()
{
    // LoadData reads this to tell whether an activation is still to come, and sets the skip flag
    // accordingly.
    m_active = true;
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        m_navigator->RestoreFirstRow();
        // Another window may have changed the shared department meanwhile, so the selected node
        // sets it again. An empty tree, as after hideWindow, leaves the context as it is.
        if (QTreeWidgetItem* node = m_tree->currentItem())
            m_ctx.setActivePointNumber(choiceOfNode(keyOf(node), keyOf(node->parent())).point);
        // The flag is good for one activation. Left standing, it would suppress the refresh the
        // user expects on coming back to the window.
        if (m_skipActivateRefresh) {
            m_skipActivateRefresh = false;
        } else if (!RefreshManual(m_ctx)) {
            // The same sequence as in LoadData, but with the filter kept: its dates and flags are
            // shown again and not preset. It is skipped when RefreshManual says so.
            FillPointTree();
            CreatePG();
            Requery();
        }
        setActiveGrid(m_ctx, *this, kGridName);
    });
    menuUpdate();
}

void JournalWindow::Form_Deactivate()
{
    m_active = false;
    // Either grid may be the active one at this moment, so both names are withdrawn.
    withdrawActiveGrid(m_ctx, *this, kGridName);
    withdrawActiveGrid(m_ctx, *this, kBundleName);
}

void JournalWindow::Command1_Click()
{
    // The right is checked at the click too, since the button's visibility was settled once, when
    // the window was made.
    if (!AdminIsAccess(m_ctx, m_ctx.activeUser())) {
        ShowMessage(m_ctx, Msg::AdministratorsOnly);
        return;
    }
    CollectFormWords(m_ctx, this);
}

void JournalWindow::hideWindow()
{
    // Once the read is abandoned, fetchComplete and fetchFailed are not relied on to end the
    // progress and busy states, so both are ended here.
    if (m_reader->isFetching()) {
        m_reader->abandon();
        m_ctx.ui.setProgressVisible(false);
        m_ctx.ui.setBusy(false);
    }
    m_kitchen->stop();
    // A hidden journal keeps neither rows nor tree nodes; the next LoadData fills both again.
    releaseRows();
    m_tree->clear();
    // The activation that comes with the next show would otherwise read the list in addition to
    // LoadData.
    m_skipActivateRefresh = true;
    // Called directly so that m_active is false by the time LoadData next looks at it, and no
    // hidden grid remains the active one.
    Form_Deactivate();
    hideWithFrame(this);
}

void JournalWindow::unload()
{
    // Reached both from closeEvent and from the destructor; the second call must not store
    // settings from a navigator that has already been released.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_kitchen->stop();
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        // The sorting is stored before the navigator is released below.
        if (m_navigator)
            storeNavigatorSort(m_ctx, *m_navigator, kName, kGridName);
        setting::write(m_ctx, setting::HidePane(kWindowName), m_paneHidden);
        if (m_navigator)
            m_navigator->release();
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
    });
}

void JournalWindow::closeEvent(QCloseEvent* event)
{
    // The event is refused in both cases, so Qt itself never closes the window; it is either
    // hidden or, at the program's end, only unloaded and left for its owner to destroy.
    event->ignore();
    if (m_surroundings.programEnding())
        unload();
    else
        hideWindow();
}

void JournalWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Escape takes the same way as the close button, through closeEvent, so it too hides the
    // journal or unloads it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void JournalWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The note has no layout to resize it, so it follows the viewport here while it is shown.
    if (m_failureNote->isVisible())
        m_failureNote->setGeometry(m_grid->viewport()->rect());
}

void JournalWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The stored layout is applied on the first show only; later shows keep the size and place the
    // user has given the window since.
    if (!m_layoutLoaded) {
        // The window's place is known only once it sits in its frame.
        m_layoutLoaded = true;
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, this); });
    }
}

} // namespace orv
