#pragma once
#include <QList>
#include <QString>

#include "schema/local_tables.h"

namespace orv {

class Connection;

// One shipped message text: its number with the Russian (base language) and English wording.
struct ShippedMessage {
    int number = 0;
    QString russian;
    QString english;
};

// The message texts built into the program (resources/lang/messages/*.tsv: number, Russian,
// English, separated by tabs; "\n" and "\t" stand for a line break and a tab).
QList<ShippedMessage> shippedMessages();

// Adds the shipped rows a local database lacks; rows a user edited are never overwritten.
void installShippedRows(Connection& connection, LocalDatabase which);

} // namespace orv
