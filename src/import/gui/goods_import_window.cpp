/*
 * Turns a price sheet into goods data in five steps, each run through setStep, which records the
 * step and then runs it under guarded. The panel's inplace buttons start the opening of a workbook
 * and the choice of the first data row; the two push buttons start preparation and import. The
 * grid itself holds the working copy: the workbook's texts go into it, roles are picked in an
 * inserted row, and preparation reads the cells back to build m_table, which the import hands to
 * runGoodsImport. m_firstDataRow, m_roles and m_table describe the sheet last loaded, so set-up
 * and opening reset them together.
 */
#include "import/gui/goods_import_window.h"

#include <QScopeGuard>

#include "common/settings/number_format.h"
#include "import/goods_run.h"
#include "import/gui/import_pane.h"
#include "import/xls_sheet.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/flex_sheet.h"
#include "platform/propertygrid/property_grid.h"
#include "session/guarded.h"
#include "ui/cell_input.h"
#include "ui/color_work.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"
#include "workstation/window_names.h"
#include "workstation/local_setting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace orv {

const QString GoodsImportWindow::kName = WindowNames::GoodsImport;

namespace {

// These name the control whose words a translation lookup wants; the grid's object name is taken
// from the same constant.
const QString kPG = QStringLiteral("PG");
const QString kGrid = QStringLiteral("FlexExcel");
// Ids are fixed and untranslated, so the panel's signals can be told apart whatever language the
// captions are in.
const QString kFileItem = QStringLiteral("file");
const QString kFirstRowItem = QStringLiteral("firstRow");
const QString kPriceMethodItem = QStringLiteral("priceMethod");
const QString kInvoiceItem = QStringLiteral("invoice");
// The empty sheet of the design, before a workbook is open.
constexpr int kDesignRows = 50;
constexpr int kDesignCols = 10;
// The steps must stay consecutive: setStep clamps to the first and last of them, and runStep takes
// whatever is left over as the import.
constexpr int kStepSetUp = 0;
constexpr int kStepOpen = 1;
constexpr int kStepFirstRow = 2;
constexpr int kStepPrepare = 3;
constexpr int kStepImport = 4;
// Row 0 is the sheet's fixed heading row, so the role row goes directly below it and data can
// start at row 2 at the earliest.
constexpr int kRoleRow = 1;

// Green is derived from the widget's own palette, while red is fixed. Any other outcome gives an
// invalid QColor, meaning no colour of its own.
QColor outcomeColor(const QWidget& w, OutcomeColour c)
{
    switch (c) {
    case OutcomeColour::Red: return QColor(255, 0, 0);
    case OutcomeColour::Green: return toQColor(LikeGreen(PaletteColors(w.palette())));
    default: return QColor();
    }
}

} // namespace

// The id comes from the enum's number, so a role with value 3 has the item "role3". CreatePG and
// outside callers must both build it here to reach the same item.
QString GoodsImportWindow::roleItem(GoodsRole role)
{
    return QStringLiteral("role%1").arg(int(role));
}

// The window's own file dialog serves as the chooser. That member is not yet constructed when its
// reference is passed, so the other constructor must not call the chooser before the member's
// initialiser has run.
GoodsImportWindow::GoodsImportWindow(Context& ctx, PurchaseInvoiceMaker& invoices, QWidget* parent)
    : GoodsImportWindow(ctx, invoices, m_fileDialog, parent)
{
}

// The context, the invoice maker and the chooser are held by reference and must outlive the
// window.
GoodsImportWindow::GoodsImportWindow(Context& ctx, PurchaseInvoiceMaker& invoices, WorkbookChooser& workbooks, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_invoices(invoices), m_fileDialog(ctx.paths()), m_workbooks(workbooks)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Excel Import Wizard"));
    const ImportPane pane = makeImportPane(*this);
    m_split = pane.split;
    m_paneTitle = pane.title;
    m_pg = pane.options;
    QVBoxLayout* paneLayout = pane.paneLayout;
    m_help = new QLabel(m_pg->parentWidget());
    m_help->setObjectName(QStringLiteral("helpText"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setMinimumHeight(fontMetrics().height() * 3);
    m_help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    paneLayout->addWidget(m_help);
    auto* buttons = new QWidget(m_pg->parentWidget());
    buttons->setObjectName(QStringLiteral("Picture2"));
    auto* buttonLayout = new QVBoxLayout(buttons);
    m_prepare = new QPushButton(QStringLiteral("Prepare for Import"), buttons);
    m_prepare->setObjectName(QStringLiteral("btnPrepare"));
    m_import = new QPushButton(QStringLiteral("Import"), buttons);
    m_import->setObjectName(QStringLiteral("btnImport"));
    buttonLayout->addWidget(m_prepare);
    buttonLayout->addWidget(m_import);
    paneLayout->addWidget(buttons);

    m_grid = new FlexGrid(m_split);
    m_grid->setObjectName(kGrid);
    addImportMain(pane, m_grid);
    m_prepare->setEnabled(false);
    m_import->setEnabled(false);

    connect(m_prepare, &QPushButton::clicked, this, [this] { btnPrepare_Click(); });
    connect(m_import, &QPushButton::clicked, this, [this] { btnImport_Click(); });
    connect(m_pg, &PropertyGrid::buttonClicked, this, [this](const QString& id) { PG_ButtonClick(id); });
    connect(m_pg, &PropertyGrid::propertyChanged, this, [this](const QString& id, const QVariant& v) { PG_ValueChanged(id, v); });
    // The help label follows the panel's current item. An id without a help text looks up as an
    // empty string, so moving to such an item clears the label.
    connect(m_pg->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { m_help->setText(m_helpTexts.value(current.data(PropertyGrid::IdRole).toString())); });
    connect(m_grid, &FlexGrid::afterRowColChange, this, [this] { FlexExcel_RowColChange(); });
    connect(m_grid, &FlexGrid::afterEdit, this, [this](int row, int col) { FlexExcel_AfterEdit(row, col); });
    // A role picked, the current cell leaves the role row for the first row below it.
    connect(m_grid, &FlexGrid::comboCloseUp, this, [this](int, int) { m_grid->setCurrentCell(kRoleRow + 1, m_grid->col()); });

    // The order matters: the role texts are built from the price names, and set-up builds the
    // panel's captions from the role texts. Grid and panel have separate sets because their words
    // are translated under different control names.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        setUpImportPane(m_ctx, pane, kName);
        m_prices = goodsImportPriceNames(m_ctx, kName, kPG);
        m_gridRoles = goodsRoleTexts(m_ctx, kName, kGrid, m_prices);
        m_itemRoles = goodsRoleTexts(m_ctx, kName, kPG, m_prices);
        setStep(kStepSetUp);
    });
}

GoodsImportWindow::~GoodsImportWindow() = default;

// The control is part of the lookup, so a caller must name the one where the text will be shown.
QString GoodsImportWindow::word(const QString& text, const QString& control) const
{
    return TranslateWord(m_ctx, text, kName, control);
}

QColor GoodsImportWindow::windowText() const
{
    return palette().color(QPalette::WindowText);
}

SheetLayout GoodsImportWindow::sheetLayout(int fixedRows, int fixedCols, bool autoSize) const
{
    return importSheetLayout(m_ctx, *this, fixedRows, fixedCols, autoSize);
}

// The current point size is offered as the default for the setting. A size of zero or less is
// ignored, which also covers a font sized in pixels, for which Qt reports -1 points.
void GoodsImportWindow::applyGridFont()
{
    QFont f = m_grid->font();
    f.setFamily(setting::read(m_ctx, setting::GridHeadFontName));
    const double size = setting::read(m_ctx, setting::GridHeadFontSize.withDefault(f.pointSizeF()));
    if (size > 0)
        f.setPointSizeF(size);
    m_grid->setFont(f);
}

void GoodsImportWindow::setStep(int step)
{
    // The step is recorded before it runs, because FlexExcel_RowColChange reads it while the step
    // changes the grid. It stays recorded when the step returns early or fails. For example, -3
    // runs step 0 and 9 runs step 4.
    m_step = std::clamp(step, kStepSetUp, kStepImport);
    guarded(m_ctx, QStringLiteral("Step Property Set"), [&] { runStep(m_step); });
}

void GoodsImportWindow::runStep(int step)
{
    switch (step) {
    case kStepSetUp: stepSetUp(); break;
    case kStepOpen: stepOpen(); break;
    case kStepFirstRow: stepFirstRow(); break;
    case kStepPrepare: stepPrepare(); break;
    default: stepImport(); break;
    }
}

// Rebuilding discards the shown values and help texts and puts both settings back to their
// starting values. The captions must be the same translated words that the steps later pass to
// ChangePGValue, since that is how the items are found again.
void GoodsImportWindow::CreatePG()
{
    guarded(m_ctx, QStringLiteral("CreatePG"), [&] {
        const QString notSelected = word(QStringLiteral("Not Selected"), kPG);
        m_pg->clearItems();
        m_helpTexts.clear();
        const auto category = [&](const QString& id, const QString& caption) { m_pg->addCategory(id, word(caption, kPG)); };
        const auto help = [&](const QString& id, const QString& text) {
            if (!text.isEmpty())
                m_helpTexts.insert(id, word(text, kPG));
        };
        // Adds an item that still waits for the user: bold, read-only and "Not Selected". The
        // caption must come already translated, while the help text is translated here.
        const auto pending = [&](const QString& category, const QString& id, const QString& caption, const QString& helpText) {
            m_pg->addText(category, id, caption, notSelected);
            m_pg->setValueBold(id, true);
            m_pg->setReadOnly(id, true);
            help(id, helpText);
        };
        category(QStringLiteral("getData"), QStringLiteral("Get Data Grid"));
        m_pg->addText(QStringLiteral("getData"), kFileItem, word(QStringLiteral("Select the file!"), kPG), notSelected);
        m_pg->setValueBold(kFileItem, true);
        m_pg->setValueColor(kFileItem, red());
        m_pg->setListOnly(kFileItem, true);
        m_pg->setInplaceButton(kFileItem, true);
        m_pg->setInplaceButtonText(kFileItem, word(QStringLiteral("Open"), kPG));
        // The item stays read-only until a workbook has been read; stepOpen then lifts that and
        // turns it red as the next thing to do.
        pending(QStringLiteral("getData"), kFirstRowItem, word(QStringLiteral("Select the first data row!"), kPG),
                QStringLiteral("Select the first row with data in the grid, then press <Select> button!"));
        m_pg->setListOnly(kFirstRowItem, true);
        m_pg->setInplaceButton(kFirstRowItem, true);
        m_pg->setInplaceButtonText(kFirstRowItem, word(QStringLiteral("Select"), kPG));

        struct Item {
            GoodsRole role;
            const char* category;
            const char* help;
        };
        const Item singles[] = {
            {GoodsRole::Category, "mainColumns",
             "Select the column, where Goods Category is placed, then select <Category> row in the Header drop-down list."},
            {GoodsRole::GoodsItem, "mainColumns",
             "Select the column, where Goods Items is placed, then select <Goods Items> row in the Header drop-down list."},
            {GoodsRole::Unit, "additionalColumns",
             "Select the column, where Units of Measure is placed, then select <UOM Items> row in the Header drop-down list."},
            {GoodsRole::Articul, "additionalColumns",
             "Select the column, where Articul is placed, then select <Articul> row in the Header drop-down list."},
            {GoodsRole::BarCode, "additionalColumns",
             "Select the column, where BarCode is placed, then select <BarCode> row in the Header drop-down list."},
            {GoodsRole::Producer, "additionalColumns",
             "Select the column, where the Goods Producer is placed, then select <Producer> row in the Header drop-down list."},
            {GoodsRole::CenaZak, "priceColumns",
             "Select the column, where the Purchase Price is placed, then select <Purchase Price> row in the Header drop-down list."},
            {GoodsRole::CenaZakDol, "priceColumns",
             "Select the column, where the Purchase Price in USD is placed, then select <Purchase Price, USD> row in the Header drop-down "
             "list."},
            {GoodsRole::Quantity, "priceColumns",
             "Select the column, where Quantity is placed, then select <Quantity> row in the Header drop-down list."},
        };
        // The categories are added before the loop below, whose items refer to them by id; the ids
        // in the table above must match these.
        category(QStringLiteral("mainColumns"), QStringLiteral("Select Main Data Columns"));
        category(QStringLiteral("additionalColumns"), QStringLiteral("Select Additional Data Columns"));
        category(QStringLiteral("priceColumns"), QStringLiteral("Select Price Columns"));
        for (const Item& i : singles)
            pending(QLatin1String(i.category), roleItem(i.role), m_itemRoles.name(i.role), QLatin1String(i.help));
        for (int k = 1; k <= kPriceLevels; ++k) {
            // Each price level has two roles, the plain one and its twin, listed side by side:
            // level 1, its twin, level 2, its twin. Three levels would give six items.
            for (const bool twin : {false, true}) {
                const GoodsRole role = priceRole(k, twin);
                const QString caption = m_itemRoles.name(role);
                pending(QStringLiteral("priceColumns"), roleItem(role), caption,
                        QStringLiteral("Select the column, where ") + caption + QStringLiteral(" is placed, then select <") + caption +
                            QStringLiteral("> row in the Header drop-down list."));
            }
        }
        category(QStringLiteral("settings"), QStringLiteral("Additional Settings"));
        // The method starts as the workstation's setting shows it, and the run takes what is shown.
        m_priceMethod = setting::read(m_ctx, setting::MarkUpOnPurchasePrice);
        // Cleared together with the unticked check item below, so the flag and the panel agree
        // after a rebuild.
        m_createInvoice = false;
        // The list values 0 and 1 are what PG_ValueChanged receives; 1 stands for the mark-up
        // method, so the two places must change together.
        m_pg->addList(QStringLiteral("settings"), kPriceMethodItem, word(QStringLiteral("Price Method"), kPG),
                      {{word(QStringLiteral("Discount from First Price"), kPG), 0}, {word(QStringLiteral("MarkUp on Purchase Price"), kPG), 1}},
                      m_priceMethod ? 1 : 0);
        m_pg->addCheck(QStringLiteral("settings"), kInvoiceItem, word(QStringLiteral("Purchase Invoice Create"), kPG), false);
        fitImportPane(*m_split, *m_pg);
    });
}

QString GoodsImportWindow::ChangePGValue(const QString& caption, const QString& value, bool bold, bool readOnly, const QColor& color,
                                         bool selected)
{
    // The lookup uses the shown caption, so items that a step updates need captions that differ
    // from each other in the language in use. An unknown caption changes nothing.
    const QString id = m_pg->findByCaption(caption);
    if (id.isEmpty())
        return {};
    m_pg->setValue(id, value);
    m_pg->setValueBold(id, bold);
    m_pg->setReadOnly(id, readOnly);
    m_pg->setValueColor(id, color);
    // Making the item current also brings its help text into the label, through the selection
    // model's signal.
    if (selected)
        m_pg->setCurrentIndex(m_pg->valueIndex(id));
    return id;
}

void GoodsImportWindow::InitFlexGrid(int fixedRows, int fixedCols, bool autoSize)
{
    guarded(m_ctx, QStringLiteral("InitFlexGrid"), [&] { layoutSheet(*m_grid, sheetLayout(fixedRows, fixedCols, autoSize)); });
}

QString GoodsImportWindow::chooseFile()
{
    return chooseWorkbook(m_ctx, this, m_workbooks, QStringLiteral("*.xls"));
}

// Brings the panel, grid and import state back to the start. stepOpen also falls back to it, so a
// cancelled file choice drops a sheet that was already loaded, along with its roles. The path of
// the last workbook read is kept.
void GoodsImportWindow::stepSetUp()
{
    CreatePG();
    m_grid->clearSpans();
    // The grid is taken down to nothing before it grows to the design size, so that cells of the
    // previous sheet do not carry over.
    m_grid->setRows(0);
    m_grid->setCols(0);
    m_grid->setRows(kDesignRows);
    m_grid->setCols(kDesignCols);
    InitFlexGrid(1, 1, false);
    m_roles.clear();
    m_table = {};
    m_firstDataRow = 0;
    m_roleRowAdded = false;
    m_prepare->setEnabled(false);
    m_import->setEnabled(false);
    m_grid->setEditable(false);
}

void GoodsImportWindow::stepOpen()
{
    const QString path = chooseFile().trimmed();
    // An empty path means nothing was chosen. The ending is compared without case, so "Prices.XLS"
    // passes and "prices.xlsx" does not. The bare pattern "*.xls" has the right ending too and
    // therefore needs its own test.
    if (path.isEmpty() || !path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) || path == QStringLiteral("*.xls")) {
        setStep(kStepSetUp);
        return;
    }
    SheetTexts sheet;
    m_ctx.ui.setBusy(true);
    try {
        sheet = readXlsSheet(path, CelDrob(m_ctx));
    } catch (const SheetReadError& e) {
        // The busy state ends before the message is shown, as the user has to answer it. Set-up
        // follows, so the window does not stay between two sheets.
        m_ctx.ui.setBusy(false);
        ShowMessage(m_ctx, e.message(), {e.path(), TranslateWord(m_ctx, e.reason())});
        setStep(kStepSetUp);
        return;
    }
    m_excelFileName = path;
    applyGridFont();
    showSheet(*m_grid, sheet.rows, sheetLayout(1, 1, true));
    // The new sheet has no role row yet. If this flag stayed set, stepFirstRow would skip the
    // insertion and write the role texts over the sheet's first row.
    m_roleRowAdded = false;
    m_firstDataRow = 0;
    m_roles.clear();
    m_table = {};
    m_prepare->setEnabled(false);
    m_import->setEnabled(false);
    ChangePGValue(word(QStringLiteral("Select the file!"), kPG), word(QStringLiteral("Selected"), kPG), false, true, windowText(), false);
    // The panel now points to the next task: this item becomes current, red and editable, while
    // the file item loses its emphasis.
    ChangePGValue(word(QStringLiteral("Select the first data row!"), kPG), word(QStringLiteral("Not Selected"), kPG), true, false, red(), true);
    m_ctx.ui.setBusy(false);
}

// Takes the current row as the first data row and starts the role choice afresh. It can be
// repeated on the same sheet: the role row is inserted once, but roles already picked are dropped
// each time.
void GoodsImportWindow::stepFirstRow()
{
    const int previous = m_firstDataRow;
    m_firstDataRow = std::max(m_grid->row(), m_grid->fixedRows());
    // Inserting the role row pushes the data down by one, so the number must follow. With the
    // cursor on row 5, the first press gives 6; a later press on row 6 leaves it at 6.
    if (!m_roleRowAdded) {
        m_grid->insertRow(kRoleRow);
        ++m_firstDataRow;
        m_roleRowAdded = true;
    }
    // The role row is no data row.
    m_firstDataRow = std::max(m_firstDataRow, kRoleRow + 1);
    const int last = m_grid->cols() - 1;
    // The old highlight is removed only when another row was marked before. A previous number
    // above zero already counts the role row, because both were set in the same earlier press, so
    // it still names the right row.
    if (previous > 0 && previous != m_firstDataRow)
        m_grid->setRangeBackColor(previous, 1, previous, last, QColor());
    m_grid->setRangeBackColor(m_firstDataRow, 1, m_firstDataRow, last, QColor(255, 255, 0));
    // Column 0 holds the row numbers and takes no role, hence the start at 1.
    for (int c = 1; c <= last; ++c) {
        m_grid->setText(kRoleRow, c, m_gridRoles.notSelected);
        m_grid->setCellForeColor(kRoleRow, c, red());
    }
    m_grid->setRangeMark(kRoleRow, 1, kRoleRow, last, FlexBold, true);
    m_roles.clear();
    m_prepare->setEnabled(false);
    m_import->setEnabled(false);
    ChangePGValue(word(QStringLiteral("Select the first data row!"), kPG), word(QStringLiteral("Selected"), kPG), false, false, windowText(), false);
    showRoleItems();
    // Called directly because the current cell may already be in the role row without any move to
    // signal it. The drop-down would otherwise be missing until the user left the cell and came
    // back.
    FlexExcel_RowColChange();
}

// Brings the panel's checklist in line with m_roles. A chosen role is shown plain; an open one is
// bold, and red if roleNeedsData says so.
void GoodsImportWindow::showRoleItems()
{
    const QString notSelected = word(QStringLiteral("Not Selected"), kPG);
    const QString selected = word(QStringLiteral("Selected"), kPG);
    for (const GoodsRole role : allGoodsRoles()) {
        const QString caption = m_itemRoles.name(role);
        if (m_roles.chosen(role))
            ChangePGValue(caption, selected, false, false, windowText(), false);
        else
            ChangePGValue(caption, notSelected, true, false, roleNeedsData(role) ? red() : windowText(), false);
    }
}

void GoodsImportWindow::stepPrepare()
{
    // Without its two main columns there is nothing to prepare (the button is off then too).
    if (!m_roles.ready() || m_firstDataRow <= 0)
        return;
    // The rows are copied with column 0 included, so a position in the list equals the grid column
    // that m_roles refers to. Leaving that column out would shift each role by one.
    QList<QStringList> rows;
    for (int r = m_firstDataRow; r < m_grid->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < m_grid->cols(); ++c)
            row << m_grid->text(r, c);
        rows << row;
    }
    m_table = buildGoodsTable(rows, m_roles, [this](const QString& t) { return CelDropCorrect(m_ctx, t); });
    // The grid is about to show the prepared table instead of the sheet, so preparing again is
    // switched off and the import becomes possible.
    m_prepare->setEnabled(false);
    m_import->setEnabled(true);
    m_grid->setEditable(false);
    applyGridFont();
    // The table has a heading row but no row-number column, so its data starts in column 0, and
    // table row 0 is grid row 1.
    SheetLayout layout = sheetLayout(1, 0, true);
    // The headings follow shownRoles, so the columns given by the table's texts have to come in
    // that same order.
    for (const GoodsRole role : m_table.shownRoles())
        layout.headings << m_itemRoles.name(role);
    showSheet(*m_grid, m_table.texts(CelDrob(m_ctx)), layout);
    m_grid->setRangeMark(0, 1, 0, m_grid->cols() - 1, FlexBold, true);
}

// Runs the prepared table and writes each row's outcome beside it. Without a prepared table it
// returns before touching the grid.
void GoodsImportWindow::stepImport()
{
    // The prepared table may be imported again (what the first run made is then known), but
    // never by a press that comes while a run is still going.
    if (m_running || m_table.shownRoles().isEmpty())
        return;
    m_running = true;
    m_import->setEnabled(false);
    // The guard runs on a normal return and on an exception alike; otherwise a failed run would
    // leave the button off and m_running set, and each later press would be ignored.
    const auto runEnds = qScopeGuard([this] {
        m_running = false;
        m_import->setEnabled(true);
    });
    // The outcome columns are appended at the right. A table of 6 columns gets the result in
    // column 6 and the message in 7; a repeated run adds its own pair in 8 and 9.
    const int resultCol = m_grid->cols();
    const int messageCol = resultCol + 1;
    m_grid->setCols(resultCol + 2);
    const SheetLayout layout = sheetLayout(1, 0, false);
    for (const auto& [col, text] : {qMakePair(resultCol, QStringLiteral("Result")), qMakePair(messageCol, QStringLiteral("Message"))}) {
        m_grid->setText(0, col, word(text, kGrid));
        m_grid->setRangeAlignment(0, col, 0, col, Qt::AlignCenter);
        m_grid->setCellPicture(0, col, layout.headerPicture);
    }
    // The row number counts from 0 within the table, so 1 is added to step over the heading row:
    // table row 4 is written to grid row 5.
    const auto rowDone = [&](int row, const GoodsRowOutcome& o) {
        m_grid->setText(row + 1, resultCol, o.result.text);
        m_grid->setCellForeColor(row + 1, resultCol, outcomeColor(*this, o.result.colour));
        m_grid->setText(row + 1, messageCol, o.message.text);
        m_grid->setCellForeColor(row + 1, messageCol, outcomeColor(*this, o.message.colour));
    };
    const int rows = int(m_table.rows.size());
    try {
        const GoodsRunResult result = runGoodsImport(m_ctx, m_table, {m_priceMethod, m_createInvoice}, m_invoices, rowDone);
        // A refused invoice switches the option off in the flag and in the panel, so the next run
        // does not ask for one unless the user ticks it again.
        if (result.invoiceRefused) {
            m_createInvoice = false;
            m_pg->setValue(kInvoiceItem, false);
        }
    } catch (...) {
        // Nothing of the run was kept: no row stands as imported.
        for (int r = 1; r <= rows; ++r) {
            // This also overwrites rows that rowDone had already reported as done. Their message
            // cells are left as they were.
            m_grid->setText(r, resultCol, word(QStringLiteral("Failed!"), kGrid));
            m_grid->setCellForeColor(r, resultCol, outcomeColor(*this, OutcomeColour::Red));
        }
        // The exception goes on to guarded in setStep, and the scope guard still restores the
        // button on the way.
        throw;
    }
    m_grid->autoSizeCols(resultCol, messageCol);
}

// The grid can be edited only in the role row and only while the first-row step is current. Any
// other position empties the drop-down list and locks the grid, which keeps the sheet's data cells
// from being changed.
void GoodsImportWindow::FlexExcel_RowColChange()
{
    guarded(m_ctx, QStringLiteral("FlexExcel_RowColChange"), [&] {
        const bool roles = m_step == kStepFirstRow && m_grid->row() == kRoleRow;
        m_grid->setComboList(roles ? roleDropDown(m_gridRoles) : QStringList());
        m_grid->setEditable(roles);
    });
}

// Reassigns the roles from the whole role row after one cell was edited. The edited column is
// passed on as well, so assignRoles knows which choice is the newest.
void GoodsImportWindow::FlexExcel_AfterEdit(int row, int col)
{
    if (row != kRoleRow)
        return;
    guarded(m_ctx, QStringLiteral("FlexExcel_AfterEdit"), [&] {
        QStringList header;
        for (int c = 0; c < m_grid->cols(); ++c)
            header << m_grid->text(kRoleRow, c);
        // One non-empty cell from the first data row down is enough, and a cell holding just a
        // space counts as data. Rows above the first data row are not looked at.
        const auto hasData = [this](int column) {
            for (int r = m_firstDataRow; r < m_grid->rows(); ++r)
                if (!m_grid->text(r, column).isEmpty())
                    return true;
            return false;
        };
        const RolePass pass = assignRoles(header, col, m_gridRoles, hasData);
        // The header texts are written back because assignRoles may have changed them, in other
        // columns too. Held columns get the normal colour and unselected ones red; a text that is
        // neither keeps the colour it had.
        for (int c = 1; c < header.size(); ++c) {
            m_grid->setText(kRoleRow, c, header.at(c));
            if (pass.held.contains(c))
                m_grid->setCellForeColor(kRoleRow, c, windowText());
            else if (header.at(c).compare(m_gridRoles.notSelected, Qt::CaseInsensitive) == 0)
                m_grid->setCellForeColor(kRoleRow, c, red());
        }
        m_roles = pass.columns;
        showRoleItems();
        // Preparation opens and closes with the roles: taking a needed one away switches the
        // button off again.
        m_prepare->setEnabled(m_roles.ready());
        // The message comes last, when the grid and the panel already show the outcome of the
        // refusal.
        if (pass.refused)
            ShowMessage(m_ctx, Msg::ImportColumnHoldsNoData);
    });
}

// Changes are kept in the two flags that the next import reads; the workstation's setting is not
// written. Other ids are ignored.
void GoodsImportWindow::PG_ValueChanged(const QString& id, const QVariant& value)
{
    guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] {
        if (id == kPriceMethodItem)
            m_priceMethod = value.toInt() == 1;
        else if (id == kInvoiceItem)
            m_createInvoice = value.toBool();
    });
}

// Pressing either button again redoes its step from there: a new workbook, or another first row in
// the present one.
void GoodsImportWindow::PG_ButtonClick(const QString& id)
{
    if (id == kFileItem)
        setStep(kStepOpen);
    else if (id == kFirstRowItem)
        setStep(kStepFirstRow);
}

void GoodsImportWindow::btnPrepare_Click()
{
    // Going through setStep records the step and puts its failures under the same guard as the
    // other steps.
    setStep(kStepPrepare);
}

void GoodsImportWindow::btnImport_Click()
{
    setStep(kStepImport);
}

} // namespace orv
