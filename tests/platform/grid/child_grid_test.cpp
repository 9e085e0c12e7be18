#include "platform/grid/child_grid.h"

#include "db/query_runner.h"
#include "platform/grid/data_grid.h"
#include "support/db_fixture.h"

#include <QHeaderView>
#include <QTest>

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
        child->resize(250, 90);
        parent->setDataSource(rows.get());
        link = new ChildGridLink(*parent, *child);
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
    void clickMark(int row)
    {
        QHeaderView* marks = parent->verticalHeader();
        QTest::mouseClick(marks->viewport(), Qt::LeftButton, {}, QPoint(marks->width() / 2, marks->sectionViewportPosition(row) + 2));
    }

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

ORV_ON_BOTH_ENGINES(ChildGridTest);

} // namespace
} // namespace orv::test
