#pragma once
#include <QMainWindow>
#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "windowkit/command_registry.h"
#include "windowkit/dispatcher.h"
#include "windowkit/recent_documents.h"
#include "windowkit/active_grid_view.h"
#include "windowkit/document_routines.h"
#include "windowkit/document_tools.h"
#include "commands/document_slots.h"
#include "windowkit/program_frame.h"
#include "windowkit/gui/ribbon_events.h"
#include "commands/ribbon/gui/ribbon_state.h"
#include "windowkit/gui/widget_dialogue.h"
#include "windowkit/gui/window_shell.h"
#include "windowkit/window_registry.h"
#include "exchange/gui/terminal_services.h"
#include "maintenance/gui/database_services.h"
#include "platform/ribbon/menu_create.h"
#include "reports/designer/gui/designer_windows.h"
#include "reports/gui/report_export_dialogs.h"
#include "reports/gui/report_windows.h"
#include "shell/command_line.h"
#include "shell/gui/status_panes.h"
#include "shell/gui/viewer_host.h"
#include "shell/start_up_settings.h"
#include "ui/gui/grid_input.h"

class QCloseEvent;
class QLabel;
class QMdiArea;
class QProgressBar;
class QTimer;

namespace orv {

class ProgramRunLock;

class AttachedWindow;
class Context;
struct CreateFromOptions;
class GuiUiHost;
class ReportLauncher;
class ShopDesk;
class StartMaster;
class StartWindow;
namespace ribbon {
class CommandBars;
class RibbonBar;
}
namespace report {
struct ReportDocument;
}
namespace MenuCompiler {
class CommandBarEvents;
class ControlStateWalk;
}

// What the start-up and the end of the program call in parts that come later; each does
// nothing until it is wired.
struct ShellHooks {
    // Where start-up sends its commands (the style of the colour scheme, the new sales invoice
    // of a shop desk): the window's dispatcher unless replaced.
    std::function<void(CommandId commandId)> doActiveMenu;
    // The refresh of the commands' enabled state and check marks after a command.
    std::function<void()> menuUpdate;
    // The contents of the main ribbon.
    ribbon::MainRibbonSteps ribbonSteps;
    // The refresh of the user report list before the login.
    std::function<void()> findReportPlugIns;
    // The window layout store: the main window's placement at start (it opens maximised
    // without one) and at the end.
    std::function<void(QWidget* window)> loadFormLayout;
    std::function<void(QWidget* window)> saveFormLayout;
    // The colours of loss and zero profit, derived from the system's text colour.
    std::function<void(Context& ctx)> profitColors;
    // One tick of the shop server's import cycle.
    std::function<void()> serverCycleTick;
    // The reserve copy of a file database offered when the program closes.
    std::function<void(int mode)> saveBaseArchSub;
    // Where a report sent straight to the printer goes (the kitchen's transfer queries, the
    // shop slip): the installed printer of that name; answers whether it went (when not, it
    // has said why).
    std::function<bool(const report::ReportDocument& document, const QString& printerName)> printReport;
};

// The main window "orv": the frame of every other window. Its load step starts the program
// (MDIForm_Load), closing it ends the program (MDIForm_QueryUnload, MDIForm_Unload).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Context& ctx, GuiUiHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    ShellHooks& hooks() { return m_hooks; }
    WindowRegistry& windows() { return m_windows; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    CommandRegistry& commands() { return m_commands; }
    RecentDocuments& recentDocuments() { return m_recent; }
    QTimer* menuUpdateTimer() const { return m_menuUpdate; }

    // The start-up: command line, local databases, settings carried over, language, help,
    // colour scheme, the start window (database and login), ribbon, status bar, layout,
    // department, working mode, news and the first-run wizard. Each stage is a boundary: its
    // failure is reported once, naming the stage, and the start-up stops there with the window
    // as far as it was built. When the start window ends the program, this does not return.
    void MDIForm_Load(const QStringList& arguments);
    // The last stage started (1 to 16), and whether the start-up ran to its end.
    int startUpStage() const { return m_stage; }
    bool startUpCompleted() const { return m_completed; }

    // The program's end: the windows holding typing not saved are asked about once (with
    // `mayStay`, Cancel there keeps the program going and this returns); the reserve copy of a
    // file database is offered and the window minimised (a failure there is reported and the
    // end goes on); then the child windows close, the placement, the ribbon layout and the
    // department are stored, the journal gets "End", the main connection is closed (also after
    // a failure of the steps before) and every window is unloaded. Does not return otherwise.
    void closeProgram(bool mayStay = true);
    void MDIForm_QueryUnload();
    void MDIForm_Unload();

    // The command-line login (ParametersLogin and ParametersPassword).
    const CommandLineLogin& commandLineLogin() const { return m_commandLine; }
    StatusPanes& statusPanes() { return m_panes; }
    QLabel* paneText() const { return m_panes.text(); }
    QLabel* paneActiveDate() const { return m_panes.activeDate(); }
    QProgressBar* paneProgress() const { return m_panes.progress(); }
    QMdiArea* mdiArea() const { return m_mdi; }
    // What the other windows reach of this one: its ribbon and command bars, the builders'
    // services, the refresh of the commands' state and the commands run through the dispatcher.
    WindowShell& shell() { return m_shell; }
    ribbon::CommandBars* commandBars() const { return m_commandBars; }
    ribbon::RibbonBar* ribbonBar() const { return m_ribbon; }
    // The events of the command bars and the refresh of the controls' state (once the ribbon
    // is built).
    MenuCompiler::CommandBarEvents* commandBarEvents() const { return m_barEvents; }
    MenuCompiler::ControlStateWalk* controlState() const { return m_controlState.get(); }
    QTimer* serverCycleTimer() const { return m_serverCycle; }
    StartWindow* startWindow() const { return m_start.get(); }
    StartMaster* startMaster() const;
    // The contents page of the help in the interface language (chosen at start).
    QString helpFile() const { return m_helpFile; }
    // The help at the topic of the active child window (of its tab shown), at its contents when
    // it names none.
    void showHelp();
    // The box that tells the program's version (command 401).
    void showVersion();

    // The hooks and service slots the program leaves empty ("ShellHooks::loadFormLayout" ...):
    // the routines not built yet.
    QStringList emptySlots() const;

    // The design name of every start-up stage's error report.
    static QString stageProcedure(int stage);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Shell final : public WindowShell {
    public:
        explicit Shell(MainWindow& window) : m_window(window) {}
        ribbon::RibbonBar* ribbon() override { return m_window.m_ribbon; }
        ribbon::CommandBars* commandBars() override { return m_window.m_commandBars; }
        const MenuCompiler::BuilderHost& builders() override { return m_window.m_builders; }
        void menuUpdate() override;
        bool doActiveMenu(CommandId id) override { return m_window.m_dispatcher.doActiveMenu(id); }

    private:
        MainWindow& m_window;
    };
    // What the menu builders ask of the program: its translation and error report, the control
    // state of a bar refreshed by the commands' state walk, the shipped pictures and the
    // recent-documents list.
    class Builders final : public MenuCompiler::BuilderHost {
    public:
        explicit Builders(MainWindow& window) : m_window(window) {}
        QString translateWord(const QString& word, const QString& form, const QString& field) const override;
        void reportError(const QString& procedureName, const QString& description) const override;
        void barControlsUpdate(ribbon::CommandBar& bar) const override;
        QString pictureFolder() const override { return {}; }
        QList<RecentDocumentEntry> recentDocuments() const override;

    private:
        MainWindow& m_window;
    };
    // What the open windows tell the commands' state walk.
    class WindowsState final : public MenuCompiler::WindowsOnView {
    public:
        explicit WindowsState(MainWindow& window) : m_window(window) {}
        int activeDocument() const override;
        void addInputs(MenuCompiler::ControlStateInputs& in) const override;

    private:
        MainWindow& m_window;
    };
    // What the commands ask of this window's own routines.
    class Frame final : public ProgramFrame {
    public:
        explicit Frame(MainWindow& window) : m_window(window) {}
        void showHelp() override { m_window.showHelp(); }
        void showVersion() override { m_window.showVersion(); }
        void arrange(WindowArrangement arrangement) override { m_window.arrangeChildWindows(arrangement); }
        void applyLook(const ColourSchemeFiles& scheme) override;

    private:
        MainWindow& m_window;
    };

    template <class Body>
    bool stage(int number, Body&& body);
    bool loadLocalDatabases();
    // The data folder's mark of a running copy: taken, or the user told of the other copy.
    bool takeDataFolder();
    QString runLockText(const QString& user) const;
    StartWindow& ensureStartWindow();
    void runStartWindow();
    void buildCommandBars();
    void runStyleCommand(ColourScheme scheme);
    void applyLook(const QString& schemeName);
    void arrangeChildWindows(WindowArrangement arrangement);
    void commandExecuted(CommandId id, const QString& caption);
    void buildStatusPanes();
    void restoreLayout();
    void startWorkingMode();
    void showStockRegister();
    void startNewsProgram();
    void openWizardWhenBooksAreEmpty();
    void requestUnloadAll();

    // First, so that it is the last to go: windows that go with the members below still reach it.
    Shell m_shell{*this};
    Builders m_builders{*this};
    WindowsState m_windowsOnView{*this};
    Context& m_ctx;
    TypedRefusalMessages m_typedRefusals{m_ctx};
    GuiUiHost& m_host;
    ShellHooks m_hooks;
    // The report run the print commands, the shop desk and the printing windows go through; made
    // with the report windows, before the windows that use it.
    std::unique_ptr<ReportLauncher> m_reports;
    // The shop sale's slip and next sale; made with the report run, before the windows that use it.
    std::unique_ptr<ShopDesk> m_shopDesk;
    WindowRegistry m_windows;
    // Where the ribbon's viewer and designer controls go.
    std::unique_ptr<MenuCompiler::ViewerOnRibbon> m_viewerOnRibbon{reportViewerRoute(m_windows)};
    std::unique_ptr<MenuCompiler::DesignerOnRibbon> m_designerOnRibbon{reportDesignerRoute(m_windows)};
    // What the commands hand their work to; they outlive the dispatcher that holds the commands.
    std::unique_ptr<DocumentRoutines> m_routines{programDocumentRoutines(m_ctx, m_windows)};
    WidgetDialogue m_dialogue{this};
    std::unique_ptr<DocumentTools> m_documentTools{programDocumentTools(m_ctx, m_windows, m_dialogue)};
    // Made once the workspace is.
    std::unique_ptr<ActiveGridView> m_activeGrid;
    Frame m_frame{*this};
    ReportExportDialogs m_reportExports{m_ctx, m_windows, this};
    ProgramViewerHost m_viewerHost{m_windows, m_shell};
    TerminalExchangeWindows m_terminal{m_ctx, this};
    ProgramDatabaseCopies m_databaseCopies{m_ctx, this};
    Dispatcher m_dispatcher;
    CommandRegistry m_commands;
    RecentDocuments m_recent{m_ctx};
    std::shared_ptr<const CreateFromOptions> m_copyOptions;
    QTimer* m_menuUpdate;
    AttachedWindow* m_entry = nullptr;
    CommandLineLogin m_commandLine;
    StatusPanes m_panes;
    QMdiArea* m_mdi;
    QTimer* m_serverCycle;
    ribbon::CommandBars* m_commandBars = nullptr;
    ribbon::RibbonBar* m_ribbon = nullptr;
    MenuCompiler::CommandBarEvents* m_barEvents = nullptr;
    std::unique_ptr<MenuCompiler::ControlStateWalk> m_controlState;
    std::unique_ptr<StartWindow> m_start;
    QPointer<StartMaster> m_wizard;
    QString m_helpFile;
    int m_stage = 0;
    bool m_completed = false;
    bool m_closing = false;
    std::unique_ptr<ProgramRunLock> m_runLock;
    QDateTime m_started;
};

} // namespace orv
