/*
 * Follows a news item from the command line and the service's answer to the stored number of the
 * last item read. Plain tests feed text and XML to the parsing functions, while NewsServiceTest
 * lets NewsRow call a loopback web server that gives prepared answers. newsRowIsNew compares the
 * loaded row with NewsSettings, and the pop-up's openNews() opens the page and stores the row's
 * number, after which the row no longer counts as new. The settings path is global to the process,
 * so it is redirected into a temporary folder before settings are read or written.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/web_server.h"
#include "news_command_line.h"
#include "news_popup.h"
#include "news_row.h"
#include "news_settings.h"

namespace {

TEST(NewsCommandLineTest, ReadsBottomAndLanguageLeniently)
{
    struct Case {
        const char* text;
        int bottom;
        int language;
    };
    // The text is split at its first space; without one, as in "5", the whole of it is the
    // language. Spaces inside a number are ignored, so "2 3" gives 23, and reading stops at the
    // first character that does not fit, so "7x" gives 7. Halves round to the even neighbour:
    // 640.5 becomes 640 and 641.5 becomes 642. A position too large for an int becomes 0 without
    // spoiling the language.
    const Case cases[] = {
        {"0 1", 0, 1}, {"640 2", 640, 2}, {"", 0, 0}, {"5", 0, 5}, {" 1", 0, 1},
        {"100 2 3", 100, 23}, {"640.5 1", 640, 1}, {"641.5 1", 642, 1}, {"abc 7x", 0, 7}, {"99999999999 1", 0, 1},
    };
    for (const Case& c : cases) {
        const NewsCommandLine line = readCommandLine(QString::fromLatin1(c.text));
        EXPECT_EQ(line.bottomPosition, c.bottom) << c.text;
        EXPECT_EQ(line.language, c.language) << c.text;
    }
}

TEST(NewsRowTest, DatesRollOverTheCalendar)
{
    struct Case {
        const char* text;
        std::optional<QDate> date;
    };
    // Month 13 of 2013 is January 2014. February 2013 has 28 days, so day 30 runs on to March 2,
    // and day 0 of March is the last day of February. A time after the date is dropped, and text
    // without a readable year gives no date at all.
    const Case cases[] = {
        {"2013-05-20T10:30:00", QDate(2013, 5, 20)}, {"2013/05/20", QDate(2013, 5, 20)}, {"2013-13-01", QDate(2014, 1, 1)},
        {"2013-02-30", QDate(2013, 3, 2)},           {"2013-03-00", QDate(2013, 2, 28)}, {"abcd-05-20", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsRow::dateOf(QString::fromLatin1(c.text)), c.date) << c.text;
}

// The elements X and Y only hold their places, since the answer is read by position. Values go
// into the XML unescaped, so a caller must not pass "&" or "<". The four-argument arg() replaces
// in one pass, so a "%1" inside a value is left alone.
QString soapAnswer(const QString& id, const QString& name, const QString& date, const QString& type)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body><GetNewsRow3Response xmlns=\"http://tempuri.org/\"><GetNewsRow3Result>"
                          "<Id>%1</Id><Name>%2</Name><X/><Date>%3</Date><Content>Body <b>text</b></Content><Y/><Type>%4</Type>"
                          "</GetNewsRow3Result></GetNewsRow3Response></soap:Body></soap:Envelope>")
        .arg(id, name, date, type);
}

TEST(NewsRowTest, AnswersAreReadByPosition)
{
    const std::optional<QStringList> read = NewsRow::resultElements(soapAnswer(QStringLiteral(" 42 "), QStringLiteral("New prices"),
                                                                               QStringLiteral("2013-05-20T10:30:00"), QStringLiteral("Letter"))
                                                                        .toUtf8());
    ASSERT_TRUE(read.has_value());
    // The spaces around 42 are kept, so turning the text into a number is left to a later step.
    // Empty elements still take their place in the list, and the markup inside Content is
    // flattened to its text.
    EXPECT_EQ(*read, (QStringList{QStringLiteral(" 42 "), QStringLiteral("New prices"), QString(), QStringLiteral("2013-05-20T10:30:00"),
                                  QStringLiteral("Body text"), QString(), QStringLiteral("Letter")}));
    const char* fault = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault><faultstring>no"
                        "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    // The fault is well-formed XML but has no result element, which gives no value rather than an
    // empty list.
    EXPECT_EQ(NewsRow::resultElements(fault), std::nullopt);
    // A document type declaration is refused even though a result element follows it.
    EXPECT_EQ(NewsRow::resultElements("<!DOCTYPE a [<!ENTITY x \"1\">]><a><GetNewsRow3Result><i>&x;</i></GetNewsRow3Result></a>"), std::nullopt);
    EXPECT_EQ(NewsRow::resultElements("not xml"), std::nullopt);
}

class NewsServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Affects QSettings objects created from here on, so it has to come before a test makes
        // its NewsSettings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
        m_server = std::make_unique<orv::test::LoopbackWebServer>(m_dir.path());
        ASSERT_TRUE(m_server->running()) << m_server->error().toStdString();
    }
    QUrl service() const { return QUrl(m_server->base() + QStringLiteral("/NewsService.asmx")); }

    // Declared before the server, so the folder is destroyed after the server that was given its
    // path.
    QTemporaryDir m_dir;
    std::unique_ptr<orv::test::LoopbackWebServer> m_server;
};

TEST_F(NewsServiceTest, TheRowIsAskedForOverSoap)
{
    m_server->answer(QStringLiteral("/NewsService.asmx"), soapAnswer(QStringLiteral("57"), QStringLiteral("Stock-taking made easy"),
                                                                     QStringLiteral("2013-05-20T00:00:00"), QStringLiteral("SiteAndLetter")));
    NewsRow row(service(), QStringLiteral("http://tempuri.org/"));
    int loaded = 0;
    QObject::connect(&row, &NewsRow::newsLoaded, [&] { ++loaded; });
    // The checks follow at once without an event loop, so the call must have finished, and
    // newsLoaded must have been emitted, by the time it returns.
    row.GetNewsRow(0, 2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(row.RowId(), 57);
    EXPECT_EQ(row.RowName(), QStringLiteral("Stock-taking made easy"));
    EXPECT_EQ(row.RowDate(), QDate(2013, 5, 20));
    EXPECT_EQ(row.NewsType(), 2);
    const QList<orv::test::ReceivedRequest> seen = m_server->requests();
    ASSERT_EQ(seen.size(), 1);
    // The quotes are part of the header's value: the namespace and the method name joined inside
    // one quoted string.
    EXPECT_EQ(seen[0].headers.value(QStringLiteral("SOAPAction")).toString(), QStringLiteral("\"http://tempuri.org/GetNewsRow3\""));
    EXPECT_TRUE(seen[0].body.contains(QStringLiteral("<NewsId>0</NewsId><LangNumber>2</LangNumber>"))) << seen[0].body.toStdString();

    // A call that fails afterwards keeps the first answer, and still tells it has ended.
    m_server->answer(QStringLiteral("/NewsService.asmx"), QStringLiteral("oops"), 500);
    row.GetNewsRow(0, 2);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(row.RowId(), 57);
}

TEST_F(NewsServiceTest, AServiceThatFailsLeavesTheDefaults)
{
    m_server->answer(QStringLiteral("/NewsService.asmx"), QStringLiteral("<html/>"), 500);
    NewsRow row(service(), QStringLiteral("http://tempuri.org/"));
    int loaded = 0;
    QObject::connect(&row, &NewsRow::newsLoaded, [&] { ++loaded; });
    row.GetNewsRow(0, 1);
    EXPECT_EQ(loaded, 1);
    // The row keeps the values it had before the call: number 0, no name, type 0 and today's date.
    EXPECT_EQ(row.RowId(), 0);
    EXPECT_EQ(row.RowName(), QString());
    EXPECT_EQ(row.NewsType(), 0);
    EXPECT_EQ(row.RowDate(), QDate::currentDate());
    NewsSettings settings(m_dir.filePath(QStringLiteral("Tidewell")));
    // Number 0 is also what settings without a stored value hold as last read, so a failed call
    // never looks like news.
    EXPECT_FALSE(newsRowIsNew(row, settings));
}

// Opens what the pop-up asks the desktop to open, in place of the browser.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The slot is found by its name at run time; renaming it means changing the string passed to
    // setUrlHandler too.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(NewsServiceTest, ANewRowIsShownOnceOpened)
{
    m_server->answer(QStringLiteral("/NewsService.asmx"),
                     soapAnswer(QStringLiteral("57"), QStringLiteral("News"), QStringLiteral("2013-05-20"), QStringLiteral("Site")));
    // Two program paths stand for two installed copies, each with its own store derived from its
    // path.
    NewsSettings settings(m_dir.filePath(QStringLiteral("one/Tidewell")));
    NewsSettings elsewhere(m_dir.filePath(QStringLiteral("two/Tidewell")));
    {
        // The block ends the QSettings object's life, which writes the address out before the
        // pop-up needs it.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"),
                        NewsSettings::storeName(m_dir.filePath(QStringLiteral("one/Tidewell"))));
        store.setValue(QStringLiteral("TidewellSettings/NewsSiteAddress"), QStringLiteral("http://news.example/"));
    }
    NewsRow row(service(), QStringLiteral("http://tempuri.org/"));
    row.GetNewsRow(0, 1);
    ASSERT_TRUE(newsRowIsNew(row, settings));

    PageCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    {
        NewsPopUp popUp(row, settings, 0);
        // Called directly, without showing the window or sending a click.
        popUp.openNews();
    }
    // The handler points to the local catcher, so it is removed before an ASSERT below can leave
    // the function.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.opened.size(), 1);
    // The stored address ends in a slash, and the page's address still has just one before
    // News.aspx.
    EXPECT_EQ(catcher.opened[0].toString(), QStringLiteral("http://news.example/News.aspx?newsId=57"));
    EXPECT_EQ(settings.lastReadNews(), 57);
    EXPECT_FALSE(newsRowIsNew(row, settings));
    // Another copy of the program keeps its own.
    EXPECT_TRUE(newsRowIsNew(row, elsewhere));
}

} // namespace

#include "news_test.moc"
