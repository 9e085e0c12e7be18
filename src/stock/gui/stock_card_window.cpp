/*
 * Shows one stock batch as a tabbed card with its details and receipts, its movements over a
 * period, its reservations and a picture. The constructor builds the controls, then loads inside
 * one guarded block: readStockCard gives the batch row, fillHeader copies it into boxes whose
 * object names equal its field names, and three queries fill the grids. Later refreshes enter
 * through RefreshAlg, which runs refreshPass at once or through the timer as the refresh setting
 * says. Apply writes the comment and the minimum quantity and closes the window. Closing or
 * destroying the window goes through unload, which does its work once.
 */
#include "stock/gui/stock_card_window.h"

#include "windowkit/gui/main_ribbon.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "common/documents/doc_templates.h"
#include "common/goods/categories.h"
#include "common/settings/currency.h"
#include "common/stock/stock_rests.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/grid/grid_types.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_tab.h"
#include "common/settings/document_view.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/users.h"
#include "stock/gui/calculation_grid.h"
#include "stock/stock_card.h"
#include "ui/color_work.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "ui/gui/placed_controls.h"
#include "waybill/outgoing_pricing.h"
#include "session/global_params.h"
#include "orvfield/orvtextbox.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"
#include "db/best_effort.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <span>

namespace orv {

const QString StockCardWindow::kName = QStringLiteral("reestr_card");

namespace {

// The tovar_type value that fillHeader compares with to set m_produced, which in turn decides
// whether the calculation can be opened.
constexpr int kProduced = 1;
// The refresh delays in the settings are multiplied by this because QTimer counts in milliseconds:
// a setting of 30 starts the timer with 30000.
constexpr int kMillis = 1000;
constexpr int kDesignWidth = 11735;
constexpr int kDesignHeight = 7095;
// The values of the RefreshGrid setting as RefreshAlg tells them apart. Any other value falls to
// its default branch and leaves the timer as it was.
constexpr int kRefreshAtOnce = 0;
constexpr int kRefreshOnce = 1;
constexpr int kRefreshEvery = 2;
constexpr int kRefreshByHand = 3;
const QColor kUsedUp(88, 126, 184);

// Field names in the order of the grid's columns. buildMovements looks up rash_prih, prihod,
// rashod, list_prih_number and the two cena_opt fields by these names, so renaming an entry here
// means changing it there too.
constexpr const char* kMoveColumns[] = {"jrn_number", "reestr_number", "list_prih_number", "date_move", "from_to", "my_point", "prihod",
                                        "rashod",     "cena_opt",      "cena_opt_dol",     "cena_rozn", "cena_dol", "nakl_type", "doc_number",
                                        "rash_prih",  "nakl_number",   "user_name",        "osn",       "serial_number"};
constexpr const char* kReceiptColumns[] = {"list_number", "nakl_number", "doc_number", "Supplier",  "date_utv", "kol",
                                           "kol_current", "cena_zak",    "cena_zak_dol", "cena_opt", "cena_opt_dol", "cena_rozn",
                                           "cena_dol",    "osn",         "serial_number", "comment"};
// buildControls gives kol_current and user_name their own captions after the grid is built, since
// captionOf serves all three grids and could not tell them apart.
constexpr const char* kRezervColumns[] = {"nakl_number", "doc_number", "client_name", "date_nakl", "date_utv", "kol",  "kol_current",
                                          "cena_rozn",   "cena_dol",   "summa_rozn",  "summa_dol", "user_name", "osn", "utv", "order_rezerved"};
// The list prices shown beside the batch's own.
constexpr const char* kListPrices[] = {"cena_rozn_sprav", "cena_rozn2", "cena_rozn3", "cena_rozn4", "cena_rozn5"};

// Gives a column its heading, falling back to the field name itself: "rashod" becomes "Issue",
// while "cena_opt" stays "cena_opt".
QString captionOf(const QString& field)
{
    static const QHash<QString, QString> captions{{QStringLiteral("my_point"), QStringLiteral("name_point")},
                                                  {QStringLiteral("prihod"), QStringLiteral("Receipt")},
                                                  {QStringLiteral("rashod"), QStringLiteral("Issue")},
                                                  {QStringLiteral("user_name"), QStringLiteral("Operator")},
                                                  {QStringLiteral("serial_number"), QStringLiteral("Serial Number")},
                                                  {QStringLiteral("date_nakl"), QStringLiteral("Reserve Date")}};
    return captions.value(field, field);
}

// Makes a read-only grid with one column per field name. The caller sets any styling callbacks
// afterwards; fetching of row styles is already switched on here. The object name must match the
// one tabChanged uses for the page.
DataGrid* listGrid(QWidget* parent, const char* name, std::span<const char* const> fields)
{
    auto* g = new DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setAllowUpdate(false);
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setMarqueeStyle(MarqueeStyle::HighlightRow);
    g->setMultiSelect(MultiSelect::Extended);
    g->setFetchRowStyle(true);
    for (const char* f : fields) {
        const QString field = QLatin1String(f);
        GridColumn* c = g->addColumn(field, captionOf(field));
        // Only money fields get the number format, by prefix: cena_rozn and summa_dol do, while
        // kol and prihod keep the grid's default.
        if (field.startsWith(QLatin1String("cena_")) || field.startsWith(QLatin1String("summa_")))
            c->setNumberFormat(QStringLiteral("Standard"));
    }
    return g;
}

// The object name is more than a label: fillHeader uses it as the field to read from the batch
// row, and field() finds the box by it.
QLineEdit* readOnly(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// A locked price or quantity of the batch or of its goods item, in the program's money format.
// The list prices carry their spin button, and one that reports a new value brings its twin in
// the other currency along at the current rate.
ORVTextBox* priceBox(QWidget* parent, const QString& name, bool listPrice)
{
    NumberBoxDesign design;
    // fillHeader reads the batch row's field of this same name into the box; if the row has no
    // such field, the box keeps its value.
    design.name = name;
    design.format = QStringLiteral("0.00");
    design.locked = true;
    design.spinner = listPrice;
    design.spinnerInside = listPrice;
    design.increment = listPrice ? 0.01 : 1;
    return placeNumberBox(parent, design);
}

double numberOf(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

StockCardWindow::StockCardWindow(Context& ctx, Services services, int batch, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_services(std::move(services)), m_batch(batch)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Card Move"));
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer2"));
    connect(m_timer, &QTimer::timeout, this, [this] { refreshPass(); });
    // The controls must exist before the guarded load below, which dereferences the grids, the
    // date boxes and the check box.
    buildControls();
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        AddNaklTypeToGrid(m_ctx, *m_moveGrid);
        TranslateForm(m_ctx, this);
        const bool emptyRows = setting::read(m_ctx, setting::EmptyRows);
        m_receiptGrid->setEmptyRows(emptyRows);
        m_moveGrid->setEmptyRows(emptyRows);
        m_period = new DateViewer(m_ctx, this);
        m_period->InitPeriod(m_start, m_end);
        // Connected only after InitPeriod has set the dates, so the opening period cannot start a
        // query of its own. The explicit do_c_m_q below then loads the movements once, after
        // fillHeader has set m_produced.
        connect(m_period, &DateViewer::periodChanged, this, [this] { do_c_m_q(); });
        const std::shared_ptr<Recordset> row = readStockCard(m_ctx, m_batch);
        // The throw abandons the rest of the load, so neither the header nor any list is filled
        // for a batch that has no row.
        if (!row)
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The batch %1 is no longer in stock.").arg(m_batch));
        fillHeader(*row);
        {
            // The stored choice has to be in the box before do_r_g_q below, which reads the box to
            // decide what the receipts query returns.
            const QSignalBlocker quiet(m_showNull);
            m_showNull->setChecked(setting::read(m_ctx, setting::ShowNullReceipt));
        }
        do_r_g_q();
        do_c_m_q();
        doRezervListQuery();
        // The picture comes last and on its own, so a picture that cannot be read does not undo
        // the header and lists already shown.
        BestEffort([&] { loadPicture(*row); });
    });
    m_ctx.ui.setBusy(false);
    // The first activation calls RefreshAlg straight after this load and would read the same data
    // again. The flag makes the first refreshPass return at once and clears itself there.
    m_skipFirstTick = true;
}

// The grids are child widgets, which QWidget deletes only after this class's own members are gone.
// They are detached from their rows here so that no grid still refers to a recordset that has been
// destroyed. unload comes first because it still reads the controls.
StockCardWindow::~StockCardWindow()
{
    unload();
    for (DataGrid* g : {m_receiptGrid, m_moveGrid, m_rezervGrid})
        g->setDataSource(nullptr);
}

void StockCardWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(readOnly(this, QStringLiteral("tovar_name")), 2);
    top->addWidget(readOnly(this, QStringLiteral("name_point")), 1);
    m_goods = new QPushButton(QStringLiteral("Goods Item Card"), this);
    m_goods->setObjectName(QStringLiteral("btnGoods"));
    top->addWidget(m_goods);
    layout->addLayout(top);
    // The order in which the pages are added is a contract: tabChanged indexes its list of grid
    // names by page number, receipts 0, movements 1, reservations 2, picture 3, and
    // currentDocument picks its grid by page too. A page inserted before the last one shifts them
    // all.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->addTab(buildDetails(), QStringLiteral("More Details"));
    m_tabs->addTab(buildMovements(), QStringLiteral("Inventory Account"));
    m_rezervGrid = listGrid(m_tabs, "RezervList", kRezervColumns);
    m_rezervGrid->columnByField(QStringLiteral("kol_current"))->setCaption(QStringLiteral("Reserved"));
    m_rezervGrid->columnByField(QStringLiteral("user_name"))->setCaption(QStringLiteral("Document Owner"));
    m_tabs->addTab(m_rezervGrid, QStringLiteral("Reserve"));
    m_picture = new QLabel(m_tabs);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_tabs->addTab(m_picture, QStringLiteral("Picture"));
    layout->addWidget(m_tabs, 1);
    auto* bottom = new QHBoxLayout;
    m_apply = new QPushButton(QStringLiteral("Apply"), this);
    m_apply->setObjectName(QStringLiteral("btnApply"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_print = new QPushButton(QStringLiteral("Print"), this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    // Printing belongs to the movements page, so the button starts disabled and tabChanged enables
    // it when that page is shown.
    m_print->setEnabled(false);
    bottom->addWidget(m_apply);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    bottom->addWidget(m_print);
    layout->addLayout(bottom);

    connect(m_apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(m_goods, &QPushButton::clicked, this, [this] { btnGoods_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        m_services.shell->doActiveMenu(Cmd::DocumentToReport);
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
    // The reservations get no context menu. showMenu knows two cases and treats any grid other
    // than m_moveGrid as the receipts, so a third grid added here would also need its own branch
    // there.
    for (DataGrid* g : {m_receiptGrid, m_moveGrid}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) { showMenu(g, at); });
    }
    // Moving to another row in any of the three lists makes its document the active one through
    // rowChanged, so the active document number follows the row before a double click sends the
    // Edit command.
    for (DataGrid* g : {m_receiptGrid, m_moveGrid, m_rezervGrid}) {
        connect(g, &DataGrid::rowColChange, this, [this, g] { rowChanged(g); });
        connect(g, &QAbstractItemView::doubleClicked, this, [this] {
            m_services.shell->doActiveMenu(Cmd::Edit);
        });
    }
}

QWidget* StockCardWindow::buildDetails()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("prm36"));
    auto* layout = new QVBoxLayout(page);
    auto* fields = new QGridLayout;
    int row = 0;
    // Puts a caption and its control side by side, so each logical column takes two columns of the
    // layout: column 1 fills layout columns 2 and 3. The row variable is captured by reference,
    // and the ++row between the calls moves to the next line.
    const auto add = [&](const char* caption, QWidget* w, int column = 0) {
        auto* l = new QLabel(TranslateWord(m_ctx, QLatin1String(caption), kName), page);
        fields->addWidget(l, row, column * 2);
        fields->addWidget(w, row, column * 2 + 1);
    };
    add("Unit Of Measure", readOnly(page, QStringLiteral("izmer_name")));
    add("Category", readOnly(page, QStringLiteral("kat_path")), 1);
    ++row;
    add("Articul", readOnly(page, QStringLiteral("articul")));
    add("This Location", readOnly(page, QStringLiteral("kol")), 1);
    ++row;
    add("In pack", priceBox(page, QStringLiteral("kol_in_pak"), false));
    NumberBoxDesign minimum;
    minimum.name = QStringLiteral("kol_min");
    minimum.format = QStringLiteral("0.00");
    minimum.spinner = true;
    // Unlike the boxes made by priceBox, this one is not locked. It and the comment are the two
    // values that btnApply_Click saves.
    m_kolMin = placeNumberBox(page, minimum);
    add("Min. Quantity", m_kolMin, 1);
    ++row;
    m_tara = new QCheckBox(QStringLiteral("Returnable Tare"), page);
    m_tara->setObjectName(QStringLiteral("Check1"));
    m_tara->setEnabled(false);
    fields->addWidget(m_tara, row, 1);
    layout->addLayout(fields);

    // The batch's prices and its remaining cost, then the goods item's list prices, each in the
    // local currency and in USD.
    auto* prices = new QGroupBox(TranslateWord(m_ctx, QStringLiteral("Inventory Price"), kName), page);
    auto* p = new QGridLayout(prices);
    auto* money = new QLabel(prices);
    // Left without text here; fillHeader finds the label by this name and writes the currency's
    // name into it.
    money->setObjectName(QStringLiteral("money_name"));
    p->addWidget(money, 0, 1);
    p->addWidget(new QLabel(QStringLiteral("USD"), prices), 0, 2);
    p->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("Sale Price"), kName), prices), 1, 0);
    p->addWidget(priceBox(prices, QStringLiteral("cena_rozn"), false), 1, 1);
    p->addWidget(priceBox(prices, QStringLiteral("cena_dol"), false), 1, 2);
    p->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("Current Result Unit Cost"), kName), prices), 2, 0);
    // These two costs are not copied from the batch row: fillHeader computes them with
    // CurrentResultUnitCost, once for each currency.
    p->addWidget(readOnly(prices, QStringLiteral("cena_opt_mid")), 2, 1);
    p->addWidget(readOnly(prices, QStringLiteral("cena_opt_mid_dol")), 2, 2);
    auto* list = new QGroupBox(TranslateWord(m_ctx, QStringLiteral("Good List Prices"), kName), page);
    auto* l = new QGridLayout(list);
    int r = 0;
    for (const char* price : kListPrices) {
        const QString field = QLatin1String(price);
        auto* name = new QLabel(field, list);
        // fillHeader looks the label up by this prefixed name, level_cena_rozn2 for example, and
        // replaces the raw field name with the name of the price level.
        name->setObjectName(QStringLiteral("level_") + field);
        l->addWidget(name, r, 0);
        ORVTextBox* home = priceBox(list, field, true);
        ORVTextBox* second = priceBox(list, field + QStringLiteral("_dol"), true);
        l->addWidget(home, r, 1);
        l->addWidget(second, r, 2);
        // The first three levels keep their twins in step, at the current rate.
        if (r < 3) {
            // Carries a changed price over to the box of the other currency. With a rate of 40, a
            // 2 entered in the USD box puts 80 in the local one; the other direction goes through
            // perRate with the same rate. The rate is read at each change, not kept from when the
            // window opened.
            const auto twin = [this](ORVTextBox* typed, ORVTextBox* other, bool isSecond) {
                guarded(m_ctx, typed->objectName() + QStringLiteral("_AfterUpdate"), [&] {
                    // Written as a negated test so that not-a-number is caught along with zero and
                    // negative values. A price of -3 becomes 0, and the other box is then worked
                    // out from 0.
                    if (!(typed->Value() > 0))
                        typed->setValue(0);
                    const double rate = current_kurs(m_ctx);
                    other->setValue(isSecond ? typed->Value() * rate : perRate(typed->Value(), rate));
                });
            };
            // The lambda is captured by value because buildDetails has returned long before either
            // box reports a change.
            connect(home, &ORVTextBox::AfterUpdate, this, [twin, home, second] { twin(home, second, false); });
            connect(second, &ORVTextBox::AfterUpdate, this, [twin, home, second] { twin(second, home, true); });
        }
        ++r;
    }
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(prices);
    priceRow->addWidget(list);
    layout->addLayout(priceRow);

    auto* receiptsRow = new QHBoxLayout;
    receiptsRow->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("Receipt Details"), kName), page), 1);
    m_showNull = new QCheckBox(QStringLiteral("Show Null Records"), page);
    m_showNull->setObjectName(QStringLiteral("show_null_receipt"));
    receiptsRow->addWidget(m_showNull);
    layout->addLayout(receiptsRow);
    m_receiptGrid = listGrid(page, "receipt_grid", kReceiptColumns);
    m_receiptGrid->setRowStyleCallback([this](int row, CellStyle& style) { styleReceipt(row, style); });
    layout->addWidget(m_receiptGrid, 1);
    auto* commentRow = new QHBoxLayout;
    auto* commentLabel = new QLabel(TranslateWord(m_ctx, QStringLiteral("Comment"), kName), page);
    commentLabel->setObjectName(QStringLiteral("comment_label"));
    m_comment = new QLineEdit(page);
    // fillHeader skips this name in its general loop, because the text comes from the row's
    // batch_comment field instead.
    m_comment->setObjectName(QStringLiteral("comment"));
    commentRow->addWidget(commentLabel);
    commentRow->addWidget(m_comment, 1);
    layout->addLayout(commentRow);
    // Listens to clicked, which setChecked does not emit, so restoring the stored choice in the
    // constructor does not run the query an extra time.
    connect(m_showNull, &QCheckBox::clicked, this, [this] { do_r_g_q(); });
    return page;
}

QWidget* StockCardWindow::buildMovements()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    m_start = new QDateEdit(page);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_start->setCalendarPopup(true);
    m_end = new QDateEdit(page);
    m_end->setObjectName(QStringLiteral("end_date"));
    m_end->setCalendarPopup(true);
    m_inDetail = new QCheckBox(QStringLiteral("In Detail"), page);
    m_inDetail->setObjectName(QStringLiteral("InDetail"));
    auto* whole = new QPushButton(QStringLiteral("Show All Period"), page);
    whole->setObjectName(QStringLiteral("btnAllPeriod"));
    bar->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("Start date"), kName), page));
    bar->addWidget(m_start);
    bar->addWidget(new QLabel(TranslateWord(m_ctx, QStringLiteral("End date"), kName), page));
    bar->addWidget(m_end);
    bar->addWidget(m_inDetail);
    bar->addWidget(whole);
    bar->addStretch(1);
    layout->addLayout(bar);
    m_moveGrid = listGrid(page, "card_move", kMoveColumns);
    GridColumn* direction = m_moveGrid->columnByField(QStringLiteral("rash_prih"));
    // The stored direction is 0 for an issue and -1 for a receipt; the column shows words in their
    // place. The calculation callback below tests the same field against 0.
    direction->setValueItems({{0, QStringLiteral("Issue")}, {-1, QStringLiteral("Receipt")}});
    direction->setTranslateValueItems(true);
    // Cell styling is switched on for the columns where a zero is blanked out, the work of
    // styleMoveCell.
    for (const char* hidden : {"prihod", "rashod", "list_prih_number", "cena_opt", "cena_opt_dol"})
        m_moveGrid->columnByField(QLatin1String(hidden))->setFetchStyle(true);
    m_moveGrid->setRowStyleCallback([this](int row, CellStyle& style) { styleMove(row, style); });
    m_moveGrid->setCellStyleCallback([this](int row, int column, CellStyle& style) { styleMoveCell(row, column, style); });
    layout->addWidget(m_moveGrid, 1);
    // A receipt of a produced item in the detailed movements opens the components its
    // production line took; an issue opens nothing.
    m_calc = new CalculationGrid(
        m_ctx, *m_moveGrid,
        [this](int row) -> std::optional<CalculationGrid::Line> {
            // A direction of null also reads as 0 through numberOf, so such a row opens nothing,
            // just like an issue.
            if (numberOf(m_moveGrid->fieldValue(row, QStringLiteral("rash_prih"))) == 0)
                return std::nullopt;
            return CalculationGrid::Line{int(numberOf(m_moveGrid->fieldValue(row, QStringLiteral("list_number")))), m_goodsName};
        },
        this, QStringLiteral("Calculation"));
    // Stays off until do_c_m_q knows both the state of the In Detail box and whether the item is
    // produced.
    m_calc->setEnabled(false);
    connect(m_inDetail, &QCheckBox::clicked, this, [this] { do_c_m_q(); });
    connect(whole, &QPushButton::clicked, this, [this] { btnAllPeriod_Click(); });
    return page;
}

// ---- the batch ----

QLineEdit* StockCardWindow::field(const QString& name) const
{
    // Searches the whole window and gives null when no box has the name. fillHeader uses the
    // result unchecked, so the names it asks for must match boxes that buildDetails creates.
    return findChild<QLineEdit*>(name);
}

// Fills the card from the batch row by matching object names to field names, so a new box with a
// field's name is filled without further code here. Values that are computed, or whose field is
// named differently, are set separately after the loops. It also sets m_produced and m_goodsName,
// which the movements page needs.
void StockCardWindow::fillHeader(Recordset& row)
{
    const QString format = m_ctx.newValueFormat();
    // The search is recursive and also meets the inner editors of composite widgets such as
    // QDateEdit. They are passed over because their names are not fields of the row.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        const QString name = box->objectName();
        if (name.isEmpty() || name == QLatin1String("comment") || !row.hasField(name))
            continue;
        const QVariant v = row.value(name);
        // Prices and quantities are formatted as numbers, so a null kol shows as a formatted zero,
        // while a null in a text field such as articul shows as an empty box.
        const bool money = name.startsWith(QLatin1String("cena_")) || name == QLatin1String("kol") || name == QLatin1String("kol_in_pak");
        box->setText(money ? formatCellValue(numberOf(v), format) : v.toString());
    }
    m_comment->setText(row.value(QStringLiteral("batch_comment")).toString());
    m_goodsName = row.value(QStringLiteral("tovar_name")).toString();
    m_produced = int(numberOf(row.value(QStringLiteral("tovar_type")))) == kProduced;
    m_kolMin->setValue(numberOf(row.value(QStringLiteral("kol_min"))));
    // The minimum quantity is left out because it has just been set from the row; the other number
    // boxes are taken by name.
    for (ORVTextBox* box : findChildren<ORVTextBox*>()) {
        if (box != m_kolMin && row.hasField(box->objectName()))
            box->setValue(numberOf(row.value(box->objectName())));
    }
    m_tara->setChecked(numberOf(row.value(QStringLiteral("tara"))) != 0);
    // The row holds only the category's number; the text shown is looked up from it.
    field(QStringLiteral("kat_path"))->setText(GetExtKatName(m_ctx, row.value(QStringLiteral("kat_number")).toInt()));
    field(QStringLiteral("cena_opt_mid"))->setText(formatCellValue(CurrentResultUnitCost(m_ctx, m_batch, false), format));
    field(QStringLiteral("cena_opt_mid_dol"))->setText(formatCellValue(CurrentResultUnitCost(m_ctx, m_batch, true), format));
    // The list prices are named as the price levels are (a level nobody named by its caption).
    for (const char* price : kListPrices)
        if (auto* name = findChild<QLabel*>(QStringLiteral("level_") + QLatin1String(price)))
            name->setText(TranslateWord(m_ctx, QLatin1String(price), kName, name->objectName()));
    const QString moneyName = MoneyName(m_ctx);
    for (QLabel* l : findChildren<QLabel*>(QStringLiteral("money_name")))
        l->setText(moneyName);
}

// Prefers the image stored in the row and turns to the file path only when there are no bytes.
// Bytes that cannot be decoded do not lead on to the path. With neither, the empty pixmap clears a
// picture left from an earlier pass. The path becomes the tooltip in each case.
void StockCardWindow::loadPicture(Recordset& row)
{
    QPixmap picture;
    const QByteArray bytes = row.hasField(QStringLiteral("image1")) ? row.value(QStringLiteral("image1")).toByteArray() : QByteArray();
    const QString path = row.value(QStringLiteral("tov_picture")).toString();
    if (!bytes.isEmpty())
        picture.loadFromData(bytes);
    else if (!path.isEmpty())
        picture.load(path);
    m_picture->setToolTip(path);
    m_picture->setPixmap(picture);
}

// ---- the lists ----

bool StockCardWindow::do_r_g_q()
{
    return guarded(m_ctx, QStringLiteral("do_r_g_q"), false, [&] {
        // A batch number of 0 or less runs no query and leaves the grid as it was; the caller gets
        // false, as it does when the query fails.
        if (m_batch <= 0)
            return false;
        const StockStatement s = cardReceiptsOfBatch(m_ctx, m_batch, m_showNull->isChecked());
        m_receiptClone = GridReqv(m_ctx.mainConnection(), *m_receiptGrid, m_receiptRows, s.sql, QString(), QString(), s.params);
        return true;
    });
}

// Reruns the movements for the dates and the In Detail box as they stand now. Enabling the
// calculation happens outside the guarded block, so it follows the check box even when the query
// has failed.
void StockCardWindow::do_c_m_q()
{
    guarded(m_ctx, QStringLiteral("do_c_m_q"), [&] {
        const StockStatement s = movementsOfBatch(m_batch, m_start->date(), m_end->date(), m_inDetail->isChecked());
        m_moveClone = GridReqv(m_ctx.mainConnection(), *m_moveGrid, m_moveRows, s.sql, QString(), QStringLiteral("date_move"), s.params);
    });
    // Only the detailed movements of a produced item carry its calculation.
    m_calc->setEnabled(m_inDetail->isChecked() && m_produced);
}

void StockCardWindow::doRezervListQuery()
{
    guarded(m_ctx, QStringLiteral("DoRezervListQuery"), [&] {
        const StockStatement s = reservationsOfBatch(m_ctx, m_batch);
        m_rezervClone = GridReqv(m_ctx.mainConnection(), *m_rezervGrid, m_rezervRows, s.sql, QString(), QStringLiteral("date_utv"), s.params);
    });
}

// Colours a whole row by its direction: 5 received and 0 issued gives the blue, 0 received and 5
// issued the red. When both are zero or null the second test runs last and the row is red.
void StockCardWindow::styleMove(int row, CellStyle& style) const
{
    BestEffort([&] {
        const PaletteColors system(m_moveGrid->palette());
        if (numberOf(m_moveGrid->fieldValue(row, QStringLiteral("rashod"))) == 0)
            style.foreColor = toQColor(LikeBlue(system));
        if (numberOf(m_moveGrid->fieldValue(row, QStringLiteral("prihod"))) == 0)
            style.foreColor = toQColor(LikeRed(system));
    });
}

// Zero quantities are not shown; nor are zero purchase prices except on purchase invoices.
void StockCardWindow::styleMoveCell(int row, int column, CellStyle& style) const
{
    // A zero is hidden by drawing it in the cell's own background colour, so the value is still in
    // the cell. The field name is lowered first because the comparisons with cena_opt and
    // cena_opt_dol are case-sensitive.
    BestEffort([&] {
        const QString f = m_moveGrid->column(column)->dataField().toLower();
        const bool price = f == QLatin1String("cena_opt") || f == QLatin1String("cena_opt_dol");
        if (price && numberOf(m_moveGrid->fieldValue(row, QStringLiteral("nakl_type"))) == 1)
            return;
        // Uses the background already chosen for the cell when there is one, otherwise the grid's
        // base colour; with the wrong one the zero would show through.
        if (numberOf(m_moveGrid->fieldValue(row, f)) == 0)
            style.foreColor = style.backColor.isValid() ? style.backColor : m_moveGrid->palette().color(QPalette::Base);
    });
}

void StockCardWindow::styleReceipt(int row, CellStyle& style) const
{
    BestEffort([&] {
        // The look depends on the received and the remaining quantity together. A plain receipt
        // keeps the grid's own text colour.
        switch (receiptLook(m_receiptGrid->fieldValue(row, QStringLiteral("kol")), m_receiptGrid->fieldValue(row, QStringLiteral("kol_current")))) {
        case ReceiptLook::UsedUp: style.foreColor = kUsedUp; break;
        case ReceiptLook::Negative: style.foreColor = QColor(255, 0, 0); break;
        case ReceiptLook::PartlyUsed: style.foreColor = toQColor(LikeGreen(PaletteColors(m_receiptGrid->palette()))); break;
        case ReceiptLook::Plain: break;
        }
    });
}

void StockCardWindow::rowChanged(DataGrid* grid)
{
    BestEffort([&] {
        // Cleared first, so that a row outside the records or a failed read leaves 0 and not the
        // document of the row before.
        m_ctx.state().setActiveDocNumber(0);
        if (grid->row() >= 0 && grid->row() < grid->recordRowCount())
            m_ctx.state().setActiveDocNumber(int(numberOf(grid->fieldValue(grid->row(), QStringLiteral("nakl_number")))));
    });
}

// ---- the buttons ----

void StockCardWindow::btnApply_Click()
{
    // The window closes only when the save went through; after a failure it stays open with what
    // the user typed.
    const bool saved = guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] { saveStockCard(m_ctx, m_batch, m_comment->text(), m_kolMin->Value()); });
    if (saved)
        close();
}

void StockCardWindow::btnCancel_Click()
{
    // Drops the edits to the card, yet closing still runs unload, so the check box setting and the
    // window layout are stored.
    close();
}

void StockCardWindow::btnGoods_Click()
{
    guarded(m_ctx, QStringLiteral("btnGoods_Click"), [&] {
        if (m_batch <= 0)
            return;
        const int tovar = TovarNumberOfReestr(m_ctx, m_batch);
        // The active goods item is set whether or not its card may be opened; only showing the
        // card depends on the user's right and on the service being supplied.
        m_ctx.state().setActiveTovarNumber(tovar);
        if (TovarListIsAccess(m_ctx, m_ctx.activeUser()) && m_services.showGoodsCard)
            m_services.showGoodsCard(tovar);
    });
}

void StockCardWindow::btnAllPeriod_Click()
{
    guarded(m_ctx, QStringLiteral("btnAllPeriod_Click"), [&] {
        const auto span = movementSpan(m_ctx, m_batch);
        const QDate today = ActiveDate(m_ctx);
        // A batch without movements gets the usual viewing period ending on the business date:
        // with a period of 30 days and a date of 31 March, the range is 1 to 31 March.
        const QDate start = span ? span->first : today.addDays(-DateViewPeriod(m_ctx));
        const QDate end = span ? span->second : today;
        m_start->setDate(StartDocumentViewLimit(m_ctx, QDateTime(start, QTime(0, 0))).date());
        m_end->setDate(StartDocumentViewLimit(m_ctx, QDateTime(end, QTime(0, 0))).date());
        do_c_m_q();
    });
}

// ---- the period and the page, as the print command reads them ----

QDateTime StockCardWindow::startDate() const { return QDateTime(m_start->date(), QTime(0, 0)); }
// The end is midnight at the start of the last day, and setEndDate drops the time as well: set to
// 5 May 17:30, it reads back as 5 May 00:00.
QDateTime StockCardWindow::endDate() const { return QDateTime(m_end->date(), QTime(0, 0)); }
void StockCardWindow::setStartDate(const QDateTime& date) { m_start->setDate(date.date()); }
void StockCardWindow::setEndDate(const QDateTime& date) { m_end->setDate(date.date()); }
int StockCardWindow::selectedPage() const { return m_tabs->currentIndex(); }

// Gives nothing when the movements have not been loaded, the list is empty or no row is current. A
// current row whose reestr_number is null gives 0, so callers have to tell 0 from no value.
std::optional<int> StockCardWindow::currentMovementBatch() const
{
    if (!m_moveRows || m_moveGrid->recordRowCount() == 0 || m_moveGrid->row() < 0)
        return std::nullopt;
    return int(numberOf(m_moveGrid->fieldValue(m_moveGrid->row(), QStringLiteral("reestr_number"))));
}

// The document of the current row on the page being shown. It is 0 for the picture page, for no
// current row and when the field cannot be read.
int StockCardWindow::currentDocument() const
{
    DataGrid* grid = nullptr;
    switch (m_tabs->currentIndex()) {
    case Details: grid = m_receiptGrid; break;
    case Movements: grid = m_moveGrid; break;
    case Reserve: grid = m_rezervGrid; break;
    default: return 0;
    }
    const int row = grid->row();
    if (row < 0 || row >= grid->recordRowCount())
        return 0;
    int doc = 0;
    BestEffort([&] { doc = int(numberOf(grid->fieldValue(row, QStringLiteral("nakl_number")))); });
    return doc;
}

void StockCardWindow::tabChanged()
{
    // Indexed by page number, and the names must equal those given to the grids in buildControls,
    // buildDetails and buildMovements. The picture page has an empty name, so no grid is active
    // there.
    static const QString grids[] = {QStringLiteral("receipt_grid"), QStringLiteral("card_move"), QStringLiteral("RezervList"), QString()};
    const int page = m_tabs->currentIndex();
    setActiveGrid(m_ctx, *this, page >= 0 && page < 4 ? grids[page] : QString());
    m_print->setEnabled(page == Movements);
    menuUpdate();
}

void StockCardWindow::menuUpdate()
{
    m_services.shell->menuUpdate();
}

void StockCardWindow::selectActionsTab()
{
    ribbon::CommandBars* bars = m_services.shell->commandBars();
    MenuCompiler::selectActionsTab(bars ? bars->ribbonBar() : nullptr);
}

// The movements offer the document menu with the grid's columns; the receipts their own.
void StockCardWindow::showMenu(DataGrid* grid, const QPoint& position)
{
    const bool movements = grid == m_moveGrid;
    guarded(m_ctx, movements ? QStringLiteral("card_move_MouseUp") : QStringLiteral("receipt_grid_MouseUp"), [&] {
        ribbon::CommandBars* bars = m_services.shell->commandBars();
        // Without command bars there is nothing to show a menu on, so the click does nothing.
        if (!bars)
            return;
        grid->setFocus();
        // For a scrolling view, Qt gives the click position relative to the viewport. That is why
        // both branches below map it to the screen through the viewport and not through the grid,
        // whose headers would shift the menu.
        MenuCompiler::BuildArgs args;
        args.grid = grid;
        if (movements)
            popupBuiltMenu(m_ctx, *bars, m_services.shell->builders(), QStringLiteral("NaklListContext"), MenuCompiler::CreateDocDrop, args, true,
                           grid->viewport()->mapToGlobal(position));
        else
            popupBuiltMenu(m_ctx, *bars, m_services.shell->builders(), QStringLiteral("ReceiptGridContext"), MenuCompiler::CreateReceiptGridContext, args,
                           false, grid->viewport()->mapToGlobal(position));
    });
}

// ---- the delayed refresh ----

void StockCardWindow::RefreshAlg(bool full)
{
    guarded(m_ctx, QStringLiteral("RefreshAlg"), [&] {
        if (full) {
            // Asked for by the command, which found this card the active window.
            m_skipFirstTick = false;
            // Passing true skips the active window test in refreshPass, and the flag cleared above
            // keeps this pass from being swallowed as the first one.
            refreshPass(true);
            m_ctx.state().setDoFullRefresh(false);
            return;
        }
        // The immediate and manual modes stop the timer because one may still be running from an
        // earlier setting. Starting a running QTimer restarts it, so repeated calls put the next
        // tick off.
        switch (setting::read(m_ctx, setting::RefreshGrid)) {
        case kRefreshAtOnce:
            m_timer->stop();
            refreshPass();
            break;
        case kRefreshOnce:
            m_timer->start(setting::read(m_ctx, setting::RefreshGridOnceDelay) * kMillis);
            break;
        case kRefreshEvery:
            m_timer->start(setting::read(m_ctx, setting::RefreshGridTime) * kMillis);
            break;
        case kRefreshByHand:
            m_timer->stop();
            break;
        default: break;
        }
    });
}

// One refresh of the card, run by the timer or by RefreshAlg. When asked is false, it goes ahead
// only while this card is the active window.
void StockCardWindow::refreshPass(bool asked)
{
    if (m_skipFirstTick) {
        m_skipFirstTick = false;
        return;
    }
    // Another window is in front, so the ticks stop; Form_Activate calls RefreshAlg, which starts
    // the timer again when the setting calls for it.
    if (!asked && m_ctx.ui.activeFormName().compare(kName, Qt::CaseInsensitive) != 0) {
        m_timer->stop();
        return;
    }
    std::shared_ptr<Recordset> row;
    // Display-only steps (BestEffort): the refresh setting, the grids (each reports its own
    // failure), the picture.
    BestEffort([&] {
        // The timer repeats by default, and this stop is what makes the delayed mode a single
        // refresh.
        if (setting::read(m_ctx, setting::RefreshGrid) == kRefreshOnce)
            m_timer->stop();
    });
    bool gone = false;
    // The card's figures are read or the refresh stops: a failure is reported once, not at
    // every tick.
    if (!guarded(m_ctx, QStringLiteral("RefreshAlg"), [&] {
            row = readStockCard(m_ctx, m_batch);
            gone = !row;
        })) {
        m_timer->stop();
        return;
    }
    // A batch that no longer has a row closes the card, whereas a failed read above leaves it open
    // with its old figures.
    if (gone) {
        m_timer->stop();
        close();
        return;
    }
    // The header is not filled again: fillHeader would overwrite a comment or minimum quantity
    // that the user has typed but not yet applied.
    BestEffort([&] { do_r_g_q(); });
    BestEffort([&] { do_c_m_q(); });
    if (row)
        BestEffort([&] { loadPicture(*row); });
}

// ---- the window's life ----

void StockCardWindow::Form_Activate()
{
    RefreshAlg();
    m_ctx.state().setActiveReestrNumber(m_batch);
    BestEffort([&] { selectActionsTab(); });
    // Called directly because activation does not change the page, yet the active grid was cleared
    // by Form_Deactivate and has to be named again.
    tabChanged();
    // A right that cannot be read is reported and leaves the goods list shut.
    m_goods->setEnabled(guarded(m_ctx, QStringLiteral("Form_Activate"), false, [&] { return TovarListIsAccess(m_ctx, m_ctx.activeUser()); }));
}

// Leaves no active grid and no running timer behind while another window is in front;
// Form_Activate restores both according to the page and the setting.
void StockCardWindow::Form_Deactivate()
{
    setActiveGrid(m_ctx, *this, {});
    m_timer->stop();
}

// Reached from closeEvent and again from the destructor. The flag is set before the work, so a
// second call does nothing even when storing the settings has failed. It must run while the
// controls still exist.
void StockCardWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer->stop();
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        setting::write(m_ctx, setting::ShowNullReceipt, m_showNull->isChecked());
        SaveFormLayout(m_ctx, this);
    });
}

void StockCardWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

// The saved layout is applied once, at the first showing; hiding and showing the window again
// keeps whatever sizes the user has set since.
void StockCardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_layoutLoaded) {
        m_layoutLoaded = true;
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, this); });
    }
}

} // namespace orv
