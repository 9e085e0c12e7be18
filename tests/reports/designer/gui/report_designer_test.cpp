#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "db/connection.h"
#include "lang/message_ids.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/report_units.h"
#include "support/gui/fake_window_shell.h"
#include "platform/report/text_controls.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/command_bars.h"
#include "platform/ribbon/icon_store.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/designer/designer_commands.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/designer_ribbon.h"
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
    // The main window's ribbon as the designer uses it: its tabs stand there, its controls'
    // commands come back to the designer.
    void attachRibbon(ReportDesigner& d)
    {
        if (!bars) {
            bars = new ribbon::CommandBars(&host);
            ribbonBar = bars->addRibbonBar(QStringLiteral("orv"));
            ribbonBar->insertTab(0, QStringLiteral("Home"));
        }
        shell.ribbonBar = ribbonBar;
        d.setShell(shell);
        QObject::connect(bars, &ribbon::CommandBars::executed, &d, [&d](int id, ribbon::RibbonControl* control) {
            if (id >= DesignerId::First && id <= DesignerId::Last)
                d.MenuExecute(control);
        });
    }
    ribbon::RibbonControl* control(int id) const
    {
        const QList<ribbon::RibbonControl*> found = ribbonBar ? ribbonBar->findControls(id) : QList<ribbon::RibbonControl*>{};
        return found.isEmpty() ? nullptr : found.first();
    }
    void execute(int id)
    {
        ribbon::RibbonControl* c = control(id);
        ASSERT_NE(c, nullptr) << id;
        ASSERT_TRUE(c->isEnabled()) << id;
        c->execute();
    }
    QStringList tabCaptions() const
    {
        QStringList out;
        for (ribbon::RibbonTab* t : ribbonBar->tabs())
            out << t->caption();
        return out;
    }
    QWidget host;
    ribbon::CommandBars* bars = nullptr;
    FakeWindowShell shell;
    ribbon::RibbonBar* ribbonBar = nullptr;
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
    attachRibbon(d);
    d.resize(1200, 760);
    d.show();
    d.newReport(QStringLiteral("Departments"));
    d.Form_Activate();
    report::Report& r = d.document().report();
    report::ReportSection* detail = r.detailByName();
    ASSERT_NE(detail, nullptr);
    QString stored = r.userData();
    EXPECT_EQ(readReportUserData(stored, UserDataKey::ReportName).toString(), QStringLiteral("Departments"));
    EXPECT_EQ(d.controlCombo().itemText(0), QStringLiteral("ORV Report"));
    EXPECT_EQ(d.controlCombo().currentIndex(), 0);

    // The query designer hands back its state; the data control runs its SQL.
    const QString sql = QStringLiteral("select name_point from point where point_number > 0 order by name_point");
    d.setQueryEditor([&](const QString&) { return std::optional<QString>(queryLayoutText(sql)); });
    d.editQuery();
    EXPECT_EQ(GetSQLfromLayoutSQL(d.LayoutSQLFromDesigner()), sql);
    EXPECT_EQ(r.dataControl()->source(), sql);

    // A field drawn with the tool: the tool goes back, the field is selected and listed.
    execute(1027);
    ASSERT_TRUE(d.canvas().armedTool().has_value());
    EXPECT_TRUE(control(1027)->isChecked());
    clickAt(d, detail, QPointF(1000, 100));
    EXPECT_FALSE(d.canvas().armedTool().has_value());
    EXPECT_FALSE(control(1027)->isChecked());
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
    // Save As answers the target; the designer opens nothing here.
    class SaveTo : public DesignerAsks {
    public:
        explicit SaveTo(const std::optional<QString>& target) : m_target(target) {}
        std::optional<QString> saveFile(const QString&) override { return m_target; }
        std::optional<QString> openFile() override { return std::nullopt; }

    private:
        const std::optional<QString>& m_target;
    };
    std::optional<QString> target;
    SaveTo asks(target);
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

TEST_P(ReportDesignerWindowTest, ItsTabsStandOnTheRibbonWhileItIsActiveAndTheirCommandsFollowTheSelection)
{
    QMdiArea area;
    area.resize(1400, 900);
    auto* d = new ReportDesigner(ctx(), {});
    attachRibbon(*d);
    QMdiSubWindow* mine = area.addSubWindow(d);
    QMdiSubWindow* other = area.addSubWindow(new QWidget);
    area.show();
    other->show();
    mine->showMaximized();
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(mine);
    QApplication::processEvents();
    const auto tabIds = [&] {
        QList<int> ids;
        for (ribbon::RibbonTab* t : ribbonBar->tabs())
            ids << t->id();
        return ids;
    };
    EXPECT_EQ(tabIds(), (QList<int>{0, 1000, 1042, 1043}));
    EXPECT_EQ(ribbonBar->selectedTab()->id(), 1000);
    EXPECT_FALSE(ribbonBar->tab(3)->contextCaption().isEmpty());
    d->Form_Activate();
    EXPECT_EQ(tabIds(), (QList<int>{0, 1000, 1042, 1043})) << "activated again, nothing doubles";
    area.setActiveSubWindow(other);
    EXPECT_EQ(tabIds(), QList<int>{0});
    EXPECT_EQ(ribbonBar->selectedTab(), ribbonBar->tab(0));
    // Back again with a page of the user's own size: the size boxes are open.
    d->document().report().pageSettings()->setPaperSize(report::kPaperUserDefined);
    d->document().report().pageSettings()->setLeftMargin(1440);
    area.setActiveSubWindow(mine);
    EXPECT_EQ(tabIds(), (QList<int>{0, 1000, 1042, 1043}));
    EXPECT_TRUE(control(1075)->isEnabled());
    EXPECT_EQ(control(1079)->text(), QLocale().toString(25.4, 'f', 2));

    // With the report alone selected, what needs controls is off; tools, sections and files are on.
    report::ReportSection* detail = d->document().report().detailByName();
    for (int id : {1045, 1007, 1005, 1010, 1039, 1040, 1041, 1066, 1054, 1056})
        EXPECT_FALSE(control(id)->isEnabled()) << id;
    for (int id : {1027, 1063, 1053, 1081, 1002, 1069, 1079})
        EXPECT_TRUE(control(id)->isEnabled()) << id;

    // Two labels drawn from the toolbox; any other command first puts an armed tool away.
    execute(1026);
    execute(1070);
    EXPECT_FALSE(d->canvas().armedTool().has_value());
    EXPECT_FALSE(control(1026)->isChecked());
    EXPECT_TRUE(control(1070)->isChecked());
    EXPECT_FALSE(control(1069)->isChecked());
    EXPECT_EQ(d->document().report().pageSettings()->orientation(), report::OrientationLandscape);
    execute(1026);
    clickAt(*d, detail, QPointF(180, 90));
    report::ReportControl* first = detail->controls().last();
    execute(1026);
    clickAt(*d, detail, QPointF(2880, 180));
    report::ReportControl* second = detail->controls().last();
    ASSERT_NE(first, second);

    // One label: formatting on, alignment of several off; Bold shows what it set.
    d->canvas().select(first);
    EXPECT_TRUE(control(1007)->isEnabled());
    EXPECT_FALSE(control(1045)->isEnabled());
    execute(1007);
    EXPECT_TRUE(qobject_cast<report::TextControl*>(first)->font()->bold());
    EXPECT_TRUE(control(1007)->isChecked());
    execute(1024);
    EXPECT_EQ(qobject_cast<report::TextControl*>(first)->alignment(), report::AlignCenter);
    EXPECT_TRUE(control(1024)->isChecked());
    EXPECT_FALSE(control(1022)->isChecked());

    // Both, the second added with Ctrl: Align Left brings it under the first.
    const QPoint at = d->canvas().mapFromScene(d->canvas().scenePointOf(detail, second->rect().center()));
    QTest::mouseClick(d->canvas().viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(d->canvas().selection().size(), 2);
    execute(1045);
    EXPECT_EQ(second->left(), first->left());

    // Margins typed into the boxes: never below 0, shown as taken; a preset fills all four.
    control(1079)->setText(QStringLiteral("-3"));
    execute(1079);
    EXPECT_EQ(d->document().report().pageSettings()->leftMargin(), 0);
    EXPECT_EQ(control(1079)->text(), QLocale().toString(0.0, 'f', 2));
    execute(1071);
    QStringList boxes;
    for (int id : {1079, 1080, 1077, 1078})
        boxes << control(id)->text();
    EXPECT_EQ(boxes, (QStringList{QLocale().toString(17.0, 'f', 2), QLocale().toString(5.0, 'f', 2), QLocale().toString(10.0, 'f', 2),
                                  QLocale().toString(10.0, 'f', 2)}));

    // The paper pop-up: refilled at each opening, every paper of the report's code checked.
    ribbon::CommandBar* papers = control(1068)->commandBar();
    const QList<PaperEntry> offered = {{9, "A4", {11906, 16838}}, {9, "A4 Small", {11906, 16838}}, {11, "A5", {8391, 11906}}};
    d->document().report().pageSettings()->setPaperSize(9);
    for (int opening = 0; opening < 2; ++opening)
        d->ribbon().fillPaperSizes(*papers, offered, 9);
    ASSERT_EQ(papers->count(), 4);
    QList<bool> checked;
    for (ribbon::RibbonControl* c : papers->controls())
        checked << c->isChecked();
    EXPECT_EQ(checked, (QList<bool>{false, true, true, false}));
    EXPECT_EQ(papers->control(0)->id(), 1100);
    papers->control(0)->execute();
    EXPECT_EQ(d->document().report().pageSettings()->paperSize(), -1);
    EXPECT_FALSE(control(1075)->isEnabled());

    // A group inserted and deleted again; Snap To Grid goes off and on.
    const int sections = int(d->document().report().sections().size());
    execute(1063);
    ASSERT_EQ(d->document().report().sections().size(), sections + 2);
    report::ReportSection* header = nullptr;
    for (report::ReportSection* s : d->document().report().sections())
        if (s->type() == report::SectionType::GroupHeader)
            header = s;
    ASSERT_NE(header, nullptr);
    d->canvas().select(header);
    execute(1066);
    EXPECT_EQ(d->document().report().sections().size(), sections);
    EXPECT_TRUE(control(1053)->isChecked());
    execute(1053);
    EXPECT_FALSE(control(1053)->isChecked());
    EXPECT_FALSE(d->document().snapping());

    // Closed without saving: the tabs go with it.
    ui().answers.enqueue(vbNo);
    EXPECT_TRUE(d->close());
    EXPECT_EQ(tabIds(), QList<int>{0});
}

// The data control's Source item: a query is stored only as one SELECT the report connection
// runs, by a user with the report right; anything else leaves the stored query and the
// database as they were, and an emptied item shows the stored query again.
TEST_P(ReportDesignerWindowTest, TheSourceItemTakesOnlyOneSelectOnTheReportConnection)
{
    ReportDesigner d(ctx(), {});
    d.newReport(QStringLiteral("Departments"));
    report::Report& r = d.document().report();
    d.canvas().select(r.dataControl());
    PropertyGrid& pg = d.propertyGrid();
    ASSERT_TRUE(pg.hasInplaceButton(QStringLiteral("Source")));
    struct Case {
        const char* typed;
        bool rightToReports;
        const char* stored;  // the stored query afterwards
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{"select name_point from point", true, "select name_point from point", false},
                                           {"delete from point", true, "select name_point from point", true},
                                           {"select 1; delete from point", true, "select name_point from point", true},
                                           {"update point set name_point = 'x'", true, "select name_point from point", true},
                                           {"select name_point, post from point", false, "select name_point from point", true},
                                           {"", true, "select name_point from point", false},
                                           {"select name_point, post from point", true, "select name_point, post from point", false}}) {
        db().execute(QStringLiteral("update \"user\" set report_access=?"), {c.rightToReports ? 1 : 0});
        ui().messages.clear();
        d.canvas().select(r.dataControl());
        pg.commitValue(pg.valueIndex(QStringLiteral("Source")), QLatin1String(c.typed));
        EXPECT_EQ(GetSQLfromLayoutSQL(d.LayoutSQLFromDesigner()), QLatin1String(c.stored)) << c.typed;
        EXPECT_EQ(r.dataControl()->source(), QLatin1String(c.stored)) << c.typed;
        EXPECT_EQ(!ui().messages.isEmpty(), c.refused) << c.typed;
        if (!c.refused) {
            EXPECT_EQ(pg.value(QStringLiteral("Source")).toString(), QLatin1String(c.stored)) << c.typed;
        }
    }
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from point where name_point in ('North', 'South')")).toInt(), 2);

    // The query designer gets a query typed into the item as it stands, the stored one
    // otherwise; not taking its result prepares the data control from the stored query again.
    QStringList given;
    d.setQueryEditor([&](const QString& stored) {
        given << stored;
        return std::optional<QString>();
    });
    d.canvas().select(r.dataControl());
    pg.setValue(QStringLiteral("Source"), QStringLiteral("select post from point"));
    pg.clickButton(QStringLiteral("Source"));
    EXPECT_EQ(pg.value(QStringLiteral("Source")).toString(), QStringLiteral("select name_point, post from point"));
    pg.clickButton(QStringLiteral("Source"));
    EXPECT_EQ(given, (QStringList{QStringLiteral("select post from point"), QStringLiteral("select name_point, post from point")}));
}

// What the pane offers: the report's query columns for DataField, its group headers for
// SummaryGroup, the entries of list properties, the script's button; a UserData item toggled
// is in the string at once.
TEST_P(ReportDesignerWindowTest, ThePaneOffersColumnsGroupsAndEntries)
{
    ReportDesigner d(ctx(), {});
    d.newReport(QStringLiteral("Departments"));
    DesignerDocument& doc = d.document();
    report::Report& r = doc.report();
    report::ReportSection* detail = r.detailByName();
    auto& field = static_cast<report::Field&>(doc.addControl(*detail, report::ControlKind::Field, QRectF(0, 0, 1440, 250)));
    PropertyGrid& pg = d.propertyGrid();

    // No query yet: DataField is typed freely.
    d.canvas().select(&field);
    EXPECT_EQ(pg.kind(QStringLiteral("DataField")), PropertyKind::Text);
    doc.setLayoutSql(queryLayoutText(QStringLiteral("select name_point, post as kind from point")));
    field.setDataField(QStringLiteral("=1+1"));
    d.canvas().select(nullptr);
    d.canvas().select(&field);
    QStringList columns;
    for (const PropertyChoice& c : pg.choices(QStringLiteral("DataField")))
        columns << c.shown;
    EXPECT_EQ(columns, (QStringList{QStringLiteral("=1+1"), QStringLiteral("name_point"), QStringLiteral("kind")}));
    pg.commitValue(pg.valueIndex(QStringLiteral("DataField")), QStringLiteral("kind"));
    EXPECT_EQ(field.dataField(), QStringLiteral("kind"));

    // Groups: the empty entry, then each group header.
    QStringList groups;
    for (const PropertyChoice& c : pg.choices(QStringLiteral("SummaryGroup")))
        groups << c.shown;
    EXPECT_EQ(groups, QStringList{QString()});
    doc.addGroup(QStringLiteral("kind"));
    d.canvas().select(nullptr);
    d.canvas().select(&field);
    groups.clear();
    for (const PropertyChoice& c : pg.choices(QStringLiteral("SummaryGroup")))
        groups << c.shown;
    EXPECT_EQ(groups, (QStringList{QString(), r.sectionOfType(report::SectionType::GroupHeader)->objectName()}));

    // A list property shows its entry and stores its number.
    EXPECT_EQ(pg.kind(QStringLiteral("SummaryType")), PropertyKind::List);
    pg.commitValue(pg.valueIndex(QStringLiteral("SummaryType")), 3);
    EXPECT_EQ(field.summaryType(), 3);
    EXPECT_EQ(pg.shownText(QStringLiteral("SummaryType")), QStringLiteral("SubTotal  "));

    // The report: its script has the editor's button, its UserData items write their pairs.
    d.canvas().select(&r);
    EXPECT_TRUE(pg.hasInplaceButton(QStringLiteral("Script")));
    struct Toggle {
        const char* item;
        QVariant value;
        const char* pair;
    };
    for (const Toggle& t : std::vector<Toggle>{{"ReportWizardName", QStringLiteral("Stock"), "ReportName=Stock ReportName;"},
                                               {"ReportVariantName", QStringLiteral("By kind"), "ReportVidName=By kind ReportVidName;"},
                                               {"Sorting Order", QStringLiteral("name_point desc"), "Sort By=name_point desc Sort By;"},
                                               {"PointSelect", true, "PointSelect=true PointSelect;"},
                                               {"PointSelect", false, "PointSelect=false PointSelect;"},
                                               {"AgentSelect", true, "AgentSelect=true AgentSelect;"},
                                               {"IncapsulatedWhere", true, "IncapsulatedWhere=true IncapsulatedWhere;"}}) {
        const QString id = QStringLiteral("ReportWizard:") + QLatin1String(t.item);
        ASSERT_TRUE(pg.contains(id)) << t.item;
        pg.commitValue(pg.valueIndex(id), t.value);
        EXPECT_TRUE(r.userData().contains(QLatin1String(t.pair))) << t.item << " in " << r.userData().toStdString();
        EXPECT_EQ(pg.value(QStringLiteral("UserData")).toString(), r.userData()) << t.item;
    }
}

// A PNG of the given size and colour, as an image file holds it.
QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two labels chosen with the mouse (the second with Ctrl): the pane lists what both have, and a
// caption typed, a colour and a font picked there go to both, in the order they were chosen.
TEST_P(ReportDesignerWindowTest, SeveralSelectedObjectsShareThePaneAndTakeAChangeTogether)
{
    ReportDesigner d(ctx(), {});
    d.resize(1200, 760);
    d.show();
    d.newReport(QStringLiteral("Departments"));
    DesignerDocument& doc = d.document();
    report::ReportSection* detail = doc.report().detailByName();
    auto& first = static_cast<report::Label&>(doc.addControl(*detail, report::ControlKind::Label, QRectF(0, 0, 1440, 250)));
    auto& second = static_cast<report::Label&>(doc.addControl(*detail, report::ControlKind::Label, QRectF(2880, 0, 1440, 250)));
    auto& field = static_cast<report::Field&>(doc.addControl(*detail, report::ControlKind::Field, QRectF(5760, 0, 1440, 250)));
    first.setCaption(QStringLiteral("One"));
    second.setCaption(QStringLiteral("Two"));
    d.canvas().rebuild();
    PropertyGrid& pg = d.propertyGrid();

    clickAt(d, detail, QPointF(3000, 100));
    const QPoint firstAt = d.canvas().mapFromScene(d.canvas().scenePointOf(detail, QPointF(100, 100)));
    QTest::mouseClick(d.canvas().viewport(), Qt::LeftButton, Qt::ControlModifier, firstAt);
    ASSERT_EQ(d.canvas().selection(), (QList<QObject*>{&second, &first}));
    EXPECT_EQ(d.controlCombo().currentIndex(), -1);
    // What both have, a differing caption shown empty; no name, nothing of the field's.
    EXPECT_TRUE(pg.contains(QStringLiteral("Caption")));
    EXPECT_EQ(pg.value(QStringLiteral("Caption")).toString(), QString());
    EXPECT_FALSE(pg.contains(QStringLiteral("Name")));
    EXPECT_FALSE(pg.contains(QStringLiteral("UserData")));
    EXPECT_TRUE(pg.contains(QStringLiteral("Width")));
    // A number they differ in is shown empty too, one they share as it is.
    EXPECT_EQ(pg.shownText(QStringLiteral("Left")), QString());
    EXPECT_EQ(pg.shownText(QStringLiteral("Width")), QStringLiteral("1440"));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    // 0 typed into the empty Left moves both, although an empty number reads as 0.
    pg.setFocus();
    pg.setCurrentIndex(pg.valueIndex(QStringLiteral("Left")));
    QTest::keyClick(&pg, Qt::Key_F2);
    auto* leftEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(leftEditor, nullptr);
    QTest::keyClicks(leftEditor, QStringLiteral("0"));
    QTest::keyClick(leftEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(first.left(), 0);
    EXPECT_DOUBLE_EQ(second.left(), 0);
    EXPECT_EQ(pg.shownText(QStringLiteral("Left")), QStringLiteral("0"));
    second.setLeft(2880);
    d.canvas().select(QList<QObject*>{&second, &first});

    // The caption typed into the pane.
    pg.setFocus();
    pg.setCurrentIndex(pg.valueIndex(QStringLiteral("Caption")));
    QTest::keyClick(&pg, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Total"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(first.caption(), QStringLiteral("Total"));
    EXPECT_EQ(second.caption(), QStringLiteral("Total"));
    EXPECT_TRUE(doc.modified());
    shot(d, QStringLiteral("two_labels"));

    // A colour and a font from their dialogs.
    d.setColourAsk([](int) { return std::optional<int>(report::rgbValue(200, 0, 0)); });
    pg.clickButton(QStringLiteral("ForeColor"));
    EXPECT_EQ(first.foreColor(), report::rgbValue(200, 0, 0));
    EXPECT_EQ(second.foreColor(), report::rgbValue(200, 0, 0));
    EXPECT_EQ(pg.shownText(QStringLiteral("ForeColor")), QStringLiteral("RGB(200, 0, 0)"));
    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSizeF(14);
    chosen.setBold(true);
    pg.setFontAsk([&](const QFont& current) {
        EXPECT_EQ(current.family(), QStringLiteral("Arial"));
        return std::optional<QFont>(chosen);
    });
    pg.clickButton(QStringLiteral("Font"));
    for (report::Label* l : {&first, &second}) {
        EXPECT_EQ(l->font()->family(), QStringLiteral("Courier New"));
        EXPECT_DOUBLE_EQ(l->font()->size(), 14);
        EXPECT_TRUE(l->font()->bold());
    }
    EXPECT_TRUE(pg.shownText(QStringLiteral("Font")).startsWith(QStringLiteral("Courier New, 14pt, Bold")));

    // A value no object takes is reported once and changes neither.
    ui().clear();
    pg.commitValue(pg.valueIndex(QStringLiteral("Width")), QStringLiteral("wide"));
    EXPECT_EQ(ui().messages.size(), 1);
    EXPECT_TRUE(reported(QStringLiteral("PG_ValueChanged")));
    EXPECT_DOUBLE_EQ(first.width(), 1440);
    EXPECT_DOUBLE_EQ(second.width(), 1440);

    // A label with the field: only what both have; the field keeps its own.
    const double untouched = second.height();
    d.canvas().select(QList<QObject*>{&first, &field});
    EXPECT_FALSE(pg.contains(QStringLiteral("Caption")));
    EXPECT_FALSE(pg.contains(QStringLiteral("DataField")));
    pg.commitValue(pg.valueIndex(QStringLiteral("Height")), 400.0);
    EXPECT_DOUBLE_EQ(first.height(), 400);
    EXPECT_DOUBLE_EQ(field.height(), 400);
    EXPECT_DOUBLE_EQ(second.height(), untouched);
    ui().answers.enqueue(vbNo);
    d.close();
}

// An Image control drawn with its tool takes a picture from a file through its Picture item,
// shows it in the preview, and loses it again with Delete; a file that is no picture is refused.
TEST_P(ReportDesignerWindowTest, AnImageControlTakesAPictureFromItsItem)
{
    ReportShown previewed;
    ReportDesigner d(ctx(), [&](const ReportShown& shown) { previewed = shown; });
    attachRibbon(d);
    d.resize(1200, 760);
    d.show();
    d.newReport(QStringLiteral("Departments"));
    d.Form_Activate();
    report::ReportSection* detail = d.document().report().detailByName();
    execute(1029);
    clickAt(d, detail, QPointF(1000, 100));
    ASSERT_EQ(detail->controls().size(), 2);
    auto* picture = qobject_cast<report::Picture*>(detail->controls().last());
    ASSERT_NE(picture, nullptr);
    PropertyGrid& pg = d.propertyGrid();
    ASSERT_TRUE(pg.contains(QStringLiteral("PictureData")));
    EXPECT_EQ(pg.caption(QStringLiteral("PictureData")), QStringLiteral("Picture"));
    EXPECT_EQ(pg.kind(QStringLiteral("PictureData")), PropertyKind::Picture);
    EXPECT_EQ(pg.shownText(QStringLiteral("PictureData")), QStringLiteral("(None)"));

    const QByteArray logo = pngOf(QSize(40, 20), QColor(0, 90, 160));
    std::optional<QByteArray> file = logo;
    pg.setPictureAsk([&] { return file; });
    pg.clickButton(QStringLiteral("PictureData"));
    EXPECT_EQ(picture->image().size(), QSize(40, 20));
    EXPECT_EQ(pg.shownText(QStringLiteral("PictureData")), QStringLiteral("(Picture 40 x 20)"));
    EXPECT_TRUE(d.document().modified());
    d.document().setLayoutSql(QStringLiteral("select name_point from point"));
    d.preview();
    ASSERT_TRUE(previewed.document);
    bool shown = false;
    for (const report::DisplayItem& item : previewed.document->pages.value(0).items)
        shown = shown || item.image.size() == QSize(40, 20);
    EXPECT_TRUE(shown);
    shot(d, QStringLiteral("picture"));

    // A cancelled dialog and a file that is no picture change nothing; the second is reported.
    file.reset();
    pg.clickButton(QStringLiteral("PictureData"));
    EXPECT_EQ(picture->image().size(), QSize(40, 20));
    ui().clear();
    file = QByteArray("GIF89a but not really");
    pg.clickButton(QStringLiteral("PictureData"));
    EXPECT_EQ(picture->image().size(), QSize(40, 20));
    EXPECT_TRUE(reported(QStringLiteral("PG_ValueChanged")));

    // Delete on the item takes the picture away and leaves the control.
    d.canvas().select(picture);
    pg.setFocus();
    pg.setCurrentItem(QStringLiteral("PictureData"));
    QTest::keyClick(&pg, Qt::Key_Delete);
    EXPECT_TRUE(picture->image().isNull());
    EXPECT_EQ(detail->controls().size(), 2);
    ui().answers.enqueue(vbNo);
    d.close();
}

// Every item has its description, shown under the grid for the current item; the categories
// stand in the order the properties name them, and the order by name outlives every rebuild.
TEST_P(ReportDesignerWindowTest, ThePaneDescribesItsItemsAndKeepsItsOrder)
{
    ReportDesigner d(ctx(), {});
    d.resize(1200, 760);
    d.show();
    d.newReport(QStringLiteral("Departments"));
    report::Report& r = d.document().report();
    report::ReportSection* detail = r.detailByName();
    auto& label = static_cast<report::Label&>(d.document().addControl(*detail, report::ControlKind::Label, QRectF(0, 0, 1440, 250)));
    PropertyGrid& pg = d.propertyGrid();

    d.canvas().select(&r);
    const struct {
        const char* id;
        const char* description;
    } wizard[] = {
        {"ReportWizard:ReportWizardName", "Report Name will be read by ORV Report Wizard and will be added to the Report List (if neaded)"},
        {"ReportWizard:ReportVariantName", "Report Variant Name will be read by ORV Report Wizard and will be added to the Report Variant Combo (if neaded)"},
        {"ReportWizard:Sorting Order", "Sorting Order say to the Datasource, how to make Data Sorting"},
        {"ReportWizard:IncapsulatedWhere", "This Propert say to the Datasource, how to make where instruction in incapsulated SQL Queries"},
        {"ReportWizard:PointSelect", ""},
    };
    for (const auto& w : wizard)
        EXPECT_EQ(pg.description(QLatin1String(w.id)), QLatin1String(w.description)) << w.id;
    pg.setCurrentItem(QStringLiteral("ReportWizard:Sorting Order"));
    EXPECT_TRUE(d.helpLabel().text().contains(QStringLiteral("Sorting Order say to the Datasource")));
    EXPECT_TRUE(d.helpLabel().text().contains(QStringLiteral("<b>Sorting Order</b>")));
    // The report's own items: the UserData string is shown, not typed; DocumentName is written.
    EXPECT_TRUE(pg.isReadOnly(QStringLiteral("UserData")));
    ASSERT_TRUE(pg.contains(QStringLiteral("DocumentName")));
    EXPECT_FALSE(pg.description(QStringLiteral("DocumentName")).isEmpty());
    pg.commitValue(pg.valueIndex(QStringLiteral("DocumentName")), QStringLiteral("Stock by department"));
    EXPECT_EQ(r.documentName(), QStringLiteral("Stock by department"));
    // The wizard's keys stand where the UserData property is met.
    EXPECT_EQ(pg.categories(), (QStringList{"Misc", "Appearance", "ReportWizard", "Layout", "PageSettings"}));

    d.canvas().select(&label);
    EXPECT_EQ(pg.categories(), (QStringList{"Misc", "Layout", "Behavior", "Appearance", "Border"}));
    for (const QString& id : pg.itemIds())
        EXPECT_FALSE(pg.description(id).isEmpty()) << id.toStdString();
    pg.setCurrentItem(QStringLiteral("Caption"));
    EXPECT_TRUE(d.helpLabel().text().contains(QStringLiteral("The text the control shows.")));

    // By name: one list, sorted by caption, kept when the selection changes and back again.
    const auto captions = [&] {
        QStringList out;
        for (const QString& id : pg.itemIds())
            out << pg.caption(id);
        return out;
    };
    QTest::mouseClick(&d.byNameButton(), Qt::LeftButton);
    EXPECT_EQ(pg.order(), PropertyOrder::Alphabetical);
    QStringList sorted = captions();
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(captions(), sorted);
    EXPECT_EQ(pg.model()->rowCount(), int(sorted.size()));
    shot(d, QStringLiteral("by_name"));
    d.canvas().select(&r);
    d.canvas().select(&label);
    EXPECT_EQ(pg.order(), PropertyOrder::Alphabetical);
    EXPECT_EQ(captions(), sorted);
    EXPECT_TRUE(d.byNameButton().isChecked());
    EXPECT_FALSE(d.byCategoryButton().isChecked());
    // An item typed in either order is the same item.
    pg.commitValue(pg.valueIndex(QStringLiteral("Caption")), QStringLiteral("Sorted"));
    EXPECT_EQ(label.caption(), QStringLiteral("Sorted"));
    QTest::mouseClick(&d.byCategoryButton(), Qt::LeftButton);
    EXPECT_EQ(pg.order(), PropertyOrder::Categorized);
    EXPECT_EQ(pg.categories(), (QStringList{"Misc", "Layout", "Behavior", "Appearance", "Border"}));
    EXPECT_EQ(pg.model()->rowCount(), 5);
    ui().answers.enqueue(vbNo);
    d.close();
}

// The property pane folds away to a tab at the edge from its caption's button, comes back from
// the tab, and the next designer starts as the last one was left.
TEST_P(ReportDesignerWindowTest, ThePropertyPaneFoldsToTheEdgeAndIsRemembered)
{
    {
        ReportDesigner d(ctx(), {});
        d.resize(1000, 700);
        d.show();
        EXPECT_FALSE(d.isPaneHidden());
        EXPECT_TRUE(d.propertyGrid().isVisible());
        EXPECT_FALSE(d.paneTab().isVisible());
        QTest::mouseClick(&d.paneHideButton(), Qt::LeftButton);
        EXPECT_TRUE(d.isPaneHidden());
        EXPECT_FALSE(d.propertyGrid().isVisible());
        EXPECT_TRUE(d.paneTab().isVisible());
        shot(d, QStringLiteral("pane_folded"));
        EXPECT_TRUE(d.close());
    }
    ReportDesigner again(ctx(), {});
    again.resize(1000, 700);
    again.show();
    EXPECT_TRUE(again.isPaneHidden());
    EXPECT_TRUE(again.paneTab().isVisible());
    QTest::mouseClick(&again.paneTab(), Qt::LeftButton);
    EXPECT_FALSE(again.isPaneHidden());
    EXPECT_TRUE(again.propertyGrid().isVisible());
    EXPECT_TRUE(again.close());
    ReportDesigner third(ctx(), {});
    EXPECT_FALSE(third.isPaneHidden());
}

// Every control of the tabs that has a picture file shows it; the font group's strip is cut
// into one small picture a button.
TEST_P(ReportDesignerWindowTest, TheTabsControlsShowTheirPictures)
{
    ReportDesigner d(ctx(), {});
    attachRibbon(d);
    d.Form_Activate();
    const ribbon::IconStore& icons = bars->icons();
    for (const DesignerPicture& picture : designerPictures()) {
        EXPECT_FALSE(ribbon::IconStore::findFile(ribbon::IconStore::shippedFolder(), QLatin1String(picture.fileName)).isEmpty()) << picture.fileName;
        for (int id : picture.ids) {
            EXPECT_TRUE(icons.hasPicture(id)) << picture.fileName << " " << id;
            EXPECT_FALSE(control(id) == nullptr) << id;
        }
    }
    for (int id : {DesignerId::Bold, DesignerId::TextRight})
        EXPECT_EQ(icons.sizes(id), QList<int>{16}) << id;
    EXPECT_EQ(icons.sizes(DesignerId::Preview), QList<int>{32});
    // Built again, nothing is loaded twice and nothing is lost.
    d.Form_Deactivate();
    d.Form_Activate();
    EXPECT_TRUE(icons.hasPicture(DesignerId::Landscape));
    d.resize(1300, 700);
    d.show();
    ribbonBar->resize(1300, 140);
    ribbonBar->show();
    QApplication::processEvents();
    shot(*ribbonBar, QStringLiteral("designer_tab"));
    for (ribbon::RibbonTab* t : ribbonBar->tabs()) {
        if (t->id() == 1042 || t->id() == 1043) {
            ribbonBar->setSelectedTab(t);
            QApplication::processEvents();
            shot(*ribbonBar, t->id() == 1042 ? QStringLiteral("alignment_tab") : QStringLiteral("page_setup_tab"));
        }
    }
    ui().answers.enqueue(vbNo);
    d.close();
}

ORV_ON_BOTH_ENGINES(ReportDesignerWindowTest);

} // namespace orv::test
