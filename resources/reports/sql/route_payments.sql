-- The approved sales invoices of the period delivered to the points of each commercial agent's
-- routes, one row per invoice and route: the agent, the route's name and day, the client and the
-- delivery address, the invoice's total in sale prices (sum_rozn, its second-currency twin when
-- the report runs in the second currency) and the amount still to pay. The department is
-- point, the client point_1 with its group, the agent point_2, for the report filter. The
-- quoted alias keeps the name sum_opl when the second currency reads its twin.
select point_2.name_point as agent_name, route.route_number, route.comment, route_agent.day_of_route,
 point_1.name_point as client_name, nakl.nakl_number, delive_point.delive_address,
 nakl.sum_rozn as sum_vzr, nakl.sum_opl as "sum_opl", nakl.doc_number, nakl.date_utv
from route_agent inner join route on route_agent.route_number=route.route_number
inner join point point_2 on route_agent.point_number=point_2.point_number
inner join (select distinct route_number, delive_point_number from route_point) stops on stops.route_number=route.route_number
inner join nakl on nakl.delive_point_number=stops.delive_point_number
inner join delive_point on nakl.delive_point_number=delive_point.delive_point_number
inner join point point_1 on nakl.point2_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
left outer join point on nakl.point1_number=point.point_number
where nakl.nakl_type=0 and nakl.utv<>0 and nakl.date_utv>=@start_date@ and nakl.date_utv<=@end_date@
