// The pop-up as its user meets it: clicks on its title, its date and its news name, and its
// closing.
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "exchange/web_server.h"
#include "news_popup.h"
#include "news_row.h"
#include "news_settings.h"

namespace {

// Takes what the pop-up asks the desktop to open, in place of the browser.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A left click at the middle of the first line of the label's text, as the mouse gives it.
void clickText(QLabel* label)
{
    const QPoint at(label->width() / 2, label->contentsRect().top() + label->fontMetrics().height() / 2);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(label->mapToGlobal(at)), Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(label, &e);
    }
}

TEST(NewsPopUpClickTest, OnlyAClickOnTheNameOpensThePageAndTheClosedPopUpEndsTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    orv::test::LoopbackWebServer server(dir.path());
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    server.answer(QStringLiteral("/NewsService.asmx"),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soap:Body><GetNewsRow3Response xmlns=\"http://tempuri.org/\"><GetNewsRow3Result>"
                                 "<Id>57</Id><Name>Stock-taking made easy</Name><X/><Date>2013-05-20</Date><Content/><Y/><Type>Site</Type>"
                                 "</GetNewsRow3Result></GetNewsRow3Response></soap:Body></soap:Envelope>"));
    const QString program = dir.filePath(QStringLiteral("bin/Tidewell"));
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tidewell"), NewsSettings::storeName(program));
        store.setValue(QStringLiteral("TidewellSettings/NewsSiteAddress"), QStringLiteral("http://news.example"));
    }
    NewsSettings settings(program);
    NewsRow row(QUrl(server.base() + QStringLiteral("/NewsService.asmx")), QStringLiteral("http://tempuri.org/"));
    row.GetNewsRow(0, 1);
    ASSERT_TRUE(newsRowIsNew(row, settings));

    OpenedPages pages;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &pages, "open");
    {
        NewsPopUp popUp(row, settings, 0);
        popUp.show();
        ASSERT_TRUE(popUp.isVisible());
        EXPECT_EQ(popUp.size(), QSize(270, 100));
        for (const char* other : {"title", "date"}) {
            auto* label = popUp.findChild<QLabel*>(QLatin1String(other));
            ASSERT_NE(label, nullptr) << other;
            clickText(label);
            EXPECT_TRUE(pages.opened.isEmpty()) << other;
        }
        EXPECT_EQ(settings.lastReadNews(), 0);
        clickText(popUp.nameLink());
        ASSERT_EQ(pages.opened.size(), 1);
        EXPECT_EQ(pages.opened[0].toString(), QStringLiteral("http://news.example/News.aspx?newsId=57"));
        EXPECT_EQ(settings.lastReadNews(), 57);
        // The pop-up stays after a click; closed (as its display time does), it ends the
        // program's event loop.
        EXPECT_TRUE(popUp.isVisible());
        QTimer::singleShot(0, &popUp, &QWidget::close);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(popUp.isVisible());
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_FALSE(newsRowIsNew(row, settings));
}

} // namespace

#include "news_popup_click_test.moc"
