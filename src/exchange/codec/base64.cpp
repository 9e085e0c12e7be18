/*
 * Turns text into line-broken Base64 and back, going through bytes in the object's code page.
 * Encode passes its bytes to encodeBytes, and Decode converts what DecodeArr returns.
 */
#include "exchange/codec/base64.h"

#include "workstation/text_codec.h"

#include <array>

namespace orv {

namespace {

constexpr int kLineLength = 76;

const std::array<quint8, 256>& decodingTable()
{
    // Built on the first call and shared afterwards; C++ makes this initialization thread-safe.
    static const std::array<quint8, 256> table = [] {
        std::array<quint8, 256> t{};
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[quint8(alphabet[i])] = quint8(i);
        return t;
    }();
    return table;
}

} // namespace

QString clsBASE64::encodeBytes(const QByteArray& bytes)
{
    const QString plain = QString::fromLatin1(bytes.toBase64());
    if (plain.size() <= kLineLength)
        return plain;
    QString out;
    out.reserve(plain.size() + plain.size() / kLineLength * 2);
    for (qsizetype at = 0; at < plain.size(); at += kLineLength) {
        const QString line = plain.mid(at, kLineLength);
        out += line;
        // A full last line gets its break too: 152 characters give two breaks, while exactly 76
        // were returned above without one.
        if (line.size() == kLineLength)
            out += QStringLiteral("\r\n");
    }
    return out;
}

QString clsBASE64::Encode(const QString& text) const
{
    if (text.isEmpty())
        return {};
    try {
        return encodeBytes(encodeText(text, m_codePage));
    } catch (const std::exception&) {
        // A failed conversion gives empty text, as empty input does, instead of raising.
        return {};
    }
}

QByteArray clsBASE64::DecodeArr(const QString& base64) const
{
    QString text = base64;
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('='));
    const auto& table = decodingTable();
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 2);
    quint32 group = 0;
    int held = 0;
    for (const QChar c : std::as_const(text)) {
        // Each character adds 6 bits, the first ending up highest, so four fill three bytes:
        // "TWFu" gives 19, 22, 5, 46 and the bytes of "Man".
        group = (group << 6) | table[c.unicode() & 0xFF];
        if (++held == 4) {
            out.append(char(group >> 16)).append(char(group >> 8)).append(char(group));
            group = 0;
            held = 0;
        }
    }
    // Three leftover values give two bytes, two give one, one gives nothing.
    if (held == 3)
        out.append(char(group >> 10)).append(char(group >> 2));
    else if (held == 2)
        out.append(char(group >> 4));
    return out;
}

QString clsBASE64::Decode(const QString& base64) const
{
    if (base64.isEmpty())
        return {};
    return decodeText(DecodeArr(base64), m_codePage);
}

} // namespace orv
