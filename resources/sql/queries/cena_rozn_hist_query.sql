-- The sale prices a goods item went out at, or came in with, in approved waybills, and
-- a product was made or taken apart at in approved production acts (the act's department is
-- both its numbers): one row per goods item, department (point1_number), partner
-- (point2_number), price and direction (incoming 1 for purchase invoices and return reports, 0
-- for the rest), dated by the first approval that carried that price. The price drop-downs
-- filter it by the numbers (and the waybills by the direction of their own window), so a
-- partner who both buys and supplies keeps two histories.
SELECT list.tovar_number, nakl.point1_number, nakl.point2_number, list.cena_rozn AS cena,
       CASE WHEN nakl.nakl_type IN (1, 16) THEN 1 ELSE 0 END AS incoming, MIN(nakl.date_utv) AS [Min-date_utv]
FROM list
     INNER JOIN nakl ON list.nakl_number = nakl.nakl_number
WHERE nakl.utv <> 0 AND nakl.nakl_type IN (0, 1, 2, 16, 17, 20, 23) AND list.cena_rozn IS NOT NULL
GROUP BY list.tovar_number, nakl.point1_number, nakl.point2_number, list.cena_rozn,
         CASE WHEN nakl.nakl_type IN (1, 16) THEN 1 ELSE 0 END
