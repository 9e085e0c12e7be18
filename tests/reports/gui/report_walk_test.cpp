// A walk through a report as a new user takes it in the assembled program: the report wizard
// from its command, a report chosen with its period, the viewer with the pages, a PDF copy.
// With ORV_WALK_SHOTS set, pictures of each stage (and the PDF's first page) go there.
#include "windowkit/dispatcher.h"
#include "platform/grid/data_drop_down.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/editor_button.h"
#include "platform/grid/grid_column.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "platform/ribbon/ribbon_bar.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "reports/report_filter_store.h"
#include "shell/gui/main_window.h"
#include "shell/gui/start_master.h"
#include "shell/gui/modal_driver.h"
#include "shell/gui/shell_fixture.h"
#include "workstation/uihost.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <zip.h>

using namespace orv;
using namespace orv::test;

namespace {

class ReportWalkTest : public ShellTest {
protected:
    QString shots() const { return qEnvironmentVariable("ORV_WALK_SHOTS"); }
    QString prefix() const { return shots() + QLatin1Char('/') + (GetParam() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")); }
    template <class W>
    static W* childWindow(MainWindow& w)
    {
        return ShellTest::childWindow<W>(*w.mdiArea());
    }
};

TEST_P(ReportWalkTest, AReportChosenInTheWizardOpensInTheViewerAndGoesToPdf)
{
    auto c = mainDb();
    for (const char* name : {"Main store", "Corner shop"})
        c->execute(QStringLiteral("insert into point(name_point, post) values (?, 0)"), {QString::fromLatin1(name)});
    const int store = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Main store")}).toInt();
    const int shop = c->scalar(QStringLiteral("select point_number from point where name_point=?"), {QStringLiteral("Corner shop")}).toInt();
    for (int i = 1; i <= 40; ++i)
        c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, point1_number, point2_number, sum_rozn, utv) values (2, ?, ?, ?, ?, ?, 1)"),
                   {i, QDateTime(QDate(2026, 3, 1 + i % 28), QTime(10, 0)), store, shop, 12.5 * i});
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    w.show();
    w.resize(1500, 950);
    // The administrator the first start made may run reports.
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->host.messages.clear();

    // The report wizard from its command.
    w.dispatcher().doActiveMenu(Cmd::ReportWizard);
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(w);
    ASSERT_NE(wizard, nullptr) << run->host.numbers().size();
    ASSERT_TRUE(wizard->selectReport(13));
    wizard->setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
    shot(w, QStringLiteral("01_report_wizard"));

    wizard->showReport();
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(w);
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString() << run->host.numbers().value(0);
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(viewer->pageView().pageCount(), 2);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    shot(w, QStringLiteral("02_report_viewer"));
    viewer->pageView().nextPage();
    shot(w, QStringLiteral("03_report_viewer_page2"));
    // "Two Pages" from the ribbon's command: the first two pages side by side.
    w.dispatcher().doActiveMenu(Cmd::TwoPages);
    QTest::qWait(20);
    EXPECT_EQ(viewer->pageView().visiblePages(), (QList<int>{0, 1}));
    shot(w, QStringLiteral("03_report_viewer_two_pages"));
    w.dispatcher().doActiveMenu(Cmd::OnePage);

    const QString pdf = QDir(m_dir.path()).filePath(QStringLiteral("gtn_list.pdf"));
    viewer->savePdf(pdf);
    ASSERT_GT(QFileInfo(pdf).size(), 1000);
    if (!shots().isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                                       prefix() + QStringLiteral("04_report_pdf")});

    // A second report replaces the first in the one viewer.
    ASSERT_TRUE(wizard->selectReport(6));
    wizard->showReport();
    QTest::qWait(20);
    EXPECT_EQ(viewer->shown().number, 6);
    int viewers = 0;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
        viewers += qobject_cast<ReportViewer*>(sub->widget()) ? 1 : 0;
    EXPECT_EQ(viewers, 1);
}

// Opens what the program asks the desktop to open, in place of the spreadsheet program.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The sheet of an exported workbook as text (its shared strings hold the texts).
QByteArray workbookTexts(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray out;
    if (zip_file_t* member = zip_fopen(archive, "xl/sharedStrings.xml", 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(member, buffer, sizeof buffer)) > 0;)
            out.append(buffer, n);
        zip_fclose(member);
    }
    zip_close(archive);
    return out;
}

// A new user's price list: the wizard from the ribbon, the report, a period and a category
// chosen in the filter's tree, the filter kept as a template, the report shown, another style and
// variant, two pages side by side, and the workbook written and handed to the desktop's program.
TEST_P(ReportWalkTest, ANewUserFiltersAReportByCategoryKeepsTheFilterAndOpensItsWorkbook)
{
    auto c = mainDb();
    c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Food', 0, '\\Food')"));
    const int food = c->scalar(QStringLiteral("select kat_number from kat where kat_name='Food'")).toInt();
    c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Dairy', ?, '\\Food\\Dairy')"), {food});
    c->execute(QStringLiteral("insert into kat(kat_name, top_kat, ext_kat_name) values ('Drinks', 0, '\\Drinks')"));
    const auto kat = [&](const char* name) { return c->scalar(QStringLiteral("select kat_number from kat where kat_name=?"), {QString::fromLatin1(name)}).toInt(); };
    for (const auto& [name, category, price] : std::vector<std::tuple<const char*, const char*, double>>{
             {"Milk 3.2%", "Dairy", 1.2}, {"Kefir", "Dairy", 1.5}, {"Orange juice", "Drinks", 2.4}})
        c->execute(QStringLiteral("insert into tovar(tovar_name, kat_number, cena_rozn_sprav, tov_closed) values (?, ?, ?, 0)"),
                   {QString::fromLatin1(name), kat(category), price});
    auto run = newRun();
    MainWindow w(run->ctx, run->host);
    w.MDIForm_Load({});
    ASSERT_TRUE(w.startUpCompleted()) << w.startUpStage();
    // The first-run wizard, in front with the keyboard, is put aside.
    if (QWidget* firstRun = w.startMaster())
        firstRun->close();
    w.show();
    w.resize(1500, 950);
    // The window system's activation of the window comes in on its own time; an editor opened
    // before it would lose its focus to it and close.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    c->execute(QStringLiteral("update \"user\" set report_access=1"));
    run->host.messages.clear();

    // The wizard from its ribbon button.
    const QList<ribbon::RibbonControl*> wizardButtons = w.ribbonBar()->findControls(Cmd::ReportWizard);
    ASSERT_FALSE(wizardButtons.isEmpty());
    wizardButtons.first()->execute();
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(w);
    ASSERT_NE(wizard, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
        sub->showMaximized();
    ASSERT_TRUE(wizard->selectReport(22));
    wizard->setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));

    // A category row: its kind from the cell's list, its value from the tree behind "...".
    ReportFilterPanel& filter = *wizard->filterPanel();
    DataGrid& grid = *filter.filterGrid();
    auto editor = [&grid]() -> QLineEdit* {
        for (QLineEdit* e : grid.findChildren<QLineEdit*>(QStringLiteral("qt_grid_editor")))
            if (e->isVisible())
                return e;
        return nullptr;
    };
    grid.setFocus();
    grid.setRow(grid.recordRowCount());
    grid.setCol(grid.indexOf(grid.columnByField(QStringLiteral("field_name"))));
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(editor());
    DataDropDown* kinds = grid.columnByField(QStringLiteral("field_name"))->dropDown();
    kinds->dropFor(editor());
    kinds->choose(0);
    grid.setCol(grid.indexOf(grid.columnByField(QStringLiteral("field_value"))));
    // The kind's choice closes its editor through the event loop: the value cell is edited once
    // that is done, as a clerk's next key comes after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() == nullptr; }, 2000));
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr; }, 2000));
    QToolButton* dots = nullptr;
    for (QToolButton* b : editor()->findChildren<QToolButton*>())
        if (b->isVisible())
            dots = b;
    ASSERT_NE(dots, nullptr) << "the value cell's \"...\"";
    QTest::mouseClick(dots, Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_TRUE(filter.categoryPanel()->isVisible());
    QTreeWidget& tree = *filter.categoryTree();
    const QList<QTreeWidgetItem*> dairy = tree.findItems(QStringLiteral("Dairy"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(dairy.size(), 1);
    tree.setCurrentItem(dairy.first());
    shot(w, QStringLiteral("11_filter_category_tree"));
    filter.categoryPanel()->findChild<QPushButton*>(QStringLiteral("btnTreeOk"))->click();
    QTest::qWait(20);
    EXPECT_EQ(ReportFilterStore(run->ctx.local(LocalDatabase::Filter)).currentRows(), (QList<FilterRow>{{3, QStringLiteral("\\Food\\Dairy%"), 0}}));

    // Kept as a template of the report.
    filter.setAskName([](const QString&, const QString&, const QString&) { return std::optional<QString>(QStringLiteral("Dairy only")); });
    filter.findChild<QPushButton*>(QStringLiteral("btnSaveTemplateAs"))->click();
    QTest::qWait(20);
    ASSERT_EQ(filter.templateRows()->recordCount(), 1);
    EXPECT_EQ(filter.templateRows()->value(1).toString(), QStringLiteral("Dairy only"));
    shot(w, QStringLiteral("12_filter_template"));

    wizard->showReport();
    QTest::qWait(20);
    auto* viewer = childWindow<ReportViewer>(w);
    ASSERT_NE(viewer, nullptr) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(run->host.messages.isEmpty()) << run->host.plainTexts().join(QLatin1Char('|')).toStdString();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget()))
        sub->showMaximized();
    auto texts = [&viewer] {
        QStringList all;
        for (const report::ReportPage& page : viewer->shown().document->pages)
            all << page.texts();
        return all.join(QLatin1Char('|'));
    };
    EXPECT_TRUE(texts().contains(QStringLiteral("Kefir"))) << texts().toStdString();
    EXPECT_FALSE(texts().contains(QStringLiteral("Orange juice"))) << "only the chosen category";
    shot(w, QStringLiteral("13_price_list"));

    // Another style, then another variant by a double-click: it becomes the report's default.
    ASSERT_GE(viewer->selectedVariantRow(), 0);
    const int styledCall = viewer->variants().at(viewer->selectedVariantRow()).callNumber;
    viewer->chooseStyle(9);
    QTest::qWait(20);
    ASSERT_GE(viewer->variants().size(), 2);
    int other = -1;
    for (int row = 0; row < viewer->variants().size(); ++row)
        if (viewer->variantGrid()->item(row, 2)->text() != QStringLiteral("Yes"))
            other = row;
    ASSERT_GE(other, 0);
    const int otherVid = viewer->variants().at(other).vid;
    const int otherCall = viewer->variants().at(other).callNumber;
    const QPoint at = viewer->variantGrid()->visualItemRect(viewer->variantGrid()->item(other, 0)).center();
    QTest::mouseClick(viewer->variantGrid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewer->variantGrid()->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(20);
    EXPECT_EQ(run->ctx.local(LocalDatabase::Reports).scalar(QStringLiteral("select def_value from reports where report_number=22")).toInt(), otherVid);
    EXPECT_EQ(run->ctx.local(LocalDatabase::Reports)
                  .scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {otherCall})
                  .toInt(),
              9)
        << "the style chosen goes with the next variant";
    const int now = viewer->selectedVariantRow();
    ASSERT_GE(now, 0);
    EXPECT_EQ(viewer->variants().at(now).vid, otherVid);
    for (int row = 0; row < viewer->variants().size(); ++row)
        EXPECT_EQ(viewer->variantGrid()->item(row, 2)->text() == QStringLiteral("Yes"), row == now) << "Default on the new variant alone";
    w.dispatcher().doActiveMenu(Cmd::TwoPages);
    QTest::qWait(20);
    shot(w, QStringLiteral("14_two_pages_new_style_and_variant"));
    w.dispatcher().doActiveMenu(Cmd::OnePage);

    // The wizard shows the variant the viewer made the default, so its next run is that one.
    EXPECT_EQ(wizard->variantBox()->currentData().toInt(), otherVid);

    // The viewer closed by its close box and opened again by the wizard's run: a double-click on
    // the variant styled before, with no style chosen in this viewer, gives it the standard look.
    const auto styleOf = [&](int call) {
        return run->ctx.local(LocalDatabase::Reports).scalar(QStringLiteral("select report_style from report_call where report_call_number=?"), {call}).toInt();
    };
    ASSERT_EQ(styleOf(styledCall), 9) << "the style chosen went with the run of the variant on view";
    qobject_cast<QMdiSubWindow*>(viewer->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(childWindow<ReportViewer>(w), nullptr);
    wizard->findChild<QPushButton*>(QStringLiteral("ShowReport"))->click();
    QTest::qWait(20);
    EXPECT_EQ(run->ctx.local(LocalDatabase::Reports).scalar(QStringLiteral("select def_value from reports where report_number=22")).toInt(), otherVid)
        << "the wizard's run keeps the viewer's choice";
    viewer = childWindow<ReportViewer>(w);
    ASSERT_NE(viewer, nullptr);
    int styledRow = -1;
    for (int row = 0; row < viewer->variants().size(); ++row)
        if (viewer->variants().at(row).callNumber == styledCall)
            styledRow = row;
    ASSERT_GE(styledRow, 0);
    const QPoint styled = viewer->variantGrid()->visualItemRect(viewer->variantGrid()->item(styledRow, 0)).center();
    QTest::mouseClick(viewer->variantGrid()->viewport(), Qt::LeftButton, {}, styled);
    QTest::mouseDClick(viewer->variantGrid()->viewport(), Qt::LeftButton, {}, styled);
    QTest::qWait(20);
    EXPECT_EQ(styleOf(styledCall), 0);
    EXPECT_EQ(styleOf(otherCall), 9) << "the variant not run keeps its style";

    // The workbook: the file chosen, the question answered, the desktop's program handed the file.
    DesktopOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    const QString book = QDir(m_dir.path()).filePath(QStringLiteral("price list.xlsx"));
    run->host.answers.enqueue(vbOK);
    {
        ModalDriver<QFileDialog> save([&](QFileDialog* d) {
            chooseFile(d, book);
            static_cast<QDialog*>(d)->accept();   // the file dialog's own accept, through its public slot
        });
        w.dispatcher().doActiveMenu(Cmd::ExportToExcel);
        // A loaded machine may take a while to write the book and hand it on.
        (void)QTest::qWaitFor([&] { return QFileInfo::exists(book) && !opener.opened.isEmpty(); }, 10000);
        EXPECT_EQ(save.runs(), 1);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_TRUE(QFileInfo::exists(book));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(book)});
    EXPECT_TRUE(workbookTexts(book).contains("Kefir")) << workbookTexts(book).toStdString();
    EXPECT_FALSE(workbookTexts(book).contains("Orange juice"));
}

ORV_ON_BOTH_ENGINES(ReportWalkTest);

} // namespace

#include "report_walk_test.moc"
