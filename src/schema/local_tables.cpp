#include "schema/local_tables.h"

namespace orv {

QString localDatabaseFileName(LocalDatabase db)
{
    switch (db) {
    case LocalDatabase::Settings: return QStringLiteral("settings4.db");
    case LocalDatabase::Filter: return QStringLiteral("Filter.db");
    case LocalDatabase::Lp: return QStringLiteral("lp.db");
    case LocalDatabase::Reports: return QStringLiteral("reports.db");
    case LocalDatabase::Journal: return QStringLiteral("orv_jrn.db");
    }
    return {};
}

namespace {

QList<TableDef> settingsTables()
{
    return {
        TableDef{QStringLiteral("local_par"),
                 {{QStringLiteral("param_name"), ColumnType::Text, 255, true},
                  {QStringLiteral("param_value"), ColumnType::Memo}},
                 {QStringLiteral("param_name")},
                 {}},
    };
}

QList<TableDef> lpTables()
{
    return {
        TableDef{QStringLiteral("trans_table_msg"),
                 {{QStringLiteral("ttm_number"), ColumnType::Identity},
                  {QStringLiteral("code_msg"), ColumnType::Integer},
                  {QStringLiteral("lang_number"), ColumnType::Integer},
                  {QStringLiteral("rus_msg"), ColumnType::Memo},
                  {QStringLiteral("lng_msg"), ColumnType::Memo},
                  {QStringLiteral("msg_off"), ColumnType::Flag, 0, false, QStringLiteral("0")},
                  {QStringLiteral("msg_added"), ColumnType::Memo}},
                 {},
                 {{QStringLiteral("ix_trans_table_msg_code"), {QStringLiteral("lang_number"), QStringLiteral("code_msg")}}}},
        TableDef{QStringLiteral("trans_table_word"),
                 {{QStringLiteral("ttw_number"), ColumnType::Identity},
                  {QStringLiteral("lang_number"), ColumnType::Integer},
                  {QStringLiteral("rus_word"), ColumnType::Text, 255},
                  {QStringLiteral("base_word"), ColumnType::Text, 255},
                  {QStringLiteral("lng_word"), ColumnType::Text, 255},
                  {QStringLiteral("form_name"), ColumnType::Text, 64},
                  {QStringLiteral("field_name"), ColumnType::Text, 64},
                  {QStringLiteral("word_added"), ColumnType::Memo}},
                 {},
                 {{QStringLiteral("ix_trans_table_word_base"), {QStringLiteral("lang_number"), QStringLiteral("base_word")}}}},
        TableDef{QStringLiteral("lang"),
                 {{QStringLiteral("lang_number"), ColumnType::Integer, 0, true},
                  {QStringLiteral("lang_name"), ColumnType::Text, 50}},
                 {QStringLiteral("lang_number")},
                 {}},
    };
}

} // namespace

QList<TableDef> localTables(LocalDatabase db)
{
    switch (db) {
    case LocalDatabase::Settings: return settingsTables();
    case LocalDatabase::Lp: return lpTables();
    case LocalDatabase::Filter:
    case LocalDatabase::Reports:
    case LocalDatabase::Journal: return {};
    }
    return {};
}

} // namespace orv
