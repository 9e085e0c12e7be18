-- The lines of an outgoing waybill as its line grid shows them: every column of the line, and
-- the goods name, article, unit, discount limit and the barcode the line was entered with.
-- Callers append " where (list.nakl_number=?)" and their order; only list is written back.
SELECT list.list_number, list.nakl_number, list.tovar_number, list.reestr_number, list.list_prih_number,
       list.tovar_code_number, list.kol, list.kol_in_pak, list.kol_pak, list.kol_add, list.new_rest,
       list.cena_rozn, list.cena_dol, list.sum_skid, list.sum_skid_dol, list.tara,
       list.rez_list1, list.rez_list2, list.rez_list3, list.rez_list4,
       list.rez_list5, list.rez_list6, list.rez_list7, list.rez_list8,
       list.comment, list.weight, list.volume, list.serial_number,
       tovar.tovar_name, izmer.izmer_name, tovar.articul, tovar_code.tovar_bar_code, tovar.discount_limitation
FROM ((list
      LEFT JOIN tovar ON list.tovar_number = tovar.tovar_number)
      LEFT JOIN izmer ON tovar.izmer_number = izmer.izmer_number)
      LEFT JOIN tovar_code ON list.tovar_code_number = tovar_code.tovar_code_number
