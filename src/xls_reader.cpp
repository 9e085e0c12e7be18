// The program that reads an .xls workbook for the spreadsheet imports (import/xls_sheet.h): the
// workbook's reader runs here, apart from the program, so that a damaged file can take down
// nothing but this.
#include "import/xls_sheet.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return orv::runXlsReader(app.arguments().mid(1));
}
