/*
 * Builds and runs the client card: a header, eight tabs and the card buttons around the client
 * record held by m_card. loadData reads the record, binds the controls by their DataField property
 * and fills the unbound ones by hand, with m_filling up so that their change handlers do not write
 * back. SaveClientData commits pending grid rows first and then saves the card. A new client has
 * to be inserted before discount steps or a pasted discount can refer to it. The steps grid looks
 * straight at a record set inside m_card, so reload, delete and paste detach it first and
 * bindRules attaches it again.
 */
#include "clients/gui/client_card_window.h"
#include "windowkit/gui/typing_beside.h"
#include "windowkit/gui/unsaved_work.h"

#include "windowkit/window_registry.h"
#include "clients/gui/card_buttons.h"
#include "windowkit/window_services.h"
#include "windowkit/gui/widget_windows.h"
#include "common/settings/currency.h"
#include "db/value.h"
#include "documents/clipboard/clipboard_pastes.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "ui/client_groups.h"
#include "ui/gui/form_binding.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/pending_rows.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// Serves both as the window's object name and as the form argument of the caption lookups below,
// so a change here touches both.
const QString kForm = QStringLiteral("client_form");
// The dynamic property that carries a control's column name. It is kept apart from the object
// name, so a control can be renamed and still belong to its column: Check1 carries driver.
constexpr char kDataField[] = "DataField";
// Boxes that show a stored fraction as a percent; they are not bound, the card writes them.
constexpr const char* kPercentFields[] = {"discount_card_percent", "transport_pr", "nds"};
// The position is the tab index. buildControls pairs caption i with pages[i], the help topics are
// keyed by the same index, and ShowAgentControls casts it to ClientTab, so an entry can only move
// together with all of these.
const char* const kTabCaptions[] = {"Comunication Info", "Bank and Fiscal Info", "Calculation Info", "Delivery Points Info",
                                    "Special Info",      "Goods Category Presentation", "Routes by Days", "Point Access"};

// A null counts as off and any nonzero number as on, so 1 and -1 both give true.
bool flagOn(const QVariant& v) { return NzValue(v, 0).toDouble() != 0; }

} // namespace

// The controls must stand before loadData runs, because it looks them up by name and uses the
// result without a null check.
ClientCardWindow::ClientCardWindow(Context& ctx, int client, ReportLauncher& reports, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_client(client), m_shell(shell), m_reports(reports), m_card(ctx)
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("client_form"), kForm));
    setMinimumSize(640, 420);
    buildControls();
    new UnsavedWork(ctx, this, {[this] { return SaveClientData(); }, {}, {}, true});
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadData(); });
}

// The navigator and the grid let go of the steps first, while m_card still holds them. Members are
// destroyed after this body, and child widgets left to the QWidget destructor go later still, when
// m_card no longer exists; that is why m_tabs is deleted by hand here.
ClientCardWindow::~ClientCardWindow()
{
    m_rulesNavigator->release();
    m_rules->setDataSource(nullptr);
    // The delivery and agent pages ask the card until they are gone: they go while it is whole.
    delete m_tabs;
}

// These three search by object name, not by column, through the whole tree below the card. They
// return null when no control of that type has the name, and callers use the result directly, so
// renaming a control means changing its lookups too.
QLineEdit* ClientCardWindow::lineNamed(const QString& name) const { return findChild<QLineEdit*>(name); }
QCheckBox* ClientCardWindow::boxNamed(const QString& name) const { return findChild<QCheckBox*>(name); }
QDoubleSpinBox* ClientCardWindow::numberNamed(const QString& name) const { return findChild<QDoubleSpinBox*>(name); }

void ClientCardWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    // Braces evaluate left to right, so bankPage runs before calculationPage, which needs a box
    // made there. Tabs 3, 5, 6 and 7 start as blank pages; ClientDeliveryTabs is handed the tab
    // widget once all eight are in it.
    QWidget* pages[] = {communicationPage(), bankPage(), calculationPage(), new QWidget(this), specialPage(),
                        new QWidget(this),   new QWidget(this), new QWidget(this)};
    for (int i = 0; i < 8; ++i) {
        // Page names count from 1 while tab indexes count from 0: index 0 is TabControlPage1 and
        // index 7 is TabControlPage8.
        pages[i]->setObjectName(QStringLiteral("TabControlPage%1").arg(i + 1));
        m_tabs->addTab(pages[i], TranslateWord(m_ctx, QLatin1String(kTabCaptions[i]), kForm, QStringLiteral("TabControl1")));
    }
    layout->addWidget(m_tabs, 1);
    // The help topic follows the tab; the tabs without a topic of their own keep the last one.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        static const QMap<int, int> topics{{0, 100710}, {1, 100710}, {2, 100730}, {3, 100740}};
        if (topics.contains(index))
            setProperty("HelpContextID", topics.value(index));
    });
    m_delivery = new ClientDeliveryTabs(m_ctx, *this, m_tabs, m_shell);
    addCardButtons(m_ctx, this, layout, kForm, [this] { btnApply_Click(); });
}

// True at once for a client already stored, since TryClientInsert then does nothing. False means
// the insert did not go through, and a caller must not write rows that refer to this client.
bool ClientCardWindow::storeIfNew()
{
    TryClientInsert();
    return !m_card.isNew();
}

// A text box, check box, number box or date box bound to its column.
template <class W>
static W* bound(QWidget* parent, const char* field)
{
    // One string gives both the object name, by which lineNamed and its siblings find the control,
    // and the column. The parent owns the control.
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(field));
    w->setProperty(kDataField, QLatin1String(field));
    return w;
}

// With bind false the box gets a name but no DataField. The percent boxes need this: they show 100
// times what is stored, so a plain copy between box and column would be wrong in both directions.
static QDoubleSpinBox* numberBox(QWidget* parent, const char* field, int decimals, bool bind = true)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(field));
    if (bind)
        box->setProperty(kDataField, QLatin1String(field));
    box->setDecimals(decimals);
    // A QDoubleSpinBox starts with a range of 0 to 99.99 and clips values outside it, so without
    // this a stored limit of 5000 would show as 99.99.
    box->setRange(-1e12, 1e12);
    box->setGroupSeparatorShown(false);
    return box;
}

QWidget* ClientCardWindow::header()
{
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    auto* title = new QLabel(TranslateWord(m_ctx, QStringLiteral("Client Card"), kForm), box);
    title->setObjectName(QStringLiteral("ShadowLabel1"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    m_name = bound<QLineEdit>(box, "name_point");
    // setText fires textChanged again, so this handler re-enters itself. It stops when the cleaned
    // text equals the text it was given.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString clean = nameWithoutLineBreaks(text);
        if (clean != text)
            m_name->setText(clean);
    });
    m_group = new QComboBox(box);
    m_group->setObjectName(QStringLiteral("CliGroupList"));
    // activated fires on the user's choice only, so refilling the list in Form_Activate writes
    // nothing. The box is not bound: the group number, kept as item data, goes straight to the
    // record rather than the position in the list.
    connect(m_group, &QComboBox::activated, this, [this](int index) {
        guarded(m_ctx, QStringLiteral("CliGroupList_LostFocus"), [&] {
            if (index >= 0)
                m_card.row().setValue(QStringLiteral("cli_group_number"), m_group->itemData(index));
        });
    });
    m_closed = bound<QCheckBox>(box, "closed");
    m_closed->setText(TranslateWord(m_ctx, QStringLiteral("Closed"), kForm));
    // clicked, unlike toggled, does not fire when the stored flag is put into the box, so the
    // check runs for the user's clicks and not while loading.
    connect(m_closed, &QCheckBox::clicked, this, [this] { closed_Click(); });
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_group, 1);
    groupRow->addWidget(m_closed);
    form->addRow(title);
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Client Name"), kForm), m_name);
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Client Group"), kForm), groupRow);
    return box;
}

QWidget* ClientCardWindow::communicationPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const std::pair<const char*, const char*> fields[] = {{"address", "Address"},   {"contact_person", "Contact Person"},
                                                          {"name_ceo_person", "C.E.O. Name"}, {"email", "E-mail address"},
                                                          {"fax", "Fax Number"}, {"telefon", "Phone Number"},
                                                          {"point_comment", "Comment"}};
    for (const auto& [field, caption] : fields)
        form->addRow(TranslateWord(m_ctx, QLatin1String(caption), kForm), bound<QLineEdit>(page, field));
    return page;
}

QWidget* ClientCardWindow::bankPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    const std::pair<const char*, const char*> fields[] = {{"bank_account", "Bank Account"}, {"bank_name", "Bank Name"}, {"mfo", "MFO"},
                                                          {"okpo", "OKPO"}, {"corr_account", "Correspondent Account"}, {"kpp", "KPP"},
                                                          {"ind_num", "Tax Id"}, {"svid_num", "Certificate"}};
    for (const auto& [field, caption] : fields)
        left->addRow(TranslateWord(m_ctx, QLatin1String(caption), kForm), bound<QLineEdit>(page, field));
    lineNamed(QStringLiteral("corr_account"))->setMaxLength(32);
    QLineEdit* kpp = lineNamed(QStringLiteral("kpp"));
    // The text is cut as it changes, which covers pasted text as well as typed. setText fires the
    // signal again and the second pass finds nothing to cut. The cursor is put at the end of what
    // is left.
    connect(kpp, &QLineEdit::textChanged, this, [kpp](const QString& text) {
        const QString cut = kppText(text);
        if (cut != text) {
            kpp->setText(cut);
            kpp->setCursorPosition(int(cut.size()));
        }
    });
    auto* nds = numberBox(page, "nds", 2, false);
    nds->setSuffix(QStringLiteral("%"));
    right->addRow(TranslateWord(m_ctx, QStringLiteral("VAT Rate"), kForm), nds);
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Licence No."), kForm), bound<QLineEdit>(page, "licence_number"));
    const std::pair<const char*, const char*> dates[] = {{"licence_end_date", "Licence End Date"}, {"contract_start_date", "Contract Start Date"},
                                                         {"contract_end_date", "Contract End Date"}};
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Contract No."), kForm), bound<QLineEdit>(page, "contract_number"));
    // A date nobody entered stays empty: the box shows it blank and Apply stores none.
    for (const auto& [field, caption] : dates) {
        auto* date = bound<QDateEdit>(page, field);
        date->setCalendarPopup(true);
        allowEmptyDate(date);
        right->addRow(TranslateWord(m_ctx, QLatin1String(caption), kForm), date);
    }
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return page;
}

QWidget* ClientCardWindow::calculationPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    m_discountType = new QComboBox(page);
    m_discountType->setObjectName(QStringLiteral("DiscountTypeCombo"));
    m_discountType->addItem(TranslateWord(m_ctx, QStringLiteral("Fixed Discount"), kForm, QStringLiteral("DiscountTypeCombo")));
    m_discountType->addItem(TranslateWord(m_ctx, QStringLiteral("Variable Discount"), kForm, QStringLiteral("DiscountTypeCombo")));
    m_discountType->addItem(TranslateWord(m_ctx, QStringLiteral("cena_rozn_sprav"), kForm, QStringLiteral("DiscountTypeCombo")));
    // The list position is the stored discount_type, so items may not be reordered or inserted. 0
    // is the fixed discount, 1 the steps, 2 cena_rozn_sprav, and a level lands at level + 1:
    // cena_rozn2 is type 3 and cena_rozn15 is type 16.
    for (int level = 2; level <= 15; ++level)
        m_discountType->addItem(TranslateWord(m_ctx, QStringLiteral("cena_rozn%1").arg(level), kForm, QStringLiteral("DiscountTypeCombo")));
    // Connected after the items are added: the first item moves the index from -1 to 0, which
    // would call the handler before the percent label and the steps grid exist.
    connect(m_discountType, &QComboBox::currentIndexChanged, this, [this] { DiscountTypeCombo_Click(); });
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Discount Type"), kForm), m_discountType);
    auto* percent = numberBox(page, "discount_card_percent", 2, false);
    percent->setSuffix(QStringLiteral("%"));
    m_percentLabel = new QLabel(TranslateWord(m_ctx, QStringLiteral("Discount Percent, %"), kForm), page);
    m_percentLabel->setObjectName(QStringLiteral("discount_card_percent_label"));
    m_percentLabel->setBuddy(percent);
    form->addRow(m_percentLabel, percent);
    auto* cardRow = new QHBoxLayout;
    auto* cardNumber = bound<QLineEdit>(page, "card_number");
    cardNumber->setMaxLength(20);
    cardRow->addWidget(cardNumber, 1);
    const std::pair<const char*, const char*> buttons[] = {{"btnDiscountNumberGenerate", "Generate"}, {"btnDiscountCardPrint", "Print Discount Card"},
                                                           {"btnDiscountCopy", "Copy Discount"}, {"btnDiscountPaste", "Paste Discount"}};
    // The code below picks the buttons by their position here: 0 stands beside the card number, 1
    // to 3 share a row of their own. The order of the table above must therefore match the
    // connects.
    QList<QPushButton*> made;
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(TranslateWord(m_ctx, QLatin1String(caption), kForm), page);
        b->setObjectName(QLatin1String(name));
        made << b;
    }
    cardRow->addWidget(made[0]);
    connect(made[0], &QPushButton::clicked, this, [this] { btnDiscountNumberGenerate_Click(); });
    connect(made[1], &QPushButton::clicked, this, [this] { btnDiscountCardPrint_Click(); });
    connect(made[2], &QPushButton::clicked, this, [this] { btnDiscountCopy_Click(); });
    connect(made[3], &QPushButton::clicked, this, [this] { btnDiscountPaste_Click(); });
    form->addRow(TranslateWord(m_ctx, QStringLiteral("Discount Card Number"), kForm), cardRow);
    auto* activated = bound<QCheckBox>(page, "card_activated");
    activated->setText(TranslateWord(m_ctx, QStringLiteral("Discount Card Activated"), kForm));
    form->addRow(QString(), activated);
    auto* copyRow = new QHBoxLayout;
    for (int i = 1; i < 4; ++i)
        copyRow->addWidget(made[i]);
    form->addRow(QString(), copyRow);
    left->addLayout(form);
    m_rules = new DataGrid(page);
    m_rules->setObjectName(QStringLiteral("grdDiscountRules"));
    m_rules->setAllowUpdate(true);
    m_rules->setAllowAddNew(true);
    m_rules->setMultiSelect(MultiSelect::Simple);
    m_rules->addColumn(QStringLiteral("sales_sum"), TranslateWord(m_ctx, QStringLiteral("Sales Summa"), kForm))->setNumberFormat(QStringLiteral("Standard"));
    m_rules->addColumn(QStringLiteral("discount_percent"), TranslateWord(m_ctx, QStringLiteral("Discount Percent"), kForm))
        ->setNumberFormat(QStringLiteral("0.00%"));
    m_rules->addColumn(QStringLiteral("sales_period"), TranslateWord(m_ctx, QStringLiteral("Sales Period"), kForm));
    // Lets eventFilter see the grid taking focus, the moment when a new client has to be inserted.
    m_rules->installEventFilter(this);
    m_rules->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, QStringLiteral("grdDiscountRules_Error"), -1, e); });
    connect(m_rules, &DataGrid::beforeUpdate, this, [this](bool&) {
        // Each step refers to the client, and an empty figure counts as 0.
        Recordset& steps = m_card.discountRules();
        steps.setValue(QStringLiteral("point_number"), m_card.pointNumber());
        for (const char* field : {"sales_sum", "discount_percent", "sales_period"})
            if (steps.value(QLatin1String(field)).isNull())
                steps.setValue(QLatin1String(field), 0);
    });
    // Delete alone removes the selected steps; with Ctrl it removes just the current one, whatever
    // is selected.
    connect(m_rules, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Delete)
            deleteSteps(modifiers & Qt::ControlModifier);
    });
    // The steps' navigation bar stands under them and goes with them.
    m_rulesFrame = new QWidget(page);
    m_rulesFrame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_rulesFrame->setLayout(new QHBoxLayout);
    m_rulesFrame->layout()->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_rules, 1);
    left->addWidget(m_rulesFrame);
    m_rulesNavigator = new GridNavigator(m_ctx, this);
    m_rulesNavigator->NavigatorCreate(m_rules, m_rulesFrame);
    columns->addLayout(left, 3);

    auto* right = new QFormLayout;
    auto* transport = numberBox(page, "transport_pr", 2, false);
    transport->setSuffix(QStringLiteral("%"));
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Transportation charges, %"), kForm), transport);
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Client Exchange Rate"), kForm), numberBox(page, "client_kurs", 4));
    auto* kreditOn = bound<QCheckBox>(page, "kredit_on");
    kreditOn->setText(TranslateWord(m_ctx, QStringLiteral("Client Debt Limitation"), kForm));
    right->addRow(kreditOn);
    auto* kredit = numberBox(page, "kredit", 2);
    auto* kreditDol = numberBox(page, "kredit_dol", 2);
    // The main currency's name beside the limit in it, read when the card loads.
    auto* kreditRow = new QHBoxLayout;
    kreditRow->addWidget(kredit, 1);
    auto* moneyName = new QLabel(page);
    moneyName->setObjectName(QStringLiteral("money_name"));
    kreditRow->addWidget(moneyName);
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Maximum Debt Value"), kForm), kreditRow);
    right->addRow(TranslateWord(m_ctx, QStringLiteral("USD"), kForm), kreditDol);
    auto* dayOn = bound<QCheckBox>(page, "DayZadOn");
    dayOn->setText(TranslateWord(m_ctx, QStringLiteral("Indebtedness On"), kForm));
    right->addRow(dayOn);
    auto* days = numberBox(page, "DayZad", 0);
    // Narrows the wide range numberBox sets, so the period cannot be negative; with 0 decimals it
    // is a whole number.
    days->setRange(0, 100000);
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Period of Indebtedness"), kForm), days);
    columns->addLayout(right, 2);

    connect(kreditOn, &QCheckBox::toggled, this, [kredit, kreditDol](bool on) {
        kredit->setEnabled(on);
        kreditDol->setEnabled(on);
    });
    connect(dayOn, &QCheckBox::toggled, days, &QWidget::setEnabled);
    // editingFinished comes on Enter or when focus leaves, not from setValue. kreditEdited can
    // therefore write both boxes without calling itself, and the other limit does not jump at each
    // keystroke.
    connect(kredit, &QDoubleSpinBox::editingFinished, this, [this] { kreditEdited(true); });
    connect(kreditDol, &QDoubleSpinBox::editingFinished, this, [this] { kreditEdited(false); });
    // The nds box is on the bank page, so this loop works only because bankPage has already run;
    // before that numberNamed would return null for it.
    for (const char* field : kPercentFields)
        connect(numberNamed(QLatin1String(field)), &QDoubleSpinBox::valueChanged, this, [this, field](double value) {
            // valueChanged also fires for setValue. Without the flag, loading would write the
            // rounded figure back: a stored 0.12346 shows as 12.35 and would return as 0.1235. A
            // typed 12.5 is stored as 0.125.
            if (!m_filling)
                guarded(m_ctx, QStringLiteral("PercentChange"), [&] { m_card.row().setValue(QLatin1String(field), value / 100); });
        });
    return page;
}

QWidget* ClientCardWindow::specialPage()
{
    auto* page = new QWidget(this);
    // The card's flags make a column on the left; what an agent has besides stands to its right,
    // so that a low card still shows every row at its height.
    auto* columns = new QHBoxLayout(page);
    auto* form = new QVBoxLayout;
    columns->addLayout(form);
    const std::pair<const char*, const char*> flags[] = {
        {"comm_agent", "Commercial Agent"}, {"waiter", "Waiter"}, {"driver", "Driver"}, {"agent_use_routes", "Use Routes"}};
    for (const auto& [field, caption] : flags) {
        auto* box = bound<QCheckBox>(page, field);
        box->setText(TranslateWord(m_ctx, QLatin1String(caption), kForm));
        form->addWidget(box);
    }
    // Both boxes are renamed after binding. Their columns stay driver and agent_use_routes, but
    // from here on they are found only as Check1 and chkUseRoutes, as the connects below do.
    boxNamed(QStringLiteral("driver"))->setObjectName(QStringLiteral("Check1"));
    boxNamed(QStringLiteral("agent_use_routes"))->setObjectName(QStringLiteral("chkUseRoutes"));
    auto* agentId = new QLineEdit(page);
    agentId->setObjectName(QStringLiteral("txtAgentId"));
    agentId->setReadOnly(true);
    // Shows the client's own number under a different object name; read only, because the number
    // is the key other rows refer to.
    agentId->setProperty(kDataField, QStringLiteral("point_number"));
    form->addWidget(agentId);
    form->addStretch(1);
    columns->addStretch(1);
    // toggled is used here so that changes made by code count too: clicking Check1 clears waiter,
    // and if that was ticked the tabs are worked out again.
    for (const char* name : {"comm_agent", "waiter", "chkUseRoutes"})
        connect(boxNamed(QLatin1String(name)), &QCheckBox::toggled, this, [this] { ShowAgentControls(); });
    // A driver is no waiter.
    connect(boxNamed(QStringLiteral("Check1")), &QCheckBox::clicked, this, [this] { boxNamed(QStringLiteral("waiter"))->setChecked(false); });
    return page;
}

void ClientCardWindow::loadData()
{
    // From here until the flag drops, changes to the percent boxes and the discount type come from
    // the record and must not be written to it as edits.
    m_filling = true;
    TranslateForm(m_ctx, this);
    findChild<QLabel*>(QStringLiteral("money_name"))->setText(MoneyName(m_ctx));
    m_card.load(m_client);
    BindControlsToRecordset(this, m_card.row());
    const Recordset& row = m_card.row();
    showPercents();
    numberNamed(QStringLiteral("client_kurs"))->setEnabled(setting::read(m_ctx, setting::UseClientRate));
    // Set by hand because toggled fires only on a change. A fresh box is already clear, so loading
    // a kredit_on of 0 gives no signal and the limits would stay enabled.
    numberNamed(QStringLiteral("kredit"))->setEnabled(flagOn(row.value(QStringLiteral("kredit_on"))));
    numberNamed(QStringLiteral("kredit_dol"))->setEnabled(flagOn(row.value(QStringLiteral("kredit_on"))));
    numberNamed(QStringLiteral("DayZad"))->setEnabled(flagOn(row.value(QStringLiteral("DayZadOn"))));
    m_discountType->setCurrentIndex(NzValue(row.value(QStringLiteral("discount_type")), 0).toInt());
    bindRules();
    // The flag must drop before the next call, since DiscountTypeCombo_Click returns at once while
    // it is up and the percent box and the steps would keep their old visibility.
    m_filling = false;
    DiscountTypeCombo_Click();
    ShowAgentControls();
    m_tabs->setCurrentIndex(0);
    // Comes last, so that what loading put into the controls does not count as typing.
    markTypingClean(this);
}

// Shows the stored fractions times 100, with null as 0: 0.075 appears as 7.50. It does not raise
// m_filling itself; its callers do, otherwise each box would write its rounded value back.
void ClientCardWindow::showPercents()
{
    const Recordset& row = m_card.row();
    for (const char* field : kPercentFields)
        numberNamed(QLatin1String(field))->setValue(NzValue(row.value(QLatin1String(field)), 0).toDouble() * 100);
}

// Reloads an open card. The grid releases the steps before m_card reads the client again, and
// Form_Activate follows because loadData neither fills the group list nor selects the group.
void ClientCardWindow::LoadData()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_rules->setDataSource(nullptr);
        loadData();
        Form_Activate();
    });
}

// Run after a load, save, insert, step deletion or paste, so that the grid, the navigator and the
// delivery tabs all look at the present state of the card.
void ClientCardWindow::bindRules()
{
    m_rules->setDataSource(&m_card.discountRules());
    // The navigator works on a clone, whose position is its own, so moving in it does not move the
    // grid's record. It gets a bare pointer; m_rulesClone is what keeps the clone alive.
    m_rulesClone = m_card.discountRules().clone();
    m_rulesNavigator->NavigatorRequery(m_rulesClone.get());
    m_delivery->Requery();
}

// Each show ends in Form_Activate, which is what first fills the group list.
void ClientCardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [] {});
    Form_Activate();
}

void ClientCardWindow::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        // Groups added elsewhere meanwhile are listed.
        const int chosen = NzValue(m_card.row().value(QStringLiteral("cli_group_number")), 0).toInt();
        // The selection is taken from the record beforehand because clear drops it. If the group
        // is not in the new list, findData gives -1 and the box shows no choice; the record keeps
        // its number, since none of this fires activated.
        m_group->clear();
        for (const ClientGroup& g : readClientGroups(m_ctx, true))
            m_group->addItem(g.name, g.number);
        m_group->setCurrentIndex(m_group->findData(chosen));
    });
}

QStringList ClientCardWindow::visibleTabCaptions() const
{
    QStringList out;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->isTabVisible(i))
            out << m_tabs->tabText(i);
    return out;
}

void ClientCardWindow::ShowAgentControls()
{
    // A half-ticked box counts as off. isChecked is true for a partly checked box, so an undecided
    // flag would otherwise bring up the agent's tabs. Clearing it re-enters this method through
    // toggled, which only works out the same result sooner.
    for (const char* name : {"comm_agent", "waiter"})
        if (QCheckBox* box = boxNamed(QLatin1String(name)); box->checkState() == Qt::PartiallyChecked)
            box->setChecked(false);
    const QList<ClientTab> shown = visibleClientTabs(boxNamed(QStringLiteral("comm_agent"))->isChecked(), boxNamed(QStringLiteral("waiter"))->isChecked(),
                                                     boxNamed(QStringLiteral("chkUseRoutes"))->isChecked());
    // Tab positions double as ClientTab values here, so the enumeration and the order of the pages
    // have to agree.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabVisible(i, shown.contains(ClientTab(i)));
    // Hiding the routes box does not untick it: its state is kept, is still passed to
    // visibleClientTabs above, and is there again when the agent box is ticked.
    const bool agent = boxNamed(QStringLiteral("comm_agent"))->isChecked();
    boxNamed(QStringLiteral("chkUseRoutes"))->setVisible(agent);
    lineNamed(QStringLiteral("txtAgentId"))->setVisible(agent);
}

void ClientCardWindow::closed_Click()
{
    // clicked arrives after the box has changed, so agreeing needs no action and refusing means
    // setting the box by hand, with its signals held back.
    guarded(m_ctx, QStringLiteral("closed_Click"), [&] {
        if (m_card.closedMayChange(m_name->text()))
            return;
        // Refused: the box ends clear.
        const QSignalBlocker quiet(m_closed);
        m_closed->setChecked(false);
    });
}

// Type 0 shows the percent box, type 1 the steps with their bar, and types from 2 up neither. This
// also sets the visibility after a load or paste, so those call it directly once m_filling is
// down.
void ClientCardWindow::DiscountTypeCombo_Click()
{
    if (m_filling)
        return;
    guarded(m_ctx, QStringLiteral("DiscountTypeCombo_Click"), [&] {
        const int type = m_discountType->currentIndex();
        numberNamed(QStringLiteral("discount_card_percent"))->setVisible(type == 0);
        m_percentLabel->setVisible(type == 0);
        m_rules->setVisible(type == 1);
        m_rulesFrame->setVisible(type == 1);
        // Written only when it differs, so opening a card leaves the record untouched: a null type
        // reads as 0, matches index 0 and stays null. An index of -1, no choice, is not stored.
        if (type >= 0 && type != NzValue(m_card.row().value(QStringLiteral("discount_type")), 0).toInt())
            m_card.row().setValue(QStringLiteral("discount_type"), type);
    });
}

// home tells which box was edited. That box is the source, and both figures are written back as a
// pair at the rate current_kurs gives at this moment.
void ClientCardWindow::kreditEdited(bool home)
{
    guarded(m_ctx, home ? QStringLiteral("kredit_AfterUpdate") : QStringLiteral("kredit_dol_AfterUpdate"), [&] {
        QDoubleSpinBox* kredit = numberNamed(QStringLiteral("kredit"));
        QDoubleSpinBox* kreditDol = numberNamed(QStringLiteral("kredit_dol"));
        const double rate = current_kurs(m_ctx);
        const CreditLimits limits = home ? creditFromHome(kredit->value(), rate) : creditFromSecond(kreditDol->value(), rate);
        kredit->setValue(limits.kredit);
        kreditDol->setValue(limits.kreditDol);
    });
}

// Returns true only when the card itself was saved. Rows still being typed are committed first,
// and a failure there ends the save before the card is touched. Callers rely on the result to
// decide whether to close or print.
bool ClientCardWindow::SaveClientData()
{
    // The steps, delivery points and agent rows being typed are kept, as the card is.
    if (!commitPendingRows(*this))
        return false;
    // The copy from controls to record is handed over as a callback, so m_card decides when,
    // within its save, the typed values enter the row.
    const bool saved = m_card.save(m_name->text(), lineNamed(QStringLiteral("card_number"))->text(), [this] { SaveFieldsToRecordset(this, m_card.row()); });
    if (saved) {
        bindRules();
        markTypingClean(this);
        if (TypingBesidePanel* beside = TypingBesidePanel::find(this))
            beside->clear();
    } else if (const auto beside = m_card.takeChangedElsewhere()) {
        showChangedElsewhere(
            m_ctx, this, qobject_cast<QBoxLayout*>(layout()), m_name->text(), *beside,
            [this] {
                // The stored values replace what the controls show. The flag keeps the percent
                // boxes from writing them back as edits.
                m_filling = true;
                ShowStoredFields(this, m_card.row());
                showPercents();
                m_filling = false;
            },
            [this](const QString& field) { return boundFieldCaption(this, field); },
            [this](const TypingBeside& t) {
                // Percent columns are handled first because they have no bound control and arrive
                // as fractions: 0.2 becomes 20 in the box. m_filling is down here, so the box's
                // own handler then puts the changed value into the record.
                for (const char* field : kPercentFields)
                    if (t.field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                        numberNamed(QLatin1String(field))->setValue(NzValue(t.typed, 0).toDouble() * 100);
                        return;
                    }
                // A field that no bound control accepts goes straight into the record, so the
                // typed value is kept even without a box for it.
                if (!putIntoBoundControl(this, t.field, t.typed))
                    guarded(m_ctx, QStringLiteral("SaveClientData"), [&] { m_card.row().setValue(t.field, t.typed); });
            });
    }
    return saved;
}

// The card closes only after a successful save; otherwise it stays open with what was typed.
void ClientCardWindow::btnApply_Click()
{
    if (SaveClientData())
        closeCard();
}

// Does nothing for a stored client. It returns no result, so callers ask m_card.isNew()
// afterwards. When the insert does not go through, the cursor goes to the name.
void ClientCardWindow::TryClientInsert()
{
    if (!m_card.isNew())
        return;
    if (m_card.insertIfNew(m_name->text(), [this] { SaveFieldsToRecordset(this, m_card.row()); }))
        bindRules();
    else
        m_name->setFocus();
}

// The event is only watched, not consumed: it passes on to the base class, so the grid still
// handles its focus. If the insert is refused, TryClientInsert sends the focus back to the name.
bool ClientCardWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A new client is written before a step can refer to it.
    if (watched == m_rules && event->type() == QEvent::FocusIn && m_card.isNew())
        TryClientInsert();
    return QWidget::eventFilter(watched, event);
}

void ClientCardWindow::deleteSteps(bool currentOnly)
{
    guarded(m_ctx, QStringLiteral("grdDiscountRules_KeyUp"), [&] {
        // The selection is replaced by the current row, so one path below serves both cases.
        // Without a current row it stays empty and nothing is asked or deleted.
        if (currentOnly) {
            m_rules->clearSelBookmarks();
            if (const auto current = m_rules->bookmark())
                m_rules->addSelBookmark(*current);
        }
        QList<int> keys;
        // The bookmarks are walked on a clone, so reading the keys does not move the grid's
        // current record.
        RecordsetPtr clone = m_card.discountRules().clone();
        for (const DataGrid::Bookmark b : m_rules->selBookmarks()) {
            clone->setBookmark(b);
            keys << NzValue(clone->value(QStringLiteral("discount_rules_number")), 0).toInt();
        }
        // With no rows chosen the first test settles it and the question is not shown.
        if (keys.isEmpty() || ShowMessage(m_ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return;
        // The keys are already collected, so the grid can let go of the steps before they are
        // deleted; bindRules then attaches what remains.
        m_rules->setDataSource(nullptr);
        m_card.deleteDiscountRules(keys);
        bindRules();
    });
}

// The number goes into the box, not straight into the record, so it is saved the same way as a
// typed one.
void ClientCardWindow::btnDiscountNumberGenerate_Click()
{
    guarded(m_ctx, QStringLiteral("btnDiscountNumberGenerate_Click"), [&] { lineNamed(QStringLiteral("card_number"))->setText(m_card.nextCardNumber()); });
}

void ClientCardWindow::btnDiscountCopy_Click()
{
    guarded(m_ctx, QStringLiteral("btnDiscountCopy_Click"), [&] {
        // The flag, type and percent are taken from the controls, so changes not yet saved are
        // copied too. The percent goes out as a fraction: 15.00 on screen is passed as 0.15.
        QGuiApplication::clipboard()->setText(m_card.discountCopyText(boxNamed(QStringLiteral("card_activated"))->isChecked(),
                                                                      m_discountType->currentIndex(),
                                                                      numberNamed(QStringLiteral("discount_card_percent"))->value() / 100));
    });
}

void ClientCardWindow::btnDiscountPaste_Click()
{
    guarded(m_ctx, QStringLiteral("btnDiscountPaste_Click"), [&] {
        // Only a copied discount is taken: another text neither writes a new client nor asks
        // for its name.
        const QString text = QGuiApplication::clipboard()->text();
        if (!isDiscountCopyText(text))
            return;
        // Pasted steps refer to the client, so a new one is inserted first. If it is still new
        // afterwards, nothing is pasted.
        if (m_card.isNew()) {
            TryClientInsert();
            if (m_card.isNew())
                return;
        }
        m_rules->setDataSource(nullptr);
        m_card.pasteDiscount(text);
        bindRules();
        // The paste changed the record behind the controls, so the three affected ones are filled
        // again by hand under the flag. DiscountTypeCombo_Click has to follow once it is down, to
        // show the percent or the steps.
        m_filling = true;
        const Recordset& row = m_card.row();
        boxNamed(QStringLiteral("card_activated"))->setChecked(flagOn(row.value(QStringLiteral("card_activated"))));
        numberNamed(QStringLiteral("discount_card_percent"))->setValue(NzValue(row.value(QStringLiteral("discount_card_percent")), 0).toDouble() * 100);
        m_discountType->setCurrentIndex(NzValue(row.value(QStringLiteral("discount_type")), 0).toInt());
        m_filling = false;
        DiscountTypeCombo_Click();
    });
}

// The report is given only a filter on point_number, not the card's values, so the card is saved
// first; a failed save prints nothing.
void ClientCardWindow::btnDiscountCardPrint_Click()
{
    if (!SaveClientData())
        return;
    guarded(m_ctx, QStringLiteral("btnDiscountCardPrint_Click"), [&] {
        const QDateTime today(m_ctx.now().date(), QTime(0, 0));
        ReportRequest request;
        request.name = QStringLiteral("Discount Card");
        request.start = today;
        request.end = today;
        // For client 57 the filter reads point_number=57. The number is read after the save, when
        // a new client has one.
        request.filter = QStringLiteral("point_number=%1").arg(NzValue(m_card.row().value(QStringLiteral("point_number")), 0).toInt());
        m_reports.launch(request);
    });
}

void ClientCardWindow::closeCard()
{
    closeWithFrame(this);
}

// The navigator is released here and again in the destructor, so release has to stand a second
// call. The layout is stored before the base class handles the close.
void ClientCardWindow::closeEvent(QCloseEvent* event)
{
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        m_rulesNavigator->release();
        SaveFormLayout(m_ctx, this);
    });
    QWidget::closeEvent(event);
}

} // namespace orv
