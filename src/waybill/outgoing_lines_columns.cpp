/*
 * Lays out the outgoing line grid as one fixed table and supplies the cells that no bound field
 * fills. A column is identified by its index in that table, which the OutgoingColumn constants
 * repeat, so a row inserted or moved here shifts the meaning of those constants. The five rows
 * with an empty second entry are the ones outgoingComputedValue answers for.
 */
#include "waybill/outgoing_lines_columns.h"

#include "db/value.h"

#include <cstring>

namespace orv {

namespace {

const char* const kStandard = "Standard";

} // namespace

const std::array<LineColumnDef, OutgoingColumn::Count>& outgoingLineColumns()
{
    // Built once, on the first call, and shared afterwards. A surplus row does not compile, but a
    // forgotten one does and leaves a blank column at the end.
    static const std::array<LineColumnDef, OutgoingColumn::Count> columns{{
        {"list_number", "list_number", "", false},
        {"nakl_number", "nakl_number", "", false},
        {"Bar Code / Articul", "", "", false},
        {"tovar_name", "tovar_name", "", false},
        {"list_prih_number", "list_prih_number", "", false},
        {"izmer_name", "izmer_name", "", false},
        {"kol_in_pak", "kol_in_pak", "", false},
        {"kol_pak", "kol_pak", "", false},
        {"kol_add", "kol_add", "", false},
        {"kol", "kol", "", false},
        {"new_rest", "new_rest", "", false},
        {"cena_rozn", "cena_rozn", kStandard, false},
        {"cena_dol", "cena_dol", kStandard, false},
        {"tara", "tara", "", true},
        {"Summa_rozn", "", kStandard, false},
        {"Summa_dol", "", kStandard, false},
        {"rez_list1", "rez_list1", "", false},
        {"rez_list2", "rez_list2", "", false},
        {"rez_list3", "rez_list3", "", false},
        {"rez_list4", "rez_list4", "", false},
        {"rez_list5", "rez_list5", "", false},
        {"rez_list6", "rez_list6", "", false},
        {"rez_list7", "rez_list7", "", false},
        {"rez_list8", "rez_list8", "", false},
        {"tovar_number", "tovar_number", "", false},
        {"sum_skid", "sum_skid", kStandard, false},
        {"sum_skid_dol", "sum_skid_dol", kStandard, false},
        {"comment", "comment", "", false},
        {"weight", "weight", kStandard, false},
        {"volume", "volume", kStandard, false},
        {"Serial Number", "serial_number", "", false},
        {"reestr_number", "reestr_number", "", false},
        {"tovar_bar_code", "tovar_code_number", "", false},
        {"Rest Summa", "", kStandard, false},
        {"Rest Summa, USD", "", kStandard, false},
    }};
    return columns;
}

QVariant outgoingComputedValue(int column, const OutgoingLineSource& line)
{
    switch (column) {
    case OutgoingColumn::Code: return lineCodeValue(line.articul, line.tovarBarCode, line.tovarCodeNumber);
    // Null counts as 0, so a line without a price shows 0 rather than an empty cell. The product
    // is not rounded: 3 at 2.45 gives 7.35.
    case OutgoingColumn::SummaRozn: return nz(line.kol) * nz(line.cenaRozn);
    case OutgoingColumn::SummaDol: return nz(line.kol) * nz(line.cenaDol);
    case OutgoingColumn::RestSumma: return nz(line.newRest) * nz(line.cenaRozn);
    case OutgoingColumn::RestSummaDol: return nz(line.newRest) * nz(line.cenaDol);
    default: return {};
    }
}

bool outgoingShopColumn(int column, const char* field)
{
    // The code column has no field to compare, and its empty name is shared with the four sum
    // columns, so it is matched by its place.
    return column == OutgoingColumn::Code || std::strcmp(field, "tovar_name") == 0 || std::strcmp(field, "kol") == 0 ||
           std::strcmp(field, "serial_number") == 0;
}

} // namespace orv
