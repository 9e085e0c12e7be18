/*
 * Lets the user set how an order's quantities are planned and runs the planning over that order's
 * lines. The constructor builds and connects the controls, and load() then fills them from the
 * order's parameters and runs the rules that enable or hide dependent controls. The category
 * filter is a table of patterns with a blank last row; the button in its cell editor swaps the
 * table for a category tree, and closing the tree swaps it back. Apply reads the controls into one
 * parameter object, plans, refreshes the order's lines and closes the dialog only when the
 * planning reports success.
 */
#include "orders/gui/purchase_planning_dialog.h"

#include "catalog/gui/category_nodes.h"
#include "common/documents/doc_header_lookups.h"
#include "lang/gui/form_translation.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "orders/gui/order_lines_view.h"
#include "orders/purchase_planning.h"
#include "session/guarded.h"
#include "ui/gui/placed_controls.h"
#include "orvfield/orvtextbox.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/date_picker.h"
#include "ui/gui/window_layout.h"
#include "waybill/gui/waybill_window.h"
#include "waybill/header_record.h"
#include "workstation/context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {

// Serves both as the dialog's object name and as the form under which TranslateWord is asked for
// words.
const QString kDialog = QStringLiteral("OrderPurchasePlanning");
// The key of the tree's top node, which btnTreeOk_Click() refuses as a choice.
const QString kRootKey = QStringLiteral("a0");

// The filter's in-cell editor: the pattern's text with the "..." button at its right end that
// drops the tree; the text keeps clear of the button.
class KatNameDelegate : public QStyledItemDelegate {
public:
    KatNameDelegate(std::function<void()> drop, QObject* parent) : QStyledItemDelegate(parent), m_drop(std::move(drop)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* text = new QLineEdit(parent);
        text->setObjectName(QStringLiteral("KatNameText"));
        text->setFrame(false);
        auto* button = new QToolButton(text);
        button->setObjectName(QStringLiteral("btnKatSelect"));
        button->setText(QStringLiteral("..."));
        // The button does not take the focus, so the caret stays in the text when it is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        text->setTextMargins(0, 0, kButtonWidth, 0);
        // The text field is the connection's context, so the connection ends with the editor. The
        // handler has its own copy of the callback and does not reach back into the delegate.
        QObject::connect(button, &QToolButton::clicked, text, [drop = m_drop] { drop(); });
        return text;
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class has to size the editor first, since the button is placed by the editor's
        // final width: in an editor 200 wide it starts at 178 and fills the last 22, the strip the
        // text margin keeps free.
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (auto* button = editor->findChild<QToolButton*>())
            button->setGeometry(editor->width() - kButtonWidth, 0, kButtonWidth, editor->height());
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* text = qobject_cast<QLineEdit*>(editor))
            text->setText(index.data(Qt::EditRole).toString());
    }
    // Writing to the model raises the table's itemChanged, and through it keepEmptyLastRow() adds
    // a new blank row when the last one was filled.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* text = qobject_cast<QLineEdit*>(editor))
            model->setData(index, text->text(), Qt::EditRole);
    }

private:
    static constexpr int kButtonWidth = 22;
    std::function<void()> m_drop;
};

QLabel* label(const char* name, const char* word, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(word), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* datePicker(const char* name, QWidget* parent)
{
    auto* d = new DatePicker(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// The function is kept and not a window pointer: it is asked once while loading and again at
// Apply, as the order window may have gone or changed in between.
PurchasePlanningDialog::PurchasePlanningDialog(Context& ctx, std::function<WaybillWindow*()> orderWindow, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_orderWindow(std::move(orderWindow))
{
    setObjectName(kDialog);
    // The controls carry their base words; the form's translation puts them into the user's
    // language.
    setWindowTitle(QStringLiteral("Purchase Planning"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto* method = new QGroupBox(QStringLiteral("Quantity Calculating"), this);
    method->setObjectName(QStringLiteral("Frame4"));
    auto* methodBox = new QVBoxLayout(method);
    // Radio buttons exclude each other within one parent. The two algorithms sit in this box and
    // the three scopes in another, so choosing in one does not clear the other.
    m_bySales = new QRadioButton(QStringLiteral("By Sales"), method);
    m_bySales->setObjectName(QStringLiteral("CalcAlg0"));
    m_byMinimum = new QRadioButton(QStringLiteral("By Minimal Quantity"), method);
    m_byMinimum->setObjectName(QStringLiteral("CalcAlg1"));
    methodBox->addWidget(m_bySales);
    methodBox->addWidget(m_byMinimum);
    left->addWidget(method);

    const auto interval = [&](QGroupBox* frame, const char* startLabel, QDateEdit* start, const char* endLabel, QDateEdit* end) {
        auto* row = new QHBoxLayout(frame);
        row->addWidget(label(startLabel, "Start Date", frame));
        row->addWidget(start);
        row->addWidget(label(endLabel, "End Date", frame));
        row->addWidget(end);
        left->addWidget(frame);
    };
    m_salesFrame = new QGroupBox(QStringLiteral("Previous Sales Analysis Interval"), this);
    m_salesFrame->setObjectName(QStringLiteral("Frame1"));
    m_startSales = datePicker("StartDateSales", m_salesFrame);
    m_endSales = datePicker("EndDateSales", m_salesFrame);
    interval(m_salesFrame, "Label1", m_startSales, "Label2", m_endSales);
    m_purchaseFrame = new QGroupBox(QStringLiteral("Purchase Planning Interval"), this);
    m_purchaseFrame->setObjectName(QStringLiteral("framePurchasePlanningInterval"));
    m_startPurchase = datePicker("StartDatePurchase", m_purchaseFrame);
    m_endPurchase = datePicker("EndDatePurchase", m_purchaseFrame);
    interval(m_purchaseFrame, "Label4", m_startPurchase, "Label3", m_endPurchase);

    auto* numbers = new QGridLayout;
    numbers->setColumnStretch(0, 1);
    QLabel* spareLabel = label("Label6", "Factor of the Spare", this);
    spareLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NumberBoxDesign spare;
    spare.name = QStringLiteral("SpareFactor");
    spare.spinner = true;
    spare.spinnerInside = true;
    spare.increment = 0.1;
    m_spare = placeNumberBox(this, spare);
    QLabel* roundLabel = label("Label5", "Round To", this);
    roundLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_round = new QComboBox(this);
    m_round->setObjectName(QStringLiteral("RoundCombo"));
    numbers->addWidget(spareLabel, 0, 0);
    numbers->addWidget(m_spare, 0, 1);
    numbers->addWidget(roundLabel, 1, 0);
    numbers->addWidget(m_round, 1, 1);
    left->addLayout(numbers);

    const auto check = [&](const char* name, const char* word, QWidget* parent) {
        auto* c = new QCheckBox(QLatin1String(word), parent);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_onlySupplier = check("OnlyThisSupplier", "Only for selected Supplier", this);
    m_addAll = check("chkAddAllGoods", "Add all Goods supplied by selected Customer from all period", this);
    m_lastSupply = check("chkLastSupplyCompare", "Compare Supplier from last Supply only", this);
    m_clientName = new QLineEdit(this);
    m_clientName->setObjectName(QStringLiteral("ClientName"));
    m_clientName->setReadOnly(true);
    m_clientName->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_onlySupplier, m_addAll, m_lastSupply, m_clientName})
        left->addWidget(w);

    m_scope = new QGroupBox(QStringLiteral("Sales Analasys"), this);
    m_scope->setObjectName(QStringLiteral("Frame3"));
    auto* scopeBox = new QVBoxLayout(m_scope);
    const auto option = [&](const char* name, const char* word) {
        auto* r = new QRadioButton(QLatin1String(word), m_scope);
        r->setObjectName(QLatin1String(name));
        scopeBox->addWidget(r);
        return r;
    };
    m_scopeAll = option("Option1", "For All Departments");
    m_scopeGroup = option("Option2", "For Current Department Group");
    m_scopeDepartment = option("Option3", "For Current Department");
    m_scopeDepartment->setChecked(true);
    m_transfers = check("GoodsTransferInclude", "Including Goods Transfer", m_scope);
    scopeBox->addWidget(m_transfers);
    left->addWidget(m_scope);

    auto* buttons = new QHBoxLayout;
    auto* apply = new QPushButton(QStringLiteral("Apply"), this);
    apply->setObjectName(QStringLiteral("btnApply"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    left->addLayout(buttons);
    left->addStretch(1);

    // The category filter and, over it while a category is chosen, the category tree.
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    // Starts with no rows; load() adds the first blank one through keepEmptyLastRow().
    m_katFilter = new QTableWidget(0, 1, this);
    m_katFilter->setObjectName(QStringLiteral("KatFilter"));
    m_katFilter->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("KatText")));
    m_katFilter->horizontalHeader()->setStretchLastSection(true);
    m_katFilter->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_katFilter->setSelectionMode(QAbstractItemView::SingleSelection);
    m_katFilter->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The table does not take ownership of a delegate, so the table is also made its parent and
    // deletes it.
    m_katFilter->setItemDelegateForColumn(0, new KatNameDelegate([this] { TreeDrop(); }, m_katFilter));
    right->addWidget(m_katFilter, 1);

    m_treePanel = new QWidget(this);
    m_treePanel->setObjectName(QStringLiteral("tree_pict"));
    auto* treeBox = new QVBoxLayout(m_treePanel);
    treeBox->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(m_treePanel);
    m_tree->setObjectName(QStringLiteral("kat_tree"));
    m_tree->setHeaderHidden(true);
    treeBox->addWidget(m_tree, 1);
    auto* treeButtons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), m_treePanel);
    ok->setObjectName(QStringLiteral("btnTreeOk"));
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    auto* treeCancel = new QPushButton(QStringLiteral("Cancel"), m_treePanel);
    treeCancel->setObjectName(QStringLiteral("btnTreeCancel"));
    treeButtons->addWidget(ok);
    treeButtons->addWidget(treeCancel);
    treeButtons->addStretch(1);
    treeBox->addLayout(treeButtons);
    m_treePanel->setVisible(false);
    right->addWidget(m_treePanel, 1);

    connect(apply, &QPushButton::clicked, this, &PurchasePlanningDialog::btnApply_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &PurchasePlanningDialog::btnTreeOk_Click);
    connect(treeCancel, &QPushButton::clicked, this, &PurchasePlanningDialog::btnTreeCancel_Click);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { btnTreeOk_Click(); });
    // clicked comes from the user and not from setChecked(), which is why load() has to call the
    // same rules itself after it sets the options.
    connect(m_bySales, &QRadioButton::clicked, this, [this] { calcAlgClick(0); });
    connect(m_byMinimum, &QRadioButton::clicked, this, [this] { calcAlgClick(1); });
    connect(m_onlySupplier, &QCheckBox::clicked, this, [this] { onlyThisSupplierClick(); });
    for (QRadioButton* r : {m_scopeAll, m_scopeGroup, m_scopeDepartment})
        connect(r, &QRadioButton::clicked, this, [this] { option3Rule(); });
    // itemChanged comes for text typed in the editor and for text set by code, so a category taken
    // from the tree also gets a new blank row after it.
    connect(m_katFilter, &QTableWidget::itemChanged, this, [this] { keepEmptyLastRow(); });

    resize(760, 450);
    // Comes last because load() works on the controls made above, and the order window is looked
    // up only there.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { load(); });
}

void PurchasePlanningDialog::load()
{
    WaybillWindow* order = m_orderWindow ? m_orderWindow() : nullptr;
    // The reject is posted and not called directly: the constructor is still running, so there is
    // no modal loop yet that it could end. The posted call arrives once events are handled.
    if (!order || !order->hasDocument()) {
        // Nothing to plan: the dialog goes without a word.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    keepEmptyLastRow();
    const PlanningParams p = openPlanningParams(m_ctx, order->documentNumber());
    // The form is translated before the round list is filled, so its one word, "Round Off", is
    // translated on its own below. The steps are digits and need no translation.
    TranslateForm(m_ctx, this);
    m_round->clear();
    m_round->addItem(TranslateWord(m_ctx, QStringLiteral("Round Off"), kDialog, m_round->objectName()));
    for (const char* step : {"0.0001", "0.001", "0.01", "0.1", "1", "10", "100", "1000"})
        m_round->addItem(QLatin1String(step));
    // The index itself is the stored setting: 0 is "Round Off", 4 is "0.1" and 8 is "1000", so the
    // order of the entries must not change. An index outside the list is pulled to its nearest
    // end: 12 becomes 8 and -1 becomes 0.
    m_round->setCurrentIndex(std::clamp(p.roundIndex, 0, 8));
    m_startSales->setDate(p.startSales);
    m_endSales->setDate(p.endSales);
    m_startPurchase->setDate(p.startPurchase);
    m_endPurchase->setDate(p.endPurchase);
    // Setting a box or an option runs its rule, as a click would.
    m_onlySupplier->setChecked(p.onlyThisSupplier);
    // The two boxes that depend on this one are not set from the parameters. They start clear, and
    // the rule only decides whether they can be ticked.
    onlyThisSupplierClick();
    m_spare->setValue(p.spareFactor);
    const QList<QRadioButton*> scopes{m_scopeAll, m_scopeGroup, m_scopeDepartment};
    // The scope's number is used as a position in the list, so the list must follow the enum's
    // order: all, group, department. A number outside it falls back to the department.
    scopes.value(int(p.salesScope), m_scopeDepartment)->setChecked(true);
    const bool byMinimum = p.algorithm == PlanningParams::Algorithm::ByMinimum;
    (byMinimum ? m_byMinimum : m_bySales)->setChecked(true);
    calcAlgClick(byMinimum ? 1 : 0);
    m_transfers->setChecked(p.transfersIncluded);
    // Has to run after calcAlgClick(), which switches the transfers box by the algorithm alone;
    // this call narrows it to the department scope.
    option3Rule();
    // The name is filled in whether or not the supplier box is ticked, so ticking it later only
    // has to show the field.
    m_clientName->setText(GetNameOfPoint(m_ctx, order->header().whole(QStringLiteral("point2_number"))));
}

void PurchasePlanningDialog::calcAlgClick(int index)
{
    guarded(m_ctx, QStringLiteral("CalcAlg_Click"), [&] {
        const bool bySales = index == 0;
        // The same two dates serve both algorithms, so only the frame's title changes with the
        // choice. The purchase interval is hidden for the minimum.
        m_salesFrame->setTitle(TranslateWord(m_ctx, bySales ? QStringLiteral("Previous Sales Analysis Interval") : QStringLiteral("Purchase Analysis Interval"),
                                             kDialog, m_salesFrame->objectName()));
        // The sales options count only for the sales; the minimum is the department's own.
        for (QWidget* w : std::initializer_list<QWidget*>{m_scope, m_scopeAll, m_scopeGroup, m_scopeDepartment, m_transfers})
            w->setEnabled(bySales);
        m_purchaseFrame->setVisible(bySales);
    });
}

void PurchasePlanningDialog::onlyThisSupplierClick()
{
    guarded(m_ctx, QStringLiteral("OnlyThisSupplier_Click"), [&] {
        // Clearing matters as well as disabling, because Apply reads the ticks without looking at
        // whether a box is enabled. Ticking the supplier box again enables the two boxes but does
        // not bring their earlier ticks back.
        const bool on = m_onlySupplier->isChecked();
        m_clientName->setVisible(on);
        // Every goods item of every period and the last supply are the supplier's.
        if (!on) {
            m_addAll->setChecked(false);
            m_lastSupply->setChecked(false);
        }
        m_addAll->setEnabled(on);
        m_lastSupply->setEnabled(on);
    });
}

void PurchasePlanningDialog::option3Rule()
{
    // The department option also counts as disabled when its whole frame is, so the minimum
    // algorithm switches the transfers box off here too. Its tick is left as it was.
    m_transfers->setEnabled(m_scopeDepartment->isChecked() && m_scopeDepartment->isEnabled());
}

void PurchasePlanningDialog::keepEmptyLastRow()
{
    const int rows = m_katFilter->rowCount();
    const QTableWidgetItem* last = rows > 0 ? m_katFilter->item(rows - 1, 0) : nullptr;
    // Keeps a blank row at the end for the next pattern. With rows 0 to 2 and text in row 2, row 3
    // is added; if row 2 is blank nothing happens. A row emptied in the middle stays.
    if (rows == 0 || (last && !last->text().isEmpty())) {
        // Without the blocker, putting the new item in would raise itemChanged and call this
        // method again from within itself. Only the table's own signals are held back; the model
        // still tells the view about the new row.
        const QSignalBlocker quiet(m_katFilter);
        m_katFilter->insertRow(rows);
        m_katFilter->setItem(rows, 0, new QTableWidgetItem);
    }
}

QStringList PurchasePlanningDialog::categoryPatterns() const
{
    // Blank rows, the last one among them, are left out. The other texts are taken as they stand,
    // in row order and with repeats.
    QStringList out;
    for (int r = 0; r < m_katFilter->rowCount(); ++r)
        if (const QTableWidgetItem* item = m_katFilter->item(r, 0); item && !item->text().isEmpty())
            out << item->text();
    return out;
}

void PurchasePlanningDialog::TreeDrop()
{
    guarded(m_ctx, QStringLiteral("TreeDrop"), [&] {
        // The same button opens and closes: a drop while the tree is open only puts the filter
        // back.
        if (m_treePanel->isVisible()) {
            treeClosed();
            return;
        }
        // The row must be remembered before the current index is cleared, as currentRow() gives -1
        // afterwards. With no current row the choice goes to the last row, the blank one.
        m_treeRow = m_katFilter->currentRow() >= 0 ? m_katFilter->currentRow() : m_katFilter->rowCount() - 1;
        // The row's editor goes, with what was typed, while the tree is over the filter.
        m_katFilter->setCurrentIndex(QModelIndex());
        m_katFilter->setVisible(false);
        m_treePanel->setVisible(true);
        // The tree is filled anew at each drop with its root current, so pressing OK without
        // choosing anything brings the message and not a pattern.
        QTreeWidgetItem* root = fillCategoryTree(m_ctx, *m_tree, kDialog);
        m_tree->setCurrentItem(root);
        m_tree->setFocus();
    });
}

void PurchasePlanningDialog::btnTreeOk_Click()
{
    guarded(m_ctx, QStringLiteral("btnTreeOk_Click"), [&] {
        QTreeWidgetItem* node = m_tree->currentItem();
        // After the message the tree stays open for another choice.
        if (!node || keyOf(node) == kRootKey) {
            ShowMessage(m_ctx, Msg::ChooseCategoryNotRoot);
            return;
        }
        // The chosen category and every category below it: the path without the root's
        // caption, then "%".
        QString path = fullPathOf(node);
        // The caption is asked for in the user's language, under the tree's own object name, since
        // the base word would not match a translated root.
        path.remove(TranslateWord(m_ctx, QStringLiteral("All Categories"), kDialog, m_tree->objectName()), Qt::CaseSensitive);
        path += QLatin1Char('%');
        // A remembered row that no longer exists gives way to the last one, so the item() call
        // below is made for a row of the table.
        if (m_treeRow < 0 || m_treeRow >= m_katFilter->rowCount())
            m_treeRow = m_katFilter->rowCount() - 1;
        // Setting the text raises itemChanged. If this was the blank last row, another is added
        // below it, so m_treeRow still points at the row just filled when treeClosed() opens its
        // editor.
        m_katFilter->item(m_treeRow, 0)->setText(path);
        treeClosed();
    });
}

void PurchasePlanningDialog::btnTreeCancel_Click()
{
    // Only switches the views back; no pattern is written here.
    guarded(m_ctx, QStringLiteral("btnTreeCancel_Click"), [&] { treeClosed(); });
}

void PurchasePlanningDialog::treeClosed()
{
    m_treePanel->setVisible(false);
    // The table has to be visible again before its cell can take the focus and open an editor.
    m_katFilter->setVisible(true);
    // The row is edited again, as before the tree dropped.
    if (m_treeRow >= 0 && m_treeRow < m_katFilter->rowCount()) {
        m_katFilter->setCurrentCell(m_treeRow, 0);
        m_katFilter->setFocus();
        m_katFilter->editItem(m_katFilter->item(m_treeRow, 0));
    }
}

void PurchasePlanningDialog::done(int result)
{
    // Accepting and rejecting both come through here. The flag lets the layout be saved once even
    // if done() is called again, and the save is made before the base class hides the dialog.
    if (!m_closed) {
        m_closed = true;
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { SaveFormLayout(m_ctx, this); });
    }
    QDialog::done(result);
}

void PurchasePlanningDialog::btnApply_Click()
{
    // The window is looked up again because it may have been closed since the dialog was loaded.
    // Without a window, a document or an order's lines pane, Apply does nothing and the dialog
    // stays open.
    WaybillWindow* window = m_orderWindow ? m_orderWindow() : nullptr;
    if (!window || !window->hasDocument())
        return;
    auto* lines = qobject_cast<OrderLinesView*>(&window->lines());
    if (!lines)
        return;
    // Read once: the dialog's controls do not change the run once it started. A factor still
    // being typed is taken first.
    commitTypedNumber(this);
    PlanningParams p;
    p.algorithm = m_byMinimum->isChecked() ? PlanningParams::Algorithm::ByMinimum : PlanningParams::Algorithm::BySales;
    p.startSales = m_startSales->date();
    p.endSales = m_endSales->date();
    p.startPurchase = m_startPurchase->date();
    p.endPurchase = m_endPurchase->date();
    p.spareFactor = m_spare->Value();
    p.roundIndex = m_round->currentIndex();
    p.onlyThisSupplier = m_onlySupplier->isChecked();
    p.addAllGoods = m_addAll->isChecked();
    p.lastSupplyCompare = m_lastSupply->isChecked();
    p.transfersIncluded = m_transfers->isChecked();
    // The scope falls to all departments when neither of the other two options is checked.
    p.salesScope = m_scopeGroup->isChecked()        ? PlanningParams::SalesScope::DepartmentGroup
                   : m_scopeDepartment->isChecked() ? PlanningParams::SalesScope::Department
                                                    : PlanningParams::SalesScope::AllDepartments;
    // A pattern still in its editor counts.
    m_katFilter->setCurrentIndex(QModelIndex());
    // The patterns can be read only after the current index was cleared: leaving the cell makes
    // the view write the editor's text into the model, where categoryPatterns() looks.
    p.categoryPatterns = categoryPatterns();

    WaybillHeader& header = window->header();
    // The document number, type and both points are copied before the run, so the planning works
    // on one fixed order even if the header changes meanwhile.
    const PlanningOrder order{window->documentNumber(), header.whole(QStringLiteral("nakl_type")), header.whole(QStringLiteral("point1_number")),
                              header.whole(QStringLiteral("point2_number"))};
    // Declared outside the guarded block and false from the start, so a run broken off by an error
    // counts as not planned.
    bool planned = false;
    // The dialog is disabled for the whole run, so a second Apply or a Cancel cannot come in if
    // events are handled while the progress is shown.
    setEnabled(false);
    m_ctx.ui.setBusy(true);
    m_ctx.ui.setProgressVisible(true);
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] {
        // The line in edit is stored first, so the planning finds its latest values, and the list
        // numbers of the selected lines are collected after that.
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
    // Undoes the busy state set before the run. It stands outside both guarded blocks, so a failed
    // run gives the dialog back as well.
    WriteStatusBarText(m_ctx, QString());
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    setEnabled(true);
    // When the planning did not go through, the dialog stays open with its settings for another
    // try.
    if (planned)
        accept();
}

} // namespace orv
