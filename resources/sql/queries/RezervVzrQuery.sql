-- The reserved lines of client orders as the settlement card lists them: one row per order line
-- with the goods item, the batch's quantity (reestr_kol), the quantity still reserved, the
-- line's prices and the order with its client (name_point). A derived table: the card appends
-- its where clause over date_utv, nakl_type, point1_number, point2_number, kol_current, utv and
-- order_rezerved.
SELECT rezerv.* FROM (
  SELECT list.list_number, tovar.tovar_name, reestr.kol AS reestr_kol, list.kol_current, list.cena_rozn, list.cena_dol,
         nakl.nakl_number, nakl.doc_number, nakl.date_utv, nakl.date_nakl, client.name_point, list.reestr_number,
         nakl.nakl_type, nakl.point1_number, nakl.point2_number, nakl.utv, nakl.order_rezerved
  FROM (((list
        INNER JOIN nakl ON nakl.nakl_number = list.nakl_number)
        LEFT JOIN tovar ON tovar.tovar_number = list.tovar_number)
        LEFT JOIN reestr ON reestr.reestr_number = list.reestr_number)
        LEFT JOIN point client ON client.point_number = nakl.point2_number
) rezerv
