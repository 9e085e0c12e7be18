/*
 * Builds the user card's controls, fills them from the row a UserCard holds and writes them back
 * through it. Plain fields carry the name of their row field as a property and go through the form
 * binding helpers, while the discount limit and the rights grid are moved by hand. The rights grid
 * works on a copy, m_lines, which belongs to the key in m_shownRights; zero there means nothing is
 * shown and nothing is written. Code that changes the department rows settles the shown rights,
 * detaches the grid, changes the rows and binds again, and binding ends in departmentChanged.
 * While m_filling is set, the change handlers take values as coming from the program, not from the
 * user.
 */
#include "clients/gui/user_card_window.h"
#include "windowkit/gui/typing_beside.h"
#include "windowkit/gui/unsaved_work.h"

#include "common/documents/doc_types.h"
#include "common/lookup.h"
#include "clients/gui/card_buttons.h"
#include "windowkit/gui/widget_windows.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "ui/gui/form_binding.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {

const QString kForm = QStringLiteral("UserCard");
constexpr char kDataField[] = "DataField";
// The order is that of RightsLine::rights: caption 0 heads grid column 1 and stands for rights[0],
// caption 4 heads column 5. Moving a caption without the stored rights would show one right under
// the name of another.
const char* const kActionCaptions[] = {"View", "Edit", "Approve", "Rollback", "Delete"};
using Fields = QList<std::pair<const char*, const char*>>;

// The field name doubles as the object name, so boxNamed can find a box by its field. A caller may
// rename the box afterwards, as is done for the closed flag, because the property still ties it to
// the field.
QCheckBox* boundBox(QWidget* parent, Context& ctx, const char* field, const char* caption)
{
    auto* box = new QCheckBox(TranslateWord(ctx, QLatin1String(caption), kForm), parent);
    box->setObjectName(QLatin1String(field));
    box->setProperty(kDataField, QLatin1String(field));
    return box;
}

} // namespace

UserCardWindow::UserCardWindow(Context& ctx, int user, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_user(user), m_card(ctx)
{
    setObjectName(kForm);
    setWindowTitle(TranslateWord(ctx, QStringLiteral("User Card"), kForm));
    setMinimumSize(640, 420);
    buildControls();
    // Ticks in the rights grid live in m_lines, outside the bound fields, so m_rightsChanged is
    // handed over separately; saveCard is the way to store both.
    new UnsavedWork(ctx, this, {[this] { return saveCard(); }, {}, [this] { return m_rightsChanged; }, true});
    LoadData();
}

// The grid is a child widget and is destroyed by the QWidget base, after the member m_card is
// gone. Detaching it here keeps it from holding a pointer to the card's recordset past that
// moment.
UserCardWindow::~UserCardWindow() { m_departments->setDataSource(nullptr); }

QCheckBox* UserCardWindow::boxNamed(const QString& name) const { return findChild<QCheckBox*>(name); }

void UserCardWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text1"));
    m_number->setProperty(kDataField, QStringLiteral("user_number"));
    m_number->setReadOnly(true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("user_name"));
    m_name->setProperty(kDataField, QStringLiteral("user_name"));
    // Strips line breaks that arrive with the text. setText raises textChanged again, and that
    // second pass ends because each removal shortens the text until no pair is left.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.contains(QStringLiteral("\r\n")))
            m_name->setText(QString(text).remove(QStringLiteral("\r\n")));
    });
    auto* fullName = new QLineEdit(this);
    fullName->setObjectName(QStringLiteral("address"));
    fullName->setProperty(kDataField, QStringLiteral("user_fullname"));
    m_closed = boundBox(this, m_ctx, "closed", "Closed");
    m_closed->setObjectName(QStringLiteral("chkClosed"));
    // clicked comes from the user and not from setChecked, so loading a closed user does not ask
    // closingAllowed. The box is already ticked when this runs, hence a refusal has to untick it,
    // quietly so that other listeners see no further change.
    connect(m_closed, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked && !m_card.closingAllowed()) {
            const QSignalBlocker quiet(m_closed);
            m_closed->setChecked(false);
        }
    });
    header->addRow(TranslateWord(m_ctx, QStringLiteral("User Number"), kForm), m_number);
    header->addRow(TranslateWord(m_ctx, QStringLiteral("User Name"), kForm), m_name);
    header->addRow(TranslateWord(m_ctx, QStringLiteral("User Full Name"), kForm), fullName);
    header->addRow(m_closed);
    layout->addLayout(header);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->addTab(publicPage(), TranslateWord(m_ctx, QStringLiteral("Public Rights"), kForm));
    m_tabs->addTab(accessPage(), TranslateWord(m_ctx, QStringLiteral("Point Access and Rights"), kForm));
    m_tabs->addTab(otherPage(), TranslateWord(m_ctx, QStringLiteral("Other Rights"), kForm));
    layout->addWidget(m_tabs, 1);
    // Each tab has its help topic.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { setProperty("HelpContextID", 101010 + 10 * index); });
    addCardButtons(m_ctx, this, layout, kForm, [this] { btnApply_Click(); });
}

QWidget* UserCardWindow::publicPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* flags = new QVBoxLayout;
    const Fields switches{{"admin", "Administrator"},
                          {"cli_zad", "Debt Write-off"},
                          {"tovar_sprav", "Goods Lists Edit"},
                          {"cli_sprav", "Client Lists Edit"},
                          {"articl_sprav", "Articl List Edit"},
                          {"cash_report_access", "Total Results Access"},
                          {"settlements_access", "Settlements Access"},
                          {"allow_sales_kurs", "Allow to Change Sales Exchange Rate"},
                          {"allow_purchase_kurs", "Allow to Change Purchase Exchange Rate"},
                          {"point_sprav", "Location List Edit"},
                          {"report_access", "Report Access"},
                          {"sale_more_purchase", "Sale Prices not Less Purchase Prices"},
                          {"negative_rests", "Allow Negative Rests for Issue"},
                          {"route_sprav", "Route List Edit"}};
    for (const auto& [field, caption] : switches)
        flags->addWidget(boundBox(page, m_ctx, field, caption));
    flags->addStretch(1);
    // The lookup works although the page is not in the tab widget yet: the page was created as a
    // child of this window and findChild searches all levels.
    connect(boxNamed(QStringLiteral("admin")), &QCheckBox::clicked, this, [this](bool checked) {
        // Mirrors the closed flag the other way round: taking the administrator right away may be
        // refused, and then the tick is put back.
        if (!checked && !m_card.adminMayBeCleared()) {
            const QSignalBlocker quiet(boxNamed(QStringLiteral("admin")));
            boxNamed(QStringLiteral("admin"))->setChecked(true);
        }
    });
    auto* right = new QFormLayout;
    for (const char* field : {"days_backward", "days_forward"}) {
        NumberBoxDesign design;
        design.name = QLatin1String(field);
        design.field = QLatin1String(field);
        design.spinner = true;
        design.spinnerInside = true;
        design.natural = true;
        ORVTextBox* days = placeNumberBox(page, design);
        // The comparison with a string_view compares the characters; two plain const char pointers
        // would compare addresses.
        right->addRow(TranslateWord(m_ctx, QLatin1String(field == std::string_view("days_backward") ? "Days Backward" : "Forward"), kForm), days);
    }
    // The largest discount is typed in percent, from 0 to 100, and kept as a fraction.
    NumberBoxDesign percent;
    // No field is set in this design, unlike the day boxes above, because the box shows a
    // percentage and the row holds a fraction. Loading, storing and showing a conflict therefore
    // each convert the value themselves.
    percent.name = QStringLiteral("max_discount");
    percent.format = QStringLiteral("0.00");
    percent.spinner = true;
    percent.spinnerInside = true;
    ORVTextBox* discount = placeNumberBox(page, percent);
    connect(discount, &ORVTextBox::AfterUpdate, this, [this, discount] {
        if (m_filling)
            return;
        guarded(m_ctx, QStringLiteral("max_discount_AfterUpdate"), [&] {
            // Typing 15 stores 0.15; typing 120 is cut to 100, shown as 100 and stored as 1.
            const double value = std::clamp(discount->Value(), 0.0, 100.0);
            if (value != discount->Value())
                discount->setValue(value);
            m_card.row().setValue(QStringLiteral("max_discount"), value / 100);
        });
    });
    right->addRow(TranslateWord(m_ctx, QStringLiteral("Maximum Discount for Issue (0-100%)"), kForm), discount);
    columns->addLayout(flags, 2);
    columns->addLayout(right, 1);
    return page;
}

QWidget* UserCardWindow::accessPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    m_departments = new DataGrid(page);
    m_departments->setObjectName(QStringLiteral("perech"));
    m_departments->setAllowUpdate(false);
    m_departments->setAllowAddNew(false);
    m_departments->setMultiSelect(MultiSelect::Simple);
    m_departments->addColumn(QStringLiteral("name_point"), TranslateWord(m_ctx, QStringLiteral("Department"), kForm));
    connect(m_departments, &DataGrid::rowColChange, this, [this] { departmentChanged(); });
    connect(m_departments, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelectedDepartments();
    });
    left->addWidget(m_departments, 1);
    auto* addRow = new QHBoxLayout;
    m_pointDrop = new QComboBox(page);
    m_pointDrop->setObjectName(QStringLiteral("PointDrop"));
    auto* add = new QPushButton(TranslateWord(m_ctx, QStringLiteral("Add"), kForm), page);
    add->setObjectName(QStringLiteral("btnAddPoint"));
    auto* addAll = new QPushButton(TranslateWord(m_ctx, QStringLiteral("Add All Locations"), kForm), page);
    addAll->setObjectName(QStringLiteral("btnAddAllPoint"));
    connect(add, &QPushButton::clicked, this, [this] { addChosenDepartment(); });
    connect(addAll, &QPushButton::clicked, this, [this] { btnAddAllPoint_Click(); });
    addRow->addWidget(m_pointDrop, 1);
    addRow->addWidget(add);
    left->addLayout(addRow);
    left->addWidget(addAll);
    m_rights = new QTableWidget(0, 6, page);
    m_rights->setObjectName(QStringLiteral("UserRightsTable"));
    QStringList captions{TranslateWord(m_ctx, QStringLiteral("nakl_type"), kForm)};
    for (const char* c : kActionCaptions)
        captions << TranslateWord(m_ctx, QLatin1String(c), kForm);
    m_rights->setHorizontalHeaderLabels(captions);
    m_rights->verticalHeader()->hide();
    m_rights->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 holds the document type, so its heading arrives as action -1 and is ignored; the
    // heading of column 1 arrives as action 0.
    connect(m_rights->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { rightsHeadingClicked(column - 1); });
    // A tick changes m_lines and raises the flag, with no write to the database yet. The table row
    // is used directly as the index into m_lines, so the grid must keep the order in which
    // showRights filled it; sorting the table would break this.
    connect(m_rights, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() < 1)
            return;
        m_lines[item->row()].rights[item->column() - 1] = item->checkState() == Qt::Checked;
        m_rightsChanged = true;
    });
    columns->addLayout(left, 2);
    columns->addWidget(m_rights, 3);
    return page;
}

QWidget* UserCardWindow::otherPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(TranslateWord(m_ctx, QStringLiteral("Route List Rights"), kForm), page);
    auto* boxes = new QVBoxLayout(frame);
    const Fields routeRights{{"r_l_view", "View"}, {"r_l_edit", "Edit"}, {"r_l_approve", "Approve"}, {"r_l_rollback", "RollBack"}, {"r_l_delete", "Delete"}};
    for (const auto& [field, caption] : routeRights)
        boxes->addWidget(boundBox(frame, m_ctx, field, caption));
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

// Can be called again on an open card. The reset of the shown key must come before
// bindDepartments, whose departmentChanged would otherwise write the old lines first.
void UserCardWindow::LoadData()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_filling = true;
        TranslateForm(m_ctx, this);
        // Ticks the administrator has not applied belong to the card shown before: dropped.
        m_shownRights = 0;
        m_lines.clear();
        // The grid points at the card's own recordset, so it is released before load replaces what
        // is in there.
        m_departments->setDataSource(nullptr);
        m_card.load(m_user);
        BindControlsToRecordset(this, m_card.row());
        // Unbound box: a stored 0.15 shows as 15, and null shows as 0.
        findChild<ORVTextBox*>(QStringLiteral("max_discount"))->setValue(NzValue(m_card.row().value(QStringLiteral("max_discount")), 0).toDouble() * 100);
        m_pointDrop->clear();
        RecordsetPtr points = lookup::open(m_ctx, userDepartmentChoicesQuery());
        for (; !points->eof(); points->moveNext())
            m_pointDrop->addItem(NzValue(points->value(1), QString()).toString(), points->value(0));
        m_rightsChanged = false;
        m_filling = false;
        bindDepartments();
    });
    // Runs after the fields are filled, so that the loaded values become the state against which
    // later typing is judged.
    clearTypingBeside(this);
    markTypingClean(this);
}

// Attaches the grid to the card's department rows and brings the rights table in line with the
// current one. It is called after each change of those rows, with an empty list too, where
// departmentChanged clears the rights table.
void UserCardWindow::bindDepartments()
{
    m_departments->setDataSource(&m_card.departments());
    // The first department's rights show at once.
    if (m_card.departments().recordCount() > 0 && !m_departments->bookmark()) {
        // Selecting the row is silenced because departmentChanged is called below in any case;
        // otherwise the rights could be written and read twice.
        const QSignalBlocker quiet(m_departments);
        m_departments->setRow(0);
    }
    departmentChanged();
}

// Writing has to come before showRights, which replaces both m_lines and the key they belong to.
// If the current department stays the same, its ticks are written and read back, so none are lost.
// With no current row the key stays 0 and the table is emptied.
void UserCardWindow::departmentChanged()
{
    guarded(m_ctx, QStringLiteral("RowColChange"), [&] {
        // The rights of the department left are written whatever changed.
        writeShownRights();
        int number = 0;
        if (m_card.departments().recordCount() > 0 && m_departments->bookmark())
            number = NzValue(m_departments->fieldValue(m_departments->row(), QStringLiteral("user_rights_number")), 0).toInt();
        showRights(number);
    });
}

// Callers set m_shownRights to 0 to turn the next write off, which they do once the lines are
// written or when they are to be dropped.
void UserCardWindow::writeShownRights()
{
    if (m_shownRights > 0)
        writeRightsLines(m_ctx, m_shownRights, m_lines);
}

// Reads the lines afresh from the database and rebuilds the table; a key of 0 gives no lines and
// no rows. m_filling ends as false whatever it was before, so a caller that needs it set longer
// must set it again.
void UserCardWindow::showRights(int rightsNumber)
{
    m_shownRights = rightsNumber;
    m_lines = rightsNumber > 0 ? readRightsLines(m_ctx, rightsNumber) : QList<RightsLine>{};
    m_filling = true;
    m_rights->setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        auto* type = new QTableWidgetItem(TranslateWord(m_ctx, TypeDocumentName(m_lines[r].naklType), kForm));
        // Without the checkable flag the type name gets no tick box and cannot be edited.
        type->setFlags(Qt::ItemIsEnabled);
        m_rights->setItem(r, 0, type);
        for (int a = 0; a < 5; ++a) {
            auto* cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            cell->setCheckState(m_lines[r].rights[a] ? Qt::Checked : Qt::Unchecked);
            m_rights->setItem(r, a + 1, cell);
        }
    }
    m_filling = false;
}

QList<RightsLine> UserCardWindow::shownRights() const { return m_lines; }

// Inverts the action in m_lines first, then copies the result into the cells. m_filling keeps the
// item handler out of this, and for that reason m_rightsChanged is raised here by hand.
void UserCardWindow::rightsHeadingClicked(int action)
{
    if (action < 0 || m_lines.isEmpty())
        return;
    invertRights(m_lines, action);
    m_filling = true;
    for (int r = 0; r < m_lines.size(); ++r)
        m_rights->item(r, action + 1)->setCheckState(m_lines[r].rights[action] ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    m_rightsChanged = true;
}

// Department rows refer to the user's number, so a new user must be stored before any are added.
// For a stored user this returns true at once and leaves pending typing alone. After a refused
// insert the cursor goes to the name.
bool UserCardWindow::ensureSaved()
{
    if (!m_card.isNew())
        return true;
    if (!m_card.insertIfNew(m_name->text(), [this] { SaveFieldsToRecordset(this, m_card.row()); })) {
        m_name->setFocus();
        return false;
    }
    m_number->setText(QString::number(m_card.userNumber()));
    return true;
}

void UserCardWindow::addChosenDepartment()
{
    guarded(m_ctx, QStringLiteral("perech_AfterColUpdate"), [&] {
        // The choice is tested first, so pressing Add with nothing chosen does not store a new
        // user.
        if (m_pointDrop->currentIndex() < 0 || !ensureSaved())
            return;
        // Ticks of the department shown are written now, and the key is cleared so that binding
        // again does not write them a second time.
        writeShownRights();
        m_shownRights = 0;
        m_departments->setDataSource(nullptr);
        const int added = m_card.addDepartment(m_pointDrop->currentData().toInt());
        // Binding may select the first department; the loop then moves on to the added one. When
        // addDepartment returns 0 or less, the loop does not run and the selection stays as
        // binding left it.
        bindDepartments();
        // The new department becomes the current one, its rights shown.
        for (int r = 0; added > 0 && r < m_departments->recordRowCount(); ++r)
            if (NzValue(m_departments->fieldValue(r, QStringLiteral("user_rights_number")), 0).toInt() == added) {
                const QSignalBlocker quiet(m_departments);
                m_departments->setRow(r);
                departmentChanged();
            }
    });
}

// Follows the steps of addChosenDepartment without needing a choice in the list, and leaves the
// current department to bindDepartments.
void UserCardWindow::btnAddAllPoint_Click()
{
    guarded(m_ctx, QStringLiteral("btnAddAllPoint_Click"), [&] {
        if (!ensureSaved())
            return;
        writeShownRights();
        m_shownRights = 0;
        m_departments->setDataSource(nullptr);
        m_card.addAllDepartments();
        bindDepartments();
    });
}

void UserCardWindow::deleteSelectedDepartments()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        QList<int> keys;
        // The selected keys are read through a clone, whose position moves on its own, so the
        // grid's current row stays put.
        RecordsetPtr clone = m_card.departments().clone();
        for (const DataGrid::Bookmark b : m_departments->selBookmarks()) {
            clone->setBookmark(b);
            keys << NzValue(clone->value(QStringLiteral("user_rights_number")), 0).toInt();
        }
        // With nothing selected the question is not asked, since the empty test comes first.
        if (keys.isEmpty() || ShowMessage(m_ctx, Msg::DeleteRecordsQuestion, {}, vbOKCancel) == vbCancel)
            return;
        // Rights of a department being deleted must not be written after it is gone. Suppose key 7
        // is shown: deleting 7 and 9 clears it, while deleting 9 alone keeps it, and binding again
        // then writes the pending ticks of 7.
        if (keys.contains(m_shownRights))
            m_shownRights = 0;
        m_departments->setDataSource(nullptr);
        m_card.deleteDepartments(keys);
        bindDepartments();
    });
}

// The user row is stored before the rights, and a refusal there leaves the rights untouched. If
// writing the rights fails, the user row is already stored but m_rightsChanged stays set, so the
// next attempt writes them again.
bool UserCardWindow::saveCard()
{
    // A figure still being typed is taken first; a row that cannot be written keeps the card open
    // with what was typed.
    commitTypedNumber(this);
    if (!m_card.save(m_name->text(), [this] { SaveFieldsToRecordset(this, m_card.row()); })) {
        // A refused save has two kinds: a change made elsewhere, which hands over the typed values
        // to be shown, and any other refusal, which has no such values and just returns false.
        if (const auto beside = m_card.takeChangedElsewhere())
            showChangedElsewhere(*beside);
        return false;
    }
    clearTypingBeside(this);
    if (m_rightsChanged && !guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] { writeShownRights(); }))
        return false;
    m_rightsChanged = false;
    markTypingClean(this);
    return true;
}

// Another workstation changed the user since the card read it: the card shows what is stored,
// the discount limit with the bound boxes, and the typing beside.
void UserCardWindow::showChangedElsewhere(const QList<TypingBeside>& typing)
{
    auto* discount = findChild<ORVTextBox*>(QStringLiteral("max_discount"));
    BoundCardSteps own;
    // The shared steps know the bound fields only, so the discount box is refreshed here, with
    // m_filling set to keep its handler from writing the value back to the row.
    own.showStored = [this, discount] {
        m_filling = true;
        ShowStoredFields(this, m_card.row());
        discount->setValue(NzValue(m_card.row().value(QStringLiteral("max_discount")), 0).toDouble() * 100);
        m_filling = false;
    };
    // The limit is typed as a percentage.
    own.take = [discount](const TypingBeside& t) {
        // Returning false leaves every other field to the shared handling. The typed value arrives
        // as the fraction from the row, so 0.15 goes back into the box as 15.
        if (t.field.compare(QLatin1String("max_discount"), Qt::CaseInsensitive) != 0)
            return false;
        discount->setValue(NzValue(t.typed, 0).toDouble() * 100);
        return true;
    };
    // The orv:: prefix is needed because the member of the same name hides the free function. The
    // lambda states its return type since it would otherwise return a copy of the recordset and
    // not the card's own.
    orv::showChangedElsewhere(m_ctx, this, [this]() -> Recordset& { return m_card.row(); }, m_name->text(), typing, own);
}

// The window closes only after a full save; on false it stays open with what was typed.
bool UserCardWindow::btnApply_Click()
{
    if (!saveCard())
        return false;
    closeCard();
    return true;
}

void UserCardWindow::closeCard()
{
    closeWithFrame(this);
}

void UserCardWindow::closeEvent(QCloseEvent* event)
{
    // The result of storing the layout is not looked at, so a failure there does not hold the
    // window open.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    QWidget::closeEvent(event);
}

} // namespace orv
