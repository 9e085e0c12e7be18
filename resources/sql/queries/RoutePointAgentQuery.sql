-- The points of a route as an agent's route content shows them: the point's address, the client
-- it belongs to and the distances, with the route and sort numbers. No where or order clause:
-- callers append " where route_number=? order by sort_number" (both names are route_point's
-- alone).
SELECT route_point.route_point_number, route_point.route_number, delive_point.delive_address, point.name_point,
       route_point.up_point_distance, route_point.return_distance, route_point.sort_number
FROM (route_point
      LEFT JOIN delive_point ON delive_point.delive_point_number = route_point.delive_point_number)
      LEFT JOIN point ON point.point_number = delive_point.point_number
