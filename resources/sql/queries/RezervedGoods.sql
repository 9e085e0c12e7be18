-- The lines of client orders with the order's client and author: what a reservation of goods
-- is made of. Callers append a where clause over nakl.nakl_type, nakl.utv, nakl.order_rezerved,
-- nakl.point1_number, list.reestr_number, list.kol_current, tovar_number and nakl_type, and
-- their order over nakl.date_utv, nakl.nakl_number and list.list_number.
SELECT client.name_point AS client_name, nakl.date_utv, list.kol_current, nakl.nakl_number, nakl.doc_number,
       nakl.date_nakl, list.kol, list.cena_rozn, list.cena_dol, list.kol * list.cena_rozn AS summa_rozn,
       list.kol * list.cena_dol AS summa_dol, author.user_name, nakl.osn, nakl.utv, nakl.order_rezerved
FROM list
INNER JOIN nakl ON nakl.nakl_number = list.nakl_number
LEFT JOIN point client ON client.point_number = nakl.point2_number
LEFT JOIN "user" author ON author.user_number = nakl.user_number
