/*
 * Builds the table definitions for documents as a fresh list on each call, with no state kept
 * between calls. Each TableDef gives the table's name, its columns in order and two trailing
 * lists, which stay empty here. Rows belong together by equal column names: the header's
 * nakl_number recurs in list and nakl_prop, and nakl_prop_template_number recurs in
 * nakl_prop_template_list. No parent table is named beside such a column, so renaming a key means
 * renaming it in each table that repeats it. baseMainTables puts this list ahead of the others.
 */
#include "schema/column_kinds.h"
#include "schema/main_schema.h"

namespace orv {

using namespace cols;

// Documents: the header, its lines and its free extra properties.
QList<TableDef> baseDocumentTables()
{
    // One row is a whole document of whatever type, told apart by nakl_type. Amounts mostly come
    // as a name and the same name with _dol (sum_opt, sum_opt_dol), but beside sum_rozn stands
    // sum_dol: there is no sum_rozn_dol, so a name built by adding the suffix fails there.
    // post_number is text here and a whole number in reestr, so the two do not compare without a
    // conversion. RETURN is a reserved word in standard SQL, so a query may have to quote that
    // column.
    TableDef nakl{QStringLiteral("nakl"),
                  {key(QStringLiteral("nakl_number")),
                   whole0(QStringLiteral("nakl_type")),
                   text(QStringLiteral("doc_number")),
                   date(QStringLiteral("date_nakl")),
                   date(QStringLiteral("date_utv")),
                   flag0(QStringLiteral("utv")),
                   flag0(QStringLiteral("rash_prih")),
                   whole0(QStringLiteral("point1_number")),
                   whole0(QStringLiteral("point2_number")),
                   whole0(QStringLiteral("articl_number")),
                   whole0(QStringLiteral("user_number")),
                   real0(QStringLiteral("kurs")),
                   real0(QStringLiteral("sys_kurs")),
                   whole0(QStringLiteral("cena_rozn_select")),
                   text(QStringLiteral("osn")),
                   text(QStringLiteral("prim")),
                   text(QStringLiteral("post_number")),
                   text(QStringLiteral("vid_plat"), 80),
                   text(QStringLiteral("delivery_condition")),
                   text(QStringLiteral("dov_number"), 32),
                   text(QStringLiteral("fiscal_number")),
                   flag0(QStringLiteral("fiscal_document")),
                   flag0(QStringLiteral("return")),
                   flag0(QStringLiteral("r_dol")),
                   whole0(QStringLiteral("flag")),
                   real0(QStringLiteral("nakl_rash")),
                   real0(QStringLiteral("nakl_rash_dol")),
                   real0(QStringLiteral("nakl_rash_me")),
                   real0(QStringLiteral("nakl_rash_me_dol")),
                   real0(QStringLiteral("sum_opt")),
                   real0(QStringLiteral("sum_opt_dol")),
                   real0(QStringLiteral("sum_rozn")),
                   real0(QStringLiteral("sum_dol")),
                   real0(QStringLiteral("sum_tara")),
                   real0(QStringLiteral("sum_tara_dol")),
                   real0(QStringLiteral("sum_weight")),
                   real0(QStringLiteral("sum_volume")),
                   real0(QStringLiteral("perc_skid")),
                   real0(QStringLiteral("sum_vzr")),
                   real0(QStringLiteral("sum_vzr_dol")),
                   whole0(QStringLiteral("bundle_nakl_number")),
                   whole0(QStringLiteral("delive_point_number")),
                   whole0(QStringLiteral("route_list_number")),
                   whole0(QStringLiteral("check_point"))},
                  {},
                  {}};

    // A line finds its document by nakl_number and its goods item by tovar_number. It keeps its
    // own prices, kol_in_pak, weight and volume, so a later change on the goods card does not
    // alter lines already written. tara is a flag here and in tovar, but a real number in car.
    // list_zakaz_number and zakazlist_number are two separate columns despite their near-equal
    // names. The eight texts rez_list1 to rez_list8 do not share names with rezerv1 to rezerv8 of
    // reestr, so a copy by column name passes them over.
    TableDef list{QStringLiteral("list"),
                  {key(QStringLiteral("list_number")),
                   whole0(QStringLiteral("nakl_number")),
                   whole0(QStringLiteral("tovar_number")),
                   whole0(QStringLiteral("tovar_code_number")),
                   whole0(QStringLiteral("reestr_number")),
                   whole0(QStringLiteral("reestr2_number")),
                   real0(QStringLiteral("kol")),
                   real0(QStringLiteral("kol_in_pak")),
                   real0(QStringLiteral("kol_pak")),
                   real0(QStringLiteral("kol_add")),
                   real0(QStringLiteral("kol_current")),
                   real0(QStringLiteral("kol_after")),
                   real0(QStringLiteral("new_rest")),
                   real0(QStringLiteral("cena_zak")),
                   real0(QStringLiteral("cena_zak_dol")),
                   real0(QStringLiteral("cena_opt")),
                   real0(QStringLiteral("cena_opt_dol")),
                   real0(QStringLiteral("cena_rozn")),
                   real0(QStringLiteral("cena_dol")),
                   real0(QStringLiteral("cena_rozn_after")),
                   real0(QStringLiteral("cena_dol_after")),
                   // Purchase prices after a purchase revaluation act.
                   real0(QStringLiteral("cena_opt_after")),
                   real0(QStringLiteral("cena_opt_dol_after")),
                   real0(QStringLiteral("sum_skid")),
                   real0(QStringLiteral("sum_skid_dol")),
                   real0(QStringLiteral("perc_skid")),
                   flag0(QStringLiteral("tara")),
                   real0(QStringLiteral("weight")),
                   real0(QStringLiteral("volume")),
                   text(QStringLiteral("comment")),
                   text(QStringLiteral("rez_list1")),
                   text(QStringLiteral("rez_list2")),
                   text(QStringLiteral("rez_list3")),
                   text(QStringLiteral("rez_list4")),
                   text(QStringLiteral("rez_list5")),
                   text(QStringLiteral("rez_list6")),
                   text(QStringLiteral("rez_list7")),
                   text(QStringLiteral("rez_list8")),
                   text(QStringLiteral("serial_number")),
                   whole0(QStringLiteral("list_prih_number")),
                   whole0(QStringLiteral("list_zakaz_number")),
                   whole0(QStringLiteral("zakazlist_number")),
                   // Sales amounts that the purchase planning stores on a purchase order's lines.
                   real0(QStringLiteral("summa_sales_in_zak")),
                   real0(QStringLiteral("summa_sales_in_rozn"))},
                  {},
                  {}};

    // The property tables carry a key of their own so that their rows can be edited and
    // copied one by one; nothing else reads it.
    TableDef naklProp{QStringLiteral("nakl_prop"),
                      {key(QStringLiteral("nakl_prop_number")),
                       whole0(QStringLiteral("nakl_number")),
                       text(QStringLiteral("property_name")),
                       memo(QStringLiteral("property_value"))},
                      {},
                      {}};

    // The variable ends in an underscore because template is a C++ keyword; the table's name is
    // unaffected. default_template is a flag on each row, and nothing in this definition limits it
    // to one row, so none or several may carry it.
    TableDef template_{QStringLiteral("nakl_prop_template"),
                       {key(QStringLiteral("nakl_prop_template_number")),
                        text(QStringLiteral("template_name")),
                        flag0(QStringLiteral("default_template"))},
                       {},
                       {}};

    // property_name and property_value have the same kinds as in nakl_prop, text and memo, so a
    // value that fits a template also fits a document. Change the kind in both tables together.
    // The row holds two similar numbers: its own key ends in _list_number, the template it belongs
    // to is nakl_prop_template_number.
    TableDef templateList{QStringLiteral("nakl_prop_template_list"),
                          {key(QStringLiteral("nakl_prop_template_list_number")),
                           whole0(QStringLiteral("nakl_prop_template_number")),
                           text(QStringLiteral("property_name")),
                           memo(QStringLiteral("property_value"))},
                          {},
                          {}};

    // A definition counts only once it is named here: a TableDef built above but left out of this
    // list is dropped without a word when the function returns.
    return {nakl, list, naklProp, template_, templateList};
}

} // namespace orv
