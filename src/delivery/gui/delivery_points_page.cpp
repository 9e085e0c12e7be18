/*
 * Shows a client's delivery points in an editable grid and looks up the coordinates of single
 * rows. Requery() opens the recordset that the grid, the row checks, the lookup and the deletion
 * all work on. Edits pass through prepareDeliveryPoint after each changed cell and again before
 * the row is written. The lookup commits a row, edits it a second time and commits again, while a
 * deletion ends in a new read. Focus entering the grid is watched so that a new client gets its
 * number first.
 */
#include "delivery/gui/delivery_points_page.h"

#include "delivery/delivery_lists.h"
#include "common/lookup.h"
#include "db/value.h"
#include "delivery/delivery_points.h"
#include "lang/translate.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "session/guarded.h"
#include "workstation/context.h"
#include "workstation/uihost.h"

#include <QEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

namespace {

const QString kForm = QStringLiteral("client_form");
const QString kGrid = QStringLiteral("DelivePointGrid");

struct Column {
    const char* field;
    const char* caption;
};
// The button column has no field: its caption comes from the word table, not from the query.
const Column kColumns[] = {{"delive_point_number", "delive_point_number"},
                           {"point_number", "point_number"},
                           {"delive_point_name", "Delivery Point Name"},
                           {"district", "district"},
                           {"delive_address", "Delivery Address"},
                           {"", "Get Coordinates"},
                           {"latitude", "Latitude"},
                           {"longitude", "Longitude"}};

} // namespace

DeliveryPointsPage::DeliveryPointsPage(Context& ctx, EditedClient& client, QWidget* parent) : QWidget(parent), m_ctx(ctx), m_client(client)
{
    auto word = [this](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm, kGrid); };
    m_buttonText = word("Get Coordinates");
    auto* layout = new QVBoxLayout(this);
    m_grid = makeChildRowsGrid(ctx, this, kGrid);
    for (const Column& c : kColumns) {
        GridColumn* column = m_grid->addColumn(QLatin1String(c.field), word(c.caption));
        const QLatin1String field(c.field);
        // The two numbers and the button cell can't be typed into; the numbers are hidden below as
        // well.
        column->setLocked(field == QLatin1String("delive_point_number") || field == QLatin1String("point_number") || field.isEmpty());
        if (field == QLatin1String("delive_point_number") || field == QLatin1String("point_number"))
            column->setVisible(false);
        if (field == QLatin1String("delive_address"))
            column->setWidth(320);
        if (field.isEmpty()) {
            m_button = column;
            column->setBackColor(palette().button().color());
        }
    }
    // Supplies text for cells without a field. The button column is recognised by its pointer, so
    // its position in kColumns may change freely.
    m_grid->setUnboundFetch([this](int, int column) -> QVariant { return m_grid->column(column) == m_button ? QVariant(m_buttonText) : QVariant(); });
    // The language codes the lookup knows are offered; another may still be typed.
    m_languages = makeListDropDown(this, QStringLiteral("DistrictDrop"), QStringLiteral("district"), {{QStringLiteral("district"), word("district")}});
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // Kept in a member because the drop-down holds only a raw pointer to these rows.
        m_languageRows = openGeocodingLanguages(m_ctx);
        m_languages->setDataSource(m_languageRows.get());
    });
    m_grid->columnByField(QStringLiteral("district"))->setDropDown(m_languages);
    layout->addWidget(m_grid);

    // `cancel` is the inverse of the result: a refused user, or a failure that leaves the fallback
    // false, keeps the row from being written.
    connect(m_grid, &DataGrid::beforeUpdate, this, [this](bool& cancel) {
        // Only a user who may change clients writes a point, and only a whole one.
        cancel = !guarded(m_ctx, QStringLiteral("DelivePointGrid_BeforeUpdate"), false, [&] {
            if (!mayEditClientData(m_ctx))
                return false;
            prepareDeliveryPoint(*m_rows, m_client.pointNumber());
            return true;
        });
    });
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int) {
        guarded(m_ctx, QStringLiteral("DelivePointGrid_AfterColUpdate"), [&] {
            // Prepares the row after each changed cell too, but only while the recordset stands on
            // a row; at either end there is none to fill.
            if (m_rows && !m_rows->eof() && !m_rows->bof())
                prepareDeliveryPoint(*m_rows, m_client.pointNumber());
        });
    });
    connect(m_grid, &DataGrid::mouseDown, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& at) {
        // The click counts only with the left button, on a row and in the button column; a
        // position outside the rows gives a negative row.
        const int row = m_grid->rowContaining(at.y());
        if (button == Qt::LeftButton && row >= 0 && m_grid->column(m_grid->colContaining(at.x())) == m_button)
            getCoordinates(row);
    });
    connect(m_grid, &DataGrid::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    // Selecting rows moves the focus into the grid, so that the Delete key reaches it.
    connect(m_grid, &DataGrid::selChange, this, [this] { m_grid->setFocus(); });
    m_grid->installEventFilter(this);
}

DeliveryPointsPage::~DeliveryPointsPage()
{
    // The recordsets are members and go before the child widgets, which the QWidget base destroys
    // later. Detaching them first keeps the widgets from holding pointers to freed rows.
    m_languages->setDataSource(nullptr);
    m_grid->setDataSource(nullptr);
}

void DeliveryPointsPage::Requery()
{
    guarded(m_ctx, QStringLiteral("DelivePointRequery"), [&] {
        RecordsetPtr fresh = openClientDeliveryPoints(m_ctx, m_client.pointNumber());
        // The grid is switched to the new rows before the assignment below releases the old ones.
        // If opening fails, the grid keeps the rows it had.
        m_grid->setDataSource(fresh.get());
        m_rows = std::move(fresh);
    });
}

bool DeliveryPointsPage::eventFilter(QObject* watched, QEvent* event)
{
    // A new client is written before a delivery point refers to it.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_client.pointNumber() <= 0 && m_client.storeIfNew())
        Requery();
    // The event is passed on in either case, so the grid still takes the focus.
    return QWidget::eventFilter(watched, event);
}

void DeliveryPointsPage::getCoordinates(int row)
{
    guarded(m_ctx, QStringLiteral("DelivePointGrid_ButtonClick"), [&] {
        if (!m_rows || row < 0 || m_client.pointNumber() <= 0)
            return;
        m_ctx.ui.setBusy(true);
        // Clears the busy state on every way out, including the early returns and an exception.
        const auto idle = qScopeGuard([this] { m_ctx.ui.setBusy(false); });
        // A row just typed is written first, then its coordinates.
        m_grid->setRow(row);
        // Three conditions in order: the typed row is written, the grid doesn't stand on the empty
        // bottom line, and the row opens for a second edit. If one fails, nothing is looked up.
        if (!m_grid->commitRow() || m_grid->isAddNewRow(m_grid->row()) || !m_grid->beginRowEdit())
            return;
        if (!lookUpDeliveryPoint(m_ctx, *m_rows)) {
            // A lookup without a result drops the second edit; the row written before it stays.
            m_grid->cancelRow();
            return;
        }
        m_grid->commitRow();
    });
}

void DeliveryPointsPage::deleteSelected()
{
    guarded(m_ctx, QStringLiteral("DelivePointGrid_KeyUp"), [&] {
        if (!m_rows || m_grid->selBookmarks().isEmpty())
            return;
        m_grid->commitRow();
        // Taken before the deletion and the new read, after which the bookmarks no longer apply.
        // For first = 3 row 2 becomes current; for first = 0 the clamp turns -1 into 0; for first
        // = 5 with two rows left it gives 1.
        const int first = m_grid->rowOfBookmark(m_grid->selBookmarks().first());
        // When the deletion reports false, the selection and the rows stay as they were.
        if (!deleteDeliveryPoints(m_ctx, m_client.pointNumber(), selectedNumbers(*m_grid, *m_rows, QStringLiteral("delive_point_number"))))
            return;
        m_grid->clearSelBookmarks();
        Requery();
        // The row above the first deleted one, the top row when that was the first.
        if (m_grid->recordRowCount() > 0)
            m_grid->setRow(std::clamp(first - 1, 0, m_grid->recordRowCount() - 1));
    });
}

} // namespace orv
