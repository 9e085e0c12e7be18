#include "stock/gui/inventory_bottom_line.h"

#include "common/settings/currency.h"
#include "lang/gui/form_translation.h"
#include "platform/grid/cell_format.h"
#include "session/guarded.h"
#include "stock/gui/stock_register_window.h"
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

// The percentage as the workstation writes percentages: "#,##0.00%" with its decimals.
QString percentFormat(Context& ctx)
{
    const QString zeros(setting::read(ctx, setting::CharactersAfterPoint), QLatin1Char('0'));
    return QStringLiteral("#,##0.") + zeros + QStringLiteral("%;-#,##0.") + zeros + QStringLiteral("%");
}

} // namespace

InventoryBottomLine::InventoryBottomLine(Context& ctx, StockRegisterWindow& stock, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_stock(&stock)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Inventory Bottom Line"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, "Label3", "Total Quantity"), 0, kLabelColumn);
    box(QStringLiteral("kol"), 0, kLocalColumn);
    grid->addWidget(label(this, "Label4", "Position Counted"), 1, kLabelColumn);
    box(QStringLiteral("pos_kol"), 1, kLocalColumn);
    m_moneyName = new QLabel(this);
    m_moneyName->setObjectName(QStringLiteral("Label14"));
    m_moneyName->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_moneyName, 2, kLocalColumn);
    auto* usd = new QLabel(QStringLiteral("USD"), this);
    usd->setObjectName(QStringLiteral("Label15"));
    usd->setAlignment(Qt::AlignCenter);
    grid->addWidget(usd, 2, kSecondColumn);
    grid->addWidget(label(this, "Label1", "Total in Purch. Prices"), 3, kLabelColumn);
    box(QStringLiteral("summa_opt"), 3, kLocalColumn);
    box(QStringLiteral("summa_opt_dol"), 3, kSecondColumn);
    grid->addWidget(label(this, "Label2", "Total in Sale Prices"), 4, kLabelColumn);
    box(QStringLiteral("summa_rozn"), 4, kLocalColumn);
    box(QStringLiteral("summa_dol"), 4, kSecondColumn);
    grid->addWidget(label(this, "Label5", "Anticipated Profit"), 5, kLabelColumn);
    box(QStringLiteral("profit"), 5, kLocalColumn);
    box(QStringLiteral("profit_dol"), 5, kSecondColumn);
    grid->addWidget(label(this, "Label6", "Profit Percent"), 6, kLabelColumn);
    box(QStringLiteral("PercProfit"), 6, kLocalColumn);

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
    if (!m_unloaded)
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
}

QLineEdit* InventoryBottomLine::box(const QString& name, int row, int column)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    static_cast<QGridLayout*>(layout())->addWidget(b, row, column);
    return b;
}

QString InventoryBottomLine::boxText(const QString& name) const
{
    const auto* b = findChild<QLineEdit*>(name);
    return b ? b->text() : QString();
}

void InventoryBottomLine::figure()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        if (!m_stock || !m_stock->rows() || !m_stock->lastQuery())
            return;
        m_totals = inventoryTotals(*m_stock->rows(), remainingUnitCosts(m_ctx, *m_stock->lastQuery()));
        const QString format = m_ctx.newValueFormat();
        const auto put = [&](const char* name, const QString& text) { findChild<QLineEdit*>(QLatin1String(name))->setText(text); };
        put("kol", formatCellValue(m_totals.kol, format));
        put("pos_kol", QString::number(m_totals.positions));
        put("summa_opt", formatCellValue(m_totals.summaOpt, format));
        put("summa_opt_dol", formatCellValue(m_totals.summaOptDol, format));
        put("summa_rozn", formatCellValue(m_totals.summaRozn, format));
        put("summa_dol", formatCellValue(m_totals.summaDol, format));
        put("profit", formatCellValue(m_totals.profit(), format));
        put("profit_dol", formatCellValue(m_totals.profitDol(), format));
        const auto percent = m_totals.percProfit();
        put("PercProfit", percent ? formatCellValue(*percent, percentFormat(m_ctx)) : QString());
    });
    m_figured = true;
}

void InventoryBottomLine::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        m_unloaded = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QWidget::closeEvent(event);
}

} // namespace orv
