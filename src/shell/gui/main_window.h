#pragma once
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QProgressBar;

namespace orv {

class Context;
class GuiUiHost;
namespace ribbon {
class CommandBars;
class RibbonBar;
}

// The program's main window: child windows in an MDI area, a status bar with a free-text
// pane and a progress pane that stays hidden until a long run shows it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Context& ctx, GuiUiHost& host, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    QLabel* paneText() const { return m_paneText; }
    QProgressBar* paneProgress() const { return m_paneProgress; }
    ribbon::CommandBars* commandBars() const { return m_commandBars; }
    ribbon::RibbonBar* ribbonBar() const { return m_ribbon; }

    // Builds the command-bar frame (the ribbon and its tab workspace) once at start-up.
    void buildCommandBars();

private:
    Context& m_ctx;
    QMdiArea* m_mdi;
    QLabel* m_paneText;
    QProgressBar* m_paneProgress;
    ribbon::CommandBars* m_commandBars = nullptr;
    ribbon::RibbonBar* m_ribbon = nullptr;
};

} // namespace orv
