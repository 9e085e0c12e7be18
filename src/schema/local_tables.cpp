/*
 * Describes the workstation's local database files as data: a file name and a list of table
 * definitions for each kind of local database. Each builder assembles its definitions in memory,
 * and localTables picks the builder by the enum value, so a change of layout is made in a builder
 * and reaches callers through that one function. Nothing here creates a table; the only statement
 * run against a connection is a column rename in upgradeLocalTables. That rename has to come
 * before missing parts are added from the definitions, because it recognises an old file by the
 * absence of the new column name.
 */
#include "schema/local_tables.h"

#include "db/connection.h"
#include "schema/right_actions.h"

namespace orv {

// Gives the bare file name without a directory, so the caller has to supply the path. The names
// are how existing files are found again: changing one would make the program look for a different
// file and leave the stored data behind in the old one.
QString localDatabaseFileName(LocalDatabase db)
{
    switch (db) {
    case LocalDatabase::Settings: return QStringLiteral("settings4.db");
    case LocalDatabase::Filter: return QStringLiteral("Filter.db");
    case LocalDatabase::Lp: return QStringLiteral("lp.db");
    case LocalDatabase::Reports: return QStringLiteral("reports.db");
    case LocalDatabase::Journal: return QStringLiteral("orv_jrn.db");
    }
    // Reached only when db holds a value that none of the cases names. The result is then an empty
    // name, which must not be joined to a directory as if it were a file.
    return {};
}

namespace {

// A plain name and value store. The name is the key, so a parameter has at most one row, and
// writing an existing one must update or replace that row instead of inserting a second.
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

// The working report filter (one condition a row, kept in the order the user entered them) and
// the named filters of each report with their rows. A value may be a whole category path, so
// it is as long as the path column it is compared with.
QList<TableDef> filterTables()
{
    // Shared by the working filter and the saved filters so that both hold a condition in the same
    // three columns. A column added here appears in both tables, which keeps rows copyable from
    // one to the other.
    auto conditionColumns = [] {
        return QList<ColumnDef>{{QStringLiteral("field_name"), ColumnType::Integer},
                                {QStringLiteral("field_value"), ColumnType::Memo},
                                {QStringLiteral("incl_excl"), ColumnType::Integer, 0, false, QStringLiteral("0")}};
    };
    // The column report_filter_number means different things in these tables. In current_filter it
    // is the row's own generated number, in report_filter it identifies a named filter, and in
    // report_filter_list it refers to that named filter while filter_list_id numbers the row.
    // Joining current_filter to the others by this name would therefore match unrelated rows. The
    // index on report_filter_list serves reading the conditions of one named filter.
    return {
        TableDef{QStringLiteral("current_filter"), QList<ColumnDef>{{QStringLiteral("report_filter_number"), ColumnType::Identity}} + conditionColumns(), {}, {}},
        TableDef{QStringLiteral("report_filter"),
                 {{QStringLiteral("report_filter_number"), ColumnType::Identity},
                  {QStringLiteral("report_filter_name"), ColumnType::Text, 255},
                  {QStringLiteral("report_number"), ColumnType::Integer, 0, false, QStringLiteral("0")}},
                 {},
                 {{QStringLiteral("ix_report_filter_report"), {QStringLiteral("report_number")}}}},
        TableDef{QStringLiteral("report_filter_list"),
                 QList<ColumnDef>{{QStringLiteral("filter_list_id"), ColumnType::Identity},
                                  {QStringLiteral("report_filter_number"), ColumnType::Integer, 0, false, QStringLiteral("0")}} +
                     conditionColumns(),
                 {},
                 {{QStringLiteral("ix_report_filter_list_filter"), {QStringLiteral("report_filter_number")}}}},
    };
}

// The report list: one row a report, one row a variant of it (a built-in layout or a user's
// layout file).
QList<TableDef> reportsTables()
{
    using T = ColumnType;
    // The default is passed as text, as a column definition takes it. Flags start at 0 unless told
    // otherwise: a report inserted without these values is visible but not a favourite, since only
    // "visible" passes "1".
    auto flag = [](const char* name, const char* byDefault = "0") {
        return ColumnDef{QLatin1String(name), T::Flag, 0, false, QLatin1String(byDefault)};
    };
    auto whole = [](const char* name) { return ColumnDef{QLatin1String(name), T::Integer, 0, false, QStringLiteral("0")}; };
    QList<ColumnDef> reports{{QStringLiteral("report_number"), T::Identity},
                             {QStringLiteral("report_name"), T::Text, 255},
                             flag("visible", "1"),
                             flag("fav"),
                             whole("def_value"),
                             whole("vid_money"),
                             whole("paper_size"),
                             {QStringLiteral("sql_instruction"), T::Memo},
                             {QStringLiteral("order_by"), T::Memo}};
    // Appends nine more flags after the nine columns above, each with the default 0, so a report
    // asks for none of these selections until its row says so.
    for (const char* f : {"point_select", "cli_group_select", "client_select", "kat_select", "tovar_select", "articl_select", "agent_select",
                          "start_date_on", "end_date_on"})
        reports << flag(f);
    // The report_call index begins with report_number, so it serves a search for all variants of a
    // report as well as one for a report and a given vid_rep. A search by vid_rep alone gains
    // little from it.
    return {
        TableDef{QStringLiteral("reports"), reports, {}, {{QStringLiteral("ix_reports_name"), {QStringLiteral("report_name")}}}},
        TableDef{QStringLiteral("report_call"),
                 {{QStringLiteral("report_call_number"), T::Identity},
                  whole("report_number"),
                  whole("vid_rep"),
                  {QStringLiteral("rep_vid_name"), T::Text, 255},
                  flag("user_report"),
                  {QStringLiteral("path_to_report"), T::Memo},
                  whole("lang_number"),
                  whole("report_style")},
                 {},
                 {{QStringLiteral("ix_report_call_report"), {QStringLiteral("report_number"), QStringLiteral("vid_rep")}}}},
    };
}

// Both translation tables are indexed with the language first, then the code or the base word,
// which suits looking up one text in a known language. The numbers in lang are plain integers
// forming the key, not generated ones, so whoever adds a language must supply its number.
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
        // The goods card's price levels while the card edits them: one row a level, in the
        // order of the key.
        TableDef{QStringLiteral("tovar_price_tmp"),
                 {{QStringLiteral("tovar_price_number"), ColumnType::Identity},
                  {QStringLiteral("cena_rozn_name"), ColumnType::Text, 255},
                  {QStringLiteral("cena_rozn"), ColumnType::Double},
                  {QStringLiteral("cena_dol"), ColumnType::Double},
                  {QStringLiteral("fixed_markup"), ColumnType::Double},
                  {QStringLiteral("fixed_markup_dol"), ColumnType::Double},
                  {QStringLiteral("discount_percent"), ColumnType::Double},
                  {QStringLiteral("discount_calc_on"), ColumnType::Flag, 0, false, QStringLiteral("0")},
                  {QStringLiteral("round_to"), ColumnType::Integer}},
                 {},
                 {}},
    };
}

// The named SQL texts. The text is read by its position (the third column), so the column
// order is part of the table's contract.
QList<TableDef> queryListTables()
{
    // A new column belongs after query_text: placed before it, it would shift the text away from
    // the third position. The index on the name serves finding a text by query_name.
    return {
        TableDef{QStringLiteral("QueryList"),
                 {{QStringLiteral("query_number"), ColumnType::Identity},
                  {QStringLiteral("query_name"), ColumnType::Text, 255},
                  {QStringLiteral("query_text"), ColumnType::Memo}},
                 {},
                 {{QStringLiteral("ix_querylist_name"), {QStringLiteral("query_name")}}}},
    };
}

// The audit journal: one row per entry, never updated. Columns that no writer fills are kept so
// that every journal has the same layout. The rights columns carry the name of the rights
// column they copy (two-digit document type and action).
QList<TableDef> journalTables()
{
    // Makes a column without a default, so a value the writer leaves out is stored as Null and not
    // as 0. Columns that need a default are written out as a full ColumnDef below.
    const auto col = [](const char* name, ColumnType type, int size = 0) { return ColumnDef{QString::fromLatin1(name), type, size}; };
    // Builds one flag for every pair of type and action word, with all the actions of one type
    // together: for {"17", "18"} every "17" column precedes the first "18" column. The words come
    // from the shared kRightActionWords, so adding or renaming a word there changes the journal's
    // columns for every type at once.
    const auto rights = [](std::initializer_list<const char*> types) {
        QList<ColumnDef> out;
        for (const char* type : types)
            for (const char* action : kRightActionWords)
                out << ColumnDef{QString::fromLatin1(type) + QLatin1String(action), ColumnType::Flag};
        return out;
    };
    using T = ColumnType;
    // The list is built in stages, and the order of the appends below is the order of the columns.
    // Only date_oper_base has a default in this first block, "NOW", so an entry gets its time even
    // when the writer gives none; date_oper_client has no such fallback.
    QList<ColumnDef> c{
        col("sys_jrn_number", T::Identity),
        col("name_oper", T::Text, 255),
        col("nakl_number", T::Integer),
        col("doc_number", T::Text, 255),
        col("point1_number", T::Integer),
        col("point1_name", T::Text, 255),
        col("point2_number", T::Integer),
        col("point2_name", T::Text, 255),
        col("articl_number", T::Integer),
        col("articl_name", T::Text, 255),
        col("act_pass", T::Flag),
        col("date_utv", T::DateTime),
        col("date_nakl", T::DateTime),
        col("osn", T::Text, 255),
        col("prim", T::Text, 255),
        col("nakl_type", T::Integer),
        col("rash_prih", T::Flag),
        col("utv", T::Flag),
        col("kurs", T::Double),
        col("sys_kurs", T::Double),
        col("nakl_rash", T::Double),
        col("nakl_rash_dol", T::Double),
        col("nakl_rash_me", T::Double),
        col("nakl_rash_me_dol", T::Double),
        col("vid_plat", T::Text, 80),
        col("dov_number", T::Text, 32),
        col("cena_rozn_select", T::Integer),
        col("sum_opt", T::Double),
        col("sum_opt_dol", T::Double),
        col("sum_rozn", T::Double),
        col("sum_dol", T::Double),
        col("sum_tara", T::Double),
        col("sum_tara_dol", T::Double),
        col("bundle_nakl_number", T::Integer),
        col("flag", T::Memo),
        col("r_dol", T::Flag),
        col("sum_vzr", T::Double),
        col("sum_vzr_dol", T::Double),
        col("return", T::Flag),
        col("delive_point_number", T::Integer),
        col("sum_weight", T::Double),
        col("sum_volume", T::Double),
        col("route_number", T::Integer),
        col("list_number", T::Integer),
        col("reestr_number", T::Integer),
        col("reestr_kol", T::Double),
        col("reestr2_number", T::Integer),
        col("reestr2_kol", T::Double),
        col("tovar_number", T::Integer),
        col("tovar_name", T::Text, 255),
        col("kol", T::Double),
        col("cena_zak", T::Double),
        col("cena_zak_dol", T::Double),
        col("cena_opt", T::Double),
        col("cena_opt_dol", T::Double),
        col("cena_rozn", T::Double),
        col("cena_dol", T::Double),
        col("tara", T::Flag),
        col("cli_saldo", T::Double),
        col("cli_saldo_dol", T::Double),
        ColumnDef{QStringLiteral("date_oper_base"), T::DateTime, 0, false, QStringLiteral("NOW")},
        col("date_oper_client", T::DateTime),
        col("comp_number", T::Text, 255),
        col("user_number", T::Integer),
        col("user_name", T::Text, 255),
        col("sprav", T::Flag),
        col("tovar_sprav", T::Flag),
        col("cli_sprav", T::Flag),
        col("articl_sprav", T::Flag),
        col("route_sprav", T::Flag),
        col("admin", T::Flag),
        col("cli_zad", T::Flag)};
    // The rights groups are split over several appends, with other columns between them. Merging
    // them into one call would keep the same names but move the columns.
    c << rights({"00", "01", "02", "04", "05", "07", "08", "09", "14"});
    c << col("tare1_check", T::Flag) << col("tare2_check", T::Flag) << col("negative_rests", T::Flag) << col("max_discount", T::Double)
      << col("sale_more_purchase", T::Flag) << col("fiscal_number", T::Text, 255) << col("driver", T::Flag) << col("perc_skid", T::Double)
      << col("delivery_condition", T::Text, 255);
    c << rights({"17", "18"});
    c << col("fiscal_document", T::Flag) << col("route_list_number", T::Integer) << col("list_zakaz_number", T::Integer)
      << col("serial_number", T::Text, 255) << col("serial_number_check", T::Flag);
    c << rights({"19"});
    // The same action words once more, behind the prefix "r_l_" in place of a two-digit type.
    for (const char* action : kRightActionWords)
        c << ColumnDef{QStringLiteral("r_l_") + QLatin1String(action), T::Flag};
    // Rows stored before the column existed read false.
    c << ColumnDef{QStringLiteral("point_sprav"), T::Flag, 0, false, QStringLiteral("0")};
    c << col("message", T::Memo);
    // No key columns are listed, as sys_jrn_number is an identity column. The index on the entry
    // time serves reading a period of the journal without a scan of the whole table.
    return {
        TableDef{QStringLiteral("sys_jrn"), c, {}, {{QStringLiteral("ix_sys_jrn_date_oper_base"), {QStringLiteral("date_oper_base")}}}},
    };
}

} // namespace

// The definitions are built afresh on every call, so a caller may change its list freely. The Lp
// file holds two groups, the translation tables with the price levels and the named SQL texts,
// joined here into one list. An unlisted value gives an empty list.
QList<TableDef> localTables(LocalDatabase db)
{
    switch (db) {
    case LocalDatabase::Settings: return settingsTables();
    case LocalDatabase::Lp: return lpTables() + queryListTables();
    case LocalDatabase::Journal: return journalTables();
    case LocalDatabase::Filter: return filterTables();
    case LocalDatabase::Reports: return reportsTables();
    }
    return {};
}

void upgradeLocalTables(Connection& connection, LocalDatabase db)
{
    // The order of the tests matters: the catalogue is asked only for the Filter database. A new
    // file has no current_filter yet and needs no rename, as the table will be made with today's
    // names.
    if (db != LocalDatabase::Filter || !tableExistsInCatalogue(connection, QStringLiteral("current_filter")))
        return;
    const QStringList columns = connection.tableColumns(QStringLiteral("current_filter"));
    // Letter case is ignored because SQL treats unquoted column names that way, so "Filter_ID"
    // counts as the same column.
    const auto has = [&columns](const char* name) { return columns.contains(QLatin1String(name), Qt::CaseInsensitive); };
    // Both tests are needed. After the rename filter_id is gone, so a second run does nothing; and
    // if both columns were present, renaming would collide with the existing name.
    if (has("filter_id") && !has("report_filter_number"))
        connection.execute(QStringLiteral("alter table current_filter rename column filter_id to report_filter_number"));
}

} // namespace orv
