/*
 * Asks the news service for one row over SOAP and keeps the texts of the result's child elements
 * by position; the accessors interpret them on each call. Two kinds of absence are kept apart:
 * without any answer RowId gives 0 and RowDate today, while an answer whose element is absent or
 * unreadable gives nullopt. GetNewsRow has to run before the accessors return anything but those
 * defaults.
 */
#include "news_row.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace {
constexpr int kTimeoutMs = 30000;
constexpr int kIdPosition = 0;
constexpr int kDatePosition = 3;
constexpr int kTypePosition = 6;
} // namespace

NewsRow::NewsRow(QUrl service, QString serviceNamespace, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_namespace(std::move(serviceNamespace))
{
}

QByteArray NewsRow::envelope(const QString& serviceNamespace, int newsId, int langNumber)
{
    const QString ns = serviceNamespace.toHtmlEscaped();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body><GetNewsRow3 xmlns=\"%1\"><NewsId>%2</NewsId><LangNumber>%3</LangNumber></GetNewsRow3>"
                          "</soap:Body></soap:Envelope>")
        .arg(ns)
        .arg(newsId)
        .arg(langNumber)
        .toUtf8();
}

// Returns the texts of the first GetNewsRow3Result found, or nullopt for a fault, a broken
// document or one without a result. A result without children gives an empty list, which still
// counts as an answer.
std::optional<QStringList> NewsRow::resultElements(const QByteArray& answer)
{
    QXmlStreamReader xml(answer);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // SOAP 1.1 allows no document type declaration in a message, so one that carries it is
        // treated as no answer.
        if (t == QXmlStreamReader::DTD)
            return std::nullopt;
        if (t != QXmlStreamReader::StartElement)
            continue;
        // name() leaves out the prefix, so soap:Fault matches as well.
        if (xml.name() == QLatin1String("Fault"))
            return std::nullopt;
        if (xml.name() != QLatin1String("GetNewsRow3Result"))
            continue;
        QStringList out;
        // Steps through the direct children only; nested text is joined into its child's entry,
        // and an empty child adds an empty string, so the positions do not shift.
        while (xml.readNextStartElement())
            out << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // The loop also ends on a parse error, such as a truncated answer; this keeps a half-read
        // list from being returned.
        if (xml.hasError())
            return std::nullopt;
        return out;
    }
    return std::nullopt;
}

// Waits in a local event loop until the reply finishes, so other events are still handled
// meanwhile. newsLoaded is emitted after success and failure alike, and a failure leaves an
// earlier answer in place.
void NewsRow::GetNewsRow(int newsId, int langNumber)
{
    if (m_service.isValid() && !m_service.host().isEmpty()) {
        QNetworkAccessManager manager;
        QNetworkRequest request(m_service);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        QString action = m_namespace;
        if (!action.endsWith(QLatin1Char('/')))
            action += QLatin1Char('/');
        request.setRawHeader("SOAPAction", '"' + (action + QStringLiteral("GetNewsRow3")).toUtf8() + '"');
        // A stalled transfer is aborted, which also emits finished, so the loop below cannot wait
        // forever.
        request.setTransferTimeout(kTimeoutMs);
        QNetworkReply* reply = manager.post(request, envelope(m_namespace, newsId, langNumber));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A quit sent before exec starts has no effect, so the loop is entered only while the
        // reply is still running.
        if (!reply->isFinished())
            loop.exec();
        if (reply->error() == QNetworkReply::NoError) {
            if (std::optional<QStringList> elements = resultElements(reply->readAll()))
                m_answer = std::move(elements);
        }
        reply->deleteLater();
    }
    emit newsLoaded();
}

QString NewsRow::element(int position) const
{
    if (!m_answer || position >= m_answer->size())
        return {};
    return m_answer->at(position);
}

std::optional<int> NewsRow::RowId() const
{
    if (!m_answer)
        return 0;
    if (kIdPosition >= m_answer->size())
        return std::nullopt;
    bool ok = false;
    const int id = m_answer->at(kIdPosition).trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// Reads the year, month and day from fixed places, so "2024-05-17T10:00:00" gives 17 May 2024; the
// separators are not examined.
std::optional<QDate> NewsRow::dateOf(const QString& text)
{
    bool okYear = false;
    bool okMonth = false;
    bool okDay = false;
    const int year = text.left(4).toInt(&okYear);
    const int month = text.mid(5, 2).toInt(&okMonth);
    const int day = text.mid(8, 2).toInt(&okDay);
    // toInt accepts surrounding blanks, so the length test is what refuses a month written as "
    // 5".
    if (!okYear || !okMonth || !okDay || text.mid(5, 2).trimmed().size() != 2 || text.mid(8, 2).trimmed().size() != 2)
        return std::nullopt;
    // Roll over like a calendar: month 13 is January of the next year, day 0 the day before the 1st.
    const int months = year * 12 + (month - 1);
    // Integer division rounds toward zero, so negative counts need their own form to round down:
    // -1 gives year -1 and month 12. For "2024-13-00" months is 24300, which gives January 2025,
    // and day 0 then steps back to 31 December 2024.
    const int y = months >= 0 ? months / 12 : -((11 - months) / 12);
    const int m = months - y * 12 + 1;
    const QDate first(y, m, 1);
    // QDate has no year 0, so a text with that year ends here.
    if (!first.isValid())
        return std::nullopt;
    return first.addDays(day - 1);
}

std::optional<QDate> NewsRow::RowDate() const
{
    if (!m_answer)
        return QDate::currentDate();
    if (kDatePosition >= m_answer->size())
        return std::nullopt;
    return dateOf(m_answer->at(kDatePosition));
}

int NewsRow::NewsType() const
{
    // The words are compared exactly, case included; another word, a short answer or none at all
    // gives 0.
    const QString word = element(kTypePosition);
    if (word == QLatin1String("Letter"))
        return 1;
    if (word == QLatin1String("SiteAndLetter"))
        return 2;
    return 0;
}
