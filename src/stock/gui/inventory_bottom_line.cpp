/*
 * Shows a window of locked boxes with totals over the batches in the stock register. The
 * constructor lays out the boxes, and figure() later finds each one again by its object name, so
 * those names tie the layout, the filling and boxText() together. figure() runs at once when the
 * register is not reading, otherwise once on its rowsRead signal. The window layout is saved once,
 * on close or on destruction, and m_unloaded keeps those two paths from both doing it.
 */
#include "stock/gui/inventory_bottom_line.h"

#include "common/settings/currency.h"
#include "lang/gui/form_translation.h"
#include "orvfield/orvtextbox.h"
#include "session/guarded.h"
#include "stock/gui/stock_register_window.h"
#include "ui/gui/placed_controls.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orv {

const QString InventoryBottomLine::kName = QStringLiteral("InventoryBottomLine");

namespace {

constexpr int kLabelColumn = 0;
constexpr int kLocalColumn = 1;
constexpr int kSecondColumn = 2;

QLabel* label(QWidget* parent, const char* name, const char* caption)
{
    auto* l = new QLabel(QLatin1String(caption), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The designed pattern of the money boxes; the form translation puts the program's own in its
// place, and the workstation's percent pattern in that of the percentage.
const QString kMoney = QStringLiteral("0.00");

} // namespace

// Closing only hides this window, since WA_DeleteOnClose is off; it lives until its parent or
// holder deletes it. ctx is kept by reference and used again in the destructor, so it must outlive
// the window, while the register is held through a QPointer and may go first.
InventoryBottomLine::InventoryBottomLine(Context& ctx, StockRegisterWindow& stock, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_stock(&stock)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Inventory Bottom Line"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, "Label3", "Total Quantity"), 0, kLabelColumn);
    box(QStringLiteral("kol"), QStringLiteral("0.000"), 0, kLocalColumn);
    grid->addWidget(label(this, "Label4", "Position Counted"), 1, kLabelColumn);
    box(QStringLiteral("pos_kol"), QString(), 1, kLocalColumn);
    m_moneyName = new QLabel(this);
    m_moneyName->setObjectName(QStringLiteral("Label14"));
    m_moneyName->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_moneyName, 2, kLocalColumn);
    auto* usd = new QLabel(QStringLiteral("USD"), this);
    usd->setObjectName(QStringLiteral("Label15"));
    usd->setAlignment(Qt::AlignCenter);
    grid->addWidget(usd, 2, kSecondColumn);
    grid->addWidget(label(this, "Label1", "Total in Purch. Prices"), 3, kLabelColumn);
    box(QStringLiteral("summa_opt"), kMoney, 3, kLocalColumn);
    box(QStringLiteral("summa_opt_dol"), kMoney, 3, kSecondColumn);
    grid->addWidget(label(this, "Label2", "Total in Sale Prices"), 4, kLabelColumn);
    box(QStringLiteral("summa_rozn"), kMoney, 4, kLocalColumn);
    box(QStringLiteral("summa_dol"), kMoney, 4, kSecondColumn);
    grid->addWidget(label(this, "Label5", "Anticipated Profit"), 5, kLabelColumn);
    box(QStringLiteral("profit"), kMoney, 5, kLocalColumn);
    box(QStringLiteral("profit_dol"), kMoney, 5, kSecondColumn);
    grid->addWidget(label(this, "Label6", "Profit Percent"), 6, kLabelColumn);
    box(QStringLiteral("PercProfit"), QStringLiteral("0.00%"), 6, kLocalColumn);

    // Runs after the boxes and labels are built and named, because translation and layout work on
    // the finished form. The currency name is written into Label14 after TranslateForm, so that
    // the translation cannot replace it.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        m_moneyName->setText(MoneyName(m_ctx));
        LoadFormLayout(m_ctx, this);
    });
    // The register's rows are whole only once its read is in.
    if (stock.isFetching())
        connect(&stock, &StockRegisterWindow::rowsRead, this, [this] { figure(); }, Qt::SingleShotConnection);
    else
        figure();
}

InventoryBottomLine::~InventoryBottomLine()
{
    // A window destroyed without having been closed gets its layout saved here. Its child widgets
    // exist until the base destructors run, so the form is still whole at this point.
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

// The name given here is the key by which figure() and boxText() find the box. The unchecked cast
// relies on the constructor installing a QGridLayout before its first call.
ORVTextBox* InventoryBottomLine::box(const QString& name, const QString& format, int row, int column)
{
    NumberBoxDesign design;
    design.name = name;
    design.format = format;
    design.locked = true;
    ORVTextBox* b = placeNumberBox(this, design);
    static_cast<QGridLayout*>(layout())->addWidget(b, row, column);
    return b;
}

// Gives a null string for a name that no box carries.
QString InventoryBottomLine::boxText(const QString& name) const
{
    const auto* b = findChild<ORVTextBox*>(name);
    return b ? b->text1()->text() : QString();
}

void InventoryBottomLine::figure()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // m_stock turns null by itself when the register is destroyed. Without a register, rows or
        // a query the lambda ends here, and the boxes and m_totals keep what they held.
        if (!m_stock || !m_stock->rows() || !m_stock->lastQuery())
            return;
        // The unit costs are read for the register's own last query, so that they belong to the
        // same selection as the rows being summed.
        m_totals = inventoryTotals(*m_stock->rows(), remainingUnitCosts(m_ctx, *m_stock->lastQuery()));
        // The found box is used unchecked, so each name below must match one passed to box() in
        // the constructor; rename them together.
        const auto put = [&](const char* name, double value) { findChild<ORVTextBox*>(QLatin1String(name))->setValue(value); };
        put("kol", m_totals.kol);
        put("pos_kol", m_totals.positions);
        put("summa_opt", m_totals.summaOpt);
        put("summa_opt_dol", m_totals.summaOptDol);
        put("summa_rozn", m_totals.summaRozn);
        put("summa_dol", m_totals.summaDol);
        put("profit", m_totals.profit());
        put("profit_dol", m_totals.profitDol());
        // Without a purchase value there is no percentage: its box shows nothing.
        if (const auto percent = m_totals.percProfit())
            put("PercProfit", *percent);
        else
            findChild<ORVTextBox*>(QStringLiteral("PercProfit"))->text1()->clear();
    });
    m_figured = true;
}

void InventoryBottomLine::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // Set before the save, so that neither the destructor nor a second close of the same
        // window saves again.
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QWidget::closeEvent(event);
}

} // namespace orv
