-- The stock of the own departments side by side: one row a stock batch with a quantity, with
-- its department, category, goods name and article, the quantity, the batch's sale price in the
-- two currencies, the greatest purchase price its receipts recorded in the two currencies and
-- the date of its last issue. The comparison window turns the rows into one row a goods item.
-- The four price columns keep their names whichever currency the run swaps the prices to: their
-- names are written in quotes, which the swap passes over.
select point.name_point, kat.kat_name, tovar.tovar_name, tovar.articul, reestr.kol,
 reestr.cena_rozn as c_rozn, issues.max_date,
 receipts.opt as "cena_opt", receipts.opt_dol as "cena_opt_dol", reestr.cena_rozn as "cena_rozn", reestr.cena_dol as "cena_dol"
from reestr inner join point on reestr.point_number=point.point_number
inner join tovar on reestr.tovar_number=tovar.tovar_number
left outer join kat on tovar.kat_number=kat.kat_number
left outer join (select jrn.reestr_number, max(jrn.date_move) as max_date from jrn where jrn.rash_prih=0 group by jrn.reestr_number) issues
 on reestr.reestr_number=issues.reestr_number
left outer join (select jrn.reestr_number, max(jrn.cena_opt) as opt, max(jrn.cena_opt_dol) as opt_dol from jrn where jrn.rash_prih<>0
 group by jrn.reestr_number) receipts on reestr.reestr_number=receipts.reestr_number
where point.post=0 and reestr.kol<>0
