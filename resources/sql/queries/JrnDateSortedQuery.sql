-- The stock journal's movement rows with the prices recorded on each movement. Callers wrap
-- the text as a derived table, filter it by batch and date and order it themselves
-- (date_move, jrn_number).
SELECT jrn.jrn_number, jrn.reestr_number, jrn.reestr2_number, jrn.nakl_number, jrn.list_number,
       jrn.nakl_type, jrn.rash_prih, jrn.kol, jrn.date_move,
       jrn.cena_opt, jrn.cena_opt_dol, jrn.cena_rozn, jrn.cena_dol, jrn.kurs
FROM jrn
