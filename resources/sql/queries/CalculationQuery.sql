-- The components a production line took: the stock journal's rows of the line, one per batch
-- drawn from, with the goods item, the quantity and its cost. Callers append a where clause
-- over jrn.list_number and jrn.rash_prih, and their order.
SELECT jrn.* FROM (
  SELECT jrn.list_prih_number, reestr.tovar_number, jrn.reestr_number, tovar.tovar_name, tovar.tovar_type, jrn.kol,
         jrn.cena_opt, jrn.cena_opt_dol, jrn.kol * jrn.cena_opt AS Summa_opt, jrn.kol * jrn.cena_opt_dol AS Summa_opt_dol,
         nakl.doc_number, jrn.list_number, jrn.rash_prih
  FROM jrn
  INNER JOIN reestr ON reestr.reestr_number = jrn.reestr_number
  INNER JOIN tovar ON tovar.tovar_number = reestr.tovar_number
  INNER JOIN nakl ON nakl.nakl_number = jrn.nakl_number
) jrn
