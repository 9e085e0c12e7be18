-- The points of a route as the route card shows them: every column of route_point under its
-- own name and the name of the client the delivery point belongs to. No where clause: callers
-- append " where route_point.route_number=? order by route_point.sort_number"; rows are written
-- to route_point only.
SELECT route_point.route_point_number, route_point.route_number, route_point.delive_point_number,
       point.name_point, route_point.up_point_distance, route_point.return_distance, route_point.sort_number
FROM (route_point
      LEFT JOIN delive_point ON delive_point.delive_point_number = route_point.delive_point_number)
      LEFT JOIN point ON point.point_number = delive_point.point_number
