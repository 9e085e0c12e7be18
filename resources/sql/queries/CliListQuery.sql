-- The partners (clients and suppliers) as the cash document window's partner list shows them,
-- with the columns of ListPointQuery.
SELECT point.point_number, point.name_point, cli_group.cli_group_name, point.address, point.saldo,
       point.saldo_dol AS saldo_u_e, point.DayZad, point.DayZadOn, point.telefon, point.email
FROM point
     LEFT JOIN cli_group ON cli_group.cli_group_number = point.cli_group_number
WHERE (point.post <> 0)
