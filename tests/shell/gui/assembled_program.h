#pragma once
// The program as src/main.cpp puts it together, on seeded books: the fixture of the walks and
// behaviour tests that run under a real X server.
#include "db/connection.h"
#include "shell/gui/application.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QPoint>
#include <QVariantMap>
#include <functional>
#include <memory>

class QMdiSubWindow;

namespace orv {
class DataGrid;
class WaybillWindow;
namespace ribbon {
class RibbonControl;
}
} // namespace orv

namespace orv::test {

// What the seeded books hold: a store and a branch, a supplier, a client and a client with an
// activated discount card, milk that travels in crates (one crate per six, rounded up), bread,
// batches of the three at the store, an open purchase invoice of twelve milk and an open sales
// invoice of two bread, an open revaluation act of the bread, a route through the client's
// delivery point and a car.
struct Books {
    int store = 0;
    int branch = 0;
    int supplier = 0;
    int client = 0;
    int cardHolder = 0;
    int crate = 0;
    int milk = 0;
    int bread = 0;
    int unit = 0;  // the goods' unit of measure
    int purchase = 0;
    int sale = 0;
    int act = 0;   // an open revaluation act of the bread batch
    int order = 0;   // an open client order of four bread and a line of no milk
    int production = 0;   // an open production act of two bread
    QString card = QStringLiteral("777001");
    QString sleepingCard = QStringLiteral("777002");  // a client's card that is not activated
};

class AssembledProgramTest : public ShellTest {
protected:
    void SetUp() override;

    // A row of the main database; its key.
    int insert(const QString& table, const QString& key, const QVariantMap& values);
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // The program started as main.cpp starts it (the start-up runs to its end), with the
    // command line's arguments (a login, where the books have more than one user).
    struct Program {
        std::unique_ptr<Run> run;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<Application::Reporting> net;   // main.cpp's failure floor
    };
    Program start(const QStringList& arguments = {});
    // Opens the document in its window as the journal would and answers the window, shown and
    // active.
    WaybillWindow* open(Program& p, const QString& windowName, int document);
    DataGrid& lineGrid(WaybillWindow& window);
    // Right-clicks the grid's row (the first one unless told) and answers the context menu that
    // opened (none: null).
    QMenu* contextMenu(DataGrid& grid, int row = 0);
    // The control of the command in the visible ribbon (its tabs, quick access, system menu).
    ribbon::RibbonControl* ribbonControl(MainWindow& w, int id);
    // The control-state refresh a command's end asks for, done now.
    void refreshCommands(MainWindow& w);

    Books m_books;
};

// Every control of a bar and of the bars its controls open.
QList<ribbon::RibbonControl*> controlsOf(const ribbon::CommandBar& bar);

} // namespace orv::test
