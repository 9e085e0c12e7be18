#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "db/recordset.h"

class QWidget;

namespace orv {

class Connection;
class DataDropDown;

// A drop-down list of a few named codes for a grid column: the clerk picks a name under its
// heading, and the code goes into the cell; the codes stay out of sight.
DataDropDown* codeDropDown(QWidget* parent, const QString& heading);

// The rows such a list shows, read on the connection with every text bound, so that no text
// becomes SQL. Raises when they cannot be read.
RecordsetPtr codeListRows(Connection& connection, const QList<QPair<int, QString>>& items);

} // namespace orv
