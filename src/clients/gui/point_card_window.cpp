/*
 * Implements the department card: it builds the controls in code, fills them from the department
 * row held by m_card, and saves them back. Controls with a DataField property are carried by the
 * form binding, while the group, type and numbering boxes are moved by hand. The hall pages reach
 * the card through HallCard and need its number, so they are reread whenever a new department gets
 * one. Saving goes through SavePointData, which takes pending grid rows first, then the card, and
 * then opens the follow-up for user rights. Form_Activate and Form_Deactivate refresh the group
 * list and show or hide the card's ribbon tab.
 */
#include "clients/gui/point_card_window.h"
#include "windowkit/gui/unsaved_work.h"

#include "catalog/gui/card_ribbon.h"
#include "windowkit/gui/ribbon_builders.h"
#include "clients/gui/user_card_window.h"
#include "windowkit/gui/widget_windows.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "ui/client_groups.h"
#include "ui/gui/form_binding.h"
#include "ui/gui/pending_rows.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString kForm = QStringLiteral("PointCard");
// Dynamic property holding the name of the row field a control shows. The number, name and closed
// controls have it, as do the boxes made by detailsPage; a control without it has to be loaded and
// stored by its own code.
constexpr char kDataField[] = "DataField";
constexpr int kPointCardTab = 5500;
const QString kUserCard = QStringLiteral("UserCard");
const QString kUserList = QStringLiteral("user_list");
// Position of the rights page among the user card's tabs; it has to follow the order of tabs in
// UserCardWindow.
constexpr int kRightsTab = 1;

using MenuCompiler::button;
constexpr MenuCompiler::MenuRow kLists[] = {button(Cmd::PointGroup, "Department Group"), button(Cmd::GoodsItemCard, "Goods Item Card")};
const MenuCompiler::Builder kListsGroup{"CreatePointCardListsGroup", kLists};

using Fields = QList<std::pair<const char*, const char*>>;

} // namespace

// The controls must exist before LoadData, which fills them. UnsavedWork is given SavePointData as
// its way to save, so its saving takes the same path as the Apply button.
PointCardWindow::PointCardWindow(Context& ctx, WindowRegistry* windows, WindowShell& shell, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_windows(windows), m_shell(shell), m_card(ctx)
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("Department Card"), kForm));
    setMinimumSize(640, 420);
    buildControls();
    new UnsavedWork(ctx, this, {[this] { return SavePointData(); }, {}, {}, true});
    LoadData();
}

// Left to QWidget, the pages would be destroyed after m_card and after this class's own overrides
// were gone, yet RedirectionPage still works in its destructor. Deleting m_tabs here takes the
// pages with it; Qt removes a deleted child from its parent, so it is not deleted twice.
PointCardWindow::~PointCardWindow()
{
    removeCardRibbonTab(m_shell, m_ribbonTab);
    // The hall pages ask the card until they are gone: they go while it is whole.
    delete m_tabs;
}

QLineEdit* PointCardWindow::lineNamed(const QString& name) const { return findChild<QLineEdit*>(name); }

// Creates the header and six tabs, with General Info at index 0, where LoadData and
// PointTypeCombo_Click return to. Both hall pages are always created; showHallPages only decides
// whether their tabs are seen.
void PointCardWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    auto* title = new QLabel(TranslateWord(m_ctx, QStringLiteral("Department Card"), kForm), this);
    title->setObjectName(QStringLiteral("ShadowLabel1"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    header->addRow(title);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("point1_number"));
    m_number->setProperty(kDataField, QStringLiteral("point_number"));
    m_number->setReadOnly(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name_point"));
    m_name->setProperty(kDataField, QStringLiteral("name_point"));
    // Pasted line breaks are taken out of the name. setText raises textChanged again, and the
    // second pass finds nothing to remove; as the text gets shorter each time, this comes to an
    // end.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.contains(QStringLiteral("\r\n")))
            m_name->setText(QString(text).remove(QStringLiteral("\r\n")));
    });
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("CliGroupList"));
    // QComboBox::activated comes only from a choice by the user, so refilling the list in
    // Form_Activate does not write to the row. The group number is the item's data, the name only
    // its text.
    connect(m_group, &QComboBox::activated, this, [this](int index) {
        guarded(m_ctx, QStringLiteral("CliGroupList_LostFocus"), [&] { m_card.row().setValue(QStringLiteral("cli_group_number"), m_group->itemData(index)); });
    });
    auto* clear = new QPushButton(QStringLiteral("X"), this);
    clear->setObjectName(QStringLiteral("GroupPointClearBtn"));
    clear->setMaximumWidth(30);
    connect(clear, &QPushButton::clicked, this, [this] {
        guarded(m_ctx, QStringLiteral("GroupPointClearBtn_Click"), [&] {
            // 0 in the row stands for no group, and index -1 leaves the box blank to match.
            m_card.row().setValue(QStringLiteral("cli_group_number"), 0);
            m_group->setCurrentIndex(-1);
        });
    });
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("PointTypeCombo"));
    // The position in this list is the value stored in point_type: choosing "WorkShop" stores 1.
    // The order must agree with PointType, since showHallPages compares the index with
    // RestaurantHall.
    for (const char* type : {"Inventory", "WorkShop", "Restaurant Hall"})
        m_type->addItem(TranslateWord(m_ctx, QLatin1String(type), kForm, QStringLiteral("PointTypeCombo")));
    connect(m_type, &QComboBox::activated, this, [this] { PointTypeCombo_Click(); });
    m_closed = new QCheckBox(TranslateWord(m_ctx, QStringLiteral("Closed"), kForm), this);
    m_closed->setObjectName(QStringLiteral("closed"));
    m_closed->setProperty(kDataField, QStringLiteral("closed"));
    connect(m_closed, &QCheckBox::clicked, this, [this] { closed_Click(); });
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_group, 1);
    groupRow->addWidget(clear);
    groupRow->addWidget(m_type);
    groupRow->addWidget(m_closed);
    header->addRow(TranslateWord(m_ctx, QStringLiteral("Number"), kForm), m_number);
    header->addRow(TranslateWord(m_ctx, QStringLiteral("Name of Department"), kForm), m_name);
    header->addRow(TranslateWord(m_ctx, QStringLiteral("Point Group"), kForm), groupRow);
    layout->addLayout(header);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    const auto tab = [&](QWidget* page, const char* caption) { m_tabs->addTab(page, TranslateWord(m_ctx, QLatin1String(caption), kForm)); };
    tab(detailsPage({{"name_firm", "Company Name"}, {"address", "Address"}, {"telefon", "Phone Number"}, {"fax", "Fax Number"},
                     {"email", "E-mail address"}, {"ma_otv_person", "Materially Responsible Person"}, {"name_1_person", "C.E.O. Name"},
                     {"prof_1_person", "C.E.O. title"}, {"name_2_person", "Chief Financial Officer Name"},
                     {"prof_2_person", "Chief Financial Officer title"}},
                    {{"name_firm_from_param", "Use in documents company name from system Settings"},
                     {"ExportDocumentToFranchiseService", "Export Documents to Frinchise Service"}}),
        "General Info");
    tab(detailsPage({{"ind_num", "Tax Id"}, {"svid_num", "Certificate"}, {"kpp", "KPP"}, {"name_firm_fiscal", "Company Name"},
                     {"address_fiscal", "Address"}, {"telefon_fiscal", "Phone Number"}, {"name_1_person_fiscal", "C.E.O. Name"},
                     {"prof_1_person_fiscal", "C.E.O. title"}, {"name_2_person_fiscal", "Chief Financial Officer Name"},
                     {"prof_2_person_fiscal", "Chief Financial Officer title"}, {"ma_otv_person_fiscal", "Materially Responsible Person"}},
                    {{"nds_payer", "VAT Payer"}, {"name_firm_from_param_fiscal", "Use in fiscal documents company name from system Settings"}}),
        "Fiscal Info");
    tab(detailsPage({{"bank_name", "Bank Name"}, {"bank_account", "Bank Account"}, {"mfo", "MFO"}, {"okpo", "OKPO"},
                     {"corr_account", "Correspondent Account"}, {"iban", "IBAN"}, {"Swiftcode", "Swift Code"},
                     {"BankClearingNumber", "Bankclearing Nr."}, {"Postconto", "Postconto"}},
                    {{"bank_from_param", "Use Bank Details from System Settings"}}),
        "Bank Info");
    tab(countersPage(), "Document Enumeration");
    m_tables = new HallTablesPage(m_ctx, *this, this);
    m_redirection = new RedirectionPage(m_ctx, *this, m_windows, m_shell, this);
    tab(m_tables, "Tables");
    tab(m_redirection, "Orders Redirection");
    layout->addWidget(m_tabs, 1);
    // lineNamed searches by object name, which detailsPage sets to the field name, so these lines
    // must come after the pages are made. Renaming either field above without changing it here
    // would give a null pointer.
    lineNamed(QStringLiteral("kpp"))->setMaxLength(10);
    lineNamed(QStringLiteral("corr_account"))->setMaxLength(32);
}

// Makes one text box per entry of fields and one check box per entry of flags, each pair being
// field name and caption. The field name serves as object name and as DataField, so a new entry
// needs no further code to be bound.
QWidget* PointCardWindow::detailsPage(const Fields& fields, const Fields& flags)
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const auto& [field, caption] : fields) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QLatin1String(field));
        box->setProperty(kDataField, QLatin1String(field));
        form->addRow(TranslateWord(m_ctx, QLatin1String(caption), kForm), box);
    }
    for (const auto& [field, caption] : flags) {
        auto* box = new QCheckBox(TranslateWord(m_ctx, QLatin1String(caption), kForm), page);
        box->setObjectName(QLatin1String(field));
        box->setProperty(kDataField, QLatin1String(field));
        form->addRow(box);
    }
    return page;
}

QWidget* PointCardWindow::countersPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const CounterSeries& c : departmentCounters()) {
        auto* box = new QLineEdit(page);
        // The series number is part of the object name, so series 3 gives "NewDocNumber3". The
        // boxes are also kept in m_counters by series, which is how loading and saving reach them.
        box->setObjectName(QStringLiteral("NewDocNumber%1").arg(c.series));
        form->addRow(TranslateWord(m_ctx, QLatin1String(c.caption), kForm), box);
        m_counters.insert(c.series, box);
    }
    return page;
}

// The row is loaded first, because everything after it reads from m_card. Form_Activate comes last
// as it takes the group from that row.
void PointCardWindow::LoadData()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        TranslateForm(m_ctx, this);
        m_card.load(m_ctx.activePointNumber());
        BindControlsToRecordset(this, m_card.row());
        // A department stored as closed while it still holds stock is shown unticked.
        closed_Click();
        const QMap<int, QString> counters = m_card.counters();
        // A series with no stored number gives an empty box, since QMap::value returns an empty
        // text for a missing key.
        for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it)
            it.value()->setText(counters.value(it.key()));
        // Setting the index from code does not raise activated, so the hall tabs are brought into
        // line by the direct call that follows. A null type counts as 0, the first entry.
        m_type->setCurrentIndex(NzValue(m_card.row().value(QStringLiteral("point_type")), 0).toInt());
        showHallPages();
        findChild<QCheckBox*>(QStringLiteral("ExportDocumentToFranchiseService"))
            ->setVisible(setting::read(m_ctx, setting::UseFranchiseService));
        m_tabs->setCurrentIndex(0);
        m_tables->Requery();
        m_redirection->LoadDestinations();
        m_redirection->OrdersRedirectionRequery();
        // The ribbon tab is made once; a later load keeps the one already there.
        if (!m_ribbonTab)
            m_ribbonTab = makeCardRibbonTab(m_ctx, m_shell, kPointCardTab, "Point Card", false,
                                            {{"Actions", 5401, MenuCompiler::CreateCardSaveGroup}, {"Lists", 5402, kListsGroup}});
        Form_Activate();
    });
    // Filling the controls is not the user's typing, so the card is marked clean once they all
    // have their values.
    markTypingClean(this);
}

// firstShow receives the activation callbacks, and Form_Activate is also called directly, so the
// groups and the ribbon tab are refreshed each time the card is shown.
void PointCardWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    Form_Activate();
}

void PointCardWindow::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        m_redirection->RestoreFirstRow();
        // The group is read from the row and not from the box, because clear() drops the box's
        // selection. After the refill, findData gives -1 when no group has that number, 0
        // included, and the box stays blank.
        const int chosen = NzValue(m_card.row().value(QStringLiteral("cli_group_number")), 0).toInt();
        m_group->clear();
        for (const ClientGroup& g : readClientGroups(m_ctx, false))
            m_group->addItem(g.name, g.number);
        m_group->setCurrentIndex(m_group->findData(chosen));
        // While the constructor is loading, the window is not yet visible and the ribbon tab stays
        // hidden; showEvent calls again and shows it.
        showCardRibbonTab(m_shell, m_ribbonTab, isVisible());
    });
}

void PointCardWindow::Form_Deactivate()
{
    showCardRibbonTab(m_shell, m_ribbonTab, false);
}

void PointCardWindow::PointTypeCombo_Click()
{
    guarded(m_ctx, QStringLiteral("PointTypeCombo_Click"), [&] {
        const int index = m_type->currentIndex();
        // The row is written only when the type differs, so picking the same type again does not
        // change it.
        if (index != NzValue(m_card.row().value(QStringLiteral("point_type")), 0).toInt())
            m_card.row().setValue(QStringLiteral("point_type"), index);
        showHallPages();
        // The user may stand on a hall page whose tab has just been hidden, so the card goes back
        // to the first page.
        m_tabs->setCurrentIndex(0);
    });
}

// Hiding a tab keeps its page and rows, so switching the type to another and back loses nothing
// shown there.
void PointCardWindow::showHallPages()
{
    const bool hall = m_type->currentIndex() == int(PointType::RestaurantHall);
    m_tabs->setTabVisible(m_tabs->indexOf(m_tables), hall);
    m_tabs->setTabVisible(m_tabs->indexOf(m_redirection), hall);
}

// Stores a new department so that other rows can refer to its number; for a stored one it returns
// true at once. It returns false when the insert was refused, with the focus on the name box.
bool PointCardWindow::TryPointInsert()
{
    if (!m_card.isNew())
        return true;
    // The name box has the focus before the message, so closing it does not bring the user
    // back to the grid that asked.
    if (m_name->text().trimmed().isEmpty())
        m_name->setFocus();
    // The callback copies the controls into the row, so insertIfNew decides at what point the
    // typed values are taken over.
    if (!m_card.insertIfNew(m_name->text(), [this] { SaveFieldsToRecordset(this, m_card.row()); })) {
        m_name->setFocus();
        return false;
    }
    m_number->setText(QString::number(m_card.pointNumber()));
    // The pages were read while the card had no number. Now that it has one they are read again,
    // the destinations too, because the list leaves out the department itself.
    m_tables->Requery();
    m_redirection->LoadDestinations();
    m_redirection->OrdersRedirectionRequery();
    return true;
}

void PointCardWindow::closed_Click()
{
    guarded(m_ctx, QStringLiteral("closed_Click"), [&] {
        // An unticked box ends the method before closingAllowed is asked; the question matters
        // only when closing. LoadData calls this too, to test a stored closed flag.
        if (!m_closed->isChecked() || m_card.closingAllowed())
            return;
        // Signals are blocked while the tick is taken back, so slots on the box's toggled signal
        // do not see this as another change.
        const QSignalBlocker quiet(m_closed);
        m_closed->setChecked(false);
    });
}

// Returns false as soon as the pending rows or the card are not stored; btnApply_Click then leaves
// the card open, and the typing is not marked clean.
bool PointCardWindow::SavePointData()
{
    // A hall table or redirection being typed is kept, as the card is.
    if (!commitPendingRows(*this))
        return false;
    QMap<int, QString> typed;
    for (auto it = m_counters.cbegin(); it != m_counters.cend(); ++it)
        typed.insert(it.key(), it.value()->text());
    // Read before save, which gives a new department its number. A new card needs its destinations
    // and redirections read again; for a stored one only the tables are reread.
    const bool wasNew = m_card.isNew();
    if (!m_card.save(m_name->text(), typed, [this] { SaveFieldsToRecordset(this, m_card.row()); }))
        return false;
    m_number->setText(QString::number(m_card.pointNumber()));
    m_tables->Requery();
    if (wasNew) {
        m_redirection->LoadDestinations();
        m_redirection->OrdersRedirectionRequery();
    }
    markTypingClean(this);
    openRightsFollowUp();
    return true;
}

// After a save, m_card says whether rights for a new department remain to be given: nothing to do,
// the user list, or the card of one user. The variable user is filled by rightsForNewDepartment
// and used only in the last case.
void PointCardWindow::openRightsFollowUp()
{
    guarded(m_ctx, QStringLiteral("SavePointData"), [&] {
        int user = 0;
        const RightsFollowUp next = m_card.rightsForNewDepartment(user);
        if (next == RightsFollowUp::None || !m_windows)
            return;
        if (next == RightsFollowUp::UserList) {
            // A list already open is unloaded first, so that it comes up newly loaded.
            MenuCompiler::unloadIfLoaded(*m_windows, kUserList);
            MenuCompiler::FormShowRefresh(m_ctx, *m_windows, kUserList);
            return;
        }
        MenuCompiler::reopenOnRecord(m_ctx, *m_windows, kUserCard, user);
        // A card that did not open, or a window holding another widget, gives a null cast; then
        // only the switch to the rights page is left out.
        if (auto* card = dynamic_cast<WidgetWindow*>(m_windows->loaded(kUserCard)))
            if (auto* window = qobject_cast<UserCardWindow*>(card->widget()))
                window->tabs()->setCurrentIndex(kRightsTab);
    });
}

void PointCardWindow::btnApply_Click()
{
    if (SavePointData())
        closeCard();
}

void PointCardWindow::closeCard()
{
    closeWithFrame(this);
}

// The redirection page stores its sorting here, while its grid is intact; the later call from its
// destructor then does nothing. The base handler stands outside the guarded block, so closing goes
// on even when one of these steps fails.
void PointCardWindow::closeEvent(QCloseEvent* event)
{
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        m_redirection->unload();
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
    });
    QWidget::closeEvent(event);
}

} // namespace orv
