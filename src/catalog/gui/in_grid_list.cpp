#include "catalog/gui/in_grid_list.h"

#include "ui/gui/child_activation.h"

#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/gui/form_translation.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/error_report.h"
#include "session/guarded.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/grid_requery.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv {

namespace {
// Characters per data width unit are what the grid's font makes of them; the key column is
// narrow, the name wide.
constexpr int kCharWidth = 8;
constexpr int kWidestColumn = 300;

// The prefix of the workstation parameters of the list's sort: "<window>!<grid>".
QString sortingKey(const InGridList::Design& d)
{
    return d.windowName + QLatin1Char('!') + d.gridName;
}
} // namespace

InGridList::InGridList(Context& ctx, Design design, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_design(std::move(design))
{
    setObjectName(m_design.windowName);
    setWindowTitle(m_design.caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(m_design.gridName);
    m_grid->setMarqueeStyle(MarqueeStyle::FloatingEditor);
    m_grid->setAllowUpdate(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(false);
    m_grid->setMultiSelect(MultiSelect::Simple);
    m_grid->setAlternatingRowStyle(true);
    for (const auto& [field, width] : m_design.columns) {
        GridColumn* column = m_grid->addColumn(field, field);
        column->setWidth(std::min(kWidestColumn, std::max(60, width * kCharWidth)));
    }
    // The key is the database's.
    if (m_grid->columnCount() > 0)
        m_grid->column(0)->setLocked(true);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    m_frame->setLayout(new QHBoxLayout);
    m_frame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_frame);
    m_grid->setErrorHandler([this](const std::exception& e) { ReportError(m_ctx, m_design.gridName + QStringLiteral("_Error"), -1, e); });
    // The rows follow the filter bar.
    connect(m_grid, &DataGrid::filterChange, this, [this] {
        guarded(m_ctx, m_design.gridName + QStringLiteral("_FilterChange"), [&] {
            if (m_rows)
                m_rows->setFilter(GetMyFilter(*m_grid));
        });
    });
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { loadSequence(); });
}

InGridList::~InGridList()
{
    unload();
    m_grid->setDataSource(nullptr);
}

void InGridList::loadSequence()
{
    TranslateForm(m_ctx, this);
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_grid, m_frame);
    m_navigator->restoreSorting(sortingKey(m_design), m_design.defaultSortColumn);
    m_rows = OpenRecordset(m_ctx.mainConnection(), m_design.query, {}, LockType::Optimistic);
    m_grid->setDataSource(m_rows.get());
    m_clone = m_rows->clone();
    m_navigator->NavigatorRequery(m_clone.get());
}

void InGridList::Requery()
{
    guarded(m_ctx, QStringLiteral("Requery"), [&] {
        m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, m_design.query, GetMyFilter(*m_grid), m_rows ? m_rows->sort() : QString());
        m_navigator->NavigatorRequery(m_clone.get());
    });
}

void InGridList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_activation.firstShow(m_ctx, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    Form_Activate();
}

void InGridList::Form_Activate()
{
    guarded(m_ctx, QStringLiteral("Form_Activate"), [&] {
        if (m_design.requeryOnActivate && m_rows)
            m_clone = GridReqv(m_ctx.mainConnection(), *m_grid, m_rows, m_design.query, GetMyFilter(*m_grid), m_rows->sort());
        setActiveGrid(m_ctx, *this, m_design.gridName);
        m_navigator->NavigatorRequery(m_clone.get());
    });
}

void InGridList::Form_Deactivate()
{
    withdrawActiveGrid(m_ctx, *this, m_design.gridName);
}

QList<int> InGridList::selectedKeys()
{
    QList<int> keys;
    if (!m_rows || m_rows->recordCount() == 0)
        return keys;
    if (m_grid->selBookmarks().isEmpty())
        if (const auto current = m_grid->bookmark())
            m_grid->addSelBookmark(*current);
    RecordsetPtr clone = m_rows->clone();
    for (const DataGrid::Bookmark b : m_grid->selBookmarks()) {
        clone->setBookmark(b);
        keys << clone->value(0).toInt();
    }
    return keys;
}

void InGridList::deleteSelectedRows(const std::function<void(const QList<int>& keys)>& remove)
{
    guarded(m_ctx, QStringLiteral("DeleteRow"), [&] {
        if (!rows())
            return;
        grid()->commitRow();
        const QList<int> keys = selectedKeys();
        if (keys.isEmpty())
            return;
        const MessageId question = keys.size() == 1 ? Msg::DeleteRecordQuestion : Msg::DeleteRecordsQuestion;
        if (ShowMessage(m_ctx, question, {}, vbOKCancel) == vbCancel) {
            grid()->setFocus();
            return;
        }
        remove(keys);
        grid()->clearSelBookmarks();
        Requery();
        grid()->setFocus();
    });
}

void InGridList::closeEvent(QCloseEvent* event)
{
    // A row being typed is written before the window goes.
    m_grid->commitRow();
    unload();
    QWidget::closeEvent(event);
}

void InGridList::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        if (m_navigator) {
            m_navigator->storeSorting(sortingKey(m_design));
            m_navigator->release();
        }
        Form_Deactivate();
        SaveFormLayout(m_ctx, this);
    });
}

} // namespace orv
