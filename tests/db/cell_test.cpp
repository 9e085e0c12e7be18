#include "db/cell.h"

#include <QString>
#include <gtest/gtest.h>

using namespace orv;

// A held text reads back as QString::fromUtf8 reads the same bytes: plain ASCII of every length
// around the eight bytes looked at together, and texts whose first byte beyond ASCII sits in a
// full group of eight or in the bytes after the last group (Cyrillic, a sign, a broken sequence).
TEST(CellText, ReadsAsFromUtf8WhereverTheFirstByteBeyondAsciiIs)
{
    const QByteArray cases[] = {
        "a",
        "name 1",
        "name 100",
        "name 1000",
        "0123456789abcdef",
        "0123456789abcdefg",
        "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",                // Cyrillic from the first byte
        "1234567\xd0\x96",                                                  // in the first group of eight
        "12345678\xd0\x96",                                                 // after the last group
        "12345678123456\xe2\x82\xac",                                       // a sign of three bytes
        "abc\xff",                                                          // no valid sequence
        QByteArray("ab\0cd", 5),                                            // a zero byte is a character
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().constData());
        CellArena arena;
        const Cell cell = arena.text(bytes.constData(), bytes.size());
        EXPECT_EQ(arena.string(cell), QString::fromUtf8(bytes));
        EXPECT_EQ(textFromUtf8(bytes.constData(), bytes.size()), QString::fromUtf8(bytes));
    }
    // An empty text is empty, never null.
    CellArena arena;
    EXPECT_FALSE(arena.string(arena.text("", 0)).isNull());
}

namespace {

// Appends rows numbered from `first`, each cell holding its row's number times ten plus its
// column.
void appendNumbered(CellRows& rows, int first, int count)
{
    for (int r = first; r < first + count; ++r) {
        Cell* cells = rows.append();
        for (size_t c = 0; c < rows.width(); ++c) {
            EXPECT_EQ(cells[c].kind, Cell::Null);
            cells[c] = Cell::integer(r * 10 + qint64(c));
        }
    }
}

::testing::AssertionResult holdsNumbered(const CellRows& rows, int count)
{
    if (rows.rowCount() != count)
        return ::testing::AssertionFailure() << rows.rowCount() << " rows held, " << count << " expected";
    for (int r = 0; r < count; ++r)
        for (size_t c = 0; c < rows.width(); ++c)
            if (rows.row(r)[c].kind != Cell::Int || rows.row(r)[c].i != r * 10 + qint64(c))
                return ::testing::AssertionFailure() << "row " << r << " column " << c << " changed";
    return ::testing::AssertionSuccess();
}

} // namespace

// Rows go in as new ones come, across the ends of blocks, also after the last block gave back
// its spare room, and keep their values; rows moved to another holder stay the same rows, and
// the holder they left takes new rows into room of its own.
TEST(CellRows, KeepTheirValuesAcrossBlocksTrimmingAndMoving)
{
    struct Case {
        int before;   // rows before the trim
        int after;    // rows added after it
    } cases[] = {{0, 1}, {1, 0}, {15, 1}, {16, 1}, {17, 40}, {48, 16}, {1000, 3000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.before << " rows, then " << k.after);
        CellRows rows;
        rows.setWidth(3);
        appendNumbered(rows, 0, k.before);
        rows.trim();
        ASSERT_TRUE(holdsNumbered(rows, k.before));
        appendNumbered(rows, k.before, k.after);
        ASSERT_TRUE(holdsNumbered(rows, k.before + k.after));

        CellRows moved(std::move(rows));
        ASSERT_TRUE(holdsNumbered(moved, k.before + k.after));
        EXPECT_EQ(rows.rowCount(), 0);
        rows.setWidth(3);
        appendNumbered(rows, 0, 20);
        EXPECT_TRUE(holdsNumbered(rows, 20));
        EXPECT_TRUE(holdsNumbered(moved, k.before + k.after));

        CellRows assigned;
        assigned = std::move(moved);
        EXPECT_TRUE(holdsNumbered(assigned, k.before + k.after));
        EXPECT_EQ(moved.rowCount(), 0);
    }
}
