-- The count sheet of what the books hold: every stock batch of an own department whose book
-- quantity at the end of the period's last day is above nil, with its department, category,
-- goods name and unit (a batch sold beyond its stock is left to the full sheet, which prints it
-- in red). The quantity is the journal's incoming less its outgoing movements up to that day.
select reestr.point_number, point.name_point, tovar.kat_number, kat.kat_name, reestr.reestr_number, tovar.tovar_name, izmer.izmer_name,
 rests.rest as Rest
from reestr inner join point on reestr.point_number=point.point_number
inner join tovar on reestr.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
left outer join izmer on tovar.izmer_number=izmer.izmer_number
inner join (select jrn.reestr_number, sum(case when jrn.rash_prih<>0 then jrn.kol else -jrn.kol end) as rest
 from jrn where jrn.date_move<=@end_date@ group by jrn.reestr_number) rests on reestr.reestr_number=rests.reestr_number
where point.post=0 and rests.rest>0.0000005
order by name_point, point_number, kat_name, kat_number, tovar_name, reestr_number
