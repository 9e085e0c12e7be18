-- The firm's own departments as the cash document window's point lists show them: the number
-- first, then the name, group, address, stored balances (saldo_u_e in the second currency),
-- overdue-day limit and its switch, telephone and e-mail.
SELECT point.point_number, point.name_point, cli_group.cli_group_name, point.address, point.saldo,
       point.saldo_dol AS saldo_u_e, point.DayZad, point.DayZadOn, point.telefon, point.email
FROM point
     LEFT JOIN cli_group ON cli_group.cli_group_number = point.cli_group_number
WHERE (point.post = 0)
