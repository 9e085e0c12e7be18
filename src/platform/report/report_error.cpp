/*
 * Builds the engine's exceptions from a message number, taking the text from a table of shipped
 * messages filled on first use.
 */
#include "platform/report/report_error.h"

#include <QHash>

#include "session/shipped_data.h"

namespace orv::report {

namespace {

const QHash<int, QString>& englishTexts()
{
    // Filled once, on the first call; a number listed twice keeps its last text.
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> out;
        for (const ShippedMessage& m : shippedMessages())
            out.insert(m.number, m.english);
        return out;
    }();
    return texts;
}

} // namespace

Error engineError(MessageId message, const QStringList& values)
{
    const int number = message;
    QString text = englishTexts().value(number);
    if (text.isEmpty())
        text = QStringLiteral("Report engine error %1").arg(number);
    // The first value replaces <param1>, the second <param2>, up to <param8>; values after the
    // eighth are ignored.
    for (int n = 0; n < values.size() && n < 8; ++n)
        text.replace(QStringLiteral("<param%1>").arg(n + 1), values.at(n));
    return Error(number, text, QStringLiteral("Report"));
}

} // namespace orv::report
