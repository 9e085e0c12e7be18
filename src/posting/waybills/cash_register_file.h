#pragma once
#include <QSaveFile>
#include <QString>

namespace orv {

class Context;
class Workstation;

// The cash-register file in_chk.txt in the data folder, for the fiscal printer's driver: written
// by a fiscal approval of a sales invoice on a workstation in shop mode, one header line and one
// line per document line, in the workstation's single-byte code page, every line ending in CR LF.
// The file is built aside and put in place whole by commit(), which the approval leaves to the
// moment its posting has committed: an approval that fails, or a posting rolled back after it,
// leaves the previous file as it was.
class CashRegisterFile {
public:
    // Whether an approval writes the file: fiscal, and the workstation in shop mode.
    static bool wanted(Workstation& workstation, bool fiscal);

    // Starts the file with its header line; the document's approving user, its number and its
    // retail total go into every line. A file that cannot be created raises.
    CashRegisterFile(Context& ctx, int userNumber, const QString& docNumber, double total);

    // One document line: the goods item's name and unit are read by its number; the date and
    // time are the workstation's, in the system's short date and long time (no time zone).
    void addLine(int tovarNumber, double kol, double price);

    // Puts the file in place. When that fails the previous file goes too, so that no earlier
    // sale's file is taken for this one's; then it raises.
    void commit();

private:
    void write(const QString& line);

    Context& m_ctx;
    QSaveFile m_file;
    const QString m_prefix;   // user number and document number, with their separators
    const double m_total;
};

// A number as the driver reads it: a blank before zero and positive values, a minus before
// negative ones, a point whatever the locale, no thousands separator, no digit before the point
// between -1 and 1, up to 15 significant digits without trailing zeros (" 2", " .25", "-3").
QString cashRegisterNumber(double value);

} // namespace orv
