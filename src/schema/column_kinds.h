#pragma once
#include "schema/schema_def.h"

// Short names for the kinds of columns the main database uses, so that a table reads as a list
// of its columns. Columns of the base tables take 0 as default for numbers and flags (a new row
// saved without them holds 0, which every reference column reads as "none"); columns that the
// upgrade adds carry no default, as they always have.
namespace orv::cols {

inline ColumnDef key(const QString& name) { return {name, ColumnType::Identity}; }
inline ColumnDef whole(const QString& name) { return {name, ColumnType::Integer}; }
inline ColumnDef smallCode(const QString& name) { return {name, ColumnType::SmallInt}; }
inline ColumnDef real(const QString& name) { return {name, ColumnType::Double}; }
inline ColumnDef flag(const QString& name) { return {name, ColumnType::Flag}; }
inline ColumnDef text(const QString& name, int size = 255) { return {name, ColumnType::Text, size}; }
inline ColumnDef memo(const QString& name) { return {name, ColumnType::Memo, 4000}; }
inline ColumnDef date(const QString& name) { return {name, ColumnType::DateTime}; }
inline ColumnDef guid(const QString& name) { return {name, ColumnType::Guid}; }
inline ColumnDef picture(const QString& name) { return {name, ColumnType::Blob}; }

inline ColumnDef zeroDefault(ColumnDef c)
{
    c.defaultValue = QStringLiteral("0");
    return c;
}
// Base-table numbers and flags: 0 unless written.
inline ColumnDef whole0(const QString& name) { return zeroDefault(whole(name)); }
inline ColumnDef real0(const QString& name) { return zeroDefault(real(name)); }
inline ColumnDef flag0(const QString& name) { return zeroDefault(flag(name)); }

inline ColumnDef references(ColumnDef c, const QString& table, const QString& column)
{
    c.referencesTable = table;
    c.referencesColumn = column;
    return c;
}

} // namespace orv::cols
