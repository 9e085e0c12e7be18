/*
 * Edits one cash document and hands approval, roll back and printing to the shell's menu commands.
 * DataRefresh opens the row m_row and drives the lists, loadRow, the bound documents and the
 * locking. m_amounts is the working copy of sums and rate: the number boxes feed it, showAmounts
 * writes it back to them, and savePendingEdits carries it into the row. Other choices, such as the
 * partner or the bound document, go into the row at once. m_loading marks changes made by the
 * window itself, which the list and date handlers then ignore. unload saves once, on close or
 * destruction.
 */
#include "cash/gui/cash_order_window.h"

#include "windowkit/gui/main_ribbon.h"
#include "cash/cash_order_data.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/gui/window_shell.h"
#include "common/documents/doc_header_lookups.h"
#include "common/documents/doc_types.h"
#include "common/documents/document_gone.h"
#include "common/partners/partner_balances.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_combo.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_tab.h"
#include "posting/frame/document_deletion.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "ui/cell_input.h"
#include "ui/gui/form_binding.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "orvfield/shadow_label.h"
#include "ui/gui/window_layout.h"
#include "lang/gui/form_translation.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace orv {

const QString CashOrderWindow::kName = QStringLiteral("CashOrder");

namespace {

constexpr int kDesignWidth = 9630;
constexpr int kDesignHeight = 5565;
// A control with this property names the document column it belongs to. The amount boxes, the date
// and the supporting text have none, and this window moves their values itself.
constexpr char kDataField[] = "DataField";
// One click of the rate's spin button.
constexpr double kRateSpinStep = 0.01;

const char* titleOf(int type)
{
    // The result is a key that applyType translates, not the final caption. A type not listed
    // falls to the general title.
    switch (DocType(type)) {
    case DocType::PayInSlip: return "Pay-In Slip No.";
    case DocType::PaymentOrder: return "Payment Order No.";
    case DocType::CashTransferIssue: return "Transfer Order No.";
    case DocType::ClientDebtCorrection: return "Write-Off Order No.";
    default: return "Cash Order";
    }
}

double numberOf(const QVariant& v)
{
    // Null reads as 0 throughout the window: a Null utv counts as not approved, and a Null agent
    // or bound document as none.
    return v.isNull() ? 0.0 : v.toDouble();
}

DataCombo* combo(QWidget* parent, const char* name, const char* field, const char* listField, const char* boundColumn)
{
    auto* c = new DataCombo(parent);
    c->setObjectName(QLatin1String(name));
    // Without a field the combo has no column of its own; the bound-document combo is made so, and
    // bundleDocChosen stores its choice.
    if (field)
        c->setProperty(kDataField, QLatin1String(field));
    c->setListField(QLatin1String(listField));
    c->setBoundColumn(QLatin1String(boundColumn));
    return c;
}

// An amount or rate box; the window shows and takes its Value itself.
ORVTextBox* numberBox(QWidget* parent, const char* name, const char* format, double spinStep = 0)
{
    NumberBoxDesign design;
    design.name = QLatin1String(name);
    design.format = QLatin1String(format);
    // A step of 0 means no spinner, and the increment then falls back to 1. The rate box passes
    // 0.01 and gets its spinner inside the field.
    design.spinner = spinStep > 0;
    design.spinnerInside = spinStep > 0;
    design.increment = spinStep > 0 ? spinStep : 1;
    return placeNumberBox(parent, design);
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption, const char* field = nullptr)
{
    auto* b = new QCheckBox(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    if (field)
        b->setProperty(kDataField, QLatin1String(field));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, bool bold = false)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

QLabel* label(QWidget* parent, const char* name, const char* caption, bool right = true)
{
    auto* l = new QLabel(QLatin1String(caption), parent);
    l->setObjectName(QLatin1String(name));
    if (right)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The columns a drop-down's list shows, with their captions where they differ from the field.
void listColumns(DataCombo* c, std::initializer_list<std::pair<const char*, const char*>> columns)
{
    DataGrid* g = c->grid();
    for (const auto& [field, caption] : columns) {
        GridColumn* column = g->addColumn(QLatin1String(field), caption ? QLatin1String(caption) : QLatin1String(field));
        const QString f = QLatin1String(field);
        // The test on sum_ is by prefix, so sum_rozn, sum_weight and sum_volume alike get this
        // number format.
        if (f == QLatin1String("saldo") || f.startsWith(QLatin1String("sum_")))
            column->setNumberFormat(QStringLiteral("Standard"));
        if (f == QLatin1String("DayZadOn"))
            column->showYesNo();
    }
}

} // namespace

CashOrderWindow::CashOrderWindow(Context& ctx, WindowShell& shell, int doc, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_shell(shell), m_doc(doc)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Cash Order"));
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    buildControls();
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        boldPayingAmount();
        if (m_doc > 0)
            DataRefresh();
    });
    m_ctx.ui.setBusy(false);
}

CashOrderWindow::~CashOrderWindow()
{
    unload();
    // The combos are child widgets and outlive the recordset members, so they let go of their rows
    // here, before those members are destroyed.
    for (DataCombo* c : {m_point1, m_point2, m_articl, m_agent, m_bundle})
        c->setRowSource(nullptr);
}

bool CashOrderWindow::hasDocument() const
{
    // False before the first load and when the document's row was not found. Code that reads m_row
    // outside loading tests this first, because m_row may be null.
    return m_row && m_row->isOpen() && !m_row->isEmpty();
}

void CashOrderWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_title = placeCardTitle(this, QStringLiteral("ShadowLabel1"), QStringLiteral("Paying Order No."), TitleAlignment::Right);
    m_docNumber = new QLineEdit(this);
    m_docNumber->setObjectName(QStringLiteral("doc_number"));
    m_docNumber->setProperty(kDataField, QStringLiteral("doc_number"));
    m_utver = new QLineEdit(this);
    m_utver->setObjectName(QStringLiteral("utver"));
    m_utver->setReadOnly(true);
    m_utver->setAlignment(Qt::AlignCenter);
    m_dateUtv = new QDateEdit(this);
    m_dateUtv->setObjectName(QStringLiteral("date_utv"));
    m_dateUtv->setCalendarPopup(true);
    head->addWidget(m_title);
    head->addWidget(m_docNumber, 1);
    head->addWidget(m_utver, 1);
    head->addWidget(m_dateUtv);
    layout->addLayout(head);

    auto* grid = new QGridLayout;
    m_grid = grid;
    int r = 0;
    grid->addWidget(label(this, "Label7", "Income/Expense Article"), r, 0);
    m_articl = combo(this, "articl_list", "articl_number", "articl_name", "articl_number");
    listColumns(m_articl, {{"articl_number", nullptr}, {"articl_name", nullptr}, {"act_pass", nullptr}});
    {
        GridColumn* kind = m_articl->grid()->columnByField(QStringLiteral("act_pass"));
        kind->setValueItems({{0, QStringLiteral("Active")}, {1, QStringLiteral("Passive")}, {-1, QStringLiteral("Passive")}});
        kind->setTranslateValueItems(true);
    }
    grid->addWidget(m_articl, r, 1, 1, 3);
    ++r;
    m_agentLabel = label(this, "Label6", "Commercial Agent");
    grid->addWidget(m_agentLabel, r, 0);
    m_agent = combo(this, "CommAgentCombo", "agent_number", "name_point", "point_number");
    listColumns(m_agent, {{"point_number", nullptr}, {"name_point", "Commercial Agent"}});
    grid->addWidget(m_agent, r, 1, 1, 2);
    m_agentClear = button(this, "btnCommAgentClear", "X", true);
    grid->addWidget(m_agentClear, r, 3);
    ++r;
    m_payerLabel = label(this, "Label8", "Payer", false);
    m_receiverLabel = label(this, "Label9", "Receiver", false);
    grid->addWidget(m_payerLabel, r, 0, 1, 2);
    grid->addWidget(m_receiverLabel, r, 2, 1, 2);
    ++r;
    m_point1 = combo(this, "point1_list", "point1_number", "name_point", "point_number");
    m_point2 = combo(this, "point2_list", "point2_number", "name_point", "point_number");
    for (DataCombo* c : {m_point1, m_point2})
        listColumns(c, {{"point_number", nullptr}, {"name_point", nullptr}, {"cli_group_name", nullptr}, {"address", nullptr}, {"saldo", nullptr},
                        {"saldo_u_e", nullptr}, {"DayZad", nullptr}, {"DayZadOn", nullptr}, {"telefon", nullptr}, {"email", nullptr}});
    // Remembered because the type is not known yet: applyType places the two combos again in this
    // row once it is.
    m_pointsRow = r;
    grid->addWidget(m_point1, r, 0, 1, 2);
    grid->addWidget(m_point2, r, 2, 1, 2);
    ++r;
    grid->addWidget(label(this, "Label2", "Sum"), r, 0);
    m_summa = numberBox(this, "summa", "0.00");
    grid->addWidget(m_summa, r, 1);
    m_autoPayment = check(this, "chkAutoPayment", "Automatic Payment Binding", "auto_payment");
    grid->addWidget(m_autoPayment, r, 2);
    m_zero = button(this, "btnZero", "Set Client Saldo to Zero");
    m_zero->setVisible(false);
    grid->addWidget(m_zero, r, 3, 2, 1);
    ++r;
    grid->addWidget(label(this, "Label3", "Sum, USD"), r, 0);
    m_summaDol = numberBox(this, "summa_dol", "0.00");
    grid->addWidget(m_summaDol, r, 1);
    m_rDol = check(this, "r_dol", "Payment in USD", "r_dol");
    grid->addWidget(m_rDol, r, 2);
    ++r;
    grid->addWidget(label(this, "Label4", "Payment Exchange Rate"), r, 0);
    m_kurs = numberBox(this, "kurs", "", kRateSpinStep);
    // The box's focus is its edit field's.
    m_kurs->text1()->installEventFilter(this);
    grid->addWidget(m_kurs, r, 1);
    auto* checks = new QVBoxLayout;
    m_kursCalc = check(this, "kurs_calc", "Adjust Exchange Rate");
    m_writeOff = check(this, "debt_write_off", "Debt Write-off");
    // Hidden until applyType finds a debt correction, the one type that shows it.
    m_writeOff->setVisible(false);
    checks->addWidget(m_kursCalc);
    checks->addWidget(m_writeOff);
    grid->addLayout(checks, r, 2);
    ++r;
    m_bundleLabel = label(this, "Label1", "Bundle Document");
    grid->addWidget(m_bundleLabel, r, 0, 1, 2);
    m_bundle = combo(this, "BundleDocCombo", nullptr, "doc_number", "nakl_number");
    listColumns(m_bundle, {{"nakl_number", nullptr},    {"doc_number", nullptr},   {"Location", nullptr},      {"receiver", "Receiver"},
                           {"date_utv", nullptr},       {"articl_name", nullptr},  {"sum_rozn", nullptr},      {"sum_dol", nullptr},
                           {"delive_address", "Delivery Address"}, {"sum_weight", nullptr}, {"sum_volume", nullptr}, {"sum_opt", nullptr},
                           {"sum_opt_dol", nullptr}});
    grid->addWidget(m_bundle, r, 2);
    m_bundleClear = button(this, "btnBundleDocClear", "X", true);
    grid->addWidget(m_bundleClear, r, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addWidget(label(this, "Label5", "Supporting Document", false));
    m_osn = new QPlainTextEdit(this);
    m_osn->setObjectName(QStringLiteral("osn"));
    layout->addWidget(m_osn, 1);
    auto* bottom = new QHBoxLayout;
    m_approve = button(this, "btnApprove", "Approve", true);
    m_rollBack = button(this, "btnRollBack", "Roll back", true);
    m_print = button(this, "btnPrint", "Print");
    m_close = button(this, "btnClose", "Close");
    bottom->addWidget(m_approve);
    bottom->addWidget(m_rollBack);
    bottom->addWidget(m_print);
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    connect(m_summa, &ORVTextBox::AfterUpdate, this, &CashOrderWindow::summaAfterUpdate);
    connect(m_summaDol, &ORVTextBox::AfterUpdate, this, &CashOrderWindow::summaDolAfterUpdate);
    connect(m_kurs, &ORVTextBox::AfterUpdate, this, &CashOrderWindow::kursAfterUpdate);
    // toggled also fires when loadRow sets the box. That does no harm to the sums, since the
    // handler only copies the flag and moves the bold type; nothing is recalculated here.
    connect(m_rDol, &QCheckBox::toggled, this, [this](bool on) {
        m_amounts.rDol = on;
        boldPayingAmount();
    });
    connect(m_kursCalc, &QCheckBox::toggled, this, [this](bool on) { m_amounts.kursCalc = on; });
    connect(m_autoPayment, &QCheckBox::toggled, this, [this](bool on) { autoPaymentToggled(on); });
    // clicked, unlike toggled, is not sent by setChecked. loadRow can therefore show the stored
    // flag without writing it back, and btnZero_Click has to write the column itself.
    connect(m_writeOff, &QCheckBox::clicked, this, [this](bool on) {
        guarded(m_ctx, QStringLiteral("debt_write_off_Click"), [&] {
            if (hasDocument())
                m_row->setValue(QStringLiteral("rash_prih"), on ? 1 : 0);
        });
    });
    // requeryLists and loadRow set this combo while m_loading is on. Without the test each reload
    // would write the partner to the row and query the bound documents again.
    connect(m_point2, &DataCombo::boundTextChanged, this, [this] {
        if (!m_loading)
            point2Changed();
    });
    connect(m_bundle, &DataCombo::boundTextChanged, this, [this] {
        if (!m_loading)
            bundleDocChosen();
    });
    connect(m_dateUtv, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        if (m_loading)
            return;
        guarded(m_ctx, QStringLiteral("date_utv_Change"), [&] {
            // An approved document keeps its date. Otherwise the picked day goes into the row at
            // once, with the time 00:00.
            if (hasDocument() && !naklApproved(m_ctx, m_doc))
                m_row->setValue(QStringLiteral("date_utv"), QDateTime(day, QTime(0, 0)));
        });
    });
    connect(m_docNumber, &QLineEdit::textChanged, this, [this] { setCaption(); });
    connect(m_zero, &QPushButton::clicked, this, [this] { btnZero_Click(); });
    connect(m_agentClear, &QPushButton::clicked, this, [this] { btnCommAgentClear_Click(); });
    connect(m_bundleClear, &QPushButton::clicked, this, [this] { btnBundleDocClear_Click(); });
    connect(m_approve, &QPushButton::clicked, this, [this] { btnApprove_Click(); });
    connect(m_rollBack, &QPushButton::clicked, this, [this] { btnRollBack_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeWithFrame(this); });
}

// ---- loading ----

bool CashOrderWindow::DataRefresh()
{
    // The false argument is the result when the body fails; Form_Activate closes the window on it.
    return guarded(m_ctx, QStringLiteral("DataRefresh"), false, [&] {
        // Asked anew, while utv in m_row tells the state when the row was last read. The two
        // differ when the document was approved or rolled back in between.
        const bool approvedNow = naklApproved(m_ctx, m_doc);
        // m_firstLoad stays true until the first activation, so the constructor's call takes this
        // branch and activations take the other.
        if (m_firstLoad) {
            m_row = openCashDocument(m_ctx, m_doc);
            if (m_row->isEmpty())
                throw errors::noCurrentRecord();
            // The type has to be known before anything below: applyType, requeryLists and
            // BundleDocRequery all choose what they show by it.
            m_type = m_row->value(QStringLiteral("nakl_type")).toInt();
            if (!isCashWindowType(m_type))
                throw errors::invalidArgument(QStringLiteral("Document %1 is not a cash document.").arg(m_doc));
            // The lists are opened before loadRow so that the numbers it sets find their entries.
            // BundleDocRequery comes after it because it reads the write-off box that loadRow
            // fills.
            openArticles(approvedNow);
            applyType();
            requeryLists();
            loadRow();
            BundleDocRequery();
        } else {
            const bool rowApproved = hasDocument() && numberOf(m_row->value(QStringLiteral("utv"))) != 0;
            // While the document was and still is open for editing, m_row is kept with the edits
            // it already holds. Example: utv in the row is 0 but the document has been approved
            // meanwhile, so the row is read again, loaded and then locked below.
            if (approvedNow || rowApproved) {
                m_row = openCashDocument(m_ctx, m_doc);
                if (m_row->isEmpty())
                    throw errors::noCurrentRecord();
            }
            requeryLists();
            openArticles(approvedNow);
            if (approvedNow || rowApproved)
                loadRow();
            if (secondListHasPartners(m_type)) {
                openAgents();
                BundleDocRequery();
            }
        }
        setUtverText();
        // Comes last because it sets the final enabled state of the controls, including the bundle
        // combo that autoPaymentToggled may have switched during loading.
        setLook(naklApproved(m_ctx, m_doc));
        m_shell.menuUpdate();
        return true;
    });
}

// The row into the controls; the amounts as the row holds them, and the look of the type.
void CashOrderWindow::loadRow()
{
    // The rollback restores the earlier value on every way out, including an exception, and so
    // also works when a caller has already set the flag.
    const QScopedValueRollback loading(m_loading, true);
    {
        const QSignalBlocker quiet(m_articl);
        m_articl->setBoundText(QString::number(int(numberOf(m_row->value(QStringLiteral("articl_number"))))));
    }
    LoadFieldsFromRecordset(this, *m_row);
    // A check box the row left as it was still shows the row.
    m_rDol->setChecked(numberOf(m_row->value(QStringLiteral("r_dol"))) != 0);
    // setChecked sends toggled only when the state changes. A box that was already ticked would
    // send nothing, which is why the end of this method calls autoPaymentToggled itself. If it
    // runs twice, the second call finds the binding already cleared and leaves the row alone.
    m_autoPayment->setChecked(numberOf(m_row->value(QStringLiteral("auto_payment"))) != 0);
    m_agent->setBoundText(QString::number(int(numberOf(m_row->value(QStringLiteral("agent_number"))))));
    m_amounts.summa = numberOf(m_row->value(QStringLiteral("sum_rozn")));
    m_amounts.summaDol = numberOf(m_row->value(QStringLiteral("sum_dol")));
    m_amounts.kurs = numberOf(m_row->value(QStringLiteral("kurs")));
    m_amounts.rDol = m_rDol->isChecked();
    showAmounts();
    m_dateUtv->setDate(m_row->value(QStringLiteral("date_utv")).toDateTime().date());
    m_osn->setPlainText(m_row->value(QStringLiteral("osn")).toString());
    // For other types the box stays unticked, and BundleDocRequery then passes writeOff as false.
    if (is(m_type, DocType::ClientDebtCorrection))
        m_writeOff->setChecked(numberOf(m_row->value(QStringLiteral("rash_prih"))) != 0);
    setCaption();
    // A stored row bound to a document and settled automatically at once is loaded unbound.
    if (m_autoPayment->isChecked())
        autoPaymentToggled(true);
}

void CashOrderWindow::applyType()
{
    const bool partners = secondListHasPartners(m_type);
    // The agent and the automatic binding belong to types whose second list holds partners; for
    // the others these controls are hidden and the agent list is not opened.
    for (QWidget* w : std::initializer_list<QWidget*>{m_agent, m_agentClear, m_agentLabel, m_autoPayment})
        w->setVisible(partners);
    if (partners)
        openAgents();
    const bool correction = is(m_type, DocType::ClientDebtCorrection);
    m_writeOff->setVisible(correction);
    m_zero->setVisible(correction);
    m_title->setCaption(TranslateWord(m_ctx, QLatin1String(titleOf(m_type)), kName, QStringLiteral("ShadowLabel1")));
    // A pay-in slip shows the partner who pays on the left and the department on the right.
    const bool swap = is(m_type, DocType::PayInSlip);
    // Only the places change. m_point1 stays tied to point1_number and m_point2 to point2_number,
    // so loading and saving need not know about the swap. addWidget takes a widget out of its old
    // cell before placing it, so neither combo appears twice.
    m_grid->addWidget(swap ? m_point2 : m_point1, m_pointsRow, 0, 1, 2);
    m_grid->addWidget(swap ? m_point1 : m_point2, m_pointsRow, 2, 1, 2);
}

void CashOrderWindow::requeryLists()
{
    // Both lists get new rows and texts below. With the flag set, point2Changed does not take that
    // for a choice by the user.
    const QScopedValueRollback loading(m_loading, true);
    // Read before the row sources are replaced, to be put back when there is no document row to
    // take the numbers from.
    const QString p1 = m_point1->boundText(), p2 = m_point2->boundText();
    const CashStatement departments = pointList(m_ctx, false);
    const CashStatement second = pointList(m_ctx, secondListHasPartners(m_type));
    m_point1Rows = OpenRecordset(m_ctx.mainConnection(), departments.sql, departments.params);
    m_point2Rows = OpenRecordset(m_ctx.mainConnection(), second.sql, second.params);
    for (auto [c, rows, key] : {std::tuple{m_point1, m_point1Rows.get(), QStringLiteral("point1_list")},
                                std::tuple{m_point2, m_point2Rows.get(), QStringLiteral("point2_list")}}) {
        const int column = setting::read(m_ctx, setting::SortingColumn(kName + QStringLiteral("!") + key));
        // The saved sorting column may not fit this list. With 10 fields, 12 becomes 9 and -1
        // becomes 0, so fieldName gets an index that exists.
        const QString field = rows->fieldName(std::clamp(column, 0, rows->fieldCount() - 1));
        rows->setSort(field);
        c->setRowSource(rows);
    }
    if (hasDocument()) {
        m_point1->setBoundText(QString::number(int(numberOf(m_row->value(QStringLiteral("point1_number"))))));
        m_point2->setBoundText(QString::number(int(numberOf(m_row->value(QStringLiteral("point2_number"))))));
    } else {
        m_point1->setBoundText(p1);
        m_point2->setBoundText(p2);
    }
}

void CashOrderWindow::openArticles(bool approved)
{
    // A choice already shown survives the new list. Only an empty combo takes the number from the
    // row: with nothing chosen and 5 stored it shows 5, while a stored Null leaves it empty.
    const QString chosen = m_articl->boundText();
    const CashStatement s = orv::articleList(approved);
    m_articlRows = OpenRecordset(m_ctx.mainConnection(), s.sql, s.params);
    const QSignalBlocker quiet(m_articl);
    m_articl->setRowSource(m_articlRows.get());
    m_articl->setBoundText(hasDocument() && !m_row->value(QStringLiteral("articl_number")).isNull() && chosen.isEmpty()
                               ? QString::number(m_row->value(QStringLiteral("articl_number")).toInt())
                               : chosen);
}

void CashOrderWindow::openAgents()
{
    const QString chosen = m_agent->boundText();
    const CashStatement s = orv::agentList();
    m_agentRows = OpenRecordset(m_ctx.mainConnection(), s.sql, s.params);
    const QSignalBlocker quiet(m_agent);
    m_agent->setRowSource(m_agentRows.get());
    // Works as in openArticles, except that a stored Null is shown as 0, the value
    // btnCommAgentClear_Click uses for no agent.
    m_agent->setBoundText(chosen.isEmpty() && hasDocument() ? QString::number(int(numberOf(m_row->value(QStringLiteral("agent_number"))))) : chosen);
}

void CashOrderWindow::BundleDocRequery()
{
    guarded(m_ctx, QStringLiteral("BundleDocRequery"), [&] {
        const bool shown = secondListHasPartners(m_type);
        for (QWidget* w : std::initializer_list<QWidget*>{m_bundle, m_bundleLabel, m_bundleClear})
            w->setVisible(shown);
        const QScopedValueRollback loading(m_loading, true);
        // The combo lets go of its rows before the recordset is released, so it never points at a
        // freed one. The early return below then leaves an empty list.
        m_bundle->setRowSource(nullptr);
        m_bundleRows.reset();
        if (!shown || !hasDocument())
            return;
        BoundDocumentsOf of;
        of.typeCode = m_type;
        of.approved = numberOf(m_row->value(QStringLiteral("utv"))) != 0;
        // Partner, approval and bound document come from the row, not from the controls. A caller
        // that changes one of them must write it to the row before calling this method.
        of.partner = int(numberOf(m_row->value(QStringLiteral("point2_number"))));
        of.writeOff = m_writeOff->isChecked();
        of.boundDocument = int(numberOf(m_row->value(QStringLiteral("bundle_nakl_number"))));
        const CashStatement s = boundDocuments(m_ctx, of);
        m_bundleRows = OpenRecordset(m_ctx.mainConnection(), s.sql, s.params);
        m_bundle->setRowSource(m_bundleRows.get());
        m_bundle->setBoundText(QString::number(of.boundDocument));
    });
}

void CashOrderWindow::setUtverText()
{
    const bool approved = hasDocument() && numberOf(m_row->value(QStringLiteral("utv"))) != 0;
    m_utver->setText(naklApprovedText(m_ctx, m_doc, QStringLiteral("akt_per"), QStringLiteral("utver"), approved));
}

void CashOrderWindow::setCaption()
{
    setWindowTitle(m_title->Caption() + QLatin1Char(' ') + m_docNumber->text());
}

// The approved look locks every field; the editable look opens them.
void CashOrderWindow::setLook(bool approved)
{
    m_docNumber->setReadOnly(approved);
    m_osn->setReadOnly(approved);
    for (ORVTextBox* box : {m_summa, m_summaDol, m_kurs})
        box->setLocked(approved);
    for (QWidget* w : std::initializer_list<QWidget*>{m_rDol, m_kursCalc, m_approve, m_zero, m_bundleClear, m_writeOff, m_agentClear, m_dateUtv, m_articl,
                                                      m_point1, m_point2, m_agent})
        w->setEnabled(!approved);
    // Two things lock this combo: approval, and automatic binding, which excludes a document
    // chosen by hand.
    m_bundle->setEnabled(!approved && !m_autoPayment->isChecked());
    m_autoPayment->setEnabled(!approved);
    // The opposite of m_approve above, so one of the two buttons is enabled at a time.
    m_rollBack->setEnabled(approved);
    QPalette p = m_utver->palette();
    p.setColor(QPalette::Base, palette().color(approved ? QPalette::Highlight : QPalette::Base));
    p.setColor(QPalette::Text, palette().color(approved ? QPalette::HighlightedText : QPalette::Text));
    m_utver->setPalette(p);
}

// ---- amounts ----

void CashOrderWindow::showAmounts()
{
    m_summa->setValue(m_amounts.summa);
    m_summaDol->setValue(m_amounts.summaDol);
    m_kurs->setValue(m_amounts.kurs);
    // Blocked because the flag comes from m_amounts already. The toggled handler does not run, so
    // the bold type is set by hand afterwards.
    const QSignalBlocker quiet(m_rDol);
    m_rDol->setChecked(m_amounts.rDol);
    boldPayingAmount();
}

void CashOrderWindow::amountsStepped(AmountStep step)
{
    if (step == AmountStep::RateNotPositive)
        ShowMessage(m_ctx, Msg::PaymentRateNotPositive);
    // Runs after a refused step too: the boxes then show what m_amounts holds rather than what was
    // typed.
    showAmounts();
}

void CashOrderWindow::summaAfterUpdate()
{
    guarded(m_ctx, QStringLiteral("summa_AfterUpdate"), [&] {
        // The typed sum enters m_amounts first, since summaTyped works on that structure, with the
        // currency flag and the rate setting already in it. The document row is not touched until
        // savePendingEdits.
        m_amounts.summa = m_summa->Value();
        amountsStepped(summaTyped(m_amounts));
    });
}

void CashOrderWindow::summaDolAfterUpdate()
{
    guarded(m_ctx, QStringLiteral("summa_dol_AfterUpdate"), [&] {
        m_amounts.summaDol = m_summaDol->Value();
        amountsStepped(summaDolTyped(m_amounts));
    });
}

void CashOrderWindow::kursGotFocus()
{
    guarded(m_ctx, QStringLiteral("kurs_GotFocus"), [&] {
        // A rate is proposed only when the box is editable and holds none above 0; entering a box
        // with a rate of 1.5 changes nothing.
        if (!m_kurs->Locked() && !(m_kurs->Value() > 0)) {
            // The rate is passed as 0, so the proposal rests on the two sums, the flags and the
            // current rate and not on an unusable rate left in m_amounts.
            m_amounts.kurs = rateOnEntry(CashAmounts{m_amounts.summa, m_amounts.summaDol, 0, m_amounts.rDol, m_amounts.kursCalc}, current_kurs(m_ctx));
            showAmounts();
        }
        // Kept for rateTyped, which gets it together with the new entry. If m_amounts.kurs is 0,
        // the current rate takes its place, so a rate of 0 or less is not remembered here.
        m_oldKurs = m_amounts.kurs > 0 ? m_amounts.kurs : current_kurs(m_ctx);
    });
}

void CashOrderWindow::kursAfterUpdate()
{
    guarded(m_ctx, QStringLiteral("kurs_AfterUpdate"), [&] {
        AmountStep step = AmountStep::Done;
        const bool accepted = rateTyped(m_amounts, m_kurs->Value(), m_oldKurs, &step);
        if (!accepted)
            ShowMessage(m_ctx, Msg::PaymentRateNotPositive);
        // A refused rate has already been reported above. Passing Done keeps amountsStepped from
        // showing the same message again, while the boxes are still rewritten.
        amountsStepped(accepted ? step : AmountStep::Done);
    });
}

void CashOrderWindow::boldPayingAmount()
{
    const auto bold = [](ORVTextBox* box, bool on) {
        QFont f = box->Font();
        f.setBold(on);
        box->setFieldFont(f);
    };
    bold(m_summa, !m_rDol->isChecked());
    bold(m_summaDol, m_rDol->isChecked());
}

void CashOrderWindow::btnZero_Click()
{
    guarded(m_ctx, QStringLiteral("btnZero_Click"), [&] {
        // applyType shows the button for debt corrections alone; the test here also covers a call
        // made without the button.
        if (!is(m_type, DocType::ClientDebtCorrection) || !hasDocument())
            return;
        const int partner = int(numberOf(m_row->value(QStringLiteral("point2_number"))));
        const bool secondMode = m_ctx.valP() != 0;
        const PartnerBalances b = CliSaldos(m_ctx, partner);
        const SaldoToZero zero = saldoToZero(b.saldo, b.saldoDol, secondMode);
        // setChecked sends no clicked, so the handler that stores this flag does not run and the
        // next line writes the column.
        m_writeOff->setChecked(zero.writeOff);
        m_row->setValue(QStringLiteral("rash_prih"), zero.writeOff ? 1 : 0);
        const AmountStep step = applySaldoToZero(m_amounts, zero, secondMode);
        {
            const QSignalBlocker quiet(m_kursCalc);
            m_kursCalc->setChecked(true);
        }
        // Shows the new sums and rate, and reports a rate that is not positive. The sums are still
        // only in m_amounts and reach the row with the next save.
        amountsStepped(step);
    });
}

// ---- the bound document and the agent ----

void CashOrderWindow::autoPaymentToggled(bool on)
{
    guarded(m_ctx, QStringLiteral("chkAutoPayment_Click"), [&] {
        // Automatic binding and a chosen document exclude each other. Ticking the box clears the
        // document here; choosing a document unticks the box in bundleDocChosen.
        if (on)
            btnBundleDocClear_Click();
        m_bundle->setEnabled(!on && !(hasDocument() && naklApproved(m_ctx, m_doc)));
    });
}

void CashOrderWindow::btnBundleDocClear_Click()
{
    guarded(m_ctx, QStringLiteral("btnBundleDocClear_Click"), [&] {
        // The row is written only when a document is bound, so clearing twice, or loading a row
        // with none, makes no change to it.
        if (hasDocument() && numberOf(m_row->value(QStringLiteral("bundle_nakl_number"))) > 0)
            m_row->setValue(QStringLiteral("bundle_nakl_number"), 0);
        // Reads the number back from the row and shows it with m_loading set, so the emptied combo
        // does not come back through bundleDocChosen.
        BundleDocRequery();
    });
}

// The chosen document stands only when the order holds it: a choice that cannot be stored is
// reported once and the combo, the agent and the automatic binding show the order as it is.
void CashOrderWindow::bundleDocChosen()
{
    if (!hasDocument())
        return;
    // What the order shows and holds is noted before anything changes, as the way back if a step
    // below fails.
    const QVariant storedBundle = m_row->value(QStringLiteral("bundle_nakl_number"));
    const QString storedAgent = m_agent->boundText();
    const bool storedAuto = m_autoPayment->isChecked();
    const bool stored = guarded(m_ctx, QStringLiteral("BundleDocCombo_Change"), [&] {
        const int chosen = m_bundle->boundText().toInt();
        // Looked up before the row is written, so a failed lookup leaves the stored binding alone.
        // Example: choosing document 120 finds its agent, stores 120, unticks automatic binding
        // and then shows that agent. A choice of 0 leaves the automatic binding as it was.
        const QString agent = QString::number(GetAgentFromNakl(m_ctx, chosen));
        m_row->setValue(QStringLiteral("bundle_nakl_number"), chosen);
        if (chosen > 0)
            m_autoPayment->setChecked(false);
        m_agent->setBoundText(agent);
    });
    if (stored)
        return;
    // Setting the combo back below would otherwise count as a new choice and enter this method
    // again.
    const QScopedValueRollback loading(m_loading, true);
    guarded(m_ctx, QStringLiteral("BundleDocCombo_Change"), [&] {
        // The failure may have come before or after the row took the new number; it is put back
        // only if it did change.
        if (m_row->value(QStringLiteral("bundle_nakl_number")) != storedBundle)
            m_row->setValue(QStringLiteral("bundle_nakl_number"), storedBundle);
    });
    m_bundle->setBoundText(QString::number(int(numberOf(storedBundle))));
    m_agent->setBoundText(storedAgent);
    {
        // With signals on, ticking the box again would run autoPaymentToggled, which clears the
        // binding just restored.
        const QSignalBlocker quiet(m_autoPayment);
        m_autoPayment->setChecked(storedAuto);
    }
}

void CashOrderWindow::btnCommAgentClear_Click()
{
    guarded(m_ctx, QStringLiteral("btnCommAgentClear_Click"), [&] {
        // 0 stands for no agent, in the combo and in the row alike.
        m_agent->setBoundText(QStringLiteral("0"));
        if (hasDocument())
            m_row->setValue(QStringLiteral("agent_number"), 0);
    });
}

void CashOrderWindow::point2Changed()
{
    guarded(m_ctx, QStringLiteral("point2_list_ItemChange"), [&] {
        if (!hasDocument())
            return;
        // Stored before the requery, because BundleDocRequery takes the partner from the row and
        // would otherwise list documents for the previous one.
        m_row->setValue(QStringLiteral("point2_number"), m_point2->boundText().toInt());
        BundleDocRequery();
    });
}

// ---- saving and the posting buttons ----

void CashOrderWindow::savePendingEdits()
{
    // Nothing is written into an approved document. The approval is asked anew, so one given
    // elsewhere since the last refresh counts too.
    if (!hasDocument() || naklApproved(m_ctx, m_doc))
        return;
    // An amount still being typed is taken as leaving its box takes it.
    commitTypedNumber(this);
    // Writes a column only when its value differs, so an order that was merely looked at is not
    // changed by closing it.
    const auto put = [&](const char* column, const QVariant& value) {
        const QString c = QLatin1String(column);
        if (m_row->value(c) != value)
            m_row->setValue(c, value);
    };
    // These come after commitTypedNumber, which lets a number still in its box reach m_amounts
    // first.
    put("sum_rozn", m_amounts.summa);
    put("sum_dol", m_amounts.summaDol);
    put("kurs", m_amounts.kurs);
    // The supporting text: an empty box leaves a Null text as it is.
    const QVariant osn = m_row->value(QStringLiteral("osn"));
    if ((osn.isNull() ? QString() : osn.toString()) != m_osn->toPlainText())
        m_row->setValue(QStringLiteral("osn"), m_osn->toPlainText());
    // The remaining controls, those that carry a data field, are stored last.
    SaveFieldsToRecordset(this, *m_row);
}

void CashOrderWindow::btnApprove_Click()
{
    // The command runs on the stored document, so it is not given when the edits could not be
    // saved.
    if (!guarded(m_ctx, QStringLiteral("btnApprove_Click"), [&] { savePendingEdits(); }))
        return;
    m_shell.doActiveMenu(Cmd::Approve);
}

void CashOrderWindow::btnRollBack_Click()
{
    // No saving first: Roll back is enabled only for an approved document, into which
    // savePendingEdits writes nothing.
    m_shell.doActiveMenu(Cmd::RollBack);
}

void CashOrderWindow::btnPrint_Click()
{
    // An open document is saved before the report command; for an approved one the save does
    // nothing and printing goes on.
    if (!guarded(m_ctx, QStringLiteral("btnPrint_Click"), [&] { savePendingEdits(); }))
        return;
    m_shell.doActiveMenu(Cmd::DocumentToReport);
}

// ---- the window's life ----

void CashOrderWindow::Form_Activate()
{
    if (!hasDocument())
        return;
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        // The department and document of this window become the active ones in the context each
        // time it comes to the front, replacing those of the window used before.
        m_ctx.setActivePointNumber(int(numberOf(m_row->value(QStringLiteral("point1_number")))));
        m_ctx.state().setActiveDocNumber(m_doc);
        MenuCompiler::selectActionsTab(m_shell.ribbon());
    });
    // The constructor has just loaded everything, so the first activation only ends the first-load
    // phase. From the next one on, DataRefresh takes its other branch.
    if (m_firstLoad) {
        m_firstLoad = false;
        return;
    }
    // Deleted while the window waited (on another workstation): say so and close unsaved,
    // rather than let the clerk edit what is no more.
    bool gone = false;
    // Guarded on its own: if the check itself fails, gone stays false and DataRefresh below
    // decides whether the window can stay.
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] { gone = documentGoneSaid(m_ctx, m_doc, windowTitle()); });
    if (gone) {
        dropDeletedDocument();
        return;
    }
    if (!DataRefresh())
        closeWithFrame(this);
}

void CashOrderWindow::dropDeletedDocument()
{
    // Nothing is saved into a document that is no more; the window goes.
    m_dropped = true;
    // m_dropped has to be set by now, since closing leads to unload, which reads it to decide
    // whether to save.
    closeWithFrame(this);
}

void CashOrderWindow::Form_Deactivate() {}

bool CashOrderWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: the base call below returns its own answer, so the edit field
    // still receives its focus.
    if (watched == m_kurs->text1() && event->type() == QEvent::FocusIn)
        kursGotFocus();
    return QWidget::eventFilter(watched, event);
}

void CashOrderWindow::unload()
{
    if (m_unloaded)
        return;
    // Set before the work begins. closeEvent and the destructor both come here, and a failed save
    // must not be repeated by the second call.
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        if (!hasDocument())
            return;
        // Deleted meanwhile (from the journal, or on another workstation): nothing to save into.
        if (m_dropped || !documentExists(m_ctx, m_doc)) {
            // The window's layout does not depend on the document, so it is kept even when the
            // document is gone.
            SaveFormLayout(m_ctx, this);
            return;
        }
        // Must precede the test for an empty document below: a sum still being typed reaches
        // m_amounts only through this call.
        savePendingEdits();
        SaveFormLayout(m_ctx, this);
        // Remembers the article under the document's type, so each type keeps its own last choice.
        setting::write(m_ctx, setting::DocumentArticle(m_type), m_articl->boundText().toInt());
        // A document made for this window and left without an amount does not stay behind.
        if (m_newDoc > 0 && m_newDoc == m_doc && m_amounts.summa == 0 && m_amounts.summaDol == 0)
            dropEmptyDocument(m_ctx, m_newDoc);
    });
}

void CashOrderWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

void CashOrderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout is read on the first show only; showing the window again after hiding keeps its
    // present size and columns.
    if (!m_layoutLoaded) {
        m_layoutLoaded = true;
        guarded(m_ctx, QStringLiteral("Form_Load"), [&] { LoadFormLayout(m_ctx, this); });
        // A window opened on no document goes at once.
        if (m_doc <= 0 || !hasDocument())
            QMetaObject::invokeMethod(this, [this] { closeWithFrame(this); }, Qt::QueuedConnection);
    }
}

} // namespace orv
