#pragma once
#include <QList>
#include <QString>

namespace orv {

// The exchange files of the Android terminal application, in the XML form of a persisted
// recordset: a schema section declaring each field with its type, then one row element per
// record with one attribute per field (an attribute left out is an empty value).
namespace inventory {

// What the terminal scanned (InventoryListFromTCD.xml), or what it is sent
// (InventoryListToTCD.xml).
inline const QString kFromTerminal = QStringLiteral("InventoryListFromTCD.xml");
inline const QString kToTerminal = QStringLiteral("InventoryListToTCD.xml");

struct Record {
    QString barcode;
    QString description;
    double quantity = 0;
    double price = 0;
};

// The records of a file written by the terminal, in their order. The fields barcode,
// Description, Quantity and Price are taken by name, letter case ignored; an empty number
// reads as 0. The file is refused (the reason in `problem`, no record kept) when it cannot be
// opened, is not well-formed, carries a document type declaration (no DTD, and so no entity
// of its own or from outside, is ever read) or holds a number field that is no number.
struct ReadResult {
    QList<Record> records;
    QString problem;
};
ReadResult read(const QString& path);

// Writes the records for the terminal: the fields BarCode and Description (text of up to 255
// characters) and Quantity and Price (double), in this order. The file is replaced only once
// it is written whole; a failure raises, naming the file.
void write(const QString& path, const QList<Record>& records);

} // namespace inventory
} // namespace orv
