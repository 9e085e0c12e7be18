-- The lines of a revaluation, correction, currency revaluation or purchase revaluation act with
-- the goods name, unit, article and the barcode the line was entered by. list_number comes
-- first: the grid finds rows by it. Callers append " where (list.nakl_number=?)" and their
-- order; rows are written to table list only.
SELECT list.list_number, list.nakl_number, list.tovar_number, list.tovar_code_number, list.reestr_number,
       list.list_prih_number, tovar.tovar_name, izmer.izmer_name, tovar.articul, tovar_code.tovar_bar_code,
       list.kol, list.kol_after, list.new_rest,
       list.cena_rozn, list.cena_dol, list.cena_rozn_after, list.cena_dol_after,
       list.cena_opt, list.cena_opt_dol, list.cena_opt_after, list.cena_opt_dol_after
FROM ((list
       LEFT JOIN tovar ON tovar.tovar_number = list.tovar_number)
       LEFT JOIN izmer ON izmer.izmer_number = tovar.izmer_number)
       LEFT JOIN tovar_code ON tovar_code.tovar_code_number = list.tovar_code_number
