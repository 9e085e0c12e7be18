/*
 * Shows the stored transaction templates in a read-only grid and starts the work on them. New and
 * Edit put a template number into the shared request and then ask it to show the card, which reads
 * the number from there; Delete acts on the current row and rereads the list. Every reread goes
 * through InitDataSource, which puts the cursor back on the template it was on. The number of the
 * current row, or 0 when there is none, is what ties the buttons to the grid.
 */
#include "cash/gui/complex_trans_list.h"

#include "cash/complex_trans.h"
#include "cash/gui/account_windows.h"
#include "cash/gui/complex_trans_card.h"
#include "db/query_runner.h"
#include "db/value.h"
#include "lang/gui/form_translation.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/window_names.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv {

const QString ComplexTransList::kName = WindowNames::TransactionSchemes;

namespace {
const QString kGrid = QStringLiteral("listComplexTrans");
} // namespace

ComplexTransList::ComplexTransList(Context& ctx, AccountCardRequest& request, QWidget* parent)
    : WorkspaceListWindow(ctx, kName, parent), m_request(request)
{
    setWindowTitle(QStringLiteral("Complex Trans List"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGrid);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    struct Column {
        const char* field;
        const char* caption;
        int width;
    };
    // The field names must match those of the list query. The first one is also how the current
    // template is read and found again.
    for (const Column& c : {Column{"complex_trans_number", "Schema Number", 110}, Column{"complex_trans_name", "Schema Name", 260},
                            Column{"complex_trans_author", "Schema Author", 160}, Column{"complex_trans_comment", "Comment", 300}})
        m_grid->addColumn(QLatin1String(c.field), TranslateWord(m_ctx, QLatin1String(c.caption), kName, kGrid))->setWidth(c.width);
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    addButtonRow(bottom, this,
                 {{"btnNew", QStringLiteral("New"), [this] { btnNew_Click(); }},
                  {"btnEdit", QStringLiteral("Edit"), [this] { btnEdit_Click(); }},
                  {"btnDelete", QStringLiteral("Delete"), [this] { btnDelete_Click(); }}},
                 QStringLiteral("Close"));
    layout->addLayout(bottom);
    // A double click and the Delete key call the same handlers as the buttons, so the checks
    // belong in the handlers.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { btnEdit_Click(); });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            btnDelete_Click();
    });
    // Translation has its own guard, so an error in it does not keep the list from being filled on
    // the next line.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { TranslateForm(m_ctx, this); });
    InitDataSource();
}

ComplexTransList::~ComplexTransList()
{
    // The window is unloaded while its grid is still bound. The grid is then detached, because
    // m_rows is destroyed before the child widgets and would leave it a dangling pointer.
    unload();
    m_grid->setDataSource(nullptr);
}

void ComplexTransList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateFromFirstShow([this] { InitDataSource(); });
}

void ComplexTransList::InitDataSource()
{
    guarded(m_ctx, QStringLiteral("InitDataSource"), [&] {
        // Read before the source changes, since a row index may mean another template afterwards.
        // If template 12 stood in row 5 and the one in row 2 was deleted, the loop below finds 12
        // in row 4. On the first fill the number is 0 and no row is sought.
        const int keep = currentTemplate();
        RecordsetPtr fresh = OpenRecordset(m_ctx.mainConnection(), complexTransListQuery());
        // The grid gets the new recordset before the assignment releases the old one, so it never
        // points at a freed recordset.
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
        for (int r = 0; r < m_grid->recordRowCount(); ++r)
            if (keep > 0 && NzValue(m_grid->fieldValue(r, QStringLiteral("complex_trans_number")), 0).toInt() == keep)
                m_grid->setRow(r);
    });
}

int ComplexTransList::currentTemplate() const
{
    // Covers the time before the first fill, an empty list, and a cursor that is not on a stored
    // row. All of these give 0, which callers treat as no template.
    if (!m_rows || m_rows->recordCount() == 0 || m_grid->row() < 0 || m_grid->row() >= m_grid->recordRowCount())
        return 0;
    return NzValue(m_grid->fieldValue(m_grid->row(), QStringLiteral("complex_trans_number")), 0).toInt();
}

void ComplexTransList::btnNew_Click()
{
    guarded(m_ctx, QStringLiteral("btnNew_Click"), [&] {
        // Resets the number left by an earlier Edit; with 0 the card starts a new template.
        m_request.complexTransNumber = 0;
        m_request.show(ComplexTransCard::kName);
    });
}

void ComplexTransList::btnEdit_Click()
{
    guarded(m_ctx, QStringLiteral("btnEdit_Click"), [&] {
        const int number = currentTemplate();
        // Without this check a double click on an empty list would pass 0 on and open the card for
        // a new template.
        if (number <= 0)
            return;
        m_request.complexTransNumber = number;
        m_request.show(ComplexTransCard::kName);
    });
}

void ComplexTransList::btnDelete_Click()
{
    guarded(m_ctx, QStringLiteral("btnDelete_Click"), [&] {
        // The list is reread only when the deletion reports success; otherwise rows and cursor
        // stay as they are.
        if (deleteComplexTrans(m_ctx, currentTemplate()))
            InitDataSource();
    });
}

} // namespace orv
