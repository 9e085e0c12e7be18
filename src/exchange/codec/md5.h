#pragma once
#include <QByteArray>
#include <QString>
#include <array>

#include "exchange/codec/code_page.h"

namespace orv {

// The MD5 digest of RFC 1321 over text (one byte per character in the exchange code page, a
// character the code page cannot hold counting as its default character) or over a file's
// bytes, and the incremental interface behind both. The catalogue service password is stored
// and sent as MakeMD5 of the typed password. Counts are 64-bit: any length is digested.
class MD5 {
public:
    explicit MD5(QString codePage = kDefaultExchangeCodePage) : m_codePage(std::move(codePage)) {}

    // The four state words in decimal, read as signed 32-bit numbers.
    QString RegisterA() const { return QString::number(qint32(m_state[0])); }
    QString RegisterB() const { return QString::number(qint32(m_state[1])); }
    QString RegisterC() const { return QString::number(qint32(m_state[2])); }
    QString RegisterD() const { return QString::number(qint32(m_state[3])); }

    // 32 upper-case hexadecimal digits of the file's digest. Raises when the file cannot be read.
    QString DigestFileToHexStr(const QString& path);
    // 32 lower-case hexadecimal digits of the text's digest.
    QString MakeMD5(const QString& text);
    // 32 upper-case hexadecimal digits of the text's digest.
    QString DigestStrToHexStr(const QString& text);
    // The current state words as 32 upper-case hexadecimal digits.
    QString GetValues() const;

    void MD5Init();
    // Adds the first `count` bytes of `bytes`; a count beyond the array is out of range.
    void MD5Update(qint64 count, const QByteArray& bytes);
    void MD5Final();

    // The value rotated left by count modulo 32 places; a remainder of 0 or below leaves it.
    static quint32 LongLeftRotate(quint32 value, qint32 count);

private:
    void transform(const quint8* block);
    void update(const char* data, qint64 count);

    QString m_codePage;
    std::array<quint32, 4> m_state{};
    qint64 m_count = 0;
    std::array<quint8, 64> m_buffer{};
};

} // namespace orv
