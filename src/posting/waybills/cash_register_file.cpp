/*
 * Writes the sales file for the fiscal printer's driver through a QSaveFile and formats the
 * numbers it holds. The constructor opens the file and writes the header line, addLine appends one
 * encoded line per call, and commit replaces the previous file. Failures to open or write raise
 * through fail, and without a commit the QSaveFile drops what was written. The prefix and the
 * total are fixed at construction and repeat on each goods line.
 */
#include "posting/waybills/cash_register_file.h"

#include "common/lookup.h"
#include "db/error.h"
#include "posting/frame/record_values.h"
#include "workstation/context.h"
#include "workstation/local_params.h"
#include "workstation/local_setting.h"
#include "workstation/text_codec.h"

#include <QFile>
#include <cmath>

namespace orv {

using namespace posting;

namespace {

const QString kFileName = QStringLiteral("in_chk.txt");
const QString kEncoding = QStringLiteral("WINDOWS-1251");
const QString kHeader = QStringLiteral("user_number; doc_number; tovar_number; tovar_name; izmer_name; kol; cena; comment; otdel; gruppa; nalog;"
                                       " date_chk; time_chk; summa_opl");
// Closes the price, the empty comment, department, group and tax 1, and opens the date.
const QString kFixedFields = QStringLiteral(";;1;1;1; ");
constexpr int kSignificantDigits = 15;

// A text field cannot shift the fields after it.
QString field(const QString& text)
{
    // One blank replaces one character: "A;1" becomes "A 1", and a CR LF pair becomes two blanks.
    QString out = text;
    for (QChar c : {QLatin1Char(';'), QLatin1Char('\r'), QLatin1Char('\n')})
        out.replace(c, QLatin1Char(' '));
    return out;
}

QString timeWithoutZone(const QLocale& locale, const QTime& time)
{
    // The long format can end in the zone mark t, as in "HH:mm:ss t"; removing it leaves a blank
    // behind, which trimmed() takes off.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return time.toString(format.trimmed());
}

void fail(const QSaveFile& file)
{
    throw errors::unspecified(QStringLiteral("The cash-register file %1 cannot be written: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

QString cashRegisterNumber(double value)
{
    // Fifteen significant digits hide binary remainders: 0.1 + 0.2 gives " .3". The sign is split
    // off first, so -0.25 becomes 0.25, then .25, then "-.25"; zero keeps its digit as " 0".
    QString digits = QString::number(std::abs(value), 'g', kSignificantDigits);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

bool CashRegisterFile::wanted(Workstation& workstation, bool fiscal)
{
    return fiscal && setting::read(workstation, setting::ShopMode);
}

CashRegisterFile::CashRegisterFile(Context& ctx, int userNumber, const QString& docNumber, double total)
    : m_ctx(ctx), m_file(ctx.paths().dataFile(kFileName)),
      m_prefix(QString::number(userNumber) + QStringLiteral("; ") + field(docNumber) + QStringLiteral("; ")), m_total(total)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail(m_file);
    write(kHeader);
}

void CashRegisterFile::addLine(int tovarNumber, double kol, double price)
{
    RecordsetPtr goods = lookup::open(m_ctx,
                                      QStringLiteral("select tovar.tovar_name, izmer.izmer_name from tovar"
                                                     " left join izmer on izmer.izmer_number=tovar.izmer_number where tovar.tovar_number=?"),
                                      {tovarNumber});
    // One reading of the clock serves both fields, so that date and time cannot fall on different
    // sides of midnight.
    const QDateTime now = m_ctx.now();
    const QLocale& locale = m_ctx.systemLocale();
    write(m_prefix + QString::number(tovarNumber) + QStringLiteral("; ") + field(textOf(*goods, "tovar_name")) + QStringLiteral("; ")
          + field(textOf(*goods, "izmer_name")) + QStringLiteral("; ") + cashRegisterNumber(kol) + QStringLiteral("; ") + cashRegisterNumber(price)
          + kFixedFields + locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("; ") + timeWithoutZone(locale, now.time())
          + QStringLiteral("; ") + cashRegisterNumber(m_total));
}

void CashRegisterFile::commit()
{
    // QSaveFile also answers false here when an earlier write failed.
    if (m_file.commit())
        return;
    // The sale stands without its file: an earlier sale's must not reach the printer instead.
    const QString error = m_file.errorString();
    QFile::remove(m_file.fileName());
    throw errors::unspecified(QStringLiteral("The cash-register file %1 cannot be put in place: %2").arg(m_file.fileName(), error));
}

void CashRegisterFile::write(const QString& line)
{
    const QByteArray bytes = encodeText(line + QStringLiteral("\r\n"), kEncoding);
    // The count is of encoded bytes, not of characters; a short write or -1 raises.
    if (m_file.write(bytes) != bytes.size())
        fail(m_file);
}

} // namespace orv
