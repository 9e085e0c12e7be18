-- The sales documents of every approved route waybill of the period, one row each, in the order
-- of their delivery points on the waybill's route: the waybill's header (date, route, car,
-- expeditor, basis, stored distance and weight) on every row, then the document's department,
-- client, delivery address, fiscal flag, amount still to pay and basis. The department is
-- point, the client point_1 with its group, the agent point_2, for the report filter. In the
-- second currency the amount to pay is read from its twin under the same name: the quoted alias
-- is not renamed with the column.
select route_list.route_list_number, route_list.date_utv as route_list_date_utv, route.comment, car.model, car.reg_number,
 expeditor.name_point as expeditor, route_list.osn as route_list_osn, route_list.distance, route_list.weight,
 nakl.nakl_number, nakl.doc_number, point.name_point as point, point_1.name_point as client_name, delive_point.delive_address,
 nakl.fiscal_document, nakl.sum_opl as "sum_opl", nakl.osn,
 coalesce((select min(rp.sort_number) from route_point rp where rp.route_number=route_list.route_number
 and rp.delive_point_number=nakl.delive_point_number), 0) as sort_number
from route_list inner join nakl on nakl.route_list_number=route_list.route_list_number
left outer join route on route_list.route_number=route.route_number
left outer join car on route_list.car_number=car.car_number
left outer join point expeditor on route_list.expeditor_number=expeditor.point_number
left outer join point on nakl.point1_number=point.point_number
left outer join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point point_2 on nakl.agent_number=point_2.point_number
left outer join delive_point on nakl.delive_point_number=delive_point.delive_point_number
where route_list.utv<>0 and nakl.utv<>0 and route_list.date_utv>=@start_date@ and route_list.date_utv<=@end_date@
