/*
 * Scrambles and unscrambles text one character at a time through a code page table built on first
 * use and only read afterwards. ReadPasswd runs scrambleText and turns its false ok into a raised
 * error.
 */
#include "session/passwd.h"

#include "db/error.h"
#include "workstation/text_codec.h"

#include <QHash>
#include <array>

namespace orv {

namespace {

// Windows-1251 as a total one-to-one table: the one unassigned byte (0x98) keeps its own
// code point so that every byte has a character and back.
struct CodePage {
    std::array<QChar, 256> toChar;
    QHash<QChar, int> toByte;
    CodePage()
    {
        for (int b = 0; b < 256; ++b) {
            QChar c{char16_t(b)};
            if (b >= 0x80) {
                const QString s = decodeText(QByteArray(1, char(b)), QStringLiteral("WINDOWS-1251"));
                // A "?" is not taken, since it already belongs to byte 63: inserting it again
                // would point toByte at the later byte and break the way back.
                if (s.size() == 1 && s.at(0) != QLatin1Char('?'))
                    c = s.at(0);
            }
            toChar[b] = c;
            toByte.insert(c, b);
        }
    }
};

const CodePage& codePage()
{
    static const CodePage cp;
    return cp;
}

constexpr int kScramble = 256;

} // namespace

QString scrambleText(const QString& text, bool* ok)
{
    const CodePage& cp = codePage();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const auto it = cp.toByte.constFind(c);
        // Code 0 is refused as well: 256 - 0 is 256, one past the table's last index.
        if (it == cp.toByte.constEnd() || it.value() == 0) {
            *ok = false;
            return {};
        }
        // For example "A", code 65, becomes the character of code 191, and 256 - 191 gives 65
        // again; code 128 maps to itself.
        out += cp.toChar[kScramble - it.value()];
    }
    *ok = true;
    return out;
}

QString ReadPasswd(const QString& text)
{
    bool ok = false;
    const QString out = scrambleText(text, &ok);
    if (!ok) {
        Error e = errors::invalidProcedureCall();
        e.arose(QStringLiteral("ReadPasswd"));
        throw e;
    }
    return out;
}

} // namespace orv
