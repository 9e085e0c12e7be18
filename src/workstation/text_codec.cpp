/*
 * Converts text between QString and the bytes of a named code page, with UTF-8 as the form in
 * between whenever iconv is used. Both directions share one helper, which reports failure only
 * when iconv cannot open the requested pair; the callers then use UTF-8.
 */
#include "workstation/text_codec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace orv {

namespace {
QByteArray convert(const QByteArray& in, const char* to, const char* from, bool* ok)
{
    *ok = false;
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return {};
    // Ten input bytes get 56 bytes of room; a Windows-1251 character needs at most three in UTF-8.
    std::vector<char> out(size_t(in.size()) * 4 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        // iconv moves the pointers and counts itself, so after an error inPtr stands at the byte
        // it refused.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            if (errno == EILSEQ || errno == EINVAL) {
                // A byte the code page does not know: keep going with a replacement.
                ++inPtr;
                --inLeft;
                if (outLeft > 0) {
                    *outPtr++ = '?';
                    --outLeft;
                }
                continue;
            }
            break;
        }
    }
    iconv_close(cd);
    *ok = true;
    return QByteArray(out.data(), int(out.size() - outLeft));
}
}

QString decodeText(const QByteArray& bytes, const QString& encoding)
{
    if (encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0)
        return QString::fromUtf8(bytes);
    bool ok = false;
    const QByteArray utf8 = convert(bytes, "UTF-8", encoding.toLatin1().constData(), &ok);
    return ok ? QString::fromUtf8(utf8) : QString::fromUtf8(bytes);
}

QByteArray encodeText(const QString& text, const QString& encoding)
{
    if (encoding.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0)
        return text.toUtf8();
    bool ok = false;
    // The suffix asks iconv for a near equivalent where the code page lacks a character.
    const QByteArray out = convert(text.toUtf8(), (encoding + QStringLiteral("//TRANSLIT")).toLatin1().constData(), "UTF-8", &ok);
    return ok ? out : text.toUtf8();
}

} // namespace orv
