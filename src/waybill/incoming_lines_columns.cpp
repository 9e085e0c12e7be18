#include "waybill/incoming_lines_columns.h"

#include "db/value.h"

namespace orv {

const std::array<LineColumnDef, IncomingColumn::Count>& incomingLineColumns()
{
    static const std::array<LineColumnDef, IncomingColumn::Count> columns{{
        {"list_number", "list_number", "", false},
        {"nakl_number", "nakl_number", "", false},
        {"Bar Code / Articul", "", "", false},
        {"tovar_name", "tovar_name", "", false},
        {"izmer_name", "izmer_name", "", false},
        {"kol_in_pak", "kol_in_pak", "", false},
        {"kol_pak", "kol_pak", "", false},
        {"kol_add", "kol_add", "", false},
        {"kol", "kol", "", false},
        {"cena_zak", "cena_zak", "Standard", false},
        {"cena_zak_dol", "cena_zak_dol", "Standard", false},
        {"cena_opt", "", "Standard", false},
        {"cena_opt_dol", "", "Standard", false},
        {"cena_rozn", "cena_rozn", "Standard", false},
        {"cena_dol", "cena_dol", "Standard", false},
        {"tara", "tara", "", true},
        {"Summa_zak", "summa_zak", "Standard", false},
        {"Summa_zak_dol", "summa_zak_dol", "Standard", false},
        {"Summa_opt", "", "Standard", false},
        {"Summa_opt_dol", "", "Standard", false},
        {"Summa_rozn", "summa_rozn", "Standard", false},
        {"Summa_dol", "summa_dol", "Standard", false},
        {"pribil", "", "0.00%", false},
        {"comment", "comment", "", false},
        {"rez_list1", "rez_list1", "", false},
        {"rez_list2", "rez_list2", "", false},
        {"rez_list3", "rez_list3", "", false},
        {"rez_list4", "rez_list4", "", false},
        {"rez_list5", "rez_list5", "", false},
        {"rez_list6", "rez_list6", "", false},
        {"rez_list7", "rez_list7", "", false},
        {"rez_list8", "rez_list8", "", false},
        {"reestr_number", "reestr_number", "", false},
        {"Serial Number", "serial_number", "", false},
        {"tovar_number", "tovar_number", "", false},
        {"tovar_code_number", "tovar_code_number", "", false},
        {"Customer Declaration Number", "cust_decl_number", "", false},
        {"volume", "volume", "", false},
        {"weight", "weight", "", false},
    }};
    return columns;
}

QVariant computedLineValue(int column, const LineSource& line, double kn, bool secondCurrency)
{
    switch (column) {
    case IncomingColumn::Code: return lineCodeValue(line.articul, line.tovarBarCode, line.tovarCodeNumber);
    case IncomingColumn::CenaOpt: return kn * nz(line.cenaZak);
    case IncomingColumn::CenaOptDol: return kn * nz(line.cenaZakDol);
    case IncomingColumn::SummaOpt: return kn * nz(line.cenaZak) * nz(line.kol);
    case IncomingColumn::SummaOptDol: return kn * nz(line.cenaZakDol) * nz(line.kol);
    case IncomingColumn::Pribil: {
        const double zak = secondCurrency ? nz(line.cenaZakDol) : nz(line.cenaZak);
        const double sale = secondCurrency ? nz(line.cenaDol) : nz(line.cenaRozn);
        if (zak == 0 || kn == 0)
            return 0.0;
        return sale / (kn * zak) - 1;
    }
    default: return {};
    }
}

ProfitMark profitMark(const QVariant& cenaRozn, const QVariant& cenaZak)
{
    const double margin = nz(cenaRozn) - nz(cenaZak);
    if (margin < 0)
        return ProfitMark::Negative;
    if (margin == 0)
        return ProfitMark::Zero;
    return ProfitMark::Normal;
}

} // namespace orv
