/*
 * Shows one goods item for editing and saves it back through m_model. LoadData reads the item into
 * the model and showItem copies it into the widgets. Edits then travel two ways: the header and
 * the boxes listed in m_bound are collected by putEdits when SaveTovarData runs, while prices,
 * category, name style, picture and linked tare go into the model as they are changed. m_filling
 * is set while the code itself fills widgets, so that change handlers do not take this for typing.
 * The grids show recordsets that the window holds, so a grid must get its new rows, or none,
 * before the old ones are released. A normal close only hides the card, and the next LoadData
 * starts it afresh.
 */
#include "catalog/gui/goods_card_window.h"
#include "ui/gui/form_binding.h"
#include "windowkit/gui/typing_beside.h"
#include "windowkit/gui/unsaved_work.h"

#include "catalog/card/goods_barcodes.h"
#include "catalog/card/price_scratch.h"
#include "catalog/goods_deletion.h"
#include "catalog/card/linked_tare.h"
#include "catalog/gui/card_ribbon.h"
#include "catalog/gui/category_drop_down.h"
#include "catalog/gui/extra_height_split.h"
#include "catalog/gui/job_points_page.h"
#include "catalog/gui/recipes_page.h"
#include "catalog/gui/wrapped_headings.h"
#include "common/goods/goods_lookups.h"
#include "common/settings/currency.h"
#include "common/settings/default_unit.h"
#include "windowkit/gui/popup_menus.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_services.h"
#include "windowkit/window_registry.h"
#include "exchange/gui/barcode_finder_window.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/business_date.h"
#include "session/global_params.h"
#include "db/connection.h"
#include "common/lookup.h"
#include "db/value.h"
#include "db/value_text.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_group.h"
#include "platform/ribbon/ribbon_tab.h"
#include "session/guarded.h"
#include "ui/cell_input.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/grid_columns.h"
#include "ui/gui/code_drop_down.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/window_layout.h"
#include "db/best_effort.h"
#include "workstation/context.h"
#include "workstation/file_choice.h"
#include "session/global_setting.h"
#include "workstation/gui/file_pickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFontDialog>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <utility>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <type_traits>

namespace orv {

namespace {

// Serves both as the object name of the window and as the form name under which its captions are
// translated, so changing it affects the two together.
const QString kForm = QStringLiteral("tovar_form");
const QString kRestsGrid = QStringLiteral("RestsByPointList");
const QString kPriceTable = QStringLiteral("TovarPriceTable");
constexpr int kGoodsCardTab = 5400;

using MenuCompiler::button;
constexpr MenuCompiler::MenuRow kLists[] = {button(Cmd::Uom, "U.O.M."), button(Cmd::GoodsCategories, "Goods Categories")};
constexpr MenuCompiler::MenuRow kPrices[] = {button(Cmd::CopyPrice, "Copy Price"), button(Cmd::PastePrice, "Paste Price"), button(Cmd::PastePriceRule, "Paste Price Rule")};
constexpr MenuCompiler::MenuRow kBarcodes[] = {button(Cmd::GetItemNameByBarcode, "Get Item Name By Barcode"), button(Cmd::GenerateWeightCode, "Generate Weight Code"),
                                               button(Cmd::GenerateOwnCode, "Generate Own Code")};
constexpr MenuCompiler::MenuRow kPrint[] = {button(Cmd::CardPrintBarCode, "Print Bar Code"), button(Cmd::PrintPriceShield, "Print Price Shield")};
const MenuCompiler::Builder kListsGroup{"CreateGoodsCardListsGroup", kLists};
const MenuCompiler::Builder kPricesGroup{"CreateGoodsCardPricesGroup", kPrices};
const MenuCompiler::Builder kBarcodesGroup{"CreateGoodsCardBarcodesGroup", kBarcodes};
const MenuCompiler::Builder kPrintGroup{"CreateGoodsCardPrintGroup", kPrint};

// The price table's columns, in order, with the price level field each shows.
enum PriceCol { ColName, ColPrice, ColPriceDol, ColFixed, ColFixedDol, ColPercent, ColCalcOn, ColRound, ColCount };
// Indexed by PriceCol, so the two lists must keep the same order. The entry for ColName is a
// filler: priceCellChanged turns that column away before it looks here. Column 5, ColPercent, for
// example, gives DiscountPercent.
constexpr PriceColumn kColumnField[] = {PriceColumn::CenaRozn,    PriceColumn::CenaRozn,        PriceColumn::CenaDol,
                                        PriceColumn::FixedMarkup, PriceColumn::FixedMarkupDol,  PriceColumn::DiscountPercent,
                                        PriceColumn::DiscountCalcOn, PriceColumn::RoundTo};
// The position of a text is the code kept in round_to: makeDetailsPage pairs index i with text i,
// so code 2 reads "0.1" and code 5 reads "100". Inserting or reordering texts would change what
// the codes already kept mean.
const char* const kRoundTexts[] = {"Round Off", "0.01", "0.1", "1", "10", "100"};

// Pages of the stacked widget, by tab caption.
int pageOf(const QString& caption)
{
    // The order must match the order in which the constructor adds pages to m_pages: "Picture" is
    // at index 4 here because makePicturePage is added fifth. A page added in one place and not
    // the other shifts the ones after it.
    static const QStringList pages{QStringLiteral("More Details"), QStringLiteral("Rests by Departments"), QStringLiteral("Production Details"),
                                   QStringLiteral("Weight, Volume, Tare"), QStringLiteral("Picture"), QStringLiteral("Job Details")};
    const int page = pages.indexOf(caption);
    // A caption that is not in the list, or the empty text of a tab strip without a current tab,
    // gives indexOf -1 and so falls back to the first page.
    return page < 0 ? 0 : page;
}

QString twoPlaces(const Context& ctx, double value) { return ctx.systemLocale().toString(value, 'f', 2); }

// A stored colour on the screen: an RGB value (red in the lowest byte), or a system colour by
// its index (window text 8 and window 5 are the ones the card stores).
QColor colorOf(qint32 stored, const QPalette& palette)
{
    // A negative value has its top bit set, which marks a system colour; the index is then in the
    // lowest byte. 0x80000005, for instance, is negative as a qint32 and its low byte 5 gives the
    // Base colour of the palette.
    if (stored < 0) {
        switch (stored & 0xff) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        default: return palette.color(QPalette::WindowText);
        }
    }
    // Red comes from the lowest byte and blue from the third, the reverse of the usual RRGGBB
    // reading. 0xFF8000 therefore gives red 0, green 128 and blue 255.
    return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
}

// The counterpart of the RGB branch of colorOf. Red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023. The result is at most 0xFFFFFF, so it is never negative and cannot be read back as a
// system colour; transparency is not kept.
qint32 storedColor(const QColor& c) { return qint32(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// The linked tare as the goods selector sets it: the item of the selector's current row, not
// its selection.
class TareTarget : public GoodsSelectorTarget {
public:
    explicit TareTarget(GoodsCardWindow& card) : m_card(card) {}
    ApplyWords applyWords() const override { return ApplyWords::Order; }
    bool refusesGoods() override { return false; }
    QVariant currentRowValue() const override { return m_card.tare1Number(); }
    // Writes through the card, which updates the model and the box together, and accepts whatever
    // item it is given. Whether the link runs in a circle is tested by Tare1SelectBtn_Click after
    // openSelector has returned.
    bool takeCurrentItem(int tovarNumber) override
    {
        m_card.setTare1Number(tovarNumber);
        return true;
    }
    // The target is one single item and not a list of lines, so the row calls of the interface
    // have nothing to do.
    void addRow() override {}
    void fillRow(const SelectedGoods&) override {}
    void commitRow() override {}
    void setGridVisible(bool) override {}
    void refetch() override {}

private:
    GoodsCardWindow& m_card;
};

// The card's own sizes, at 15 twips a pixel: the window it was drawn at, the controls that keep
// their widths and the heights that share what the window gives beyond it.
constexpr int kBaseHeight = 7095 / 15;
// Used for the details, tare and picture pages alike, so that their left and top edges stay in
// line when the user changes tabs.
constexpr int kPageMargin = 4;
constexpr int kPriceTableWidth = 11295 / 15;
constexpr int kPriceTableBaseHeight = 3000 / 15;
constexpr int kBarcodeListWidth = 6615 / 15;
constexpr int kBarcodeListBaseHeight = 1020 / 15;
constexpr int kCommentBaseHeight = 300 / 15;
// 270 pixels, which belong to a window of the base height of 473; placeDropDown adds to them or
// takes from them by as much as the window differs from that height.
constexpr int kDropDownBaseHeight = 4050 / 15;
constexpr int kDescriptionHeight = 1245 / 15;
// The least a box that follows the window's height is given.
constexpr int kLeastHeight = 60;
// Right of "Show Video" at the reference size.
constexpr int kVideoRowEnd = (11415 - 9405) / 15;
// An empty picture box keeps the proportion it was drawn with.
constexpr double kEmptyPictureAspect = 9360.0 / 3360.0;

} // namespace

QString StandardGoodsCardDialogs::askFile(const QString& title, const QString& filter)
{
    return OpenFileDialog(m_owner, m_paths, title, QString(), QString(), filter);
}

std::optional<QFont> StandardGoodsCardDialogs::askFont(const QFont& current, const QString& title)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, m_owner, title, QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
    // An empty result means that the dialog was cancelled. ChangeTovarFont_Click then leaves the
    // name style as it is, so a cancelled choice must not be passed on as the current font.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> StandardGoodsCardDialogs::askColor(const QColor& current, const QString& title)
{
    const QColor c = QColorDialog::getColor(current, m_owner, title);
    // QColorDialog reports a cancelled choice as an invalid colour. It becomes an empty result
    // here, because an invalid QColor turned into a stored number would look like a real colour.
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

bool StandardGoodsCardDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

GoodsCardWindow::GoodsCardWindow(Context& ctx, GoodsCardLinks& links, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_shell(shell), m_links(links), m_standardDialogs(ctx.paths(), this), m_model(ctx)
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("Goods Card"), kForm));
    // Below 7400 x 6990 twips the card arranges nothing any more.
    setMinimumSize(7400 / 15, 6990 / 15);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeader());
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setDrawBase(true);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(makeDetailsPage());
    m_pages->addWidget(makeRestsPage());
    m_recipesPage = new RecipesPage(ctx, m_model.recipes(), m_pages);
    // The target is looked up when the callback runs and not when it is assigned, so
    // m_recipeTarget may be created on the line after.
    m_recipesPage->pickComponents = [this] { openSelector(m_recipeTarget.get()); };
    m_recipeTarget = std::make_unique<RecipeLinesTarget>(m_model.recipes());
    m_pages->addWidget(m_recipesPage);
    m_pages->addWidget(makeTarePage());
    m_pages->addWidget(makePicturePage());
    m_jobPage = new JobPointsPage(ctx, m_pages);
    m_jobPage->saveCard = [this] { return SaveTovarData(); };
    m_pages->addWidget(m_jobPage);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);
    // The strip starts with the tabs of type 0, so that it is not empty before an item has been
    // loaded; showItem builds it again for the type of the item.
    showTabs(0);
    // TabStrip1_Click hides m_katDrop, which is created a few lines further down. No tab may be
    // switched between this line and that one, or the handler would run without the drop-down.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The drop-down tree lies over the pages, under the category path.
    m_katDrop = new CategoryDropDown(ctx, kForm, this);
    connect(m_katDrop, &CategoryDropDown::chosen, this, [this](int kat, const QString& path) {
        // The category goes into the model at once, because putEdits does not collect it: the path
        // box holds only a text for the eye, not the number.
        guarded(m_ctx, QStringLiteral("btnTreeOk_Click"), [&] { m_model.setValue(QStringLiteral("kat_number"), kat); });
        m_katPath->setText(path);
        m_unit->setFocus();
    });
    connect(m_katDrop, &CategoryDropDown::closed, this, [this] { m_unit->setFocus(); });
    // The signal reports focus changes in the whole application, so rememberFocus has to sort out
    // the ones inside this card itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { rememberFocus(now); });
    // The grids' columns as the user left them when the card was last closed.
    for (const GridControl& grid : gridControlsOf(this))
        BestEffort([&] { LoadGridColumns(ctx, this, grid, QString()); });
    // The category commands (new, edit, delete) act on this tree while the card is active.
    connect(m_katDrop, &CategoryDropDown::contextMenuAsked, this, [this](const QPoint& at) {
        guarded(m_ctx, QStringLiteral("kat_tree_MouseUp"), [&] { m_shell.popup(QStringLiteral("CategoryContext"), MenuCompiler::CreateCategoryContext, {}, at); });
    });
    // A category chosen in the drop-down is typing too.
    connect(m_katDrop, &CategoryDropDown::chosen, this, [this] { m_modelTyped = true; });
    // The callbacks save the card, forget the typing mark and tell whether there is typing to
    // lose. m_modelTyped stands for changes that sit in the model and not in a box: a price cell
    // or a chosen category. It counts only while an item is loaded, so a hidden, emptied card has
    // nothing to ask about.
    new UnsavedWork(ctx, this, {[this] { return SaveTovarData(); }, [this] { m_modelTyped = false; }, [this] { return m_modelTyped && m_model.loaded(); }, true});
}

GoodsCardWindow::~GoodsCardWindow()
{
    // The tab stands in the ribbon of the shell and not among the children of this widget, so it
    // has to be taken away explicitly.
    removeCardRibbonTab(m_shell, m_ribbonTab);
    // The grids go with the widget's children, after the rows they show.
    for (DataGrid* grid : {m_rests, m_prices, m_codes})
        if (grid)
            grid->setDataSource(nullptr);
    // Its rows are held by m_roundings, a member that is destroyed before the QWidget base deletes
    // the drop-down, so the drop-down must let go of them here as the grids do.
    if (m_roundDrop)
        m_roundDrop->setDataSource(nullptr);
}

QWidget* GoodsCardWindow::makeHeader()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    m_number = new QLineEdit(box);
    m_number->setObjectName(QStringLiteral("tovar_number"));
    m_number->setEnabled(false);
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("tovar_name"));
    m_name->setAutoFillBackground(true);
    // A pasted name keeps no line breaks.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Setting the cleaned text fires textChanged a second time. That call finds nothing more
        // to clean and stops, so the handler runs at most one level deep as long as cleaning a
        // clean text changes nothing.
        const QString clean = withoutLineBreaks(text);
        if (clean != text)
            m_name->setText(clean);
    });
    m_type = new QComboBox(box);
    m_type->setObjectName(QStringLiteral("TovarType_list"));
    // The position in this list is the tovar_type value itself: showItem sets the index from it
    // and putEdits writes the index back. "Job" is thus type 2, and the order must not change.
    for (const char* text : {"Goods Item (Ingredient)", "Production Item", "Job"})
        m_type->addItem(TranslateWord(m_ctx, QLatin1String(text), kForm, QStringLiteral("TovarType_list")));
    // Connected after the texts are added, because adding the first one to an empty combo box
    // selects it and would already call the handler.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { TovarType_list_Click(); });
    m_tara = new QCheckBox(TranslateWord(m_ctx, QStringLiteral("Returnable Tare"), kForm), box);
    m_closed = new QCheckBox(TranslateWord(m_ctx, QStringLiteral("Closed"), kForm), box);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_type);
    flags->addWidget(m_tara);
    flags->addWidget(m_closed);
    flags->addStretch();
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    const struct {
        const char* name;
        const char* caption;
        void (GoodsCardWindow::*click)();
    } styleButtons[] = {{"ChangeTovarFont", "Font", &GoodsCardWindow::ChangeTovarFont_Click},
                        {"ChangeForeColor", "Fore Color", &GoodsCardWindow::ChangeForeColor_Click},
                        {"ChangeBackColor", "Back Color", &GoodsCardWindow::ChangeBackColor_Click},
                        {"ResetToDefault", "Reset", &GoodsCardWindow::ResetToDefault_Click}};
    for (const auto& b : styleButtons) {
        auto* button = new QPushButton(TranslateWord(m_ctx, QLatin1String(b.caption), kForm), box);
        button->setObjectName(QLatin1String(b.name));
        // The member pointer is copied into the lambda. The table it comes from is a local of this
        // function and is gone by the time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
        nameRow->addWidget(button);
    }
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Internal Number"), kForm), m_number);
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Description"), kForm), nameRow);
    form->addRow(QString(), flags);
    return box;
}

// Creates a line edit and enters it in m_bound, which is all it takes for showBound to fill it and
// putBound to collect it. The column also becomes the object name, unless the caller renames the
// box afterwards; the binding keeps its own copy of the column. A maxLength of 0 leaves the limit
// of Qt in force.
QLineEdit* GoodsCardWindow::textBox(QWidget* parent, const char* column, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(column));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // The kind decides which widget type showBound and putBound cast the pointer to, without a
    // check at run time. A kind that does not fit the widget would make them treat it as a
    // different class.
    m_bound.push_back({QLatin1String(column), box, Bound::Text});
    return box;
}

// Like textBox, for numbers. A percent box shows the stored fraction times 100 and putBound
// divides by 100 again, so 0.15 in the model stands as 15.00% in the box. ListTara1ClearBtn_Click
// finds two of these boxes by the object name set here, so that name has to stay the column.
QLineEdit* GoodsCardWindow::numberBox(QWidget* parent, const char* column, bool percent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(column));
    box->setAlignment(Qt::AlignRight);
    m_bound.push_back({QLatin1String(column), box, percent ? Bound::Percent : Bound::Number});
    return box;
}

QCheckBox* GoodsCardWindow::flagBox(QWidget* parent, const char* column, const char* caption)
{
    auto* box = new QCheckBox(TranslateWord(m_ctx, QLatin1String(caption), kForm), parent);
    box->setObjectName(QLatin1String(column));
    m_bound.push_back({QLatin1String(column), box, Bound::Flag});
    return box;
}

QWidget* GoodsCardWindow::makeDetailsPage()
{
    auto* page = new QWidget(this);
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), kForm); };
    // The page's controls keep their widths whatever the window's: a column at the left.
    auto* column = new QWidget(page);
    column->setObjectName(QStringLiteral("DetailsColumn"));
    column->setFixedWidth(kPriceTableWidth);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    pageLayout->addWidget(column);
    pageLayout->addStretch(1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // The rows above the price table: category; unit and producer; price method and last cost.
    auto* grid = new QGridLayout;
    m_katPath = new QLineEdit(column);
    m_katPath->setObjectName(QStringLiteral("kat_path"));
    m_katPath->setReadOnly(true);
    m_treeDrop = new QPushButton(QStringLiteral("..."), column);
    m_treeDrop->setObjectName(QStringLiteral("tree_drop"));
    m_treeDrop->setFixedWidth(28);
    connect(m_treeDrop, &QPushButton::clicked, this, [this] { tree_drop_Click(); });
    auto* katRow = new QHBoxLayout;
    katRow->addWidget(m_katPath, 1);
    katRow->addWidget(m_treeDrop);
    m_unit = new QComboBox(column);
    m_unit->setObjectName(QStringLiteral("uom_list"));
    // The unit and the tax group chosen go into the item at once, so that the lists, refilled
    // whenever the card is activated, show them again.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_filling covers the time in which showItem fills the card. fillUnits blocks the signals
        // of the list besides, because Form_Activate calls it too, when m_filling is not set.
        // Index -1, an emptied list, is no choice and must not overwrite the unit.
        if (!m_filling && index >= 0 && m_model.loaded())
            m_model.setValue(QStringLiteral("izmer_number"), m_unit->itemData(index));
    });
    m_producedBy = textBox(column, "produced_by", 255);
    // The object name changes but the binding does not: m_bound already holds the column
    // produced_by, and it is by that column that the value is read and written.
    m_producedBy->setObjectName(QStringLiteral("ProducedBy"));
    m_method = new QComboBox(column);
    m_method->setObjectName(QStringLiteral("DiscountMarkupCombo"));
    // Index 0 is the discount method and index 1 the markup method; DiscountMarkupCombo_Click,
    // showItem and pastePriceRule rely on these positions.
    for (const char* text : {"Discount from First Price", "MarkUp on Purchase Price"})
        m_method->addItem(TranslateWord(m_ctx, QLatin1String(text), kForm, QStringLiteral("DiscountMarkupCombo")));
    connect(m_method, &QComboBox::currentIndexChanged, this, [this] { DiscountMarkupCombo_Click(); });
    m_lastCost = new QLabel(column);
    m_lastCost->setObjectName(QStringLiteral("last_cena_opt"));
    m_lastCostDol = new QLabel(column);
    m_lastCostDol->setObjectName(QStringLiteral("last_cena_opt_dol"));
    // The main currency's name stands beside the price in it, the second currency's after its own.
    auto* moneyName = new QLabel(MoneyName(m_ctx), column);
    moneyName->setObjectName(QStringLiteral("money_name"));
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_lastCost);
    costRow->addWidget(moneyName);
    costRow->addWidget(m_lastCostDol);
    costRow->addWidget(new QLabel(word("USD"), column));
    costRow->addStretch(1);
    grid->addWidget(new QLabel(word("Category"), column), 0, 0);
    grid->addLayout(katRow, 0, 1, 1, 3);
    grid->addWidget(new QLabel(word("U.O.M."), column), 1, 0);
    grid->addWidget(m_unit, 1, 1);
    grid->addWidget(new QLabel(word("Produced by:"), column), 1, 2);
    grid->addWidget(m_producedBy, 1, 3);
    grid->addWidget(new QLabel(word("Price Method"), column), 2, 0);
    grid->addWidget(m_method, 2, 1);
    grid->addWidget(new QLabel(word("Last Self-Cost"), column), 2, 2);
    grid->addLayout(costRow, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    // The price levels, in the rows of the scratch table, with their navigator bar below them.
    auto* upper = new QWidget(column);
    upper->setObjectName(QStringLiteral("PriceTableBlock"));
    m_prices = new DataGrid(upper);
    m_prices->setObjectName(kPriceTable);
    m_prices->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    // The rows stand for fixed levels: priceCellChanged takes row + 1 as the level number. A row
    // added or removed would move the rows below it to the wrong level.
    m_prices->setAllowAddNew(false);
    m_prices->setAllowDelete(false);
    // From here on the columns are added in the order of PriceCol, since captions, visibility and
    // the field of an edited cell are found by column index. The name is locked because it is a
    // caption and not a value of the level.
    m_prices->addColumn(QStringLiteral("cena_rozn_name"), QString())->setLocked(true);
    for (const char* field : {"cena_rozn", "cena_dol", "fixed_markup", "fixed_markup_dol"})
        m_prices->addColumn(QLatin1String(field), QString())->setNumberFormat(QStringLiteral("Standard"));
    GridColumn* percent = m_prices->addColumn(QStringLiteral("discount_percent"), QString());
    percent->setNumberFormat(QStringLiteral("0.00%"));
    percent->setFetchStyle(true);
    m_prices->addColumn(QStringLiteral("discount_calc_on"), QString())->setCheckBox(true);
    // The rounding shows its name and is picked from the list of the six.
    GridColumn* round = m_prices->addColumn(QStringLiteral("round_to"), QString());
    QList<QPair<int, QString>> roundings;
    for (int i = 0; i < int(std::size(kRoundTexts)); ++i) {
        // The same translated texts go into the value items, which let the cell show a name for
        // its code, and into the rows of the drop-down, so the cell and the list read alike.
        roundings.append({i, TranslateWord(m_ctx, QLatin1String(kRoundTexts[i]), kForm, kPriceTable)});
        round->addValueItem(i, roundings.last().second);
    }
    m_roundDrop = codeDropDown(this, TranslateWord(m_ctx, QStringLiteral("Round To"), kForm, kPriceTable));
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // The drop-down is given a bare pointer, so the rows are kept in a member for as long as
        // the card lives.
        m_roundings = codeListRows(m_ctx.local(LocalDatabase::Lp), roundings);
        m_roundDrop->setDataSource(m_roundings.get());
    });
    round->setTranslateValueItems(true);
    round->setDropDown(m_roundDrop);
    m_prices->horizontalHeader()->setStretchLastSection(true);
    // Headed as the discount method heads them until an item says otherwise.
    setPriceCaptions();
    m_prices->setCellStyleCallback([this](int row, int column, CellStyle& style) { priceCellStyle(row, column, style); });
    connect(m_prices, &DataGrid::afterColUpdate, this, &GoodsCardWindow::priceCellChanged);
    m_priceBar = new QWidget(upper);
    m_priceBar->setObjectName(QStringLiteral("CommandBarsFrame2"));
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    upperLayout->addWidget(m_prices, 1);
    upperLayout->addWidget(m_priceBar);
    // The bar never sorts the levels, adds or deletes one: the save takes them in level order.
    m_priceNavigator = new GridNavigator(m_ctx, this);
    m_priceNavigator->NavigatorCreate(m_prices, m_priceBar);

    // Below the price table: the discount limit, article and comment at the left, the barcodes
    // at the right.
    auto* lower = new QWidget(column);
    lower->setObjectName(QStringLiteral("DetailsLowerBlock"));
    lower->setFixedWidth(kPriceTableWidth);
    auto* fields = new QGridLayout;
    m_articul = textBox(lower, "articul");
    m_comment = new QPlainTextEdit(lower);
    m_comment->setObjectName(QStringLiteral("comment"));
    m_comment->setMinimumHeight(kCommentBaseHeight);
    m_bound.push_back({QStringLiteral("comment"), m_comment, Bound::Plain});
    fields->addWidget(new QLabel(word("Max Discount Percent, %"), lower), 0, 0);
    fields->addWidget(numberBox(lower, "discount_limitation", true), 0, 1);
    fields->addWidget(new QLabel(word("Articul"), lower), 1, 0);
    fields->addWidget(m_articul, 1, 1);
    fields->addWidget(new QLabel(word("Comment"), lower), 2, 0, Qt::AlignTop);
    fields->addWidget(m_comment, 2, 1);
    fields->setRowStretch(2, 1);
    // The barcodes, with their navigator bar below them.
    auto* codesBlock = new QWidget(lower);
    codesBlock->setObjectName(QStringLiteral("BarcodeBlock"));
    codesBlock->setFixedWidth(kBarcodeListWidth);
    m_codes = new DataGrid(codesBlock);
    m_codes->setObjectName(QStringLiteral("tovar_code_list"));
    m_codes->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_codes->setMinimumHeight(kBarcodeListBaseHeight);
    m_codes->setAllowAddNew(true);
    // The grid does not delete rows on its own. The Delete key is handled below by
    // deleteSelectedBarcodes, which asks first and then deletes by number in the table.
    m_codes->setAllowDelete(false);
    for (const char* key : {"tovar_code_number", "tovar_number"}) {
        GridColumn* hidden = m_codes->addColumn(QLatin1String(key), QLatin1String(key));
        hidden->setVisible(false);
        hidden->setCanFocus(false);
    }
    m_codes->addColumn(QStringLiteral("tovar_bar_code"), TranslateWord(m_ctx, QStringLiteral("Barcode"), kForm, QStringLiteral("tovar_code_list")))->setWidth(180);
    m_codes->addColumn(QStringLiteral("closed"), TranslateWord(m_ctx, QStringLiteral("Closed"), kForm, QStringLiteral("tovar_code_list")))->setCheckBox(true);
    m_codes->horizontalHeader()->setStretchLastSection(true);
    // Runs before the new value is written to the row, so a refused barcode never reaches it.
    // Setting cancel turns the change down, hence the negation.
    connect(m_codes, &DataGrid::beforeColUpdate, this, [this](int column, const QVariant&, bool& cancel) { cancel = !barcodeAccepted(column); });
    connect(m_codes, &DataGrid::afterColUpdate, this, [this](int) { barcodeTyped(); });
    connect(m_codes, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelectedBarcodes();
    });
    m_codeBar = new QWidget(codesBlock);
    m_codeBar->setObjectName(QStringLiteral("CommandBarsFrame1"));
    auto* codesLayout = new QVBoxLayout(codesBlock);
    codesLayout->setContentsMargins(0, 0, 0, 0);
    codesLayout->setSpacing(0);
    codesLayout->addWidget(m_codes, 1);
    codesLayout->addWidget(m_codeBar);
    m_codeNavigator = new GridNavigator(m_ctx, this);
    m_codeNavigator->NavigatorCreate(m_codes, m_codeBar);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(fields, 1);
    lowerLayout->addWidget(codesBlock);
    // The base is the larger of two needs: the barcode list at 68 pixels plus its navigator bar,
    // or what the whole block asks for with the fields at the left. With a bar of 26 the first is
    // 94; if the block asks for 110, it gets 110. It has to be measured here, after the bar is
    // built and the layout is filled.
    const int lowerBase = std::max(kBarcodeListBaseHeight + m_codeBar->sizeHint().height(), lower->minimumSizeHint().height());
    // Extra height goes half to the price table, half to the block below it.
    // The price table's 3000 twips hold its navigator bar too.
    layout->addWidget(new ExtraHeightSplit(upper, kPriceTableBaseHeight, lower, lowerBase, layout->spacing(), column), 1);
    return page;
}

// Builds the list of stock by department, which is for looking only: updating, adding and deleting
// are switched off and whole rows are highlighted instead of cells.
QWidget* GoodsCardWindow::makeRestsPage()
{
    m_rests = new DataGrid(this);
    m_rests->setObjectName(kRestsGrid);
    m_rests->setAllowUpdate(false);
    m_rests->setAllowAddNew(false);
    m_rests->setAllowDelete(false);
    m_rests->setMarqueeStyle(MarqueeStyle::HighlightRow);
    // The first name of each pair is a field of the query in readRests, so a column added here
    // needs the field there too. The second is the caption before translation.
    constexpr const char* kColumns[][2] = {{"name_point", "Department"}, {"reestr_number", "Batch"},  {"kol", "Quantity"},
                                           {"kol_min", "Minimum Quantity"}, {"cena_rozn", "Price"}, {"cena_dol", "Price, USD"}};
    for (const auto& c : kColumns) {
        GridColumn* column = m_rests->addColumn(QLatin1String(c[0]), TranslateWord(m_ctx, QLatin1String(c[1]), kForm, kRestsGrid));
        // Picks out the two price fields, cena_rozn and cena_dol, by the start of their names; the
        // quantities keep their plain form.
        if (QLatin1String(c[0]).startsWith(QLatin1String("cena_")))
            column->setNumberFormat(QStringLiteral("Standard"));
    }
    m_rests->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt gives the point in coordinates of the viewport, not of the grid with
    // its headings, so it is the viewport that maps it to the screen.
    connect(m_rests, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showRestsMenu(m_rests->viewport()->mapToGlobal(at)); });
    return m_rests;
}

// The rests grid's menu: its columns, each shown or hidden by the column commands, which act on
// the grid named as the active one.
void GoodsCardWindow::showRestsMenu(const QPoint& at)
{
    guarded(m_ctx, QStringLiteral("RestsByPointList_MouseUp"), [&] {
        ribbon::CommandBars* bars = m_shell.commandBars();
        if (!bars)
            return;
        setActiveGrid(m_ctx, *this, kRestsGrid);
        // The menu has no commands of its own. What it shows comes from the grid handed over in
        // args, which supplies the columns.
        static constexpr MenuCompiler::Builder kNothingElse{"RestsPointContext", {}};
        MenuCompiler::BuildArgs args;
        args.grid = m_rests;
        popupBuiltMenu(m_ctx, *bars, m_shell.builders(), QStringLiteral("RestsPointContext"),
                       kNothingElse, args, true, at);
    });
}

QWidget* GoodsCardWindow::makeTarePage()
{
    // Nothing on this page follows the window's size: its controls stand at the top left at the
    // size they take.
    auto* outer = new QWidget(this);
    auto* page = new QWidget(outer);
    page->setObjectName(QStringLiteral("TareColumn"));
    page->setFixedWidth(kPriceTableWidth);
    page->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* outerLayout = new QGridLayout(outer);
    outerLayout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    outerLayout->addWidget(page, 0, 0);
    // The stretch goes to an empty column and an empty row, so that they take the spare room and
    // the page itself stays at the top left.
    outerLayout->setColumnStretch(1, 1);
    outerLayout->setRowStretch(1, 1);
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), kForm); };
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->addRow(word("In pack"), numberBox(page, "kol_in_pak"));
    form->addRow(word("Default Quantity"), numberBox(page, "kol_default"));
    form->addRow(QString(), flagBox(page, "all_kol", "Insert Full Quantity"));
    form->addRow(word("Weight"), numberBox(page, "ves"));
    form->addRow(word("Volume"), numberBox(page, "objem"));
    m_taxGroup = new QComboBox(page);
    m_taxGroup->setObjectName(QStringLiteral("cmbTaxGroup"));
    connect(m_taxGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is stored as it is and so counts from 0, while the text in the list counts
        // from 1: choosing the entry that begins with 4 stores 3.
        if (!m_filling && index >= 0 && m_model.loaded())
            m_model.setValue(QStringLiteral("fiscal_group_number"), index);
    });
    m_useCert = flagBox(page, "use_cert", "Certificate in Use");
    connect(m_useCert, &QCheckBox::toggled, this, [this] { use_cert_Click(); });
    m_certificate = textBox(page, "certificate");
    // Longer than 20 characters: the text trimmed, then cut to 20.
    connect(m_certificate, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited is fired by the user and not by setText, so the correction does not call
        // itself. A text of 25 characters with 3 leading blanks becomes 22 after trimming and then
        // its first 20. The cursor is put at the end of what is left.
        if (text.size() > 20) {
            m_certificate->setText(text.trimmed().left(20));
            m_certificate->setCursorPosition(int(m_certificate->text().size()));
        }
    });
    m_certDate = new QDateEdit(page);
    m_certDate->setObjectName(QStringLiteral("cert_end_date"));
    m_certDate->setCalendarPopup(true);
    // The lowest date stands for "no date". At its minimum a QDateEdit shows the special text,
    // here a blank, and putEdits turns this date back into a null value. A certificate cannot
    // therefore carry this very date.
    m_certDate->setMinimumDate(QDate(1899, 12, 30));
    m_certDate->setSpecialValueText(QStringLiteral(" "));
    auto* certRow = new QHBoxLayout;
    certRow->addWidget(m_useCert);
    certRow->addWidget(m_certificate, 1);
    certRow->addWidget(m_certDate);
    m_franchise = new QLineEdit(page);
    m_franchise->setObjectName(QStringLiteral("franch_top_id"));
    m_franchise->setReadOnly(true);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(textBox(page, "UKTZED_code", 255), 2);
    idRow->addWidget(new QLabel(word("Franchise Goods Id"), page));
    idRow->addWidget(m_franchise, 1);
    auto* flagsRow = new QHBoxLayout;
    flagsRow->addWidget(flagBox(page, "serial_number_check", "Serial Number Check"));
    flagsRow->addWidget(new QLabel(word("Warranty Period, In Months"), page));
    flagsRow->addWidget(numberBox(page, "warranty"));
    form->addRow(word("VAT Tax Group"), m_taxGroup);
    form->addRow(word("Certificate No."), certRow);
    form->addRow(word("Custom-house Code"), idRow);
    form->addRow(QString(), flagsRow);
    form->addRow(QString(), flagBox(page, "IsExciseMarkBarcodeRequiredForSaleOnShopdesk", "Excise stamp must be scanned at sale"));
    layout->addLayout(form, 1);

    auto* tare = new QGroupBox(word("Linked Tare"), page);
    tare->setObjectName(QStringLiteral("LinkedTareFrame"));
    auto* tareForm = new QFormLayout(tare);
    m_tare1 = new QLineEdit(tare);
    // The box shows a name and not the number behind it, so it is read-only and not in m_bound.
    // setTare1Number is what changes the link.
    m_tare1->setObjectName(QStringLiteral("LinkTare1"));
    m_tare1->setReadOnly(true);
    auto* select = new QPushButton(QStringLiteral("..."), tare);
    select->setObjectName(QStringLiteral("Tare1SelectBtn"));
    select->setFixedWidth(28);
    auto* clear = new QPushButton(QStringLiteral("X"), tare);
    clear->setObjectName(QStringLiteral("ListTara1ClearBtn"));
    clear->setFixedWidth(28);
    connect(select, &QPushButton::clicked, this, [this] { Tare1SelectBtn_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { ListTara1ClearBtn_Click(); });
    auto* tareRow = new QHBoxLayout;
    tareRow->addWidget(m_tare1, 1);
    tareRow->addWidget(select);
    tareRow->addWidget(clear);
    tareForm->addRow(word("Linked Tare"), tareRow);
    tareForm->addRow(word("Quantity Items"), numberBox(tare, "kol_osn1"));
    tareForm->addRow(word("Quantity Linked Tare"), numberBox(tare, "kol_linked1"));
    m_tareRound = new QComboBox(tare);
    m_tareRound->setObjectName(QStringLiteral("Tare1Round"));
    // The index serves as a flag: 0, "Min", stores tara1_round as false and 1, "Max", as true.
    for (const char* text : {"Min", "Max"})
        m_tareRound->addItem(TranslateWord(m_ctx, QLatin1String(text), kForm, QStringLiteral("Tare1Round")));
    tareForm->addRow(word("Round Tare Quantity"), m_tareRound);
    auto* right = new QVBoxLayout;
    right->addWidget(tare);
    right->addWidget(flagBox(page, "tare1_check", "Tare Quantity Check"));
    right->addStretch(1);
    layout->addLayout(right, 1);
    return outer;
}

QWidget* GoodsCardWindow::makePicturePage()
{
    auto* page = new QWidget(this);
    const auto word = [&](const char* text) { return TranslateWord(m_ctx, QLatin1String(text), kForm); };
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(word(caption), page);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton* open = button("btnOpen", "Open");
    QPushButton* clear = button("btnClear", "Clear");
    QPushButton* video = button("btnShowVideo", "Show Video");
    connect(open, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { btnClear_Click(); });
    connect(video, &QPushButton::clicked, this, [this] { btnShowVideo_Click(); });
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(open);
    pictureButtons->addWidget(clear);
    pictureButtons->addStretch(1);
    // The picture takes all the height the page has to spare; its width follows its
    // proportions, and the page cuts off what does not fit.
    m_imageHolder = new QWidget(page);
    m_imageHolder->setObjectName(QStringLiteral("PictureHolder"));
    // The width of the holder is left to the page. Following the picture, a wide one would push
    // the whole window wider; this way it is cut off.
    m_imageHolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_imageHolder->setMinimumHeight(kLeastHeight);
    // The picture label below is in no layout, so nothing moves it when the holder changes size.
    // eventFilter watches for that and fits the label again.
    m_imageHolder->installEventFilter(this);
    m_image = new QLabel(m_imageHolder);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFrameShape(QFrame::StyledPanel);
    m_image->setAlignment(Qt::AlignCenter);
    auto* description = new QPlainTextEdit(page);
    description->setObjectName(QStringLiteral("tov_description"));
    description->setFixedHeight(kDescriptionHeight);
    description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bound.push_back({QStringLiteral("tov_description"), description, Bound::Plain});
    m_video = textBox(page, "video_hyperlink");
    // Renamed after the binding, as with ProducedBy: the value still goes to and from
    // video_hyperlink.
    m_video->setObjectName(QStringLiteral("txtVideoHyperlink"));
    auto* videoRow = new QHBoxLayout;
    videoRow->addWidget(new QLabel(word("YouTube Video"), page));
    videoRow->addWidget(m_video, 1);
    videoRow->addWidget(video);
    videoRow->addSpacing(kVideoRowEnd);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    layout->addLayout(pictureButtons);
    layout->addWidget(m_imageHolder, 1);
    layout->addWidget(description);
    layout->addLayout(videoRow);
    return page;
}

void GoodsCardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
}

QString GoodsCardWindow::tovarName() const { return m_name->text(); }

QStringList GoodsCardWindow::tabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i)
        captions << m_tabs->tabText(i);
    return captions;
}

// Marks the loaded item as created just now and not yet saved, so that leaving it unsaved drops it
// again. It has to be called after LoadData: for an item that is not the one shown the call does
// nothing.
void GoodsCardWindow::itemIsNew(int tovarNumber)
{
    if (m_model.loaded() && m_model.tovarNumber() == tovarNumber)
        m_newItem = tovarNumber;
}

// Names the form whose document is handed to the save. LoadData clears the name, so this must be
// called after it; a save that succeeds clears it too, so the document is handed over for one
// successful save at most.
void GoodsCardWindow::setCallingForm(const QString& form)
{
    m_callingForm = form;
    m_ctx.state().setCallForm(form);
}

void GoodsCardWindow::dropUnsavedNewItem()
{
    if (m_newItem <= 0)
        return;
    // The number is cleared before the deletion is tried, so a failure or a second call does not
    // try the same item again. A successful save has set it to 0 already, which keeps a stored
    // item out of here.
    const int item = std::exchange(m_newItem, 0);
    // Without a main connection there is nothing to delete from, and the card can still be closed.
    if (m_ctx.hasMainConnection())
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { dropUntouchedGoodsItem(m_ctx, item); });
}

void GoodsCardWindow::closeEvent(QCloseEvent* event)
{
    dropUnsavedNewItem();
    // There are two ways out. Normally the card is hidden, the event is ignored and the object
    // stays for the next LoadData. If unloadWithProgram was called before, or the rows could not
    // be let go, the window closes for good and the layout is stored below.
    if (!m_programEnding && hideInsteadOfClosing()) {
        event->ignore();
        return;
    }
    // The window goes with the program: its place and its grids' columns are there at the
    // next run.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        SaveFormLayout(m_ctx, this);
        Form_Deactivate();
    });
    QWidget::closeEvent(event);
}

bool GoodsCardWindow::hideInsteadOfClosing()
{
    // What was not saved goes with the item's rows; the next opening loads the item as stored.
    // When letting go of them fails, the window really closes and the next opening makes it anew.
    const bool released = guarded(m_ctx, QStringLiteral("Form_QueryUnload"), [&] {
        m_model.clear();
        m_name->clear();
        // The order counts for both grids: first the grid lets go of its rows, then the clone
        // goes, then the rows themselves. Released the other way round, the grid would hold a
        // pointer to rows that are gone.
        m_codes->setDataSource(nullptr);
        m_codeClone.reset();
        m_codeRows.reset();
        m_prices->setDataSource(nullptr);
        m_priceClone.reset();
        m_priceRows.reset();
    });
    if (!released)
        return false;
    // The remembered focus belongs to the item just left. Without this the next activation would
    // send the user back to the control where that item was abandoned.
    m_lastActive = {};
    BestEffort([&] {
        m_name->setFocus();
        m_tabs->setCurrentIndex(0);
        hideWithFrame(this);
    });
    return true;
}

void GoodsCardWindow::unloadWithProgram()
{
    // Closes nothing by itself. It makes the next closeEvent skip the hiding and store the layout,
    // so it has to come before the window is closed.
    m_programEnding = true;
}

void GoodsCardWindow::rememberFocus(QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    // The focus passes into a navigator bar when a grid's cell editor closes as the card is
    // left: the card comes back to the grid, editing again where it was.
    for (const QWidget* bar : {m_priceBar, m_codeBar})
        if (bar && bar->isAncestorOf(now))
            return;
    // Changes to widgets outside the card and to nothing at all were turned away above, so this
    // keeps the last control that held the focus in the card, even while another window is in
    // front.
    m_focus = now;
    // A cell editor lives only while its cell is edited, so remembering the widget is not enough.
    // The flag notes that the focus was in a child of the price table, and restoreFocus then goes
    // back to the table and opens the cell again.
    m_focusInPriceEditor = now != m_prices && m_prices->isAncestorOf(now);
}

void GoodsCardWindow::restoreFocus()
{
    // Nothing is remembered after a load or after hiding, and the focus then stays where it is.
    QWidget* last = m_lastActive.control;
    if (!last)
        return;
    BestEffort([&] {
        // The price table's cell editor is gone once the focus left it: the table edits its
        // current cell again.
        auto* grid = m_lastActive.priceEditor ? m_prices : qobject_cast<QAbstractItemView*>(last);
        if (!grid) {
            last->setFocus();
            return;
        }
        // The grid needs the focus before a cell is opened. A current cell that does not exist or
        // may not be edited gets the focus of the grid and no editor.
        grid->setFocus();
        const QModelIndex cell = grid->currentIndex();
        if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable))
            return;
        if (auto* data = qobject_cast<DataGrid*>(grid))
            data->setEditActive(true);
        else
            grid->edit(cell);
    });
}

// Brings another item into the card, whatever it showed before. The focus and the calling form of
// the earlier item are forgotten first, and a new item that was never saved is dropped unless it
// is the one being loaded again. Callers set the calling form and the new-item mark after this
// call, since it would undo them.
void GoodsCardWindow::LoadData(int tovarNumber)
{
    m_lastActive = {};
    m_callingForm.clear();
    if (m_newItem != tovarNumber)
        dropUnsavedNewItem();
    const bool loaded = guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        m_model.load(tovarNumber);
        // The category last in use follows the item, because the category commands work on the
        // tree of this card while it is active.
        m_ctx.setActiveKatNumber(NzValue(m_model.value(QStringLiteral("kat_number")), 0).toInt());
    });
    // When loading fails the widgets are left alone, so that they are not filled from an item that
    // was not read.
    if (!loaded)
        return;
    showItem();
    readRests();
    readBarcodes();
    makeRibbonTab();
    m_name->setFocus();
    m_name->selectAll();
    // Comes after the widgets are filled, together with markTypingClean below: filling changes the
    // boxes just as typing does, and marked any earlier the item would count as edited from the
    // start.
    m_modelTyped = false;
    if (TypingBesidePanel* beside = TypingBesidePanel::find(this))
        beside->clear();
    markTypingClean(this);
}

void GoodsCardWindow::fillUnits()
{
    // Read on every load, so the list always shows the loaded item's unit.
    const QSignalBlocker block(m_unit);
    m_unit->clear();
    RecordsetPtr units = lookup::open(m_ctx, QStringLiteral("select izmer_number, izmer_name from izmer order by izmer_name"));
    for (; !units->eof(); units->moveNext())
        m_unit->addItem(NzValue(units->value(1), QString()).toString(), units->value(0));
    // With no units at all there is nothing to choose from, and the unit in the model is left as
    // it is.
    if (m_unit->count() == 0)
        return;
    // An item without a unit takes the default one, one whose unit is gone the first by name.
    int unit = NzValue(m_model.value(QStringLiteral("izmer_number")), 0).toInt();
    if (unit <= 0)
        unit = IzmerNumberDefault(m_ctx);
    // findData gives -1 for a unit that is no longer in the list, and max turns it into 0, the
    // first by name. With units 7, 2 and 5 in the order of their names, an item with unit 5 gets
    // index 2 and one with unit 9 gets index 0.
    m_unit->setCurrentIndex(std::max(0, m_unit->findData(unit)));
    // The signals of the list are blocked here, so its handler does not run and the choice has to
    // be written to the model directly. For an item without a unit this puts in the default one,
    // or the first when the default is not in the list.
    m_model.setValue(QStringLiteral("izmer_number"), m_unit->currentData());
}

// Copies the columns named in m_bound from the model into their boxes. A null shows as an empty
// text, as 0 or as an unticked box, depending on the kind.
void GoodsCardWindow::showBound()
{
    const QLocale& locale = m_ctx.systemLocale();
    for (const Bound& b : m_bound) {
        const QVariant v = m_model.value(b.column);
        switch (b.kind) {
        case Bound::Text: static_cast<QLineEdit*>(b.box)->setText(NzValue(v, QString()).toString()); break;
        case Bound::Plain: static_cast<QPlainTextEdit*>(b.box)->setPlainText(NzValue(v, QString()).toString()); break;
        // Fifteen significant digits are what a double can hold reliably: the sum of 0.1 and 0.2
        // shows as 0.3 and not with a tail of stray digits.
        case Bound::Number: static_cast<QLineEdit*>(b.box)->setText(locale.toString(NzValue(v, 0.0).toDouble(), 'g', 15)); break;
        // The model keeps a fraction: 0.125 shows as 12.50%, with the decimal sign of the system.
        case Bound::Percent: static_cast<QLineEdit*>(b.box)->setText(locale.toString(NzValue(v, 0.0).toDouble() * 100, 'f', 2) + QLatin1Char('%')); break;
        case Bound::Flag: static_cast<QCheckBox*>(b.box)->setChecked(NzValue(v, false).toBool()); break;
        }
    }
}

void GoodsCardWindow::putBound()
{
    const QString separator = m_ctx.systemLocale().decimalPoint();
    for (const Bound& b : m_bound) {
        switch (b.kind) {
        case Bound::Text: m_model.setValue(b.column, static_cast<QLineEdit*>(b.box)->text()); break;
        case Bound::Plain: m_model.setValue(b.column, static_cast<QPlainTextEdit*>(b.box)->toPlainText()); break;
        case Bound::Number:
        case Bound::Percent: {
            // A box that does not hold a number keeps the stored value.
            const std::optional<double> typed = typedNumber(static_cast<QLineEdit*>(b.box)->text(), separator);
            // Typing 15.5 stores 0.155 from a percent box and 15.5 from a number box. The check
            // keeps a half-typed or emptied box from being stored as 0.
            if (typed)
                m_model.setValue(b.column, b.kind == Bound::Percent ? *typed / 100 : *typed);
            break;
        }
        case Bound::Flag: m_model.setValue(b.column, static_cast<QCheckBox*>(b.box)->isChecked()); break;
        }
    }
}

void GoodsCardWindow::showTaxGroups()
{
    const QSignalBlocker block(m_taxGroup);
    m_taxGroup->clear();
    // Group n stands at index n - 1, the value that is stored. A rate kept as 0.2 for group 1
    // gives the entry "1 (20.00%)".
    for (int n = 1; n <= 8; ++n) {
        const double rate = setting::read(m_ctx, setting::FiscalGroupTaxValue(n));
        m_taxGroup->addItem(QStringLiteral("%1 (%2%)").arg(n).arg(m_ctx.systemLocale().toString(rate * 100, 'f', 2)));
    }
    // A null shows the first group, and a number outside 0 to 7 is brought to the nearer end, so a
    // stored 9 shows group 8. The list therefore always has a selection.
    m_taxGroup->setCurrentIndex(std::clamp(NzValue(m_model.value(QStringLiteral("fiscal_group_number")), 0).toInt(), 0, 7));
}

void GoodsCardWindow::use_cert_Click()
{
    const bool on = m_useCert->isChecked();
    m_certificate->setEnabled(on);
    m_certDate->setEnabled(on);
}

void GoodsCardWindow::showStyle()
{
    const NameStyle& style = m_model.nameStyle();
    // Starts from the font of the number box, which the card never restyles, and not from the name
    // box, which may still wear the style of the item before. Without a face the rest of the
    // stored style is ignored; a size of 0 keeps the ordinary size.
    QFont font = m_number->font();
    if (!style.face.isEmpty()) {
        font.setFamily(style.face);
        if (style.size > 0)
            font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setItalic(style.italic);
    }
    m_name->setFont(font);
    QPalette palette = m_name->palette();
    // System colours are looked up in the palette of the application. The name box has its own
    // palette changed by this very method, so looking there would return colours of the item shown
    // before.
    const QPalette standard = QApplication::palette(m_name);
    palette.setColor(QPalette::Text, colorOf(style.foreColor, standard));
    palette.setColor(QPalette::Base, colorOf(style.backColor, standard));
    m_name->setPalette(palette);
}

void GoodsCardWindow::showPicture()
{
    const QImage& picture = m_model.picture();
    m_image->setToolTip(NzValue(m_model.value(QStringLiteral("tov_picture")), QString()).toString().trimmed());
    // Has to come before the scaling, because fitPicture gives the label the size that the pixmap
    // is scaled to.
    fitPicture();
    if (picture.isNull()) {
        m_image->clear();
        return;
    }
    m_image->setPixmap(QPixmap::fromImage(picture).scaled(m_image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void GoodsCardWindow::fitPicture()
{
    // The box is as high as its place; its width is that height in the picture's proportions,
    // or in the box's own when there is no picture.
    const QImage& picture = m_model.picture();
    // A picture of 800 x 600 has the proportion 1.333, so in a holder 300 high the box is 400
    // wide. Without a picture the proportion is about 2.786 and the same height gives 836. The
    // test for height 0 keeps the division valid.
    const double aspect = picture.isNull() || picture.height() == 0 ? kEmptyPictureAspect : double(picture.width()) / picture.height();
    const int height = m_imageHolder->height();
    // The label sits at the left of the holder and may be wider than it, in which case the holder
    // cuts it off. The width is at least 1, so a very narrow picture or a holder without height
    // does not lead to an empty width.
    m_image->setGeometry(0, 0, std::max(1, int(std::lround(height * aspect))), height);
}

void GoodsCardWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The drop-down lies over the pages and in no layout, so while it is open it is placed by hand
    // each time the window changes size. A closed one is placed when it is opened.
    if (m_katDrop && m_katDrop->isVisible())
        placeDropDown();
}

void GoodsCardWindow::showItem()
{
    // Keeps the handlers of the lists below from writing back what is only being shown.
    m_filling = true;
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        const auto flag = [&](const char* column) { return NzValue(m_model.value(QLatin1String(column)), false).toBool(); };
        m_number->setText(QString::number(m_model.tovarNumber()));
        m_name->setText(NzValue(m_model.value(QStringLiteral("tovar_name")), QString()).toString());
        m_tara->setChecked(flag("tara"));
        m_closed->setChecked(flag("tov_closed"));
        showBound();
        const QVariant certDate = m_model.value(QStringLiteral("cert_end_date"));
        // A null date becomes the minimum date, which the box shows as a blank; putEdits makes the
        // same turn in the other direction.
        m_certDate->setDate(certDate.isNull() ? m_certDate->minimumDate() : certDate.toDate());
        // Called directly, because a tick that does not change sends no signal: two items in a row
        // without a certificate would otherwise rely on the state left by the first.
        use_cert_Click();
        m_franchise->setText(QString::number(NzValue(m_model.value(QStringLiteral("franch_top_id")), 0).toInt()));
        // The franchise service owns the name, category and unit of the goods it sends.
        if (setting::read(m_ctx, setting::UseFranchiseService)) {
            // An item with a number above 0 here came from the service. The three controls are set
            // both ways, so an item of the firm's own shown after a locked one can be edited
            // again.
            const bool locked = NzValue(m_model.value(QStringLiteral("franch_top_id")), 0).toInt() > 0;
            m_name->setReadOnly(locked);
            m_treeDrop->setEnabled(!locked);
            m_unit->setEnabled(!locked);
        }
        m_katPath->setText(m_model.katPath());
        // An open drop-down belongs to the item shown before.
        m_katDrop->hide();
        m_tareRound->setCurrentIndex(flag("tara1_round") ? 1 : 0);
        m_tare1->setText(GetTovarName(m_ctx, tare1Number()));
        m_lastCost->setText(twoPlaces(m_ctx, m_model.lastCenaOpt()));
        m_lastCostDol->setText(twoPlaces(m_ctx, m_model.lastCenaOptDol()));
        fillUnits();
        showTaxGroups();
        showStyle();
        showPicture();
        const int type = NzValue(m_model.value(QStringLiteral("tovar_type")), 0).toInt();
        {
            const QSignalBlocker block(m_type);
            // A type outside the list shows as the first one. The signals are blocked because the
            // handler would treat this as a change of type made by the user.
            m_type->setCurrentIndex(type >= 0 && type < m_type->count() ? type : 0);
        }
        showTabs(m_type->currentIndex());
        {
            const QSignalBlocker block(m_method);
            m_method->setCurrentIndex(m_model.prices().markup() ? 1 : 0);
        }
        showPrices();
        m_recipesPage->showRecipes();
        m_jobPage->readPoints(m_model.tovarNumber());
        setWindowTitle(TranslateWord(m_ctx, QStringLiteral("Goods Card"), kForm) + QStringLiteral(" - ") + m_name->text());
    });
    // Stands after the guarded block and not inside it, so that a failure while showing does not
    // leave the handlers switched off for good.
    m_filling = false;
    m_tabs->setCurrentIndex(0);
    // showTabs rebuilt the strip with its signals blocked, and choosing a tab that is already
    // current sends none, so the page is brought into line by hand. It comes after m_filling is
    // cleared, since the handler loads no recipes while that is set.
    TabStrip1_Click();
}

void GoodsCardWindow::showTabs(int tovarType)
{
    // Removing and adding tabs would change the page at each step. With the signals blocked
    // m_pages does not follow at all, so a caller that wants the right page shown has to call
    // TabStrip1_Click afterwards, as showItem and TovarType_list_Click do.
    const QSignalBlocker block(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& caption : goodsCardTabs(tovarType)) {
        const int i = m_tabs->addTab(TranslateWord(m_ctx, caption, kForm, QStringLiteral("TabStrip1")));
        // The caption before translation is kept with the tab. The page, the help topic and the
        // search for the same tab go by it, so they work in any language.
        m_tabs->setTabData(i, caption);
    }
}

void GoodsCardWindow::TabStrip1_Click()
{
    const QString caption = m_tabs->tabData(m_tabs->currentIndex()).toString();
    m_pages->setCurrentIndex(pageOf(caption));
    m_katDrop->hide();
    // The help topic of the page; the pages without one of their own keep the last one.
    static const QHash<QString, int> kTopics{
        {QStringLiteral("More Details"), 101110}, {QStringLiteral("Rests by Departments"), 101120}, {QStringLiteral("Picture"), 101140}};
    if (const int topic = kTopics.value(caption); topic != 0)
        setProperty("HelpContextID", topic);
    // The recipes follow the type as edited: a new production item gets its first recipe here.
    // Recipes already shown stay, with the edits typed into them.
    if (!m_filling && m_model.loaded() && caption == QLatin1String("Production Details") && !m_model.recipes().loaded()) {
        guarded(m_ctx, QStringLiteral("RecipeDataRequery"), [&] { m_model.loadRecipes(); });
        m_recipesPage->showRecipes();
    }
}

void GoodsCardWindow::TovarType_list_Click()
{
    if (m_filling || !m_model.loaded())
        return;
    // Stays false both when the model refuses the new type and when setting it fails. In either
    // case the list is put back to the type that the model holds.
    bool taken = false;
    guarded(m_ctx, QStringLiteral("TovarType_list_Click"), [&] { taken = m_model.setTovarType(m_type->currentIndex()); });
    if (!taken) {
        const QSignalBlocker block(m_type);
        m_type->setCurrentIndex(std::clamp(NzValue(m_model.value(QStringLiteral("tovar_type")), 0).toInt(), 0, 2));
    }
    // Taken before the strip is rebuilt. If the new type has a tab with the same caption the user
    // stays on it, otherwise the search gives -1 and the first tab is chosen.
    const QString shown = m_tabs->tabData(m_tabs->currentIndex()).toString();
    showTabs(m_type->currentIndex());
    const int again = goodsCardTabs(m_type->currentIndex()).indexOf(shown);
    m_tabs->setCurrentIndex(again < 0 ? 0 : again);
    TabStrip1_Click();
}

void GoodsCardWindow::setPriceCaptions()
{
    const bool markup = m_model.prices().markup();
    // In the order of PriceCol, with the words that are translated and not yet the captions
    // themselves. The two percentage columns serve both price methods and change their heading
    // with it.
    const char* const words[] = {"Price Caption", "cena_rozn", "cena_dol", "Fixed Markup", "Fixed Markup, USD",
                                 markup ? "MarkUp, %" : "Discount, %", markup ? "MarkUp Calculation On" : "Discount Calculation On", "Round To"};
    for (int c = 0; c < ColCount; ++c)
        m_prices->column(c)->setCaption(TranslateWord(m_ctx, QLatin1String(words[c]), kForm, kPriceTable));
    // The fixed amounts are shown in the markup method and hidden in the discount method. The
    // columns stay in the grid either way, so the indexes of PriceCol hold.
    m_prices->column(ColFixed)->setVisible(markup);
    m_prices->column(ColFixedDol)->setVisible(markup);
}

void GoodsCardWindow::showPrices()
{
    // showItem calls this in the middle of its own filling. Putting back the former value, and not
    // simply false, keeps the handlers quiet for the rest of that work.
    const bool wasFilling = m_filling;
    m_filling = true;
    setPriceCaptions();
    // Where the clerk is stays where it was: the levels are written anew after every change.
    const int row = m_prices->dataSource() ? m_prices->row() : 0;
    // At the first showing the grid has no rows yet, so the cursor starts in the price column, the
    // first that can be edited.
    const int col = m_prices->dataSource() ? m_prices->col() : ColPrice;
    const bool editing = m_prices->dataSource() && m_prices->editActive();
    QStringList names;
    for (int level = 1; level <= PriceTable::kLevels; ++level)
        names << levelCaption(level);
    guarded(m_ctx, QStringLiteral("TovarPriceLoad"), [&] {
        RecordsetPtr rows = writePriceScratch(m_ctx, m_model.prices(), names);
        // The grid takes the new rows before the next line releases the old ones, so it never
        // points at rows that are gone.
        m_prices->setDataSource(rows.get());
        m_priceRows = std::move(rows);
        m_priceClone = m_priceRows->clone();
        m_priceNavigator->NavigatorRequery(m_priceClone.get());
    });
    if (m_priceRows && m_priceRows->recordCount() > 0) {
        // The former row is brought into the range of the new rows, and an open editor is opened
        // again, so that somebody typing down the column can go on after the recalculation.
        m_prices->setRow(std::clamp(row, 0, m_priceRows->recordCount() - 1));
        m_prices->setCol(col);
        if (editing)
            m_prices->setEditActive(true);
    }
    fitWrappedHeadings(*m_prices);
    m_filling = wasFilling;
}

// A level without its rule shows no percentage, and level 1, the base of the discounts, shows
// none in the discount method: the value stays and can still be typed over.
void GoodsCardWindow::priceCellStyle(int row, int column, CellStyle& style) const
{
    if (column != ColPercent || !m_model.loaded() || row < 0 || row >= PriceTable::kLevels)
        return;
    const PriceTable& prices = m_model.prices();
    const bool base = row == 0 && !prices.markup();
    // The text is painted in the colour of its background, which hides the number but leaves the
    // cell to be typed in. In the discount method row 0 is hidden even if its rule is switched on;
    // row 2, level 3, is hidden only while its rule is off.
    if (base || !prices.level(row + 1).discountCalcOn)
        style.foreColor = style.backColor.isValid() ? style.backColor : m_prices->palette().color(QPalette::Base);
}

QString GoodsCardWindow::levelCaption(int level) const
{
    // The level's name as the firm gave it, or, for a level without one, its column's caption:
    // never the column's own name.
    const QString column = level == 1 ? QStringLiteral("cena_rozn_sprav") : QStringLiteral("cena_rozn%1").arg(level);
    // Level 1 is looked up as cena_rozn_sprav and level 3, for example, as cena_rozn3.
    return TranslateWord(m_ctx, column, kForm, kPriceTable);
}

void GoodsCardWindow::priceCellChanged(int column)
{
    // Changes are ignored while the table is being filled and in the name column, which holds no
    // value of the level. This check also keeps column within kColumnField, which is indexed by it
    // below.
    if (m_filling || !m_model.loaded() || !m_priceRows || column <= ColName || column >= ColCount)
        return;
    const int row = m_prices->row();
    if (row < 0 || row >= PriceTable::kLevels)
        return;
    // Kept in the item's levels until the card is saved.
    m_modelTyped = true;
    guarded(m_ctx, QStringLiteral("TovarPriceTable_AfterColUpdate"), [&] {
        const PriceColumn field = kColumnField[column];
        // The value is read from the row of the scratch table into the level first, and only then
        // are the rules told which field of which level was edited, since they work on the level.
        // Row 0 is level 1.
        takePriceScratchValue(m_model.prices().level(row + 1), field, m_priceRows->value(priceScratchColumn(field)));
        m_model.priceEdited(row + 1, field);
    });
    // The levels the rules changed are shown once the grid has finished with the cell.
    if (!std::exchange(m_pricesPending, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // While this is set, further changes wait for the refresh already queued. It is
                // cleared first, so a change that comes during the work below queues a refresh of
                // its own.
                m_pricesPending = false;
                // The refresh runs later from the event queue, and the card may have been hidden
                // and emptied in the meantime.
                if (!m_model.loaded())
                    return;
                // The edited row is finished before showPrices replaces the rows beneath it.
                m_prices->commitRow();
                showPrices();
            },
            Qt::QueuedConnection);
}

void GoodsCardWindow::DiscountMarkupCombo_Click()
{
    if (m_filling || !m_model.loaded())
        return;
    guarded(m_ctx, QStringLiteral("DiscountMarkupCombo_LostFocus"), [&] { m_model.setDiscountMarkup(m_method->currentIndex() == 1); });
    // The method changes more than the numbers: showPrices also sets the headings and shows or
    // hides the columns of the fixed markup.
    showPrices();
}

void GoodsCardWindow::readRests()
{
    guarded(m_ctx, QStringLiteral("DataSourceInit"), [&] {
        RecordsetPtr rests = lookup::open(m_ctx,
                                          QStringLiteral("select point.name_point, reestr.reestr_number, reestr.kol, reestr.kol_min, reestr.cena_rozn, reestr.cena_dol "
                                                         "from reestr inner join point on reestr.point_number = point.point_number "
                                                         "where reestr.tovar_number = ? order by point.name_point, reestr.reestr_number"),
                                          {m_model.tovarNumber()});
        // As with the prices, the new rows go to the grid before the assignment lets the former
        // ones go.
        m_rests->setDataSource(rests.get());
        m_restRows = std::move(rests);
    });
}

void GoodsCardWindow::readBarcodes()
{
    guarded(m_ctx, QStringLiteral("DataSourceInit"), [&] {
        RecordsetPtr rows = lookup::open(m_ctx, QStringLiteral("select * from tovar_code where tovar_number=? order by tovar_code_number"),
                                         {m_model.tovarNumber()}, LockType::Optimistic);
        // These rows are opened with an optimistic lock because the grid edits them itself, unlike
        // the rests. The grid takes the new ones first; the clone made after that gives the
        // navigator and the deletion a cursor of their own.
        m_codes->setDataSource(rows.get());
        m_codeRows = std::move(rows);
        m_codeClone = m_codeRows->clone();
        m_codeNavigator->NavigatorRequery(m_codeClone.get());
    });
}

// The barcode of the row being written, whatever cell was edited: not empty, and held by no
// other goods item (message 428 or 324).
bool GoodsCardWindow::barcodeAccepted(int column)
{
    // Without an item or without rows the change is refused, and the same holds when the check
    // below fails with an error.
    if (!m_model.loaded() || !m_codeRows)
        return false;
    return guarded(m_ctx, QStringLiteral("tovar_code_list_BeforeColUpdate"), false, [&] {
        const bool typing = m_codes->column(column)->dataField() == QLatin1String("tovar_bar_code");
        // While the barcode itself is edited its new text is still in the grid only, so it is read
        // from there. For another cell, such as "Closed", the code comes from the row, which means
        // that a row without a barcode is tested as empty even when only the tick changes.
        const QString code = (typing ? m_codes->text() : NzValue(m_codeRows->value(QStringLiteral("tovar_bar_code")), QString()).toString()).trimmed();
        // The number of the row goes along with the code, so that a barcode kept unchanged can be
        // told from one held elsewhere. A row still being added has no number and passes 0.
        const int own = m_codes->isAddNewRow(m_codes->row()) ? 0 : NzValue(m_codeRows->value(QStringLiteral("tovar_code_number")), 0).toInt();
        return BarcodeAccepted(m_ctx, code, own);
    });
}

// A row that holds a barcode belongs to the card's item.
void GoodsCardWindow::barcodeTyped()
{
    guarded(m_ctx, QStringLiteral("tovar_code_list_AfterColUpdate"), [&] {
        if (!m_codeRows || NzValue(m_codeRows->value(QStringLiteral("tovar_bar_code")), QString()).toString().trimmed().isEmpty())
            return;
        // readBarcodes selects by tovar_number, so a row stored without it would not be found
        // again under this item.
        if (m_codes->beginRowEdit())
            m_codeRows->setValue(QStringLiteral("tovar_number"), m_model.tovarNumber());
    });
}

void GoodsCardWindow::btnGenerateOwnCode_Click()
{
    if (m_model.loaded())
        guarded(m_ctx, QStringLiteral("btnGenerateOwnCode_Click"), [&] { GenerateOwnCode(m_ctx, m_model.tovarNumber()); });
    // The code is made from the item number and not through the rows of the grid, so the list is
    // read again to show it.
    readBarcodes();
}

void GoodsCardWindow::SearchByBarcode()
{
    guarded(m_ctx, QStringLiteral("SearchByBarcode"), [&] {
        const QString name = BarcodeFinderWindow::ShowDialog(m_ctx, this);
        // An empty name means that nothing was taken over, and the name in the card stays.
        if (name.isEmpty())
            return;
        m_name->setText(name);
        m_name->setSelection(0, int(name.size()));
    });
}

void GoodsCardWindow::btnGenerateWeightCode_Click()
{
    if (m_model.loaded())
        guarded(m_ctx, QStringLiteral("btnGenerateWeightCode_Click"), [&] { GenerateWeightCode(m_ctx, m_model.tovarNumber()); });
    readBarcodes();
}

// Collects the header and the boxes into the model just before a save. Prices, category, linked
// tare, picture and name style are not here because they are in the model already. SaveTovarData
// calls it after the open grid cells are finished.
void GoodsCardWindow::putEdits()
{
    m_model.setValue(QStringLiteral("tovar_name"), m_name->text());
    // A combo box without a selection gives -1, which is stored as 0; the same goes for the tax
    // group below.
    m_model.setValue(QStringLiteral("tovar_type"), std::max(0, m_type->currentIndex()));
    m_model.setValue(QStringLiteral("tara"), m_tara->isChecked());
    m_model.setValue(QStringLiteral("tov_closed"), m_closed->isChecked());
    putBound();
    m_model.setValue(QStringLiteral("izmer_number"), m_unit->currentIndex() < 0 ? QVariant(0) : m_unit->currentData());
    m_model.setValue(QStringLiteral("tara1_round"), m_tareRound->currentIndex() != 0);
    m_model.setValue(QStringLiteral("fiscal_group_number"), std::max(0, m_taxGroup->currentIndex()));
    // The minimum date is the blank box and is stored as null. Any other date is stored as the
    // start of that day, without a time.
    m_model.setValue(QStringLiteral("cert_end_date"),
                     m_certDate->date() == m_certDate->minimumDate() ? QVariant() : QVariant(m_certDate->date().startOfDay()));
}

void GoodsCardWindow::showChangedElsewhere(const QList<TypingBeside>& typing)
{
    // The number is copied into the callback, which may run later, when the model could be holding
    // something else.
    const int item = m_model.tovarNumber();
    // The prefix is needed: the method has the same name as the free function, and without it the
    // call would look among the methods of the class. The callbacks, in order, load the stored
    // item again, find a caption for a field and take over one typed value.
    orv::showChangedElsewhere(
        m_ctx, this, qobject_cast<QBoxLayout*>(layout()), m_name->text(), typing,
        [this, item] {
            guarded(m_ctx, QStringLiteral("LoadData"), [&] { m_model.load(item); });
            showItem();
            readBarcodes();
        },
        [this](const QString& field) {
            // The caption is the one beside the bound box if there is one. The name is not in
            // m_bound and is tried separately; a field without a box on the card falls through to
            // its translated column name.
            for (const Bound& b : m_bound)
                if (b.column.compare(field, Qt::CaseInsensitive) == 0)
                    if (const QString caption = controlCaption(this, b.box); !caption.isEmpty())
                        return caption;
            if (field.compare(QLatin1String("tovar_name"), Qt::CaseInsensitive) == 0)
                if (const QString caption = controlCaption(this, m_name); !caption.isEmpty())
                    return caption;
            return TranslateWord(m_ctx, field, kForm);
        },
        [this](const TypingBeside& t) {
            // What the boxes hold now stays; the typing taken goes over it.
            putEdits();
            guarded(m_ctx, QStringLiteral("SaveTovarData"), [&] { m_model.takeTyping(t.field, t.typed); });
            showItem();
        });
}

bool GoodsCardWindow::SaveTovarData()
{
    return guarded(m_ctx, QStringLiteral("SaveTovarData"), false, [&] {
        if (!m_model.loaded())
            return false;
        // What is typed into a cell of the grids reaches the item first: a price through the
        // level's rules, a barcode with its row.
        m_prices->setEditActive(false);
        // Committing may run priceCellChanged, which writes to the levels in the model, so both
        // grids have to be finished before the model is saved.
        m_prices->commitRow();
        m_codes->setEditActive(false);
        m_codes->commitRow();
        putEdits();
        // A card that was not opened from a document has no calling form, and the save gets a null
        // pointer.
        GoodsSelectorTarget* document = m_callingForm.isEmpty() ? nullptr : m_links.callingDocument(m_callingForm);
        if (!m_model.save(document)) {
            // A save that did not go through may mean that the item was changed elsewhere in the
            // meantime. The user's typing is then offered beside the stored values; for any other
            // reason the card just stays unsaved.
            if (const auto beside = m_model.takeChangedElsewhere())
                showChangedElsewhere(*beside);
            return false;
        }
        m_callingForm.clear();
        // A saved item is no longer new, so closing the card must not drop it.
        if (m_model.tovarNumber() == m_newItem)
            m_newItem = 0;
        readBarcodes();
        setWindowTitle(TranslateWord(m_ctx, QStringLiteral("Goods Card"), kForm) + QStringLiteral(" - ") + m_name->text());
        // The marks are cleared only on this path: after a failed save the typing still counts as
        // unsaved.
        m_modelTyped = false;
        markTypingClean(this);
        return true;
    });
}

// Saves and, unless notClose is set, closes the card. A failed save returns first, so the card
// stays open with what was typed.
bool GoodsCardWindow::btnApply_Click(bool notClose)
{
    if (!SaveTovarData())
        return false;
    // Closing the workspace frame closes the card with it.
    if (!notClose)
        closeWithFrame(this);
    return true;
}

void GoodsCardWindow::makeRibbonTab()
{
    // The card is hidden and used again for other items, so the tab made at the first load serves
    // the later ones too.
    if (m_ribbonTab)
        return;
    guarded(m_ctx, QStringLiteral("LoadData"), [&] {
        m_ribbonTab = makeCardRibbonTab(m_ctx, m_shell, kGoodsCardTab, "Goods Item Card", true,
                                        {{"Actions", 5401, MenuCompiler::CreateCardSaveGroup},
                                         {"Lists", 5402, kListsGroup},
                                         {"Prices", 5409, kPricesGroup},
                                         {"Barcodes", 5410, kBarcodesGroup},
                                         {"Print Preview", 5414, kPrintGroup}});
        // The tab is brought to the front only if the card is the active window; a card loaded
        // behind another window must not change the ribbon of the one in use.
        if (m_ribbonTab && isActiveWindow())
            m_shell.ribbon()->setSelectedTab(m_ribbonTab);
    });
}

void GoodsCardWindow::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        // Units added in the unit list meanwhile are offered when the user comes back.
        if (m_model.loaded()) {
            // Another window may have set a different category while this card was in the
            // background.
            m_ctx.setActiveKatNumber(NzValue(m_model.value(QStringLiteral("kat_number")), 0).toInt());
            fillUnits();
            const QSignalBlocker block(m_taxGroup);
            // The unit list was refilled just above from the model. The tax group is set from the
            // model as well, with its signals blocked so that this does not count as a choice.
            m_taxGroup->setCurrentIndex(std::clamp(NzValue(m_model.value(QStringLiteral("fiscal_group_number")), 0).toInt(), 0, 7));
        }
        // Form_Deactivate remembers the focus only if this is set, and clears it, so a card that
        // was never activated or is told twice does not overwrite what it remembered.
        m_active = true;
        restoreFocus();
        showCardRibbonTab(m_shell, m_ribbonTab, true);
    });
}

void GoodsCardWindow::Form_Deactivate()
{
    guarded(m_ctx, QStringLiteral("Form_Deactivate"), [&] {
        // The workspace tells every window of every change; only the card that was active
        // remembers where its focus was.
        if (std::exchange(m_active, false) && m_focus)
            m_lastActive = {m_focusInPriceEditor ? m_prices : m_focus.data(), m_focusInPriceEditor};
        showCardRibbonTab(m_shell, m_ribbonTab, false);
    });
}

// ---- barcodes and prints ----

void GoodsCardWindow::deleteSelectedBarcodes()
{
    if (!m_codeRows || !m_codeClone)
        return;
    // A row still being edited is finished first, so that the selection is read from rows that
    // have been written.
    m_codes->commitRow();
    QList<int> numbers;
    guarded(m_ctx, QStringLiteral("tovar_code_list_BeforeDelete"), [&] {
        // The selected rows, or the current one when none is.
        QList<Recordset::Bookmark> rows = m_codes->selBookmarks();
        // The empty row for adding holds no barcode and is left out; with nothing selected and the
        // cursor on it, nothing is deleted and no question comes.
        if (rows.isEmpty() && m_codeRows->recordCount() > 0 && !m_codes->isAddNewRow(m_codes->row()))
            rows << m_codes->bookmark().value();
        for (const Recordset::Bookmark row : rows) {
            // Moving the clone and not m_codeRows reads the selected rows without moving the
            // cursor of the grid.
            m_codeClone->setBookmark(row);
            // A row without a stored number has nothing to delete, and a number is taken once even
            // if its row turns up twice.
            if (const int n = NzValue(m_codeClone->value(QStringLiteral("tovar_code_number")), 0).toInt(); n > 0 && !numbers.contains(n))
                numbers << n;
        }
    });
    // The question comes once for the whole selection, and not at all when no stored row was
    // found.
    if (numbers.isEmpty() || ShowMessage(m_ctx, Msg::DeleteRecordQuestion, {}, vbOKCancel) == vbCancel)
        return;
    guarded(m_ctx, QStringLiteral("tovar_code_list_BeforeDelete"), [&] { DeleteGoodsBarcodes(m_ctx, m_model.tovarNumber(), numbers); });
    m_codes->clearSelBookmarks();
    // The deletion works on the table by number, past the rows the grid holds, so they are read
    // again.
    readBarcodes();
}

void GoodsCardWindow::print(int report)
{
    // Only a stored item is printed.
    if (!SaveTovarData())
        return;
    guarded(m_ctx, report == 40 ? QStringLiteral("btnBarCodePrint_Click") : QStringLiteral("btnPriceShieldPrint_Click"), [&] {
        ReportRequest request;
        request.number = report;
        // A QDateTime made from a valid date and an empty time stands at midnight, so start and
        // end are both the beginning of today.
        request.start = request.end = QDateTime(QDate::currentDate(), QTime());
        request.filter = QStringLiteral("tovar_number=%1").arg(m_model.tovarNumber());
        m_links.printReport(request);
    });
}

void GoodsCardWindow::btnBarCodePrint_Click() { print(40); }

void GoodsCardWindow::btnPriceShieldPrint_Click() { print(34); }

void GoodsCardWindow::btnPriceRuleCopy_Click()
{
    if (m_model.loaded())
        guarded(m_ctx, QStringLiteral("btnPriceRuleCopy_Click"), [&] { QGuiApplication::clipboard()->setText(m_model.priceRuleText()); });
}

void GoodsCardWindow::pastePriceRule(bool rulesOnly)
{
    const QString text = QGuiApplication::clipboard()->text();
    // An empty clipboard, or one that holds no text such as a copied picture, leaves the prices
    // alone.
    if (!m_model.loaded() || text.isEmpty())
        return;
    guarded(m_ctx, rulesOnly ? QStringLiteral("btnPriceRulePasteWithoutPrice_Click") : QStringLiteral("btnPriceRulePaste_Click"),
            [&] { m_model.pastePriceRule(text, rulesOnly); });
    {
        const QSignalBlocker block(m_method);
        // The pasted rule may bring the other price method with it, so the list is set from the
        // model. With its signals blocked this does not set the method a second time.
        m_method->setCurrentIndex(m_model.prices().markup() ? 1 : 0);
    }
    showPrices();
}

// ---- category ----

void GoodsCardWindow::tree_drop_Click()
{
    if (!m_model.loaded())
        return;
    // The button works as a switch: a second click closes the drop-down without a choice.
    if (m_katDrop->isVisible()) {
        m_katDrop->hide();
        return;
    }
    // The franchise service keeps the category of the goods it sends.
    if (setting::read(m_ctx, setting::UseFranchiseService) &&
        NzValue(m_model.value(QStringLiteral("franch_top_id")), 0).toInt() > 0)
        return;
    // Placed before it opens, because the window may have changed size while it was closed, and
    // resizeEvent moves only a visible one.
    placeDropDown();
    m_katDrop->open(NzValue(m_model.value(QStringLiteral("kat_number")), 0).toInt());
}

void GoodsCardWindow::placeDropDown()
{
    // Under the path box, as wide as from its left edge to the button's right; it grows and
    // shrinks with the window's height, within the window.
    const QPoint at = m_katPath->mapTo(this, QPoint(0, m_katPath->height() + 2));
    const int right = m_treeDrop->mapTo(this, QPoint(m_treeDrop->width(), 0)).x();
    const int grown = kDropDownBaseHeight + height() - kBaseHeight;
    // At a window height of 600 the wanted height is 270 + 600 - 473 = 397. If the list starts at
    // 300, there are 600 - 300 - 4 = 296 pixels left and it gets those. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp requires.
    m_katDrop->setGeometry(at.x(), at.y(), right - at.x(), std::clamp(grown, kLeastHeight, std::max(kLeastHeight, height() - at.y() - 4)));
}

QString GoodsCardWindow::katPathText() const { return m_katPath->text(); }

// ---- name style ----

void GoodsCardWindow::ChangeTovarFont_Click()
{
    if (!m_model.loaded())
        return;
    const std::optional<QFont> font = m_dialogs->askFont(m_name->font(), TranslateWord(m_ctx, QStringLiteral("Fonts"), kForm, QStringLiteral("tovar_name")));
    if (!font)
        return;
    NameStyle style = m_model.nameStyle();
    style.face = font->family();
    style.bold = font->bold();
    style.italic = font->italic();
    // Qt gives a point size of -1 for a font that was set in pixels; the size from before is then
    // kept.
    style.size = font->pointSizeF() > 0 ? font->pointSizeF() : style.size;
    m_model.setNameStyle(style);
    showStyle();
}

// Serves both colours: the member pointer says which field of the style is shown in the dialog and
// replaced, and the rest of the style goes back unchanged.
void GoodsCardWindow::chooseColor(qint32 NameStyle::*color)
{
    if (!m_model.loaded())
        return;
    NameStyle style = m_model.nameStyle();
    const std::optional<QColor> c = m_dialogs->askColor(colorOf(style.*color, QApplication::palette(m_name)),
                                                      TranslateWord(m_ctx, QStringLiteral("Colors"), kForm, QStringLiteral("tovar_name")));
    if (!c)
        return;
    // A picked colour is always stored as RGB. Where a system colour stood before, the name box no
    // longer follows the palette.
    style.*color = storedColor(*c);
    m_model.setNameStyle(style);
    showStyle();
}

void GoodsCardWindow::ChangeForeColor_Click() { chooseColor(&NameStyle::foreColor); }

void GoodsCardWindow::ChangeBackColor_Click() { chooseColor(&NameStyle::backColor); }

void GoodsCardWindow::ResetToDefault_Click()
{
    if (!m_model.loaded())
        return;
    guarded(m_ctx, QStringLiteral("ResetToDefault_Click"), [&] { m_model.setNameStyle(m_model.defaultNameStyle()); });
    showStyle();
}

// ---- picture and video ----

void GoodsCardWindow::btnOpen_Click()
{
    if (!m_model.loaded())
        return;
    const QString path = m_dialogs->askFile(TranslateWord(m_ctx, QStringLiteral("Load Item Picture"), kForm, QStringLiteral("GridHeadFont")),
                                           pictureFileFilter());
    if (path.isEmpty())
        return;
    guarded(m_ctx, QStringLiteral("btnOpen_Click"), [&] {
        QImageReader reader(path);
        // Photographs may carry their orientation as a note in the file; with this the picture is
        // turned as the note says before it is stored.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        // The error is thrown inside the guarded block, before setPicture, so a file that cannot
        // be read leaves the former picture in place, and showPicture below shows that one again.
        if (picture.isNull())
            throw Error(ErrorNumber::TypeMismatch, QStringLiteral("The file %1 is not a picture: %2").arg(path, reader.errorString()));
        m_model.setPicture(picture, path);
    });
    showPicture();
}

void GoodsCardWindow::btnClear_Click()
{
    // With no picture there is nothing to ask about.
    if (!m_model.loaded() || m_model.picture().isNull())
        return;
    if (ShowMessage(m_ctx, Msg::ClearPictureQuestion, {}, vbOKCancel) == vbCancel)
        return;
    guarded(m_ctx, QStringLiteral("btnClear_Click"), [&] { m_model.clearPicture(); });
    showPicture();
}

void GoodsCardWindow::btnShowVideo_Click()
{
    // Only a web link goes to the desktop: a stored text never starts a program or opens a file.
    // An empty box has nothing to open and nothing to say.
    const QString text = m_video->text().trimmed();
    if (text.isEmpty())
        return;
    // Strict parsing rejects a malformed text instead of repairing it. A text without a scheme, a
    // file address and a web address without a host are each refused by one of the conditions
    // below.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        ShowMessage(m_ctx, Msg::VideoLinkRefused);
        return;
    }
    m_dialogs->openUrl(url);
}

// ---- linked tare and the selector ----

int GoodsCardWindow::tare1Number() const { return NzValue(m_model.value(QStringLiteral("tara1_number")), 0).toInt(); }

void GoodsCardWindow::setTare1Number(int tovarNumber)
{
    // The model and the box have to change together: the box is read-only and not collected by
    // putEdits, so setting only the text would lose the link at the save.
    m_model.setValue(QStringLiteral("tara1_number"), tovarNumber);
    m_tare1->setText(GetTovarName(m_ctx, tovarNumber));
}

void GoodsCardWindow::openSelector(GoodsSelectorTarget* target)
{
    m_selectorTarget = target;
    // The destructor of this local object clears the target however the method ends, even by an
    // exception. The target may be a local of the caller, as in Tare1SelectBtn_Click, so the
    // pointer must not outlive the call. The active item is set back to the one on the card at the
    // same time.
    struct Done {
        GoodsCardWindow& card;
        ~Done()
        {
            card.m_selectorTarget = nullptr;
            card.m_ctx.state().setActiveTovarNumber(card.m_model.tovarNumber());
        }
    } done{*this};
    m_links.showSelector();
}

void GoodsCardWindow::Tare1SelectBtn_Click()
{
    if (!m_model.loaded())
        return;
    guarded(m_ctx, QStringLiteral("Tare1SelectBtn_Click"), [&] {
        // The selector is opened with the item now linked as the active one; openSelector puts the
        // item of the card back afterwards.
        m_ctx.state().setActiveTovarNumber(tare1Number());
        TareTarget target(*this);
        openSelector(&target);
        // A link that leads back to this item is dropped, whatever it was.
        if (CheckTareRecursive(m_ctx, m_model.tovarNumber(), tare1Number())) {
            ShowMessage(m_ctx, Msg::TareLinkCycle, {GetTovarName(m_ctx, tare1Number())});
            // If item 5 is given the tare 8 and 8 already links back to 5, the link of 5 ends at
            // 0, which is no link. The former tare is not restored.
            setTare1Number(0);
        }
    });
}

void GoodsCardWindow::ListTara1ClearBtn_Click()
{
    if (!m_model.loaded())
        return;
    setTare1Number(0);
    const QLocale& locale = m_ctx.systemLocale();
    for (const char* column : {"kol_osn1", "kol_linked1"}) {
        // The number goes into the model and into the box. If only the model were cleared, the old
        // text in the box would be written back by putBound at the next save.
        m_model.setValue(QLatin1String(column), 0.0);
        if (auto* box = findChild<QLineEdit*>(QLatin1String(column)))
            box->setText(locale.toString(0.0));
    }
}

bool GoodsCardWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imageHolder && event->type() == QEvent::Resize) {
        // With an item loaded the pixmap has to be scaled again to the new size, which showPicture
        // does along with the fitting. Without one only the empty frame is fitted. The event is
        // passed on either way, so the holder still handles its own resizing.
        if (m_model.loaded())
            showPicture();
        else
            fitPicture();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv
