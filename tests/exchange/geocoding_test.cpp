/*
 * Checks the address lookup against a loopback web server that returns a fixed XML answer. SetUp
 * stores the server's address and a key as parameters, which the lookup reads, so a test provokes
 * a failure by changing the answer or the parameter. The query, the returned point and the user
 * messages are then compared.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/web/geocoding.h"
#include "exchange/web_server.h"
#include "lang/message_ids.h"
#include "lang/translate.h"
#include "session/global_params.h"
#include "support/schema_fixture.h"
#include "workstation/local_params.h"

namespace orv::test {
namespace {

class GeocodingTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be
        // checked here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
        SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, m_server->base());
        SetORVParam(ctx(), QStringLiteral("MapsServiceKey"), ParamText, QStringLiteral("K3yK3y"));
        m_server->answer(QStringLiteral("/REST/v1/Locations"),
                         QStringLiteral("<Response><ResourceSets><ResourceSet><Resources><Location><Point><Latitude>50.45</Latitude>"
                                        "<Longitude>30.5234</Longitude></Point></Location></Resources></ResourceSet></ResourceSets></Response>"));
        // Drops messages from the preparation, so tests see their own alone.
        ui().clear();
    }
    // Declared before the server, so it is destroyed after it and the folder outlasts the process
    // using it.
    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackWebServer> m_server;
};

TEST_P(GeocodingTest, TheCultureFollowsTheLanguage)
{
    struct Case {
        int language;
        QString given;
        QString sent;  // the query's end
    };
    // Languages 0 and 2 send "uk", 1 sends "en", and 3 sends no culture at all. A culture given by
    // the caller wins over the language.
    const QList<Case> cases{
        {0, QString(), QStringLiteral("&key=K3yK3y&c=uk")},
        {2, QString(), QStringLiteral("&key=K3yK3y&c=uk")},
        {1, QString(), QStringLiteral("&key=K3yK3y&c=en")},
        {3, QString(), QStringLiteral("&key=K3yK3y")},
        {1, QStringLiteral("de"), QStringLiteral("&key=K3yK3y&c=de")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLocalParam(ctx(), QStringLiteral("code_lng"), c.language);
        QString culture = c.given;
        const GeoPoint p = GetAddressCoordinates(ctx(), QStringLiteral("Kyiv, Khreshchatyk 1 & 2"), culture);
        EXPECT_DOUBLE_EQ(p.Latitude, 50.45);
        EXPECT_DOUBLE_EQ(p.Longitude, 30.5234);
        const QList<ReceivedRequest> seen = m_server->requests();
        // One request on every pass also means that requests() empties its log when read.
        ASSERT_EQ(seen.size(), 1);
        // The address is one query value: its "&" cannot start a parameter of its own.
        EXPECT_EQ(seen[0].path, QStringLiteral("/REST/v1/Locations?q=Kyiv%2C%20Khreshchatyk%201%20%26%202&o=xml") + c.sent);
        EXPECT_EQ(seen[0].headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/xml"));
        // The culture used is written back to the argument. For "&key=K3yK3y&c=uk" the part after
        // "c=" is "uk"; for language 3 there is none, so it stays empty.
        EXPECT_EQ(culture, c.given.isEmpty() ? c.sent.section(QStringLiteral("c="), 1) : c.given);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_P(GeocodingTest, FailuresGiveTheZeroPointAndHideTheKey)
{
    // Replaces the answer set in SetUp for the same path.
    m_server->answer(QStringLiteral("/REST/v1/Locations"), QStringLiteral("no"), 401);
    QString culture;
    const GeoPoint p = GetAddressCoordinates(ctx(), QStringLiteral("Nowhere"), culture);
    EXPECT_EQ(p.Latitude, 0);
    EXPECT_EQ(p.Longitude, 0);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::WebRequestFailed});
    // The parameters are joined so that the key is looked for in all of them at once.
    EXPECT_FALSE(ui().messages[0].params.join(QString()).contains(QStringLiteral("K3yK3y")));

    // An empty address is reported as a missing setting, with a different message from a failed
    // request.
    SetORVParam(ctx(), QStringLiteral("MapsServiceAddress"), ParamText, QString());
    ui().clear();
    GetAddressCoordinates(ctx(), QStringLiteral("Nowhere"), culture);
    ASSERT_EQ(ui().numbers(), QList<int>{Msg::WebServiceNotSet});
    // The service and its setting as the settings window names them, not the setting's key.
    EXPECT_EQ(ui().messages[0].params,
              (QStringList{TranslateWord(ctx(), QStringLiteral("Maps")), TranslateWord(ctx(), QStringLiteral("Maps Service Address"))}));
}

ORV_ON_BOTH_ENGINES(GeocodingTest);

} // namespace
} // namespace orv::test
