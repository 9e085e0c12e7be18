-- The purchase prices a goods item came in at a department (point1_number) in approved
-- purchase invoices and return reports: one row per approval date and price. The drop-down of
-- the purchase price cell filters it by goods, department and the earliest date shown.
SELECT list.tovar_number, nakl.point1_number, nakl.date_utv, list.cena_zak AS cena
FROM list
     INNER JOIN nakl ON list.nakl_number = nakl.nakl_number
WHERE nakl.utv <> 0 AND nakl.nakl_type IN (1, 16) AND list.cena_zak IS NOT NULL
GROUP BY list.tovar_number, nakl.point1_number, nakl.date_utv, list.cena_zak
