#include "ui/gui/list_picker.h"
#include "windowkit/gui/ribbon_builders.h"
#include "windowkit/gui/window_shell.h"

#include "db/connection.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "session/guarded.h"
#include "session/main_connection.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/list_reader.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/uihost.h"
#include "workstation/local_setting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

constexpr int kDefaultSortColumn = 1;
// The narrowest a pane may become, in twips.
constexpr int kNarrowestPane = 1500;

} // namespace

QPushButton* pickerButton(QWidget* parent, const char* name, const char* caption, bool bold)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

namespace {

class EnterToApply : public QObject {
public:
    EnterToApply(QWidget* list, QPushButton* apply) : QObject(apply), m_list(list), m_apply(apply)
    {
        list->installEventFilter(this);
        apply->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (watched == m_list) {
            m_apply->setFocus();
            return true;
        }
        if (watched == m_apply) {
            m_apply->click();
            return true;
        }
        return false;
    }

private:
    QWidget* m_list;
    QPushButton* m_apply;
};

} // namespace

void enterLeadsToApply(QWidget* list, QPushButton* apply)
{
    new EnterToApply(list, apply);
}

NameFilterRow addNameFilterRow(QWidget* dialog, QVBoxLayout* layout)
{
    NameFilterRow top;
    top.row = new QHBoxLayout;
    top.label = new QLabel(QStringLiteral("Filter by Name"), dialog);
    top.label->setObjectName(QStringLiteral("Label1"));
    top.filter = new QLineEdit(dialog);
    top.filter->setObjectName(QStringLiteral("NameFilter"));
    top.applyFilter = pickerButton(dialog, "btnApplyFilter", "Apply Filter");
    top.showAll = pickerButton(dialog, "btnShowAll", "Show All");
    top.row->addWidget(top.label);
    top.row->addWidget(top.filter, 1);
    top.row->addWidget(top.applyFilter);
    top.row->addWidget(top.showAll);
    layout->addLayout(top.row);
    return top;
}

ListPicker::ListPicker(Context& ctx, Design design, WindowShell& shell, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_shell(shell), m_design(std::move(design))
{
    setObjectName(m_design.formName);
    setWindowTitle(m_design.title);
    m_sortParam = m_design.formName + QLatin1Char('!') + m_design.gridName;

    resize(toPixels(this, m_design.width), toPixels(this, m_design.height));
    auto* layout = new QVBoxLayout(this);
    m_top = addNameFilterRow(this, layout);
    m_filter = m_top.filter;

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("imgSplitter"));
    splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(m_design.treeName);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid = new DataGrid(splitter);
    m_grid->setObjectName(m_design.gridName);
    m_grid->setMinimumWidth(toPixels(this, kNarrowestPane));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Extended);
    m_grid->setAlternatingRowStyle(true);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({toPixels(this, m_design.treeWidth), toPixels(this, m_design.listWidth)});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    m_apply = pickerButton(this, "btnApply", "Apply", true);
    m_cancel = pickerButton(this, "btnCancel", "Cancel");
    bottom->addWidget(m_apply);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    connect(m_filter, &QLineEdit::returnPressed, this, [this] { btnApplyFilter_Click(); });
    connect(m_top.applyFilter, &QPushButton::clicked, this, [this] { btnApplyFilter_Click(); });
    connect(m_top.showAll, &QPushButton::clicked, this, [this] { btnShowAll_Click(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnApply_Click(); });
    connect(m_grid, &DataGrid::headClick, this, [this](int column) {
        guarded(m_ctx, m_design.gridName + QStringLiteral("_HeadClick"), [&] { headClick(column); });
    });
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton pressed, Qt::KeyboardModifiers, const QPoint&) {
        if (pressed == Qt::RightButton)
            showColumnsMenu(QCursor::pos());
    });
    enterLeadsToApply(m_grid, m_apply);
    m_filter->installEventFilter(this);

    m_reads = new ListReader(m_ctx, *m_grid, m_design.formName, m_design.gridName, this);
    m_reads->setHandlers([this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });
}

ListPicker::~ListPicker()
{
    unload();
    m_grid->setDataSource(nullptr);
}

void ListPicker::load()
{
    m_ctx.ui.setBusy(true);
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_opener = QApplication::focusWidget();
        TranslateForm(m_ctx, this);
        finishColumns();
        LoadFormLayout(m_ctx, this);
        // An empty list that is not read yet; the stored sort column marked, ascending.
        m_requested = true;
        m_sort.reset(*m_grid, setting::read(m_ctx, setting::SortingColumn.withDefault(m_sortParam, kDefaultSortColumn)));
        openList();
    });
    m_ctx.ui.setBusy(false);
}

void ListPicker::startWithTypedKey(int key)
{
    // The user goes on typing the name and presses Enter.
    m_filter->setText(QString(QChar(key)));
    m_filter->setCursorPosition(int(m_filter->text().size()));
    m_keepTypedKey = true;
}

void ListPicker::startWithName(const QString& name)
{
    m_filter->setText(name);
    m_filter->selectAll();
    DoMySelect();
}

void ListPicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setActiveGrid(m_ctx, *this, m_design.gridName);
    m_filter->setFocus();
}

bool ListPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filter && event->type() == QEvent::FocusIn && m_keepTypedKey) {
        // The dialog gives its first focus as if by Tab, which selects the whole filter: the next
        // key would overwrite the one typed into the line. The cursor goes after it instead.
        m_keepTypedKey = false;
        static_cast<QObject*>(m_filter)->event(event);
        m_filter->deselect();
        m_filter->setCursorPosition(int(m_filter->text().size()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the list ----

void ListPicker::DoMySelect()
{
    m_focusGridAfterRead = false;
    m_ctx.ui.setBusy(true);
    const bool started = guarded(m_ctx, QStringLiteral("DoMySelect"), [&] {
        const ListRead read = listRead();
        // The list read before is gone; the new one counts once its rows are in.
        m_requested = true;
        m_grid->setDataSource(nullptr);
        m_rows.reset();
        m_reads->start(nullptr, AddPasswordToConnectionString(&m_ctx.mainConnection()), read.countSql, read.rowsSql, read.params);
    });
    if (!started)
        m_ctx.ui.setBusy(false);
}

void ListPicker::fetchComplete(RecordsetPtr rows)
{
    guarded(m_ctx, m_design.gridName + QStringLiteral("_data_FetchComplete"), [&] {
        m_rows = std::move(rows);
        m_grid->setDataSource(m_rows.get());
        m_sort.apply(*m_grid, m_rows.get());
        m_ctx.ui.setProgressVisible(false);
        WriteStatusBarText(m_ctx, QString());
        if (m_firstFetch) {
            m_firstFetch = false;
            const int key = openedOn();
            if (key > 0 && m_rows->recordCount() > 0) {
                m_rows->moveFirst();
                if (m_rows->find(QStringLiteral("%1=%2").arg(m_design.keyField).arg(key)))
                    m_grid->setBookmark(m_rows->bookmark());
            }
        }
        if (m_focusGridAfterRead && m_rows->recordCount() > 0) {
            // The list takes the keyboard with its current row chosen, so Enter (to Apply) and
            // Apply take the row the user sees marked.
            if (m_grid->row() < 0)
                m_grid->setRow(0);
            if (m_grid->selBookmarks().isEmpty())
                if (const auto current = m_grid->bookmark())
                    m_grid->addSelBookmark(*current);
            m_grid->setFocus();
        }
        m_focusGridAfterRead = false;
    });
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
}

// A read that failed is told once; the list stays unread, so Apply says so.
void ListPicker::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    WriteStatusBarText(m_ctx, QString());
    guarded(m_ctx, m_design.gridName + QStringLiteral("_reqv"), [&] { std::rethrow_exception(failure); });
}

void ListPicker::headClick(int column)
{
    m_sort.click(*m_grid, m_rows.get(), column);
}

bool ListPicker::isReading() const
{
    return m_reads->isFetching();
}

void ListPicker::waitForReads()
{
    m_reads->waitForAll();
}

// ---- the buttons ----

void ListPicker::btnApplyFilter_Click()
{
    DoMySelect();
    m_focusGridAfterRead = true;
}

void ListPicker::btnShowAll_Click()
{
    m_filter->clear();
    DoMySelect();
}

void ListPicker::btnApply_Click()
{
    bool closes = false;
    guarded(m_ctx, QStringLiteral("btnApply_Click"), [&] { closes = applyChosen(); });
    if (closes)
        finish(QDialog::Accepted);
}

void ListPicker::reject()
{
    if (!m_unloaded)
        btnCancel_Click();
    else
        QDialog::reject();
}

// ---- closing ----

void ListPicker::closeEvent(QCloseEvent* event)
{
    unload();
    QDialog::closeEvent(event);
}

void ListPicker::finish(int result)
{
    unload();
    done(result);
    // The keyboard goes back to where the user typed when the picker opened, so the next key
    // (a cell of the line, a shortcut of the window) reaches it without a click.
    if (m_opener && m_opener->isVisible()) {
        m_opener->activateWindow();
        m_opener->setFocus(Qt::OtherFocusReason);
    }
}

void ListPicker::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    closing();
    if (m_reads->isFetching()) {
        m_reads->abandon();
        m_ctx.ui.setProgressVisible(false);
        m_ctx.ui.setBusy(false);
        WriteStatusBarText(m_ctx, QString());
    }
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        SaveFormLayout(m_ctx, this);
        setting::write(m_ctx, setting::SortingColumn(m_sortParam), m_sort.column);
    });
    withdrawActiveGrid(m_ctx, *this, m_design.gridName);
}

void ListPicker::showColumnsMenu(const QPoint& globalPos)
{
    // One sub-menu: the columns to show or hide.
    static constexpr MenuCompiler::MenuRow kListMenu[] = {
        MenuCompiler::popup(Cmd::GridColumnsSettings, "Grid Columns Settings", MenuCompiler::Fill::GridColumns)};
    static const MenuCompiler::Builder kListContext{"TovarListContext", kListMenu, MenuCompiler::Builds::EndsWithRefresh};
    guarded(m_ctx, m_design.gridName + QStringLiteral("_MouseUp"), [&] {
        MenuCompiler::BuildArgs args;
        args.grid = m_grid;
        m_shell.popup(QStringLiteral("TovarListContext"), kListContext, args, globalPos);
    });
}

} // namespace orv
