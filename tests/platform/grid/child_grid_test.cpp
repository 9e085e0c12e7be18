#include "platform/grid/child_grid.h"

#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "support/db_fixture.h"
#include "support/gui/child_grid_probe.h"

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace orv::test {
namespace {

// Three orders, each with its lines dropping down under it.
class ChildGridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().execute(QStringLiteral("create table orders (order_number integer primary key, name varchar(20))"));
        db().execute(QStringLiteral("insert into orders values (1, 'first'), (2, 'second'), (3, 'third')"));
        rows = OpenRecordset(db(), QStringLiteral("select * from orders order by order_number"));
        parent = std::make_unique<DataGrid>();
        parent->resize(400, 300);
        child = new DataGrid(parent.get());
        parent->setDataSource(rows.get());
        link = new ChildGridLink(*parent, *child);
        link->setChildSize(QSize(250, 90));
        QObject::connect(link, &ChildGridLink::childOpening, [this](int row, bool& cancel) {
            events << QStringLiteral("open %1 current %2").arg(row).arg(parent->row());
            cancel = row == refused;
        });
        QObject::connect(link, &ChildGridLink::childClosed, [this] { events << QStringLiteral("closed"); });
        parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    }
    void TearDown() override
    {
        parent.reset();
        rows.reset();
        DbTest::TearDown();
    }
    // A click on the expand mark of the row.
    void clickMark(int row) { clickExpandMark(*parent, row); }

    RecordsetPtr rows;
    std::unique_ptr<DataGrid> parent;
    DataGrid* child = nullptr;
    ChildGridLink* link = nullptr;
    QStringList events;
    int refused = -1;
};

TEST_P(ChildGridTest, TheMarkOpensTheRowsChildUnderItAndClosesItOncePerOpening)
{
    EXPECT_FALSE(parent->verticalHeader()->isHidden());
    clickMark(1);
    ASSERT_TRUE(link->isOpen());
    EXPECT_EQ(link->openRow(), 1);
    EXPECT_EQ(events, QStringList{QStringLiteral("open 1 current 1")});
    QWidget* drop = child->window();
    EXPECT_NE(drop, parent.get());
    EXPECT_TRUE(drop->isVisible());
    EXPECT_EQ(child->size(), QSize(250, 90));
    EXPECT_EQ(dropCaption(*child), QString());
    const QPoint rowBottom = parent->viewport()->mapToGlobal(QPoint(0, parent->rowViewportPosition(1) + parent->rowHeight()));
    EXPECT_EQ(drop->geometry().top(), rowBottom.y());

    // Another row's mark moves the child there; the same mark closes it.
    clickMark(2);
    clickMark(2);
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(events, (QStringList{QStringLiteral("open 1 current 1"), QStringLiteral("closed"), QStringLiteral("open 2 current 2"),
                                   QStringLiteral("closed")}));

    // A refused row opens nothing; Escape in the child closes it.
    events.clear();
    refused = 0;
    clickMark(0);
    EXPECT_FALSE(link->isOpen());
    EXPECT_TRUE(link->open(1));
    QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(events, (QStringList{QStringLiteral("open 0 current 0"), QStringLiteral("open 1 current 1"), QStringLiteral("closed")}));

    // New rows in the parent close what hung under the old ones; the size set is the one used.
    events.clear();
    refused = -1;
    link->setChildSize(QSize(200, 120));
    EXPECT_TRUE(link->open(0));
    EXPECT_EQ(child->size(), QSize(200, 120));
    RecordsetPtr fresh = OpenRecordset(db(), QStringLiteral("select * from orders where order_number < 3"));
    parent->setDataSource(fresh.get());
    rows = std::move(fresh);
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(events, (QStringList{QStringLiteral("open 0 current 0"), QStringLiteral("closed")}));
    EXPECT_FALSE(link->open(2));
}

// A window sets its links up while it is built, before it is shown and laid out: the child
// still drops down as the share of the parent the window laid out, its caption (the title the
// opening gave it) above it, and however low the parent, a few of its rows show.
TEST_P(ChildGridTest, AShareSetBeforeTheParentIsLaidOutIsTakenFromItWhenTheChildOpens)
{
    db().execute(QStringLiteral("create table lines (line_number integer primary key, name varchar(20))"));
    for (int i = 1; i <= 6; ++i)
        db().execute(QStringLiteral("insert into lines values (?, ?)"), {i, QStringLiteral("line %1").arg(i)});
    RecordsetPtr lineRows = OpenRecordset(db(), QStringLiteral("select * from lines order by line_number"));
    struct Case {
        int windowHeight;
        int rowsShown;
    };
    for (const Case c : {Case{700, 6}, Case{140, 3}}) {
        SCOPED_TRACE(c.windowHeight);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new DataGrid(&window);
        layout->addWidget(list);
        list->setDataSource(rows.get());
        auto* lines = new DataGrid(&window);
        lines->setDataSource(lineRows.get());
        auto* drop = new ChildGridLink(*list, *lines);
        drop->setChildShare(40, 2);
        QObject::connect(drop, &ChildGridLink::childOpening, [&](int row, bool&) { lines->setWindowTitle(QStringLiteral("Lines of order %1").arg(row + 1)); });
        window.resize(500, c.windowHeight);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        clickExpandMark(*list, 1);
        ASSERT_TRUE(drop->isOpen());
        EXPECT_EQ(lines->width(), list->width() - 40);
        EXPECT_GE(lines->window()->contentsRect().height(), list->height() / 2);
        EXPECT_GE(rowsShownWhole(*lines), c.rowsShown);
        EXPECT_EQ(dropCaption(*lines), QStringLiteral("Lines of order 2"));
        drop->close();
        lines->setDataSource(nullptr);
        list->setDataSource(nullptr);
    }
}

ORV_ON_BOTH_ENGINES(ChildGridTest);

} // namespace
} // namespace orv::test
