#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <cmath>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "db/connection.h"
#include "lang/message_ids.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/report_designer.h"
#include "reports/designer/gui/sql_designer.h"
#include "reports/designer/query_check.h"
#include "reports/report_on_air.h"
#include "reports/user_data.h"
#include "support/main_schema_fixture.h"

namespace orv::test {
namespace {

class ReportDesignerWindowTest : public MainSchemaTest {
protected:
    void SetUp() override
    {
        MainSchemaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx().setActiveUser(addUser(QStringLiteral("Designer"), {{QStringLiteral("report_access"), 1}}));
        addDepartment(QStringLiteral("North"));
        addDepartment(QStringLiteral("South"));
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
    QAction* action(ReportDesigner& d, const char* name) { return d.toolBar().findChild<QAction*>(QLatin1String(name)); }
    // A click into the canvas at a place of a section.
    void clickAt(ReportDesigner& d, QObject* section, QPointF inSection)
    {
        const QPoint at = d.canvas().mapFromScene(d.canvas().scenePointOf(section, inSection));
        QTest::mouseClick(d.canvas().viewport(), Qt::LeftButton, {}, at);
    }
    void shot(QWidget& w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            w.grab().save(folder + QStringLiteral("/designer_%1_%2.png").arg(isPostgres() ? QStringLiteral("pg") : QStringLiteral("lite"), name));
        }
    }
    QTemporaryDir folder;
};

TEST_P(ReportDesignerWindowTest, ANewUserDrawsAReportAndPreviewsIt)
{
    ReportShown previewed;
    ReportDesigner d(ctx(), [&](const ReportShown& shown) { previewed = shown; });
    d.resize(1200, 760);
    d.show();
    d.newReport(QStringLiteral("Departments"));
    report::Report& r = d.document().report();
    report::ReportSection* detail = r.detailByName();
    ASSERT_NE(detail, nullptr);
    QString stored = r.userData();
    EXPECT_EQ(GetReportUserData(stored, UserDataKey::ReportName).toString(), QStringLiteral("Departments"));
    EXPECT_EQ(d.controlCombo().itemText(0), QStringLiteral("ORV Report"));
    EXPECT_EQ(d.controlCombo().currentIndex(), 0);

    // The query designer hands back its state; the data control runs its SQL.
    const QString sql = QStringLiteral("select name_point from point where point_number > 0 order by name_point");
    d.setQueryEditor([&](const QString&) { return std::optional<QString>(queryLayoutText(sql)); });
    d.editQuery();
    EXPECT_EQ(GetSQLfromLayoutSQL(d.LayoutSQLFromDesigner()), sql);
    EXPECT_EQ(r.dataControl()->source(), sql);

    // A field drawn with the tool: the tool goes back, the field is selected and listed.
    action(d, "toolField")->trigger();
    ASSERT_TRUE(d.canvas().armedTool().has_value());
    clickAt(d, detail, QPointF(1000, 100));
    EXPECT_FALSE(d.canvas().armedTool().has_value());
    EXPECT_FALSE(action(d, "toolField")->isChecked());
    ASSERT_EQ(detail->controls().size(), 2);
    report::ReportControl* field = detail->controls().last();
    EXPECT_EQ(field->rect().topLeft(), QPointF(990, 90));
    EXPECT_EQ(d.canvas().selection(), QList<QObject*>{field});
    EXPECT_EQ(d.controlCombo().currentText(), field->objectName());

    // Its data field typed into the property pane.
    ASSERT_TRUE(d.propertyGrid().contains(QStringLiteral("DataField")));
    d.propertyGrid().commitValue(d.propertyGrid().valueIndex(QStringLiteral("DataField")), QStringLiteral("name_point"));
    EXPECT_EQ(field->property("DataField").toString(), QStringLiteral("name_point"));
    d.propertyGrid().commitValue(d.propertyGrid().valueIndex(QStringLiteral("Width")), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(field->width(), 1440);

    // Dragged to another place, it lands on the grid.
    const QPoint from = d.canvas().mapFromScene(d.canvas().scenePointOf(detail, QPointF(1300, 150)));
    const QPoint to = d.canvas().mapFromScene(d.canvas().scenePointOf(detail, QPointF(1700, 170)));
    QTest::mousePress(d.canvas().viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, d.canvas().viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.canvas().viewport(), &move);
    QTest::mouseRelease(d.canvas().viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(std::fmod(field->left(), kDesignGrid), 0);
    EXPECT_GT(field->left(), 990);

    // Picking the report in the list selects it.
    d.controlCombo().setCurrentIndex(0);
    emit d.controlCombo().activated(0);
    EXPECT_EQ(d.canvas().selection(), QList<QObject*>{&r});
    EXPECT_TRUE(d.propertyGrid().contains(QStringLiteral("PageSettings.Orientation")));
    // A UserData key toggled in the pane is in the string at once.
    ASSERT_TRUE(d.propertyGrid().contains(QStringLiteral("ReportWizard:KatSelect")));
    d.propertyGrid().commitValue(d.propertyGrid().valueIndex(QStringLiteral("ReportWizard:KatSelect")), true);
    EXPECT_TRUE(r.userData().contains(QStringLiteral("KatSelect=true KatSelect;")));
    EXPECT_EQ(d.propertyGrid().value(QStringLiteral("UserData")).toString(), r.userData());
    shot(d, QStringLiteral("drawn"));

    d.preview();
    ASSERT_TRUE(previewed.document);
    ASSERT_FALSE(previewed.document->pages.isEmpty());
    EXPECT_TRUE(previewed.document->pages[0].texts().contains(QStringLiteral("South")));

    // Closing: Cancel keeps the window; a cancelled Save As keeps it too; Save As then closes it.
    DesignerAsks asks;
    std::optional<QString> target;
    asks.saveFile = [&](const QString&) { return target; };
    d.setAsks(asks);
    ui().answers.enqueue(vbCancel);
    EXPECT_FALSE(d.close());
    ui().answers.enqueue(vbYes);
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    target = path("departments.xml");
    ui().answers.enqueue(vbYes);
    EXPECT_TRUE(d.close());
    report::Report back;
    report::loadLayout(back, path("departments.xml"));
    EXPECT_EQ(report::layoutXml(back), report::layoutXml(r));
}

TEST_P(ReportDesignerWindowTest, TheQueryDesignerKeepsTheLastValidQuery)
{
    const QString first = QStringLiteral("select name_point from point");
    SQLDesigner dialog(ctx(), openDesignerConnection(ctx()), queryLayoutText(first), true);
    dialog.show();
    EXPECT_EQ(dialog.textBox()->toPlainText(), first);
    EXPECT_GT(dialog.schemaTree()->topLevelItemCount(), 10);

    struct Case {
        const char* text;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{{"select nothing from nowhere", false}, {"delete from point", false},
                                           {"select name_point, post from point", true}, {"select 1; delete from point", false}}) {
        ui().messages.clear();
        dialog.textBox()->setPlainText(QLatin1String(c.text));
        EXPECT_EQ(dialog.takeText(), c.taken) << c.text;
        EXPECT_EQ(ui().messages.size(), c.taken ? 0 : 1) << c.text;
        if (!c.taken) {
            EXPECT_EQ(ui().messages.first().text, QStringLiteral("Wrong SQL"));
        }
    }
    EXPECT_EQ(dialog.validQuery(), QStringLiteral("select name_point, post from point"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from point where name_point in ('North', 'South')")).toInt(), 2);

    // Cancel keeps it open; Yes hands back the last valid query, not the typed text.
    ui().messages.clear();
    ui().answers.enqueue(vbCancel);   // "Wrong SQL" of the typed text needs no answer
    EXPECT_FALSE(dialog.close());
    ui().answers.enqueue(vbYes);
    EXPECT_TRUE(dialog.close());
    ASSERT_TRUE(dialog.handedBack());
    EXPECT_EQ(GetSQLfromLayoutSQL(*dialog.handedBack()), QStringLiteral("select name_point, post from point"));
    QList<int> numbers;
    for (const MessageRequest& m : ui().messages)
        numbers << m.number;
    EXPECT_EQ(numbers, (QList<int>{0, 482, 0, 482}));
}

} // namespace

ORV_ON_BOTH_ENGINES(ReportDesignerWindowTest);

} // namespace orv::test
