#include "orders/gui/purchase_planning_dialog.h"

#include "common/settings/document_view.h"
#include "lang/translate.h"
#include "orders/gui/order_lines_view.h"
#include "orders/purchase_planning.h"
#include "session/business_date.h"
#include "session/guarded.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/header_record.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kDialog = QStringLiteral("OrderPurchasePlanning");

} // namespace

PurchasePlanningDialog::PurchasePlanningDialog(Context& ctx, std::function<WaybillWindow*()> orderWindow, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_orderWindow(std::move(orderWindow))
{
    setObjectName(kDialog);
    const auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kDialog); };
    setWindowTitle(word("Purchase Planning"));
    auto* box = new QVBoxLayout(this);

    auto* method = new QGroupBox(word("Quantity Calculating"), this);
    auto* methodBox = new QHBoxLayout(method);
    m_bySales = new QRadioButton(word("By Sales"), method);
    m_byMinimum = new QRadioButton(word("By Minimal Quantity"), method);
    methodBox->addWidget(m_bySales);
    methodBox->addWidget(m_byMinimum);
    box->addWidget(method);

    auto* form = new QFormLayout;
    const auto date = [&] {
        auto* d = new QDateEdit(this);
        d->setCalendarPopup(true);
        return d;
    };
    m_startSales = date();
    m_endSales = date();
    m_startPurchase = date();
    m_endPurchase = date();
    auto* sales = new QHBoxLayout;
    sales->addWidget(m_startSales);
    sales->addWidget(m_endSales);
    auto* purchase = new QHBoxLayout;
    purchase->addWidget(m_startPurchase);
    purchase->addWidget(m_endPurchase);
    form->addRow(word("Sales Analysis Period"), sales);
    form->addRow(word("Purchase Period"), purchase);
    m_spare = new QDoubleSpinBox(this);
    m_spare->setDecimals(2);
    m_spare->setRange(0, 1000);
    m_spare->setSingleStep(0.1);
    form->addRow(word("Factor of the Spare"), m_spare);
    m_round = new QComboBox(this);
    m_round->addItem(word("Round Off"));
    for (const char* step : {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000"})
        m_round->addItem(QLatin1String(step));
    form->addRow(word("Round To"), m_round);
    box->addLayout(form);

    m_onlySupplier = new QCheckBox(word("Only for selected Supplier"), this);
    m_addAll = new QCheckBox(word("Add all Goods supplied by selected Customer from all period"), this);
    m_lastSupply = new QCheckBox(word("Last Supply Compare"), this);
    m_transfers = new QCheckBox(word("Including Goods Transfer"), this);
    for (QCheckBox* c : {m_onlySupplier, m_addAll, m_lastSupply, m_transfers})
        box->addWidget(c);

    auto* scope = new QGroupBox(word("Sales Analysis"), this);
    auto* scopeBox = new QVBoxLayout(scope);
    m_scopeAll = new QRadioButton(word("For All Departments"), scope);
    m_scopeGroup = new QRadioButton(word("For Current Department Group"), scope);
    m_scopeDepartment = new QRadioButton(word("For Current Department"), scope);
    for (QRadioButton* r : {m_scopeAll, m_scopeGroup, m_scopeDepartment})
        scopeBox->addWidget(r);
    box->addWidget(scope);

    m_categories = new QPlainTextEdit(this);
    m_categories->setPlaceholderText(word("Categories"));
    m_categories->setMaximumHeight(90);
    box->addWidget(m_categories);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* apply = buttons->addButton(word("Apply"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("btnApply"));
    QPushButton* cancel = buttons->addButton(word("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(apply, &QPushButton::clicked, this, &PurchasePlanningDialog::btnApply_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    box->addWidget(buttons);

    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { load(); });
}

void PurchasePlanningDialog::load()
{
    WaybillWindow* order = m_orderWindow ? m_orderWindow() : nullptr;
    const int n = order && order->hasDocument() ? order->documentNumber() : 0;
    PlanningParams p = storedPlanningParams(m_ctx, n);
    if (!p.endSales.isValid()) {
        // The defaults of an order planned for the first time.
        p.endSales = ActiveDate(m_ctx);
        p.startSales = p.endSales.addDays(-DateViewPeriod(m_ctx));
        p.startPurchase = ActiveDate(m_ctx).addDays(1);
        p.endPurchase = p.startPurchase.addDays(7);
        p.spareFactor = 1.5;
        p.onlyThisSupplier = true;
        p.salesScope = PlanningParams::SalesScope::Department;
    }
    (p.algorithm == PlanningParams::Algorithm::BySales ? m_bySales : m_byMinimum)->setChecked(true);
    m_startSales->setDate(p.startSales);
    m_endSales->setDate(p.endSales);
    m_startPurchase->setDate(p.startPurchase);
    m_endPurchase->setDate(p.endPurchase);
    m_spare->setValue(p.spareFactor);
    m_round->setCurrentIndex(std::clamp(p.roundIndex, 0, 8));
    m_onlySupplier->setChecked(p.onlyThisSupplier);
    m_transfers->setChecked(p.transfersIncluded);
    const QList<QRadioButton*> scopes{m_scopeAll, m_scopeGroup, m_scopeDepartment};
    scopes.value(int(p.salesScope), m_scopeDepartment)->setChecked(true);
}

void PurchasePlanningDialog::btnApply_Click()
{
    WaybillWindow* window = m_orderWindow ? m_orderWindow() : nullptr;
    if (!window || !window->hasDocument())
        return;
    auto* lines = qobject_cast<OrderLinesView*>(&window->lines());
    if (!lines)
        return;
    // Read once: the dialog's controls do not change the run once it started.
    PlanningParams p;
    p.algorithm = m_byMinimum->isChecked() ? PlanningParams::Algorithm::ByMinimum : PlanningParams::Algorithm::BySales;
    p.startSales = m_startSales->date();
    p.endSales = m_endSales->date();
    p.startPurchase = m_startPurchase->date();
    p.endPurchase = m_endPurchase->date();
    p.spareFactor = m_spare->value();
    p.roundIndex = m_round->currentIndex();
    p.onlyThisSupplier = m_onlySupplier->isChecked();
    p.addAllGoods = m_addAll->isChecked();
    p.lastSupplyCompare = m_lastSupply->isChecked();
    p.transfersIncluded = m_transfers->isChecked();
    p.salesScope = m_scopeGroup->isChecked()        ? PlanningParams::SalesScope::DepartmentGroup
                   : m_scopeDepartment->isChecked() ? PlanningParams::SalesScope::Department
                                                    : PlanningParams::SalesScope::AllDepartments;
    for (const QString& line : m_categories->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            p.categoryPatterns << line.trimmed();

    WaybillHeader& header = window->header();
    const PlanningOrder order{window->documentNumber(), header.whole(QStringLiteral("nakl_type")), header.whole(QStringLiteral("point1_number")),
                              header.whole(QStringLiteral("point2_number"))};
    bool planned = false;
    setEnabled(false);
    m_ctx.ui.setBusy(true);
    m_ctx.ui.setProgressVisible(true);
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        lines->commitPendingEdit();
        planned = applyPurchasePlanning(m_ctx, order, p, lines->selectedListNumbers(), lines->looseUnitsVisible());
    });
    // Whatever happened, the lines show what is stored, their totals follow edits again and the
    // progress goes.
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        lines->setAfterUpdateSuspended(false);
        lines->requery();
        lines->afterUpdate();
    });
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    setEnabled(true);
    if (planned)
        accept();
}

} // namespace orv
