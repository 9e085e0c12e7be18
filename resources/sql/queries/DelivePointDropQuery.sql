-- Every delivery point a route may visit: its number, its address and the client it belongs to,
-- by client and address.
SELECT delive_point.delive_point_number, delive_point.delive_address AS full_delive_address, point.name_point
FROM delive_point
     LEFT JOIN point ON point.point_number = delive_point.point_number
ORDER BY point.name_point, delive_point.delive_address
