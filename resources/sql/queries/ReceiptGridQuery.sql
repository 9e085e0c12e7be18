-- The document lines that make up stock batches, one row per line, with the document's number,
-- date and supplier. Callers append a where clause over reestr_number, reestr2_number,
-- nakl_type and kol_current, and their order.
SELECT receipts.* FROM (
  SELECT list.list_number, list.nakl_number, nakl.doc_number, supplier.name_point AS Supplier, nakl.date_utv,
         list.kol, list.kol_current, list.cena_zak, list.cena_zak_dol, list.cena_opt, list.cena_opt_dol,
         list.cena_rozn, list.cena_dol, nakl.osn, list.serial_number, list.comment,
         list.reestr_number, list.reestr2_number, nakl.nakl_type
  FROM list
  INNER JOIN nakl ON nakl.nakl_number = list.nakl_number
  LEFT JOIN point supplier ON supplier.point_number = nakl.point2_number
) receipts
