/*
 * Builds the definitions of the stock register and its journal. A reestr row is the present state
 * of a batch, and jrn rows with the same reestr_number are the movements behind it, so a change of
 * stock concerns both tables.
 */
#include "schema/column_kinds.h"
#include "schema/main_schema.h"

namespace orv {

using namespace cols;

// The stock register (one row per batch) and the stock journal (one row per movement).
QList<TableDef> baseStockTables()
{
    // A batch belongs to one department, item and supplier, so the same item can fill several rows
    // and its stock in a department is the sum of their kol. There is no cena_opt here; that price
    // is found in jrn and list.
    TableDef reestr{QStringLiteral("reestr"),
                    {key(QStringLiteral("reestr_number")),
                     whole0(QStringLiteral("point_number")),
                     whole0(QStringLiteral("tovar_number")),
                     whole0(QStringLiteral("post_number")),
                     real0(QStringLiteral("kol")),
                     real0(QStringLiteral("cena_rozn")),
                     real0(QStringLiteral("cena_dol")),
                     real0(QStringLiteral("kol_min")),
                     text(QStringLiteral("comment")),
                     text(QStringLiteral("rezerv1")),
                     text(QStringLiteral("rezerv2")),
                     text(QStringLiteral("rezerv3")),
                     text(QStringLiteral("rezerv4")),
                     text(QStringLiteral("rezerv5")),
                     text(QStringLiteral("rezerv6")),
                     text(QStringLiteral("rezerv7")),
                     text(QStringLiteral("rezerv8"))},
                    {},
                    {}};

    // A movement repeats nakl_type, rash_prih, kurs and fiscal_document from the document and
    // prices from its line. The journal can thus be read without joining them, but a later edit of
    // the document does not reach these copies by itself.
    TableDef jrn{QStringLiteral("jrn"),
                 {key(QStringLiteral("jrn_number")),
                  whole0(QStringLiteral("reestr_number")),
                  whole0(QStringLiteral("reestr2_number")),
                  whole0(QStringLiteral("nakl_number")),
                  whole0(QStringLiteral("list_number")),
                  whole0(QStringLiteral("nakl_prih_number")),
                  whole0(QStringLiteral("list_prih_number")),
                  whole0(QStringLiteral("nakl_type")),
                  flag0(QStringLiteral("rash_prih")),
                  real0(QStringLiteral("kol")),
                  date(QStringLiteral("date_move")),
                  real0(QStringLiteral("cena_opt")),
                  real0(QStringLiteral("cena_opt_dol")),
                  real0(QStringLiteral("cena_rozn")),
                  real0(QStringLiteral("cena_dol")),
                  real0(QStringLiteral("kurs")),
                  text(QStringLiteral("serial_number")),
                  flag0(QStringLiteral("fiscal_document"))},
                 {},
                 {}};

    // baseMainTables places these two straight after the document tables.
    return {reestr, jrn};
}

} // namespace orv
