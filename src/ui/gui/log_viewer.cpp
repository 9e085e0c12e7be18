#include "ui/gui/log_viewer.h"

#include "audit/journal.h"
#include "db/best_effort.h"
#include "db/connection.h"
#include "db/error.h"
#include "lang/gui/form_translation.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "schema/local_tables.h"
#include "schema/schema_def.h"
#include "session/guarded.h"
#include "ui/background_fetch.h"
#include "ui/color_work.h"
#include "windowkit/gui/active_grid.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/uihost.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace orv {

namespace {

const QString kFormName = QStringLiteral("LogViewer");
const QString kGridName = QStringLiteral("LogList");
const QString kLogList = QStringLiteral("LogViewer!LogList");

// The window as designed, in twips: its client area, and the controls' places in it.
constexpr int kDesignWidth = 11610;
constexpr int kDesignHeight = 6585;
constexpr int kMinWidth = 7600;
constexpr int kMinHeight = 4000;
struct Place {
    int left, top, width, height;
};
constexpr Place kStartLabel{0, 105, 1365, 240};
constexpr Place kStartDate{1440, 45, 1395, 300};
constexpr Place kEndLabel{3150, 105, 1395, 240};
constexpr Place kEndDate{4590, 45, 1395, 300};
constexpr Place kGrid{30, 390, 11535, 5715};
constexpr Place kFrame{30, 6150, 8655, 390};
constexpr int kPercent = 100;

// Journal columns the list leaves out: kept for the program's own use, not part of an entry.
const QStringList kHiddenFields{QStringLiteral("point_sprav"), QStringLiteral("message")};

// Columns whose heading is not their field name.
QString captionOf(const QString& field)
{
    static const QHash<QString, QString> captions{
        {QStringLiteral("name_oper"), QStringLiteral("Operation Name")},
        {QStringLiteral("point1_number"), QStringLiteral("point_number")},
        {QStringLiteral("point1_name"), QStringLiteral("name_point")},
        {QStringLiteral("point2_number"), QStringLiteral("Client Number")},
        {QStringLiteral("point2_name"), QStringLiteral("client_name")},
        {QStringLiteral("date_nakl"), QStringLiteral("Delivery Note Date")},
        {QStringLiteral("cli_saldo"), QStringLiteral("saldo")},
        {QStringLiteral("cli_saldo_dol"), QStringLiteral("saldo_u_e")},
    };
    return captions.value(field, field);
}


} // namespace

// ---- the window ----

QStringList LogViewer::columnFields()
{
    QStringList fields;
    for (const TableDef& table : localTables(LocalDatabase::Journal))
        if (table.name == QLatin1String("sys_jrn"))
            for (const ColumnDef& column : table.columns)
                if (!kHiddenFields.contains(column.name))
                    fields << column.name;
    return fields;
}

bool LogViewer::isPostingOperation(const QVariant& name)
{
    if (name.isNull())
        return false;
    const QString text = name.toString();
    return text == QLatin1String("Document Approved") || text == QLatin1String("Document RollBacked");
}

LogViewer::LogViewer(Context& ctx, QWidget* parent, const QString& journal) : QWidget(parent), m_ctx(ctx), m_journal(journal)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Log Viewer"));
    buildControls();
    TranslateForm(m_ctx, this);
    m_period = new DateViewer(m_ctx, this);
    connect(m_period, &DateViewer::periodChanged, this, [this] { guarded(m_ctx, QStringLiteral("LogViewer.Requery"), [&] { Requery(); }); });
    m_navigator = new GridNavigator(m_ctx, this);
    m_navigator->NavigatorCreate(m_grid, m_frame);
    m_navigator->setSortingColumn(setting::read(m_ctx, setting::SortingColumn.withDefault(kLogList, 0)));
    m_navigator->setSortingReverse(setting::read(m_ctx, setting::SortingReverse(kLogList)));
    m_navigator->sortEnable = true;
    m_fetch = new BackgroundFetch(this);
    m_fetch->setHandlers(
        [this](int count) {
            m_allRecords = count;
            fetchProgress(0);
        },
        [this](RecordsetPtr rows) { fetchComplete(std::move(rows)); }, [this](std::exception_ptr failure) { fetchFailed(failure); });
    m_previousWidth = kDesignWidth;
    m_previousHeight = kDesignHeight;
    m_skipNextResize = true;
}

LogViewer::~LogViewer()
{
    unload();
    waitForFetches();
}

void LogViewer::buildControls()
{
    const auto place = [this](QWidget* w, const Place& p) {
        w->setGeometry(toPixels(this, p.left), toPixels(this, p.top), toPixels(this, p.width), toPixels(this, p.height));
    };
    resize(toPixels(this, kDesignWidth), toPixels(this, kDesignHeight));
    m_startLabel = new QLabel(QStringLiteral("Start date"), this);
    m_startLabel->setObjectName(QStringLiteral("Label1"));
    m_startLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_startLabel, kStartLabel);
    m_start = new QDateEdit(this);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_start->setCalendarPopup(true);
    place(m_start, kStartDate);
    // A picker is never narrower than its whole date.
    m_start->resize(std::max(m_start->width(), m_start->sizeHint().width()), m_start->height());
    m_endLabel = new QLabel(QStringLiteral("End date"), this);
    m_endLabel->setObjectName(QStringLiteral("Label2"));
    m_endLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_endLabel, kEndLabel);
    m_end = new QDateEdit(this);
    m_end->setObjectName(QStringLiteral("end_date"));
    m_end->setCalendarPopup(true);
    place(m_end, kEndDate);
    m_end->resize(std::max(m_end->width(), m_end->sizeHint().width()), m_end->height());

    m_grid = new DataGrid(this);
    m_grid->setObjectName(kGridName);
    m_grid->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_grid->setAllowUpdate(false);
    buildColumns();
    place(m_grid, kGrid);
    m_grid->setFetchRowStyle(true);
    m_grid->setRowStyleCallback([this](int row, CellStyle& style) {
        // Display-only: a row that cannot be read is simply not styled.
        BestEffort([&] {
            if (!isPostingOperation(m_grid->fieldValue(row, QStringLiteral("name_oper"))))
                return;
            style.foreColor = toQColor(LikeBlue(PaletteColors(m_grid->palette())));
            style.font.setBold(true);
        });
    });

    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("CommandBarsFrame1"));
    place(m_frame, kFrame);
}

void LogViewer::buildColumns()
{
    for (const QString& field : columnFields())
        m_grid->addColumn(field, captionOf(field));
}

void LogViewer::LoadData()
{
    m_period->InitPeriod(m_start, m_end);
    Requery();
}

void LogViewer::Requery()
{
    m_ctx.ui.setBusy(true);
    // The grid keeps the rows it shows until the new ones are there; a read under way is no
    // longer listened to.
    m_ctx.ui.setProgressVisible(true);
    const QVariantList period{QDateTime(m_start->date(), QTime(0, 0)), QDateTime(m_end->date().addDays(1), QTime(0, 0))};
    FetchRequest request;
    request.connectionString = m_journal.isEmpty() ? m_ctx.local(LocalDatabase::Journal).connectionString() : m_journal;
    request.countSql = journalPeriodCountQuery();
    request.countParams = period;
    request.rowsSql = journalPeriodRowsQuery();
    request.rowsParams = period;
    m_fetch->start(std::move(request));
}

bool LogViewer::isFetching() const
{
    return m_fetch->isFetching();
}

void LogViewer::waitForFetches()
{
    m_fetch->waitForAll();
}

void LogViewer::fetchProgress(int fetched)
{
    BestEffort([&] {   // display-only: the progress text and figure
        WriteStatusBarText(m_ctx, fetchProgressText(m_ctx, kFormName, kGridName, fetched, m_allRecords));
        if (m_allRecords > 0)
            m_ctx.ui.setProgressValue(int(double(fetched) / m_allRecords * kPercent));
    });
}

void LogViewer::fetchComplete(RecordsetPtr rows)
{
    fetchProgress(rows ? rows->recordCount() : 0);
    guarded(m_ctx, QStringLiteral("LogViewer.FetchComplete"), [&] {
        m_ctx.ui.setProgressVisible(false);
        m_rows = std::move(rows);
        m_grid->setDataSource(m_rows.get());
        m_styleCopy = m_rows ? m_rows->clone() : nullptr;
        m_navigator->NavigatorRequery(m_styleCopy.get());
        // The list is read only: no cell takes an edit.
        m_grid->setAllowUpdate(false);
        for (int c = 0; c < m_grid->columnCount(); ++c)
            m_grid->column(c)->setLocked(true);
    });
    m_ctx.ui.setBusy(false);
}

// A read that failed is told once; the window keeps what it showed and stays usable.
void LogViewer::fetchFailed(std::exception_ptr failure)
{
    m_ctx.ui.setProgressVisible(false);
    m_ctx.ui.setBusy(false);
    guarded(m_ctx, QStringLiteral("LogViewer.Requery"), [&] { std::rethrow_exception(failure); });
}

// ---- size, activation and closing ----

void LogViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_layoutLoaded) {
        // The window's place is known only once it sits in its frame.
        m_layoutLoaded = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            if (QMdiArea* area = sub->mdiArea())
                connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
                    if (active == sub)
                        activated();
                });
        LoadFormLayout(m_ctx, this);
    }
    activated();
}

void LogViewer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void LogViewer::activated()
{
    setActiveGrid(m_ctx, *this, kGridName);
}

void LogViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_skipNextResize) {
        m_skipNextResize = false;
        return;
    }
    guarded(m_ctx, QStringLiteral("Form_Resize"), [&] { layoutToSize(); });
}

// The grid takes what the window gained or lost since the last layout; the bar sits under it.
void LogViewer::layoutToSize()
{
    const int width = toTwips(this, this->width());
    const int height = toTwips(this, this->height());
    if (height < kMinHeight || width < kMinWidth)
        return;
    const int dx = width - m_previousWidth;
    const int dy = height - m_previousHeight;
    if (dx == 0 && dy == 0)
        return;
    const int gridWidth = toTwips(this, m_grid->width()) + dx;
    const int gridHeight = toTwips(this, m_grid->height()) + dy;
    if (gridWidth < 0 || gridHeight < 0)
        return;
    m_grid->setGeometry(m_grid->x(), m_grid->y(), toPixels(this, gridWidth), toPixels(this, gridHeight));
    m_frame->setGeometry(0, m_grid->y() + m_grid->height(), this->width(), m_frame->height());
    m_previousWidth = width;
    m_previousHeight = height;
    if (m_grid->isHidden())
        m_grid->show();
}

// Closing by the user or by a command only hides the window, letting its rows go; the window
// is unloaded with the main window.
void LogViewer::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (m_fetch->isFetching()) {
        m_fetch->abandon();
        m_ctx.ui.setProgressVisible(false);
        m_ctx.ui.setBusy(false);
    }
    // The program ends without unloading its child windows one by one: what the unload
    // stores is stored at every close.
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { storeState(); });
    m_grid->setDataSource(nullptr);
    m_rows.reset();
    m_styleCopy.reset();
    event->ignore();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

void LogViewer::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    guarded(m_ctx, QStringLiteral("Form_Unload"), [&] {
        storeState();
        m_navigator->release();
        setActiveGrid(m_ctx, *this, {});
    });
}

// The sort and the window's place and columns, read again at the next load.
void LogViewer::storeState()
{
    setting::write(m_ctx, setting::SortingColumn(kLogList), m_navigator->sortingColumn());
    setting::write(m_ctx, setting::SortingReverse(kLogList), m_navigator->sortingReverse());
    SaveFormLayout(m_ctx, this);
}

} // namespace orv
