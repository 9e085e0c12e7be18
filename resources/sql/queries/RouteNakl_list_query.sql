-- The route waybills with their route, car and expeditor and their stored totals, one row per
-- waybill. The outer level reads route_list under its own name and has no WHERE: callers append
-- " where (route_list.date_utv >= ? and route_list.date_utv < ?)".
SELECT route_list.route_list_number, route_list.route_number, route.comment, route_list.osn, car.model,
       route_list.date_utv, route_list.utv, point.name_point, route_list.sum_rozn, route_list.sum_dol,
       route_list.weight, route_list.volume, route_list.distance
FROM ((route_list
      LEFT JOIN route ON route.route_number = route_list.route_number)
      LEFT JOIN car ON car.car_number = route_list.car_number)
      LEFT JOIN point ON point.point_number = route_list.expeditor_number
