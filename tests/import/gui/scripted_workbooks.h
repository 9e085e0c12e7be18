#pragma once
#include <QStringList>

#include "import/gui/import_pane.h"

namespace orv::test {

// The workbook the test names, in place of the file dialog: each question's filter and starting
// name are noted.
class ScriptedWorkbooks final : public WorkbookChooser {
public:
    QString file;
    QStringList asked;

    QString chooseFile(QWidget*, const QString&, const QString& filter, const QString& fileName) override
    {
        asked << filter + QLatin1Char(' ') + fileName;
        return file;
    }
};

} // namespace orv::test
