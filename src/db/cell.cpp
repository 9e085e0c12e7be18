#include "db/cell.h"

#include "db/value.h"

#include <QDateTime>
#include <QMetaType>
#include <QTimeZone>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace orv {

namespace {
constexpr qint64 kMsecsPerDay = 86400000;

// The value of `count` digits; false when one of them is not a digit.
bool digits(const char* s, int count, int* out)
{
    unsigned v = 0;
    unsigned notDigit = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned d = unsigned(quint8(s[i])) - unsigned('0');   // beyond 9 for any other byte
        notDigit |= d > 9 ? 1U : 0U;
        v = v * 10 + d;
    }
    *out = int(v);
    return notDigit == 0;
}
// The Julian day of a date of the Gregorian calendar as QDate counts it (which has no year 0),
// worked out without building a QDate; 0 for a date that does not exist.
int gregorianJulianDay(int y, int m, int d)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return 0;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return 0;
    const int a = (14 - m) / 12;
    const int yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

} // namespace

int metaTypeOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Int: return QMetaType::Int;
    case ColumnKind::Double: return QMetaType::Double;
    case ColumnKind::Date: return QMetaType::QDateTime;
    case ColumnKind::Bool: return QMetaType::Bool;
    case ColumnKind::Blob: return QMetaType::QByteArray;
    case ColumnKind::Text:
    case ColumnKind::Unknown: break;
    }
    return QMetaType::QString;
}

CellArena::~CellArena()
{
    std::free(m_bytes);
}

CellArena::CellArena(CellArena&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr)), m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0))
{
}

CellArena& CellArena::operator=(CellArena&& other) noexcept
{
    if (this != &other) {
        std::free(m_bytes);
        m_bytes = std::exchange(other.m_bytes, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void CellArena::grow(size_t more)
{
    constexpr size_t kFirstBytes = 4096;
    const size_t capacity = std::max({m_capacity * 2, m_size + more, kFirstBytes});
    void* bytes = std::realloc(m_bytes, capacity);
    if (!bytes)
        throw std::bad_alloc();
    m_bytes = static_cast<char*>(bytes);
    m_capacity = capacity;
}

void CellArena::shrink()
{
    if (m_size == m_capacity)
        return;
    if (m_size == 0) {
        std::free(m_bytes);
        m_bytes = nullptr;
        m_capacity = 0;
        return;
    }
    // Shrinking a block in place moves nothing.
    if (void* bytes = std::realloc(m_bytes, m_size)) {
        m_bytes = static_cast<char*>(bytes);
        m_capacity = m_size;
    }
}

qint64 packDate(int julianDay, int msecOfDay)
{
    return qint64(julianDay) * kMsecsPerDay + msecOfDay;
}

qint64 packDate(const QDateTime& value)
{
    return packDate(int(value.date().toJulianDay()), value.time().msecsSinceStartOfDay());
}

namespace {

// Stretches of time in which the local time's offset from UTC stays the same, learnt from the
// system time zone as dates are read. A local time whose instant lies a day or more away from
// both ends of such a stretch has one instant only, and the C library finds it from that instant
// in one conversion where building the date from its local fields takes several (with the zone's
// rules looked up each time): the hot path of every date of every row a list shows.
class LocalOffsets {
public:
    // The local time's date, as QDateTime(date, time) would build it.
    QDateTime dateTime(qint64 packed)
    {
        const qint64 day = packed / kMsecsPerDay;
        const int msecs = int(packed - day * kMsecsPerDay);
        const qint64 local = (day - kUnixEpochJulianDay) * kMsecsPerDay + msecs;
        if (const Stretch* s = find(local)) {
            const qint64 instant = local - s->offset;
            if (s->word && instant >= s->word->from && instant <= s->word->to)
                return fromWord(s->word->status | (quint64(local) << kStatusBits));
            // Its local fields come with it (its offset would take a conversion of its own).
            const QDateTime fast = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
            if (fast.date().toJulianDay() == day && fast.time().msecsSinceStartOfDay() == msecs)
                return fast;
        }
        const QDateTime built(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(msecs));
        learn(built);
        return built;
    }

private:
    static constexpr qint64 kUnixEpochJulianDay = 2440588;
    static constexpr qint64 kMargin = kMsecsPerDay;   // further from a change of offset than any change moves the clock
    static constexpr size_t kMostStretches = 64;

    // A local date of Qt's that fits one word is that word: a status byte (valid, local time,
    // standard or summer time) below the local milliseconds since 1970. Every local time within
    // a stretch has the same status, so its word is the status Qt gave a date of the stretch with
    // the time's own milliseconds: no conversion at all. Whether Qt keeps its dates so is learnt
    // from Qt's own dates of each stretch, byte for byte; where they differ, the stretch goes the
    // way of the conversion.
    static constexpr int kStatusBits = 8;
    static constexpr quint64 kStatusMask = (quint64(1) << kStatusBits) - 1;
    static constexpr quint64 kHeldInPlace = 1;   // the status bit of a date with nothing held apart (an aligned pointer lacks it)
    struct Word {
        quint64 status;
        qint64 from, to;   // the instants between Qt's dates it was learnt from
    };
    static quint64 wordOf(const QDateTime& value)
    {
        quint64 word;
        std::memcpy(&word, static_cast<const void*>(&value), sizeof word);
        return word;
    }
    static QDateTime fromWord(quint64 word)
    {
        QDateTime value;   // a null date is a word as well, with nothing to release
        std::memcpy(static_cast<void*>(&value), &word, sizeof word);
        return value;
    }
    // The status the dates of a stretch between these instants have, when Qt's own dates at
    // them are each its word and have the stretch's offset.
    static std::optional<Word> wordsOf(std::initializer_list<qint64> instants, qint64 offset)
    {
        if constexpr (sizeof(QDateTime) != sizeof(quint64) || std::endian::native != std::endian::little)
            return std::nullopt;
        std::optional<quint64> status;
        for (const qint64 instant : instants) {
            const QDateTime value = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
            const quint64 word = wordOf(value);
            if (!value.isValid() || !(word & kHeldInPlace) || qint64(value.offsetFromUtc()) * 1000 != offset || (word >> kStatusBits) != quint64(instant + offset)
                || (status && *status != (word & kStatusMask)))
                return std::nullopt;
            status = word & kStatusMask;
        }
        if (!status)
            return std::nullopt;
        return Word{*status, std::min(instants), std::max(instants)};
    }

    struct Stretch {
        qint64 from, to;   // instants (ms since the epoch, UTC) the fast path takes
        qint64 offset;     // ms
        qint64 changeBefore, changeAfter;   // the changes of offset around it
        std::optional<Word> word;   // how a local time of the stretch is made without a conversion
    };

    const Stretch* find(qint64 local)
    {
        if (m_last < m_stretches.size() && takes(m_stretches[m_last], local))
            return &m_stretches[m_last];
        for (size_t i = 0; i < m_stretches.size(); ++i) {
            if (takes(m_stretches[i], local)) {
                m_last = i;
                return &m_stretches[i];
            }
        }
        return nullptr;
    }
    static bool takes(const Stretch& s, qint64 local)
    {
        const qint64 instant = local - s.offset;
        return instant >= s.from && instant <= s.to;
    }

    // The stretch around a date built the slow way, unless one already holds its instant (a date
    // close to a change of offset keeps taking the slow way).
    void learn(const QDateTime& built)
    {
        if (!built.isValid() || built.timeSpec() != Qt::LocalTime)
            return;
        const qint64 instant = built.toMSecsSinceEpoch();
        for (const Stretch& s : m_stretches)
            if (instant >= s.changeBefore && instant < s.changeAfter)
                return;
        if (!m_zone)
            m_zone = QTimeZone::systemTimeZone();
        // The zone's rules must be the C library's: where they differ nothing is learnt.
        if (m_zone->offsetFromUtc(built) != built.offsetFromUtc())
            return;
        // The last change at or before the date (the zone answers the last one strictly before,
        // which for a date at the very instant of a change is the change before that).
        const QTimeZone::OffsetData before = m_zone->previousTransition(built.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone->nextTransition(built);
        Stretch s;
        s.changeBefore = before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min() / 2;
        s.changeAfter = after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max() / 2;
        s.from = s.changeBefore + kMargin;
        s.to = s.changeAfter - kMargin;
        s.offset = qint64(built.offsetFromUtc()) * 1000;
        if (s.from > s.to || instant < s.changeBefore || instant >= s.changeAfter)
            return;
        // The date itself and its stretch's ends, or a year either side where the stretch is longer.
        constexpr qint64 kYear = 366 * kMsecsPerDay;
        s.word = wordsOf({std::clamp(instant, s.from, s.to), std::max(s.from, instant - kYear), std::min(s.to, instant + kYear)}, s.offset);
        if (m_stretches.size() == kMostStretches)
            m_stretches.clear();
        m_stretches.push_back(s);
        m_last = m_stretches.size() - 1;
    }

    std::vector<Stretch> m_stretches;
    size_t m_last = 0;
    std::optional<QTimeZone> m_zone;
};

} // namespace

QDateTime unpackDate(qint64 packed)
{
    thread_local LocalOffsets offsets;
    return offsets.dateTime(packed);
}

// Hot on every date of every row read, so it avoids the general format parser.
bool parseDateText(const char* s, qsizetype n, qint64* packed)
{
    int y, mo, d;
    if (n < 10 || s[4] != '-' || s[7] != '-' || !digits(s, 4, &y) || !digits(s + 5, 2, &mo) || !digits(s + 8, 2, &d))
        return false;
    const int julianDay = gregorianJulianDay(y, mo, d);
    if (julianDay == 0)
        return false;
    int h = 0, mi = 0, se = 0, ms = 0;
    if (n > 10) {
        if (n < 19 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' || !digits(s + 11, 2, &h) ||
            !digits(s + 14, 2, &mi) || !digits(s + 17, 2, &se) || h > 23 || mi > 59 || se > 59)
            return false;
        qsizetype at = 19;
        if (at < n && s[at] == '.') {
            int scale = 100;
            for (++at; at < n && s[at] >= '0' && s[at] <= '9'; ++at) {
                ms += (s[at] - '0') * scale;
                scale /= 10;
            }
        }
        if (at != n)
            return false;
    }
    *packed = packDate(julianDay, ((h * 60 + mi) * 60 + se) * 1000 + ms);
    return true;
}

QString textFromUtf8(const char* bytes, qsizetype length)
{
    // Eight bytes at a time: a byte of a character beyond ASCII has its top bit set.
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    quint64 high = 0;
    qsizetype at = 0;
    for (; at + 8 <= length; at += 8) {
        quint64 word;
        memcpy(&word, bytes + at, sizeof word);
        high |= word;
    }
    for (; at < length; ++at)
        high |= quint8(bytes[at]);
    if (high & kHighBits)
        return QString::fromUtf8(bytes, length);
    return QString::fromLatin1(bytes, length);
}

QVariant cellValue(const Cell& c, const CellArena& arena, ColumnKind column)
{
    switch (c.kind) {
    case Cell::Null:
        return QVariant(QMetaType(metaTypeOf(column)));
    case Cell::Int:
        if (c.i >= std::numeric_limits<int>::min() && c.i <= std::numeric_limits<int>::max())
            return int(c.i);
        return qlonglong(c.i);
    case Cell::Double:
        return c.d;
    case Cell::Text:
        return arena.string(c);
    case Cell::Date:
        return unpackDate(c.i);
    case Cell::Bool:
        return c.i != 0;
    case Cell::Blob:
        return arena.bytes(c);
    }
    return {};
}

Cell cellFromVariant(const QVariant& v, CellArena& arena)
{
    if (storesAsNull(v))
        return Cell::null();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::UInt: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
        return Cell::integer(v.toLongLong());
    case QMetaType::ULongLong: case QMetaType::ULong:
        if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return Cell::integer(v.toLongLong());
        return Cell::real(v.toDouble());
    case QMetaType::Double: case QMetaType::Float:
        return Cell::real(v.toDouble());
    case QMetaType::Bool:
        return Cell::boolean(v.toBool());
    case QMetaType::QDateTime:
        return Cell::date(packDate(v.toDateTime()));
    case QMetaType::QDate:
        return Cell::date(packDate(int(v.toDate().toJulianDay()), 0));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return arena.text(b.constData(), b.size(), Cell::Blob);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return arena.text(t.constData(), t.size());
    }
    }
}

void CellRows::Release::operator()(Cell* cells) const
{
    std::free(cells);
}

namespace {

Cell* resized(Cell* cells, int rows, size_t width)
{
    void* memory = std::realloc(cells, size_t(std::max(rows, 1)) * std::max<size_t>(width, 1) * sizeof(Cell));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<Cell*>(memory);
}

} // namespace

CellRows::CellRows(CellRows&& other) noexcept
    : m_width(other.m_width), m_rows(std::exchange(other.m_rows, 0)), m_lastRows(std::exchange(other.m_lastRows, 0)),
      m_roomUntil(std::exchange(other.m_roomUntil, 0)), m_next(std::exchange(other.m_next, nullptr)), m_blocks(std::move(other.m_blocks))
{
    other.m_blocks.clear();
}

CellRows& CellRows::operator=(CellRows&& other) noexcept
{
    if (this != &other) {
        m_width = other.m_width;
        m_rows = std::exchange(other.m_rows, 0);
        m_lastRows = std::exchange(other.m_lastRows, 0);
        m_roomUntil = std::exchange(other.m_roomUntil, 0);
        m_next = std::exchange(other.m_next, nullptr);
        m_blocks = std::move(other.m_blocks);
        other.m_blocks.clear();
    }
    return *this;
}

void CellRows::makeRoom()
{
    const int block = blockOf(m_rows);
    if (block == int(m_blocks.size())) {
        // A block's memory is taken as it is: each row's cells are made as the row comes, so the
        // pages of rows never held are never written.
        m_blocks.emplace_back(resized(nullptr, rowsOf(block), m_width));
    } else {
        // A row added after trim(): the block takes back its full size.
        m_blocks.back().reset(resized(m_blocks.back().release(), rowsOf(block), m_width));
    }
    m_lastRows = rowsOf(block);
    m_roomUntil = firstOf(block) + m_lastRows;
    m_next = row(m_rows);
}

void CellRows::trim()
{
    if (m_blocks.empty())
        return;
    const int held = m_rows - firstOf(int(m_blocks.size()) - 1);
    if (held == m_lastRows)
        return;
    // Shrinking a block in place moves nothing.
    m_blocks.back().reset(resized(m_blocks.back().release(), held, m_width));
    m_lastRows = held;
    m_roomUntil = m_rows;
    m_next = nullptr;
}

} // namespace orv
