// Printing and the settings in the program as main.cpp assembles it, used as a user would: the
// kitchen's journal, the client card's discount card, the viewer's spreadsheet export, the report
// wizard's filter menu, the settings window's places for the web services and the shop server,
// and one sale's VAT as two layouts print it.
#include "shell/gui/assembled_program.h"

#include "clients/gui/client_card_window.h"
#include "clients/gui/client_list.h"
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/injected_failure.h"
#include "journal/gui/journal_window.h"
#include "journal/kitchen_print.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/data_grid.h"
#include "platform/grid/grid_column.h"
#include "platform/propertygrid/property_grid.h"
#include "platform/report/display_list.h"
#include "platform/ribbon/command_bar.h"
#include "platform/ribbon/popup_menu.h"
#include "platform/ribbon/ribbon_control.h"
#include "reports/gui/report_filter_panel.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "session/global_params.h"
#include "settings/gui/settings_form.h"
#include "shell/gui/task_panel.h"
#include "workstation/news_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace orv;
using namespace orv::test;

namespace {

class AssembledPrintAndSettingsTest : public AssembledProgramTest {
protected:
    // A transfer query for receipt of three bread at the store, today, never printed.
    int newTransferQuery(const QString& number)
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"),
                               {{QStringLiteral("nakl_type"), 22}, {QStringLiteral("doc_number"), number}, {QStringLiteral("point1_number"), m_books.store},
                                {QStringLiteral("point2_number"), m_books.branch}, {QStringLiteral("kurs"), 1.0}, {QStringLiteral("date_nakl"), today},
                                {QStringLiteral("date_utv"), today}, {QStringLiteral("rash_prih"), 1}, {QStringLiteral("utv"), 0}});
        insert(QStringLiteral("list"), QStringLiteral("list_number"),
               {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), m_books.bread}, {QStringLiteral("kol"), 3},
                {QStringLiteral("cena_rozn"), 20.0}, {QStringLiteral("cena_dol"), 20.0}});
        return doc;
    }
    bool printed(int doc) { return !scalar(QStringLiteral("select print_date from nakl where nakl_number=?"), {doc}).isNull(); }
    static void settle(JournalWindow& j)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !j.isFetching(); }, 20000));
        j.waitForFetches();
        QApplication::processEvents();
        QApplication::processEvents();
    }
    template <class W>
    W* child(Program& p)
    {
        QApplication::processEvents();
        return childWindow<W>(*p.window->mdiArea());
    }
    // Runs the command as a click on its ribbon control does.
    bool click(Program& p, int id)
    {
        refreshCommands(*p.window);
        ribbon::RibbonControl* control = ribbonControl(*p.window, id);
        if (!control || !control->isEnabled())
            return false;
        control->execute();
        QTest::qWait(30);
        return true;
    }
    // The report the viewer shows now; none without one.
    const ReportShown* viewed(Program& p)
    {
        auto* viewer = child<ReportViewer>(p);
        return viewer && viewer->shown().document ? &viewer->shown() : nullptr;
    }
    // For a walk: the whole screen, pop-up menus included (see shot()).
    void screenShot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(30);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + (engine() == Engine::PostgreSQL ? QStringLiteral("pg_") : QStringLiteral("lite_")) +
                                                             name + QStringLiteral(".png"));
    }
    static QStringList texts(const report::ReportDocument& doc, const QString& control)
    {
        QStringList out;
        for (const report::ReportPage& page : doc.pages)
            for (const report::DisplayItem* item : page.findAll(control))
                out << item->text;
        return out;
    }
};

// Kitchen mode: the journal, opened from the ribbon and set to show transfer queries for
// receipt, prints each new one straight to the printer and stamps its print date. A print that
// does not go out while its claim cannot be given back either leaves the query unstamped; it
// prints once the claim has lapsed.
TEST_P(AssembledPrintAndSettingsTest, TheKitchenPrintsNewTransferQueriesAndStampsThem)
{
    setParam(QStringLiteral("KitchenMode"), true);
    const int first = newTransferQuery(QStringLiteral("TQ-1"));
    Program p = start();
    QList<report::ReportDocument> sent;
    bool printerWorks = true;
    p.window->hooks().printReport = [&](const report::ReportDocument& document, const QString&) {
        if (printerWorks)
            sent << document;
        return printerWorks;
    };
    ASSERT_TRUE(click(p, Cmd::FullDocumentList));
    JournalWindow* journal = child<JournalWindow>(p);
    ASSERT_NE(journal, nullptr);
    settle(*journal);
    // The user ticks "Transfer Query (Receipt)" in the filter.
    journal->filterGrid()->setValue(QStringLiteral("TransferQ_R"), true);
    emit journal->filterGrid()->propertyChanged(QStringLiteral("TransferQ_R"), true);
    settle(*journal);
    shot(*p.window, QStringLiteral("kitchen_journal"));
    ASSERT_EQ(sent.size(), 1) << p.run->host.numbers().size();
    EXPECT_TRUE(printed(first));
    EXPECT_FALSE(sent[0].pages.isEmpty());
    EXPECT_TRUE(journal->kitchenTimer()->isActive());
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});

    // The next query comes while the printer is out and the database refuses to give the claim
    // back: nothing is stamped, and the refresh waits for the user.
    const int second = newTransferQuery(QStringLiteral("TQ-2"));
    auto db = mainDb();
    refuseWritesWhere(*db, QStringLiteral("UPDATE"), QStringLiteral("nakl"), QStringLiteral("NEW.print_claim IS NULL AND NEW.print_date IS NULL"));
    printerWorks = false;
    journal->Requery();
    settle(*journal);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_FALSE(printed(second));
    EXPECT_FALSE(journal->kitchenTimer()->isActive());
    allowWritesAgain(*db, QStringLiteral("UPDATE"), QStringLiteral("nakl"));
    printerWorks = true;
    // The claim left behind holds the query until it lapses; then the next refresh prints it.
    journal->Requery();
    settle(*journal);
    EXPECT_FALSE(printed(second));
    const QDateTime later = QDateTime::currentDateTime().addSecs(60 * kKitchenClaimMinutes + 5);
    p.run->ctx.setClock([later] { return later; });
    journal->Requery();
    settle(*journal);
    EXPECT_EQ(sent.size(), 2);
    EXPECT_TRUE(printed(second));
    EXPECT_TRUE(journal->kitchenTimer()->isActive());
}

// "Print Discount Card" on the client card saves the card and shows the card's report; from the
// viewer, "Export to Microsoft Excel" to a name ending in ".xls" asks to save the workbook as
// ".xlsx" and writes it.
TEST_P(AssembledPrintAndSettingsTest, TheClientCardPrintsTheDiscountCardAndTheViewerExportsIt)
{
    // The administrator keeps the client list too; the card holder is a retail client.
    mainDb()->execute(QStringLiteral("update \"user\" set cli_sprav=1"));
    const int retail = insert(QStringLiteral("cli_group"), QStringLiteral("cli_group_number"),
                              {{QStringLiteral("cli_group_name"), QStringLiteral("Retail")}, {QStringLiteral("post"), 1}});
    mainDb()->execute(QStringLiteral("update point set cli_group_number=? where point_number=?"), {retail, m_books.cardHolder});
    Program p = start();
    // The client list from the ribbon, the card holder's row, Edit.
    ASSERT_TRUE(click(p, Cmd::Clients));
    auto* list = p.window->mdiArea()->findChild<ClientList*>();
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->grid()->recordRowCount() && list->currentKey() != m_books.cardHolder; ++row)
        list->grid()->setRow(row);
    ASSERT_EQ(list->currentKey(), m_books.cardHolder);
    shot(*p.window, QStringLiteral("client_list"));
    list->buttonNamed(QStringLiteral("btnEdit"))->click();
    QTest::qWait(50);
    auto* card = child<ClientCardWindow>(p);
    ASSERT_NE(card, nullptr);
    shot(*p.window, QStringLiteral("client_card"));
    auto* print = card->findChild<QPushButton*>(QStringLiteral("btnDiscountCardPrint"));
    ASSERT_NE(print, nullptr);
    // The button sits on the card's discount page.
    if (auto* tabs = card->tabs())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(print))
                tabs->setCurrentIndex(i);
    shot(*p.window, QStringLiteral("client_card_discount"));
    print->click();
    QTest::qWait(50);
    const ReportShown* shown = viewed(p);
    ASSERT_NE(shown, nullptr) << p.run->host.messages.value(0).text.toStdString();
    EXPECT_EQ(shown->number, 61);
    shot(*p.window, QStringLiteral("discount_card"));
    EXPECT_EQ(texts(*shown->document, QStringLiteral("HolderField")), QStringList{QStringLiteral("Card Holder")});
    EXPECT_EQ(texts(*shown->document, QStringLiteral("CardNumberField")), QStringList{m_books.card});
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});

    const QString chosen = m_dir.filePath(QStringLiteral("card.xls"));
    chooseInNextFileDialog(chosen);
    p.run->host.answers.enqueue(vbOK);       // save it as .xlsx
    p.run->host.answers.enqueue(vbCancel);   // do not open it
    ASSERT_TRUE(click(p, Cmd::ExportToExcel));
    QTest::qWait(50);
    EXPECT_EQ(p.run->host.numbers(), (QList<int>{Msg::SaveReportAsWorkbook, Msg::OpenExportedReport}));
    EXPECT_TRUE(p.run->host.messages.value(0).text.contains(QStringLiteral("card.xlsx")));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    const QFileInfo workbook(chosen + QLatin1Char('x'));
    ASSERT_TRUE(workbook.exists());
    QFile file(workbook.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("PK"));   // an .xlsx workbook is a zip archive
}

// The report wizard's filter grid offers Paste and the grid's columns on the right button: Paste
// takes goods names copied from a grid as goods filter rows, a column's item hides the column.
TEST_P(AssembledPrintAndSettingsTest, TheWizardsFilterMenuPastesGoodsAndHidesAColumn)
{
    Program p = start();
    ASSERT_TRUE(click(p, Cmd::ReportWizard));
    auto* wizard = child<ReportWizard>(p);
    ASSERT_NE(wizard, nullptr);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(wizard->parentWidget()))
        sub->showMaximized();
    QTest::qWait(30);
    DataGrid& grid = *wizard->filterPanel()->filterGrid();
    const QString caption = TranslateWord(p.run->ctx, QStringLiteral("tovar_name"), QStringLiteral("report_wizard"), QString());
    // A copy of a goods grid: its title, its header, its rows.
    QGuiApplication::clipboard()->setText(QStringLiteral("Goods\r\n") + caption + QStringLiteral("\tPrice\r\nBread\t20\r\n"));

    const auto choose = [&](int id) {
        grid.setFocus();
        const QPoint at(grid.viewport()->width() / 2, 5);
        QTest::mousePress(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::qWait(30);
        auto* menu = qobject_cast<ribbon::PopupMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        if (id == Cmd::Paste)
            screenShot(QStringLiteral("wizard_filter_menu"));
        ribbon::RibbonControl* chosen = nullptr;
        for (ribbon::RibbonControl* control : controlsOf(*menu->bar()))
            if (control->id() == id)
                chosen = control;
        const bool enabled = chosen && chosen->isEnabled();
        if (enabled)
            chosen->execute();
        menu->close();
        QTest::qWait(30);
        return enabled;
    };
    ASSERT_TRUE(choose(Cmd::Paste));
    const QVariant pasted = p.run->ctx.local(LocalDatabase::Filter).scalar(QStringLiteral("select field_value from current_filter where field_name=4"));
    EXPECT_EQ(pasted.toString(), QStringLiteral("Bread"));
    const int valueColumn = grid.indexOf(grid.columnByField(QStringLiteral("field_value")));
    ASSERT_TRUE(grid.column(valueColumn)->visible());
    ASSERT_TRUE(choose(Cmd::FirstGridColumn + valueColumn));
    EXPECT_FALSE(grid.column(valueColumn)->visible());
    // Back to editing in place once the menu has gone.
    EXPECT_TRUE(grid.isEditorGrid());
}

// The settings window gives the web services, the news program, the clearing's help page and
// the shop server's code page and users their places. What is typed is stored and shows again;
// keys and passwords show as dots and are kept sealed by the workstation, never in clear.
TEST_P(AssembledPrintAndSettingsTest, TheNewSettingsPlacesStoreTheirValuesAndMaskTheSecrets)
{
    Program p = start();
    struct Place {
        const char* control;
        int group;
        int page;
        QString typed;
        bool secret;
    };
    const Place places[] = {
        {"BarcodeCatalogServiceAddress", 2, 6, QStringLiteral("https://codes.example"), false},
        {"BarcodeCatalogUserKey", 2, 6, QStringLiteral("code-key 1"), true},
        {"MapsServiceAddress", 2, 6, QStringLiteral("https://maps.example"), false},
        {"MapsServiceKey", 2, 6, QStringLiteral("map-key 2"), true},
        {"txtFranchiseServiceCertificate", 2, 6, QStringLiteral("/etc/franchise.pem"), false},
        {"ClearDatabaseHelpPage", 2, 4, QStringLiteral("https://help.example/clear"), false},
        {"NewsServiceAddress", 1, 4, QStringLiteral("https://news.example"), false},
        {"NewsServiceNamespace", 1, 4, QStringLiteral("urn:news"), false},
        {"NewsSiteAddress", 1, 4, QStringLiteral("https://site.example"), false},
        {"FTPPassword", 1, 6, QStringLiteral("ftp pass"), true},
        {"ExchangeCodePage", 1, 6, QStringLiteral("UTF-8"), false},
        {"ShopServerUsers", 1, 6, QStringLiteral("3, 4"), false},
    };
    const auto boxOf = [](SettingsForm* form, const char* control) -> QLineEdit* {
        QWidget* w = form->findChild<QWidget*>(QLatin1String(control));
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    };
    bool typedAll = false;
    whenModal<SettingsForm>([&](SettingsForm* form) {
        // The FTP boxes are open while FTP transport is on.
        form->wndTaskPanel_ItemClick(1, 6);
        form->findChild<QCheckBox*>(QStringLiteral("UseFTPTransport"))->setChecked(true);
        for (const Place& place : places) {
            form->wndTaskPanel_ItemClick(place.group, place.page);
            QLineEdit* box = boxOf(form, place.control);
            if (!box || !box->isEnabled() || !box->isVisible()) {
                ADD_FAILURE() << place.control << " cannot be typed in";
                continue;
            }
            if (QString(QLatin1String(place.control)) == QLatin1String("NewsServiceAddress"))
                shot(*form, QStringLiteral("settings_other"));
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, place.typed);
            EXPECT_EQ(box->echoMode() == QLineEdit::Password, place.secret) << place.control;
        }
        form->wndTaskPanel_ItemClick(2, 6);
        shot(*form, QStringLiteral("settings_franchise"));
        typedAll = true;
        form->findChild<QPushButton*>(QStringLiteral("btnApply"))->click();
    });
    p.window->dispatcher().doActiveMenu(Cmd::Settings);
    QTest::qWait(50);
    ASSERT_TRUE(typedAll);

    // The stores: no secret in the books, the workstation's sealed.
    for (const char* name : {"BarcodeCatalogUserKey", "MapsServiceKey"}) {
        EXPECT_FALSE(scalar(QStringLiteral("select text_value from orv_par where param_name=?"), {QLatin1String(name)}).isValid()) << name;
        const QString stored = p.run->ctx.local(LocalDatabase::Settings)
                                   .scalar(QStringLiteral("select param_value from local_par where param_name=?"), {QStringLiteral("orv_par.") + QLatin1String(name)})
                                   .toString();
        EXPECT_TRUE(stored.startsWith(QStringLiteral("orv-sealed:"))) << name;
        EXPECT_FALSE(stored.contains(QStringLiteral("key"))) << name;
    }
    const QString ftp = p.run->ctx.local(LocalDatabase::Settings)
                            .scalar(QStringLiteral("select param_value from local_par where param_name='FTPPassword'"))
                            .toString();
    EXPECT_FALSE(ftp.isEmpty());
    EXPECT_FALSE(ftp.contains(QStringLiteral("pass")));
    EXPECT_EQ(scalar(QStringLiteral("select text_value from orv_par where param_name='MapsServiceAddress'")).toString(),
              QStringLiteral("https://maps.example"));
    EXPECT_EQ(newsProgramSetting(p.run->ctx.paths(), QStringLiteral("NewsServiceAddress")), QStringLiteral("https://news.example"));

    // Opened again, every place shows what was typed, the secrets as dots.
    bool checked = false;
    whenModal<SettingsForm>([&](SettingsForm* form) {
        for (const Place& place : places) {
            form->wndTaskPanel_ItemClick(place.group, place.page);
            QLineEdit* box = boxOf(form, place.control);
            if (!box) {
                ADD_FAILURE() << place.control;
                continue;
            }
            EXPECT_EQ(box->text(), place.typed) << place.control;
            EXPECT_EQ(box->echoMode() == QLineEdit::Password, place.secret) << place.control;
        }
        checked = true;
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    p.window->dispatcher().doActiveMenu(Cmd::Settings);
    QTest::qWait(50);
    EXPECT_TRUE(checked);
}

ORV_ON_BOTH_ENGINES(AssembledPrintAndSettingsTest);

// A clerk prints documents from their own windows (Document to Report on the ribbon) and saves
// the viewer's pages as a PDF, read back as text in its layout.
class AssembledPrintedForms : public AssembledProgramTest {
protected:
    // A document of the store with its lines (goods, quantity, price), approved.
    int approved(int type, const QString& number, int partner, bool incoming, const QList<std::tuple<int, double, double>>& lines,
                 const QVariantMap& more = {})
    {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        QVariantMap v{{QStringLiteral("nakl_type"), type},          {QStringLiteral("doc_number"), number},
                      {QStringLiteral("point1_number"), m_books.store}, {QStringLiteral("point2_number"), partner},
                      {QStringLiteral("kurs"), 1.0},                {QStringLiteral("date_nakl"), today},
                      {QStringLiteral("date_utv"), today},          {QStringLiteral("rash_prih"), incoming ? 1 : 0},
                      {QStringLiteral("utv"), 1}};
        v.insert(more);
        const int doc = insert(QStringLiteral("nakl"), QStringLiteral("nakl_number"), v);
        for (const auto& [goods, kol, price] : lines)
            insert(QStringLiteral("list"), QStringLiteral("list_number"),
                   {{QStringLiteral("nakl_number"), doc}, {QStringLiteral("tovar_number"), goods}, {QStringLiteral("kol"), kol},
                    {QStringLiteral("cena_rozn"), price}, {QStringLiteral("cena_dol"), price}, {QStringLiteral("cena_opt"), price * 0.75},
                    {QStringLiteral("cena_opt_dol"), price * 0.75}, {QStringLiteral("tara"), 0}});
        return doc;
    }
    void prepare()
    {
        mainDb()->execute(QStringLiteral("update point set nds_payer=1, name_firm='Good Trade Ltd' where point_number=?"), {m_books.store});
        // The viewer's "Show Report" runs the report again, which takes the right to run reports.
        mainDb()->execute(QStringLiteral("update \"user\" set report_access=1"));
    }

    ReportViewer* viewerOf(Program& p)
    {
        QApplication::processEvents();
        ReportViewer* viewer = childWindow<ReportViewer>(*p.window->mdiArea());
        return viewer && viewer->shown().document && !viewer->shown().document->pages.isEmpty() ? viewer : nullptr;
    }
    void closeAll(Program& p)
    {
        for (QMdiSubWindow* sub : p.window->mdiArea()->subWindowList())
            sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The document in its window, then Document to Report clicked on the ribbon: the viewer that
    // comes up.
    ReportViewer* printFromWindow(Program& p, const QString& window, int doc)
    {
        closeAll(p);
        if (!MenuCompiler::showOnRecord(p.run->ctx, p.window->windows(), window, doc)) {
            ADD_FAILURE() << "the window did not open";
            return nullptr;
        }
        QApplication::processEvents();
        if (QMdiSubWindow* sub = p.window->mdiArea()->activeSubWindow())
            sub->showMaximized();
        if (!QTest::qWaitFor([&] { return p.run->ctx.ui.activeFormName().compare(window, Qt::CaseInsensitive) == 0; }, 5000)) {
            ADD_FAILURE() << "the window is not the active one";
            return nullptr;
        }
        refreshCommands(*p.window);
        ribbon::RibbonControl* print = ribbonControl(*p.window, Cmd::DocumentToReport);
        if (!print || !print->isEnabled()) {
            ADD_FAILURE() << "Document to Report is missing or greyed";
            return nullptr;
        }
        print->execute();
        if (!QTest::qWaitFor([&] { return viewerOf(p) != nullptr; }, 20000)) {
            ADD_FAILURE() << "no viewer; messages: " << p.run->host.numbers().size();
            return nullptr;
        }
        return viewerOf(p);
    }
    // The viewer's variant chosen in its pane and shown again.
    ReportViewer* showVariant(Program& p, int variant)
    {
        ReportViewer* viewer = viewerOf(p);
        if (!viewer)
            return nullptr;
        int row = -1;
        for (int i = 0; i < viewer->variants().size(); ++i)
            if (viewer->variants().at(i).vid == variant)
                row = i;
        if (row < 0) {
            ADD_FAILURE() << "no variant " << variant << " in the viewer's pane";
            return nullptr;
        }
        const report::ReportDocument* before = viewer->shown().document.get();
        viewer->selectVariantRow(row);
        viewer->btnFinish_Click();
        if (!QTest::qWaitFor([&] { return (viewer = viewerOf(p)) && viewer->shown().document.get() != before; }, 20000)) {
            ADD_FAILURE() << "the report was not shown again; messages: " << p.run->host.numbers().size();
            return nullptr;
        }
        return viewer;
    }
    // The viewer's pages saved as a PDF and read as text in their layout.
    QString pdfText(ReportViewer* viewer, const QString& name)
    {
        if (!viewer)
            return {};
        const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
        viewer->savePdf(pdf);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(60000));
        const QString shots = qEnvironmentVariable("ORV_WALK_SHOTS");
        if (!shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                           shots + (engine() == Engine::PostgreSQL ? QStringLiteral("/pg_") : QStringLiteral("/lite_")) + name});
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    static QStringList words(const QString& text) { return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }
};

// One approved sale as the sales invoice and, chosen in the viewer's pane, as the transport
// waybill. Each layout states the sale's VAT by its own rule:
//   tea 4 x 12.50 and water 10 x 0.90 at 20 %: gross 59.00;
//   the sales invoice takes the net prices to the cent (10.42, 0.75) while the database asks
//   for that, so its VAT is 59.00 - 49.18 = 9.82; with net prices left unrounded it is 9.83;
//   the waybill always divides the net price out unrounded: 59.00 x 0.2 / 1.2 = 9.83.
TEST_P(AssembledPrintedForms, EachLayoutOfASalePrintsItsVatByItsOwnRule)
{
    prepare();
    const auto item = [&](const char* name) {
        return insert(QStringLiteral("tovar"), QStringLiteral("tovar_number"),
                      {{QStringLiteral("tovar_name"), QLatin1String(name)}, {QStringLiteral("izmer_number"), m_books.unit}});
    };
    const int sale = approved(0, QStringLiteral("S-15"), m_books.client, false, {{item("Green tea 100 g"), 4.0, 12.5}, {item("Mineral water 0.5 l"), 10.0, 0.9}});
    Program p = start();
    ASSERT_NE(printFromWindow(p, QStringLiteral("nakl_rashod"), sale), nullptr);

    struct Case {
        const char* what;
        int variant;          // 0 the sales invoice, 6 the transport waybill
        bool netsToTheCent;   // the database's RoundPricesWithoutVAT
        const char* vat;
        const char* notVat;
        bool captioned;       // the invoice puts "Including VAT" before it; the blank has no captions
    };
    const Case cases[] = {
        {"sales invoice, net prices to the cent", 0, true, "9.82", "9.83", true},
        {"sales invoice, net prices unrounded", 0, false, "9.83", "9.82", true},
        {"transport waybill, net prices to the cent elsewhere", 6, true, "9.83", "9.82", false},
        {"transport waybill, net prices unrounded", 6, false, "9.83", "9.82", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetORVParam(p.run->ctx, QStringLiteral("RoundPricesWithoutVAT"), ParamBool, c.netsToTheCent);
        const QString page = pdfText(showVariant(p, c.variant), QStringLiteral("vat_%1_%2").arg(c.variant).arg(int(c.netsToTheCent)));
        const QStringList all = words(page);
        EXPECT_TRUE(all.contains(QLatin1String(c.vat))) << page.toStdString();
        EXPECT_FALSE(all.contains(QLatin1String(c.notVat))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Fifty Nine"))) << page.toStdString();
        if (c.captioned) {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("Including VAT\\s+") + QRegularExpression::escape(QLatin1String(c.vat))).match(page).hasMatch())
                << page.toStdString();
        }
    }
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
}

// The purchase invoice, the goods transfer note and the three cash slips, each from the window
// a clerk keeps it in; what the pages say (the captions in their English translation), in the
// order they say it. The purchase invoice's VAT takes the net prices to the cent: 680.00 less
// 12 x 33.33 and 10 x 16.67 is 113.34.
TEST_P(AssembledPrintedForms, GoodsNotesAndCashSlipsPrintFromTheirWindows)
{
    prepare();
    const Books& b = m_books;
    mainDb()->execute(QStringLiteral("update nakl set utv=1 where nakl_number=?"), {b.purchase});
    // 5 bread at 20.00: net 16.67 each, 83.35, so the VAT is 16.65.
    const int transfer = approved(2, QStringLiteral("T-3"), b.branch, false, {{b.bread, 5.0, 20.0}});
    const int payIn = approved(7, QStringLiteral("K-7"), b.client, true, {}, {{QStringLiteral("sum_rozn"), 1500.07}, {QStringLiteral("sum_dol"), 1500.07},
                                                                            {QStringLiteral("osn"), QStringLiteral("Invoice S-1")}});
    const int payOut = approved(8, QStringLiteral("K-8"), b.supplier, false, {}, {{QStringLiteral("sum_rozn"), 250.0}, {QStringLiteral("sum_dol"), 250.0}});
    const int moved = approved(9, QStringLiteral("K-9"), b.branch, false, {}, {{QStringLiteral("sum_rozn"), 300.5}, {QStringLiteral("sum_dol"), 300.5}});
    Program p = start();

    const struct {
        const char* what;
        const char* window;
        int doc;
        std::vector<const char*> said;   // in reading order
    } cases[] = {
        {"purchase_invoice", "nakl_prihod", b.purchase,
         {"Supplier", "Supplier Ltd", "Purchase Invoice No.", "P-1", "Receiver", "Good Trade Ltd", "Milk 1 l", "Bread", "Invoice Total",
          "680.00", "Including VAT", "113.34", "Six Hundred Eighty"}},
        {"transfer_note", "nakl_rashod", transfer,
         {"Supplier", "Good Trade Ltd", "Goods Transfer Note No.", "T-3", "Receiver", "Branch", "Bread", "100.00", "Including VAT", "16.65",
          "One Hundred"}},
        {"pay_in_slip", "CashOrder", payIn,
         {"Paying-in Slip No.", "K-7", "Payer (client)", "Receiver (cash point)", "Client Co", "Main store", "1,500.07", "One Thousand Five Hundred", "07",
          "Invoice S-1"}},
        {"pay_out_slip", "CashOrder", payOut,
         {"Paying-out Slip No.", "K-8", "Payer (cash point)", "Receiver (client)", "Main store", "Supplier Ltd", "250.00", "Two Hundred Fifty", "00"}},
        {"cash_transfer_slip", "CashOrder", moved,
         {"Cash Transfer Slip No.", "K-9", "Payer (cash point)", "Receiver (cash point)", "Main store", "Branch", "300.50", "Three Hundred", "50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = pdfText(printFromWindow(p, QLatin1String(c.window), c.doc), QLatin1String(c.what));
        qsizetype at = 0;
        for (const char* said : c.said) {
            const qsizetype found = page.indexOf(QString::fromUtf8(said), at);
            EXPECT_GE(found, 0) << said << " not found after what came before it in:\n" << page.toStdString();
            if (found >= 0)
                at = found;
        }
    }
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
}

// The client debt list by document, chosen in the report wizard (its command on the ribbon, the
// report, the variant, Show Report): each page is headed by the six column captions alone, the
// report's name being the viewer's title; each partner's documents follow with the department's
// subtotal and the partner's total.
TEST_P(AssembledPrintedForms, TheClientDebtListByDocumentHeadsItsPagesWithItsCaptionsAlone)
{
    prepare();
    const Books& b = m_books;
    // Approved as the postings leave them: the sale owes its sum, the pay-in slip pays a part.
    approved(0, QStringLiteral("S-21"), b.client, false, {}, {{QStringLiteral("sum_vzr"), 120.0}, {QStringLiteral("sum_rozn"), 120.0}});
    approved(7, QStringLiteral("K-22"), b.client, true, {}, {{QStringLiteral("sum_vzr"), 50.0}, {QStringLiteral("sum_rozn"), 50.0}});
    Program p = start();
    refreshCommands(*p.window);
    ribbon::RibbonControl* open = ribbonControl(*p.window, Cmd::ReportWizard);
    ASSERT_TRUE(open && open->isEnabled());
    open->execute();
    ASSERT_TRUE(QTest::qWaitFor([&] { return childWindow<ReportWizard>(*p.window->mdiArea()) != nullptr; }, 5000));
    auto* wizard = childWindow<ReportWizard>(*p.window->mdiArea());
    ASSERT_TRUE(wizard->selectReport(38));
    auto* variant = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
    ASSERT_NE(variant, nullptr);
    ASSERT_GE(variant->findData(6), 0);
    variant->setCurrentIndex(variant->findData(6));
    wizard->setPeriod(QDate::currentDate().addDays(-7), QDate::currentDate());
    wizard->showReport();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerOf(p) != nullptr; }, 20000)) << p.run->host.numbers().size();
    const QString page = pdfText(viewerOf(p), QStringLiteral("debts_by_document"));
    QStringList lines;
    for (const QString& l : page.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    ASSERT_GE(lines.size(), 4) << page.toStdString();
    // The captions may take two lines ("Document" over "Type"); nothing stands above them.
    EXPECT_FALSE(page.contains(QStringLiteral("Client Debt List"))) << page.toStdString();
    const QString head = lines.mid(0, 2).join(QLatin1Char(' '));
    for (const char* caption : {"Client Name", "Department", "Document", "Type", "Article", "Credit", "Debt"})
        EXPECT_TRUE(head.contains(QLatin1String(caption))) << caption << " not in the head: " << head.toStdString();
    EXPECT_TRUE(lines.mid(1).join(QLatin1Char('\n')).contains(QStringLiteral("Client Co"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Main store\\s+50.00\\s+120.00")))) << page.toStdString();
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Client Co\\s+50.00\\s+120.00")))) << page.toStdString();
    EXPECT_EQ(p.run->host.numbers(), QList<int>{});
}

ORV_ON_BOTH_ENGINES(AssembledPrintedForms);

} // namespace
