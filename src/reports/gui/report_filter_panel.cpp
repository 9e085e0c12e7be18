/*
 * Lets the user put together a report's filter, row by row, and keep it as named templates. The
 * working filter and the templates lie in the local Filter database; two grids show them through
 * m_filterRows and m_templateRows, and after ReportFilterStore changes the data the grid concerned
 * is queried again. Moving to a template loads it into the working filter, while the save buttons
 * go the other way. A row's value can be typed or taken from a list, from one of the host's
 * pickers or from the category tree, depending on the row's kind. Recordsets are owned here and
 * only shown by the grids and lists, so a new one is attached, or the old one detached, before the
 * old one is released.
 */
#include "reports/gui/report_filter_panel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalog/gui/category_nodes.h"
#include "windowkit/window_registry.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "reports/report_filter_store.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "splitter/lumenospt.h"
#include "ui/gui/live_splitter.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/category_tree.h"
#include "ui/gui/code_drop_down.h"
#include "ui/value_lists.h"
#include "workstation/context.h"

namespace orv {

namespace {

// The context under which the panel's words are translated.
const QString kForm = QStringLiteral("report_wizard");
// The position of a word is the kind's number as stored in field_name, so the order has to follow
// FilterKind; reordering would change the meaning of rows already saved.
const char* const kKindWords[kFilterKindCount] = {"Location", "Client Group", "Client", "Goods Item Category", "Goods Item", "Article", "Commercial Agent"};

// The goods picker's rows: a goods-item row each, named by the item; the first goes into the
// current row unless it names that item already.
class FilterGoodsTarget : public GoodsSelectorTarget {
public:
    // The target keeps only a reference: the panel owns it and must outlive any use of it by a
    // picker.
    explicit FilterGoodsTarget(ReportFilterPanel& panel) : m_panel(panel) {}
    ApplyWords applyWords() const override { return ApplyWords::ReportWizard; }
    bool refusesGoods() override { return false; }
    QVariant currentRowValue() const override { return m_panel.currentValue(); }
    // The picker searches for the value the filter row holds.
    QString searchText() const override { return m_panel.currentValue().toString(); }
    // The name is compared, since the name is also what the filter row stores as its value.
    QVariant compareValueOf(const SelectedGoods& item) const override { return item.tovarName; }
    // Rows count from 0, so the record count is the index of the empty new row: with three records
    // they are rows 0 to 2, and row 3 is the new one.
    void addRow() override { m_panel.filterGrid()->setRow(m_panel.filterGrid()->recordRowCount()); }
    // Nothing is written yet; the name waits in m_name until commitRow puts the whole row down in
    // one edit.
    void fillRow(const SelectedGoods& item) override { m_name = item.tovarName; }
    void commitRow() override
    {
        // The picker's interface has no result to return here, so a row the grid refuses is
        // reported as an error.
        if (!m_panel.writeFilterRow(FilterKind::GoodsItem, m_name))
            throw Error(ErrorNumber::Unspecified, QStringLiteral("The report filter did not take the goods item \"%1\".").arg(m_name));
    }
    void setGridVisible(bool visible) override { m_panel.filterGrid()->setVisible(visible); }
    void refetch() override { m_panel.requeryFilter(); }

private:
    ReportFilterPanel& m_panel;
    QString m_name;
};

// The client picker's rows: a client row each.
class FilterClientTarget : public ClientFilterTarget {
public:
    explicit FilterClientTarget(ReportFilterPanel& panel) : m_panel(panel) {}
    QString currentValue() const override { return m_panel.currentValue().toString(); }
    void addRow() override { m_panel.filterGrid()->setRow(m_panel.filterGrid()->recordRowCount()); }
    // Unlike the goods target, this writes and commits the row in one call.
    void writeClient(const QString& name) override { m_panel.writeFilterRow(FilterKind::Client, name); }
    void setGridVisible(bool visible) override { m_panel.filterGrid()->setVisible(visible); }

private:
    ReportFilterPanel& m_panel;
};

} // namespace

ReportFilterPanel::ReportFilterPanel(Context& ctx, ReportFilterHost& host, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_host(host), m_filter(new DataGrid(this)), m_templates(new DataGrid(this)), m_kindDrop(codeDropDown(this, TranslateWord(ctx, QStringLiteral("caption"), kForm))),
      m_valueDrop(new DataDropDown(this)), m_inclDrop(codeDropDown(this, TranslateWord(ctx, QStringLiteral("caption"), kForm)))
{
    // The question for a name is held as a function, so it can be exchanged without touching the
    // template methods. Cancel gives nullopt and OK on an empty field gives an empty string.
    m_ask = [this](const QString& prompt, const QString& title, const QString& proposed) -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, proposed, &ok);
        return ok ? std::optional<QString>(name) : std::nullopt;
    };
    m_filter->setObjectName(QStringLiteral("AdvFilter"));
    m_templates->setObjectName(QStringLiteral("list_template"));
    m_filter->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_filter->setAllowAddNew(true);
    m_filter->setAllowUpdate(true);
    m_filter->setMultiSelect(MultiSelect::Extended);
    m_templates->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_templates->setAllowUpdate(false);
    // Makes an error handler for each grid. Only the pointer `where` is captured, so it has to be
    // a string literal or something else that outlives the grid.
    auto onError = [this](const char* where) {
        return [this, where](const std::exception& e) { ReportError(m_ctx, QLatin1String(where), -1, e); };
    };
    m_filter->setErrorHandler(onError("AdvFilter_Error"));
    m_templates->setErrorHandler(onError("list_template_Error"));

    m_filter->addColumn(QStringLiteral("report_filter_number"), word("filter_id", "AdvFilter"))->setVisible(false);
    GridColumn* kind = m_filter->addColumn(QStringLiteral("field_name"), word("Field Name"));
    GridColumn* value = m_filter->addColumn(QStringLiteral("field_value"), word("Field Value"));
    GridColumn* incl = m_filter->addColumn(QStringLiteral("incl_excl"), word("Include/Exclude"));
    // The grid knows the words of all kinds, while the drop-down offers only those that setReport
    // allows. A row of a kind the current report does not offer therefore still shows its word and
    // not a number.
    QList<GridValueItem> kinds;
    for (int k = 0; k < kFilterKindCount; ++k)
        kinds.push_back({k, word(kKindWords[k], "AdvFilter")});
    kind->setValueItems(kinds);
    kind->setTranslateValueItems(true);
    kind->setDropDown(m_kindDrop);
    kind->setWidth(170);
    value->setWidth(260);
    value->setDropDown(m_valueDrop);
    // The cell has a list and a button: the list is filled when editing starts, and the button
    // goes to btnTovarSelect_Click, which picks the tool for the row's kind.
    value->setEditorButton(true);
    // Stored as 0 for include and -1 for exclude; the drop-down rows below must use the same two
    // codes.
    incl->setValueItems({{0, word("Include", "AdvFilter")}, {-1, word("Exclude", "AdvFilter")}});
    incl->setTranslateValueItems(true);
    incl->setDropDown(m_inclDrop);
    incl->setWidth(110);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_inclList = codeListRows(m_ctx.local(LocalDatabase::Filter), {{0, word("Include", "AdvFilter")}, {-1, word("Exclude", "AdvFilter")}});
        m_inclDrop->setDataSource(m_inclList.get());
    });

    m_templates->addColumn(QStringLiteral("report_filter_number"), word("report_filter_number", "list_template"))->setVisible(false);
    m_templates->addColumn(QStringLiteral("report_filter_name"), word("Filter Name"))->setWidth(200);
    m_templates->addColumn(QStringLiteral("report_number"), word("report_number", "list_template"))->setVisible(false);

    // A new row saved without a choice includes.
    connect(m_filter, &DataGrid::beforeUpdate, this, [this](bool&) {
        try {
            if (m_filterRows && m_filterRows->value(QStringLiteral("incl_excl")).isNull())
                m_filterRows->setValue(QStringLiteral("incl_excl"), 0);
        } catch (const std::exception&) {
        }
    });
    // The list depends on the kind in the same row, so it is brought up to date when the value
    // cell is entered and not when the row changes.
    connect(m_filter, &DataGrid::editStarted, this, [this](int column) {
        if (column == m_filter->indexOf(m_filter->columnByField(QStringLiteral("field_value"))))
            guarded(m_ctx, QStringLiteral("AdvFilterCombo_DropDownOpen"), [&] { fillValueList(); });
    });
    // Delete alone takes the selected rows, Ctrl+Delete the current one.
    connect(m_filter, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Delete)
            deleteFilterRows(modifiers == Qt::ControlModifier);
    });
    // The position is relative to the grid's viewport, while the menu is placed in screen
    // coordinates.
    connect(m_filter, &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint& position) {
        if (pressed == Qt::RightButton)
            showFilterMenu(m_filter->viewport()->mapToGlobal(position));
    });
    // Moving through the list is what loads a template, so requeryTemplates raises m_quiet to keep
    // its own row changes from doing the same.
    connect(m_templates, &DataGrid::rowColChange, this, [this] {
        if (!m_quiet)
            makeTemplateCurrent();
    });
    connect(m_templates, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteTemplate();
    });

    // The button of any other column is ignored.
    connect(m_filter, &DataGrid::editorButtonClicked, this, [this](int column) {
        if (column == valueColumn())
            btnTovarSelect_Click();
    });

    // The category tree lies over the filter grid while it is shown.
    m_treePanel = new QFrame(this);
    m_treePanel->setObjectName(QStringLiteral("tree_pict"));
    m_treePanel->setFrameShape(QFrame::StyledPanel);
    m_treePanel->setAutoFillBackground(true);
    m_tree = new QTreeWidget(m_treePanel);
    m_tree->setObjectName(QStringLiteral("kat_tree"));
    m_tree->setHeaderHidden(true);
    auto* treeOk = new QPushButton(word("OK", "btnTreeOk"), m_treePanel);
    treeOk->setObjectName(QStringLiteral("btnTreeOk"));
    auto* treeCancel = new QPushButton(word("Cancel", "btnTreeCancel"), m_treePanel);
    treeCancel->setObjectName(QStringLiteral("btnTreeCancel"));
    connect(treeOk, &QPushButton::clicked, this, [this] { btnTreeOk_Click(); });
    connect(treeCancel, &QPushButton::clicked, this, [this] { btnTreeCancel_Click(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { btnTreeOk_Click(); });
    auto* treeButtons = new QHBoxLayout;
    treeButtons->addStretch(1);
    treeButtons->addWidget(treeOk);
    treeButtons->addWidget(treeCancel);
    auto* treeLayout = new QVBoxLayout(m_treePanel);
    treeLayout->addWidget(m_tree, 1);
    treeLayout->addLayout(treeButtons);
    m_treePanel->hide();
    // The goods and client pickers write through these two objects, which come back to this
    // panel's grid and row methods.
    m_goodsTarget = std::make_unique<FilterGoodsTarget>(*this);
    m_clientTarget = std::make_unique<FilterClientTarget>(*this);

    auto button = [this](const char* name, const char* text, void (ReportFilterPanel::*slot)()) {
        auto* b = new QPushButton(word(text), this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("btnNewTemplate", "New Template", &ReportFilterPanel::newTemplate));
    buttons->addWidget(button("btnSaveTemplate", "Save Template", &ReportFilterPanel::saveTemplate));
    buttons->addWidget(button("btnSaveTemplateAs", "Save Template As", &ReportFilterPanel::saveTemplateAs));
    buttons->addWidget(button("btnDeleteTemplate", "Delete Template", &ReportFilterPanel::deleteTemplate));
    buttons->addStretch(1);
    // The template list in pane 1 at the splitter's own default; the filter grid in pane 2, with
    // the category tree over it while it is shown. Designed 10040 by 5895 twips: the wizard's
    // right-hand pane below its header.
    LumenoSpt* split = placeLiveSplitter(this, {QStringLiteral("LumenoSpt2"), 10040, 5895, std::nullopt}, {m_templates, m_filter, m_treePanel});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    // The working filter belongs to no report and can be shown at once; the template list waits
    // for setReport.
    requeryFilter();
}

// The grids and lists are children that outlive the recordsets they show: they let go first.
ReportFilterPanel::~ReportFilterPanel()
{
    m_filter->setDataSource(nullptr);
    m_templates->setDataSource(nullptr);
    for (DataDropDown* drop : {m_kindDrop, m_valueDrop, m_inclDrop})
        drop->setDataSource(nullptr);
}

QString ReportFilterPanel::word(const char* base, const char* control) const
{
    return TranslateWord(m_ctx, QLatin1String(base), kForm, QLatin1String(control));
}

// Fits the panel to a report by offering its kinds and listing its templates. The working filter
// is left as it is.
void ReportFilterPanel::setReport(int report, const QList<int>& kinds)
{
    m_report = report;
    m_kinds = kinds;
    guarded(m_ctx, QStringLiteral("rep_list_RowColChange"), [&] {
        QList<QPair<int, QString>> offered;
        // Numbers outside the known kinds are passed over: of 2, 9 and 4, only 2 and 4 are
        // offered.
        for (int k : kinds)
            if (k >= 0 && k < kFilterKindCount)
                offered.append({k, word(kKindWords[k], "AdvFilter")});
        // The assignment below releases the old rows, so the list lets go of them first.
        m_kindDrop->setDataSource(nullptr);
        m_kindList = codeListRows(m_ctx.local(LocalDatabase::Filter), offered);
        m_kindDrop->setDataSource(m_kindList.get());
        requeryTemplates();
    });
}

void ReportFilterPanel::requeryTemplates(int selectNumber)
{
    // Listing another report's templates is no choice of one: the working filter stays.
    m_quiet = true;
    // Opened before anything is replaced, so a query that fails leaves the old list in the grid.
    RecordsetPtr rows = OpenRecordset(m_ctx.local(LocalDatabase::Filter),
                                      filterTemplatesQuery(), {m_report});
    m_templates->setDataSource(rows.get());
    m_templateRows = std::move(rows);
    // A number of 0 or less asks for no selection. The move happens while m_quiet is set, so
    // marking a template just saved does not load it over the working filter.
    if (selectNumber > 0 && m_templateRows->find(QStringLiteral("report_filter_number = %1").arg(selectNumber)))
        m_templates->followRecordset();
    m_quiet = false;
}

// The whole row stands out while its menu is open; the grid edits in place again after.
void ReportFilterPanel::showFilterMenu(const QPoint& at)
{
    guarded(m_ctx, QStringLiteral("AdvFilter_MouseUp"), [&] {
        // The menu's commands act on the grid it was opened over.
        m_filter->setFocus();
        // Menu commands look for the active grid, so this has to be set before the menu opens.
        setActiveGrid(m_ctx, *this, m_filter->objectName());
        m_filter->setMarqueeStyle(MarqueeStyle::HighlightRow);
        QMenu* menu = m_host.filterMenu(*m_filter, at);
        // With no menu on screen nothing would announce its closing, so the editing style is put
        // back at once.
        if (!menu || !menu->isVisible()) {
            m_filter->setMarqueeStyle(MarqueeStyle::FloatingEditor);
            return;
        }
        connect(menu, &QMenu::aboutToHide, m_filter, [grid = m_filter] { grid->setMarqueeStyle(MarqueeStyle::FloatingEditor); });
    });
}

// Shows the working filter afresh. It is opened with optimistic locking because, unlike the
// template list, it is edited in the grid.
void ReportFilterPanel::requeryFilter()
{
    guarded(m_ctx, QStringLiteral("AdvFilter_Requery"), [&] {
        RecordsetPtr rows = OpenRecordset(m_ctx.local(LocalDatabase::Filter),
                                          currentFilterQuery(), {},
                                          LockType::Optimistic);
        // The grid moves to the new rows first; only then does the assignment release the old
        // ones.
        m_filter->setDataSource(rows.get());
        m_filterRows = std::move(rows);
    });
}

// Saves the row still being edited, so that whoever reads the working filter from the database
// finds it there.
void ReportFilterPanel::commitPending()
{
    m_filter->commitRow();
}

// Answers 0 when no template is current, which requeryTemplates likewise takes as none.
int ReportFilterPanel::currentTemplateNumber() const
{
    if (!m_templateRows || m_templateRows->isEmpty() || m_templateRows->eof() || m_templateRows->bof())
        return 0;
    return m_templateRows->value(0).toInt();
}

// Loads the list of values for the current row's kind, and only when the kind differs from the one
// loaded last. Moving between two client rows, for example, runs no second query.
void ReportFilterPanel::fillValueList()
{
    // Without a current row, as in an empty filter, the kind is -1.
    const int kind = m_filterRows && !m_filterRows->eof() && !m_filterRows->bof() ? m_filterRows->value(QStringLiteral("field_name")).toInt() : -1;
    const SqlStatement values = filterValueListQuery(kind, m_ctx.activeUser());
    // The pickers' kinds keep the list there was.
    if (values.sql.isEmpty() || kind == m_valueListKind)
        return;
    RecordsetPtr list = OpenRecordset(m_ctx.mainConnection(), values.sql, values.params);
    const QString field = list->fieldName(0);
    // Detached while the field names change, so the list never looks for the new field in the old
    // rows.
    m_valueDrop->setDataSource(nullptr);
    m_valueDrop->setListField(field);
    m_valueDrop->setDataField(field);
    m_valueDrop->setDataSource(list.get());
    m_valueList = std::move(list);
    // Set last: if opening the list throws, the old kind stays on record and the next visit to the
    // cell tries again.
    m_valueListKind = kind;
}

void ReportFilterPanel::newTemplate()
{
    const std::optional<QString> name =
        m_ask(word("Please, input new template name.", "btnSaveTemplateAs"), word("Save New Template", "btnSaveTemplateAs"), word("New Template", "btnSaveTemplateAs"));
    // Cancel and a blank name end the same way, with the message and no template.
    if (!name || name->trimmed().isEmpty()) {
        ShowMessage(m_ctx, Msg::ReportTemplateNameEmpty);
        return;
    }
    guarded(m_ctx, QStringLiteral("btnNewTemplate_Click"), [&] {
        const int number = ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).newTemplate(m_report, *name);
        // Both grids are refreshed: the filter first, then the template list with the new template
        // marked.
        requeryFilter();
        requeryTemplates(number);
    });
}

void ReportFilterPanel::saveTemplate()
{
    // With no template to write to, saving turns into saving under a new name.
    if (!m_templateRows || m_templateRows->isEmpty()) {
        saveTemplateAs();
        return;
    }
    guarded(m_ctx, QStringLiteral("SaveReportTemplate"), [&] {
        if (!ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).saveTemplate(currentTemplateNumber()))
            ShowMessage(m_ctx, Msg::ReportFilterEmpty);
    });
}

void ReportFilterPanel::saveTemplateAs()
{
    // Must come before the check for an empty filter: a single row typed but not yet saved would
    // otherwise count as nothing.
    commitPending();
    if (!m_filterRows || m_filterRows->isEmpty()) {
        ShowMessage(m_ctx, Msg::ReportFilterEmpty);
        return;
    }
    const std::optional<QString> name =
        m_ask(word("Please, input new template name.", "btnSaveTemplateAs"), word("Save New Template", "btnSaveTemplateAs"), word("New Template", "btnSaveTemplateAs"));
    if (!name || name->trimmed().isEmpty()) {
        ShowMessage(m_ctx, Msg::ReportTemplateNameEmpty);
        return;
    }
    guarded(m_ctx, QStringLiteral("btnSaveTemplateAs_Click"), [&] {
        const int number = ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).saveTemplateAs(m_report, *name);
        // The store answers 0 when it saved nothing; any other number is the new template's, and
        // the list marks it.
        if (number == 0)
            ShowMessage(m_ctx, Msg::ReportFilterEmpty);
        else
            requeryTemplates(number);
    });
}

void ReportFilterPanel::deleteTemplate()
{
    if (!m_templateRows || m_templateRows->isEmpty()) {
        ShowMessage(m_ctx, Msg::NoReportTemplateToDelete);
        return;
    }
    // Field 1 is the template's name, shown in the question; field 0 is its number.
    const QString name = m_templateRows->value(1).toString();
    if (ShowMessage(m_ctx, Msg::DeleteReportTemplateQuestion, {name}, vbOKCancel) != vbOK)
        return;
    guarded(m_ctx, QStringLiteral("btnDeleteTemplate_Click"), [&] {
        ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).deleteTemplate(currentTemplateNumber());
        // Listed again without a choice and with m_quiet set, so the working filter survives the
        // deletion of its template.
        requeryTemplates();
    });
}

void ReportFilterPanel::makeTemplateCurrent()
{
    guarded(m_ctx, QStringLiteral("list_template_RowColChange"), [&] {
        // What was typed into the working filter and not saved gives way to the template.
        m_filter->cancelRow();
        // The store changes the working filter in the database, and the grid shows it only after
        // the requery.
        ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).makeCurrent(currentTemplateNumber());
        requeryFilter();
    });
}

void ReportFilterPanel::deleteFilterRows(bool currentOnly)
{
    if (!m_filterRows)
        return;
    // Ctrl+Delete drops whatever was selected and marks just the current row, so both keys share
    // the rest of the method.
    if (currentOnly) {
        m_filter->clearSelBookmarks();
        if (const auto current = m_filter->bookmark())
            m_filter->addSelBookmark(*current);
    }
    const QList<DataGrid::Bookmark> marks = m_filter->selBookmarks();
    if (marks.isEmpty())
        return;
    if (ShowMessage(m_ctx, Msg::DeleteSelectedRecordsQuestion, {}, vbOKCancel) != vbOK)
        return;
    guarded(m_ctx, QStringLiteral("AdvFilter_KeyUp"), [&] {
        QList<int> keys;
        // The clone has its own position, so visiting the marked rows does not move the grid's
        // current row.
        RecordsetPtr clone = m_filterRows->clone();
        for (const DataGrid::Bookmark b : marks) {
            clone->setBookmark(b);
            // A mark that leads to no record adds no key.
            if (!clone->eof() && !clone->bof())
                keys << clone->value(0).toInt();
        }
        // The keys are collected in full before anything is deleted, so no mark is looked up in
        // rows that are already gone.
        ReportFilterStore(m_ctx.local(LocalDatabase::Filter)).deleteCurrent(keys);
        requeryFilter();
    });
}

int ReportFilterPanel::valueColumn() const
{
    return m_filter->indexOf(m_filter->columnByField(QStringLiteral("field_value")));
}

// Answers -1 for the new row, for an empty filter and for a row whose kind is not chosen yet.
int ReportFilterPanel::currentKind() const
{
    const QVariant kind = currentField(QStringLiteral("field_name"));
    return kind.isNull() ? -1 : kind.toInt();
}

QVariant ReportFilterPanel::currentValue() const
{
    return currentField(QStringLiteral("field_value"));
}

// A field of the current row; Null on the new row or without rows.
QVariant ReportFilterPanel::currentField(const QString& field) const
{
    if (!m_filterRows || m_filter->isAddNewRow(m_filter->row()) || m_filterRows->eof() || m_filterRows->bof())
        return {};
    return m_filterRows->value(field);
}

// Overwrites the grid's current row with kind and value and makes it an including row, so the
// caller must first stand on the right row. False means the edit could not begin or the grid did
// not save it.
bool ReportFilterPanel::writeFilterRow(FilterKind kind, const QString& value)
{
    if (!m_filterRows || !m_filter->beginRowEdit())
        return false;
    m_filterRows->setValue(QStringLiteral("field_name"), int(kind));
    m_filterRows->setValue(QStringLiteral("field_value"), value);
    m_filterRows->setValue(QStringLiteral("incl_excl"), 0);
    return m_filter->commitRow();
}

bool ReportFilterPanel::addFilterRow(FilterKind kind, const QString& value)
{
    // Saved before the count is taken: with three records and a fourth being typed, the count
    // becomes 4, and row 4 is the new empty one.
    m_filter->commitRow();
    m_filter->setRow(m_filter->recordRowCount());
    return writeFilterRow(kind, value);
}

// Opens whatever suits the kind of the current row: the tree, a picker or the cell's own list.
// Branches that leave with `break` give the focus back to the grid; those that return leave it
// where the value is being chosen.
void ReportFilterPanel::btnTovarSelect_Click()
{
    guarded(m_ctx, QStringLiteral("btnTovarSelect_Click"), [&] {
        switch (currentKind()) {
        case int(FilterKind::Category):
            // The cell's editor is closed before the tree is laid over the grid.
            m_filter->setEditActive(false);
            TreeDrop();
            return;
        case int(FilterKind::GoodsItem):
            // The picker starts from the value typed so far.
            m_filter->commitRow();
            m_host.pickGoods();
            // The filter grid is the active one again once the picker is gone.
            setActiveGrid(m_ctx, *this, m_filter->objectName());
            break;
        case int(FilterKind::Client):
            // As with goods, the typed value has to be saved first, since the client target reads
            // it from the record.
            m_filter->commitRow();
            m_host.pickClients();
            setActiveGrid(m_ctx, *this, m_filter->objectName());
            break;
        // Without a kind there is nothing to choose from.
        case -1:
            break;
        default:
            // The kinds with a short list open it, as Alt+Down in the cell does.
            if (auto* editor = qobject_cast<QLineEdit*>(m_filter->focusWidget() ? m_filter->focusWidget() : QApplication::focusWidget())) {
                // sendEvent delivers the key before it returns, so an event on the stack is
                // enough.
                QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
                QApplication::sendEvent(editor, &altDown);
                return;
            }
            break;
        }
        m_filter->setFocus();
    });
}

// Works as a switch: a second press of the button closes the tree without changing the row.
void ReportFilterPanel::TreeDrop()
{
    if (m_treePanel->isVisible()) {
        m_treePanel->hide();
        return;
    }
    guarded(m_ctx, QStringLiteral("TreeDrop"), [&] {
        // Read anew each time: new categories and changed names show at once.
        QTreeWidgetItem* root = fillCategoryTree(m_ctx, *m_tree, kForm);
        m_tree->setCurrentItem(root);
        // The splitter keeps the panel on the filter grid's pane.
        m_treePanel->setGeometry(m_filter->geometry());
        // Shown and then raised, since it shares its place with the filter grid and has to lie on
        // top.
        m_treePanel->show();
        m_treePanel->raise();
        m_tree->setFocus();
    });
}

// Writes the chosen category into the current row as a pattern built from its path.
// Double-clicking a node comes here too.
void ReportFilterPanel::btnTreeOk_Click()
{
    guarded(m_ctx, QStringLiteral("btnTreeOk_Click"), [&] {
        QTreeWidgetItem* node = m_tree->currentItem();
        if (!node)
            return;
        // "a0" is the root's key. It stands for no single category, so the tree stays open for
        // another choice.
        if (keyOf(node).compare(QLatin1String("a0"), Qt::CaseInsensitive) == 0) {
            ShowMessage(m_ctx, Msg::ChooseCategoryNotRoot);
            return;
        }
        // The levels below the root, top first: the root's caption is no part of a category's
        // name, whatever the categories are called.
        QStringList levels;
        // Climbs from the chosen node and stops at the one without a parent. For Dairy below Food
        // below the root, the levels become Food, Dairy.
        for (const QTreeWidgetItem* n = node; n && n->parent(); n = n->parent())
            levels.prepend(n->text(0));
        m_treePanel->hide();
        // Only the value: the row keeps whether it includes or leaves out.
        if (m_filterRows && m_filter->beginRowEdit()) {
            m_filterRows->setValue(QStringLiteral("field_value"), categoryPathPattern(levels));
            // Commits at once, so the pattern is in the working filter before the focus returns to
            // the grid.
            m_filter->commitRow();
        }
        m_filter->setFocus();
    });
}

// Leaves the row as it was, since the tree writes nothing before OK.
void ReportFilterPanel::btnTreeCancel_Click()
{
    m_treePanel->hide();
    m_filter->setFocus();
}

} // namespace orv
