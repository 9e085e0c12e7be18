-- The sales invoices a route waybill may take: approved sales and returns to vendor with an
-- existing delivery point that no waybill holds yet. The text ends in its WHERE clause; callers
-- append " and (nakl.date_utv >= ? and nakl.date_utv < ?)" with the first day and the day after the last.
SELECT nakl.nakl_number, nakl.doc_number, p1.name_point AS Location, p2.name_point AS receiver,
       nakl.date_utv, articl.articl_name, nakl.sum_rozn, nakl.sum_dol, delive_point.delive_address,
       nakl.sum_weight, nakl.sum_volume
FROM (((nakl
      INNER JOIN delive_point ON delive_point.delive_point_number = nakl.delive_point_number)
      LEFT JOIN point p1 ON p1.point_number = nakl.point1_number)
      LEFT JOIN point p2 ON p2.point_number = nakl.point2_number)
      LEFT JOIN articl ON articl.articl_number = nakl.articl_number
WHERE nakl.utv <> 0 AND nakl.nakl_type IN (0, 23)
  AND (nakl.route_list_number = 0 OR nakl.route_list_number IS NULL)
