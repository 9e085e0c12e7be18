-- The clients on the routes of each commercial agent: per route the agent, the route's name and
-- day, and per delivery point on it the client with its address, licence and contract. The
-- client group is joined for the report filter; the agent is point_2, the client point_1.
select route.route_number, point_2.name_point as agent_name, route.comment, route_agent.day_of_route, route_point.sort_number,
 point_1.name_point as client_name, delive_point.delive_address, point_1.licence_number, point_1.licence_end_date,
 point_1.contract_number, point_1.contract_end_date
from route_agent inner join route on route_agent.route_number=route.route_number
inner join point point_2 on route_agent.point_number=point_2.point_number
inner join route_point on route_point.route_number=route.route_number
inner join delive_point on route_point.delive_point_number=delive_point.delive_point_number
inner join point point_1 on delive_point.point_number=point_1.point_number
left outer join cli_group on point_1.cli_group_number=cli_group.cli_group_number
where point_1.point_number is not null
