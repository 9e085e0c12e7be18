#pragma once
#include <QList>
#include <QString>

#include "schema/schema_def.h"

namespace orv {

class Connection;
struct UpgradeStep;
struct UpgradeIndex;

// A complete run of the upgrade records in the database the schema it brought the database to,
// so that the next open of a current database needs no presence probe at all. A new database
// gets its record from its first open, like any other. The record is a
// fingerprint of the upgrade's own definitions (every step and every index it makes sure of):
// adding, dropping or changing one gives another fingerprint, so no one has to remember to
// raise a number. A database without a record, or with another one, is probed as always.

// The fingerprint of the upgrade this program carries.
QString schemaFingerprint();
// The fingerprint of the given definitions (what schemaFingerprint() hashes).
QString schemaFingerprint(const QList<UpgradeStep>& steps, const QList<UpgradeIndex>& indexes);

// The table that holds the record, one row. The upgrade's last step creates it, so it belongs to
// the current schema like any other table; nothing but the upgrade writes it (unlike the
// parameters in orv_par, which copies between databases carry along).
TableDef schemaVersionTable();

// The fingerprint recorded in the database; empty when there is none, or no table for it yet.
// Any other failure of the read raises.
QString recordedSchemaFingerprint(Connection& connection);
// Records `fingerprint` as the database's, replacing any earlier one. Raises on failure.
void recordSchemaFingerprint(Connection& connection, const QString& fingerprint);

} // namespace orv
