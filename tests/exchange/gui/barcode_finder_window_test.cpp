/*
 * Drives the barcode window against a local web server that returns the answers a test has set.
 * The fixture puts the server's address and a user key into the program's parameters, and the
 * window gets them through the context. A test sets the answer first, then builds the window,
 * clicks Find and checks the list, the messages shown, the request path and the name handed back.
 */
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>

#include "exchange/gui/barcode_finder_window.h"
#include "exchange/web_server.h"
#include "lang/message_ids.h"
#include "session/global_params.h"
#include "support/schema_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class BarcodeFinderWindowTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // checked here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
        SetORVParam(ctx(), QStringLiteral("BarcodeCatalogServiceAddress"), ParamText, m_server->base());
        SetORVParam(ctx(), QStringLiteral("BarcodeCatalogUserKey"), ParamText, QStringLiteral("0f0e0d0c-0000-4000-8000-00000000abcd"));
        ui().clear();
    }
    QTemporaryDir m_dir;
    // Declared after the folder whose path it is given, so it is destroyed before the folder is
    // removed.
    std::unique_ptr<LoopbackWebServer> m_server;
};

TEST_P(BarcodeFinderWindowTest, TheChosenNameIsHandedBack)
{
    m_server->answer(QStringLiteral("/GoodsCatalog/GetGoodsAnswer"),
                     QStringLiteral(R"([{"GoodsItemId":1,"GoodsItemName":"Tea"},{"GoodsItemId":2,"GoodsItemName":"Green tea"}])"));
    BarcodeFinderWindow w(ctx());
    w.txtBarcode()->setText(QStringLiteral("4820000000011"));
    w.btnFind()->click();
    // The list is read with no wait after the click, so the request has to be complete by the time
    // click() returns.
    ASSERT_EQ(w.lstGoodsItems()->count(), 2);
    EXPECT_EQ(w.lstGoodsItems()->item(0)->text(), QStringLiteral("Tea"));
    EXPECT_EQ(w.lstGoodsItems()->item(1)->text(), QStringLiteral("Green tea"));
    EXPECT_TRUE(w.btnFind()->isEnabled());
    // Comparing the whole list also proves that one click sends one request.
    EXPECT_EQ(m_server->paths(),
              QStringList{QStringLiteral("/GoodsCatalog/GetGoodsAnswer?barcode=4820000000011&userKey=0f0e0d0c-0000-4000-8000-00000000abcd&culture=ru")});
    // The second row, so that a result taken from the first by default would show.
    w.lstGoodsItems()->setCurrentRow(1);
    w.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    EXPECT_EQ(w.result(), QStringLiteral("Green tea"));
}

TEST_P(BarcodeFinderWindowTest, NothingFoundIsSaidAndNothingChosen)
{
    struct Case {
        const char* name;
        QString body;
        int status;
        QList<int> messages;
    };
    const QList<Case> cases{
        {"an empty list", QStringLiteral("[]"), 200, {Msg::BarcodeNothingFound}},
        {"a failed request", QStringLiteral("down"), 503, {Msg::WebRequestFailed, Msg::BarcodeNothingFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no messages, so after the loop ui() holds those of the last one.
        // The failed request has to stay last for the check on the key to cover it.
        ui().clear();
        m_server->answer(QStringLiteral("/GoodsCatalog/GetGoodsAnswer"), c.body, c.status);
        BarcodeFinderWindow w(ctx());
        w.txtBarcode()->setText(QString());  // an empty barcode is still asked for
        w.btnFind()->click();
        EXPECT_EQ(w.lstGoodsItems()->count(), 0);
        EXPECT_EQ(ui().numbers(), c.messages);
        // value(0) gives an empty string when no request came, so the check fails instead of
        // reading past the end.
        EXPECT_TRUE(m_server->paths().value(0).startsWith(QStringLiteral("/GoodsCatalog/GetGoodsAnswer?barcode=&userKey=")));
        w.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        EXPECT_EQ(w.result(), QString());
    }
    // A failure never shows the user key.
    for (const MessageRequest& m : ui().messages)
        EXPECT_FALSE(m.params.join(QString()).contains(QStringLiteral("abcd")));
}

ORV_ON_BOTH_ENGINES(BarcodeFinderWindowTest);

} // namespace
