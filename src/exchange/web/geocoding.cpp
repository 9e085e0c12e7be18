/*
 * Looks up the coordinates of a postal address at a web maps service. GetAddressCoordinates gets a
 * GeoAnswer from askAddressCoordinates, lets showGeoFailure tell the user of a failure, and
 * returns the point. The asking half builds the query, sends it with webGet and leaves the XML to
 * readGeoPoint, which reads its numbers with leadingDecimal. Failures travel as fields of
 * GeoAnswer, so a caller with many addresses can ask repeatedly and show one message.
 */
#include "exchange/web/geocoding.h"

#include "exchange/web/web_get.h"
#include "lang/message_ids.h"
#include "lang/messages.h"
#include "session/global_params.h"
#include "session/global_setting.h"
#include "session/guarded.h"
#include "session/secret_params.h"
#include "session/secret_setting.h"
#include "workstation/context.h"
#include "workstation/language.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>
#include <QXmlStreamReader>

namespace orv {

double leadingDecimal(const QString& text)
{
    // Blanks may come before the number and whatever follows it is ignored: "50.45N" gives 50.45,
    // "48,85" gives 48, "N50" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

GeoPoint readGeoPoint(const QString& answer)
{
    static const QStringList point{QStringLiteral("Response"), QStringLiteral("ResourceSets"), QStringLiteral("ResourceSet"),
                                   QStringLiteral("Resources"), QStringLiteral("Location"), QStringLiteral("Point")};
    GeoPoint p;
    bool latitude = false;
    bool longitude = false;
    QXmlStreamReader xml(answer);
    // The names of the elements now open. It must equal the whole of point, so a Latitude under
    // another parent is passed over.
    QStringList path;
    // Malformed XML also ends the loop, as atEnd is true after an error; a number read before it
    // is kept.
    while (!xml.atEnd() && !(latitude && longitude)) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // A document type declaration could declare entities: such an answer is not read.
        if (t == QXmlStreamReader::DTD)
            break;
        if (t == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (path == point && (name == QLatin1String("Latitude") || name == QLatin1String("Longitude"))) {
                const bool isLatitude = name == QLatin1String("Latitude");
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                if (isLatitude && !latitude) {
                    p.Latitude = leadingDecimal(text);
                    latitude = true;
                } else if (!isLatitude && !longitude) {
                    p.Longitude = leadingDecimal(text);
                    longitude = true;
                }
                // readElementText has already consumed the end tag. Were the name pushed to path,
                // no EndElement would come to remove it and later comparisons with point would
                // fail.
                continue;
            }
            path << name;
        } else if (t == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    return p;
}

GeoAnswer askAddressCoordinates(Context& ctx, const QString& address, QString& culture)
{
    GeoAnswer a;
    // Done before the service address is checked, so the caller's culture is filled in even when
    // nothing is asked.
    if (culture.isEmpty()) {
        const int language = code_lng(ctx);
        culture = language == 0 || language == 2 ? QStringLiteral("uk") : language == 1 ? QStringLiteral("en") : QString();
    }
    QString base = setting::read(ctx, setting::MapsServiceAddress).trimmed();
    if (base.isEmpty()) {
        a.serviceNotSet = true;
        return a;
    }
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/REST/v1/Locations"));
    QUrlQuery q;
    // Values are encoded beforehand because QUrlQuery leaves a "+" as it is, which servers
    // commonly read as a blank: "a+b" is sent as "a%2Bb".
    const auto add = [&q](const QString& name, const QString& value) { q.addQueryItem(name, QString::fromUtf8(QUrl::toPercentEncoding(value))); };
    add(QStringLiteral("q"), address);
    add(QStringLiteral("o"), QStringLiteral("xml"));
    add(QStringLiteral("key"), setting::secret(ctx, setting::MapsServiceKey));
    if (!culture.isEmpty())
        add(QStringLiteral("c"), culture);
    url.setQuery(q);
    WebGetRequest r;
    r.url = url;
    r.contentType = QByteArrayLiteral("application/xml");
    const WebGetResult answer = webGet(r);
    if (!answer.ok()) {
        a.failure = answer.failure;
        a.shownAddress = shownUrl(r.url);
        return a;
    }
    a.point = readGeoPoint(answer.body);
    return a;
}

bool showGeoFailure(Context& ctx, const GeoAnswer& answer)
{
    if (answer.serviceNotSet)
        showServiceNotSet(ctx, QStringLiteral("Maps"), QStringLiteral("Maps Service Address"));
    else if (!answer.failure.isEmpty())
        ShowMessage(ctx, Msg::WebRequestFailed, {answer.shownAddress, answer.failure});
    return answer.failed();
}

GeoPoint GetAddressCoordinates(Context& ctx, const QString& address, QString& culture)
{
    return guarded(ctx, QStringLiteral("GetAddressCoordinates"), GeoPoint{}, [&] {
        const GeoAnswer a = askAddressCoordinates(ctx, address, culture);
        showGeoFailure(ctx, a);
        // After a failure the point is still 0, 0, so the result of showGeoFailure needs no test.
        return a.point;
    });
}

} // namespace orv
