#pragma once
#include "windowkit/gui/ribbon_rows.h"

namespace orv::MenuCompiler {

// The printers installed on this computer, in the order the printing system lists them; the
// report prints on `current`, or on the default printer when none is named.
class SystemPrinters : public PrinterList {
public:
    explicit SystemPrinters(QString current = {});
    int count() const override;
    QString name(int position) const override;
    QString current() const override;

private:
    QStringList m_names;
    QString m_current;
};

} // namespace orv::MenuCompiler
