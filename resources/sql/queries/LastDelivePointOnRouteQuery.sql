-- For each route list: its route and the farthest point of that route (highest sort_number)
-- to which a document bound to the route list is delivered. The text ends in its grouping;
-- callers append " having route_list.route_list_number=" and the number.
SELECT route_list.route_list_number, route_list.route_number, MAX(route_point.sort_number) AS [max-sort_number]
FROM (route_list
      INNER JOIN nakl ON nakl.route_list_number = route_list.route_list_number)
      INNER JOIN route_point ON (route_point.route_number = route_list.route_number)
                            AND (route_point.delive_point_number = nakl.delive_point_number)
GROUP BY route_list.route_list_number, route_list.route_number
