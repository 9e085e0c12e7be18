/*
 * Builds the remaining table definitions and then joins the lists of all five groups into the base
 * schema. The tables here fall into separate clusters that share no rows with each other: routes
 * with their waybills and cars, transaction templates, imported prices and parameters. They reach
 * the other groups through repeated key names such as nakl_number, tovar_number and
 * delive_point_number. Nearly all of them start with a numbered key column; orv_par is the
 * exception and is keyed by its text name.
 */
#include "schema/column_kinds.h"
#include "schema/main_schema.h"

namespace orv {

using namespace cols;

// Routes, route waybills and cars; templates of compound transactions; imported supplier
// prices; the global parameters; and two tables the program only copies.
QList<TableDef> baseOtherTables()
{
    // A route holds its total distance only; its stops are the rows of route_point with the same
    // route_number.
    TableDef route{QStringLiteral("route"),
                   {key(QStringLiteral("route_number")),
                    text(QStringLiteral("comment")),
                    real0(QStringLiteral("distance"))},
                   {},
                   {}};

    // One stop of a route, at an address from delive_point. Rows of an SQL table have no order of
    // their own, so sort_number has to carry the sequence of the stops, and a query that leaves
    // out ORDER BY may return them shuffled.
    TableDef routePoint{QStringLiteral("route_point"),
                        {key(QStringLiteral("route_point_number")),
                         whole0(QStringLiteral("route_number")),
                         whole0(QStringLiteral("delive_point_number")),
                         whole0(QStringLiteral("sort_number")),
                         real0(QStringLiteral("up_point_distance")),
                         real0(QStringLiteral("return_distance"))},
                        {},
                        {}};

    // tara is a real number here, whereas tovar and list use the same name for a flag, so code
    // that treats columns by name alone must look at the table too.
    TableDef car{QStringLiteral("car"),
                 {key(QStringLiteral("car_number")),
                  text(QStringLiteral("reg_number")),
                  text(QStringLiteral("model")),
                  real0(QStringLiteral("tara")),
                  real0(QStringLiteral("netto"))},
                 {},
                 {}};

    // One trip along a route with one car. The row has its own distance beside the route's, so a
    // later change to the route leaves this figure as it was. utv, date_utv and osn are named as
    // in nakl, but the totals differ: weight and volume here, sum_weight and sum_volume there. No
    // base table has a key called expeditor_number, so the name does not lead to its table as
    // route_number and car_number do.
    TableDef routeList{QStringLiteral("route_list"),
                       {key(QStringLiteral("route_list_number")),
                        whole0(QStringLiteral("route_number")),
                        whole0(QStringLiteral("car_number")),
                        whole0(QStringLiteral("expeditor_number")),
                        date(QStringLiteral("date_utv")),
                        date(QStringLiteral("start_date")),
                        date(QStringLiteral("end_date")),
                        text(QStringLiteral("comment")),
                        text(QStringLiteral("osn")),
                        flag0(QStringLiteral("utv")),
                        real0(QStringLiteral("sum_rozn")),
                        real0(QStringLiteral("sum_dol")),
                        real0(QStringLiteral("weight")),
                        real0(QStringLiteral("volume")),
                        real0(QStringLiteral("distance"))},
                       {},
                       {}};

    // The author is kept as text and not as a user_number, so renaming a user does not reach it.
    TableDef complexTrans{QStringLiteral("complex_trans"),
                          {key(QStringLiteral("complex_trans_number")),
                           text(QStringLiteral("complex_trans_name")),
                           text(QStringLiteral("complex_trans_comment")),
                           text(QStringLiteral("complex_trans_author"))},
                          {},
                          {}};

    // One step of a template. Each row names two accounts and a percentage instead of an amount,
    // so the template can serve any sum: with percent_sum 20, a step applied to 500 comes to 100.
    TableDef complexTransList{QStringLiteral("complex_trans_list"),
                              {key(QStringLiteral("complex_trans_list_number")),
                               whole0(QStringLiteral("complex_trans_number")),
                               whole0(QStringLiteral("account_plan1_number")),
                               whole0(QStringLiteral("account_plan2_number")),
                               real0(QStringLiteral("percent_sum")),
                               text(QStringLiteral("comment"))},
                              {},
                              {}};

    // One supplier's prices for one item. ext_tovar_name keeps the supplier's own wording beside
    // our tovar_number. The prices are numbered evenly, cena_price1 to cena_price5 and the same
    // with _dol, unlike those of tovar, whose first has no number, so a copy between the two
    // tables needs the names mapped one by one.
    TableDef priceImport{QStringLiteral("price_import_jrn"),
                         {key(QStringLiteral("price_import_jrn_number")),
                          whole0(QStringLiteral("point_number")),
                          whole0(QStringLiteral("tovar_number")),
                          text(QStringLiteral("ext_tovar_name")),
                          date(QStringLiteral("tovar_last_update_date")),
                          real0(QStringLiteral("cena_price1")),
                          real0(QStringLiteral("cena_price2")),
                          real0(QStringLiteral("cena_price3")),
                          real0(QStringLiteral("cena_price4")),
                          real0(QStringLiteral("cena_price5")),
                          real0(QStringLiteral("cena_price1_dol")),
                          real0(QStringLiteral("cena_price2_dol")),
                          real0(QStringLiteral("cena_price3_dol")),
                          real0(QStringLiteral("cena_price4_dol")),
                          real0(QStringLiteral("cena_price5_dol")),
                          flag0(QStringLiteral("tovar_present"))},
                         {},
                         {}};

    // Links waybills and documents, one pair a row. nakl has a route_list_number of its own as
    // well, so the same link can be stored in two places and a change to one does not change the
    // other.
    TableDef routeNaklList{QStringLiteral("route_nakl_list"),
                           {key(QStringLiteral("route_nakl_list_number")),
                            whole0(QStringLiteral("route_list_number")),
                            whole0(QStringLiteral("nakl_number"))},
                           {},
                           {}};

    // Each row moves a single sum_trans between two accounts, so both sides carry the same amount
    // by construction. The account columns are account1_number and account2_number, not
    // account_plan1_number and account_plan2_number as in complex_trans_list.
    TableDef accTransJrn{QStringLiteral("acc_trans_jrn"),
                         {key(QStringLiteral("acc_trans_jrn_number")),
                          whole0(QStringLiteral("nakl_number")),
                          whole0(QStringLiteral("acc_trans_chema_number")),
                          date(QStringLiteral("date_trans")),
                          whole0(QStringLiteral("account1_number")),
                          whole0(QStringLiteral("account2_number")),
                          real0(QStringLiteral("sum_trans")),
                          text(QStringLiteral("comment"))},
                         {},
                         {}};

    // One row per parameter name: the name is the key, so two workstations adding the same
    // missing parameter at once cannot leave two rows of one name.
    TableDef orvPar{QStringLiteral("orv_par"),
                    {{QStringLiteral("param_name"), ColumnType::Text, 255, true},
                     whole0(QStringLiteral("param_type")),
                     memo(QStringLiteral("text_value")),
                     flag(QStringLiteral("bool_value")),
                     whole(QStringLiteral("long_value")),
                     real(QStringLiteral("double_value"))},
                    {QStringLiteral("param_name")},
                    {}};

    // The names listed are the C++ variables; the database name is the string inside each
    // definition, so priceImport becomes price_import_jrn.
    return {route, routePoint, car, routeList, complexTrans, complexTransList, priceImport, routeNaklList, accTransJrn, orvPar};
}

// Gives the whole base schema as one flat list, built anew on each call, so a caller may change
// its copy freely. Callers that need it repeatedly can keep the result.
QList<TableDef> baseMainTables()
{
    // The lists are joined in the order written: documents at index 0 to 4, stock 5 and 6, parties
    // 7 to 11, goods 12 to 18, the rest 19 to 28, which makes 29 tables. Joining does not look for
    // duplicates, so a table defined in two groups would appear twice.
    return baseDocumentTables() + baseStockTables() + basePartyTables() + baseGoodsTables() + baseOtherTables();
}

} // namespace orv
