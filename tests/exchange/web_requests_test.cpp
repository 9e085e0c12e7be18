/*
 * Tests web access against a small HTTP server on the same machine, and the readers of two kinds
 * of answer without any network. Blocking calls go through webGet(), which returns either a body
 * or a failure text. WebServiceAsync gives both through its answered signal instead, so those
 * tests start a request and then pump Qt events with runUntil() until Answers has collected a
 * text. The server also records the requests it received, which lets a test check what was really
 * sent. A rule kept throughout is that failure texts and shown addresses hide passwords and keys.
 */
#include <QLocale>
#include <QProcess>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/web/barcode_lookup.h"
#include "exchange/web/geocoding.h"
#include "exchange/web/web_get.h"
#include "exchange/web/web_service_async.h"
#include "exchange/web_server.h"

namespace orv::test {
namespace {

// Lets events run until the condition holds or a generous limit passes; whether it holds.
template <class Condition>
bool runUntil(Condition&& done)
{
    // The signals and network replies of Qt arrive through the event loop of this thread, so a
    // plain sleep would wait in vain. Each pass handles events for up to 20 ms and then rests 5
    // ms; after 20 seconds the caller gets false and its ASSERT ends the test. The condition is
    // evaluated on every pass, so it must bear being called many times.
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 20000) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return false;
}

// The answers a WebServiceAsync gave.
struct Answers {
    explicit Answers(WebServiceAsync& web)
    {
        // The connection lasts as long as web does and the lambda writes through this, so an
        // Answers must stay at one address while web can still emit.
        QObject::connect(&web, &WebServiceAsync::answered, &web, [this](const QString& text) { texts << text; });
    }
    QStringList texts;
};

class WebGetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here keeps the test body from running, so the bodies can use m_server
        // without checking it.
        ASSERT_TRUE(m_dir.isValid());
        m_server = std::make_unique<LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
    }
    WebGetRequest request(const QString& path) const
    {
        // Only the address is set; login, limit and certificates keep their defaults unless a test
        // changes them.
        WebGetRequest r;
        r.url = QUrl(m_server->base() + path);
        return r;
    }
    // Declared before the server that works in it: members are destroyed in reverse order, so the
    // directory is removed after the server has gone.
    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackWebServer> m_server;
};

TEST_F(WebGetTest, SendsTheContentTypeAndBasicAuthenticationOnOneLine)
{
    m_server->answer(QStringLiteral("/a"), QStringLiteral("[1]"));
    WebGetRequest r = request(QStringLiteral("/a"));
    // Long enough for a Base64 text past 76 characters, with "/" and "+" in it.
    r.login = QStringLiteral("a-login-of-well-over-twenty-five-characters>?>?~");
    // Login, colon and password make 48 + 1 + 32 = 81 bytes, which is 108 Base64 characters. An
    // encoder that wraps lines at 76 would put a line break into the header.
    r.password = QStringLiteral("d47674ac2c7e54972b55dccb0338e717");
    const WebGetResult got = webGet(r);
    ASSERT_TRUE(got.ok()) << got.failure.toStdString();
    EXPECT_EQ(got.body, QStringLiteral("[1]"));
    const QList<ReceivedRequest> seen = m_server->requests();
    // One request is all the server sees, so the credentials go out at once and not in reply to a
    // 401 answer.
    ASSERT_EQ(seen.size(), 1);
    const QString auth = seen[0].headers.value(QStringLiteral("Authorization")).toString();
    EXPECT_EQ(auth.toLatin1(), "Basic " + (r.login + QLatin1Char(':') + r.password).toUtf8().toBase64());
    // Proves that the sample does exercise the standard alphabet: the bytes "s>?" inside the login
    // encode to "cz4/", where a URL-safe encoder would write "_" for the last character.
    EXPECT_TRUE(auth.contains(QLatin1Char('/')) || auth.contains(QLatin1Char('+')));
    EXPECT_EQ(seen[0].headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("application/json"));
    EXPECT_EQ(seen[0].headers.value(QStringLiteral("Content-type")).toString(), QStringLiteral("application/json"));
}

TEST_F(WebGetTest, NoLoginSendsNoAuthorization)
{
    m_server->answer(QStringLiteral("/a"), QStringLiteral("x"));
    ASSERT_TRUE(webGet(request(QStringLiteral("/a"))).ok());
    const QList<ReceivedRequest> seen = m_server->requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_FALSE(seen[0].headers.contains(QStringLiteral("Authorization")));
}

TEST_F(WebGetTest, FailuresNameTheirCauseAndNoSecret)
{
    // A status of 500 counts as a failure even though the answer has a body.
    m_server->answer(QStringLiteral("/broken"), QStringLiteral("{\"Message\":\"boom\"}"), 500);
    WebGetRequest r = request(QStringLiteral("/broken?UserName=u&Password=topsecretdigest"));
    const WebGetResult error = webGet(r);
    EXPECT_FALSE(error.ok());
    EXPECT_TRUE(error.failure.contains(QStringLiteral("500"))) << error.failure.toStdString();
    EXPECT_FALSE(error.failure.contains(QStringLiteral("topsecretdigest")));

    // No answer was set up for this path, so the server replies 404.
    const WebGetResult missing = webGet(request(QStringLiteral("/nothing?key=abc")));
    EXPECT_TRUE(missing.failure.contains(QStringLiteral("404"))) << missing.failure.toStdString();

    // A port nobody listens on: the server is stopped for it.
    const QString base = m_server->base();
    // The address has to be read before this line, and the request below is built by hand because
    // request() needs a live server.
    m_server.reset();
    WebGetRequest gone;
    gone.url = QUrl(base + QStringLiteral("/a?Password=topsecretdigest"));
    // The secret is both in the address and in the password field, so a failure text that quoted
    // either would be caught.
    gone.password = QStringLiteral("topsecretdigest");
    const WebGetResult refused = webGet(gone);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.failure.isEmpty());
    EXPECT_FALSE(refused.failure.contains(QStringLiteral("topsecretdigest"))) << refused.failure.toStdString();
}

TEST_F(WebGetTest, ACancelledRequestEndsAtOnce)
{
    m_server->answer(QStringLiteral("/slow"), QStringLiteral("late"), 200, 30);
    int asked = 0;
    // The callback is asked again and again during the wait. It returns false twice and true from
    // the third call on, so the request is first under way and then given up.
    const WebGetResult got = webGet(request(QStringLiteral("/slow")), [&] { return ++asked > 2; });
    EXPECT_FALSE(got.ok());
    EXPECT_TRUE(got.failure.contains(QStringLiteral("cancelled")));
}

// An answer longer than the limit is refused as soon as that is known, whether the server
// announces its length or sends without end; one of the limit's length is taken.
TEST_F(WebGetTest, AnAnswerLongerThanTheLimitIsRefusedAsItComes)
{
    // A block is 65536 bytes and the limit below is 16 of them, 1048576 bytes. Seventeen blocks
    // are thus one too many, sixteen fit exactly, and a count of 0 makes the server go on without
    // end.
    const QString block(64 * 1024, QLatin1Char(','));
    m_server->repeatedAnswer(QStringLiteral("/announced"), block, 17);
    m_server->repeatedAnswer(QStringLiteral("/endless"), block, 0);
    m_server->repeatedAnswer(QStringLiteral("/exact"), block, 16);
    struct Case {
        const char* path;
        bool refused;
    };
    for (const Case& c : {Case{"/announced", true}, Case{"/endless", true}, Case{"/exact", false}}) {
        SCOPED_TRACE(c.path);
        WebGetRequest r = request(QLatin1String(c.path));
        r.maxAnswerBytes = 16 * block.size();
        const WebGetResult got = webGet(r);
        if (c.refused) {
            EXPECT_TRUE(got.failure.contains(QStringLiteral("longer than"))) << got.failure.toStdString();
            // What had arrived before the refusal is dropped, so a caller can't take a cut-off
            // answer for a whole one.
            EXPECT_TRUE(got.body.isEmpty());
        } else {
            EXPECT_TRUE(got.ok()) << got.failure.toStdString();
            // The body is counted in characters and the limit in bytes; they compare here because
            // a comma is one byte.
            EXPECT_EQ(got.body.size(), r.maxAnswerBytes);
        }
    }
    // The answer the program's own requests wait for has the same bound.
    WebServiceAsync web;
    Answers answers(web);
    // No limit is set on this path, so it is the built-in one that has to stop the answer. The
    // endless address passes it whatever its size.
    web.HttpGetValueAsync(m_server->base() + QStringLiteral("/endless"));
    ASSERT_TRUE(runUntil([&] { return !answers.texts.isEmpty(); }));
    EXPECT_TRUE(answers.texts.first().contains(QStringLiteral("longer than"))) << answers.texts.first().left(200).toStdString();
}

TEST(WebAddressTest, ShownAddressesCarryNoSecret)
{
    struct Case {
        const char* url;
        const char* shown;
    };
    // User and password before the host are dropped altogether. In the query, the values of
    // Password, key and userKey become "***" while their names stay, and other values are kept,
    // even an empty one. Escapes are shown decoded, so "%20" turns into a space.
    const Case cases[] = {
        {"http://h:9021/api/v3/Goods/GetUoms", "http://h:9021/api/v3/Goods/GetUoms"},
        {"http://user:pw@h/x", "http://h/x"},
        {"http://h/GoodsRows/GetListForReplication?PrevReplicationTime=1980-01-01%2000:00:00&UserName=shop&Password=abc&Culture=ru",
         "http://h/GoodsRows/GetListForReplication?PrevReplicationTime=1980-01-01 00:00:00&UserName=shop&Password=***&Culture=ru"},
        {"http://h/REST/v1/Locations?q=Kyiv&o=xml&key=K123&c=uk", "http://h/REST/v1/Locations?q=Kyiv&o=xml&key=***&c=uk"},
        {"http://h/GoodsCatalog/GetGoodsAnswer?barcode=&userKey=0f&culture=ru", "http://h/GoodsCatalog/GetGoodsAnswer?barcode=&userKey=***&culture=ru"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownUrl(QUrl(QString::fromLatin1(c.url))), QString::fromLatin1(c.shown)) << c.url;
}

// A self-signed certificate is refused, unless it is the one configured to be trusted.
TEST(WebTlsTest, ASelfSignedCertificateIsRefusedUnlessTrusted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // The openssl program must be on the path. "-nodes" leaves the key without a passphrase, so it
    // can be loaded unattended. The address is given as a subjectAltName because a client compares
    // the host with the certificate too: without a match, trusting the certificate would not be
    // enough.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                                             QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                                             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // False also when the program could not be started, so a machine without it fails here and not
    // later in the TLS checks.
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    LoopbackWebServer server(dir.path(), cert, key);
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.answer(QStringLiteral("/a"), QStringLiteral("[]"));

    WebGetRequest r;
    r.url = QUrl(server.base() + QStringLiteral("/a"));
    const WebGetResult refused = webGet(r);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.failure.isEmpty());

    // The same request is sent again with nothing changed but the trusted certificate, so that
    // alone explains the different outcome.
    r.extraCaCertificates = certificatesFromFile(cert);
    // An empty list would make the next call fail just like an untrusted certificate, so an unread
    // file is caught here.
    ASSERT_EQ(r.extraCaCertificates.size(), 1);
    const WebGetResult trusted = webGet(r);
    EXPECT_TRUE(trusted.ok()) << trusted.failure.toStdString();
    EXPECT_EQ(trusted.body, QStringLiteral("[]"));
}

TEST_F(WebGetTest, TheAsynchronousGetAnswersOnceForTheLastAddress)
{
    m_server->answer(QStringLiteral("/first"), QStringLiteral("one"));
    m_server->answer(QStringLiteral("/second"), QStringLiteral("two"));
    WebServiceAsync web;
    Answers answers(web);
    web.HttpGetValueAsync(m_server->base() + QStringLiteral("/first"));
    // Called before any event has run, so it replaces the first request before that one has left.
    // The server therefore sees "/second" alone.
    web.HttpGetValueAsync(m_server->base() + QStringLiteral("/second"));
    ASSERT_TRUE(runUntil([&] { return !answers.texts.isEmpty(); }));
    EXPECT_FALSE(web.busy());
    // One more round of events gives a wrong second answer the chance to show up before the texts
    // are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("two")});
    EXPECT_EQ(m_server->paths(), QStringList{QStringLiteral("/second")});
}

TEST_F(WebGetTest, TheAsynchronousGetCancelledMidwayAnswersSo)
{
    m_server->answer(QStringLiteral("/slow"), QStringLiteral("late"), 200, 30);
    WebServiceAsync web;
    Answers answers(web);
    web.HttpGetValueAsync(m_server->base() + QStringLiteral("/slow?key=hidden"));
    // Under way once the server has the request.
    ASSERT_TRUE(runUntil([&] { return !m_server->paths().isEmpty(); }));
    ASSERT_TRUE(web.busy());
    // The cancellation is reported through the same signal as a normal answer, so a waiting
    // listener still gets its one text.
    web.cancel();
    ASSERT_TRUE(runUntil([&] { return !answers.texts.isEmpty(); }));
    ASSERT_EQ(answers.texts.size(), 1);
    const QString text = answers.texts.first();
    EXPECT_TRUE(text.contains(QStringLiteral("cancelled"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("hidden")));
}

TEST(WebAsyncFailureTest, AnUnreachableAddressAnswersItsFailure)
{
    WebServiceAsync web;
    Answers answers(web);
    // Nothing is expected to listen on port 1, so the connection fails without a server being set
    // up. The address in the answer has its password masked.
    web.HttpGetValueAsync(QStringLiteral("http://127.0.0.1:1/x?Password=pw"));
    ASSERT_TRUE(runUntil([&] { return !answers.texts.isEmpty(); }));
    const QString text = answers.texts.first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The request to http://127.0.0.1:1/x?Password=*** failed"))) << text.toStdString();
}

TEST(GeoAnswerTest, TheFirstPointIsReadInAnyLocale)
{
    // A default-constructed QLocale takes the current default, so this has to come before the
    // change.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));  // "," as the decimal point
    struct Case {
        const char* xml;
        double latitude;
        double longitude;
    };
    // The elements of the answer belong to this default namespace, so the reader has to find them
    // with it present.
    const char* ns = "http://schemas.microsoft.com/search/local/ws/rest/v1";
    const auto doc = [ns](const QString& locations) {
        // Both texts go into one arg() call, which fills the places in a single pass; a "%1"
        // within the locations would stay as it is.
        return QStringLiteral("<?xml version=\"1.0\"?><Response xmlns=\"%1\"><ResourceSets><ResourceSet><Resources>%2</Resources></ResourceSet></ResourceSets></Response>")
            .arg(QLatin1String(ns), locations);
    };
    const auto location = [](const char* lat, const char* lon) {
        return QStringLiteral("<Location><Name>x</Name><Point><Latitude>%1</Latitude><Longitude>%2</Longitude></Point></Location>").arg(QLatin1String(lat), QLatin1String(lon));
    };
    // Whatever can't be read counts as 0, so a missing point and a point at 0, 0 look the same to
    // a caller. In the last case mid(21) cuts off the 21 characters of the XML declaration, which
    // may stand only at the very start. Left in after the DOCTYPE, it would make the text
    // malformed and give 0, 0 for the wrong reason.
    const QList<std::tuple<QString, double, double>> cases{
        {doc(location("50.45", "30.5234")), 50.45, 30.5234},
        {doc(location("50.45", "30.5") + location("1", "2")), 50.45, 30.5},  // the first location wins
        {doc(QStringLiteral("<Location><Name>none</Name></Location>")), 0, 0},  // no Point
        {doc(location("-12.5abc", "")), -12.5, 0},                             // leading number only
        {QStringLiteral("not xml at all"), 0, 0},
        {QStringLiteral(""), 0, 0},
        // A document type declaration is not read, so no entity of it is expanded.
        {QStringLiteral("<!DOCTYPE Response [<!ENTITY x \"50\">]>") + doc(location("&x;", "1")).mid(21), 0, 0},
    };
    for (const auto& [xml, lat, lon] : cases) {
        const GeoPoint p = readGeoPoint(xml);
        EXPECT_DOUBLE_EQ(p.Latitude, lat) << xml.toStdString();
        EXPECT_DOUBLE_EQ(p.Longitude, lon) << xml.toStdString();
    }
    // Checked while the comma is still the default decimal point: "50,45" stops at the comma and
    // gives 50, not 50.45.
    EXPECT_DOUBLE_EQ(leadingDecimal(QStringLiteral("50.45")), 50.45);
    EXPECT_DOUBLE_EQ(leadingDecimal(QStringLiteral("50,45")), 50);
    // The default locale is shared by the whole process, so later tests would inherit it. The
    // checks above are EXPECTs, which do not return on failure, so this line is still reached.
    QLocale::setDefault(before);
}

TEST(BarcodeAnswerTest, NamesAreReadInAnswerOrder)
{
    struct Case {
        const char* answer;
        QStringList names;
        bool whole;
    };
    // Text around the array is ignored, and a "]" inside a name does not end it. Reading stops at
    // the first element without a name in text form: the names before it are kept, later ones such
    // as "Lost" are not, and whole turns false. An answer with no array at all is whole and empty,
    // so whole by itself does not mean that something was found.
    const QList<Case> cases{
        {R"([{"GoodsItemId":1,"GoodsItemName":"Tea"},{"GoodsItemId":2,"GoodsItemName":"Green tea"}])", {"Tea", "Green tea"}, true},
        {R"(junk before [{"GoodsItemName":"Cup [big]"},{"GoodsItemName":"Mug"}] after)", {"Cup [big]", "Mug"}, true},
        {"[]", {}, true},
        {"", {}, true},
        {"no array", {}, true},
        {R"([{"GoodsItemName":"Tea"}, 5, {"GoodsItemName":"Lost"}])", {"Tea"}, false},
        {R"([{"GoodsItemName":null}])", {}, false},
    };
    for (const Case& c : cases) {
        const BarcodeNames got = readBarcodeNames(QString::fromUtf8(c.answer));
        EXPECT_EQ(got.names, c.names) << c.answer;
        EXPECT_EQ(got.whole, c.whole) << c.answer;
    }
}

} // namespace
} // namespace orv::test
