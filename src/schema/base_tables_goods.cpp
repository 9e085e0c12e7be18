/*
 * Builds the definitions of the goods tables; tovar is the centre, and the others either describe
 * an item or are pointed to by one. tovar holds izmer_number and kat_number, so one unit or
 * category serves many items, while tovar_code and recipe hold tovar_number, so one item can have
 * many of them. Of the five retail prices in tovar the first is cena_rozn_sprav and the rest are
 * cena_rozn2 to cena_rozn5, each with a _dol column: a loop that numbers the names from 1 needs a
 * special case for the first.
 */
#include "schema/column_kinds.h"
#include "schema/main_schema.h"

namespace orv {

using namespace cols;

// Goods items with their barcodes, the category tree, units of measure, income and expense
// articles, and the recipes of production goods.
QList<TableDef> baseGoodsTables()
{
    // The goods card reads the main columns in this order.
    TableDef tovar{QStringLiteral("tovar"),
                   {key(QStringLiteral("tovar_number")),
                    text(QStringLiteral("tovar_name")),
                    text(QStringLiteral("tovar_kod")),
                    whole0(QStringLiteral("izmer_number")),
                    whole0(QStringLiteral("kat_number")),
                    flag0(QStringLiteral("tara")),
                    text(QStringLiteral("comment")),
                    real0(QStringLiteral("kol_min1")),
                    real0(QStringLiteral("kol_min2")),
                    real0(QStringLiteral("perc_skid1")),
                    real0(QStringLiteral("perc_skid2")),
                    real0(QStringLiteral("balls")),
                    flag0(QStringLiteral("tov_closed")),
                    text(QStringLiteral("tov_picture")),
                    whole0(QStringLiteral("uni_number")),
                    real0(QStringLiteral("kol_in_pak")),
                    real0(QStringLiteral("st_dost")),
                    real0(QStringLiteral("st_dost_dol")),
                    flag0(QStringLiteral("st_dost_alg")),
                    real0(QStringLiteral("kol_default")),
                    text(QStringLiteral("tovar_font_name")),
                    flag0(QStringLiteral("tovar_font_bold")),
                    flag0(QStringLiteral("tovar_font_italic")),
                    whole0(QStringLiteral("tovar_font_size")),
                    whole0(QStringLiteral("tovar_forecolor")),
                    whole0(QStringLiteral("tovar_backcolor")),
                    real0(QStringLiteral("ves")),
                    real0(QStringLiteral("objem")),
                    whole0(QStringLiteral("tara1_number")),
                    real0(QStringLiteral("kol_osn1")),
                    real0(QStringLiteral("kol_linked1")),
                    whole0(QStringLiteral("tara2_number")),
                    real0(QStringLiteral("kol_osn2")),
                    real0(QStringLiteral("kol_linked2")),
                    flag0(QStringLiteral("tare1_check")),
                    flag0(QStringLiteral("tare2_check")),
                    flag0(QStringLiteral("product")),
                    text(QStringLiteral("articul")),
                    flag0(QStringLiteral("serial_number_check")),
                    flag0(QStringLiteral("all_kol")),
                    whole0(QStringLiteral("tovar_type")),
                    real0(QStringLiteral("spare_factor")),
                    whole0(QStringLiteral("purchase_period")),
                    real0(QStringLiteral("cena_rozn_sprav")),
                    real0(QStringLiteral("cena_rozn2")),
                    real0(QStringLiteral("cena_rozn3")),
                    real0(QStringLiteral("cena_rozn4")),
                    real0(QStringLiteral("cena_rozn5")),
                    real0(QStringLiteral("cena_rozn_sprav_dol")),
                    real0(QStringLiteral("cena_rozn2_dol")),
                    real0(QStringLiteral("cena_rozn3_dol")),
                    real0(QStringLiteral("cena_rozn4_dol")),
                    real0(QStringLiteral("cena_rozn5_dol"))},
                   {},
                   {}};

    // Barcodes have rows of their own so that an item can carry several: three codes of item 7 are
    // three rows with tovar_number 7. A document line can keep the tovar_code_number as well as
    // the tovar_number, so removing a code's row leaves such a line pointing at nothing. The flag
    // is closed here, but tov_closed in tovar.
    TableDef tovarCode{QStringLiteral("tovar_code"),
                       {key(QStringLiteral("tovar_code_number")),
                        whole0(QStringLiteral("tovar_number")),
                        text(QStringLiteral("tovar_bar_code")),
                        flag0(QStringLiteral("closed")),
                        flag0(QStringLiteral("chk_disable"))},
                       {},
                       {}};

    // The whole tree lies in this one table: top_kat holds the kat_number of the category above,
    // so a category 12 with top_kat 5 sits under 5. Nothing in the definition rules out a loop,
    // such as 5 under 12 and 12 under 5, so a walk up the tree relies on the writer to prevent
    // one.
    TableDef kat{QStringLiteral("kat"),
                 {key(QStringLiteral("kat_number")),
                  text(QStringLiteral("kat_name")),
                  whole0(QStringLiteral("top_kat"))},
                 {},
                 {}};

    // Items refer to a unit by izmer_number and not by its name, so renaming a unit here changes
    // it for each item that uses it.
    TableDef izmer{QStringLiteral("izmer"),
                   {key(QStringLiteral("izmer_number")),
                    text(QStringLiteral("izmer_name"))},
                   {},
                   {}};

    // Documents point here through nakl.articl_number. The closed flag lets an article be retired
    // while its row stays, so that older documents still find its name.
    TableDef articl{QStringLiteral("articl"),
                    {key(QStringLiteral("articl_number")),
                     text(QStringLiteral("articl_name")),
                     flag0(QStringLiteral("act_pass")),
                     flag0(QStringLiteral("closed"))},
                    {},
                    {}};

    // tovar_number is the item that the recipe makes. An item may have several recipes, told apart
    // by their start_date, end_date and active flag, and the definition does not keep their
    // periods from overlapping. A lookup by tovar_number alone can therefore return more than one
    // row.
    TableDef recipe{QStringLiteral("recipe"),
                    {key(QStringLiteral("recipe_number")),
                     whole0(QStringLiteral("tovar_number")),
                     text(QStringLiteral("description")),
                     real0(QStringLiteral("size")),
                     real0(QStringLiteral("self_cost")),
                     real0(QStringLiteral("self_cost_dol")),
                     date(QStringLiteral("start_date")),
                     date(QStringLiteral("end_date")),
                     flag0(QStringLiteral("active"))},
                    {},
                    {}};

    // One row is one ingredient. tovar_number means the ingredient here and the finished item in
    // recipe, so a query that shows both names has to join tovar twice, under two aliases: a
    // recipe for item 7 made of items 3 and 4 has 7 in recipe and 3 and 4 in two rows here.
    TableDef recipeList{QStringLiteral("recipe_list"),
                        {key(QStringLiteral("recipe_list_number")),
                         whole0(QStringLiteral("recipe_number")),
                         whole0(QStringLiteral("tovar_number")),
                         real0(QStringLiteral("kol")),
                         text(QStringLiteral("comment"))},
                        {},
                        {}};

    // The order here becomes the tables' order within baseMainTables, where tovar follows the last
    // of the party tables.
    return {tovar, tovarCode, kat, izmer, articl, recipe, recipeList};
}

} // namespace orv
