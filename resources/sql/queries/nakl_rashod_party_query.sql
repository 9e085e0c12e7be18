-- The incoming lines (receipts, return reports, production, transfers) a batch came from, as
-- the outgoing line grid's drop-down offers them: where the goods came from (the supplier, or
-- the sending department of a transfer), the document and what is left of the line.
-- Callers append their where clause over list and nakl.
SELECT list.list_number,
       CASE WHEN nakl.nakl_type = 2 THEN sender.name_point ELSE supplier.name_point END AS name_point,
       nakl.doc_number, list.kol_in_pak, list.kol, list.kol_current, list.cena_opt, list.cena_opt_dol,
       nakl.date_utv, list.reestr_number, list.serial_number, list.cust_decl_number
FROM ((list
      INNER JOIN nakl ON list.nakl_number = nakl.nakl_number)
      LEFT JOIN point supplier ON nakl.point2_number = supplier.point_number)
      LEFT JOIN point sender ON nakl.point1_number = sender.point_number
