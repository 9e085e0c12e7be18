-- The points of every route in their order: the distance from the point before, the delivery
-- address, the client with its licence and contract. The client (point_1) and its group are
-- joined for the report filter; a point whose delivery address or client is gone still counts
-- its distance.
select route.route_number, route.comment, route_point.route_point_number, route_point.sort_number, route_point.up_point_distance,
 delive_point.delive_address, point_1.name_point as client_name, point_1.licence_number, point_1.licence_end_date,
 point_1.contract_number, point_1.contract_end_date
from route inner join route_point on route_point.route_number=route.route_number
left outer join delive_point on route_point.delive_point_number=delive_point.delive_point_number
left outer join point point_1 on delive_point.point_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
where route.route_number>0
