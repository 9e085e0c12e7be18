/*
 * Takes the printer names and the current printer once, at construction, so positions stay stable
 * for the object's life.
 */
#include "windowkit/gui/ribbon_printers.h"

#include <QPrinterInfo>

namespace orv::MenuCompiler {

SystemPrinters::SystemPrinters(QString current)
    : m_names(QPrinterInfo::availablePrinterNames()),
      m_current(current.isEmpty() ? QPrinterInfo::defaultPrinterName() : std::move(current))
{
}

int SystemPrinters::count() const
{
    return int(m_names.size());
}

QString SystemPrinters::name(int position) const
{
    // A position outside the list gives an empty string.
    return m_names.value(position);
}

QString SystemPrinters::current() const
{
    return m_current;
}

} // namespace orv::MenuCompiler
