#include "lang/gui/message_box.h"

#include "db/connection.h"
#include "workstation/context.h"
#include "session/local_databases.h"
#include "workstation/local_params.h"
#include "lang/messages.h"
#include "shell/gui/gui_uihost.h"
#include "support/in_posting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Acts on the message box that is open once the event loop runs again; a box that cannot be
// acted on is closed so the test never hangs.
void onOpenBox(int afterMs, const std::function<void(QMessageBox*)>& act)
{
    QTimer::singleShot(afterMs, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                act(box);
                if (box->isVisible())
                    box->done(0);
                return;
            }
        }
    });
}

void press(QMessageBox* box, QMessageBox::StandardButton which)
{
    if (QAbstractButton* b = box->button(which))
        b->click();
}

// A workstation whose messages are real boxes, with seconds of the self-closing box shortened.
class GuiMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(m_dir.isValid());
        PathRoots roots;
        roots.documents = m_dir.path() + QStringLiteral("/docs");
        roots.programs = m_dir.path() + QStringLiteral("/programs");
        roots.program = roots.programs + QStringLiteral("/orv3");
        QDir().mkpath(roots.documents);
        host.setTimedBoxSecond(10);
        ctx = std::make_unique<Context>(host, Paths(roots));
        ctx->setSystemLocale(QLocale::c());
        ASSERT_TRUE(openLocalDatabases(*ctx));
        SetLocalParam(*ctx, QStringLiteral("code_lng"), 1);
        ctx->local(LocalDatabase::Lp).execute(
            QStringLiteral("insert into trans_table_msg (code_msg, lang_number, lng_msg) values (90100, 1, 'Posting stopped')"));
    }

    QTemporaryDir m_dir;
    GuiUiHost host;
    std::unique_ptr<Context> ctx;
};

TEST_F(GuiMessageTest, AnUnansweredBoxInsideAPostingClosesItselfAndAnswersAsItsButtonsSay)
{
    InPosting posting(*ctx);
    SetLocalParam(*ctx, QStringLiteral("MsgLifeTime"), 2);
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKCancel), vbCancel);
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbYesNoCancel + vbQuestion), vbCancel);
    // A box that only tells waits for the posting to end and is shown then, for as long as the
    // user needs.
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKOnly), 0);
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    bool shown = false;
    onOpenBox(50, [&](QMessageBox* box) {
        shown = box->text().contains(QStringLiteral("Posting stopped"));
        press(box, QMessageBox::Ok);
    });
    posting.end();
    EXPECT_TRUE(shown);
}

// The self-closing box counts its seconds down where the user reads; left alone, it says it
// closed unanswered, and the message routine gives the caller Cancel and notes the question.
TEST_F(GuiMessageTest, TheSelfClosingBoxCountsDownAndSaysItClosedUnanswered)
{
    MessageRequest request;
    request.number = 90100;
    request.text = QStringLiteral("90100: Posting stopped");
    request.buttons = vbOKCancel;
    request.timeoutSeconds = 30;
    request.timeoutAnswer = vbCancel;
    request.countdownText = QStringLiteral("Cancels in <seconds> s");
    // What the box shows as its seconds go by: the whole life at first, then ever less.
    QList<int> shown;
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    const QString text = box->informativeText();
                    ASSERT_TRUE(text.startsWith(QStringLiteral("Cancels in ")) && text.endsWith(QStringLiteral(" s"))) << text.toStdString();
                    const int left = text.mid(11, text.size() - 13).toInt();
                    if (shown.isEmpty() || shown.last() != left)
                        shown << left;
                }
        });
        watch.start(2);
        EXPECT_EQ(showMessageBox(request, nullptr, 10), kClosedUnanswered);
    }
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown.first(), 30);
    for (int i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i], shown[i - 1]);
    EXPECT_GE(shown.last(), 1);

    // Answered while it counts: the answer, never the time-out's.
    onOpenBox(30, [](QMessageBox* box) { press(box, QMessageBox::Ok); });
    EXPECT_EQ(showMessageBox(request, nullptr, 10), vbOK);
    onOpenBox(30, [](QMessageBox* box) { press(box, QMessageBox::Cancel); });
    EXPECT_EQ(showMessageBox(request, nullptr, 10), vbCancel);

    // Through the message routine inside a posting: Cancel to the caller, the question noted.
    InPosting posting(*ctx);
    SetLocalParam(*ctx, QStringLiteral("MsgLifeTime"), 2);
    ctx->unansweredQuestion() = {};
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKCancel), vbCancel);
    EXPECT_EQ(ctx->unansweredQuestion().number, 90100);
    EXPECT_EQ(ctx->unansweredQuestion().seconds, 2);
}

TEST_F(GuiMessageTest, TheSelfClosingBoxCarriesItsTitleAndCanBeAnswered)
{
    InPosting posting(*ctx);
    SetLocalParam(*ctx, QStringLiteral("MsgLifeTime"), 1000);
    QString title;
    QString text;
    onOpenBox(0, [&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        press(box, QMessageBox::Ok);
    });
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKCancel), vbOK);
    EXPECT_EQ(title, QStringLiteral("Timed Message Box"));
    EXPECT_EQ(text, QStringLiteral("90100: Posting stopped"));
}

TEST_F(GuiMessageTest, AYesNoBoxStaysOpenUntilTheUserAnswers)
{
    bool stillOpen = false;
    onOpenBox(200, [&](QMessageBox* box) {   // twenty close requests later
        stillOpen = box->isVisible();
        press(box, QMessageBox::Yes);
    });
    EXPECT_EQ(TimedMsgBox(QStringLiteral("Go on?"), 1, vbYesNo, QStringLiteral("Timed Message Box"), nullptr, 10), vbYes);
    EXPECT_TRUE(stillOpen);
}

TEST_F(GuiMessageTest, EscapeAnswersOnlyWhereTheBoxHasCancelOrOKAlone)
{
    auto escape = [](QMessageBox* box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &key);
    };
    bool stayed = false;
    onOpenBox(0, [&](QMessageBox* box) {
        escape(box);
        stayed = box->isVisible();
        press(box, QMessageBox::Yes);
    });
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbYesNo), vbYes);
    EXPECT_TRUE(stayed);
    onOpenBox(0, escape);
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKCancel), vbCancel);
    onOpenBox(0, escape);
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbOKOnly), 0);
}

TEST_F(GuiMessageTest, APlainBoxWaitsForItsAnswer)
{
    QString title;
    onOpenBox(50, [&](QMessageBox* box) {
        title = box->windowTitle();
        press(box, QMessageBox::No);
    });
    EXPECT_EQ(ShowMessage(*ctx, MessageId(90100), {}, vbYesNoCancel), vbNo);
    EXPECT_EQ(title, QStringLiteral("ORV"));
}

// Two questions answered from the keyboard one after the other: the keyboard is back in the box
// of the window that asked each time, so its next key needs no click.
TEST(MessageBoxFocus, TheKeyboardGoesBackToTheWidgetThatAsked)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (int question = 0; question < 2; ++question) {
        onOpenBox(20, [](QMessageBox* open) { QTest::keyClick(open, Qt::Key_Return); });
        MessageRequest request;
        request.text = QStringLiteral("Sure?");
        request.buttons = vbYesNo;
        EXPECT_EQ(showMessageBox(request, &window), vbYes);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

} // namespace
} // namespace orv::test
