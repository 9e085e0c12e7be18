/*
 * Runs a wizard that imports a document from a workbook: steps 1 to 4 pick header cells, 5 and 6
 * the goods rows, 7 to 11 the goods columns. Moves between steps go through setStep; runStep
 * checks the step, rebuilds the options panel from the shared DocImportState and highlights the
 * item being asked for. A selection in the grid stores the pick for the current step, recolours
 * the sheet and updates that item. Step 0 loads the file, and step 12 fills the document from the
 * grid's texts and then closes the window.
 */
#include "import/gui/document_import_window.h"

#include "windowkit/window_registry.h"
#include "common/documents/doc_header_lookups.h"
#include "common/settings/currency.h"
#include "common/settings/number_format.h"
#include "import/document_fill.h"
#include "import/gui/import_pane.h"
#include "import/xls_sheet.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/flex_sheet.h"
#include "platform/propertygrid/property_grid.h"
#include "session/guarded.h"
#include "ui/color_work.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/palette_colors.h"
#include "workstation/context.h"
#include "workstation/gui/file_pickers.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

const QString DocumentImportWindow::kName = QStringLiteral("DocImport");

namespace {

const QString kPG = QStringLiteral("PG");
const QString kGrid = QStringLiteral("FlexExcel");
// Item ids are fixed words, unlike the translated captions, so PG_ValueChanged can tell the items
// apart in any language.
const QString kCurrencyItem = QStringLiteral("currency");
const QString kDocNumberItem = QStringLiteral("docNumber");
const QString kDateItem = QStringLiteral("date");
const QString kSupplierItem = QStringLiteral("supplier");
const QString kSupportDocItem = QStringLiteral("supportDoc");
const QString kStartRowItem = QStringLiteral("startRow");
const QString kEndRowItem = QStringLiteral("endRow");
const QString kPriceMethodItem = QStringLiteral("priceMethod");
const QString kRecognitionItem = QStringLiteral("recognition");
constexpr int kDesignRows = 50;
constexpr int kDesignCols = 10;
constexpr int kLastStep = 12;
constexpr int kFinishStep = 11;

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);
const QColor kCyan(0, 255, 255);
const QColor kYellow(255, 255, 0);

// What each step asks for: its prompt, the option item it marks and the colour it marks with.
struct StepLook {
    const char* prompt;
    const char* caption;
    QColor color;
};

// The captions must be the same words CreatePG gives its items, since the item to mark is found by
// its translated caption. Callers pass 1 to 11; steps 0 and 12 are handled before a look is
// needed, so the default's empty caption and invalid colour go unused.
StepLook stepLook(int step)
{
    switch (step) {
    case 1: return {"Please, select the Document Number cell, then press Next button.", "Document No.", kRed};
    case 2: return {"Please, select the Document Date cell, then press Next button.", "Delivery Note Date", kGreen};
    case 3: return {"Please, select the Supplier cell, then press Next button.", "Supplier", kBlue};
    case 4: return {"Please, select the Support. doc-t cell, then press Next button.", "Support. doc-t", kMagenta};
    case 5: return {"Please, select the Start Goods Row, then press Next button.", "Start Goods Row", kRed};
    case 6: return {"Please, select the End Goods Row, then press Next button.", "End Goods Row", kRed};
    case 7: return {"Please, select the any Goods Name cell, then press Next button.", "Goods Item Column", kRed};
    case 8: return {"Please, select the any Bar Code cell, then press Next button.", "Barcode Column", kRed};
    case 9: return {"Please, select the any SKU cell, then press Next button.", "SKU Column", kRed};
    case 10: return {"Please, select the any Quantity cell, then press Next button.", "Quantity Column", kMagenta};
    case 11: return {"Please, select the any Purchase Price cell, then press Next button.", "Purchase Price Column", kGreen};
    default: return {"Please, select the Excel file.", "", QColor()};
    }
}

// The colours of a pick: of its option item's text and of its mark in the sheet.
struct PickLook {
    QColor item;
    QColor cell;
};

// A pick changes the item from the asking colour of stepLook to the one here, for example from red
// to blue at step 7. Steps 5 and 6 mark the sheet yellow because that is the ground on which the
// column marks of steps 7 to 11 lie.
PickLook pickLook(int step)
{
    switch (step) {
    case 1: return {kRed, kRed};
    case 2: return {kGreen, kGreen};
    case 3: return {kBlue, kBlue};
    case 4: return {kMagenta, kMagenta};
    case 5:
    case 6: return {kRed, kYellow};
    case 7:
    case 8: return {kBlue, kBlue};
    case 9: return {kCyan, kCyan};
    case 10: return {kMagenta, kMagenta};
    default: return {kGreen, kGreen};
    }
}

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

DocumentImportWindow::DocumentImportWindow(Context& ctx, std::shared_ptr<DocImportState> state, DocumentImportLinks& links, QWidget* parent)
    : DocumentImportWindow(ctx, std::move(state), links, m_fileDialog, parent)
{
}

DocumentImportWindow::DocumentImportWindow(Context& ctx, std::shared_ptr<DocImportState> state, DocumentImportLinks& links,
                                           WorkbookChooser& workbooks, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_state(std::move(state)), m_links(links), m_fileDialog(ctx.paths()), m_workbooks(workbooks)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Document Import Wizard"));
    const ImportPane pane = makeImportPane(*this);
    m_split = pane.split;
    m_paneTitle = pane.title;
    m_pg = pane.options;

    auto* main = new QWidget(m_split);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_prompt = new QLabel(QStringLiteral("Please, select the document date cell, then press Forward button."), main);
    m_prompt->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_prompt->font();
    bold.setBold(true);
    bold.setPointSize(12);
    m_prompt->setFont(bold);
    // A long prompt wraps: left on one line it would widen its side and squeeze the options
    // panel beside it until their values were cut.
    m_prompt->setWordWrap(true);
    mainLayout->addWidget(m_prompt);
    m_grid = new FlexGrid(main);
    m_grid->setObjectName(kGrid);
    mainLayout->addWidget(m_grid, 1);
    auto* buttons = new QWidget(main);
    buttons->setObjectName(QStringLiteral("Picture2"));
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch(1);
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), buttons);
        b->setObjectName(QLatin1String(name));
        buttonLayout->addWidget(b);
        return b;
    };
    m_cancel = button("btnCancel", "Cancel");
    m_back = button("btnBackward", "<Back");
    m_next = button("btnForward", "Next>");
    m_finish = button("btnFinish", "Finish");
    mainLayout->addWidget(buttons);
    addImportMain(pane, main);

    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_back, &QPushButton::clicked, this, [this] { setStep(m_step - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { setStep(m_step + 1); });
    connect(m_finish, &QPushButton::clicked, this, [this] {
        if (m_step == kFinishStep)
            setStep(kLastStep);
    });
    connect(m_pg, &PropertyGrid::buttonClicked, this, [this](const QString& id) { PG_InplaceButtonDown(id); });
    connect(m_pg, &PropertyGrid::propertyChanged, this, [this](const QString& id, const QVariant& v) { PG_ValueChanged(id, v); });
    connect(m_grid, &FlexGrid::beforeRowColChange, this, [this](int, int, int, int newCol, bool& cancel) { FlexExcel_BeforeRowColChange(newCol, cancel); });
    connect(m_grid, &FlexGrid::afterRowColChange, this, [this] { FlexExcel_AfterRowColChange(); });
    connect(m_grid, &FlexGrid::afterScroll, this, [this](int, int, int top, int left) {
        WriteStatusBarText(m_ctx, QStringLiteral("NewTopRow: %1; NewLeftCol: %2").arg(top).arg(left));
    });

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_state->naklNumber = 0;
        TranslateForm(m_ctx, this);
        // Step 0 is set before the grid is sized, so a selection change reported while rows and
        // columns are set up is ignored by FlexExcel_AfterRowColChange.
        m_step = 0;
        m_state->restart(word(QStringLiteral("Not Selected")), QDate::currentDate());
        setUpImportPane(m_ctx, pane, kName);
        CreatePG();
        m_grid->setRows(kDesignRows);
        m_grid->setCols(kDesignCols);
        InitFlexGrid(1, 0, false);
    });
    m_finish->setEnabled(false);
}

DocumentImportWindow::~DocumentImportWindow() = default;

// Translates under the options panel's key; stepWord uses the grid's key, so the two are not
// interchangeable even for the same text.
QString DocumentImportWindow::word(const QString& text) const
{
    return TranslateWord(m_ctx, text, kName, kPG);
}

QString DocumentImportWindow::stepWord(const QString& text) const
{
    return TranslateWord(m_ctx, text, kName, kGrid);
}

// Derives a text colour from the base with the palette's window text as the reference; cellColor
// takes the window background instead, because its result goes behind the text of the cells.
QColor DocumentImportWindow::itemColor(const QColor& base) const
{
    return toQColor(LikeColor(PaletteColors(palette()), toWinColor(base), sysColorConstant(SysColorIndex::WindowText)));
}

QColor DocumentImportWindow::cellColor(const QColor& base) const
{
    return toQColor(LikeColor(PaletteColors(palette()), toWinColor(base), sysColorConstant(SysColorIndex::Window)));
}

void DocumentImportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The file is asked for once the window is up and the command has named the document.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// Queued by every show, but it asks for a file only while the state has none. When step 0 ends
// without one, because the user cancelled or the sheet could not be read, the window closes, as
// there is nothing to import.
void DocumentImportWindow::Form_Activate()
{
    // An activation while the file dialog of another is up asks nothing more.
    if (m_activating)
        return;
    if (m_state->excelFileName.isEmpty()) {
        m_activating = true;
        setStep(0);
        m_activating = false;
        if (m_state->excelFileName.isEmpty()) {
            closeWindow();
            return;
        }
    }
    m_ctx.state().setActiveClientNumber(m_state->supplierNumber);
}

void DocumentImportWindow::closeWindow()
{
    // In the workspace the frame goes with it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// The state is shared and can outlive the window; with the file name cleared, the next
// Form_Activate asks for a file again instead of going on with an emptied grid.
void DocumentImportWindow::closeEvent(QCloseEvent* event)
{
    m_state->excelFileName.clear();
    m_grid->clearCells();
    QWidget::closeEvent(event);
}

// Only the upper end is limited: Next at step 12 stays at 12 and runs the fill again, while a
// negative step runs nothing. runStep may call back into this method, so the Finish button is set
// from m_step after the run and not from the argument.
void DocumentImportWindow::setStep(int step)
{
    m_step = std::min(step, kLastStep);
    if (m_step >= 0)
        guarded(m_ctx, QStringLiteral("Property Let Step"), [&] { runStep(m_step); });
    m_finish->setEnabled(m_step >= kFinishStep);
}

// A step that is refused is not entered: the message is shown and the wizard goes to the step the
// refusal names. Each branch that moves the wizard elsewhere returns at once; going on would
// overwrite the prompt and the highlight of the step just entered.
void DocumentImportWindow::runStep(int step)
{
    if (const auto refusal = stepRefusal(*m_state, step)) {
        ShowMessage(m_ctx, refusal->message);
        setStep(refusal->step);
        return;
    }
    if (step == 0) {
        stepFile();
        return;
    }
    if (step == kLastStep) {
        stepFill();
        return;
    }
    // The supplier named in step 3 is looked up on entering step 4, so coming back from step 5
    // looks it up again too.
    if (step == 4 && !supplierFound())
        return;
    const StepLook look = stepLook(step);
    m_prompt->setText(stepWord(QLatin1String(look.prompt)));
    // Rebuilding the panel drops the bold and colour left by the previous step, so it must come
    // before ChangePGValue highlights the new item.
    CreatePG();
    const DocImportState& s = *m_state;
    // Indexed by step - 1 and therefore kept in step order: step 5 shows startGoodsRow at index 4,
    // step 11 the purchase price column at index 10.
    const QString values[] = {s.docNumber,
                              s.deliveryNoteDate,
                              s.supplierName,
                              s.supportDoc,
                              QString::number(s.startGoodsRow),
                              QString::number(s.endGoodsRow),
                              columnLetter(s.goodsItemColumn),
                              columnLetter(s.barcodeColumn),
                              columnLetter(s.skuColumn),
                              columnLetter(s.quantityColumn),
                              columnLetter(s.purchasePriceColumn)};
    const QString id = ChangePGValue(word(QLatin1String(look.caption)), values[step - 1], true, false, look.color, true);
    // The date item holds a date and not the text it was given, so reading it back stores the date
    // as the panel took it, in one fixed format.
    if (step == 2 && !id.isEmpty())
        m_state->deliveryNoteDate = m_pg->value(id).toDate().toString(kDateFormat);
}

QString DocumentImportWindow::chooseFile()
{
    return chooseWorkbook(m_ctx, this, m_workbooks, QString());
}

// The path goes into the state only once the sheet has been read, so a cancelled dialog or a read
// error leaves an earlier file and its grid as they were.
void DocumentImportWindow::stepFile()
{
    m_prompt->setText(stepWord(QStringLiteral("Please, select the Excel file.")));
    const QString path = chooseFile().trimmed();
    if (path.isEmpty())
        return;
    SheetTexts sheet;
    try {
        sheet = readXlsSheet(path, CelDrob(m_ctx));
    } catch (const SheetReadError& e) {
        ShowMessage(m_ctx, e.message(), {e.path(), TranslateWord(m_ctx, e.reason())});
        return;
    }
    m_state->excelFileName = path;
    showSheet(*m_grid, sheet.rows, importSheetLayout(m_ctx, *this, 1, 0, true));
    setStep(1);
}

// A number below 1 means that no supplier was found. Whatever the user answers, the wizard returns
// to step 3 and the caller must stop; after Yes a new client is asked for under that name, and
// pressing Next looks the name up again.
bool DocumentImportWindow::supplierFound()
{
    m_state->supplierNumber = findSupplier(m_ctx, m_state->supplierName);
    if (m_state->supplierNumber < 1) {
        if (ShowMessage(m_ctx, Msg::ImportSupplierNotFound, {m_state->supplierName}, vbYesNo) == vbYes) {
            m_links.newClient(m_state->supplierName);
        }
        setStep(3);
        return false;
    }
    m_ctx.state().setActiveClientNumber(m_state->supplierNumber);
    return true;
}

// The cells are read from the grid's texts at the moment of the fill, not from the workbook. If
// the fill answers false, the window stays open at step 12 and neither the refresh nor the closing
// message follows.
void DocumentImportWindow::stepFill()
{
    m_ctx.ui.setBusy(true);
    bool filled = false;
    try {
        const SheetCell cell = [this](int row, int col) { return m_grid->text(row, col); };
        filled = fillIncomingDocument(m_ctx, *m_state, cell, [this](const QString& name) {
            // The busy state is lifted while the user is asked and put back afterwards, because
            // the fill is still running and goes on with the answer.
            m_ctx.ui.setBusy(false);
            const bool create = ShowMessage(m_ctx, Msg::ImportCreateGoodsItem, {name}, vbYesNo) == vbYes;
            m_ctx.ui.setBusy(true);
            return create;
        });
    } catch (...) {
        // Without this an exception would leave the program shown as busy; it is thrown on so that
        // the guarded call in setStep still sees it.
        m_ctx.ui.setBusy(false);
        throw;
    }
    m_ctx.ui.setBusy(false);
    if (!filled)
        return;
    m_links.refreshIncomingWaybill();
    ShowMessage(m_ctx, Msg::DocumentImported);
    closeWindow();
}

// Builds the panel anew from the state and the stored settings, at load and on entering each step
// from 1 to 11. The items are recreated without emphasis; the highlight of the current step is put
// on afterwards by runStep.
void DocumentImportWindow::CreatePG()
{
    guarded(m_ctx, QStringLiteral("CreatePG"), [&] {
        const DocImportState& s = *m_state;
        m_pg->clearItems();
        const QString header = QStringLiteral("header");
        const QString goods = QStringLiteral("goods");
        m_pg->addCategory(header, word(QStringLiteral("Header Properties")));
        m_pg->addList(header, kCurrencyItem, word(QStringLiteral("Currency")),
                      {{MoneyName(m_ctx), false}, {TranslateWord(m_ctx, QStringLiteral("USD"), kName, QStringLiteral("money_name_str")), true}},
                      s.currencyOption);
        m_pg->addText(header, kDocNumberItem, word(QStringLiteral("Document No.")), s.docNumber);
        m_pg->addDate(header, kDateItem, word(QStringLiteral("Delivery Note Date")), importDate(s.deliveryNoteDate).date());
        m_pg->addText(header, kSupplierItem, word(QStringLiteral("Supplier")), s.supplierName);
        m_pg->setInplaceButton(kSupplierItem, true);
        m_pg->setInplaceButtonText(kSupplierItem, QStringLiteral(" ... "));
        m_pg->addText(header, kSupportDocItem, word(QStringLiteral("Support. doc-t")), s.supportDoc);
        m_pg->setCategoryExpanded(header, true);
        m_pg->addCategory(goods, word(QStringLiteral("Goods Detail Properties")));
        m_pg->addNumber(goods, kStartRowItem, word(QStringLiteral("Start Goods Row")), s.startGoodsRow);
        m_pg->addNumber(goods, kEndRowItem, word(QStringLiteral("End Goods Row")), s.endGoodsRow);
        // These items use the English caption as their id. They are added empty and then filled
        // through ChangePGValue, which shows a column not picked yet as "Not Selected".
        const QPair<const char*, int> columns[] = {{"Goods Item Column", s.goodsItemColumn},
                                                   {"Barcode Column", s.barcodeColumn},
                                                   {"SKU Column", s.skuColumn},
                                                   {"Quantity Column", s.quantityColumn},
                                                   {"Purchase Price Column", s.purchasePriceColumn}};
        for (const auto& [caption, column] : columns) {
            m_pg->addText(goods, QLatin1String(caption), word(QLatin1String(caption)), QString());
            ChangePGValue(word(QLatin1String(caption)), columnLetter(column), false, false, palette().color(QPalette::WindowText), false);
        }
        m_pg->addList(goods, kPriceMethodItem, word(QStringLiteral("Price Method")),
                      {{word(QStringLiteral("Discount from First Price")), 0}, {word(QStringLiteral("MarkUp on Purchase Price")), 1}},
                      setting::read(m_ctx, setting::MarkUpOnPurchasePrice) ? 1 : 0);
        m_pg->addList(goods, kRecognitionItem, word(QStringLiteral("Recognition")),
                      {{QStringLiteral("Barcode First"), 0}, {QStringLiteral("SCU First"), 1}},
                      setting::read(m_ctx, setting::RecognitionByBarcode) == 0 ? 0 : 1);
        m_pg->setCategoryExpanded(goods, true);
        fitImportPane(*m_split, *m_pg);
    });
}

// Finds the item by its translated caption and answers its id, empty when no item has that
// caption. The text is converted to the item's kind: a date is parsed, and a number goes through
// toInt, so text that is no number becomes 0.
QString DocumentImportWindow::ChangePGValue(const QString& caption, const QString& value, bool bold, bool readOnly, const QColor& color,
                                            bool selected)
{
    QString id;
    guarded(m_ctx, QStringLiteral("ChangePGValue"), [&] {
        id = m_pg->findByCaption(caption);
        if (id.isEmpty())
            return;
        // Picked columns count from 1, so the text for column 0 stands for a column not picked
        // yet.
        const bool unpicked = value == columnLetter(0);
        if (m_pg->kind(id) == PropertyKind::Date)
            m_pg->setValue(id, importDate(value).date());
        else if (m_pg->kind(id) == PropertyKind::Number)
            m_pg->setValue(id, value.toInt());
        else
            m_pg->setValue(id, unpicked ? word(QStringLiteral("Not Selected")) : value);
        m_pg->setValueBold(id, bold);
        m_pg->setValueColor(id, color);
        m_pg->setReadOnly(id, readOnly);
        if (selected)
            m_pg->setCurrentIndex(m_pg->valueIndex(id));
    });
    return id;
}

void DocumentImportWindow::InitFlexGrid(int fixedRows, int fixedCols, bool autoSize)
{
    guarded(m_ctx, QStringLiteral("InitFlexGrid"), [&] { layoutSheet(*m_grid, importSheetLayout(m_ctx, *this, fixedRows, fixedCols, autoSize)); });
}

// Sets cancel for columns already taken: with goods items in column 3, moving to column 3 at step
// 8 or 9 is refused. The quantity column is asked for after the SKU column, so its test matters
// when the user has gone back to step 9.
void DocumentImportWindow::FlexExcel_BeforeRowColChange(int newCol, bool& cancel) const
{
    const DocImportState& s = *m_state;
    if (m_step == 8)
        cancel = newCol == s.goodsItemColumn;
    else if (m_step == 9)
        cancel = newCol == s.quantityColumn || newCol == s.goodsItemColumn;
}

// Colours a block, both ends included. Row or column 0 and reversed ranges are ignored, which lets
// callers pass positions not picked yet. The far end is held to the grid: with 50 rows, a block
// from 40 to 60 stops at row 49.
void DocumentImportWindow::mark(int row1, int col1, int row2, int col2, const QColor& color)
{
    if (row1 < 1 || col1 < 1 || row2 < row1 || col2 < col1)
        return;
    m_grid->setRangeBackColor(row1, col1, std::min(row2, m_grid->rows() - 1), std::min(col2, m_grid->cols() - 1), color);
}

// Takes the selected cell as the pick of the current step; outside steps 1 to 11 there is nothing
// to pick. The pointer tables let one piece of code serve several steps: index m_step - 1 for
// header cells, m_step - 7 for columns, so step 9 writes skuColumn at index 2.
void DocumentImportWindow::FlexExcel_AfterRowColChange()
{
    if (m_step < 1 || m_step > kFinishStep)
        return;
    guarded(m_ctx, QStringLiteral("FlexExcel_AfterRowColChange"), [&] {
        DocImportState& s = *m_state;
        const int row = m_grid->row();
        const int col = m_grid->col();
        const int last = m_grid->cols() - 1;
        const QColor white(255, 255, 255);
        const QColor goodsRows = cellColor(kYellow);
        GridCell* cells[] = {&s.docNumberCell, &s.deliveryNoteDateCell, &s.supplierCell, &s.supportDocCell};
        QString* texts[] = {&s.docNumber, &s.deliveryNoteDate, &s.supplierName, &s.supportDoc};
        int* columns[] = {&s.goodsItemColumn, &s.barcodeColumn, &s.skuColumn, &s.quantityColumn, &s.purchasePriceColumn};
        QString value;
        // The step's previous mark comes off, then the pick is stored.
        if (m_step <= 4) {
            GridCell& at = *cells[m_step - 1];
            if (at.col > 0)
                mark(at.row, at.col, at.row, at.col, white);
            at = {row, col};
            *texts[m_step - 1] = m_grid->text(row, col);
            value = *texts[m_step - 1];
        } else if (m_step == 5) {
            if (s.startGoodsRow > 0) {
                s.endGoodsRow = s.startGoodsRow;
                mark(s.startGoodsRow, 1, s.startGoodsRow, last, white);
            }
            // A new start shrinks the goods range to a single row: picking row 7 makes start and
            // end both 7, and step 6 then stretches the range.
            s.startGoodsRow = s.endGoodsRow = row;
            value = QString::number(row);
        } else if (m_step == 6) {
            if (s.endGoodsRow > 0)
                mark(s.startGoodsRow, 1, s.endGoodsRow, last, white);
            // The end cannot lie above the start: with start 7, picking row 20 gives 20 and
            // picking row 3 gives 7.
            s.endGoodsRow = std::max(row, s.startGoodsRow);
            value = QString::number(s.endGoodsRow);
        } else {
            int& column = *columns[m_step - 7];
            // The old column goes back to the yellow of the goods rows and not to white, because
            // it lies inside the marked range.
            if (column > 0)
                mark(s.startGoodsRow, column, s.endGoodsRow, column, goodsRows);
            column = col;
            value = columnLetter(col);
        }
        const PickLook look = pickLook(m_step);
        const QString id = ChangePGValue(word(QLatin1String(stepLook(m_step).caption)), value, true, false, itemColor(look.item), true);
        if (m_step == 2 && !id.isEmpty())
            s.deliveryNoteDate = m_pg->value(id).toDate().toString(kDateFormat);
        const QColor color = cellColor(look.cell);
        if (m_step <= 4)
            mark(row, col, row, col, color);
        else if (m_step <= 6)
            mark(s.startGoodsRow, 1, s.endGoodsRow, last, color);
        else
            mark(s.startGoodsRow, col, s.endGoodsRow, col, color);
    });
}

// Takes edits made in the panel into the state, told apart by item id. The recognition order is
// the exception: it is written to the stored setting at once and so is not tied to this import.
void DocumentImportWindow::PG_ValueChanged(const QString& id, const QVariant& value)
{
    guarded(m_ctx, QStringLiteral("PG_ValueChanged"), [&] {
        DocImportState& s = *m_state;
        if (id == kCurrencyItem)
            s.currencyOption = value.toBool();
        else if (id == kDocNumberItem)
            s.docNumber = value.toString();
        else if (id == kDateItem)
            s.deliveryNoteDate = value.toDate().toString(kDateFormat);
        else if (id == kSupportDocItem)
            s.supportDoc = value.toString();
        else if (id == kSupplierItem)
            s.supplierName = value.toString();
        else if (id == kPriceMethodItem)
            s.priceMethod = value.toInt() == 1;
        else if (id == kRecognitionItem)
            setting::write(m_ctx, setting::RecognitionByBarcode, value.toInt());
    });
}

// Sets the supplier's number and name together, so the lookup by name on entering step 4 starts
// from the name as the books hold it.
void DocumentImportWindow::PG_InplaceButtonDown(const QString& id)
{
    if (id != kSupplierItem)
        return;
    guarded(m_ctx, QStringLiteral("PG_InplaceButtonDown"), [&] {
        // Cancel keeps the supplier found so far, whose name is then shown again as the books
        // hold it, over whatever was typed or picked in the sheet.
        const int client = m_links.pickClient(m_state->supplierNumber).value_or(m_state->supplierNumber);
        // Without a positive number no supplier was chosen now or found before, and the name typed
        // or picked so far is left alone.
        if (client > 0) {
            m_state->supplierNumber = client;
            m_state->supplierName = GetNameOfPoint(m_ctx, client);
            m_pg->setValue(kSupplierItem, m_state->supplierName);
        }
    });
}

} // namespace orv
