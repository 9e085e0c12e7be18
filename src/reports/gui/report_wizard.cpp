/*
 * Turns what a user picks on screen into the ReportParams handed to the Run callback. A move to
 * another row of the report list reaches reportChanged, which reads the report's entry into
 * m_entry, hands its filter kinds to the filter panel and has vid_rep_fill refill the variant,
 * paper and currency boxes. showReport goes the other way: it checks the user's right, commits the
 * filter, stores the choices as defaults and then calls m_run. SaveDefaultReport and defaultStored
 * keep m_entry in step with the stored defaults, so a refill shows the same choice. Once the
 * window sits in an MDI frame, an event filter notes the grid last used, and restoreLastGrid gives
 * it back when the frame becomes active.
 */
#include "reports/gui/report_wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QFocusEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "common/settings/currency.h"
#include "db/query_runner.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "reports/gui/report_filter_panel.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/users.h"
#include "splitter/lumenospt.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/date_viewer.h"
#include "ui/gui/live_splitter.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"

namespace orv {

namespace {
const QString kForm = QStringLiteral("report_wizard");
// The window and its report list as designed, in twips.
constexpr double kDesignedWidth = 15105;
constexpr double kDesignedHeight = 7905;
constexpr float kReportListWidth = 4975;
}

ReportWizard::ReportWizard(Context& ctx, Run run, ReportFilterHost& filterHost, std::function<void(CommandId)> command, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_run(std::move(run)), m_command(std::move(command)), m_list(new DataGrid(this)),
      m_variant(new QComboBox(this)), m_variantMenu(new QPushButton(QStringLiteral("..."), this)), m_start(new QDateEdit(this)),
      m_end(new QDateEdit(this)), m_startLabel(new QLabel(this)), m_endLabel(new QLabel(this)), m_currency(new QComboBox(this)),
      m_paper(new QComboBox(this)), m_filter(new ReportFilterPanel(ctx, filterHost, this)), m_show(new QPushButton(this))
{
    setObjectName(kForm);
    // Captions are looked up under this window's name and, where one is given, the control's name,
    // so the same English word can be translated differently per control.
    auto word = [&](const char* w, const char* control = "") { return TranslateWord(m_ctx, QLatin1String(w), kForm, QLatin1String(control)); };
    setWindowTitle(word("Report Wizard"));
    m_list->setObjectName(QStringLiteral("rep_list"));
    m_list->setMarqueeStyle(MarqueeStyle::HighlightRow);
    m_list->setAllowUpdate(false);
    // Hidden, but needed: rowOfReport and selectedReport read the report's number from this
    // column.
    m_list->addColumn(QStringLiteral("report_number"), word("report_number", "rep_list"))->setVisible(false);
    m_list->addColumn(QStringLiteral("trans_report_name"), word("Report Name", "rep_list"))->setWidth(160);
    m_list->addColumn(QStringLiteral("report_name"), word("Base Name", "rep_list"))->setVisible(false);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Favourites stand out in bold.
    m_list->setFetchRowStyle(true);
    // "fav" has no column of its own in the grid; it is read by name from the row's data, so the
    // list query has to go on delivering it.
    m_list->setRowStyleCallback([this](int row, CellStyle& style) {
        if (m_list->fieldValue(row, QStringLiteral("fav")).toInt() != 0)
            style.font.setBold(true);
    });
    // Guarded on its own, so a setting that cannot be read does not keep the rest of the window
    // from being built.
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { m_list->setEmptyRows(setting::read(m_ctx, setting::EmptyRows)); });
    m_variant->setObjectName(QStringLiteral("vid_rep"));
    m_variantMenu->setObjectName(QStringLiteral("btnSaveDefault"));
    m_variantMenu->setToolTip(word("Save as Default"));
    m_variantMenu->setFixedWidth(30);
    m_start->setObjectName(QStringLiteral("start_date"));
    m_end->setObjectName(QStringLiteral("end_date"));
    m_currency->setObjectName(QStringLiteral("vid_money"));
    m_paper->setObjectName(QStringLiteral("PaperSize"));
    m_show->setObjectName(QStringLiteral("ShowReport"));
    m_show->setText(word("Show Report"));
    QFont bold = m_show->font();
    bold.setBold(true);
    m_show->setFont(bold);
    m_show->setMinimumHeight(40);
    // Both pickers start on the context's current date, which is what they keep if setting up the
    // period below fails.
    for (QDateEdit* d : {m_start, m_end}) {
        d->setCalendarPopup(true);
        d->setDate(m_ctx.now().date());
    }
    // The end label gets its text in reportChanged, because the wording depends on the dates the
    // report asks for.
    m_startLabel->setText(word("Start Date"));
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        m_period = new DateViewer(m_ctx, this);
        m_period->InitPeriod(m_start, m_end);
    });
    // The national currency by its name in the books ("USD" while they name none), the second
    // one as "USD".
    QString money = QStringLiteral("USD");
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] { money = MoneyNameOrUsd(m_ctx); });
    // The order of the two items is a rule: showReport takes index 1 for the second currency, and
    // SaveDefaultReport stores the index itself.
    m_currency->addItems({money, word("USD", "vid_money")});

    auto* header = new QGridLayout;
    header->addWidget(m_startLabel, 0, 0);
    header->addWidget(m_start, 1, 0);
    header->addWidget(m_endLabel, 0, 1);
    header->addWidget(m_end, 1, 1);
    header->addWidget(new QLabel(word("Paper Size"), this), 0, 2);
    header->addWidget(m_paper, 1, 2);
    header->addWidget(new QLabel(word("Currency"), this), 0, 3);
    header->addWidget(m_currency, 1, 3);
    header->addWidget(new QLabel(word("Type of Report"), this), 0, 4);
    auto* variantRow = new QHBoxLayout;
    variantRow->addWidget(m_variant, 1);
    variantRow->addWidget(m_variantMenu);
    header->addLayout(variantRow, 1, 4);
    header->setColumnStretch(4, 1);
    m_variant->setMinimumWidth(260);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 0, 0, 0);
    rightLayout->addLayout(header);
    rightLayout->addWidget(m_filter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_show);
    rightLayout->addLayout(bottom);
    // The report list in pane 1, 4975 twips wide as the window was designed (15105 by 7905,
    // less the splitter's margins); the rest of the window in pane 2.
    LumenoSpt* split = placeLiveSplitter(this, {QStringLiteral("LumenoSpt1"), kDesignedWidth - 30, kDesignedHeight - 60, kReportListWidth}, {m_list, right});
    // The splitter follows the window: 45 twips from its left edge, 60 above its bottom.
    auto* layout = new QHBoxLayout(this);
    // At 15 twips to the pixel the margins are 45 / 15 = 3 on the left and 60 / 15 = 4 at the
    // bottom.
    layout->setContentsMargins(3, 0, 0, 4);
    layout->addWidget(split);

    // A move within the report's row (to another column) changes nothing.
    connect(m_list, &DataGrid::rowColChange, this, [this] {
        if (selectedReport() != m_shownReport)
            reportChanged();
    });
    // The grid can have rows past its records; a double click there has no report behind it and is
    // ignored.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_list->recordRowCount())
            showReport();
    });
    connect(m_show, &QPushButton::clicked, this, [this] { showReport(); });
    connect(m_variantMenu, &QPushButton::clicked, this, [this] { showVariantMenu(); });
    resize(1100, 560);
    reload();
    const int wanted = setting::read(m_ctx, setting::DefaultReportNumber);
    if (!selectReport(wanted) && m_list->recordRowCount() > 0)
        m_list->setRow(0);
    // The report list is the grid the grid commands act on until the user goes elsewhere.
    m_lastGrid = m_list->objectName();
}

ReportWizard::~ReportWizard() = default;

// Remembers the selected report by number, not by row, since the same report may stand in another
// row once the list is read again.
void ReportWizard::reload()
{
    const int was = selectedReport();
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        const SqlStatement list = reportListQuery(visibleReports(m_ctx));
        RecordsetPtr rows = OpenRecordset(m_ctx.local(LocalDatabase::Reports), list.sql, list.params);
        // Swapping the data can move the current row; with signals blocked until the end of this
        // step, no such move reaches reportChanged.
        const QSignalBlocker quiet(m_list);
        m_list->setDataSource(rows.get());
        // The grid holds a plain pointer to its rows, so the member takes over the new recordset
        // after the grid has switched to it; the other way round the grid would briefly point to
        // released rows.
        m_listData = std::move(rows);
    });
    if (!selectReport(was) && m_list->recordRowCount() > 0)
        m_list->setRow(0);
}

// Scans the record rows from the top and answers the first match.
int ReportWizard::rowOfReport(int number) const
{
    for (int row = 0; row < m_list->recordRowCount(); ++row)
        if (m_list->fieldValue(row, QStringLiteral("report_number")).toInt() == number)
            return row;
    return -1;
}

bool ReportWizard::selectReport(int number)
{
    const int row = rowOfReport(number);
    if (row < 0)
        return false;
    // Setting the row that is already current is no move and brings no rowColChange, so the
    // dependent lists are refilled directly; otherwise the signal does it.
    if (m_list->row() == row)
        reportChanged();
    else
        m_list->setRow(row);
    return true;
}

// Answers 0 when the current row holds no record, such as in an empty list; callers treat 0 and
// below as no report chosen.
int ReportWizard::selectedReport() const
{
    const int row = m_list->row();
    return row >= 0 && row < m_list->recordRowCount() ? m_list->fieldValue(row, QStringLiteral("report_number")).toInt() : 0;
}

void ReportWizard::setPeriod(const QDate& start, const QDate& end)
{
    m_start->setDate(start);
    m_end->setDate(end);
}

void ReportWizard::resetPeriod()
{
    guarded(m_ctx, QStringLiteral("Form_Load"), [&] {
        // Creating the helper in the constructor can fail and leave m_period null, so it is made
        // up for here.
        if (!m_period)
            m_period = new DateViewer(m_ctx, this);
        m_period->InitPeriod(m_start, m_end);
    });
}

// Refills all that depends on the selected report: the filter panel, the variant, paper and
// currency boxes, and the date pickers.
void ReportWizard::reportChanged()
{
    const int number = selectedReport();
    if (number <= 0)
        return;
    // Set before the entry is read, so that a report that cannot be read is not tried again, with
    // its message, at each move to another column of the same row.
    m_shownReport = number;
    guarded(m_ctx, QStringLiteral("rep_list_RowColChange"), [&] {
        std::optional<ReportListEntry> entry = reportEntry(m_ctx, number);
        if (!entry) {
            ShowMessage(m_ctx, Msg::ReportNotInList, {number});
            return;
        }
        // Has to come before vid_rep_fill, which takes the defaults from m_entry.
        m_entry = entry;
        // The report chosen last is the one the window opens on next time.
        setting::write(m_ctx, setting::DefaultReportNumber, number);
        m_filter->setReport(number, entry->filterKinds);
        vid_rep_fill();
        auto word = [&](const char* w) { return TranslateWord(m_ctx, QLatin1String(w), kForm, QStringLiteral("end_date")); };
        m_start->setVisible(entry->asksStart);
        m_startLabel->setVisible(entry->asksStart);
        m_end->setVisible(entry->asksEnd);
        m_endLabel->setVisible(entry->asksEnd);
        // A report that asks for the end date alone is a report on one day: asksStart false with
        // asksEnd true gives "On Date", both true give "End Date".
        m_endLabel->setText(!entry->asksStart && entry->asksEnd ? word("On Date") : word("End Date"));
    });
}

// Empties the boxes and fills them from m_entry; without an entry the papers are listed but the
// variants stay empty.
void ReportWizard::vid_rep_fill()
{
    m_variant->clear();
    m_variants.clear();
    m_paper->clear();
    // The row of a paper doubles as its value: showReport passes the index on as the paper and
    // SaveDefaultReport stores it, so the order of reportPaperNames must be kept here.
    for (const QString& paper : reportPaperNames())
        m_paper->addItem(TranslateWord(m_ctx, paper, kForm, QStringLiteral("PaperSize")));
    if (!m_entry)
        return;
    // Each step on its own: what cannot be read leaves its list as the national currency and
    // the first paper.
    try {
        m_variants = reportVariants(m_ctx, m_entry->number);
    } catch (const std::exception&) {
    }
    // The vid travels as the item's data, because the row of a variant says nothing about its vid;
    // currentVariant, defaultStored and showReport read it from there.
    for (const ReportVariant& v : m_variants)
        m_variant->addItem(v.shownName, v.vid);
    m_variant->setCurrentIndex(defaultVariantRow(m_variants, m_entry->defValue));
    m_paper->setCurrentIndex(paperRow(m_entry->paperSize));
    m_currency->setCurrentIndex(currencyRow(m_entry->vidMoney));
}

// Finds the variant by the vid behind the shown item. With nothing shown it searches for -1, and
// no match answers nullopt.
std::optional<ReportVariant> ReportWizard::currentVariant() const
{
    const int vid = m_variant->currentIndex() >= 0 ? m_variant->currentData().toInt() : -1;
    for (const ReportVariant& v : m_variants)
        if (v.vid == vid)
            return v;
    return std::nullopt;
}

void ReportWizard::SaveDefaultReport()
{
    const int number = selectedReport();
    if (number <= 0)
        return;
    guarded(m_ctx, QStringLiteral("SaveDefaultReport"), [&] {
        // Stays empty when the drop-down shows nothing; the default variant in m_entry is then
        // left as it was.
        std::optional<int> variant;
        if (m_variant->currentIndex() >= 0)
            variant = m_variant->currentData().toInt();
        // The namespace is needed: inside this class the bare name finds the method itself, not
        // the function that stores. If storing throws, the lines below are skipped and m_entry
        // keeps the former defaults.
        orv::SaveDefaultReport(m_ctx, number, variant, m_currency->currentIndex(), m_paper->currentIndex());
        // The list's copy of the report follows, so the next fill shows the same choice.
        if (m_entry && m_entry->number == number) {
            if (variant)
                m_entry->defValue = *variant;
            m_entry->vidMoney = m_currency->currentIndex();
            m_entry->paperSize = m_paper->currentIndex();
        }
    });
}

void ReportWizard::defaultStored(int report, int vid)
{
    // Both tests count: m_entry may still belong to an earlier report when the selected one could
    // not be read, and then neither the copy nor the drop-down may change.
    if (!m_entry || m_entry->number != report || selectedReport() != report)
        return;
    m_entry->defValue = vid;
    // A vid the drop-down does not list leaves the shown variant alone; m_entry has taken it over
    // already.
    const int row = m_variant->findData(vid);
    if (row >= 0)
        m_variant->setCurrentIndex(row);
}

void ReportWizard::showVariantMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("VidRepContext"));
    const std::pair<CommandId, const char*> items[] = {{Cmd::SetDefault, "Set Default"},
                                                       {Cmd::AddNewReportType, "Add New Report Type"},
                                                       {Cmd::ChangeReportNameOrPath, "Change Report Name or Path"},
                                                       {Cmd::DeleteReportType, "Delete Report Type"},
                                                       {Cmd::CreateNewReport, "Create New Report"}};
    for (const auto& [id, caption] : items) {
        // The id is captured by value, since the action fires from exec, after the loop and its
        // variables are gone. Without a command callback just "Set Default" has an effect, through
        // the method of this class.
        menu.addAction(TranslateWord(m_ctx, QLatin1String(caption), QStringLiteral("orv"), QStringLiteral("CommandBars")), this, [this, id] {
            if (m_command)
                m_command(id);
            else if (id == Cmd::SetDefault)
                SaveDefaultReport();
        });
    }
    // Blocks until the menu closes, which is why the menu can live on the stack. It opens at the
    // lower left corner of the button.
    menu.exec(m_variantMenu->mapToGlobal(QPoint(0, m_variantMenu->height())));
}

void ReportWizard::showReport()
{
    const int number = selectedReport();
    if (number <= 0) {
        ShowMessage(m_ctx, Msg::NoReportChosen);
        return;
    }
    // A right that cannot be read is reported and shows nothing.
    const std::optional<bool> allowed =
        guarded(m_ctx, QStringLiteral("btnFinish_Click"), std::nullopt, [&] { return std::optional<bool>(ReportIsAccess(m_ctx, m_ctx.activeUser())); });
    // No value means the right could not be read, as opposed to false, which means it was read and
    // denied.
    if (!allowed)
        return;
    if (!*allowed) {
        ShowMessage(m_ctx, Msg::NoReportRight);
        return;
    }
    // What the grid shows is what the run filters by.
    m_filter->commitPending();
    // Stores the choices before the run. A failure in here is caught by the method's own guard, so
    // the report still runs with what the window shows.
    SaveDefaultReport();
    guarded(m_ctx, QStringLiteral("btnFinish_Click"), [&] { last_rep_write(m_ctx, number); });
    ReportParams p;
    p.number = number;
    // Whole days are covered: 1 March to 1 March runs from 00:00:00 to 23:59:59 of that day. The
    // dates are passed even when the report hides its pickers.
    p.start = QDateTime(m_start->date(), QTime(0, 0));
    p.end = QDateTime(m_end->date(), QTime(23, 59, 59));
    if (m_variant->currentIndex() >= 0)
        p.variant = m_variant->currentData().toInt();
    p.secondCurrency = m_currency->currentIndex() == 1;
    if (m_paper->currentIndex() >= 0)
        p.paper = m_paper->currentIndex();
    // A launch unloads a loaded wizard first, so this call stays last and nothing after it touches
    // a member.
    m_run(p);
}

// Hooks the window up to its MDI frame at the first show that finds one, as the parent need not be
// a frame at construction. The flag keeps later shows from connecting a second time.
void ReportWizard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (m_followsActivation || !frame)
        return;
    m_followsActivation = true;
    for (DataGrid* grid : {m_list, m_filter->filterGrid(), m_filter->templateGrid()}) {
        grid->installEventFilter(this);
        // Mouse presses arrive at a grid's viewport and keyboard focus at the grid itself, so both
        // are watched.
        grid->viewport()->installEventFilter(this);
    }
    // Acts on the change from inactive to active alone: maximising a window that is already active
    // has WindowActive before and after and does nothing. The timer is bound to this window, so it
    // does not fire once the wizard is gone.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        // After the workspace has given the focus where it would.
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
            QTimer::singleShot(0, this, [this] { restoreLastGrid(); });
    });
}

bool ReportWizard::eventFilter(QObject* watched, QEvent* event)
{
    // The user is in a grid when he clicks into it or moves into it by the keyboard; a focus that
    // arrives while the grid is not shown, or that the workspace hands back, is not his choice.
    const auto chosenByUser = [event](const QWidget& w) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() != QEvent::FocusIn || !w.isVisible())
            return false;
        // The cast holds because anything but a FocusIn has been turned away above. The
        // ActiveWindowFocusReason that restoreLastGrid uses is not among the three reasons, so a
        // restore does not count as the user's choice.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    };
    for (DataGrid* grid : {m_list, m_filter->filterGrid(), m_filter->templateGrid()}) {
        if (watched != grid && watched != grid->viewport())
            continue;
        if (chosenByUser(*grid))
            m_lastGrid = grid->objectName();
    }
    // The filter just takes notes; the event goes on to the grid as usual.
    return QWidget::eventFilter(watched, event);
}

// Looks the grid up by object name, so the three grids need names that differ. It runs delayed,
// and by then the window may be hidden again; in that case the focus is left alone.
void ReportWizard::restoreLastGrid()
{
    const QString name = m_lastGrid;
    auto* grid = name.isEmpty() ? nullptr : findChild<DataGrid*>(name);
    if (!grid || !isVisible())
        return;
    QWidget* focus = QApplication::focusWidget();
    // Focus already in the grid, or in a child such as a cell editor, is left where it is, because
    // taking it to the grid would pull the user out of the editor.
    if (focus != grid && !(focus && grid->isAncestorOf(focus)))
        grid->setFocus(Qt::ActiveWindowFocusReason);
    // Needed even when the focus was right already, as the grid commands go by this registration.
    setActiveGrid(m_ctx, *this, name);
}

} // namespace orv
