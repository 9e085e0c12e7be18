-- The lines of an order (client order, purchase order, transfer query) with the goods name,
-- unit, article and the barcode the line was entered by. list_number comes first: the grid
-- finds rows by it. Callers append " where (list.nakl_number=?)" and their order; rows are
-- written to table list only.
SELECT list.list_number, list.nakl_number, list.tovar_number, list.tovar_code_number, list.reestr_number,
       tovar.tovar_name, izmer.izmer_name, tovar.articul, tovar_code.tovar_bar_code,
       list.kol_in_pak, list.kol_pak, list.kol_add, list.kol,
       list.cena_rozn, list.cena_dol, list.comment, list.sum_skid, list.sum_skid_dol,
       list.new_rest, list.kol_after, list.kol_current, list.cena_zak, list.cena_zak_dol,
       list.summa_sales_in_zak, list.summa_sales_in_rozn
FROM ((list
       LEFT JOIN tovar ON tovar.tovar_number = list.tovar_number)
       LEFT JOIN izmer ON izmer.izmer_number = tovar.izmer_number)
       LEFT JOIN tovar_code ON tovar_code.tovar_code_number = list.tovar_code_number
