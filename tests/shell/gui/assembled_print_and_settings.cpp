// Printing and the settings in the program as main.cpp assembles it, used as a user would: the
// kitchen's journal, the client card's discount card, the viewer's spreadsheet export, the report
// wizard's filter menu and the settings window's places for the web services and the shop server.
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
#include <QPushButton>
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

} // namespace
