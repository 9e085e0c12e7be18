/*
 * Reads a worksheet of an .xls workbook in a separate process and returns its cells as texts.
 * readXlsSheet starts the reader program with the path and the decimal separator; there
 * runXlsReader calls readHere, which works through FreeXL, and writes an answer to standard
 * output. readXlsSheet then takes that answer apart with SheetAnswer and returns the sheet or
 * throws SheetReadError. putNumber and putText are the writing side of the format SheetAnswer
 * reads, so a change to one side needs the same change in the other.
 */
#include "import/xls_sheet.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTime>

#include <cmath>
#include <freexl.h>
#include <sys/resource.h>

namespace orv {

namespace {

// Beyond this a double no longer holds every whole number exactly.
constexpr double kWholeLimit = 1e15;
constexpr int kSignificantDigits = 15;

// Also words refusals found without a FreeXL call, such as a missing file, so that both processes
// describe them alike. Codes not listed keep their number in the text.
QString freexlReason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("file not found");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("not an Excel 97-2003 workbook (.xls)");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET:
        return QStringLiteral("the workbook has no worksheet");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("out of memory");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("the file is cut short");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("the file is damaged");
    default:
        return QStringLiteral("its contents are damaged (code %1)").arg(code);
    }
}

// Closes the workbook however the reading ends.
class Workbook {
public:
    explicit Workbook(const QString& path) : m_path(path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            // The destructor does not run when a constructor throws, so a handle left by a failed
            // open is closed here.
            if (m_handle)
                freexl_close(m_handle);
            m_handle = nullptr;
            throw SheetReadError(path, freexlReason(rc));
        }
    }
    ~Workbook()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    // A copy would close the same handle a second time.
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Turns a failed FreeXL call into an exception; as it unwinds, the workbook is closed by its
    // destructor.
    void check(int rc) const
    {
        if (rc != FREEXL_OK)
            throw SheetReadError(m_path, freexlReason(rc));
    }
    const void* handle() const { return m_handle; }

private:
    QString m_path;
    const void* m_handle = nullptr;
};

// Rearranges FreeXL's ISO text, "2024-03-05" becoming "05.03.2024". A text that does not parse as
// a date is passed on as it stands.
QString dateText(const char* stored, unsigned char type)
{
    const QString s = QString::fromUtf8(stored);
    switch (type) {
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : s;
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : s;
    }
    default:
        return s;
    }
}

QString cellText(const FreeXL_CellValue& v, const QString& decimalSeparator)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return sheetNumberText(v.value.double_value, decimalSeparator);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    // A time needs no rearranging, so its text is taken over like any other.
    case FREEXL_CELL_TIME:
        return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return v.value.text_value ? dateText(v.value.text_value, v.type) : QString();
    default:
        return {};
    }
}

} // namespace

QString SheetTexts::text(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0)
        return {};
    // value() gives an empty string past the row's end, which is why the column has no upper check
    // here.
    return rows.at(row).value(column);
}

SheetReadError::SheetReadError(const QString& path, const QString& reason, bool unreadable)
    : Error(ErrorNumber::InvalidArgument, QStringLiteral("%1: %2").arg(path, reason)), m_path(path), m_reason(reason), m_unreadable(unreadable)
{
}

MessageId SheetReadError::message() const
{
    return m_unreadable ? Msg::SpreadsheetNotReadableXls : Msg::SpreadsheetNotRead;
}

QString sheetNumberText(double value, const QString& decimalSeparator)
{
    // Must come before the whole-number test, as infinity equals its own truncation and NaN has no
    // integer to convert to.
    if (!std::isfinite(value))
        return QString::number(value);
    // Below the limit the conversion to qint64 is exact, and a negative zero comes out as "0".
    if (value == std::trunc(value) && std::fabs(value) < kWholeLimit)
        return QString::number(qint64(value));
    // The 'g' form drops binary noise and trailing zeros, and turns to an exponent for very small
    // values too: 0.00001 gives "1e-05".
    QString text = QString::number(value, 'g', kSignificantDigits);
    if (decimalSeparator != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

namespace {

// The reader program's answer on its standard output: the mark, then 0 and the sheet (its row
// and column counts, then each cell's text, row by row), or 1 and the refusal (1 when the file
// is unreadable, 0 when it cannot be reached, then the reason); numbers as 4 bytes, most
// significant first, texts as their UTF-8 length and bytes.
const QByteArray kAnswerMark = QByteArrayLiteral("ORVXLS1\n");
// The largest sheet of the file format.
constexpr quint32 kMaxRows = 65536;
// With kMaxRows this bounds what an answer may claim: at most 65536 * 256 = 16777216 cells.
constexpr quint32 kMaxColumns = 256;
// In milliseconds; the message thrown on a timeout names the two minutes in words.
constexpr int kReaderTimeoutMs = 120000;

// Goes from the highest byte to the lowest: 258 is written as 0, 0, 1, 2.
void putNumber(QByteArray& out, quint32 n)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((n >> shift) & 0xFF);
}

// The length counts encoded bytes, not characters: a single Cyrillic letter is written with length
// 2.
void putText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    putNumber(out, quint32(utf8.size()));
    out += utf8;
}

// Reads the answer, refusing anything that does not keep to its form.
class SheetAnswer {
public:
    // Keeps a reference, so the bytes must outlive this object.
    explicit SheetAnswer(const QByteArray& data) : m_data(data) {}
    // To be called first: it moves the position past the mark, where the status byte stands.
    bool mark()
    {
        if (!m_data.startsWith(kAnswerMark))
            return false;
        m_at = kAnswerMark.size();
        return true;
    }
    bool byte(quint8* b)
    {
        if (m_at >= m_data.size())
            return false;
        *b = quint8(m_data.at(m_at++));
        return true;
    }
    bool number(quint32* n)
    {
        if (m_data.size() - m_at < 4)
            return false;
        *n = 0;
        // The cast to quint8 keeps a byte of 0x80 or more from being sign-extended into the higher
        // bits.
        for (int i = 0; i < 4; ++i)
            *n = (*n << 8) | quint8(m_data.at(m_at++));
        return true;
    }
    bool text(QString* text)
    {
        quint32 length = 0;
        // The length is compared with the bytes left before anything is read. On failure the
        // length itself may already be consumed, so the answer cannot be read further.
        if (!number(&length) || qint64(length) > m_data.size() - m_at)
            return false;
        *text = QString::fromUtf8(m_data.constData() + m_at, qsizetype(length));
        m_at += qsizetype(length);
        return true;
    }
    bool atEnd() const { return m_at == m_data.size(); }
    qsizetype left() const { return m_data.size() - m_at; }

private:
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

SheetTexts readHere(const QString& path, const QString& decimalSeparator)
{
    // Tested before opening, because an error thrown by Workbook would report a missing file as an
    // unreadable one.
    if (!QFile::exists(path))
        throw SheetReadError(path, freexlReason(FREEXL_FILE_NOT_FOUND), false);
    Workbook book(path);
    unsigned int sheets = 0;
    book.check(freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets));
    if (sheets == 0)
        throw SheetReadError(path, freexlReason(FREEXL_BIFF_ILLEGAL_SHEET_INDEX));
    // The dimensions and cell values read below refer to the worksheet selected here.
    book.check(freexl_select_active_worksheet(book.handle(), 0));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    book.check(freexl_worksheet_dimensions(book.handle(), &rowCount, &columnCount));
    SheetTexts sheet;
    sheet.rows.reserve(int(rowCount));
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columnCount);
        // Every row gets columnCount cells, blanks included; the answer carries one column count
        // for all rows.
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue v{};
            book.check(freexl_get_cell_value(book.handle(), r, c, &v));
            row << cellText(v, decimalSeparator);
        }
        sheet.rows << row;
    }
    return sheet;
}

} // namespace

QString xlsReaderProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orv_xls_reader"));
}

int runXlsReader(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return 64;
    QByteArray out = kAnswerMark;
    try {
        // The status byte is added after readHere returns, so when it throws, the refusal follows
        // directly on the mark.
        const SheetTexts sheet = readHere(arguments.at(0), arguments.at(1));
        out += char(0);
        putNumber(out, quint32(sheet.rowCount()));
        putNumber(out, quint32(sheet.columnCount()));
        for (const QStringList& row : sheet.rows)
            for (const QString& cell : row)
                putText(out, cell);
    } catch (const SheetReadError& e) {
        // A refusal is a complete answer and still exits with 0; a nonzero code makes readXlsSheet
        // report that the reading broke off.
        out += char(1);
        out += char(e.message() == Msg::SpreadsheetNotReadableXls ? 1 : 0);
        putText(out, e.reason());
    }
    // write() may merely fill a buffer, so a failed flush counts as a failed answer too.
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly) || output.write(out) != out.size() || !output.flush())
        return 74;
    return 0;
}

SheetTexts readXlsSheet(const QString& path, const QString& decimalSeparator, const QString& readerProgram)
{
    if (!QFile::exists(path))
        throw SheetReadError(path, freexlReason(FREEXL_FILE_NOT_FOUND), false);
    const QString program = readerProgram.isEmpty() ? xlsReaderProgram() : readerProgram;
    if (!QFileInfo(program).isExecutable())
        throw SheetReadError(path, QStringLiteral("the program that reads .xls workbooks is missing: %1").arg(program), false);
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    // With no input to wait for and its error output discarded, the reader's one channel back is
    // standard output.
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child process before the reader program takes its place, so the limit does not
    // touch the calling program.
    reader.setChildProcessModifier([] {
        // A reader that dies leaves no core file behind.
        const struct rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
    reader.start(program, {path, decimalSeparator});
    if (!reader.waitForStarted())
        throw SheetReadError(path, QStringLiteral("the program that reads .xls workbooks does not start: %1").arg(reader.errorString()), false);
    // Leaves the third argument at its default, so these failures are reported as an unreadable
    // workbook, unlike a missing file or a reader that does not start.
    const auto unreadable = [&path](const QString& why) { return SheetReadError(path, why); };
    // QProcess goes on collecting standard output during the wait, so a large sheet does not block
    // the reader on a full pipe.
    if (!reader.waitForFinished(kReaderTimeoutMs)) {
        reader.kill();
        // Waits again after the kill so that the process has ended before the QProcess object is
        // destroyed.
        reader.waitForFinished();
        throw unreadable(QStringLiteral("its reading did not end within two minutes"));
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        throw unreadable(QStringLiteral("its reading broke off"));
    const QByteArray data = reader.readAllStandardOutput();
    SheetAnswer answer(data);
    quint8 status = 0;
    if (!answer.mark() || !answer.byte(&status))
        throw unreadable(QStringLiteral("no answer"));
    if (status == 1) {
        quint8 notReadable = 0;
        QString reason;
        // A refusal must end exactly after its reason; extra bytes make it no answer.
        if (!answer.byte(&notReadable) || !answer.text(&reason) || !answer.atEnd())
            throw unreadable(QStringLiteral("no answer"));
        throw SheetReadError(path, reason, notReadable != 0);
    }
    quint32 rows = 0;
    quint32 columns = 0;
    // Each cell takes at least the 4 bytes of its length, so 1000 rows of 10 columns need 40000
    // bytes left. Counts that cannot be true are thus refused before memory is reserved for them.
    // A status other than 0 or 1 ends here as well.
    if (status != 0 || !answer.number(&rows) || !answer.number(&columns) || rows > kMaxRows || columns > kMaxColumns ||
        qint64(rows) * columns * 4 > answer.left())
        throw unreadable(QStringLiteral("no answer"));
    SheetTexts sheet;
    sheet.rows.reserve(qsizetype(rows));
    for (quint32 r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(qsizetype(columns));
        for (quint32 c = 0; c < columns; ++c) {
            QString text;
            if (!answer.text(&text))
                throw unreadable(QStringLiteral("no answer"));
            row << text;
        }
        sheet.rows << row;
    }
    if (!answer.atEnd())
        throw unreadable(QStringLiteral("no answer"));
    return sheet;
}

} // namespace orv
