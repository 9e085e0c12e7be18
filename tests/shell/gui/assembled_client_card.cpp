// The client card and list in the assembled program, as a user meets them: Edit without the
// right, the import's new supplier, the fixed discount's label, a paste of another text on a new
// card, the steps' navigation bar and the two split pages.
#include "windowkit/gui/widget_windows.h"
#include "delivery/gui/client_delivery_tabs.h"
#include "delivery/gui/split_page.h"
#include "import/fixture_files.h"
#include "import/gui/document_import_window.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "platform/grid/flex_grid.h"
#include "shell/gui/assembled_cards.h"
#include "ui/gui/grid_controls.h"
#include "ui/gui/grid_navigator.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolBar>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {

class ClientCardTest : public CardsTest {
protected:
    static void choose(QComboBox& box, int index)
    {
        box.setFocus();
        box.setCurrentIndex(index);
        emit box.activated(index);
        QCoreApplication::processEvents();
    }
    static QPushButton* button(QWidget& window, const char* name) { return window.findChild<QPushButton*>(QLatin1String(name)); }
    ClientCardWindow* newClientCard(Program& p)
    {
        command(p, Cmd::NewClient);
        auto* card = shown<ClientCardWindow>(p);
        EXPECT_TRUE(card && card->card().isNew()) << p.run->host.numbers().value(0);
        return card;
    }
};

// Edit in the client list for a user who may no longer edit clients: message 222, whose text
// names no list of its own (it serves the goods catalogue too), and no card.
TEST_P(ClientCardTest, EditInTheClientListWithoutTheRightSaysSo)
{
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::Clients));
    CardList* list = shown<CardList>(p);
    ASSERT_NE(list, nullptr);
    mainDb()->execute(QStringLiteral("update \"user\" set cli_sprav=0 where user_name='1'"));
    ASSERT_NO_FATAL_FAILURE(clickRowOf(*list, m_books.client));
    p.run->host.messages.clear();
    QTest::mouseClick(button(*list, "btnEdit"), Qt::LeftButton);
    QTest::qWait(20);
    ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::NoRightToEditGoods});
    const QString text = p.run->host.messages.value(0).text;
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("goods"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("товар"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_EQ(shown<ClientCardWindow>(p), nullptr);
}

// The document import's supplier the books do not know goes into a new client card, while the
// card of another client was open: that card goes, and its client keeps its name.
TEST_P(ClientCardTest, TheImportsNewSupplierGoesToANewCard)
{
    mainDb()->execute(QStringLiteral("update point set name_point='Old Supplier' where point_number=?"), {m_books.supplier});
    Program p = startAsAdministrator();
    const QPointer<ClientCardWindow> card = openClientCard(p, m_books.client);
    ASSERT_FALSE(card.isNull());
    // The import is started from the open purchase invoice's ribbon.
    ASSERT_NE(open(p, QStringLiteral("nakl_prihod"), m_books.purchase), nullptr);
    chooseInNextFileDialog(importFixture(QStringLiteral("delivery_note.xls")));
    ASSERT_NO_FATAL_FAILURE(command(p, Cmd::DocumentImportWizard));
    QTest::qWait(100);
    auto* wizard = shown<DocumentImportWindow>(p);
    ASSERT_NE(wizard, nullptr) << p.run->host.numbers().value(0);
    shot(*p.window, QStringLiteral("import_wizard_with_a_client_card_open"));
    ASSERT_EQ(wizard->step(), 1);
    // The number, the date and the supplier's name picked in the sheet; the next step looks
    // for the supplier and, answered Yes, opens a card for a new one.
    FlexGrid& note = *wizard->grid();
    const QString supplier = note.text(3, 3).trimmed();
    ASSERT_FALSE(supplier.isEmpty());
    p.run->host.messages.clear();
    p.run->host.answers << vbYes;
    for (const int row : {1, 2, 3}) {
        ASSERT_TRUE(note.setCurrentCell(row, 3));
        wizard->nextButton()->click();
        QTest::qWait(20);
    }
    EXPECT_EQ(p.run->host.numbers().value(0), Msg::ImportSupplierNotFound);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
    auto* fresh = shown<ClientCardWindow>(p);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->card().isNew());
    EXPECT_EQ(fresh->lineNamed(QStringLiteral("name_point"))->text(), supplier);
    EXPECT_EQ(scalar(QStringLiteral("select name_point from point where point_number=?"), {m_books.client}).toString(), QStringLiteral("Client Co"));
    shot(*p.window, QStringLiteral("new_supplier_card"));
}

// The fixed discount's percent box and its label "Discount Percent, %" show together, only for
// a fixed discount; the steps with their navigation bar only for a stepped one.
TEST_P(ClientCardTest, TheFixedPercentShowsWithItsLabel)
{
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.cardHolder);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::Calculation)));
    const QString caption = TranslateWord(p.run->ctx, QStringLiteral("Discount Percent, %"), QStringLiteral("client_form"));
    QLabel* label = nullptr;
    for (QLabel* l : card->findChildren<QLabel*>())
        if (l->text() == caption)
            label = l;
    ASSERT_NE(label, nullptr);
    QWidget* percent = card->numberNamed(QStringLiteral("discount_card_percent"));
    QWidget* bar = card->findChild<QWidget*>(QStringLiteral("CommandBarsFrame1"));
    ASSERT_NE(bar, nullptr);
    for (const int type : {0, 1, 2, 0}) {
        SCOPED_TRACE(type);
        choose(*card->discountTypeList(), type);
        EXPECT_EQ(percent->isVisible(), type == 0);
        EXPECT_EQ(label->isVisible(), type == 0);
        EXPECT_EQ(card->discountRulesGrid()->isVisible(), type == 1);
        EXPECT_EQ(bar->isVisible(), type == 1);
        shot(*p.window, QStringLiteral("client_card_discount_type_%1").arg(type));
    }
}

// Contract and licence dates nobody entered stay empty: the card shows them blank, Apply stores
// none, and so it is after the program starts again.
TEST_P(ClientCardTest, DatesNobodyEnteredStayEmptyThroughApplyAndARestart)
{
    const QStringList dates{QStringLiteral("contract_start_date"), QStringLiteral("contract_end_date"), QStringLiteral("licence_end_date")};
    mainDb()->execute(QStringLiteral("update point set contract_start_date=null, contract_end_date=null, licence_end_date=null where point_number=?"),
                      {m_books.client});
    for (const bool afterRestart : {false, true}) {
        SCOPED_TRACE(afterRestart ? "after a restart" : "first opening");
        Program p = startAsAdministrator();
        ClientCardWindow* card = openClientCard(p, m_books.client);
        ASSERT_NE(card, nullptr);
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::BankFiscal)));
        for (const QString& name : dates) {
            auto* box = card->findChild<QDateEdit*>(name);
            ASSERT_NE(box, nullptr) << name.toStdString();
            EXPECT_TRUE(box->text().trimmed().isEmpty()) << name.toStdString() << ": " << box->text().toStdString();
        }
        shot(*p.window, QStringLiteral("client_card_empty_dates_%1").arg(afterRestart));
        QTest::mouseClick(button(*card, "btnApply"), Qt::LeftButton);
        QTest::qWait(30);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.run->host.numbers(), QList<int>{});
        for (const QString& name : dates)
            EXPECT_TRUE(scalar(QStringLiteral("select %1 from point where point_number=?").arg(name), {m_books.client}).isNull()) << name.toStdString();
    }
    // A date picked is stored, and shows again.
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.client);
    ASSERT_NE(card, nullptr);
    auto* start = card->findChild<QDateEdit*>(QStringLiteral("contract_start_date"));
    start->setDate(QDate(2026, 3, 2));
    QTest::mouseClick(button(*card, "btnApply"), Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_EQ(scalar(QStringLiteral("select contract_start_date from point where point_number=?"), {m_books.client}).toDateTime().date(), QDate(2026, 3, 2));
    EXPECT_TRUE(scalar(QStringLiteral("select contract_end_date from point where point_number=?"), {m_books.client}).isNull());
}

// Paste Discount on a new card with a text that is no copied discount does nothing: the client
// is not written, and nobody is asked for its name and group.
TEST_P(ClientCardTest, PastingAnotherTextOnANewCardDoesNothing)
{
    Program p = startAsAdministrator();
    QGuiApplication::clipboard()->setText(QStringLiteral("Milk 1 l;40;"));
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named, in a group" : "nothing typed");
        ClientCardWindow* card = newClientCard(p);
        ASSERT_NE(card, nullptr);
        if (named) {
            QTest::keyClicks(card->lineNamed(QStringLiteral("name_point")), QStringLiteral("Newcomer"));
            choose(*card->groupList(), card->groupList()->findText(QStringLiteral("Retail")));
        }
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::Calculation)));
        p.run->host.messages.clear();
        QTest::mouseClick(button(*card, "btnDiscountPaste"), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(p.run->host.messages.isEmpty()) << p.run->host.numbers().value(0);
        EXPECT_TRUE(card->card().isNew());
        EXPECT_EQ(count(QStringLiteral("point"), QStringLiteral("name_point='Newcomer'")), 0);
        closeWithFrame(card);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The discount steps have their navigation bar: Move Last and Move First go to the last and
// the first step, and the record number box follows.
TEST_P(ClientCardTest, TheStepsHaveTheirNavigationBar)
{
    for (const double sum : {1000.0, 5000.0, 9000.0})
        insert(QStringLiteral("discount_rules"), QStringLiteral("discount_rules_number"),
               {{QStringLiteral("point_number"), m_books.client}, {QStringLiteral("sales_sum"), sum}, {QStringLiteral("discount_percent"), 0.01},
                {QStringLiteral("sales_period"), 30}});
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.client);
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(ClientTab::Calculation)));
    QWidget* frame = card->findChild<QWidget*>(QStringLiteral("CommandBarsFrame1"));
    ASSERT_NE(frame, nullptr);
    auto* bar = frame->findChild<QToolBar*>();
    ASSERT_TRUE(bar && bar->isVisible());
    const auto press = [&](NavigatorCommand command) {
        for (QAction* a : bar->actions())
            if (a->data().toInt() == int(command)) {
                QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
                QTest::qWait(20);
                return;
            }
        FAIL() << "no button " << int(command);
    };
    DataGrid& steps = *card->discountRulesGrid();
    ASSERT_EQ(steps.recordRowCount(), 3);
    ASSERT_NO_FATAL_FAILURE(press(NavigatorCommand::MoveLast));
    EXPECT_EQ(steps.row(), 2);
    EXPECT_DOUBLE_EQ(steps.fieldValue(steps.row(), QStringLiteral("sales_sum")).toDouble(), 9000);
    ASSERT_NO_FATAL_FAILURE(press(NavigatorCommand::MoveFirst));
    EXPECT_EQ(steps.row(), 0);
    QLineEdit* number = frame->findChild<QLineEdit*>();
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->text().contains(QLatin1Char('1'))) << number->text().toStdString();
    shot(*p.window, QStringLiteral("client_card_steps_navigator"));
}

// The agent's category and route pages are split by a bar the user drags: dragged to either
// edge it stops 1500 twips from it, and it keeps its place when the card grows.
TEST_P(ClientCardTest, TheAgentsSplitPagesKeepTheirBarsOffTheEdges)
{
    mainDb()->execute(QStringLiteral("update point set comm_agent=1, agent_use_routes=1 where point_number=?"), {m_books.cardHolder});
    Program p = startAsAdministrator();
    ClientCardWindow* card = openClientCard(p, m_books.cardHolder);
    ASSERT_NE(card, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(card->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showNormal();
    frame->resize(1100, 700);
    QTest::qWait(20);
    const struct {
        ClientTab tab;
        const char* bar;
    } pages[] = {{ClientTab::Categories, "imgSplitter"}, {ClientTab::Routes, "imgSplitter2"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.bar);
        ASSERT_NO_FATAL_FAILURE(showTab(*card->tabs(), int(page.tab)));
        auto* split = card->tabs()->widget(int(page.tab))->findChild<QSplitter*>(QLatin1String(page.bar));
        ASSERT_TRUE(split && split->isVisible());
        const int margin = toPixels(split, kSplitMarginTwips);
        QSplitterHandle* handle = split->handle(1);
        const auto drag = [&](int dx) {
            const QPoint from = handle->rect().center();
            QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(handle, from + QPoint(dx / 2, 0));
            QTest::mouseMove(handle, from + QPoint(dx, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
            QTest::qWait(20);
        };
        drag(-3000);
        EXPECT_EQ(split->sizes().value(0), margin);
        drag(3000);
        EXPECT_EQ(split->sizes().value(1), margin);
        drag(-300);
        shot(*p.window, QStringLiteral("client_card_%1").arg(QLatin1String(page.bar)));
        const int left = split->sizes().value(0);
        EXPECT_GT(left, margin);
        frame->resize(frame->width() + 200, frame->height());
        QTest::qWait(20);
        EXPECT_EQ(split->sizes().value(0), left);
        frame->resize(frame->width() - 200, frame->height());
        QTest::qWait(20);
    }
}

ORV_ON_BOTH_ENGINES(ClientCardTest);

} // namespace
