#include "lang/message_ids.h"
#include "session/local_databases.h"
#include "session/main_connection.h"
#include "shell/gui/gui_uihost.h"
#include "workstation/context.h"
#include "workstation/local_params.h"

#include <QApplication>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace orv;

namespace {

// The real screen host, its message boxes recorded instead of shown.
class RecordingGuiHost : public GuiUiHost {
public:
    QList<MessageRequest> messages;
    int showMessage(const MessageRequest& request) override
    {
        messages << request;
        return request.buttons % 16 == vbOKOnly ? 0 : vbOK;
    }
};

// A window that counts how often it is painted.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// A server that takes every connection and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                m_taken.push_back(s);
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket*> m_taken;
};

QProgressDialog* waitBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible() && box->objectName() == QLatin1String("WaitForWork"))
            return box;
    return nullptr;
}

// A server that accepts the connection and never answers: the window keeps painting, a box with
// Cancel shows after a moment, and the connect ends with its reason at the workstation's
// connect time-out; or, cancelled, at once and without a word.
TEST(ConnectWait, AServerThatNeverAnswersNeitherFreezesTheWindowNorHoldsItBeyondTheTimeOut)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "timed out");
        QTemporaryDir dir;
        PathRoots roots{dir.filePath(QStringLiteral("docs")), dir.filePath(QStringLiteral("programs")), dir.filePath(QStringLiteral("programs/orv3"))};
        RecordingGuiHost host;
        Context ctx(host, Paths(roots));
        ASSERT_TRUE(openLocalDatabases(ctx));
        SetLocalParam(ctx, QStringLiteral("ConnectionTimeOut"), 2);

        SilentServer server;
        PaintCounter window;
        window.resize(240, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTimer repaint;
        QObject::connect(&repaint, &QTimer::timeout, &window, [&] { window.update(); });
        repaint.start(30);

        QString boxText;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QProgressDialog* box = waitBox()) {
                boxText = box->labelText();
                if (cancel)
                    box->findChild<QPushButton*>()->click();
            }
        });
        watch.start(50);

        const int paintsBefore = window.paints;
        const QString cs = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:%1;Initial Catalog=books;User ID=u;Password=topsecret")
                               .arg(server.port());
        const std::unique_ptr<Connection> c = OpenConnection(ctx, cs, true);
        watch.stop();

        EXPECT_FALSE(c);
        EXPECT_TRUE(boxText.contains(QStringLiteral("127.0.0.1:%1/books").arg(server.port()))) << boxText.toStdString();
        EXPECT_GT(window.paints, paintsBefore);
        EXPECT_EQ(waitBox(), nullptr);
        if (cancel) {
            EXPECT_TRUE(host.messages.isEmpty());
        } else {
            ASSERT_EQ(host.messages.size(), 1);
            // Told in the program's words; the server's own answer stands in the status bar.
            EXPECT_EQ(host.messages[0].number, Msg::ServerDatabaseUnreachable) << host.messages[0].text.toStdString();
            EXPECT_FALSE(host.messages[0].text.contains(QStringLiteral("topsecret")));
        }
    }
}

} // namespace
