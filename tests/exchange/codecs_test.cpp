/*
 * Pins the exact results of the text codecs: Base64, MD5, the lenient JSON reader and the string
 * builder. Known vectors and Qt's own MD5 serve as independent references, and tables of cases
 * hold the behaviour on odd input, where the codecs accept more than the standards do or report a
 * numbered error. JSON trees are rendered to a short text so that a whole tree can be compared at
 * once. The last test measures memory, and for that it parses in a child process with a limited
 * address space, leaving the test process itself unlimited.
 */
#include "db/error.h"
#include "exchange/codec/base64.h"
#include "exchange/codec/json_reader.h"
#include "exchange/codec/md5.h"
#include "exchange/codec/string_builder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orv;

namespace {

// Qt's digest in lower case, the reference for inputs that have no published vector. Callers turn
// it to upper case for the methods that answer in capitals.
QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

TEST(Base64, Rfc4648VectorsBothWays)
{
    const clsBASE64 codec;
    // The lengths 0 to 6 cover each remainder by three twice: one byte over gives two padding
    // signs, two bytes over give one, and a full group gives none.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(codec.Encode(QLatin1String(plain)), QLatin1String(encoded)) << plain;
        EXPECT_EQ(codec.DecodeArr(QLatin1String(encoded)), QByteArray(plain)) << encoded;
        EXPECT_EQ(codec.Decode(QLatin1String(encoded)), QLatin1String(plain)) << encoded;
    }
}

TEST(Base64, BreaksLinesAt76WithCrLfAndAnyLengthRoundTrips)
{
    const clsBASE64 codec;
    // 57 bytes are 19 groups of three and so 19 * 4 = 76 characters: exactly one full line, after
    // which no break is written.
    const QString of57 = codec.Encode(QString(57, QLatin1Char('x')));
    EXPECT_EQ(of57.size(), 76);
    EXPECT_FALSE(of57.contains(QLatin1Char('\r')));

    const QString of58 = codec.Encode(QString(58, QLatin1Char('x')));
    // The first 57 bytes fill a line of 76; then come the two characters of the break and one
    // group of four for the last byte, which ends in two padding signs.
    ASSERT_EQ(of58.size(), 76 + 2 + 4);
    EXPECT_EQ(of58.mid(76, 2), QStringLiteral("\r\n"));
    EXPECT_TRUE(of58.endsWith(QStringLiteral("==")));

    // Two full lines of 76, each followed by its break. The text therefore ends in CR LF here,
    // although a single full line does not.
    const QString of114 = codec.Encode(QString(114, QLatin1Char('x')));
    EXPECT_EQ(of114.size(), 2 * 78);
    EXPECT_TRUE(of114.endsWith(QStringLiteral("\r\n")));

    // Far beyond any 16-bit length.
    QByteArray big(200000, '\0');
    // 7 has no common factor with 256, so the pattern runs through all 256 byte values and repeats
    // only after that.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + 3);
    // Encodes raw bytes, with no code page between, so values that are no valid text survive as
    // well.
    const QString encoded = clsBASE64::encodeBytes(big);
    EXPECT_EQ(codec.DecodeArr(encoded), big);
}

TEST(Base64, TextGoesThroughTheCodePage)
{
    // The 11 characters become 11 bytes, hence 16 characters of Base64 with one padding sign. In
    // UTF-8 they would be 20 bytes and give another text, so a change of the code page shows at
    // once.
    const clsBASE64 codec;
    // "Привет, мир" in Windows-1251.
    EXPECT_EQ(codec.Encode(QStringLiteral("Привет, мир")), QStringLiteral("z/Do4uXyLCDs6PA="));
    EXPECT_EQ(codec.Decode(QStringLiteral("z/Do4uXyLCDs6PA=")), QStringLiteral("Привет, мир"));
}

TEST(Base64, DecodingIsLenient)
{
    const clsBASE64 codec;
    const QByteArray abc("abcdef");
    // In the lone LF case the first four characters give abc. The next four, LF Z G V, have the
    // values 0, 25, 6 and 21, which pack into the bytes 01 91 95, and the m left over gives
    // nothing. In the case of the code above 255, 0x161 has the low byte 0x61, the letter a, so
    // the text reads as aGJj.
    const struct {
        const char* what;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"padding and = anywhere are ignored", QStringLiteral("YW=JjZ=GVm"), abc},
        {"missing padding", QStringLiteral("Zm9vYg"), QByteArray("foob")},
        {"CR LF pairs are dropped", QStringLiteral("YWJj\r\nZGVm"), abc},
        // A lone line feed counts as a character of value 0 and shifts what follows.
        {"a lone LF is a character", QStringLiteral("YWJj\nZGVm"), QByteArray::fromHex("616263019195")},
        {"a last single value gives nothing", QStringLiteral("YWJjZ"), QByteArray("abc")},
        {"a code above 255 reads by its low byte", QString(QChar(0x161)) + QStringLiteral("GJj"), QByteArray("hbc")},
        {"nothing but padding", QStringLiteral("==\r\n"), QByteArray()},
    };
    // Compared as hex so that a failure prints readable bytes, even for values that are no
    // printable characters.
    for (const auto& c : cases)
        EXPECT_EQ(codec.DecodeArr(c.text).toHex(), c.bytes.toHex()) << c.what;
}

TEST(Md5, Rfc1321SuiteInBothLetterCases)
{
    // One object serves the whole suite, so each call must start from fresh registers and leave
    // nothing behind for the next.
    MD5 md5;
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        EXPECT_EQ(md5.MakeMD5(QLatin1String(text)), QLatin1String(digest)) << text;
        EXPECT_EQ(md5.DigestStrToHexStr(QLatin1String(text)), QString::fromLatin1(digest).toUpper()) << text;
    }
}

TEST(Md5, PaddingAtEveryBlockEdgeLongTextsAndTheCodePage)
{
    MD5 md5;
    // Padding adds one byte and an eight-byte length to a 64-byte block. A text of 55 bytes just
    // fits (55 + 1 + 8 = 64), and 56 needs a further block; 119 and 120 are the same edge one
    // block later. The long texts go past the ranges of 16-bit counts.
    for (const int n : {55, 56, 57, 63, 64, 119, 120, 121, 40000, 1 << 20}) {
        const QByteArray bytes(n, 'q');
        EXPECT_EQ(md5.MakeMD5(QString::fromLatin1(bytes)), md5Of(bytes)) << n;
    }
    // The digest depends on which bytes the text is turned into, so this value pins the conversion
    // for letters outside Latin-1.
    EXPECT_EQ(md5.MakeMD5(QStringLiteral("Привет")), QStringLiteral("43a3f987a7af93811b7682e43ed0752a"));
}

TEST(Md5, IncrementalSplitsGiveTheDigestOfOneCall)
{
    QByteArray message(200, '\0');
    for (int i = 0; i < message.size(); ++i)
        message[i] = char(i);
    MD5 md5;
    md5.MD5Init();
    EXPECT_GT(md5.RegisterA().toLongLong(), 0);
    EXPECT_LT(md5.RegisterB().toLongLong(), 0);   // the initial B has its top bit set
    // The pieces are cut so that none ends on a block edge: after 10 bytes the block is part full,
    // after 110 one block is done and 46 bytes wait, and after 200 three are done and 8 wait.
    // Bytes carried over between calls must join up for the digest to agree with that of one call.
    md5.MD5Update(10, message.left(10));
    md5.MD5Update(100, message.mid(10, 100));
    md5.MD5Update(90, message.mid(110));
    md5.MD5Final();
    EXPECT_EQ(md5.GetValues(), md5Of(message).toUpper());
    // The count is checked against the array: 11 bytes asked of an array of 10 is error 9, not a
    // read past its end.
    try {
        md5.MD5Update(11, message.left(10));
        ADD_FAILURE() << "a count beyond the array was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
    // The rotation counts modulo 32, so 32 acts as 0 and 33 as 1. C++ leaves a shift of a 32-bit
    // value by 32 undefined, which makes 0 and 32 the cases to keep when this is changed. By 33,
    // the top bit comes round to bit 0 and the old bit 0 moves to bit 1, giving 3.
    EXPECT_EQ(MD5::LongLeftRotate(0x80000001u, 32), 0x80000001u);
    EXPECT_EQ(MD5::LongLeftRotate(0x80000001u, 0), 0x80000001u);
    EXPECT_EQ(MD5::LongLeftRotate(0x80000001u, 33), 0x00000003u);
}

TEST(Md5, FilesOfBlockSizes)
{
    QTemporaryDir dir;
    MD5 md5;
    // An empty file, whole blocks (64 and 128), a part block at the end (100) and a length above
    // 65,535. The content varies by position, so blocks read twice or in the wrong order would
    // change the digest.
    for (const int n : {0, 64, 100, 128, 70000}) {
        QByteArray bytes(n, '\0');
        for (int i = 0; i < n; ++i)
            bytes[i] = char(i * 13);
        QFile f(dir.filePath(QString::number(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed before the digest opens the file by its name, as bytes still in the buffer would
        // be missing from what it reads.
        f.close();
        EXPECT_EQ(md5.DigestFileToHexStr(f.fileName()), md5Of(bytes).toUpper()) << n;
    }
    // A file that can't be opened must raise an error; the digest of empty content would look like
    // a valid answer.
    EXPECT_THROW(md5.DigestFileToHexStr(dir.filePath(QStringLiteral("missing"))), Error);
}

// The tree as a short text: objects {k:v,...}, lists [v,...], texts 'x', <empty> and null.
QString render(const JsonValue& v)
{
    // Empty and Null are rendered differently because the reader keeps them apart: null is a value
    // found in the text, and Empty stands where a value could not be read.
    switch (v.kind()) {
    case JsonValue::Kind::Empty: return QStringLiteral("<empty>");
    case JsonValue::Kind::Null: return QStringLiteral("null");
    case JsonValue::Kind::Boolean: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Kind::Number: return QString::number(v.toNumber());
    case JsonValue::Kind::Text: return QLatin1Char('\'') + v.toText() + QLatin1Char('\'');
    case JsonValue::Kind::Object: {
        QStringList members;
        // Members are written in the order keys() gives and without quotes or escapes, so a key
        // may itself show punctuation, as nul} does in a case below.
        for (const QString& key : v.object()->keys())
            members << key + QLatin1Char(':') + render(*v.object()->value(key));
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case JsonValue::Kind::List: {
        QStringList items;
        // List items are numbered from 1 to count, both ends included.
        for (int i = 1; i <= v.list()->count(); ++i)
            items << render(*v.list()->item(i));
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    }
    return {};
}

TEST(JsonReader, TextsToTreesAndErrorLines)
{
    // Errors don't discard the tree: what was read so far is returned beside them. A number needs
    // a character after it to end, so in "[1,2" the 2 is lost and an empty value takes its place.
    // In "{a:nul}" the null fails at position 4, counted from 1; reading goes on from there, and
    // nul} becomes a key. A repeated key keeps its first value and reports the second.
    const struct {
        QString text;
        const char* tree;     // "none" for no tree
        const char* errors;   // the error text begins with this; "" for none
    } cases[] = {
        {QString(), "none", "Invalid JSON"},
        {QStringLiteral("abc"), "none", "Invalid JSON"},
        {QStringLiteral("[1] and more words"), "[1]", ""},
        {QStringLiteral("[1 2 3]"), "[1,2,3]", ""},
        {QStringLiteral("[1,]"), "[1,0]", ""},
        {QStringLiteral("[]"), "[]", ""},
        {QStringLiteral("[1,2.5e2,-3,+4,.5]"), "[1,250,-3,4,0.5]", ""},
        {QStringLiteral("{a:'x'}"), "{a:'x'}", ""},
        {QStringLiteral("{a:1 b:2,c:3}"), "{a:1,b:2,c:3}", ""},
        {QStringLiteral("{\"first name\": 1}"), "{firstname:1}", ""},
        {QStringLiteral("{\"a\":1,\"a\":2,\"b\":3}"), "{a:1}", "This key is already associated with an element of this collection: a\r\n"},
        {QStringLiteral("[\"\\u0041\\x\\n\\\"'\"]"), "['Ax\n\"'']", ""},
        {QStringLiteral("['it\"s']"), "['it\"s']", ""},
        {QStringLiteral("[\"no end"), "['no end']", "Missing ']': [\"no end"},
        {QStringLiteral("[1,2"), "[1,<empty>]", "Missing ']': [1,2\r\n"},
        {QStringLiteral("{\"a\":12"), "{a:<empty>}", "Missing '}': {\"a\":12\r\n"},
        {QStringLiteral("/* c */ [1] "), "[1]", ""},
        {QStringLiteral("// line\n[(1),(2)]"), "[1,2]", ""},
        {QStringLiteral("[true,false,null]"), "[true,false,null]", ""},
        // A misspelled null gives the empty value; the object then reads on from the same place.
        {QStringLiteral("{a:nul}"), "{a:<empty>,nul}:<empty>}", "Invalid null value at position 4 : nul}\r\nMissing '}'"},
        {QStringLiteral("{a:\"x\" b:[1,{c:null}]}"), "{a:'x',b:[1,{c:null}]}", ""},
        {QStringLiteral("{\"a\" 1}"), "{a:1}", "Invalid Key at position 6 : a\r\n"},
        {QStringLiteral("[1e999]"), "[]", "Overflow: ]"},
        // Malformed arrays end the array instead of reading the same place for ever.
        {QStringLiteral("[1}"), "[1]", "Invalid Array value at position 3 : }\r\n"},
        {QStringLiteral("[a]"), "[]", "Invalid Array value at position 2 : a]\r\n"},
        {QStringLiteral("[True]"), "[]", "Invalid Array value at position 2 : True]\r\n"},
        {QStringLiteral("{a:[tru]}"), "{a:[],tru]}:<empty>}", "Invalid Boolean at position 5 : tru]}\r\nInvalid Array value at position 5"},
    };
    for (const auto& c : cases) {
        const JsonParse parsed = JSON::Parse(c.text);
        EXPECT_EQ(parsed.root ? render(*parsed.root) : QStringLiteral("none"), QString::fromUtf8(c.tree)) << c.text.toStdString();
        // Only the start of the error text is compared, as further errors may follow the first. An
        // empty expectation is stricter: there must be no error text at all.
        if (*c.errors)
            EXPECT_TRUE(parsed.errors.startsWith(QString::fromUtf8(c.errors))) << c.text.toStdString() << " gave: " << parsed.errors.toStdString();
        else
            EXPECT_TRUE(parsed.errors.isEmpty()) << c.text.toStdString() << " gave: " << parsed.errors.toStdString();
    }
}

TEST(JsonReader, EndsOnHostileInputAndKeepsLongStrings)
{
    // Nesting far beyond what the reader accepts must end in an error with a tree still returned,
    // not in an exhausted stack. The tree is not rendered here, since render calls itself for each
    // level.
    const JsonParse deep = JSON::Parse(QString(200000, QLatin1Char('[')) + QString(200000, QLatin1Char(']')));
    ASSERT_TRUE(deep.root);
    EXPECT_TRUE(deep.errors.contains(QStringLiteral("Nesting too deep"))) << deep.errors.left(200).toStdString();

    const QString long100k(100000, QLatin1Char('z'));
    const JsonParse text = JSON::Parse(QStringLiteral("{\"k\":\"") + long100k + QStringLiteral("\"}"));
    ASSERT_TRUE(text.root);
    EXPECT_EQ(text.root->object()->value(QStringLiteral("k"))->toText(), long100k);
    EXPECT_EQ(text.root->object()->value(QStringLiteral("K")), nullptr);   // keys keep their letter case
}

// The builder's storage grows and shrinks in whole chunks around its content.
TEST(StringBuilder, GrowsAndTrimsInWholeChunks)
{
    // A new builder holds no storage. The chunk size is a plan for the first growth, and appending
    // an empty text does not trigger it.
    cStringBuilder fresh;
    EXPECT_EQ(fresh.Length(), 0);
    EXPECT_EQ(fresh.Capacity(), 0);
    EXPECT_EQ(fresh.ChunkSize(), 8192);
    EXPECT_EQ(fresh.toString(), QString());
    fresh.Append(QString());
    EXPECT_EQ(fresh.Capacity(), 0);

    // The capacity is the length rounded up to whole chunks: 20,000 characters need three chunks
    // of 8,192, which is 24,576, and 250 in chunks of 100 need 300.
    const struct {
        const char* name;
        qint32 chunk;
        QList<qint32> appends;   // lengths appended one after the other
        qint32 length, capacity;
    } growth[] = {
        {"one character", 8192, {1}, 1, 8192},
        {"a full chunk, then one more", 8192, {8192, 1}, 8193, 16384},
        {"one long append", 8192, {20000}, 20000, 24576},
        {"a small chunk", 100, {250}, 250, 300},
        {"many single characters", 100, QList<qint32>(250, 1), 250, 300},
    };
    for (const auto& g : growth) {
        cStringBuilder b;
        b.setChunkSize(g.chunk);
        QString expected;
        for (qint32 n : g.appends) {
            // The letter is chosen by the length so far, so neighbouring pieces differ and one
            // that is lost, doubled or put in the wrong place changes the text.
            const QString piece(n, QChar(char16_t(u'a' + expected.size() % 26)));
            // Single characters go through the overload for one character, which must grow the
            // storage by the same rule as the one for texts.
            if (n == 1)
                b.Append(piece.at(0));
            else
                b.Append(piece);
            expected += piece;
        }
        EXPECT_EQ(b.Length(), g.length) << g.name;
        EXPECT_EQ(b.Capacity(), g.capacity) << g.name;
        EXPECT_EQ(b.toString(), expected) << g.name;
    }

    cStringBuilder inserted;
    inserted.Insert(0, QString(20000, QLatin1Char('x')));
    EXPECT_EQ(inserted.Capacity(), 24576);

    cStringBuilder nl;
    nl.AppendNL(QStringLiteral("a"));
    EXPECT_EQ(nl.Length(), 3);
    EXPECT_EQ(nl.toString(), QStringLiteral("a\r\n"));

    // TheString: the empty text releases the storage, a shorter text keeps the capacity.
    cStringBuilder set;
    // 9,000 characters take two chunks, so the 16,384 still held after the short text shows that
    // replacing the content did not shrink the storage.
    set.Append(QString(9000, QLatin1Char('q')));
    set.TheString(QStringLiteral("short"));
    EXPECT_EQ(set.toString(), QStringLiteral("short"));
    EXPECT_EQ(set.Capacity(), 16384);
    set.TheString(QString());
    EXPECT_EQ(set.Length(), 0);
    EXPECT_EQ(set.Capacity(), 0);
    // Clear releases the storage but keeps the chunk size, so a builder used again grows by the
    // size its caller chose.
    set.setChunkSize(10);
    set.Append(QStringLiteral("abc"));
    set.Clear();
    EXPECT_EQ(set.Capacity(), 0);
    EXPECT_EQ(set.ChunkSize(), 10);

    // HeapMinimize trims the spare room to one chunk at most.
    cStringBuilder trimmed;
    trimmed.Append(QString(20000, QLatin1Char('t')));
    // Removing leaves 100 characters in the three chunks already held; giving storage back is left
    // to HeapMinimize, which then keeps the one chunk the content needs.
    trimmed.Remove(100, 19900);
    EXPECT_EQ(trimmed.Capacity(), 24576);
    trimmed.HeapMinimize();
    EXPECT_EQ(trimmed.Capacity(), 8192);
    EXPECT_EQ(trimmed.toString(), QString(100, QLatin1Char('t')));
    cStringBuilder small;
    small.Append(QStringLiteral("s"));
    small.HeapMinimize();
    EXPECT_EQ(small.Capacity(), 8192);
}

TEST(StringBuilder, InsertsRemovesAndFindsWithinTheContent)
{
    cStringBuilder b;
    b.Append(QStringLiteral("world"));
    // Places for Insert and Remove count from 0, and the length itself is a valid place: inserting
    // there appends, and removing no characters there does nothing.
    b.Insert(0, QStringLiteral("<"));
    b.Insert(b.Length(), QStringLiteral(">"));
    b.InsertByVal(1, QStringLiteral("hello "));
    EXPECT_EQ(b.toString(), QStringLiteral("<hello world>"));
    b.Remove(1, 6);
    EXPECT_EQ(b.toString(), QStringLiteral("<world>"));
    b.Remove(b.Length(), 0);
    EXPECT_EQ(b.toString(), QStringLiteral("<world>"));

    // A place outside the content is error 9 and changes nothing.
    for (const auto& [index, count] : {std::pair{8, 0}, std::pair{6, 2}, std::pair{-1, 1}, std::pair{0, -1}}) {
        // The content has 7 characters. Place 8 lies beyond the end even for a count of 0, and 6
        // with a count of 2 would reach to 8; negative values are refused for the place and the
        // count alike.
        try {
            b.Remove(index, count);
            ADD_FAILURE() << index << "," << count;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 9) << index << "," << count;
        }
    }
    try {
        b.Insert(b.Length() + 1, QStringLiteral("x"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(b.toString(), QStringLiteral("<world>"));

    // Find counts from 1 and gives 0 for "not found", unlike Insert and Remove, which count from
    // 0. In "<world>" the o is character 3, so a search from 4 misses it. A method of 1 ignores
    // letter case.
    const struct {
        const char* find;
        qint32 start;
        int method;
        qint32 expected;
    } finds[] = {
        {">", 1, 0, 7},     // the last character is at Length
        {"o", 0, 0, 3},     // a start of 0 searches from the first character
        {"o", 4, 0, 0},
        {"WOR", 1, 0, 0},
        {"WOR", 1, 1, 2},   // letter case ignored
        {" ", 1, 0, 0},     // the spare room after the content is never searched
        {"d>x", 1, 0, 0},
        {"<", 8, 0, 0},     // a start beyond the content
    };
    for (const auto& f : finds)
        EXPECT_EQ(b.Find(QLatin1String(f.find), f.start, f.method), f.expected) << f.find << " from " << f.start;

    // Removing everything keeps the chunk, whereas setting the empty text releases it.
    b.Remove(0, b.Length());
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 8192);

    // The limits: a chunk above 1,073,741,823 characters is error 6; a chunk below 1 error 5.
    for (const auto& [size, number] : {std::pair{1073741824, 6}, std::pair{0, 5}, std::pair{-8, 5}}) {
        try {
            b.setChunkSize(size);
            ADD_FAILURE() << size;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), number) << size;
        }
    }
    EXPECT_EQ(b.ChunkSize(), 8192);
    // Growth that would pass the limit is error 6, before any storage is taken.
    b.Append(QString(8192, QLatin1Char('f')));
    // The builder is exactly full, so one more character needs another chunk on top of the 8,192
    // held, and the sum passes the limit. The refusal must leave the length and the capacity as
    // they were.
    b.setChunkSize(1073741823);
    try {
        b.Append(QStringLiteral("x"));
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(b.Length(), 8192);
    EXPECT_EQ(b.Capacity(), 8192);
}

// Runs `body` in a child process (a fork of this one) whose address space may grow by no more
// than `allowance` bytes; whether it came back true. A child that runs out of memory fails.
bool trueWithin(qint64 allowance, const std::function<bool()>& body)
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return false;
    // The first field of statm is the size of the address space in pages. The limit has to start
    // from what is already mapped, because the child inherits all of it, the captured texts
    // included; the allowance then covers just what the body adds.
    const qint64 mapped = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    const pid_t child = ::fork();
    if (child == 0) {
        // Set after the fork, so it binds the child alone: a lowered hard limit could not be
        // raised again by an ordinary process.
        const rlimit limit{rlim_t(mapped + allowance), rlim_t(mapped + allowance)};
        ::setrlimit(RLIMIT_AS, &limit);
        bool ok = false;
        // No exception may leave the child's branch, or a second copy of the test program would go
        // on running the tests. _exit serves the same end: it skips the exit handlers and the
        // output buffers copied from the parent.
        try {
            ok = body();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // True needs a normal exit with status 0. A child killed by a signal counts as false, as does
    // a fork that failed.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Ten megabytes of commas, each a value to the lenient reader: it gives the answer up as too
// large, in bounded memory; the same reading without a bound would hold about 70 times the text.
TEST(JsonReader, ACommaBombIsGivenUpInBoundedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than a limit of the address space allows";
#else
    const QString bomb = QLatin1Char('[') + QString(10 * 1024 * 1024, QLatin1Char(','));
    // Stands between the two outcomes: the bounded reading must fit in it, and the unbounded tree
    // must not. At about 70 times ten million characters that tree needs roughly 700 MB or more,
    // well past 400 MiB.
    constexpr qint64 allowance = qint64(400) * 1024 * 1024;
    EXPECT_TRUE(trueWithin(allowance, [&] {
        const JsonParse parsed = JSON::Parse(bomb);
        return !parsed.root && parsed.errors.startsWith(QStringLiteral("The answer is too large to read at position "));
    }));
    // The second argument is the reader's bound, here lifted altogether. This is the
    // counter-check: if the unbounded reading also fitted, the expectation above would prove
    // nothing about the bound.
    EXPECT_FALSE(trueWithin(allowance, [&] { return JSON::Parse(bomb, std::numeric_limits<qint64>::max()).root.has_value(); }))
        << "the test's allowance would hold the unbounded tree as well";
    // An answer of the largest size the web requests take, in objects as a catalogue sends
    // them, is read whole.
    QString catalogue = QStringLiteral("[");
    // The marker takes the current length of the text as the id, so each entry has its own. The
    // percent sign in the name is followed by a comma and is therefore not taken for a marker.
    const QString entry = QStringLiteral("{\"GoodsItemId\":%1,\"GoodsItemName\":\"Milk 3.2%, 1 l, carton\",\"Category\":{\"GoodsCategoryId\":7,"
                                         "\"Name\":\"Dairy\"},\"Uom\":{\"UOMId\":1,\"Name\":\"pcs\"},\"Comment\":\"\",\"AnalyticCode\":\"A-1\"},");
    // An entry is under 200 characters long, so the last one added and the closing text still end
    // below 16 MiB.
    while (catalogue.size() < 16 * 1024 * 1024 - 200)
        catalogue += entry.arg(catalogue.size());
    // Each entry ends in a comma, so an empty object closes the list; a bare comma before the
    // bracket would be read as one more value.
    catalogue += QStringLiteral("{}]");
    const JsonParse read = JSON::Parse(catalogue);
    ASSERT_TRUE(read.root);
    EXPECT_TRUE(read.errors.isEmpty()) << read.errors.left(200).toStdString();
#endif
}

} // namespace
