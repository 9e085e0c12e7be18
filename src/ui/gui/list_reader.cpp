#include "ui/gui/list_reader.h"

#include "lang/messages.h"
#include "platform/grid/data_grid.h"
#include "ui/background_fetch.h"
#include "ui/bookmarks.h"
#include "ui/gui/grid_navigator.h"
#include "workstation/context.h"
#include "workstation/uihost.h"
#include "db/best_effort.h"

namespace orv {

namespace {

constexpr int kPercent = 100;

} // namespace

ListReader::ListReader(Context& ctx, DataGrid& grid, QString formName, QString gridName, QObject* parent)
    : QObject(parent), m_ctx(ctx), m_grid(grid), m_form(std::move(formName)), m_gridName(std::move(gridName)), m_fetch(new BackgroundFetch(this))
{
    m_fetch->setHandlers(
        [this](int count) {
            m_count = count;
            progress(0);
        },
        [this](RecordsetPtr rows) {
            progress(rows ? rows->recordCount() : 0);
            if (m_done)
                m_done(std::move(rows));
        },
        [this](std::exception_ptr failure) {
            if (m_failed)
                m_failed(failure);
        });
}

ListReader::~ListReader()
{
    m_fetch->abandon();
    m_fetch->waitForAll();
}

void ListReader::setHandlers(Done done, Failed failed)
{
    m_done = std::move(done);
    m_failed = std::move(failed);
}

void ListReader::setFirstRowsHandler(Done first)
{
    m_fetch->setFirstRowsHandler(std::move(first));
}

// Display-only steps (BestEffort): a place in the list, the status.
void ListReader::keepPosition(const Recordset& shown)
{
    m_currentKey = 0;
    m_firstKey = 0;
    BestEffort([&] {
        if (!shown.isOpen() || shown.recordCount() == 0)
            return;
        const QString key = shown.fieldName(0);
        if (const auto current = m_grid.bookmark())
            m_currentKey = FieldAtBookmark(shown, *current, key).value_or(0);
        if (const auto first = m_grid.firstRow())
            m_firstKey = FieldAtBookmark(shown, *first, key).value_or(0);
    });
}

void ListReader::start(const Recordset* shown, const QString& connectionString, const QString& countSql, const QString& rowsSql,
                       const QVariantList& params)
{
    start(shown, connectionString, countSql, params, InOrder{rowsSql, {}, {}, {}});
}

void ListReader::start(const Recordset* shown, const QString& connectionString, const QString& countSql, const QVariantList& params,
                       const InOrder& rows)
{
    m_count = 0;
    m_currentKey = 0;
    m_firstKey = 0;
    if (shown)
        keepPosition(*shown);
    m_ctx.ui.setProgressValue(0);
    m_ctx.ui.setProgressVisible(true);
    FetchRequest request;
    request.connectionString = connectionString;
    request.firstSql = rows.firstSql;
    request.firstParams = rows.firstParams;
    request.rowsFallbackSql = rows.unorderedSql;
    request.countSql = countSql;
    request.countParams = params;
    request.rowsSql = rows.rowsSql;
    request.rowsParams = params;
    m_fetch->start(std::move(request));
}

void ListReader::progress(int fetched)
{
    BestEffort([&] {
        m_ctx.ui.setBusy(true);
        WriteStatusBarText(m_ctx, fetchProgressText(m_ctx, m_form, m_gridName, fetched, m_count));
        if (m_count > 0)
            m_ctx.ui.setProgressValue(int(double(fetched) / m_count * kPercent));
    });
}

void ListReader::restorePosition(const Recordset& rows, GridNavigator& navigator, bool selectCurrent)
{
    BestEffort([&] {
        const auto first = ValueToBkm(rows, m_firstKey);
        navigator.firstRowBookmark = first;
        if (first)
            m_grid.setFirstRow(*first);
    });
    BestEffort([&] {
        if (const auto current = ValueToBkm(rows, m_currentKey)) {
            m_grid.setBookmark(*current);
            if (navigator.firstRowBookmark)
                m_grid.setFirstRow(*navigator.firstRowBookmark);
        }
    });
    if (selectCurrent)
        BestEffort([&] {
            if (m_grid.recordRowCount() > 0)
                if (const auto current = m_grid.bookmark())
                    m_grid.addSelBookmark(*current);
        });
}

bool ListReader::isFetching() const
{
    return m_fetch->isFetching();
}

void ListReader::waitForAll()
{
    m_fetch->waitForAll();
}

void ListReader::abandon()
{
    m_fetch->abandon();
}

} // namespace orv
