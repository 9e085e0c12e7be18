-- The sales invoices of route waybills: one row per document with its department, client,
-- delivery address, sums and the place of its delivery point on the waybill's route. The text
-- is a derived table, so callers append " where route_list_number=?" to take one waybill.
SELECT * FROM (
SELECT nakl.route_list_number, nakl.nakl_number, nakl.doc_number, p1.name_point AS Location,
       p2.name_point AS receiver, delive_point.delive_address, nakl.date_utv, nakl.osn, nakl.prim,
       articl.articl_name, nakl.sum_tara, nakl.sum_tara_dol, nakl.sum_rozn, nakl.sum_dol,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr - nakl.sum_opl ELSE 0 END AS sum_payment,
       CASE WHEN nakl.utv <> 0 THEN nakl.sum_vzr_dol - nakl.sum_opl_dol ELSE 0 END AS sum_payment_dol,
       nakl.sum_opl, nakl.sum_opl_dol, nakl.sum_weight, nakl.sum_volume,
       route_point.sort_number, route_point.up_point_distance, nakl.utv, agent.name_point AS agent_name
FROM ((((((nakl
      LEFT JOIN point p1 ON p1.point_number = nakl.point1_number)
      LEFT JOIN point p2 ON p2.point_number = nakl.point2_number)
      LEFT JOIN articl ON articl.articl_number = nakl.articl_number)
      LEFT JOIN point agent ON agent.point_number = nakl.agent_number)
      LEFT JOIN delive_point ON delive_point.delive_point_number = nakl.delive_point_number)
      LEFT JOIN route_list ON route_list.route_list_number = nakl.route_list_number)
      LEFT JOIN route_point ON (route_point.route_number = route_list.route_number)
                           AND (route_point.delive_point_number = nakl.delive_point_number)
) route_nakl
