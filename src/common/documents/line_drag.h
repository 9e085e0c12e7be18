#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv {

// Rows dragged from a list window onto a waybill's lines: the design name of the window the
// drag started in and the keys of its selected rows in the order they were selected (goods
// numbers from the goods list, batch numbers from the stock register). A list window starts
// such a drag with this format; the line grids accept nothing else.
struct LineDrag {
    QString sourceWindow;
    QList<int> keys;

    static constexpr const char* mimeType = "application/x-orv-line-drag";

    // "window:key,key,...".
    QByteArray encode() const
    {
        QStringList numbers;
        for (const int key : keys)
            numbers << QString::number(key);
        return (sourceWindow + QLatin1Char(':') + numbers.join(QLatin1Char(','))).toUtf8();
    }

    // None for data that is not such a drag.
    static std::optional<LineDrag> decode(const QByteArray& data)
    {
        const QString text = QString::fromUtf8(data);
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0)
            return std::nullopt;
        LineDrag drag;
        drag.sourceWindow = text.left(colon);
        const QString list = text.mid(colon + 1);
        for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int key = part.toInt(&ok);
            if (!ok)
                return std::nullopt;
            drag.keys << key;
        }
        return drag;
    }
};

// The windows whose rows a waybill's lines take.
namespace DragSources {
inline const QString GoodsList = QStringLiteral("tovar_sprav_list");
inline const QString StockRegister = QStringLiteral("main_form");
} // namespace DragSources

} // namespace orv
