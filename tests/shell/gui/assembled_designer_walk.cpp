// A new user makes a report of his own in the assembled program: from the wizard's "Create New
// Report" through the designer and the query designer to the wizard running it.
#include "shell/gui/assembled_program.h"
#include "platform/grid/data_grid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "windowkit/window_registry.h"
#include "lang/message_ids.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/report/drawing_controls.h"
#include "platform/report/flow_controls.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report.h"
#include "platform/report/report_section.h"
#include "platform/report/text_controls.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "platform/ribbon/ribbon_tab.h"
#include "reports/designer/gui/design_canvas.h"
#include "reports/designer/gui/report_designer.h"
#include "reports/designer/gui/sql_designer.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "reports/user_data.h"

namespace orv::test {
namespace {

using AssembledDesignerWalk = AssembledProgramTest;

// These three commands go through the dispatcher, as a menu entry would. The bare numbers given to
// ribbonControl further down are looked up in the ribbon instead, and some of those are there only
// while the designer is the active window.
constexpr CommandId kReportWizard = Cmd::ReportWizard;
constexpr CommandId kAddReport = Cmd::AddNewReportType;
constexpr CommandId kCreateNewReport = Cmd::CreateNewReport;

// The steps build on one another: the wizard's chosen report decides what the designer opens, the
// saved file is what gets registered, and the variant that registering makes is what runs. An
// ASSERT therefore guards whatever the next step dereferences, and an EXPECT the results the walk
// can go on without.
TEST_P(AssembledDesignerWalk, ANewUserMakesAReportOfHisOwnAndRunsItFromTheWizard)
{
    // The user may view reports, which the query designer and the wizard ask of him.
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    // With the variable unset the string is empty and no picture is written. The file names don't
    // carry the engine, so pictures come from the SQLite run alone and the PostgreSQL run can't
    // overwrite them.
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto shot = [&](const char* name) {
        if (!shots.isEmpty() && engine() == Engine::SQLite)
            w.grab().save(shots + QStringLiteral("/user_report_%1.png").arg(QLatin1String(name)));
    };
    // Waiting runs the event loop, so posted events and short timers set off by one step are
    // handled before the next step reads windows, ribbon or property pane.
    const auto settle = [] { QTest::qWait(30); };

    // The wizard, a report chosen, and "Create New Report" from its variant menu.
    w.dispatcher().doActiveMenu(kReportWizard);
    settle();
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    // Row 0 is chosen next, and an empty list would have no such row.
    ASSERT_GT(wizard->reportList()->recordRowCount(), 0);
    wizard->reportList()->setRow(0);
    settle();
    const int report = wizard->selectedReport();
    ASSERT_GT(report, 0);
    const QString reportName = wizard->currentEntry()->name;
    // Counted before anything is registered; after the registration the wizard must hold exactly
    // one more.
    const int variantsBefore = int(wizard->variants().size());
    w.dispatcher().doActiveMenu(kCreateNewReport);
    settle();
    auto* designer = childWindow<ReportDesigner>(*w.mdiArea());
    ASSERT_NE(designer, nullptr);
    // QMdiArea puts a widget into a QMdiSubWindow, so the designer's parent is what has to be
    // maximised and activated, not the designer itself.
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(designer->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMaximized();
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    report::Report& r = designer->document().report();
    // The wizard hands the chosen report on through the new report's user data; its name there
    // must be the one the wizard showed.
    QString userData = r.userData();
    EXPECT_EQ(readReportUserData(userData, UserDataKey::ReportName).toString(), reportName);
    ASSERT_EQ(w.ribbonBar()->selectedTab()->id(), 1000);

    // Presses a ribbon control by id, refusing one that is absent or disabled. A failed ASSERT in
    // a lambda leaves only the lambda: the failure is recorded, but the test goes on after the
    // call.
    const auto run = [&](int id) {
        ribbon::RibbonControl* c = ribbonControl(w, id);
        ASSERT_NE(c, nullptr) << id;
        ASSERT_TRUE(c->isEnabled()) << id;
        c->execute();
        settle();
    };
    const auto pick = [&](const QString& entry) {
        QComboBox& combo = designer->controlCombo();
        // MatchFixedString compares the whole text without regard to case; findText answers -1
        // when nothing matches.
        const int row = combo.findText(entry, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << entry.toStdString();
        combo.setCurrentIndex(row);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to stand for the user's pick.
        emit combo.activated(row);
        settle();
    };
    PropertyGrid& pg = designer->propertyGrid();
    // Writes to whatever the pane shows at the moment, so the caller first picks an entry in the
    // combo or draws a control, which leaves the new control selected.
    const auto set = [&](const char* id, const QVariant& value) {
        ASSERT_TRUE(pg.contains(QLatin1String(id))) << id;
        pg.commitValue(pg.valueIndex(QLatin1String(id)), value);
        settle();
    };
    // Takes a point in the section's own coordinates, turns it into scene and then viewport
    // pixels, and clicks there with the tool chosen. The answer is the section's last control: if
    // the click added nothing, that is an older control, or null in an empty section.
    const auto draw = [&](int tool, report::ReportSection* section, QPointF at) -> report::ReportControl* {
        run(tool);
        DesignCanvas& canvas = designer->canvas();
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, canvas.mapFromScene(canvas.scenePointOf(section, at)));
        settle();
        return section->controls().isEmpty() ? nullptr : section->controls().last();
    };

    // The query, made in the query designer from the data control's Source button.
    const QString sql = QStringLiteral(
        "select p.name_point, t.tovar_name, t.tovar_number, r.kol from reestr r join point p on p.point_number = r.point_number "
        "join tovar t on t.tovar_number = r.tovar_number order by name_point, tovar_name");
    pick(QStringLiteral("DataControl1"));
    bool designed = false;
    // The handler is set before the Source button is pressed because it has to act while the
    // dialog is open. If the dialog never comes up, designed stays false and the check below
    // fails.
    whenModal<SQLDesigner>([&](SQLDesigner* d) {
        d->textBox()->setPlainText(sql);
        designed = d->takeText();
        // The Yes is queued before close(), so that a question asked during closing finds its
        // answer waiting.
        p.run->host.answers.enqueue(vbYes);
        d->close();
    });
    pg.clickButton(QStringLiteral("Source"));
    settle();
    // Joins the messages shown so far as "number text|number text", so that a failed check tells
    // what the program said to the user.
    const auto said = [&] {
        QStringList out;
        for (const MessageRequest& m : p.run->host.messages)
            out << QString::number(m.number) + QLatin1Char(' ') + m.text;
        return out.join(QLatin1Char('|')).toStdString();
    };
    EXPECT_TRUE(designed) << said();
    EXPECT_TRUE(designer->LayoutSQLFromDesigner().startsWith(QLatin1String("<ActiveQueryBuilderLayout>")));
    // The layout wraps the query in XML; taking the SQL out again must give back the typed text
    // character for character, as must the Source property.
    EXPECT_EQ(GetSQLfromLayoutSQL(designer->LayoutSQLFromDesigner()), sql);
    EXPECT_EQ(pg.value(QStringLiteral("Source")).toString(), sql);

    // A field of the goods from the query's columns, a group of the departments with the
    // quantity's subtotal in its footer, and a bar code of the goods number.
    report::ReportSection* detail = r.detailByName();
    report::ReportControl* goods = draw(1027, detail, QPointF(180, 90));
    ASSERT_NE(goods, nullptr);
    QStringList offered;
    // The new field is still selected, so these are the choices for its own DataField.
    for (const PropertyChoice& c : pg.choices(QStringLiteral("DataField")))
        offered << c.shown;
    // The names come in the order of the select list and without the table alias: p.name_point is
    // offered as name_point, r.kol as kol.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("name_point"), QStringLiteral("tovar_name"), QStringLiteral("tovar_number"), QStringLiteral("kol")}));
    set("DataField", QStringLiteral("tovar_name"));
    report::ReportControl* quantity = draw(1027, detail, QPointF(3000, 90));
    set("DataField", QStringLiteral("kol"));
    report::ReportControl* code = draw(1034, detail, QPointF(5000, 90));
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->kind(), report::ControlKind::Barcode);
    set("DataField", QStringLiteral("tovar_number"));
    set("Style", int(report::Code128_Auto));
    set("Height", 500);

    run(1063);
    report::ReportSection* header = nullptr;
    report::ReportSection* footer = nullptr;
    // The group command is expected to add both sections, so they are looked up by type only after
    // it has run.
    for (report::ReportSection* s : r.sections()) {
        if (s->type() == report::SectionType::GroupHeader)
            header = s;
        if (s->type() == report::SectionType::GroupFooter)
            footer = s;
    }
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    // The combo lists sections by object name as well as controls. Choosing the header turns the
    // pane to it, so the next DataField is the one the group breaks on, not that of the bar code
    // drawn last.
    pick(header->objectName());
    set("DataField", QStringLiteral("name_point"));
    report::ReportControl* department = draw(1027, header, QPointF(180, 90));
    set("DataField", QStringLiteral("name_point"));
    report::ReportControl* subtotal = draw(1027, footer, QPointF(3000, 90));
    ASSERT_NE(subtotal, nullptr);
    set("DataField", QStringLiteral("kol"));
    set("SummaryType", 3);
    QStringList groups;
    // A subtotal may be tied to a group or to none: the choices are an empty entry first, then the
    // header of the one group made above.
    for (const PropertyChoice& c : pg.choices(QStringLiteral("SummaryGroup")))
        groups << c.shown;
    EXPECT_EQ(groups, (QStringList{QString(), header->objectName()}));
    set("SummaryGroup", header->objectName());
    // Read from the control itself, to show that the pane's value reached it.
    EXPECT_EQ(subtotal->property("SummaryType").toInt(), 3);
    ASSERT_NE(department, nullptr);
    ASSERT_NE(quantity, nullptr);

    // An A5 page turned to landscape: the paper from the pop-up where the printer offers it,
    // else typed into the page's paper code.
    pick(QStringLiteral("ORV Report"));
    set("PageSettings.PaperSize", 11);
    run(1070);
    EXPECT_EQ(r.pageSettings()->orientation(), report::OrientationLandscape);
    // The long side now lies across: 210 mm at 1440 to the inch is 11905.5, so 11906, and 148 mm
    // is 8390.6, so 8391.
    EXPECT_EQ(r.pageSettings()->pageSize().toSize(), QSize(11906, 8391));
    // The pick above put the report itself into the pane; the subtotal is selected again so that
    // the picture shows it with its properties.
    designer->canvas().select(subtotal);
    settle();
    shot("designer");

    // Saved through Save As, as a report that never had a file is.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("stock_by_department.xml"));
    // The answer is prepared before the command runs, since the file dialog opens during it.
    chooseInNextFileDialog(file);
    run(1002);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(designer->ReportFileName(), file);
    // Saving must clear the modified mark as well as give the document its file name.
    EXPECT_FALSE(designer->document().modified());

    // Registered in the wizard as a variant of the report, and run from there.
    w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(wizard->parentWidget()));
    settle();
    // The ribbon follows the active window: with the wizard in front, the designer's control is
    // gone from it.
    EXPECT_EQ(ribbonControl(w, 1070), nullptr);
    chooseInNextFileDialog(file);
    // One command asks two things, the layout file and the variant's name, so both answers are in
    // place before it is dispatched.
    whenModal<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("Stock by department"));
        d->accept();
    });
    w.dispatcher().doActiveMenu(kAddReport);
    settle();
    ASSERT_EQ(wizard->variants().size(), variantsBefore + 1);
    const int row = wizard->variantBox()->findText(QStringLiteral("Stock by department"));
    ASSERT_GE(row, 0);
    wizard->variantBox()->setCurrentIndex(row);
    settle();
    wizard->showReport();
    // Longer than the usual wait, as the report has to run and the viewer has to open.
    QTest::qWait(200);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    ASSERT_NE(viewer, nullptr) << said();
    ASSERT_TRUE(viewer->shown().document);
    ASSERT_FALSE(viewer->shown().document->pages.isEmpty());
    const QStringList texts = viewer->shown().document->pages[0].texts();
    // contains compares whole strings, so "300" must be printed as a text of its own and not as
    // part of a longer one.
    for (const QString& expected : {QStringLiteral("Main store"), QStringLiteral("Milk 1 l"), QStringLiteral("Bread"), QStringLiteral("300")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.join(QLatin1Char('|')).toStdString();
    if (QMdiSubWindow* viewerFrame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget())) {
        viewerFrame->showMaximized();
        w.mdiArea()->setActiveSubWindow(viewerFrame);
    }
    settle();
    shot("run");
}

// A new user puts two labels into a report of his own and gives both one caption at once from
// the property pane, then a logo from a picture file into an Image control, previews the report
// and saves it with the logo.
TEST_P(AssembledDesignerWalk, TwoLabelsTakeOneCaptionAndALogoGoesIntoTheReport)
{
    // Written before start(), so the program comes up with the right already in the database.
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto shot = [&](const char* name) {
        if (!shots.isEmpty() && engine() == Engine::SQLite)
            w.grab().save(shots + QStringLiteral("/designer_%1.png").arg(QLatin1String(name)));
    };
    const auto settle = [] { QTest::qWait(30); };

    w.dispatcher().doActiveMenu(kReportWizard);
    settle();
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    wizard->reportList()->setRow(0);
    settle();
    w.dispatcher().doActiveMenu(kCreateNewReport);
    settle();
    auto* designer = maximizedChildWindow<ReportDesigner>(*w.mdiArea());
    ASSERT_NE(designer, nullptr);
    // Kept for the end of the test: the preview takes the front, and the designer must be made
    // active again before saving.
    auto* frame = qobject_cast<QMdiSubWindow*>(designer->parentWidget());
    settle();
    report::Report& r = designer->document().report();
    report::ReportSection* detail = r.detailByName();
    DesignCanvas& canvas = designer->canvas();
    PropertyGrid& pg = designer->propertyGrid();
    const auto run = [&](int id) {
        ribbon::RibbonControl* c = ribbonControl(w, id);
        ASSERT_NE(c, nullptr) << id;
        ASSERT_TRUE(c->isEnabled()) << id;
        c->execute();
        settle();
    };
    // The position is worked out at the time of the click, so any scrolling or resizing since the
    // last one is taken into account.
    const auto at = [&](QPointF inSection) { return canvas.mapFromScene(canvas.scenePointOf(detail, inSection)); };
    const auto draw = [&](int tool, QPointF place) -> report::ReportControl* {
        run(tool);
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, at(place));
        settle();
        return detail->controls().isEmpty() ? nullptr : detail->controls().last();
    };

    // The query typed into the data control's Source.
    QComboBox& combo = designer->controlCombo();
    combo.setCurrentIndex(combo.findText(QStringLiteral("DataControl1"), Qt::MatchFixedString));
    emit combo.activated(combo.currentIndex());
    settle();
    // Here the query goes straight into the property, without the query designer.
    pg.commitValue(pg.valueIndex(QStringLiteral("Source")), QStringLiteral("select name_point from point order by name_point"));
    settle();

    // Two labels, chosen one after the other with Ctrl, and one caption typed for both.
    report::ReportControl* first = draw(1026, QPointF(180, 90));
    report::ReportControl* second = draw(1026, QPointF(2700, 90));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // draw answers the section's last control, so a second click that placed nothing would give
    // the first label again.
    ASSERT_NE(first, second);
    // The click falls inside the label, 120 to the right and 60 below the point (180, 90) where it
    // was placed; the next one hits the second label in the same way, and Ctrl adds it to the
    // selection.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, at(QPointF(300, 150)));
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, Qt::ControlModifier, at(QPointF(2800, 150)));
    settle();
    ASSERT_EQ(canvas.selection(), (QList<QObject*>{first, second}));
    ASSERT_TRUE(pg.contains(QStringLiteral("Caption")));
    // With two controls chosen the pane offers what they can share; a name belongs to one control
    // and is left out.
    EXPECT_FALSE(pg.contains(QStringLiteral("Name")));
    pg.setFocus();
    pg.setCurrentIndex(pg.valueIndex(QStringLiteral("Caption")));
    QTest::keyClick(&pg, Qt::Key_F2);
    // F2 opens the item's editor and gives it the focus. Were the focus elsewhere, the cast would
    // give null and the test would stop here.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Department"));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(first->property("Caption").toString(), QStringLiteral("Department"));
    EXPECT_EQ(second->property("Caption").toString(), QStringLiteral("Department"));
    EXPECT_TRUE(designer->helpLabel().text().contains(QStringLiteral("Caption")));
    shot("two_labels_one_caption");

    // A logo from a picture file, through the Picture item's button.
    QImage logo(120, 48, QImage::Format_RGB32);
    // A QImage made from a size and format starts with undefined pixels, so the whole area is
    // filled first.
    logo.fill(QColor(0, 90, 160));
    QPainter painter(&logo);
    painter.fillRect(QRect(8, 8, 32, 32), QColor(250, 200, 0));
    // The painter lives until the end of the test, so it is ended by hand before the image is
    // saved.
    painter.end();
    const QString logoFile = QDir(m_dir.path()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    report::ReportControl* image = draw(1029, QPointF(5200, 0));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->kind(), report::ControlKind::Picture);
    ASSERT_EQ(canvas.selection(), QList<QObject*>{image});
    pg.setFocus();
    pg.setCurrentIndex(pg.valueIndex(QStringLiteral("PictureData")));
    // The in-place button is looked for only after F2 has opened the item's editor.
    QTest::keyClick(&pg, Qt::Key_F2);
    settle();
    auto* button = pg.findChild<QToolButton*>(QStringLiteral("inplaceButton"));
    ASSERT_NE(button, nullptr);
    chooseInNextFileDialog(logoFile);
    button->click();
    settle();
    // The kind was asserted above, which is what allows the static cast.
    auto* picture = static_cast<report::Picture*>(image);
    // The size 120 x 48 is the logo's mark: the checks on the preview and on the saved file
    // recognise it by that alone.
    EXPECT_EQ(picture->image().size(), QSize(120, 48));
    EXPECT_EQ(pg.shownText(QStringLiteral("PictureData")), QStringLiteral("(Picture 120 x 48)"));
    // Made larger, with the logo zoomed into it.
    for (const auto& [id, value] : {std::pair{"SizeMode", QVariant(2)}, {"Width", QVariant(1800.0)}, {"Height", QVariant(720.0)}}) {
        ASSERT_TRUE(pg.contains(QLatin1String(id))) << id;
        // 1800 by 720 has the logo's own proportion, 120 / 48 = 2.5, so zooming fills the control
        // without empty margins.
        pg.commitValue(pg.valueIndex(QLatin1String(id)), value);
        settle();
    }
    EXPECT_EQ(pg.shownText(QStringLiteral("SizeMode")), QStringLiteral("Zoom"));
    shot("logo_in_designer");

    // The preview shows the labels and the logo on every row.
    run(1081);
    QTest::qWait(200);
    auto* viewer = childWindow<ReportViewer>(*w.mdiArea());
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->shown().document);
    ASSERT_FALSE(viewer->shown().document->pages.isEmpty());
    const report::ReportPage& page = viewer->shown().document->pages[0];
    // Both labels carry the caption, so a single printed row already gives two.
    EXPECT_GE(page.texts().count(QStringLiteral("Department")), 2);
    int logos = 0;
    // The picture's own pixels are compared, not the size it is drawn at. An item without an image
    // has an empty size and doesn't count.
    for (const report::DisplayItem& item : page.items)
        logos += item.image.size() == QSize(120, 48) ? 1 : 0;
    EXPECT_GE(logos, 1);
    if (auto* viewerFrame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget())) {
        viewerFrame->showMaximized();
        w.mdiArea()->setActiveSubWindow(viewerFrame);
    }
    settle();
    shot("logo_in_preview");

    // Saved, the layout keeps the logo.
    w.mdiArea()->setActiveSubWindow(frame);
    settle();
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("departments_with_logo.xml"));
    chooseInNextFileDialog(file);
    run(1002);
    ASSERT_TRUE(QFileInfo::exists(file));
    // Loaded into a fresh report, so the check reads what is on disk and not what the designer
    // still holds in memory.
    report::Report back;
    report::loadLayout(back, file);
    const report::ReportSection* savedDetail = back.detailByName();
    ASSERT_NE(savedDetail, nullptr);
    bool kept = false;
    // Other kinds of control fail the cast and are passed over; were there several pictures, the
    // last would decide.
    for (report::ReportControl* c : savedDetail->controls())
        if (auto* pic = qobject_cast<report::Picture*>(c))
            kept = pic->image().size() == QSize(120, 48);
    EXPECT_TRUE(kept);
}

// Once the report has a query, a field's DataField offers the query's columns and takes what
// the user types besides: an expression after "=" or a column the query does not name yet. What
// was typed is the field's, shows in the pane, stays when the field is chosen again, and is
// saved with the layout.
TEST_P(AssembledDesignerWalk, ADataFieldTakesATypedExpressionOrColumnBesidesTheQuerysColumns)
{
    mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    Program p = start();
    MainWindow& w = *p.window;
    const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
    const auto settle = [] { QTest::qWait(30); };
    w.dispatcher().doActiveMenu(kReportWizard);
    settle();
    auto* wizard = childWindow<ReportWizard>(*w.mdiArea());
    ASSERT_NE(wizard, nullptr);
    wizard->reportList()->setRow(0);
    settle();
    w.dispatcher().doActiveMenu(kCreateNewReport);
    settle();
    auto* designer = maximizedChildWindow<ReportDesigner>(*w.mdiArea());
    ASSERT_NE(designer, nullptr);
    settle();
    report::ReportSection* detail = designer->document().report().detailByName();
    DesignCanvas& canvas = designer->canvas();
    PropertyGrid& pg = designer->propertyGrid();
    const auto at = [&](QPointF inSection) { return canvas.mapFromScene(canvas.scenePointOf(detail, inSection)); };
    const auto draw = [&](QPointF place) -> report::ReportControl* {
        ribbon::RibbonControl* tool = ribbonControl(w, 1027);
        // ASSERT can't be used in a lambda that returns a value, so null is answered and the
        // caller's ASSERT_NE stops the test.
        if (!tool || !tool->isEnabled())
            return nullptr;
        tool->execute();
        settle();
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, at(place));
        settle();
        return detail->controls().isEmpty() ? nullptr : detail->controls().last();
    };
    // The user types into the DataField item: F2 opens its editor, the text replaces what it
    // shows, Enter takes it.
    const auto type = [&](const QString& text) {
        pg.setFocus();
        pg.setCurrentIndex(pg.valueIndex(QStringLiteral("DataField")));
        QTest::keyClick(&pg, Qt::Key_F2);
        settle();
        QWidget* focus = QApplication::focusWidget();
        // The editor may be a plain line edit or a combo box with the columns. In a combo box the
        // focus is on the box, which passes the keys on to its line edit; one that can't be typed
        // into has no line edit and fails the check.
        auto* list = qobject_cast<QComboBox*>(focus);
        auto* editor = list ? list->lineEdit() : qobject_cast<QLineEdit*>(focus);
        ASSERT_NE(editor, nullptr) << "no box to type in: " << (focus ? focus->metaObject()->className() : "nothing");
        // All is selected so that the first key replaces the old text instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(focus, text);
        QTest::keyClick(focus, Qt::Key_Return);
        settle();
    };

    QComboBox& combo = designer->controlCombo();
    combo.setCurrentIndex(combo.findText(QStringLiteral("DataControl1"), Qt::MatchFixedString));
    emit combo.activated(combo.currentIndex());
    settle();
    pg.commitValue(pg.valueIndex(QStringLiteral("Source")), QStringLiteral("select tovar_name, ves from tovar order by tovar_name"));
    settle();

    report::ReportControl* doubled = draw(QPointF(180, 90));
    ASSERT_NE(doubled, nullptr);
    QStringList offered;
    for (const PropertyChoice& c : pg.choices(QStringLiteral("DataField")))
        offered << c.shown;
    EXPECT_EQ(offered, (QStringList{QStringLiteral("tovar_name"), QStringLiteral("ves")}));
    type(QStringLiteral("=ves*2"));
    EXPECT_EQ(doubled->property("DataField").toString(), QStringLiteral("=ves*2"));
    EXPECT_EQ(pg.shownText(QStringLiteral("DataField")), QStringLiteral("=ves*2"));

    report::ReportControl* later = draw(QPointF(3000, 90));
    ASSERT_NE(later, nullptr);
    ASSERT_NE(later, doubled);
    // The query gives only tovar_name and ves, so this name matches no column and must be kept as
    // typed.
    type(QStringLiteral("price_total"));
    EXPECT_EQ(later->property("DataField").toString(), QStringLiteral("price_total"));
    // A column of the list typed in another letter case is that column.
    report::ReportControl* named = draw(QPointF(5500, 90));
    ASSERT_NE(named, nullptr);
    // Here the text does match a column apart from its case, so the field must take the list's
    // spelling, tovar_name.
    type(QStringLiteral("TOVAR_NAME"));
    EXPECT_EQ(named->property("DataField").toString(), QStringLiteral("tovar_name"));

    // The first field chosen again shows its expression, among the query's columns.
    QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, at(QPointF(300, 150)));
    settle();
    // Guards the next check: the pane shows the expression of the first field only if the click
    // hit that field and nothing else.
    ASSERT_EQ(canvas.selection(), QList<QObject*>{doubled});
    EXPECT_EQ(pg.shownText(QStringLiteral("DataField")), QStringLiteral("=ves*2"));
    if (!shots.isEmpty() && engine() == Engine::SQLite)
        w.grab().save(shots + QStringLiteral("/designer_typed_datafield.png"));

    // Saved, the layout keeps both.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("typed_fields.xml"));
    chooseInNextFileDialog(file);
    ribbon::RibbonControl* saveAs = ribbonControl(w, 1002);
    ASSERT_TRUE(saveAs && saveAs->isEnabled());
    saveAs->execute();
    settle();
    report::Report back;
    report::loadLayout(back, file);
    QStringList fields;
    // Only fields are gathered, in the order the section holds them, which must be the order they
    // were drawn in.
    for (report::ReportControl* c : back.detailByName()->controls())
        if (c->kind() == report::ControlKind::Field)
            fields << c->property("DataField").toString();
    EXPECT_EQ(fields, (QStringList{QStringLiteral("=ves*2"), QStringLiteral("price_total"), QStringLiteral("tovar_name")}));
}

// Instantiates the tests above for both database engines; without it the TEST_P bodies would have
// no parameter to run with.
ORV_ON_BOTH_ENGINES(AssembledDesignerWalk);

} // namespace
} // namespace orv::test
