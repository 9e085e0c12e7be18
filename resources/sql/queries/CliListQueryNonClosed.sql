-- The client selector's rows: one per client or supplier, its number first, with the columns
-- the selector shows. Closed clients are listed too: the selector draws them in their own
-- colour and refuses to pick them. The text ends in its WHERE clause; callers append a
-- condition beginning with "and(".
SELECT point.point_number, point.name_point, cli_group.cli_group_name, point.address, point.contact_person,
       point.telefon, point.email, point.saldo, point.saldo_dol AS saldo_u_e, point.DayZad, point.DayZadOn,
       point.closed, point.driver AS special, point.point_comment, point.card_number
FROM point
     LEFT JOIN cli_group ON cli_group.cli_group_number = point.cli_group_number
WHERE (point.post <> 0)
