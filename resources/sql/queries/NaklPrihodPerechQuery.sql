-- The lines of an incoming waybill or a production act with the goods name, unit, article and
-- the barcode the line was entered by, and the line sums (quantity times each price). list_number comes first: the
-- grid finds rows by it. Callers append " where (list.nakl_number=?)" and their order; rows are
-- written to table list only.
SELECT list.list_number, list.nakl_number, list.tovar_number, list.tovar_code_number, list.reestr_number,
       tovar.tovar_name, izmer.izmer_name, tovar.articul, tovar_code.tovar_bar_code,
       list.kol_in_pak, list.kol_pak, list.kol_add, list.kol,
       list.cena_zak, list.cena_zak_dol, list.cena_rozn, list.cena_dol, list.tara,
       list.kol * list.cena_zak AS summa_zak, list.kol * list.cena_zak_dol AS summa_zak_dol,
       list.kol * list.cena_rozn AS summa_rozn, list.kol * list.cena_dol AS summa_dol,
       list.comment, list.rez_list1, list.rez_list2, list.rez_list3, list.rez_list4,
       list.rez_list5, list.rez_list6, list.rez_list7, list.rez_list8,
       list.serial_number, list.cust_decl_number, list.volume, list.weight,
       list.list_prih_number, list.recipe_number, list.cena_opt, list.cena_opt_dol,
       list.kol * list.cena_opt AS summa_opt, list.kol * list.cena_opt_dol AS summa_opt_dol
FROM ((list
       LEFT JOIN tovar ON tovar.tovar_number = list.tovar_number)
       LEFT JOIN izmer ON izmer.izmer_number = tovar.izmer_number)
       LEFT JOIN tovar_code ON tovar_code.tovar_code_number = list.tovar_code_number
