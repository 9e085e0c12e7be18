#include "shell/gui/main_window.h"


#include "acts/gui/act_window.h"
#include "acts/gui/production_window.h"
#include "catalog/gui/catalog_windows.h"
#include "clients/gui/client_windows.h"
#include "windowkit/active_window.h"
#include "windowkit/command_window_members.h"
#include "commands/paste_commands.h"
#include "windowkit/window_interfaces.h"
#include "commands/appearance_commands.h"
#include "commands/card_commands.h"
#include "commands/check_point_commands.h"
#include "commands/create_from_commands.h"
#include "commands/delete_commands.h"
#include "commands/grid_commands.h"
#include "commands/line_commands.h"
#include "commands/print_commands.h"
#include "commands/price_view_commands.h"
#include "commands/refresh_commands.h"
#include "commands/report_commands.h"
#include "commands/tool_commands.h"
#include "commands/viewer_commands.h"
#include "commands/approval_commands.h"
#include "commands/cash_creation_commands.h"
#include "commands/creation_commands.h"
#include "windowkit/window_steps.h"
#include "commands/document_slots.h"
#include "commands/edit_commands.h"
#include "windowkit/gui/command_views.h"
#include "windowkit/gui/document_tools_gui.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/report/gui/report_printing.h"
#include "windowkit/gui/main_ribbon.h"
#include "windowkit/gui/ribbon_events.h"
#include "commands/ribbon/gui/ribbon_state.h"
#include "windowkit/gui/widget_windows.h"
#include "session/users.h"
#include "workstation/program_run_lock.h"
#include "import/gui/import_windows.h"
#include "reports/designer/designer_commands.h"
#include "reports/designer/gui/designer_windows.h"
#include "reports/gui/report_export_dialogs.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_windows.h"
#include "journal/gui/journal_program_window.h"
#include "stock/gui/stock_program_window.h"
#include "cash/gui/cash_windows.h"
#include "cash/gui/cash_result_windows.h"
#include "commands/journal_view_commands.h"
#include "commands/program_commands.h"
#include "commands/reference_commands.h"
#include "commands/reservation_commands.h"
#include "commands/view_commands.h"
#include "common/settings/currency.h"
#include "common/settings/date_change.h"
#include "common/settings/empty_reference_books.h"
#include "db/connection.h"
#include "delivery/gui/delivery_windows.h"
#include "documents/clipboard/clipboard_windows.h"
#include "documents/document_windows.h"
#include "exchange/gui/shop_server_timer.h"
#include "exchange/gui/terminal_services.h"
#include "lang/messages.h"
#include "lang/translate.h"
#include "maintenance/gui/convert_wizard.h"
#include "maintenance/gui/database_services.h"
#include "maintenance/gui/fresh_copy_wizard.h"
#include "orders/gui/order_windows.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_bar.h"
#include "maintenance/reserve_copy.h"
#include "schema/default_main_database.h"
#include "settings/gui/settings_window.h"
#include "session/business_date.h"
#include "session/error_report.h"
#include "session/global_params.h"
#include "session/guarded.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "shell/gui/gui_uihost.h"
#include "shell/gui/help_window.h"
#include "shell/gui/ribbon_layout.h"
#include "shell/gui/skin.h"
#include "shell/gui/start_master.h"
#include "shell/gui/start_window.h"
#include "shell/gui/workspace_closing.h"
#include "shell/shut_down.h"
#include "ui/gui/active_grid.h"
#include "ui/gui/grid_input.h"
#include "ui/gui/log_viewer.h"
#include "ui/gui/palette_colors.h"
#include "ui/gui/window_layout.h"
#include "waybill/gui/waybill_windows.h"
#include "workstation/context.h"
#include "workstation/database_closing.h"
#include "workstation/language.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "session/global_setting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace orv {

namespace {

const QString kForm = QStringLiteral("orv");
const QString kDefaultCaption = QStringLiteral("QUONSEL ORV");
constexpr int kRibbonFontPoints = 8;

// The stage a local database belongs to when it cannot be opened.
int stageOfLocalDatabase(LocalDatabase which)
{
    switch (which) {
    case LocalDatabase::Settings:
        return 2;
    case LocalDatabase::Filter:
    case LocalDatabase::Lp:
    case LocalDatabase::Reports:
        return 3;
    case LocalDatabase::Journal:
        break;
    }
    return 4;
}

ribbon::Look lookOf(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Black:
        return ribbon::Look::Black;
    case ColourScheme::Aqua:
        return ribbon::Look::Aqua;
    case ColourScheme::Blue:
    case ColourScheme::Other:
        break;
    }
    return ribbon::Look::Blue;
}

} // namespace

MainWindow::MainWindow(Context& ctx, GuiUiHost& host, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_host(host), m_dispatcher(ctx), m_menuUpdate(new QTimer(this)), m_mdi(new QMdiArea(this)),
      m_serverCycle(new QTimer(this))
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Mervane"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    statusBar()->setVisible(false);

    m_serverCycle->setObjectName(QStringLiteral("ServerCycleTimer"));
    connect(m_serverCycle, &QTimer::timeout, this, [this] {
        if (m_hooks.serverCycleTick)
            m_hooks.serverCycleTick();
    });
    installShopServerCycle(*this, m_ctx);
    // The grid the user clicks or tabs into is the one the grid commands act on.
    followGridFocus(m_ctx, *this);
    // A modal dialog (the settings, a card) keeps the main window's keys from it: its help key
    // opens the help of the dialog's page here.
    HelpModule::watchHelpKeyInDialogs(*this, [this] { showHelp(); });

    // Every command runs through the dispatcher; after each the enabled state of the commands
    // is refreshed once control is back in the event loop.
    addAppearanceCommands(m_dispatcher, m_ctx, m_windows, m_frame);
    addProgramCommands(m_dispatcher, m_ctx, m_windows, m_frame);
    addViewCommands(m_dispatcher, m_frame);
    // The families whose windows and routines say "not available yet" until they are built.
    addCheckPointCommands(m_dispatcher, m_ctx, m_windows);
    addDeleteCommands(m_dispatcher, m_ctx, m_windows);
    addRefreshCommands(m_dispatcher, m_ctx, m_windows);
    addLineCommands(m_dispatcher, m_ctx, m_windows, *m_routines);
    // The windows run a command as the ribbon does, by its id, through the dispatcher.
    const auto runCommand = [this](CommandId id) { return m_dispatcher.doActiveMenu(id); };
    m_hooks.printReport = [this](const report::ReportDocument& document, const QString& printerName) {
        return printShownReport(m_ctx, document, printerName);
    };
    m_reports = defineReportWindows(
        m_windows, m_ctx, m_mdi, m_hooks.findReportPlugIns, runCommand,
        {&m_shell, [this]() -> QWidget* { return m_barEvents ? m_barEvents->pageReportNumber() : nullptr; }},
        [this](const report::ReportDocument& document, const QString& printerName) {
            return m_hooks.printReport ? m_hooks.printReport(document, printerName) : false;
        });
    addPrintCommands(m_dispatcher, m_ctx, m_windows, *m_reports);
    defineDesignerWindows(m_windows, m_ctx, m_mdi, m_shell);
    addViewerCommands(m_dispatcher, m_ctx, m_windows, m_dialogue, m_reportExports, m_viewerHost);
    m_activeGrid = std::make_unique<WorkspaceGridView>(m_ctx, m_mdi, this);
    addToolCommands(m_dispatcher, m_ctx, m_windows, m_commands, *m_documentTools, *m_activeGrid);
    addGridCommands(m_dispatcher, m_ctx, m_windows, m_dialogue, *m_documentTools, *m_activeGrid);
    addCardCommands(m_dispatcher, m_ctx, m_windows, *m_routines, m_dialogue);
    m_hooks.saveBaseArchSub = [this](int) { m_databaseCopies.offerReserveCopyOnExit(); };
    addReportCommands(m_dispatcher, m_ctx, m_windows, m_terminal, m_databaseCopies);
    addPriceViewCommands(m_dispatcher, m_ctx, m_windows);
    // The document and reference commands, in the order of the chain; they hand their work to
    // the document routines and the user's dialogue.
    m_copyOptions = addCreateFromCommands(m_dispatcher, m_ctx, m_windows, *m_routines);
    addJournalViewCommands(m_dispatcher, m_ctx, m_windows);
    addReferenceCommands(m_dispatcher, m_ctx, m_windows, *m_routines, m_dialogue);
    addCreationCommands(m_dispatcher, m_ctx, m_windows, *m_routines);
    addCashCreationCommands(m_dispatcher, m_ctx, m_windows);
    addReservationCommands(m_dispatcher, m_ctx, m_windows);
    addApprovalCommands(m_dispatcher, m_ctx, m_windows);
    addEditCommands(m_dispatcher, m_ctx, m_windows, *m_routines, m_dialogue, m_recent);
    m_recent.watch(m_windows);
    // The two database maintenance windows are windows of their own over the main window.
    m_windows.define(QStringLiteral("SQLConvertWizard"), [this] {
        return std::make_unique<WidgetWindow>(QStringLiteral("SQLConvertWizard"), [this] { return new SQLConvertWizard(m_ctx, this); }, nullptr);
    });
    m_windows.define(QStringLiteral("SQLFreshCopyWizard"), [this] {
        return std::make_unique<WidgetWindow>(QStringLiteral("SQLFreshCopyWizard"), [this] { return new SQLFreshCopyWizard(m_ctx, this); }, nullptr);
    });
    m_windows.define(QStringLiteral("LogViewer"), [this] {
        return std::make_unique<WidgetWindow>(QStringLiteral("LogViewer"), [this] { return new LogViewer(m_ctx); }, m_mdi);
    });
    // The two waybill windows, made at their first show and kept while the program runs.
    m_shopDesk = programShopDesk(*m_reports, [this] { m_dispatcher.doActiveMenu(Cmd::NewSalesInvoice); });
    WaybillWindowServices waybill;
    waybill.windows = &m_windows;
    waybill.shell = &m_shell;
    waybill.desk = m_shopDesk.get();
    defineWaybillWindows(m_windows, m_ctx, m_mdi, std::make_shared<WaybillLinesParts>(), waybill, incomingWaybillFamily(),
                         outgoingWaybillFamily());
    defineActWindow(m_windows, m_ctx, m_mdi, waybill);
    defineProductionActWindow(m_windows, m_ctx, m_mdi, waybill);
    defineOrderWindow(m_windows, m_ctx, m_mdi, waybill);
    // The kitchen prints its transfer queries through the report run.
    defineJournalWindow(m_windows, m_ctx, m_mdi, m_shell, *m_reports);
    defineCatalogWindows(m_windows, m_ctx, m_mdi, m_shell, *m_reports);
    defineClientWindows(m_windows, m_ctx, m_mdi, m_shell, *m_reports);
    defineDeliveryWindows(m_windows, m_ctx, m_mdi, m_shell, *m_reports);
    defineStockWindows(m_windows, m_ctx, m_mdi, {&m_shell});
    defineCashWindows(m_windows, m_ctx, m_mdi, {&m_shell});
    defineCashResultWindows(m_windows, m_ctx, m_mdi);
    defineImportWindows(m_windows, m_ctx, m_mdi, *m_routines, m_shell);
    defineSettingsWindow(m_windows, m_ctx, this);
    // The main window's placement is stored with the other windows' (it opens maximised the
    // first time); the shown window is where it was left.
    m_hooks.loadFormLayout = [this](QWidget* window) {
        LoadFormLayout(m_ctx, window);
        window->show();
    };
    m_hooks.saveFormLayout = [this](QWidget* window) { SaveFormLayout(m_ctx, window); };
    // Loss and zero profit in red and blue as light as the system's text.
    m_hooks.profitColors = [](Context& ctx) {
        const PaletteColors system(QGuiApplication::palette());
        ctx.setProfitColors(LikeRed(system), LikeBlue(system));
    };
    m_commands.setExecutor(runCommand);
    m_hooks.doActiveMenu = runCommand;
    m_menuUpdate->setObjectName(QStringLiteral("MenuUpdateTimer"));
    m_menuUpdate->setSingleShot(true);
    m_menuUpdate->setInterval(1);
    // One refresh per burst of requests; what the pending events change is seen by it.
    connect(m_menuUpdate, &QTimer::timeout, this, [this] {
        m_menuUpdate->stop();
        QCoreApplication::processEvents();
        if (m_hooks.menuUpdate)
            m_hooks.menuUpdate();
    });
    m_hooks.ribbonSteps = MenuCompiler::mainRibbonSteps(m_builders, [this] {
        return m_ctx.hasMainConnection() && m_ctx.mainConnection().type() == 1;
    });
    m_dispatcher.setMenuUpdate([this] { m_shell.menuUpdate(); });
    // Windows that close by hiding take their tabs with them; the commands' state follows the
    // window that is active then.
    new WorkspaceClosing(m_mdi);
    // Ctrl+F4 closes the active child window on every desktop, as in every workspace program;
    // the workspace binds it by itself only where the desktop's Close key is Ctrl+F4 (on X11 it
    // is Ctrl+W alone), and a second binding there would make the key ambiguous.
    if (!QKeySequence::keyBindings(QKeySequence::Close).contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) {
        auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
        connect(closeChild, &QShortcut::activated, m_mdi, [area = m_mdi] {
            if (QMdiSubWindow* sub = area->activeSubWindow())
                sub->close();
        });
    }
    connect(m_mdi, &QMdiArea::subWindowActivated, m_menuUpdate, qOverload<>(&QTimer::start));

    // Known to the commands as "orv"; unloading it is the program's end.
    // The program's end from UnloadAllForms cannot be stopped any more: typing is saved or let go.
    m_entry = new AttachedWindow(m_windows, this, kForm, [this] { closeProgram(false); });
    m_host.attach(this, nullptr, nullptr);
    m_host.setUnloadAll([this] { requestUnloadAll(); });
    m_ctx.setProductionActListener([this](const QDate& date) {
        showNewDocumentInJournal(m_ctx, m_windows, JournalKind::Production, date);
        MenuCompiler::unloadIfLoaded(m_windows, WindowNames::ProductionAct);
    });
}

MainWindow::~MainWindow()
{
    // The child windows go first, while what they call on their way out (the timer of the
    // commands' state, the window registry) is still there: a list that lets its rows go on
    // closing asks for the commands' state once more.
    QList<QPointer<QMdiSubWindow>> subs;
    for (QMdiSubWindow* sub : m_mdi->findChildren<QMdiSubWindow*>())
        subs << sub;
    for (const QPointer<QMdiSubWindow>& sub : subs)
        delete sub.data();
    m_host.setUnloadAll({});
    m_ctx.setActiveDateListener({});
    m_ctx.setProductionActListener({});
    delete m_wizard.data();
    m_start.reset();
}

QString MainWindow::stageProcedure(int stage)
{
    return QStringLiteral("MDIForm_Load, stage %1").arg(stage);
}

template <class Body>
bool MainWindow::stage(int number, Body&& body)
{
    m_stage = number;
    return guarded(m_ctx, stageProcedure(number), std::forward<Body>(body));
}

void MainWindow::MDIForm_Load(const QStringList& arguments)
{
    m_completed = false;
    if (!stage(1, [&] { m_commandLine = parseCommandLine(arguments); }))
        return;
    if (!loadLocalDatabases())
        return;
    if (!takeDataFolder())
        return;
    if (!stage(5, [&] {
            for (const QString& key : migratedIniKeys())
                MigrateIniParam(m_ctx, key);
            m_ctx.setShopServerMode(storedShopServerMode(m_ctx));
            InitTTW(m_ctx);
            m_helpFile = HelpModule::helpFile(code_lng(m_ctx));
        }))
        return;
    ColourScheme scheme = ColourScheme::Blue;
    if (!stage(6, [&] {
            scheme = storedColourScheme(m_ctx);
            ensureStartWindow().setDarkSplash(darkSplashFor(scheme));
        }))
        return;
    if (!stage(7, [&] { applySkin(scheme); }))
        return;
    m_stage = 8;
    runStartWindow();
    if (!stage(9, [&] {
            // A caption left empty in the settings is the program's own; the user who works
            // follows it, so two copies on one screen are told apart.
            const QString caption = setting::read(m_ctx, setting::ProgramCaption);
            const QString user = GetUserName(m_ctx, m_ctx.activeUser());
            setWindowTitle((caption.trimmed().isEmpty() ? kDefaultCaption : caption) + (user.isEmpty() ? QString() : QStringLiteral(" - ") + user));
            if (m_runLock)
                m_runLock->describe(runLockText(user));
            buildCommandBars();
        }))
        return;
    if (!stage(10, [&] {
            runStyleCommand(scheme);
            statusBar()->setVisible(true);
        }))
        return;
    if (!stage(11, [&] {
            buildStatusPanes();
            m_ctx.setTimeOfDateChange(TimeOfDateChange(m_ctx));
            ActiveDate(m_ctx);
        }))
        return;
    if (!stage(12, [&] {
            m_panes.buildLockPanes(statusBar());
            m_panes.refreshLockKeys();
        }))
        return;
    if (!stage(13, [&] { restoreLayout(); }))
        return;
    if (!stage(14, [&] {
            m_ctx.setActivePointNumber(restoredActivePoint(m_ctx));
            if (m_hooks.profitColors)
                m_hooks.profitColors(m_ctx);
            m_ctx.setPriceListNames(GetPriceListNames(m_ctx));
            m_ctx.setValP(Val_P(m_ctx) != 0 ? -1 : 0);
            startWorkingMode();
        }))
        return;
    if (!stage(15, [&] { openWizardWhenBooksAreEmpty(); }))
        return;
    m_stage = 16;
    m_completed = true;
}

QString MainWindow::runLockText(const QString& user) const
{
    QStringList parts;
    if (!user.isEmpty())
        parts << TranslateWord(m_ctx, QStringLiteral("Data folder holder user")) + QStringLiteral(" \u00ab") + user +
                     QStringLiteral("\u00bb");
    parts << TranslateWord(m_ctx, QStringLiteral("Data folder holder since")) + QLatin1Char(' ') +
                 m_started.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    parts << QStringLiteral("PID %1").arg(QCoreApplication::applicationPid());
    return parts.join(QStringLiteral(", "));
}

bool MainWindow::takeDataFolder()
{
    // A second copy on the same data folder is told of the first and may stop here.
    m_runLock = std::make_unique<ProgramRunLock>(m_ctx.DefaultPath());
    m_started = QDateTime::currentDateTime();
    if (!m_runLock->heldElsewhere()) {
        m_runLock->describe(runLockText({}));
        return true;
    }
    if (ShowMessage(m_ctx, Msg::DataFolderInUse, {QDir::toNativeSeparators(m_ctx.DefaultPath()), m_runLock->holder()}, vbYesNo | vbExclamation) != vbNo)
        return true;
    m_ctx.ui.terminate(0);
    return false;
}

bool MainWindow::loadLocalDatabases()
{
    m_stage = 2;
    // The slow password hash of a lone user's empty password starts beside the rest of the
    // start-up; the login still waits for its answer. A login given on the command line is
    // checked as typed.
    const auto checkAhead = [this] {
        if (!m_commandLine.login.isEmpty())
            return;
        try {
            (void)checkLoneUserPasswordAhead(m_ctx);
        } catch (const std::exception&) {
            // Only a head start: the opening of the main database meets the same failure and
            // reports it.
        }
    };
    if (openLocalDatabases(m_ctx, checkAhead))
        return true;
    // Stopped at the stage of the first database that is not open.
    for (LocalDatabase which : {LocalDatabase::Settings, LocalDatabase::Filter, LocalDatabase::Lp, LocalDatabase::Reports, LocalDatabase::Journal}) {
        if (!m_ctx.localConnection(which)) {
            m_stage = stageOfLocalDatabase(which);
            break;
        }
    }
    return false;
}

StartWindow& MainWindow::ensureStartWindow()
{
    if (!m_start) {
        m_start = std::make_unique<StartWindow>(m_ctx, m_host, m_commandLine, this);
        m_start->setWindowRegistry(&m_windows);
        m_start->setReportListRefresh([this] {
            if (m_hooks.findReportPlugIns)
                m_hooks.findReportPlugIns();
        });
    }
    return *m_start;
}

void MainWindow::runStartWindow()
{
    // A new workstation starts on the empty database in its data folder; when it cannot be put
    // there, opening it fails and the connection dialog follows.
    guarded(m_ctx, stageProcedure(8), [&] { installDefaultMainDatabase(m_ctx.paths()); });
    // A reserve copy or a restore that a kill cut short left its unfinished copy behind.
    guarded(m_ctx, stageProcedure(8), [&] { removeStaleReserveCopyParts(m_ctx); });
    StartWindow& start = ensureStartWindow();
    const int outcome = start.exec();
    m_start.reset();
    if (outcome == StartWindow::LoggedIn)
        return;
    if (outcome == StartWindow::EndThroughUnloadAll)
        MenuCompiler::UnloadAllForms(m_ctx.ui, m_windows);
    m_ctx.ui.terminate(0);
}

// Windows ask for the commands' state also on their way out, when the main window may be going:
// the timer is asked only while it is there.
void MainWindow::Shell::menuUpdate()
{
    if (QTimer* timer = m_window.m_menuUpdate)
        timer->start();
}

QString MainWindow::Builders::translateWord(const QString& word, const QString& form, const QString& field) const
{
    return TranslateWord(m_window.m_ctx, word, form, field);
}

void MainWindow::Builders::reportError(const QString& procedureName, const QString& description) const
{
    ReportError(m_window.m_ctx, procedureName, -1, ErrorInfo{ErrorNumber::Unspecified, description, QStringLiteral("orv3")});
}

void MainWindow::Builders::barControlsUpdate(ribbon::CommandBar& bar) const
{
    if (m_window.m_controlState)
        m_window.m_controlState->BarControlsUpdate(bar);
}

QList<RecentDocumentEntry> MainWindow::Builders::recentDocuments() const
{
    return guarded(m_window.m_ctx, QStringLiteral("DocHistoryInit"), QList<RecentDocumentEntry>(), [this] { return m_window.m_recent.entries(); });
}

int MainWindow::WindowsState::activeDocument() const
{
    return ActiveWindow::document(m_window.m_ctx.ui, m_window.m_windows);
}

void MainWindow::WindowsState::addInputs(MenuCompiler::ControlStateInputs& in) const
{
    MainWindow& w = m_window;
    // The two copy options are the create-from commands' own; their check marks follow them.
    in.copyOnlyExisting = w.m_copyOptions->onlyExisting;
    in.copyReverseDirection = w.m_copyOptions->reverseDirection;
    // What the commands on the current goods item, client and batch would act on.
    const CurrentItems items = ActiveWindow::items(w.m_ctx.ui, w.m_windows);
    in.activeTovar = items.goods;
    in.activeClient = items.client;
    in.activeReestr = items.batch;
    // The page moves follow the page the active report viewer shows.
    if (auto* viewer = ActiveWindow::as<ReportViewerControl>(w.m_ctx, w.m_windows, WindowNames::ReportViewer)) {
        MenuCompiler::ReportViewState shown;
        shown.pageCount = viewer->pageCount();
        shown.page = viewer->currentPage();
        shown.zoom = 0;  // the zoom box keeps what it shows
        in.viewer = shown;
    }
    // Delete in the goods list follows the pane with the focus.
    in.goodsListDeleteEnabled = [&w] {
        auto* window = dynamic_cast<DecidesDelete*>(w.m_windows.loaded(w.m_ctx.ui.activeFormName()));
        return !window || window->deleteEnabled();
    };
    // Edit in the register acts on the tree's selected category, while the tree has the
    // focus.
    in.registerEditEnabled = [&w] {
        if (w.m_ctx.ui.activeControlName().compare(QStringLiteral("ree_tree"), Qt::CaseInsensitive) != 0)
            return false;
        auto* tree = dynamic_cast<RegisterTree*>(w.m_windows.loaded(WindowNames::StockRegister));
        const std::optional<QString> key = tree ? tree->selectedNodeKey() : std::nullopt;
        return key && key->startsWith(QLatin1Char('k'), Qt::CaseInsensitive);
    };
    // The column entries show whether the active grid shows their column.
    if (QPointer<DataGrid> grid = activeGrid(w.m_mdi)) {
        in.columnVisible = [grid](int column) -> std::optional<bool> {
            if (!grid || column < 0 || column >= grid->columnCount())
                return std::nullopt;
            return grid->column(column)->visible();
        };
    }
}

void MainWindow::buildCommandBars()
{
    m_commandBars = new ribbon::CommandBars(this);
    MenuCompiler::CommandBarEvents::Routes routes;
    routes.dispatch = [this](CommandId id, ribbon::RibbonControl* control) {
        commandExecuted(id, control ? control->caption() : QString());
    };
    routes.statusText = [this](const QString& text) { WriteStatusBarText(m_ctx, text); };
    routes.caption = [this](const QString& word) { return m_builders.caption(word); };
    routes.reportError = [this](const QString& procedure, const QString& description) { m_builders.reportError(procedure, description); };
    m_barEvents = new MenuCompiler::CommandBarEvents(*m_commandBars, routes, this);
    m_barEvents->setReportViewer(m_viewerOnRibbon.get());
    m_barEvents->setReportDesigner(m_designerOnRibbon.get());
    // The percentage box lives on the act's tab: it reaches the act window while one is loaded.
    m_barEvents->setRevaluation([this](double percent, int rounding) {
        if (auto* act = ActiveWindow::loadedAs<ActPriceTools>(m_ctx, m_windows, DocWindows::Act))
            act->MakeRevDiscountMarkup(percent, rounding);
    });
    m_ribbon = MenuCompiler::MenuCreate({m_commandBars, m_mdi, {}}, m_builders, m_hooks.ribbonSteps);
    if (!m_ribbon)
        return;
    // "Cut" has no command: it shows disabled.
    m_commands.command(Cmd::Cut).setEnabled(false);
    showCommandsOn(m_commands, *m_commandBars);
    m_controlState = std::make_unique<MenuCompiler::ControlStateWalk>(m_ctx, m_commands, *m_commandBars, m_windowsOnView);
    QLineEdit* pageBox = m_barEvents->pageReportNumber();
    m_controlState->setPageNumberBox([pageBox](int page) {
        if (!pageBox->hasFocus())
            pageBox->setText(QString::number(page));
    });
    if (!m_hooks.menuUpdate)
        m_hooks.menuUpdate = [this] { m_controlState->MenuUpdate(); };
    setMenuWidget(m_ribbon);
    // Ribbon text is Unicode in the interface language; the main text is 8 points.
    QFont font = m_ribbon->font();
    font.setPointSize(kRibbonFontPoints);
    m_ribbon->setFont(font);
}

void MainWindow::runStyleCommand(ColourScheme scheme)
{
    const std::optional<CommandId> command = styleCommandOf(scheme);
    if (command && m_hooks.doActiveMenu)
        m_hooks.doActiveMenu(*command);
}

void MainWindow::applyLook(const QString& schemeName)
{
    const ColourScheme scheme = colourSchemeOf(schemeName);
    applySkin(scheme);
    if (m_commandBars)
        m_commandBars->setLook(lookOf(scheme));
}

void MainWindow::Frame::applyLook(const ColourSchemeFiles& scheme)
{
    m_window.applyLook(scheme.name);
}

void MainWindow::arrangeChildWindows(WindowArrangement arrangement)
{
    if (arrangement == WindowArrangement::Cascade) {
        m_mdi->cascadeSubWindows();
        return;
    }
    // Tiled one above the other (horizontally) or side by side (vertically), each window as
    // wide or as high as the workspace.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (w->isVisible() && !w->isMinimized())
            shown << w;
    if (shown.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        shown[i]->showNormal();
        if (arrangement == WindowArrangement::TileHorizontal)
            shown[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            shown[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

void MainWindow::commandExecuted(CommandId id, const QString& caption)
{
    // The designer's controls are the designer's alone; the dispatcher has none of them.
    if (id >= DesignerId::First && id <= DesignerId::Last)
        return;
    // A control whose command is not built yet says so under the name the user clicked.
    if (!m_dispatcher.handles(id)) {
        guarded(m_ctx, QStringLiteral("CommandBars_Execute"), [&] {
            MenuCompiler::sayNotAvailableYet(m_ctx, caption.isEmpty() ? QString::number(id) : caption);
        });
        return;
    }
    m_commands.execute(id);
}

void MainWindow::buildStatusPanes()
{
    m_panes.buildTextPanes(statusBar());
    m_host.attach(this, m_panes.text(), m_panes.progress());
    // Every read of the business date shows it, with its tooltip, in the date pane.
    m_ctx.setActiveDateListener([this](const QDate& date) {
        m_panes.showActiveDate(date, m_ctx.systemLocale(), TranslateWord(m_ctx, QStringLiteral("Database Server Date"), kForm, QStringLiteral("PaneActiveDate")));
    });
}

void MainWindow::restoreLayout()
{
    m_ctx.state().setActiveDBGrid({});
    if (m_hooks.loadFormLayout)
        m_hooks.loadFormLayout(this);
    else
        showMaximized();
    loadRibbonLayout(m_ribbon);
}

void MainWindow::startWorkingMode()
{
    if (m_ctx.shopServerMode()) {
        setting::write(m_ctx, setting::ShopMode, false);
        if (ProgramWindow* stock = m_windows.loaded(WindowNames::StockRegister))
            stock->unloadWindow();
        m_serverCycle->setInterval(serverCycleInterval(m_ctx));
        m_serverCycle->start();
        return;
    }
    showStockRegister();
    startNewsProgram();
    if (storedShopDeskMode(m_ctx)) {
        setting::write(m_ctx, setting::ShopServerMode, false);
        m_ctx.setShopServerMode(storedShopServerMode(m_ctx));
        if (m_hooks.doActiveMenu)
            m_hooks.doActiveMenu(Cmd::NewSalesInvoice);
        // Until the sales invoice is built, the start says so quietly.
        if (!m_dispatcher.handles(Cmd::NewSalesInvoice))
            WriteStatusBarText(m_ctx, TranslateWord(m_ctx, QStringLiteral("New Sales Invoice is not available yet"), kForm, QStringLiteral("PaneText")));
    }
}

void MainWindow::showStockRegister()
{
    MenuCompiler::FormShowRefresh(m_ctx, m_windows, WindowNames::StockRegister);
}

void MainWindow::startNewsProgram()
{
    // The news are a courtesy: nothing of their start is reported.
    try {
        if (!newsPopUpWanted(m_ctx) || m_ctx.shopServerMode())
            return;
        const QString program = newsProgramFile(m_ctx.paths());
        if (QFileInfo(program).isExecutable())
            QProcess::startDetached(program, newsProgramArguments(code_lng(m_ctx)));
    } catch (const std::exception&) {
    }
}

void MainWindow::openWizardWhenBooksAreEmpty()
{
    if (EmptySpravMask(m_ctx) <= 0)
        return;
    // Beside the main window, not owned by it.
    m_wizard = new StartMaster(m_ctx, m_windows);
    m_wizard->showInFront(this);
}

StartMaster* MainWindow::startMaster() const
{
    return m_wizard;
}

void MainWindow::showHelp()
{
    HelpModule::ShowHelp(HelpModule::topicFile(m_helpFile, HelpModule::helpContextOf(HelpModule::helpWindowOf(m_mdi->activeSubWindow()))));
}

void MainWindow::showVersion()
{
    MessageRequest box;
    box.buttons = vbOKOnly | vbInformation;
    box.title = windowTitle();
    box.text = TranslateWord(m_ctx, QStringLiteral("Version:"), QStringLiteral("Start"), QStringLiteral("VersionLabel")) + programVersion();
    m_host.showMessage(box);
}

void MainWindow::MDIForm_QueryUnload()
{
    guarded(m_ctx, QStringLiteral("MDIForm_QueryUnload"), [&] {
        Connection* main = m_ctx.mainConnectionIfAny();
        if (!main)
            return;
        if (main->type() == 0 && m_hooks.saveBaseArchSub)
            m_hooks.saveBaseArchSub(0);
        showMinimized();
    });
}

void MainWindow::MDIForm_Unload()
{
    guarded(m_ctx, QStringLiteral("MDIForm_Unload"), [&] {
        if (m_hooks.saveFormLayout)
            m_hooks.saveFormLayout(this);
        saveRibbonLayout(m_ribbon);
        storeActivePoint(m_ctx);
        writeEndEntry(m_ctx);
    });
    // The database is let go whatever failed before, and the local ones keep in their files
    // what this run wrote into them (the department, the journal's "End").
    closeMainConnection(m_ctx);
    checkpointLocalDatabases(m_ctx);
    // The data folder is free for the next copy once this one has let go of its files.
    m_runLock.reset();
    MenuCompiler::UnloadAllForms(m_ctx.ui, m_windows);
}

void MainWindow::closeProgram(bool mayStay)
{
    if (m_closing)
        return;
    // Typing not saved in the windows is asked about once, before anything closes.
    if (!MenuCompiler::settleUnsavedTyping(m_ctx, m_windows, mayStay))
        return;
    m_closing = true;
    m_windows.beginUnload(m_entry);
    MDIForm_QueryUnload();
    // The child windows go before the main connection does: each closes its document and
    // stores its layout.
    for (ProgramWindow* child : m_windows.loadedWindows()) {
        m_windows.beginUnload(child);
        guarded(m_ctx, QStringLiteral("Form_Unload"), [&] { child->unloadWithProgram(); });
        m_windows.endUnload(child);
    }
    m_mdi->closeAllSubWindows();
    MDIForm_Unload();
}

void MainWindow::requestUnloadAll()
{
    // While the start window runs, it ends first; the start-up then unloads everything.
    if (m_start && m_start->isVisible())
        m_start->endThroughUnloadAll();
    else
        MenuCompiler::UnloadAllForms(m_ctx.ui, m_windows);
}

QStringList MainWindow::emptySlots() const
{
    static_assert(sizeof(ShellHooks) == 12 * sizeof(std::function<void()>), "every hook is listed below");
    QStringList empty;
    const auto hook = [&empty](const char* name, bool filled) {
        if (!filled)
            empty << QStringLiteral("ShellHooks::") + QString::fromLatin1(name);
    };
    hook("doActiveMenu", bool(m_hooks.doActiveMenu));
    hook("menuUpdate", bool(m_hooks.menuUpdate));
    hook("ribbonSteps.quickAccess", bool(m_hooks.ribbonSteps.quickAccess));
    hook("ribbonSteps.tabs", bool(m_hooks.ribbonSteps.tabs));
    hook("ribbonSteps.systemMenu", bool(m_hooks.ribbonSteps.systemMenu));
    hook("findReportPlugIns", bool(m_hooks.findReportPlugIns));
    hook("loadFormLayout", bool(m_hooks.loadFormLayout));
    hook("saveFormLayout", bool(m_hooks.saveFormLayout));
    hook("profitColors", bool(m_hooks.profitColors));
    hook("serverCycleTick", bool(m_hooks.serverCycleTick));
    hook("saveBaseArchSub", bool(m_hooks.saveBaseArchSub));
    hook("printReport", bool(m_hooks.printReport));
    return empty;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    closeProgram();
}

} // namespace orv
