// A bookkeeper prints in the assembled program: the sales invoice in the 1C layout, chosen in
// the report wizard's variant list and then printed from the sale's own window, and the bank
// payment order of a cash payment from the wizard's report list. The viewer shows each, and a
// PDF copy reads as the paper would. With ORV_WALK_SHOTS set, pictures go there.
#include "windowkit/window_registry.h"
#include "windowkit/window_steps.h"
#include "documents/document_windows.h"
#include "platform/report/display_list.h"
#include "platform/report/gui/report_page_view.h"
#include "reports/gui/report_viewer.h"
#include "reports/gui/report_wizard.h"
#include "reports/forms/gui/viewer_pdf.h"
#include "shell/gui/main_window.h"
#include "shell/gui/shell_fixture.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

class AccountingFormsWalkTest : public ShellTest {
protected:
    // The assembled program with a store that keeps its requisites and a client with its bank.
    void start()
    {
        m_run = newRun();
        m_window = std::make_unique<MainWindow>(m_run->ctx, m_run->host);
        m_window->MDIForm_Load({});
        ASSERT_TRUE(m_window->startUpCompleted()) << m_window->startUpStage();
        m_window->show();
        m_window->resize(1500, 950);
        auto c = mainDb();
        c->execute(QStringLiteral("insert into point(name_point, post, nds_payer, name_firm, address, telefon, ind_num, svid_num, bank_name,"
                                  " bank_account, mfo, okpo) values ('Main store', 0, 1, 'Good Trade Ltd', '1 Main St', '555-01', '7701', 'S-9',"
                                  " 'First Bank', '4070', '044', '1234')"));
        c->execute(QStringLiteral("insert into point(name_point, post, okpo, bank_name, mfo, bank_account) values ('Cafe Rio', 1, '5566', 'Second Bank', '077', '2020')"));
        m_store = c->scalar(QStringLiteral("select point_number from point where name_point='Main store'")).toInt();
        m_client = c->scalar(QStringLiteral("select point_number from point where name_point='Cafe Rio'")).toInt();
        const int user = c->scalar(QStringLiteral("select min(user_number) from \"user\"")).toInt();
        grantAllRights(user, {m_store});
        c->execute(QStringLiteral("update \"user\" set report_access=1"));
        m_run->ctx.setActivePointNumber(m_store);
        m_run->host.messages.clear();
    }
    ReportViewer* viewer() { return childWindow<ReportViewer>(*m_window->mdiArea()); }
    std::string said() { return m_run->host.plainTexts().join(QLatin1Char('|')).toStdString(); }

    QString pdfWords(const QString& name) { return viewerPdfWords(*viewer(), m_dir.path(), name, engine()); }
    void maximizeViewer()
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer()->parentWidget()))
            sub->showMaximized();
    }

    std::unique_ptr<Run> m_run;
    std::unique_ptr<MainWindow> m_window;
    int m_store = 0, m_client = 0;
};

TEST_P(AccountingFormsWalkTest, TheSalesInvoiceIn1CLayoutIsChosenInTheWizardAndPrintedFromItsWindow)
{
    start();
    auto c = mainDb();
    c->execute(QStringLiteral("insert into tovar(tovar_name) values ('Green tea 100 g')"));
    const int tea = c->scalar(QStringLiteral("select tovar_number from tovar where tovar_name='Green tea 100 g'")).toInt();
    // The walk is about printing: the document stands as the sales posting leaves it.
    const QDateTime when(QDate(2026, 3, 5), QTime(10, 0));
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, utv, kurs, osn, vid_plat)"
                              " values (0, 'S-15', ?, ?, ?, ?, 1, 1, 'Order 7', 'Bank transfer')"),
               {when, when, m_store, m_client});
    const int sale = c->scalar(QStringLiteral("select nakl_number from nakl where doc_number='S-15'")).toInt();
    c->execute(QStringLiteral("insert into list(nakl_number, tovar_number, kol, cena_rozn, cena_dol, tara) values (?, ?, 4, 12, 1.2, 0)"), {sale, tea});

    // The wizard's variant list: the 1C layout of the sales invoice.
    m_window->dispatcher().doActiveMenu(Cmd::ReportWizard);
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(*m_window->mdiArea());
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(5));
    auto* variant = wizard->findChild<QComboBox*>(QStringLiteral("vid_rep"));
    ASSERT_NE(variant, nullptr);
    ASSERT_GE(variant->findData(9), 0);
    variant->setCurrentIndex(variant->findData(9));
    EXPECT_EQ(variant->currentText(), QStringLiteral("Sales invoice in the 1C layout"));
    shot(*m_window, QStringLiteral("accounting_01_wizard_1c"));
    wizard->showReport();
    QTest::qWait(20);
    ASSERT_NE(viewer(), nullptr) << said();
    EXPECT_TRUE(m_run->host.messages.isEmpty()) << said();

    // The sale's own window prints the layout chosen.
    ASSERT_TRUE(MenuCompiler::openDocument(m_run->ctx, m_window->windows(), WindowNames::OutgoingWaybill, sale));
    QTest::qWait(50);
    m_window->dispatcher().doActiveMenu(Cmd::DocumentToReport);   // Document to Report
    QTest::qWait(50);
    EXPECT_TRUE(m_run->host.messages.isEmpty()) << said();
    EXPECT_EQ(viewer()->shown().number, 5);
    EXPECT_EQ(viewer()->pageView().pageCount(), 1);
    maximizeViewer();
    shot(*m_window, QStringLiteral("accounting_02_invoice_1c"));
    const QString words = pdfWords(QStringLiteral("accounting_03_invoice_1c_pdf"));
    // What the client's bookkeeper reads: the supplier's requisites with their captions,
    // receiver and payer, the payment method, the net price and the three totals, the words.
    for (const char* expected : {"Supplier Good Trade Ltd", "Tax ID: 7701", "Account Number: 4070", "Bank Name: First Bank", "MFO: 044",
                                 "Receiver Cafe Rio", "Payer Cafe Rio", "S-15", "Bank transfer", "Order 7", "Green tea 100 g",
                                 "Net Price", "10.00", "40.00", "8.00", "48.00", "Forty Eight"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " missing in: " << words.toStdString();
}

TEST_P(AccountingFormsWalkTest, ThePaymentOrderOfACashPaymentFromTheWizard)
{
    start();
    auto c = mainDb();
    const QDate day = m_run->ctx.now().date();
    const QDateTime when(day, QTime(10, 0));
    // An approved payment to the client as the cash posting leaves it.
    c->execute(QStringLiteral("insert into nakl(nakl_type, doc_number, date_nakl, date_utv, point1_number, point2_number, rash_prih, r_dol,"
                              " sum_rozn, sum_dol, kurs, utv, osn) values (8, 'P-3', ?, ?, ?, ?, 0, 0, 250, 25, 10, 1, 'For invoice S-15')"),
               {when, when, m_store, m_client});

    m_window->dispatcher().doActiveMenu(Cmd::ReportWizard);
    QTest::qWait(20);
    auto* wizard = childWindow<ReportWizard>(*m_window->mdiArea());
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizard->selectReport(36));
    wizard->setPeriod(day.addDays(-7), day);
    shot(*m_window, QStringLiteral("accounting_04_wizard_payment_order"));
    wizard->showReport();
    QTest::qWait(20);
    ASSERT_NE(viewer(), nullptr) << said();
    EXPECT_TRUE(m_run->host.messages.isEmpty()) << said();
    EXPECT_EQ(viewer()->shown().number, 36);
    EXPECT_EQ(viewer()->pageView().pageCount(), 1);
    maximizeViewer();
    shot(*m_window, QStringLiteral("accounting_05_payment_order"));
    const QString words = pdfWords(QStringLiteral("accounting_06_payment_order_pdf"));
    // Two copies of one order: the payer's and the receiver's banks, the amount in figures and
    // in words under the order's own default currency name, as the books name none.
    for (const char* expected : {"Copy 1", "Copy 2", "P-3", "Good Trade Ltd", "First Bank", "Cafe Rio", "Second Bank", "2020", "250.00",
                                 "Two Hundred Fifty rub. 00 kop.", "For invoice S-15"})
        EXPECT_EQ(words.count(QString::fromUtf8(expected)), QString::fromUtf8(expected).startsWith(QLatin1String("Copy")) ? 1 : 2)
            << expected << " in: " << words.toStdString();
}

ORV_ON_BOTH_ENGINES(AccountingFormsWalkTest);

} // namespace
