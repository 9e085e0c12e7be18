// Typing not saved in a card is never lost, or kept, without a word: the close box of a card
// holding typing asks (Yes saves, No closes without it, Cancel stays), Escape is the card's
// Cancel, and closing the program asks once for every window holding typing. An invoice with a
// quantity half typed asks the same. What the books hold is read after Qt's deferred deletion.
#include "clients/gui/point_card_window.h"
#include "lang/message_ids.h"
#include "shell/gui/assembled_cards.h"
#include "shell/gui/window_closing.h"
#include "waybill/gui/waybill_window.h"

#include <QLineEdit>
#include <QPointer>

using namespace orv;
using namespace orv::test;

namespace {

class UnsavedTypingTest : public CardsTest {
protected:
    // Keys pressed into the box, as the user types them.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QCoreApplication::processEvents();
    }
    static void closeBox(QWidget& window)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        ASSERT_NE(frame, nullptr);
        frame->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString pointName(int point) { return scalar(QStringLiteral("select name_point from point where point_number=?"), {point}).toString(); }
};

// The close box of a card holding typing: Yes stores it and the card goes, No drops it and the
// card goes, Cancel keeps the card with its typing and stores nothing. The client card and the
// department card alike.
TEST_P(UnsavedTypingTest, TheCloseBoxOfATypedCardAsksAndDoesWhatTheAnswerSays)
{
    const struct {
        const char* what;
        int answer;
        bool stored;
        bool stays;
    } answers[] = {{"Yes", vbYes, true, false}, {"No", vbNo, false, false}, {"Cancel", vbCancel, false, true}};
    for (const bool department : {false, true}) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(department ? "department card, " : "client card, ") + a.what);
            const int record = department ? m_books.branch : m_books.client;
            const QString before = pointName(record);
            Program p = startAsAdministrator();
            QPointer<QWidget> card;
            if (department) {
                ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Locations, record));
                card = shown<PointCardWindow>(p);
            } else {
                card = openClientCard(p, record);
            }
            ASSERT_FALSE(card.isNull()) << p.run->host.numbers().value(0);
            ASSERT_NO_FATAL_FAILURE(typeInto(card->findChild<QLineEdit*>(QStringLiteral("name_point")), QStringLiteral("Typed Name")));
            shot(*p.window, QStringLiteral("typed_card_before_close_box"));
            p.run->host.messages.clear();
            p.run->host.answers.enqueue(a.answer);
            ASSERT_NO_FATAL_FAILURE(closeBox(*card));
            ASSERT_EQ(p.run->host.numbers().value(0), Msg::UnsavedTypingQuestion);
            EXPECT_EQ(pointName(record), a.stored ? QStringLiteral("Typed Name") : before);
            EXPECT_EQ(!card.isNull() && card->isVisible(), a.stays);
            if (a.stays) {
                EXPECT_EQ(card->findChild<QLineEdit*>(QStringLiteral("name_point"))->text(), QStringLiteral("Typed Name"));
            }
            // A card closed without typing asks nothing.
            if (card && !a.stays) {
                p.run->host.messages.clear();
                ASSERT_NO_FATAL_FAILURE(closeBox(*card));
                EXPECT_TRUE(p.run->host.numbers().isEmpty());
            }
            mainDb()->execute(QStringLiteral("update point set name_point=? where point_number=?"), {before, record});
        }
    }
}

// Escape in a card is its Cancel: the card goes at once, asks nothing and stores nothing, also
// with the keyboard in one of its boxes; a card without typing goes the same way.
TEST_P(UnsavedTypingTest, EscapeInACardIsItsCancel)
{
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "untouched");
        const QString before = pointName(m_books.client);
        Program p = startAsAdministrator();
        QPointer<ClientCardWindow> card = openClientCard(p, m_books.client);
        ASSERT_FALSE(card.isNull());
        QLineEdit* name = card->findChild<QLineEdit*>(QStringLiteral("name_point"));
        if (typed) {
            ASSERT_NO_FATAL_FAILURE(typeInto(name, QStringLiteral("Typed Name")));
        }
        name->setFocus();
        p.run->host.messages.clear();
        QTest::keyClick(name, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(card.isNull() || !card->isVisible());
        EXPECT_TRUE(p.run->host.numbers().isEmpty()) << p.run->host.numbers().value(0);
        EXPECT_EQ(pointName(m_books.client), before);
    }
}

// Closing the program with two typed cards asks once, naming both: Cancel keeps the program and
// both cards with their typing; asked again, Yes stores both and the program ends.
TEST_P(UnsavedTypingTest, ClosingTheProgramAsksOnceForEveryTypedCard)
{
    const QString clientBefore = pointName(m_books.client);
    const QString departmentBefore = pointName(m_books.branch);
    Program p = startAsAdministrator();
    ASSERT_NO_FATAL_FAILURE(editFromList(p, Cmd::Locations, m_books.branch));
    QPointer<PointCardWindow> department = shown<PointCardWindow>(p);
    ASSERT_FALSE(department.isNull());
    ASSERT_NO_FATAL_FAILURE(typeInto(department->findChild<QLineEdit*>(QStringLiteral("name_point")), QStringLiteral("Typed Branch")));
    // The department list goes, the client list comes.
    ASSERT_NO_FATAL_FAILURE(closeBox(*shown<CardList>(p)));
    QPointer<ClientCardWindow> client = openClientCard(p, m_books.client);
    ASSERT_FALSE(client.isNull());
    ASSERT_NO_FATAL_FAILURE(typeInto(client->findChild<QLineEdit*>(QStringLiteral("name_point")), QStringLiteral("Typed Client")));
    ASSERT_FALSE(department.isNull());

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbCancel);
    p.window->closeProgram();
    QCoreApplication::processEvents();
    ASSERT_EQ(p.run->host.numbers(), QList<int>{Msg::UnsavedTypingOnExit});
    EXPECT_EQ(p.run->host.messages[0].params.value(0), QStringLiteral("2"));
    EXPECT_FALSE(client.isNull());
    EXPECT_FALSE(department.isNull());
    EXPECT_TRUE(p.window->isVisible());
    EXPECT_EQ(pointName(m_books.client), clientBefore);
    shot(*p.window, QStringLiteral("exit_cancelled_two_typed_cards"));

    p.run->host.messages.clear();
    p.run->host.answers.enqueue(vbYes);
    EXPECT_THROW(p.window->closeProgram(), ProgramTerminated);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(p.run->host.numbers().value(0), Msg::UnsavedTypingOnExit);
    // Asked once: the cards then go without asking again.
    EXPECT_EQ(p.run->host.numbers().count(Msg::UnsavedTypingOnExit), 1);
    EXPECT_FALSE(p.run->host.numbers().contains(Msg::UnsavedTypingQuestion));
    EXPECT_EQ(pointName(m_books.client), QStringLiteral("Typed Client"));
    EXPECT_EQ(pointName(m_books.branch), QStringLiteral("Typed Branch"));
}

// An invoice's quantity typed into its cell and not left: the invoice's close box asks; No
// leaves the line as stored, Yes writes the quantity as leaving the cell does.
TEST_P(UnsavedTypingTest, AnInvoiceClosedWithAQuantityHalfTypedAsks)
{
    const double stored = scalar(QStringLiteral("select kol from list where nakl_number=?"), {m_books.sale}).toDouble();
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        Program p = startAsAdministrator();
        WaybillWindow* window = open(p, QStringLiteral("nakl_rashod"), m_books.sale);
        ASSERT_NE(window, nullptr);
        DataGrid& grid = lineGrid(*window);
        ASSERT_GE(grid.recordRowCount(), 1);
        click(grid, 0, QStringLiteral("kol"));
        grid.setEditActive(true);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("7"));
        ASSERT_TRUE(grid.editActive());
        p.run->host.messages.clear();
        p.run->host.answers.enqueue(answer);
        ASSERT_NO_FATAL_FAILURE(closeBox(*window));
        ASSERT_EQ(p.run->host.numbers().value(0), Msg::UnsavedTypingQuestion);
        EXPECT_FALSE(window->isVisible());
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select kol from list where nakl_number=?"), {m_books.sale}).toDouble(),
                         answer == vbYes ? 7.0 : stored);
        mainDb()->execute(QStringLiteral("update list set kol=? where nakl_number=?"), {stored, m_books.sale});
    }
}

ORV_ON_BOTH_ENGINES(UnsavedTypingTest);

} // namespace
