-- The client list's rows: one per client or supplier (closed ones too), its number first, with
-- its group, contact data, stored balances (saldo_u_e in the second currency), overdue-day
-- limit and its switch, role (special: 1 driver, 2 commercial agent, 3 both), licence,
-- comment, discount card and contract dates; a date before 1900 (an empty one stored as its
-- zero day) reads as none. Callers wrap the text as a derived table.
SELECT point.point_number, point.name_point, cli_group.cli_group_name, point.address, point.contact_person,
       point.telefon, point.email, point.saldo, point.saldo_dol AS saldo_u_e, point.DayZad, point.DayZadOn,
       point.closed,
       (CASE WHEN point.driver <> 0 THEN 1 ELSE 0 END) + (CASE WHEN point.comm_agent <> 0 THEN 2 ELSE 0 END) AS special,
       point.licence_number,
       CASE WHEN point.licence_end_date >= '1900-01-01' THEN point.licence_end_date END AS licence_end_date,
       point.point_comment, point.card_number,
       CASE WHEN point.contract_start_date >= '1900-01-01' THEN point.contract_start_date END AS contract_start_date,
       CASE WHEN point.contract_end_date >= '1900-01-01' THEN point.contract_end_date END AS contract_end_date
FROM point
     LEFT JOIN cli_group ON cli_group.cli_group_number = point.cli_group_number
WHERE (point.post <> 0)
