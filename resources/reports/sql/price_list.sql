-- The price list: every open goods item under its category, with its unit, pack quantity, the
-- five retail price levels (which the run swaps to their second-currency twins) and the
-- quantity in stock over all departments.
select kat.kat_name, kat.ext_kat_name, tovar.tovar_number, tovar.tovar_name, izmer.izmer_name, tovar.kol_in_pak,
tovar.cena_rozn_sprav as c_rozn, tovar.cena_rozn2 as c_rozn2, tovar.cena_rozn3 as c_rozn3, tovar.cena_rozn4 as c_rozn4,
tovar.cena_rozn5 as c_rozn5,
(select sum(reestr.kol) from reestr where reestr.tovar_number=tovar.tovar_number) as sum_kol
from tovar left join kat on tovar.kat_number=kat.kat_number left join izmer on tovar.izmer_number=izmer.izmer_number
where tovar.tov_closed=0
