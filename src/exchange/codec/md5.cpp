/*
 * Digests a text or a file by running its bytes through one shared state. The order matters:
 * MD5Init sets the start state, update cuts the input into 64-byte blocks for transform, and
 * MD5Final pads the last block. GetValues only prints the state, so before MD5Final it shows an
 * unfinished digest.
 */
#include "exchange/codec/md5.h"

#include "exchange/exchange_errors.h"
#include "workstation/text_codec.h"

#include <QFile>
#include <cstring>

namespace orv {

namespace {

// The integer parts of 2^32 * |sin(i + 1)|, as RFC 1321 lists them.
constexpr std::array<quint32, 64> kSine{
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four rotations per round of 16 steps, used in turn: step 21 is in round 1 and takes entry 1 * 4
// + 21 % 4 = 5, a rotation by 9.
constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

quint32 rotl(quint32 v, int n) { return (v << n) | (v >> (32 - n)); }

} // namespace

quint32 MD5::LongLeftRotate(quint32 value, qint32 count)
{
    const qint32 n = count % 32;   // keeps the sign of the count
    // 33 rotates by 1; 32 and -1 change nothing. A zero count must not reach rotl, where the right
    // shift by 32 would be undefined.
    if (n <= 0)
        return value;
    return rotl(value, n);
}

void MD5::MD5Init()
{
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_count = 0;
    m_buffer.fill(0);
}

void MD5::transform(const quint8* block)
{
    // Words are little-endian: bytes 01 02 03 04 give 0x04030201.
    quint32 x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = quint32(block[i * 4]) | (quint32(block[i * 4 + 1]) << 8) | (quint32(block[i * 4 + 2]) << 16) | (quint32(block[i * 4 + 3]) << 24);
    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        switch (i / 16) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const quint32 next = b + rotl(a + f + kSine[i] + x[g], kShift[(i / 16) * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::update(const char* data, qint64 count)
{
    // Between calls m_count % 64 bytes wait in m_buffer: 100 bytes into a fresh state run one
    // block and leave 36, and the next call fills up from there.
    qint64 used = m_count % 64;
    m_count += count;
    while (count > 0) {
        const qint64 take = std::min<qint64>(64 - used, count);
        std::memcpy(m_buffer.data() + used, data, size_t(take));
        used += take;
        data += take;
        count -= take;
        if (used == 64) {
            transform(m_buffer.data());
            used = 0;
        }
    }
}

void MD5::MD5Update(qint64 count, const QByteArray& bytes)
{
    if (count < 0 || count > bytes.size())
        throw subscriptOutOfRange();
    update(bytes.constData(), count);
}

void MD5::MD5Final()
{
    const quint64 bits = quint64(m_count) * 8;
    QByteArray pad(1, char(0x80));
    // Zeros run up to 56 modulo 64, leaving 8 bytes for the bit length. A 3-byte message gets 52
    // zeros (64 bytes in all); a 60-byte one has no room for the length in its block and gets 59
    // (128 in all).
    const qint64 used = (m_count + 1) % 64;
    pad.append(QByteArray(int(used <= 56 ? 56 - used : 120 - used), '\0'));
    for (int i = 0; i < 8; ++i)
        pad.append(char(bits >> (8 * i)));
    // update counts the padding as well, so the message's own count is kept here and put back.
    const qint64 count = m_count;
    update(pad.constData(), pad.size());
    m_count = count;
}

QString MD5::GetValues() const
{
    QByteArray out;
    // Low byte first: the start word 0x67452301 prints as 01234567.
    for (const quint32 word : m_state)
        for (int i = 0; i < 4; ++i)
            out.append(char(word >> (8 * i)));
    return QString::fromLatin1(out.toHex().toUpper());
}

QString MD5::DigestStrToHexStr(const QString& text)
{
    MD5Init();
    const QByteArray bytes = encodeText(text, m_codePage);
    update(bytes.constData(), bytes.size());
    MD5Final();
    return GetValues();
}

QString MD5::MakeMD5(const QString& text)
{
    return DigestStrToHexStr(text).toLower();
}

QString MD5::DigestFileToHexStr(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileAccessError(file);
    MD5Init();
    char block[64 * 1024];
    for (;;) {
        const qint64 n = file.read(block, sizeof block);
        if (n < 0)
            throw fileAccessError(file);
        if (n == 0)
            break;
        update(block, n);
    }
    MD5Final();
    return GetValues();
}

} // namespace orv
