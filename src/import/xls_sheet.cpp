#include "import/xls_sheet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <cmath>
#include <freexl.h>

namespace orv {

namespace {

// Beyond this a double no longer holds every whole number exactly.
constexpr double kWholeLimit = 1e15;
constexpr int kSignificantDigits = 15;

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
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("the file is damaged");
    default:
        return QStringLiteral("FreeXL error %1").arg(code);
    }
}

// Closes the workbook however the reading ends.
class Workbook {
public:
    explicit Workbook(const QString& path) : m_path(path)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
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
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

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
    return rows.at(row).value(column);
}

SheetReadError::SheetReadError(const QString& path, const QString& reason)
    : Error(ErrorNumber::InvalidArgument, QStringLiteral("%1: %2").arg(path, reason)), m_path(path), m_reason(reason)
{
}

QString sheetNumberText(double value, const QString& decimalSeparator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == std::trunc(value) && std::fabs(value) < kWholeLimit)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', kSignificantDigits);
    if (decimalSeparator != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

SheetTexts readXlsSheet(const QString& path, const QString& decimalSeparator)
{
    Workbook book(path);
    unsigned int sheets = 0;
    book.check(freexl_get_info(book.handle(), FREEXL_BIFF_SHEET_COUNT, &sheets));
    if (sheets == 0)
        throw SheetReadError(path, freexlReason(FREEXL_BIFF_ILLEGAL_SHEET_INDEX));
    book.check(freexl_select_active_worksheet(book.handle(), 0));
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    book.check(freexl_worksheet_dimensions(book.handle(), &rowCount, &columnCount));
    SheetTexts sheet;
    sheet.rows.reserve(int(rowCount));
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(columnCount);
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue v{};
            book.check(freexl_get_cell_value(book.handle(), r, c, &v));
            row << cellText(v, decimalSeparator);
        }
        sheet.rows << row;
    }
    return sheet;
}

} // namespace orv
